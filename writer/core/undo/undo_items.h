#pragma once

// The undo items that replay a document's change notifications, the list
// that collects a transaction's items, and what they share.

#include <new>
#include <vector>

#include "platform/base/sync.h"
#include "writer/core.h"
#include "writer/core/undo/change_fold.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn::undo {

// A COM object of this library: its count starts at 1 and it is counted
// among the library's live objects until it is destroyed.
template <class Interface>
class CountedObject : public Interface {
 public:
  CountedObject() { moduleLock(); }
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;
  virtual ~CountedObject() { moduleUnlock(); }

  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

 private:
  LONG volatile m_refs = 1;
};

// An undo item of this library: answers IQVynUndoItem, IQUndoItem and
// IUnknown with one table.
class UndoItemObject : public CountedObject<IQVynUndoItem> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQUndoItem || iid == IID_IQVynUndoItem) {
      *object = static_cast<IQVynUndoItem*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
};

// The document's change hub without a reference (it lives as long as the
// document), or null.
IQVynDocEventHub* documentHub(IQVynDocument* document);

// Tells the hub's replaced-span listeners of a folded run of changes.
HRESULT fireReplacedSpan(IQVynDocEventHub* hub, const ReplacedSpan& span);

// A note of one change (kind VYN_UNDO_CHANGE_NOTE): undo fires the opposite
// notification, redo the same one again. Null when memory runs out.
IQVynUndoItem* createChangeNote(IQVynDocument* document, const ChangeRecord& change);
// An accumulator of changes (kind VYN_UNDO_CHANGE_ACCUMULATOR) holding one
// record: undo and redo fire the folded replaced span. Null when memory runs
// out.
IQVynUndoItem* createChangeAccumulator(IQVynDocument* document, const ChangeRecord& change);

// The note an item holds; false for any other item.
bool readChangeNote(IQUndoItem* item, ChangeRecord* note);
// The records an accumulator holds; false for any other item.
bool readAccumulator(IQUndoItem* item, std::vector<ChangeRecord>* records);

// The list that collects a transaction's items, merging each item into the
// last one of its kind when that one accepts it. Null when memory runs out.
IQUndoItemList* createUndoItemList();

}  // namespace vyn::undo
