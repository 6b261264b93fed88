// QVynChangeAccumulatorItem: the changes of one step gathered for the page
// layout, which is told once per step of the whole replaced span instead of
// every single change.

#include "writer/core/undo/undo_items.h"

namespace vyn::undo {

namespace {

class ChangeAccumulatorItem final : public UndoItemObject {
 public:
  ChangeAccumulatorItem(IQVynDocument* document, IQVynDocEventHub* hub) : m_document(document), m_hub(hub) {}

  HRESULT STDMETHODCALLTYPE Redo() override { return fire(FoldDirection::Forward); }
  HRESULT STDMETHODCALLTYPE Undo() override { return fire(FoldDirection::Backward); }

  HRESULT STDMETHODCALLTYPE GetKind(DWORD* kind) override {
    if (!kind) return E_POINTER;
    *kind = VYN_UNDO_CHANGE_ACCUMULATOR;
    return S_OK;
  }

  LONG STDMETHODCALLTYPE CanMerge(IQUndoItem*) override { return 1; }

  HRESULT STDMETHODCALLTYPE Merge(IQUndoItem* item) override {
    auto* other = dynamic_cast<ChangeAccumulatorItem*>(item);
    if (!other) return E_INVALIDARG;
    try {
      // Copied first: the other may be this item.
      std::vector<ChangeRecord> added = other->m_records;
      for (const ChangeRecord& record : added) appendChange(m_records, record);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQUndoItem** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    auto* made = new (std::nothrow) ChangeAccumulatorItem(m_document, m_hub);
    if (!made) return E_OUTOFMEMORY;
    try {
      made->m_records = m_records;
    } catch (const std::bad_alloc&) {
      made->Release();
      return E_OUTOFMEMORY;
    }
    *copy = made;
    return S_OK;
  }

  HRESULT add(const ChangeRecord& record) {
    try {
      appendChange(m_records, record);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  const std::vector<ChangeRecord>& records() const { return m_records; }

 private:
  HRESULT fire(FoldDirection direction) {
    if (m_records.empty()) return S_OK;
    return fireReplacedSpan(m_hub, foldChanges(m_records, direction));
  }

  IQVynDocument* m_document;  // not owned
  IQVynDocEventHub* m_hub;    // not owned
  std::vector<ChangeRecord> m_records;  // in the order of the changes
};

}  // namespace

HRESULT fireReplacedSpan(IQVynDocEventHub* hub, const ReplacedSpan& span) {
  if (!hub) return S_OK;
  return hub->FireReplace(span.start, span.end, span.delta, span.flag);
}

IQVynUndoItem* createChangeAccumulator(IQVynDocument* document, const ChangeRecord& change) {
  auto* made = new (std::nothrow) ChangeAccumulatorItem(document, documentHub(document));
  if (made && FAILED(made->add(change))) {
    made->Release();
    return nullptr;
  }
  return made;
}

bool readAccumulator(IQUndoItem* item, std::vector<ChangeRecord>* records) {
  auto* found = dynamic_cast<ChangeAccumulatorItem*>(item);
  if (!found) return false;
  if (records) *records = found->records();
  return true;
}

}  // namespace vyn::undo
