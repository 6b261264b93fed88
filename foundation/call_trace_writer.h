#pragma once

// The writer behind the call-trace exports, usable on its own path by tests.
//
// Invariants:
//  1. m_open holds the element names of the open levels below the root, the
//     innermost last; its size is the depth.
//  2. m_startTagOpen is true while the last start tag written still lacks its
//     closing '>' (so a child or "/>" may follow).
//  3. Nothing is written, and no file is made, before the first record.

#include <string>
#include <vector>

#include "platform/storage/storage.h"

namespace qjv {

class CallTraceWriter {
 public:
  // Records go to the file at path; an empty path records depths only.
  explicit CallTraceWriter(std::string path);
  ~CallTraceWriter();
  CallTraceWriter(const CallTraceWriter&) = delete;
  CallTraceWriter& operator=(const CallTraceWriter&) = delete;

  LONG enter(const char* element, const char* name);
  void leave(LONG depth, LONG duration);
  void leaveCall(LONG depth);
  void abortCall(LONG depth, const char* file, LONG line);
  // Closes every open level and the root, and closes the file.
  void finish();
  LONG depth() const { return static_cast<LONG>(m_open.size()); }

 private:
  bool ensureFile();
  // Closes the levels above depth (invariant 1); false when depth is not open.
  bool closeAbove(LONG depth);
  void closeStartTag();
  void put(const char* text);
  void putEscaped(const char* text);
  void putNumber(LONG value);
  void flush();

  std::string m_path;
  IStream* m_file = nullptr;  // a FileStream, written through on every record
  bool m_failed = false;
  bool m_finished = false;
  bool m_startTagOpen = false;
  std::vector<const char*> m_open;
  std::string m_pending;
};

// The tracing setting: -1 not read yet, 0 off, 1 on.
extern int g_callTracingSetting;
// Reads QJV12_CALLTRACK into the setting; answers whether tracing is on.
bool readCallTracingSetting();
// Whether tracing is switched on (read once). Inline: the find asks on every
// iterator step.
inline bool callTracingEnabled() {
  return g_callTracingSetting < 0 ? readCallTracingSetting() : g_callTracingSetting == 1;
}
// Tests switch tracing on with a file of their own, or back off (empty
// path); the current trace is finished first.
void setCallTraceForTesting(bool enabled, const std::string& path);

}  // namespace qjv
