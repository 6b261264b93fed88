#pragma once

// Property sets, read side: a property-set stream ("\005SummaryInformation"
// and the like) opened as an IPropertyStorage whose ReadMultiple answers the
// properties of one format id. The stream is read once, completely, and
// every offset and length is checked against it; a damaged set answers
// STG_E_INVALIDHEADER. Writing is refused (STG_E_ACCESSDENIED).
//
// Values come back as PROPVARIANTs allocated with CoTaskMemAlloc; the caller
// frees them with PropVariantClear. Strings VT_LPSTR keep the stored bytes,
// VT_LPWSTR the UTF-16 text; VT_CF a CLIPDATA whose cbSize counts the 4-byte
// format tag and the data, and whose pClipData holds the data after the tag
// (for tag -1 it starts with the 4-byte clipboard format id).

#include "platform/base/export.h"
#include "platform/com/variant.h"
#include "platform/storage/storage.h"

using FMTID = GUID;
using REFFMTID = const FMTID&;
using PROPID = ULONG;

// {F29F85E0-4FF9-1068-AB91-08002B27B3D9}
inline constexpr FMTID FMTID_SummaryInformation = {
    0xF29F85E0, 0x4FF9, 0x1068, {0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9}};
inline constexpr IID IID_IPropertyStorage = {0x00000138, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr ULONG PRSPEC_LPWSTR = 0;
inline constexpr ULONG PRSPEC_PROPID = 1;
inline constexpr PROPID PIDSI_TITLE = 2;
inline constexpr PROPID PIDSI_THUMBNAIL = 17;
inline constexpr VARTYPE VT_FILETIME = 64;
inline constexpr VARTYPE VT_BLOB = 65;
inline constexpr VARTYPE VT_CF = 71;

struct PROPSPEC {
  ULONG ulKind;
  union {
    PROPID propid;
    LPOLESTR lpwstr;
  };
};

struct CLIPDATA {
  ULONG cbSize;  // the tag and the data
  LONG ulClipFmt;
  BYTE* pClipData;
};

struct BLOB {
  ULONG cbSize;
  BYTE* pBlobData;
};

struct PROPVARIANT {
  VARTYPE vt;
  WORD wReserved1, wReserved2, wReserved3;
  union {
    SHORT iVal;
    USHORT uiVal;
    LONG lVal;
    ULONG ulVal;
    LONGLONG hVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    FILETIME filetime;
    char* pszVal;
    OLECHAR* pwszVal;
    CLIPDATA* pclipdata;
    BLOB blob;
  };
};

struct IPropertyStorage : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ReadMultiple(ULONG cpspec, const PROPSPEC* rgpspec, PROPVARIANT* rgpropvar) = 0;
  virtual HRESULT STDMETHODCALLTYPE WriteMultiple(ULONG cpspec, const PROPSPEC* rgpspec, const PROPVARIANT* rgpropvar,
                                                  PROPID propidNameFirst) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteMultiple(ULONG cpspec, const PROPSPEC* rgpspec) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReadPropertyNames(ULONG cpropid, const PROPID* rgpropid, LPOLESTR* rglpwstrName) = 0;
  virtual HRESULT STDMETHODCALLTYPE WritePropertyNames(ULONG cpropid, const PROPID* rgpropid,
                                                       const LPOLESTR* rglpwstrName) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeletePropertyNames(ULONG cpropid, const PROPID* rgpropid) = 0;
  virtual HRESULT STDMETHODCALLTYPE Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
  virtual HRESULT STDMETHODCALLTYPE Enum(IUnknown** ppenum) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTimes(const FILETIME* pctime, const FILETIME* patime,
                                             const FILETIME* pmtime) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) = 0;
  virtual HRESULT STDMETHODCALLTYPE Stat(void* pstatpsstg) = 0;

 protected:
  ~IPropertyStorage() = default;
};

// `unk` is the set's IStream; the flags are not read. S_OK with a storage holding one reference;
// STG_E_FILENOTFOUND when the stream has no section of `fmtid`;
// STG_E_INVALIDHEADER for a damaged set.
QZ_EXPORT HRESULT StgOpenPropStg(IUnknown* unk, REFFMTID fmtid, DWORD grfFlags, DWORD dwReserved,
                                 IPropertyStorage** ppPropStg);
QZ_EXPORT HRESULT PropVariantClear(PROPVARIANT* pvar);
