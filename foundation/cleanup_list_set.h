#pragma once

#include "foundation/allocator.h"
#include "foundation/cleanup_lists.h"

namespace qjv {

// The three clean-up lists of the module. Each is a singly linked list of
// entries from the module heap, newest first. Invariants:
//   1. An entry is on exactly one list until run() unlinks it; it is freed
//      right after its action, so an action may add new entries, which the
//      same run() also processes (a new termination entry before any string).
//   2. A failed entry allocation leaves every list unchanged.
// The set is trivially destructible: entries still listed at process exit
// are neither run nor freed.
class CleanupListSet {
 public:
  using AllocateFunction = void* (*)(UINT size);
  using FreeFunction = void (*)(void* block, UINT size);

  constexpr CleanupListSet() = default;
  constexpr CleanupListSet(AllocateFunction allocate, FreeFunction free) : m_allocate(allocate), m_free(free) {}

  HRESULT addTermFunction(QJVTermFunction callback, ULONG_PTR argument);
  HRESULT addString(BSTR text);
  HRESULT addUnknown(IUnknown* object);

  // Runs the termination callbacks, then frees the strings, then releases
  // the interfaces, emptying all three lists.
  void run();

  bool empty() const { return m_terms == nullptr && m_strings == nullptr && m_unknowns == nullptr; }

 private:
  struct TermEntry {
    QJVTermFunction callback;
    ULONG_PTR argument;
    TermEntry* next;
  };
  struct StringEntry {
    BSTR text;
    StringEntry* next;
  };
  struct UnknownEntry {
    IUnknown* object;
    UnknownEntry* next;
  };

  template <typename Entry>
  Entry* allocateEntry() {
    return static_cast<Entry*>(m_allocate(sizeof(Entry)));
  }

  AllocateFunction m_allocate = _XFastAllocate;
  FreeFunction m_free = _XFastDeallocate;
  TermEntry* m_terms = nullptr;
  StringEntry* m_strings = nullptr;
  UnknownEntry* m_unknowns = nullptr;
};

// The module's own lists, which the exported entry points fill and the last
// stop runs.
CleanupListSet& moduleCleanupLists();

}  // namespace qjv
