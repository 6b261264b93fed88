#include "platform/user/atom_table.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/user/queue.h"
#include "platform/user/user_state.h"

namespace platform::user {

namespace {

constexpr UINT kFirstAtom = 0xC000;
constexpr UINT kLastAtom = 0xFFFF;
constexpr size_t kMaxNameLength = 255;

struct AtomTable {
  std::mutex mutex;
  std::unordered_map<std::u16string, UINT> byName;  // lower-cased
  std::vector<std::u16string> names;                // as first registered
};

AtomTable& table() {
  static AtomTable* t = new AtomTable;
  return *t;
}

}  // namespace

UINT registerName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  AtomTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  std::u16string key = lowerName(name);
  if (auto it = t.byName.find(key); it != t.byName.end()) return it->second;
  if (kFirstAtom + t.names.size() > kLastAtom) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  UINT atom = kFirstAtom + static_cast<UINT>(t.names.size());
  t.names.emplace_back(name);
  t.byName.emplace(std::move(key), atom);
  return atom;
}

std::optional<std::u16string> nameOf(UINT atom) {
  AtomTable& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (atom < kFirstAtom || atom - kFirstAtom >= t.names.size()) return std::nullopt;
  return t.names[atom - kFirstAtom];
}

}  // namespace platform::user

UINT RegisterWindowMessageW(LPCWSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return platform::user::registerName(name);
}

UINT RegisterWindowMessageA(LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return platform::user::registerName(platform::acpToWide(name));
}
