#pragma once

// The registry tree and its file (see registry.h for the guarantees).
//
// Invariants:
//  1. Every read and change happens under the lock of the file's ".lock"
//     companion: shared for reading, exclusive for changing.
//  2. A change starts from the file as it is on disk at that moment (the
//     cache is reused only when the file's identity is unchanged), so no
//     other process's change is lost.
//  3. The file is replaced only when a change altered the tree, and then
//     through a temporary file in the same folder and a rename.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace platform::registry_detail {

struct Value {
  std::u16string name;
  DWORD type = 0;
  std::string data;
};

struct Key {
  std::u16string name;
  std::map<std::u16string, std::unique_ptr<Key>> subkeys;  // by folded name
  std::map<std::u16string, Value> values;                  // by folded name
};

std::u16string fold(std::u16string_view s);
// Splits "A\B\\C" into its non-empty parts.
std::vector<std::u16string> splitPath(std::u16string_view path);
Key* findKey(Key& root, const std::vector<std::u16string>& parts);
// Creates missing keys on the way; *created tells whether the last was new.
Key* createKey(Key& root, const std::vector<std::u16string>& parts, bool* created);

// Runs look at the tree as it is on disk (invariant 1).
LSTATUS readTree(const std::function<void(Key& root)>& look);
// Runs change under the exclusive lock; change answers whether it altered
// the tree, and only then is the file written (invariant 3). The change's
// own status comes back unless saving fails (ERROR_ACCESS_DENIED).
LSTATUS updateTree(const std::function<bool(Key& root, LSTATUS* status)>& change);

std::string filePath();

}  // namespace platform::registry_detail
