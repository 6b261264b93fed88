// Binary content as element content: the bytes of a picture or of an
// embedded OLE object's compound file, two upper-case hex digits per byte in
// one unbroken line.

#include <array>

#include "formats/xml/output_buffer.h"
#include "formats/xml/value_writers.h"
#include "foundation/global_mem_blob.h"
#include "platform/storage/global_memory.h"
#include "transfer/ole_storage_data.h"

namespace {

// The interface a value carries as VT_UNKNOWN (or as a VT_I8 pointer), asked
// for iid; null when there is none or it does not answer.
template <typename Interface>
Interface* queryValue(const VARIANT* value, REFIID iid) {
  IUnknown* object = nullptr;
  if (value->vt == VT_UNKNOWN)
    object = value->punkVal;
  else if (value->vt == VT_I8)
    object = reinterpret_cast<IUnknown*>(static_cast<intptr_t>(value->llVal));
  Interface* answer = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(iid, reinterpret_cast<void**>(&answer)))) return nullptr;
  return answer;
}

// Closes the open start tag and writes the bytes as hex, a block at a time
// so that a large picture needs no second copy of its size.
void writeHexContent(OutputBuffer* out, const BYTE* bytes, size_t count) {
  out->closeStartTag();
  std::array<char, 4096> hex;
  while (count > 0) {
    const size_t block = std::min(count, hex.size() / 2);
    HexEncode(bytes, block, hex.data());
    out->WriteBytes(hex.data(), block * 2);
    bytes += block;
    count -= block;
  }
}

}  // namespace

HRESULT ImageContent(WriterContext*, OutputBuffer* out, const VARIANT* value) {
  IQGlobalMemBlob* blob = queryValue<IQGlobalMemBlob>(value, IID_IQGlobalMemBlob);
  if (blob == nullptr) return E_FAIL;
  void* data = nullptr;
  SIZE_T size = 0;
  HRESULT hr = blob->Lock(&data, &size);
  if (SUCCEEDED(hr)) {
    writeHexContent(out, static_cast<const BYTE*>(data), data != nullptr ? size : 0);
    blob->Unlock();
  }
  blob->Release();
  return hr;
}

HRESULT OleDataContent(WriterContext*, OutputBuffer* out, const VARIANT* value) {
  IQOleStorageData* object = queryValue<IQOleStorageData>(value, IID_IQOleStorageData);
  if (object == nullptr) return E_FAIL;
  ILockBytes* bytes = nullptr;
  HRESULT hr = CreateILockBytesOnHGlobal(nullptr, FALSE, &bytes);
  IStorage* storage = nullptr;
  if (SUCCEEDED(hr))
    hr = StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage);
  if (SUCCEEDED(hr)) hr = object->CopyTo(storage);
  object->Release();
  // The compound file's header and directory reach the memory on release.
  if (storage != nullptr) storage->Release();
  HGLOBAL memory = nullptr;
  if (bytes != nullptr) {
    GetHGlobalFromILockBytes(bytes, &memory);
    bytes->Release();
  }
  if (FAILED(hr)) {
    if (memory != nullptr) GlobalFree(memory);
    return hr;
  }
  const void* data = memory != nullptr ? GlobalLock(memory) : nullptr;
  if (data == nullptr) {
    if (memory != nullptr) GlobalFree(memory);
    return E_FAIL;
  }
  writeHexContent(out, static_cast<const BYTE*>(data), GlobalSize(memory));
  GlobalUnlock(memory);
  return GlobalFree(memory) == nullptr ? S_OK : E_FAIL;
}
