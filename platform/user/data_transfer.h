#pragma once

// Inside the window manager: the data object over bytes that the memory data
// object, the clipboard's data object and the shell's drop objects share.

#include <atomic>
#include <optional>
#include <vector>

#include "platform/user/data_object.h"

namespace platform::user {

// Answers GetData, GetDataHere, QueryGetData and EnumFormatEtc from three
// questions a subclass answers; media are global memory or streams. Starts
// with one reference.
class BytesDataObject : public IDataObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** out) override;

 protected:
  BytesDataObject() = default;
  virtual ~BytesDataObject() = default;
  virtual std::optional<std::vector<BYTE>> bytesOf(UINT format) = 0;
  virtual bool hasFormat(UINT format) = 0;
  virtual std::vector<UINT> formats() = 0;

 private:
  static HRESULT mediumOf(const FORMATETC& format, const std::vector<BYTE>& bytes, STGMEDIUM* medium);
  std::atomic<ULONG> m_refs{1};
};

// The bytes of a global-memory or stream medium (a stream from its start).
std::optional<std::vector<BYTE>> readMedium(const STGMEDIUM& medium);

}  // namespace platform::user
