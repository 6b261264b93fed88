#include "writer/layout/document_link.h"

#include "writer/core.h"

namespace vynlayout {

HRESULT documentService(IQVynDocument* document, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!document) return E_POINTER;
  return document->QueryDocumentService(iid, out);
}

const IID& sectionsId() { return IID_IQVynSections; }

void holdSections(IQVynSections* sections) {
  if (sections) sections->AddRef();
}

void dropSections(IQVynSections* sections) {
  if (sections) sections->Release();
}

bool sectionAt(IQVynSections* sections, LONG position, LONG* index) {
  *index = 0;
  return sections && sections->FindSectionAt(position, index) == S_OK;
}

QAttrBag* sectionBag(IQVynSections* sections, LONG index) {
  QAttrBag* bag = nullptr;
  if (!sections || FAILED(sections->GetSectionBag(index, &bag))) return nullptr;
  return bag;
}

class ChangeListenerFace final : public IQTextChangeListener {
 public:
  ChangeListenerFace(IUnknown* owner, EditFollower* follower) : m_owner(owner), m_follower(follower) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return m_owner->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
  HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord* record) override {
    if (record) m_follower->textInserted(record->position, record->count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord* record) override {
    if (record) m_follower->textDeleted(record->position, record->count);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnReplace(GCP, GCP, LONG, DWORD) override { return E_NOTIMPL; }

 private:
  IUnknown* m_owner;
  EditFollower* m_follower;
};

ChangeListenerFace* createListenerFace(IUnknown* owner, EditFollower* follower) {
  return new ChangeListenerFace(owner, follower);
}

void destroyListenerFace(ChangeListenerFace* face) { delete face; }

void* listenerInterface(ChangeListenerFace* face) { return static_cast<IQTextChangeListener*>(face); }

const IID& changeListenerId() { return IID_IQTextChangeListener; }

HRESULT addChangeListener(IQVynDocEventHub* hub, DWORD mask, ChangeListenerFace* face) {
  return hub->AddListener(mask, nullptr, face);
}

void removeChangeListener(IQVynDocEventHub* hub, ChangeListenerFace* face) { hub->RemoveListener(face); }

}  // namespace vynlayout
