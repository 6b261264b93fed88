#include "writer/core/documents/xmlin/xmlin_entry.h"

#include <string>

#include "platform/storage/storage.h"
#include "writer/core/documents/xmlin/xml_reader.h"

HRESULT _qmx_CreateXmlIn(DWORD, IUnknown** reader) {
  if (reader == nullptr) return E_INVALIDARG;
  *reader = nullptr;
  IQSource* source = nullptr;
  HRESULT hr = QXmlInReader::create(DocumentEntry(), &source);
  if (FAILED(hr)) return hr;
  *reader = source;
  return S_OK;
}

HRESULT filterpluginFormatCorrect(FilterMedium* medium, DWORD) {
  if (medium == nullptr || medium->value == nullptr) return E_FAIL;
  IStream* stream = nullptr;
  ULARGE_INTEGER start{};
  if (medium->kind == 4) {
    if (FAILED(static_cast<IUnknown*>(medium->value)->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream))))
      return E_FAIL;
    LARGE_INTEGER none{};
    if (FAILED(stream->Seek(none, STREAM_SEEK_CUR, &start))) {
      stream->Release();
      return E_FAIL;
    }
  }
  std::string bytes;
  HRESULT hr = ReadMediumBytes(medium->kind, medium->value, &bytes);
  if (stream != nullptr) {
    LARGE_INTEGER back{};
    back.QuadPart = static_cast<LONGLONG>(start.QuadPart);
    stream->Seek(back, STREAM_SEEK_SET, nullptr);
    stream->Release();
  }
  if (FAILED(hr)) return E_FAIL;
  return XmlRootIs(bytes, DocumentEntry()->name) ? S_OK : E_FAIL;
}
