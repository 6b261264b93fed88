#include "writer/transfer/import/media_readers.h"

#include "foundation/global_mem_blob.h"
#include "office/document_properties.h"
#include "platform/storage/storage.h"
#include "transfer/ole_storage_data.h"

namespace vynimport {

namespace {

constexpr DWORD kIdAttr = 2, kPictureType = 0x08000001, kOleId = 0x01072002;

IQVynDocument* documentOf(ReaderState* state) {
  return state && state->context ? state->context->document : nullptr;
}

// The interface of an object value, with a reference; null for another value.
template <typename T>
T* objectOf(const VARIANT* value, REFIID iid) {
  if (!value || (value->vt != VT_UNKNOWN && value->vt != VT_DISPATCH) || !value->punkVal) return nullptr;
  T* face = nullptr;
  if (FAILED(value->punkVal->QueryInterface(iid, reinterpret_cast<void**>(&face)))) return nullptr;
  return face;
}

}  // namespace

HRESULT MetaHandler::Begin(DWORD, IQAttrList* attributes) {
  if (IQVynDocument* document = documentOf(m_state)) _qmx_LoadBuildinDocumentproperties(document, attributes);
  return S_OK;
}

HRESULT CustomMetaHandler::Begin(DWORD, IQAttrList* attributes) {
  IQVynDocument* document = documentOf(m_state);
  return document ? _qmx_LoadCustomDocumentproperties(document, attributes) : S_OK;
}

void ImageHandler::reset(ReaderState* state) {
  ElementNode::reset(state);
  m_id = -1;
  m_type = 0;
}

HRESULT ImageHandler::Begin(DWORD, IQAttrList* attributes) {
  LONG v = 0;
  if (findNumber(attributes, kIdAttr, &v)) m_id = v;
  if (findNumber(attributes, kPictureType, &v)) m_type = v;
  return S_OK;
}

HRESULT ImageHandler::AddValue(VARIANT* value) {
  IQGlobalMemBlob* picture = objectOf<IQGlobalMemBlob>(value, IID_IQGlobalMemBlob);
  if (!picture) return E_INVALIDARG;
  if (!m_state) {
    picture->Release();
    return S_OK;
  }
  ImportIdMaps& maps = m_state->maps;
  auto waiting = maps.pendingPictures.equal_range(m_id);
  for (auto it = waiting.first; it != waiting.second; ++it) {
    if (it->second.list)
      it->second.list->SetLevelLink(static_cast<UINT>(it->second.level), static_cast<DWORD>(m_type), picture);
  }
  maps.pendingPictures.erase(m_id);
  HRESULT hr = S_OK;
  try {
    auto [it, added] = maps.pictures.try_emplace(m_id, PictureEntry{m_type, picture});
    if (!added) picture->Release();  // the first picture under an id stays
  } catch (const std::bad_alloc&) {
    picture->Release();
    hr = E_OUTOFMEMORY;
  }
  return hr;
}

void OleDataHandler::reset(ReaderState* state) {
  ElementNode::reset(state);
  m_id = -1;
}

HRESULT OleDataHandler::Begin(DWORD, IQAttrList* attributes) {
  VARIANT* value = nullptr;
  if (!attributes || attributes->Find(kOleId, &value) < 0) return E_ACCESSDENIED;
  LONG id = 0;
  if (!numberOf(value, &id)) return E_INVALIDARG;
  m_id = id;
  return S_OK;
}

HRESULT OleDataHandler::AddValue(VARIANT* value) {
  IQOleStorageData* data = objectOf<IQOleStorageData>(value, IID_IQOleStorageData);
  if (!data) return E_INVALIDARG;
  // The block is freed with the lock bytes, which the storage keeps.
  ILockBytes* bytes = nullptr;
  HRESULT hr = CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes);
  IStorage* storage = nullptr;
  if (SUCCEEDED(hr)) hr = StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                       &storage);
  if (bytes) bytes->Release();
  if (SUCCEEDED(hr)) hr = data->CopyTo(storage);
  data->Release();
  if (FAILED(hr) || !m_state) {
    if (storage) storage->Release();
    return FAILED(hr) ? hr : S_OK;
  }
  try {
    IStorage*& slot = m_state->maps.oleData[m_id];
    if (slot) slot->Release();
    slot = storage;
  } catch (const std::bad_alloc&) {
    storage->Release();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace vynimport
