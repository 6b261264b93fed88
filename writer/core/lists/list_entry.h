#pragma once

// The list entry: the atom that a range of the list-entry range class
// carries for one numbered paragraph, and the error that carries an HRESULT
// out of the list engine's inner steps.
//
// Every write of an entry goes through modify(), which asks the data layer
// for write access first, so the open transaction keeps the entry as it was
// and undo brings it back together with the ranges of the text store.
//
// State word (9): bit 0 the number (4) is valid, bit 1 cleared with it; bits
// 8-14 mirror the previous entry's bits 0-6 and bit 15 says the mirror is
// set; bits 16-22 and bit 23 do the same for the next entry.

#include <new>

#include "office/atom_guard.h"
#include "office/data_layer.h"
#include "office/style_sheet.h"
#include "platform/base/com_ptr.h"
#include "writer/lists.h"

namespace vynlists {

class ListTemplate;

using ListError = office::AtomFailure;
using office::check;
using office::fail;
using office::guarded;

inline constexpr DWORD kEntryComputed = 0x1;
inline constexpr DWORD kEntryOwnBits = 0x7F;
inline constexpr DWORD kEntryMirrorSet = 0x80;
inline constexpr DWORD kEntryPrevShift = 8;
inline constexpr DWORD kEntryNextShift = 16;
inline constexpr DWORD kEntryMirrorMask = 0x00FFFF00;
// What invalidation takes from an entry behind a change: its own bits 0 and
// 1 and the same two bits of both mirrors.
inline constexpr DWORD kEntryInvalidBits = 0x00030303;

class ListEntry final : public IQmxAtom {
 public:
  // A new entry in the data layer of sibling (an atom of that layer); the
  // caller holds one reference.
  static ListEntry* create(void* sibling, ListTemplate* owner, LONG level, LONG mode, LONG value);
  // The entry a range carries, borrowed from the range; null when it
  // carries none or something else.
  static ListEntry* fromRange(IQRangeClass* range);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  // Write access first; throws E_ACCESSDENIED when the layer refuses it.
  ListEntry& modify() {
    if (QmxAtomNeedsBackup(this) && FAILED(_qmx_ForceModifyAtom(this))) fail(E_ACCESSDENIED);
    return *this;
  }
  bool computed() const { return (state & kEntryComputed) != 0; }

  IQRangeClass* range = nullptr;  // the range that holds the entry; no reference
  ListTemplate* owner = nullptr;  // word 0; no reference
  LONG level = 0;                 // word 1
  LONG mode = 0;                  // word 2
  LONG value = 0;                 // word 3
  LONG number = -1;               // word 4
  ListEntry* next = nullptr;      // word 5; no reference
  ListEntry* prev = nullptr;      // word 6; no reference
  // Word 7: a template's closing entry keeps the chain's first entry here.
  ListEntry* head = nullptr;
  ULONG_PTR reserved8 = 0;  // word 8
  DWORD state = 0;          // word 9

 private:
  ListEntry() = default;
  static HRESULT copy(void* destination, void* source);
};

// Calls visit for the ranges after from, in the class's order, until it
// answers false; the ranges are borrowed for the call.
template <class F>
void walkRangesAfter(IQRangeClass* from, F&& visit) {
  constexpr LONG kBatch = 64;
  IQRangeClass* batch[kBatch];
  platform::ComPtr<IQRangeClass> cursor(from);
  while (cursor) {
    LONG filled = 0;
    HRESULT hr = cursor->GetNextRanges(kBatch, batch, &filled);
    if (FAILED(hr)) fail(hr);
    bool more = true;
    for (LONG i = 0; i < filled; ++i) {
      if (more) more = visit(batch[i]);
    }
    platform::ComPtr<IQRangeClass> last(filled > 0 ? batch[filled - 1] : nullptr);
    for (LONG i = 0; i < filled; ++i) batch[i]->Release();
    if (!more || filled < kBatch) return;
    cursor = last;
  }
}

// Calls visit for every range of the class, first to last.
template <class F>
void walkRanges(IQRangeSet* ranges, F&& visit) {
  platform::ComPtr<IQRangeClass> first;
  HRESULT hr = ranges->GetFirst(first.put());
  if (FAILED(hr)) fail(hr);
  if (!first || !visit(first.get())) return;
  walkRangesAfter(first.get(), visit);
}

}  // namespace vynlists
