#pragma once

// The count of this module's blobs and file streams alive now.

namespace qjv {

long& liveObjectCounter();

// Counts the object it is a member of for the object's lifetime.
struct LiveObjectToken {
  LiveObjectToken() { ++liveObjectCounter(); }
  LiveObjectToken(const LiveObjectToken&) = delete;
  LiveObjectToken& operator=(const LiveObjectToken&) = delete;
  ~LiveObjectToken() { --liveObjectCounter(); }
};

}  // namespace qjv
