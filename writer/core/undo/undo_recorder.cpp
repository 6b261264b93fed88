// QVynUndoRecorder: hears the document's change hub and keeps every change
// of an open transaction as a change note, and every change (also those that
// undo and redo replay) as an accumulator for the undo manager's kept item.

#include "writer/core/undo/undo_items.h"

namespace vyn::undo {

namespace {

class UndoRecorder final : public CountedObject<IQTextChangeListener> {
 public:
  UndoRecorder(IQVynDocument* document, IQTransactionToolEx* tool) : m_document(document), m_tool(tool) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQTextChangeListener) {
      *object = static_cast<IQTextChangeListener*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord* record) override {
    return record ? keep(ChangeType::Inserted, *record) : E_POINTER;
  }
  HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord* record) override {
    return record ? keep(ChangeType::Removed, *record) : E_POINTER;
  }
  HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord* record) override {
    return record ? keep(ChangeType::Changed, *record) : E_POINTER;
  }
  HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD flags) override {
    return keep(ChangeType::DocumentWide, TxChangeRecord{0, 0, flags});
  }
  HRESULT STDMETHODCALLTYPE OnReplace(GCP, GCP, LONG, DWORD) override { return E_NOTIMPL; }

 private:
  // The first failure is the answer.
  HRESULT keep(ChangeType type, const TxChangeRecord& record) {
    if (!m_tool) return S_OK;
    ChangeRecord change{type, record.position, record.count, record.flags};
    HRESULT first = S_OK;
    if (m_tool->GetDepth() != 0) first = mark(createChangeNote(m_document, change));
    HRESULT hr = mark(createChangeAccumulator(m_document, change));
    return FAILED(first) ? first : hr;
  }

  HRESULT mark(IQVynUndoItem* item) {
    if (!item) return E_OUTOFMEMORY;
    HRESULT hr = m_tool->Mark(item);
    item->Release();
    return hr;
  }

  IQVynDocument* m_document;   // not owned
  IQTransactionToolEx* m_tool;  // not owned: the document holds both
};

}  // namespace

}  // namespace vyn::undo

HRESULT CreateChangeRecorder(IQVynDocument* document, IQTransactionToolEx* tool, IQTextChangeListener** recorder) {
  if (!recorder) return E_POINTER;
  *recorder = new (std::nothrow) vyn::undo::UndoRecorder(document, tool);
  return *recorder ? S_OK : E_OUTOFMEMORY;
}
