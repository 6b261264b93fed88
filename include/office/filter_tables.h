#pragma once

// The file-filter tables of the office module: import and export tables of
// formats that filter libraries register through their own entry points,
// the "2" tables for streams, and the file import, export and conversion
// exports that move a file between a filter library and a host's built-in
// entries. No program of the suite calls them; they are the module's
// exported interface.
//
// Entry points a filter library or host offers (found with IQModule::GetProc;
// their results are passed on unchanged):
//   "filterImportRegister", "filterExportRegister"     FilterTableRegisterEntry
//   "filterImportRegister2", "filterExportRegister2"   FilterTableRegister2Entry
//   "filterFormatCorrect"                              FilterFormatCorrectEntry
//   "filterFormatCorrect2"                             FilterFormatCorrect2Entry
//   "filterImportCreate", "filterExportCreate"         FilterTableCreateEntry
//   "filterImport", "filterExport"                     FilterConvertEntry
//   host: "builtinImport", "builtinExport"             BuiltinFileEntry
//         "builtinImport2", "builtinExport2"           BuiltinStreamEntry
//         "builtinImportQMXXML", "builtinExportQMXXML" BuiltinXmlEntry

#include "office/filters.h"
#include "platform/com/bstr.h"

struct IStream;

// {90778AF4-EAF9-4C86-8AD2-C7ED9A0BB56E}
inline constexpr IID IID_IQImportFilters = {
    0x90778AF4, 0xEAF9, 0x4C86, {0x8A, 0xD2, 0xC7, 0xED, 0x9A, 0x0B, 0xB5, 0x6E}};
// {03369C57-203B-4B5E-977B-6AF7F6226B9F}
inline constexpr IID IID_IQImportFilters2 = {
    0x03369C57, 0x203B, 0x4B5E, {0x97, 0x7B, 0x6A, 0xF7, 0xF6, 0x22, 0x6B, 0x9F}};
// {100AE225-555E-4096-A522-184AF44205A5}
inline constexpr IID IID_IQExportFilters = {
    0x100AE225, 0x555E, 0x4096, {0xA5, 0x22, 0x18, 0x4A, 0xF4, 0x42, 0x05, 0xA5}};
// {7E15EB3C-6858-4A8C-A9B6-6F71A2FD6330}
inline constexpr IID IID_IQExportFilters2 = {
    0x7E15EB3C, 0x6858, 0x4A8C, {0xA9, 0xB6, 0x6F, 0x71, 0xA2, 0xFD, 0x63, 0x30}};
// {2E87DD18-DEB3-49F3-BA73-CD4D06BD701E}
inline constexpr IID IID_IQFilterTableRegistrar = {
    0x2E87DD18, 0xDEB3, 0x49F3, {0xBA, 0x73, 0xCD, 0x4D, 0x06, 0xBD, 0x70, 0x1E}};
// {FA6EEE06-3E1B-4C92-AAEE-0C9567B9FCDD}
inline constexpr IID IID_IQFilterTableRegistrar2 = {
    0xFA6EEE06, 0x3E1B, 0x4C92, {0xAA, 0xEE, 0x0C, 0x95, 0x67, 0xB9, 0xFC, 0xDD}};

// Format ids up to this one are conversion formats, which need a base format.
inline constexpr DWORD QFILTER_LAST_CONVERSION_ID = 0x000FFFFF;
// Plug-in formats; every other id is a built-in format of the host.
inline constexpr DWORD QFILTER_FIRST_PLUGIN_ID = 0x20000000;
inline constexpr DWORD QFILTER_LAST_PLUGIN_ID = 0x202FFFFF;

// One format of a table. A copy handed out refers to the table's module and
// name without a reference: valid while the table lives.
struct FilterTableRecord {
  IQModule* module;
  DWORD formatId;
  DWORD baseIndex;  // 1-based index of the base format for a conversion, else 0
  const WCHAR* name;
};

struct IQFilterTableRegistrar : IUnknown {
  // E_INVALIDARG for a pattern not starting with "*.", a missing description
  // or name, or a conversion whose base is missing or a conversion itself.
  // S_OK without change for a name another library registered already.
  virtual HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, const WCHAR* pattern,
                                             const WCHAR* description, const WCHAR* baseName) = 0;

 protected:
  ~IQFilterTableRegistrar() = default;
};

struct IQFilterTableRegistrar2 : IUnknown {
  // E_INVALIDARG for a missing or empty name or a null value.
  virtual HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, ULONG_PTR ignored1,
                                             const void* value, ULONG_PTR ignored2) = 0;

 protected:
  ~IQFilterTableRegistrar2() = default;
};

// AddModule loads the library at path and registers it; SetHost makes the
// module the table's host (E_NOTIMPL once a host is set or a record exists)
// and registers it. Both answer the registration's result: 0 when the
// library's registration entry exists, whatever it did.
struct IQImportFilters : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddModule(const WCHAR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHost(IQModule* host) = 0;
  // The host itself, no reference added; null when unset.
  virtual IQModule* STDMETHODCALLTYPE GetHost() = 0;
  // The dialog filter string ("description (*.ext)", 0, "*.ext", 0 per
  // format) and 0; null and 1 when nothing was registered.
  virtual HRESULT STDMETHODCALLTYPE GetFilterString(BSTR* filters) = 0;
  // 0 and the 1-based index, or 1 when the name is not in the table.
  virtual HRESULT STDMETHODCALLTYPE Find(const WCHAR* name, DWORD* index) = 0;
  // E_FAIL for an index outside 1 to the count.
  virtual HRESULT STDMETHODCALLTYPE GetAt(DWORD index, FilterTableRecord* record) = 0;
  // The first record whose module's format check answers 0; else 1.
  virtual HRESULT STDMETHODCALLTYPE Detect(const WCHAR* source, FilterTableRecord* record, void* context) = 0;
  virtual DWORD STDMETHODCALLTYPE Count() = 0;

 protected:
  ~IQImportFilters() = default;
};

struct IQImportFilters2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddModule(const WCHAR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHost(IQModule* host) = 0;
  virtual IQModule* STDMETHODCALLTYPE GetHost() = 0;
  virtual HRESULT STDMETHODCALLTYPE Find(const WCHAR* name, FilterTableRecord* record) = 0;
  virtual HRESULT STDMETHODCALLTYPE Detect(IStream* source, FilterTableRecord* record, void* context) = 0;

 protected:
  ~IQImportFilters2() = default;
};

struct IQExportFilters : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddModule(const WCHAR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHost(IQModule* host) = 0;
  virtual IQModule* STDMETHODCALLTYPE GetHost() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFilterString(BSTR* filters) = 0;
  virtual HRESULT STDMETHODCALLTYPE Find(const WCHAR* name, DWORD* index) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAt(DWORD index, FilterTableRecord* record) = 0;
  virtual DWORD STDMETHODCALLTYPE Count() = 0;

 protected:
  ~IQExportFilters() = default;
};

struct IQExportFilters2 : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddModule(const WCHAR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetHost(IQModule* host) = 0;
  virtual IQModule* STDMETHODCALLTYPE GetHost() = 0;
  virtual HRESULT STDMETHODCALLTYPE Find(const WCHAR* name, FilterTableRecord* record) = 0;

 protected:
  ~IQExportFilters2() = default;
};

// The target of _qmx_ConvertFile's import: the caller's three values.
struct FilterConvertTarget {
  ULONG_PTR first;
  ULONG_PTR second;
  ULONG_PTR third;
};

using FilterTableRegisterEntry = HRESULT (*)(IQFilterTableRegistrar* registrar);
using FilterTableRegister2Entry = HRESULT (*)(IQFilterTableRegistrar2* registrar);
using FilterFormatCorrectEntry = HRESULT (*)(const WCHAR* source, DWORD formatId, void* context);
using FilterFormatCorrect2Entry = HRESULT (*)(IStream* source, DWORD formatId, void* context);
using FilterTableCreateEntry = HRESULT (*)(DWORD formatId, REFIID iid, void** object);
// "filterImport" (format id, file, temporary file); "filterExport" (format
// id, temporary file, file).
using FilterConvertEntry = HRESULT (*)(DWORD formatId, const WCHAR* from, const WCHAR* to);
using BuiltinFileEntry = HRESULT (*)(DWORD formatId, const WCHAR* fileName, void* document);
using BuiltinStreamEntry = HRESULT (*)(DWORD formatId, IStream* stream, void* document);
using BuiltinXmlEntry = HRESULT (*)(IUnknown* filter, void* document);

// Each makes an empty table with one reference; E_INVALIDARG for null.
QZ_EXPORT HRESULT _qmx_CreateImportFilters(IQImportFilters** filters);
QZ_EXPORT HRESULT _qmx_CreateImportFilters2(IQImportFilters2** filters);
QZ_EXPORT HRESULT _qmx_CreateExportFilters(IQExportFilters** filters);
QZ_EXPORT HRESULT _qmx_CreateExportFilters2(IQExportFilters2** filters);

// Detects the file's format and imports it into target. 1 when no format
// was detected; a table failure or the transfer's result otherwise.
QZ_EXPORT HRESULT _qmx_ImportFile(IQImportFilters* filters, const WCHAR* fileName, void* target, void* context);
// As _qmx_ImportFile with the record at index (1-based) when it exists; its
// name is copied into nameBuffer (when given), which holds
// QFILTER_NAME_BUFFER units. Index -1 or a missing record detects the format
// with nameBuffer as the context.
inline constexpr int QFILTER_NAME_BUFFER = 260;
QZ_EXPORT HRESULT _qmx_ImportFileEx(IQImportFilters* filters, const WCHAR* fileName, void* target, LONG index,
                                    WCHAR* nameBuffer);
QZ_EXPORT HRESULT _qmx_ImportFile2(IQImportFilters2* filters, IStream* stream, void* target, void* context);
QZ_EXPORT HRESULT _qmx_ExportFile(IQExportFilters* filters, DWORD index, const WCHAR* fileName, void* source);
QZ_EXPORT HRESULT _qmx_ExportFile2(IQExportFilters2* filters, const WCHAR* name, IStream* stream, void* source);
QZ_EXPORT HRESULT _qmx_ConvertFile(IQImportFilters* filters, ULONG_PTR first, const WCHAR* fileName,
                                   ULONG_PTR second, ULONG_PTR third);
