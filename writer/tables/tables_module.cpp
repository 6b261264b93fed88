#include "writer/tables/tables_module.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <string>

#include "foundation/allocator.h"
#include "platform/base/sync.h"

namespace vyntables {
namespace {

struct ExitNode {
  ExitCallback callback;
  ULONG_PTR argument;
  ExitNode* next;
};

struct ModuleRecord {
  LONG volatile locks = 0;
  ExitNode* exitList = nullptr;
  CRITICAL_SECTION lock;
  GUID typeLibraryId = kTypeLibraryId;
  IUnknown* typeLibrary = nullptr;
  ModuleRecord() { InitializeCriticalSection(&lock); }
  ~ModuleRecord() {
    runModuleExit();
    DeleteCriticalSection(&lock);
  }
};

ModuleRecord& record() {
  static ModuleRecord module;
  return module;
}

// The record is built while the library loads, before any object can exist.
const bool kRecordBuilt = (record(), true);

}  // namespace

LONG moduleLock() { return InterlockedIncrement(&record().locks); }
LONG moduleUnlock() { return InterlockedDecrement(&record().locks); }
LONG moduleLockCount() { return __atomic_load_n(&record().locks, __ATOMIC_SEQ_CST); }

void addExitCallback(ExitCallback callback, ULONG_PTR argument) {
  auto* node = static_cast<ExitNode*>(_XFastAllocate(sizeof(ExitNode)));
  node->callback = callback;
  node->argument = argument;
  platform::CriticalSectionLock guard(record().lock);
  node->next = record().exitList;
  record().exitList = node;
}

void runModuleExit() {
  ModuleRecord& module = record();
  platform::CriticalSectionLock guard(module.lock);
  if (module.typeLibrary) {
    module.typeLibrary->Release();
    module.typeLibrary = nullptr;
  }
  while (ExitNode* node = module.exitList) {
    module.exitList = node->next;
    node->callback(node->argument);
    _XFastDeallocate(node, sizeof(ExitNode));
  }
}

IUnknown* cachedTypeLibrary() {
  platform::CriticalSectionLock guard(record().lock);
  return record().typeLibrary;
}

IUnknown* cacheTypeLibrary(IUnknown* library) {
  platform::CriticalSectionLock guard(record().lock);
  if (record().typeLibrary == nullptr) {
    record().typeLibrary = library;
  } else if (library) {
    library->Release();
  }
  return record().typeLibrary;
}

const WCHAR* modulePath() {
  static const std::u16string path = [] {
    Dl_info info{};
    std::u16string text;
    if (dladdr(reinterpret_cast<void*>(&modulePath), &info) && info.dli_fname) {
      // The loader may report the name it was given; the path is absolute.
      char* resolved = realpath(info.dli_fname, nullptr);
      std::string name = resolved ? resolved : info.dli_fname;
      free(resolved);
      // UTF-8 to UTF-16; a malformed byte stands for itself.
      const auto* p = reinterpret_cast<const unsigned char*>(name.c_str());
      while (*p) {
        char32_t c = *p;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        int taken = 1;
        if (extra) {
          char32_t value = c & (0x3F >> extra);
          while (taken <= extra && (p[taken] & 0xC0) == 0x80) value = (value << 6) | (p[taken++] & 0x3F);
          if (taken == extra + 1) c = value; else taken = 1;
        }
        p += taken;
        if (c == U'\\') c = U'/';
        if (c >= 0x10000) {
          c -= 0x10000;
          text.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
          text.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
          text.push_back(static_cast<char16_t>(c));
        }
      }
    }
    return text;
  }();
  return path.c_str();
}

}  // namespace vyntables
