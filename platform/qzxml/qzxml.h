#pragma once

// The XML library stand-in (libqzxml.so): in-process class support with
// server registration in the registry file, registration files (a tree of
// keys with named string values kept as XML), and the least DOM that its
// callers read and write (document element, element children in order,
// names, attributes, text). Only the _X entry points below are exported.

#include "platform/com/bstr.h"
#include "platform/base/unknown.h"

// ---- Class support ----------------------------------------------------------

// Starts class support for the calling thread: S_OK the first time, S_FALSE
// when already started; each call is balanced by _XCoUninitialize.
QZ_EXPORT HRESULT _XCoInitialize(LPVOID pvReserved);
// Ends one _XCoInitialize; CO_E_NOTINITIALIZED when none is open.
QZ_EXPORT HRESULT _XCoUninitialize();
// Creates an object of the class: first from class objects registered in
// this process, then through the module that _XRegisterServer recorded for
// the class (its DllGetClassObject). REGDB_E_CLASSNOTREG and a null result
// when the class is not registered, CO_E_DLLNOTFOUND when its module is gone.
QZ_EXPORT HRESULT _XCoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                                     LPVOID* ppv);
// Records the class under HKCR\CLSID\{clsid}\InprocServer32 with the
// module's path; the optional description and program ids are recorded when
// given. Registering what is there already leaves the registry file alone.
QZ_EXPORT HRESULT _XRegisterServer(REFCLSID rclsid, LPCOLESTR description, LPCOLESTR versionIndependentProgId,
                                   LPCOLESTR progId, LPCOLESTR modulePath);
QZ_EXPORT HRESULT _XUnregisterServer(REFCLSID rclsid, LPCOLESTR versionIndependentProgId, LPCOLESTR progId);

// ---- Registration files -----------------------------------------------------

using XREGKEY = void*;

// {8C1D2E3F-4A5B-4C6D-9E7F-0A1B2C3D4E01}
inline constexpr IID IID_RegistrationFile = {
    0x8C1D2E3F, 0x4A5B, 0x4C6D, {0x9E, 0x7F, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x01}};

// Keys are named case-insensitively; a name may be a path with '\' between
// parts. Key handles stay valid while the object lives; CloseKey is a no-op
// kept for symmetry. Changes reach the disk at the last Release, through a
// temporary file and a rename, applied onto the file as it is then (so two
// objects on one file do not undo each other's changes).
struct RegistrationFile : IUnknown {
  virtual XREGKEY STDMETHODCALLTYPE GetRootKey() = 0;
  // S_OK when the key exists, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when not.
  virtual HRESULT STDMETHODCALLTYPE OpenKey(XREGKEY parent, LPCOLESTR name, XREGKEY* key) = 0;
  // Opens or creates the key; negative on failure.
  virtual HRESULT STDMETHODCALLTYPE CreateKey(XREGKEY parent, LPCOLESTR name, XREGKEY* key) = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseKey(XREGKEY key) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetValue(XREGKEY key, LPCOLESTR name, LPCOLESTR text) = 0;
  // The value's text, owned by the object and valid until that value is set
  // again, or null when missing; *exists (optional) tells the same.
  virtual LPCOLESTR STDMETHODCALLTYPE GetValue(XREGKEY key, LPCOLESTR name, BOOL* exists) = 0;
  // Deletes the key named below parent with every key and value under it; a
  // missing key is no failure (S_OK). Handles of the deleted keys stop being
  // valid (E_HANDLE); the root cannot be deleted.
  virtual HRESULT STDMETHODCALLTYPE DeleteKey(XREGKEY parent, LPCOLESTR name) = 0;

 protected:
  ~RegistrationFile() = default;
};

constexpr DWORD XREGFILE_CREATE = 0x1;

// Opens the registration file at path; with XREGFILE_CREATE a missing file
// starts empty (its folder must exist). A negative result leaves *ppFile null.
QZ_EXPORT HRESULT _XCreateRegFileEx(LPCOLESTR path, RegistrationFile** ppFile, DWORD flags);

// ---- DOM ----------------------------------------------------------------------

// {8C1D2E3F-4A5B-4C6D-9E7F-0A1B2C3D4E02}
inline constexpr IID IID_IXDOMElement = {0x8C1D2E3F, 0x4A5B, 0x4C6D, {0x9E, 0x7F, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x02}};
// {8C1D2E3F-4A5B-4C6D-9E7F-0A1B2C3D4E03}
inline constexpr IID IID_IXDOMDocument = {
    0x8C1D2E3F, 0x4A5B, 0x4C6D, {0x9E, 0x7F, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x03}};

// An element of a document; it keeps its document alive.
struct IXDOMElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  // The text of the element and its descendants, in document order.
  virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* text) = 0;
  // S_FALSE and null when the attribute is missing.
  virtual HRESULT STDMETHODCALLTYPE GetAttribute(LPCOLESTR name, BSTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeCount(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeAt(LONG index, BSTR* name, BSTR* value) = 0;
  // Element children only, in document order.
  virtual HRESULT STDMETHODCALLTYPE GetChildCount(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetChild(LONG index, IXDOMElement** child) = 0;
  virtual HRESULT STDMETHODCALLTYPE AppendChild(LPCOLESTR name, IXDOMElement** child) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAttribute(LPCOLESTR name, LPCOLESTR value) = 0;
  // Replaces the element's content with the text.
  virtual HRESULT STDMETHODCALLTYPE SetText(LPCOLESTR text) = 0;

 protected:
  ~IXDOMElement() = default;
};

struct IXDOMDocument : IUnknown {
  // S_FALSE and null for a document without an element.
  virtual HRESULT STDMETHODCALLTYPE GetDocumentElement(IXDOMElement** element) = 0;
  // Makes (or replaces) the document element.
  virtual HRESULT STDMETHODCALLTYPE CreateDocumentElement(LPCOLESTR name, IXDOMElement** element) = 0;

 protected:
  ~IXDOMDocument() = default;
};

// Parses a local file (a path or a file: URL; nothing is fetched from the
// network). HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a missing file,
// HRESULT_FROM_WIN32(ERROR_INVALID_DATA) for a document that is not well formed.
QZ_EXPORT HRESULT _XDOMParseURL(LPCOLESTR url, IXDOMDocument** ppDocument);
QZ_EXPORT HRESULT _XDOMCreateDocument(IXDOMDocument** ppDocument);
// Writes the document as UTF-8 through a temporary file and a rename.
QZ_EXPORT HRESULT _XDOMSaveDocumentLocalFile(IXDOMDocument* pDocument, LPCOLESTR path);

// ---- Text transcoders -------------------------------------------------------

using XTRANSCODER = void*;

// A transcoder between the named encoding and UTF-16, over iconv ("UCS4BE"
// is iconv's "UCS-4BE"; every other name goes to iconv as it stands). The
// block size is accepted and not used. S_OK with the transcoder, or E_FAIL
// with a null *transcoder when the encoding is unknown.
QZ_EXPORT HRESULT _XMakeNewTranscoder(LPCWSTR encodingName, UINT blockSize, XTRANSCODER* transcoder);
QZ_EXPORT HRESULT _XMakeNewTranscoderA(LPCSTR encodingName, UINT blockSize, XTRANSCODER* transcoder);
// One step from the encoding to UTF-16: converts whole characters of the
// source while they fit in the output (capacity in units), writes the
// source bytes consumed and answers the units produced. A step stops before
// an invalid or incomplete sequence, so a step that produces nothing ends
// a caller's loop. Flags must be 0.
QZ_EXPORT UINT _XEncodingToUnicode(XTRANSCODER transcoder, DWORD flags, const BYTE* source, UINT sourceBytes,
                                   WCHAR* output, UINT outputUnits, UINT* bytesConsumed);
// One step from UTF-16 to the encoding, with the same rules (output size in
// bytes, units consumed). The last two arguments are reserved (0).
QZ_EXPORT UINT _XUnicodeToEncoding(XTRANSCODER transcoder, DWORD flags, const WCHAR* source, UINT sourceUnits,
                                   BYTE* output, UINT outputBytes, UINT* unitsConsumed, LPVOID reserved1,
                                   LPVOID reserved2);
// A null transcoder is allowed.
QZ_EXPORT void _XDeleteTranscoder(XTRANSCODER transcoder);
