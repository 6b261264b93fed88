#pragma once

// Data transfer: IDataObject with FORMATETC/STGMEDIUM, the OLE clipboard
// (OleSetClipboard, OleGetClipboard, OleFlushClipboard,
// OleIsCurrentClipboard) and ReleaseStgMedium. The media we make and read are
// global memory (TYMED_HGLOBAL) and streams (TYMED_ISTREAM). The declaration
// order of each interface fixes its vtable slots.

#include <map>
#include <optional>
#include <vector>

#include "platform/storage/storage.h"
#include "platform/user/window.h"

using CLIPFORMAT = WORD;

// Describes a target device by offsets into tdData; we render for the screen
// only, so a non-null one is never looked into.
struct DVTARGETDEVICE {
  DWORD tdSize;
  WORD tdDriverNameOffset;
  WORD tdDeviceNameOffset;
  WORD tdPortNameOffset;
  WORD tdExtDevmodeOffset;
  BYTE tdData[1];
};

constexpr DWORD TYMED_NULL = 0;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_FILE = 2;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD TYMED_ISTORAGE = 8;
constexpr DWORD TYMED_GDI = 16;
constexpr DWORD TYMED_MFPICT = 32;
constexpr DWORD TYMED_ENHMF = 64;

constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_THUMBNAIL = 2;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD DVASPECT_DOCPRINT = 8;

constexpr DWORD DATADIR_GET = 1;
constexpr DWORD DATADIR_SET = 2;

constexpr HRESULT DV_E_LINDEX = static_cast<HRESULT>(0x80040068u);
constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006Bu);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
constexpr HRESULT DATA_S_SAMEFORMATETC = 0x00040130;
constexpr HRESULT CLIPBRD_E_CANT_EMPTY = static_cast<HRESULT>(0x800401D1u);
constexpr HRESULT CLIPBRD_E_CANT_SET = static_cast<HRESULT>(0x800401D2u);
constexpr HRESULT CLIPBRD_E_BAD_DATA = static_cast<HRESULT>(0x800401D3u);
constexpr HRESULT CLIPBRD_E_CANT_CLOSE = static_cast<HRESULT>(0x800401D4u);

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};
using LPFORMATETC = FORMATETC*;

// The medium handed over by GetData. With pUnkForRelease null the receiver
// owns the medium and frees it with ReleaseStgMedium; otherwise releasing
// that object is all the receiver does for the data.
struct STGMEDIUM {
  DWORD tymed;
  union {
    HBITMAP hBitmap;
    HANDLE hMetaFilePict;
    HANDLE hEnhMetaFile;
    HGLOBAL hGlobal;
    LPOLESTR lpszFileName;
    IStream* pstm;
    IStorage* pstg;
  };
  IUnknown* pUnkForRelease;
};
using LPSTGMEDIUM = STGMEDIUM*;

inline constexpr IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Change notifications are not offered (DAdvise answers
// OLE_E_ADVISENOTSUPPORTED), so these stay opaque.
struct IAdviseSink;
struct IEnumSTATDATA;

struct IEnumFORMATETC : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** ppenum) = 0;

 protected:
  ~IEnumFORMATETC() = default;
};

struct IDataObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
  virtual HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                            DWORD* pdwConnection) = 0;
  virtual HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;

 protected:
  ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

// Frees a medium as its tymed says (GlobalFree, Release, DeleteObject, the
// file name's task memory), or only releases pUnkForRelease when it is set.
// The medium is left as TYMED_NULL.
QZ_EXPORT void ReleaseStgMedium(LPSTGMEDIUM pmedium);

// The OLE clipboard. OleSetClipboard empties the clipboard and offers every
// format the object enumerates with TYMED_HGLOBAL or TYMED_ISTREAM; the data
// is rendered from the object when asked for, until OleFlushClipboard renders
// all of it into global memory and lets the object go, or another owner
// empties the clipboard. A null object takes our offer off the clipboard.
QZ_EXPORT HRESULT OleSetClipboard(LPDATAOBJECT pDataObj);
// A data object over the clipboard as it is when asked (formats and data).
QZ_EXPORT HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj);
QZ_EXPORT HRESULT OleFlushClipboard();
// S_OK when pDataObj is what OleSetClipboard put there last and is still there.
QZ_EXPORT HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj);

namespace platform {

using DataFormats = std::map<UINT, std::vector<BYTE>>;

// A data object holding bytes per format. GetData gives each format as
// TYMED_HGLOBAL or TYMED_ISTREAM (a new block or stream the caller owns);
// SetData with TYMED_HGLOBAL or TYMED_ISTREAM adds or replaces a format.
PLATFORM_API HRESULT createDataObject(DataFormats formats, IDataObject** ppDataObj);
// The bytes of one format of any data object, asked for as global memory or
// a stream (whichever it offers); nullopt when it has no such format.
PLATFORM_API std::optional<std::vector<BYTE>> dataObjectBytes(IDataObject* data, UINT format);
// CF_HDROP's bytes: the 20-byte header (offset of the names, drop point,
// non-client flag, wide flag) and UTF-16 names, each terminated, then one
// more terminator.
PLATFORM_API std::vector<BYTE> fileDropBytes(const std::vector<std::u16string>& files, POINT point);
// The names in CF_HDROP bytes (wide or 8-bit in the system code page); empty
// for bytes that are not a well-formed list.
PLATFORM_API std::vector<std::u16string> filesOfDropBytes(const std::vector<BYTE>& bytes);

}  // namespace platform
