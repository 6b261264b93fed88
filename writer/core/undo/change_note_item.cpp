// QVynChangeNoteItem: one change notification kept with an undo step. Undo
// tells the hub's listeners the opposite change (an insertion becomes a
// removal and back), redo the same change again; both mark the flags as a
// replay. Consecutive notes of one kind of edit merge into one, so a typed
// word or a run of backspaces is one note.

#include "writer/core/undo/undo_items.h"

#include <algorithm>

namespace vyn::undo {

namespace {

class ChangeNoteItem final : public UndoItemObject {
 public:
  ChangeNoteItem(IQVynDocument* document, IQVynDocEventHub* hub, const ChangeRecord& note)
      : m_document(document), m_hub(hub), m_note(note) {}

  HRESULT STDMETHODCALLTYPE Redo() override { return fire(m_note.type); }

  HRESULT STDMETHODCALLTYPE Undo() override {
    ChangeType type = m_note.type;
    if (type == ChangeType::Inserted)
      type = ChangeType::Removed;
    else if (type == ChangeType::Removed)
      type = ChangeType::Inserted;
    return fire(type);
  }

  HRESULT STDMETHODCALLTYPE GetKind(DWORD* kind) override {
    if (!kind) return E_POINTER;
    *kind = VYN_UNDO_CHANGE_NOTE;
    return S_OK;
  }

  LONG STDMETHODCALLTYPE CanMerge(IQUndoItem* item) override {
    const ChangeNoteItem* other = dynamic_cast<ChangeNoteItem*>(item);
    if (!other) return 0;
    const ChangeRecord& o = other->m_note;
    const ChangeRecord& n = m_note;
    if (o.type != n.type || o.flags != n.flags) return 0;
    if (o.start == n.start) return 1;
    switch (n.type) {
      case ChangeType::Inserted:
        return n.start <= o.start && o.start <= n.start + n.length ? 1 : 0;
      case ChangeType::Removed:
        // Deleting backwards: the new removal ends where this one starts.
        return o.start + o.length == n.start ? 1 : 0;
      case ChangeType::Changed:
        return o.start <= n.start + n.length && n.start <= o.start + o.length ? 1 : 0;
      case ChangeType::DocumentWide:
        return 1;
    }
    return 0;
  }

  HRESULT STDMETHODCALLTYPE Merge(IQUndoItem* item) override {
    const ChangeNoteItem* other = dynamic_cast<ChangeNoteItem*>(item);
    if (!other) return E_INVALIDARG;
    const ChangeRecord& o = other->m_note;
    switch (m_note.type) {
      case ChangeType::Inserted:
        m_note.length += o.length;
        break;
      case ChangeType::Removed:
        m_note.length += o.length;
        m_note.start = o.start;
        break;
      case ChangeType::Changed: {
        GCP start = std::min(m_note.start, o.start);
        GCP end = std::max(m_note.start + m_note.length, o.start + o.length);
        m_note.start = start;
        m_note.length = end - start;
        break;
      }
      case ChangeType::DocumentWide:
        break;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQUndoItem** copy) override {
    if (!copy) return E_POINTER;
    *copy = new (std::nothrow) ChangeNoteItem(m_document, m_hub, m_note);
    return *copy ? S_OK : E_OUTOFMEMORY;
  }

  const ChangeRecord& note() const { return m_note; }

 private:
  HRESULT fire(ChangeType type) {
    if (!m_hub) return S_OK;
    TxChangeRecord record{m_note.start, m_note.length, m_note.flags | VYN_CHANGE_REPLAY};
    switch (type) {
      case ChangeType::Inserted:
        return m_hub->FireInsert(&record);
      case ChangeType::Removed:
        return m_hub->FireDelete(&record);
      case ChangeType::Changed:
        return m_hub->FireChange(&record);
      case ChangeType::DocumentWide:
        break;
    }
    return m_hub->FireFormatChange(record.flags);
  }

  IQVynDocument* m_document;  // not owned
  IQVynDocEventHub* m_hub;    // not owned
  ChangeRecord m_note;
};

}  // namespace

IQVynDocEventHub* documentHub(IQVynDocument* document) {
  if (!document) return nullptr;
  void* service = nullptr;
  if (FAILED(document->QueryDocumentService(IID_IQVynDocEventHub, &service)) || !service) return nullptr;
  auto* hub = static_cast<IQVynDocEventHub*>(service);
  hub->Release();
  return hub;
}

IQVynUndoItem* createChangeNote(IQVynDocument* document, const ChangeRecord& change) {
  return new (std::nothrow) ChangeNoteItem(document, documentHub(document), change);
}

bool readChangeNote(IQUndoItem* item, ChangeRecord* note) {
  auto* found = dynamic_cast<ChangeNoteItem*>(item);
  if (!found) return false;
  if (note) *note = found->note();
  return true;
}

}  // namespace vyn::undo
