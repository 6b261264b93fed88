#pragma once

// Filter media, filter modules and the filter service of the office module
// (libqmx10.so): the registry of document formats through which the programs
// open and save files and move content over the clipboard.
//
// A filter library (or a host's own module object) serves its formats
// through up to nine entry points found by name with IQModule::GetProc:
// "filterpluginInitialize", "filterpluginTerminate", "filterpluginRegister"
// (required), "filterpluginFormatCorrect", "filterpluginImportCreate",
// "filterpluginExportCreate", "filterpluginTransfer",
// "filterpluginBuiltinImport" and "filterpluginBuiltinExport"; their types
// are below.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "transfer/element_stream.h"

// ---- Filter medium ------------------------------------------------------------

// Kinds of a filter medium; also the medium kinds under which filters register.
inline constexpr DWORD QMEDIUM_NONE = 0;
inline constexpr DWORD QMEDIUM_GLOBAL = 1;       // global memory handle
inline constexpr DWORD QMEDIUM_FILE = 2;         // BSTR holding a full path
inline constexpr DWORD QMEDIUM_STREAM = 4;       // IStream*
inline constexpr DWORD QMEDIUM_STORAGE_OBJ = 8;  // IStorage*
inline constexpr DWORD QMEDIUM_BITMAP = 16;      // bitmap handle
inline constexpr DWORD QMEDIUM_METAFILEPICT = 32;  // global block holding a metafile picture
inline constexpr DWORD QMEDIUM_ENHMETAFILE = 64;   // enhanced-metafile handle

// How a host hands a document's storage to a filter. Kind and mode are 32
// bits; the value and the releaser are pointer-sized. The first two fields
// line up with QFilterMedium, which filters are opened on.
struct FilterMedium {
  DWORD kind;
  void* value;
  DWORD mode;          // for a file name, the open mode the filter is to use
  IUnknown* releaser;  // owns the value when set
};

// Frees what the medium holds and clears its value; a null medium, a medium of
// kind 0 or one released already is left alone. With a releaser only the
// releaser is released (and a file name freed); interfaces of kinds 4 and 8
// are always released.
QZ_EXPORT void _qmx_ReleaseFilterMedium(FilterMedium* medium);

// ---- Filter modules -------------------------------------------------------------

// {A9728915-D291-45A0-9402-FB1336D5A545}
inline constexpr IID IID_IQModule = {0xA9728915, 0xD291, 0x45A0, {0x94, 0x02, 0xFB, 0x13, 0x36, 0xD5, 0xA5, 0x45}};

// The entry points of one filter library or host.
struct IQModule : IUnknown {
  // S_OK with the address stored when the entry exists; E_FAIL otherwise
  // (a missing entry stores null, a library that cannot load stores nothing).
  virtual HRESULT STDMETHODCALLTYPE GetProc(const char* name, void** entry) = 0;

 protected:
  ~IQModule() = default;
};

// A module object for the library file at path, loaded at its first GetProc
// ("filterpluginInitialize" then runs once with 0) and unloaded at its final
// release (after "filterpluginTerminate"). E_FAIL, leaving *module untouched,
// when nothing exists at the path; E_INVALIDARG for null arguments.
QZ_EXPORT HRESULT _qmx_CreateModule(const WCHAR* path, IQModule** module);

// ---- Filter service ---------------------------------------------------------------

// {9048C2AF-7D2E-4156-8700-A2B9BE934C93}
inline constexpr IID IID_IQFilterService = {
    0x9048C2AF, 0x7D2E, 0x4156, {0x87, 0x00, 0xA2, 0xB9, 0xBE, 0x93, 0x4C, 0x93}};
// {957E3BA8-5E4C-4394-91D8-9FBC29536AE2}
inline constexpr IID IID_IQFilterEntry = {0x957E3BA8, 0x5E4C, 0x4394, {0x91, 0xD8, 0x9F, 0xBC, 0x29, 0x53, 0x6A, 0xE2}};
// {8EA83DF9-8524-4113-B970-AB08A1D550B6}
inline constexpr IID IID_IQFilterEnum = {0x8EA83DF9, 0x8524, 0x4113, {0xB9, 0x70, 0xAB, 0x08, 0xA1, 0xD5, 0x50, 0xB6}};

// Registration flags: importer, exporter; values from 4 up qualify an entry.
inline constexpr DWORD QFILTER_IMPORT = 1;
inline constexpr DWORD QFILTER_EXPORT = 2;
inline constexpr DWORD QFILTER_CLIPBOARD = 4;

// One registration of a format for one medium kind and one direction.
struct IQFilterEntry : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPattern(BSTR* pattern) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) = 0;
  // Imports the medium into target (an importer) or exports source into the
  // medium (an exporter); options go to the module's entry points untouched.
  virtual HRESULT STDMETHODCALLTYPE Transfer(FilterMedium* medium, IUnknown* options, IUnknown* document) = 0;

 protected:
  ~IQFilterEntry() = default;
};

struct IQFilterEnum : IUnknown {
  // S_OK when count entries were stored, S_FALSE when the end came first.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IQFilterEntry** entries, ULONG* fetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  // A new enumerator with the same mask and flags, at the start.
  virtual HRESULT STDMETHODCALLTYPE Clone(IQFilterEnum** clone) = 0;

 protected:
  ~IQFilterEnum() = default;
};

// Entries and enumerators refer to the service without holding it: release
// them before the service.
struct IQFilterService : IUnknown {
  // E_FAIL when the format has no entry for the kind and direction (flags 1
  // import, else 2 export) whose qualifiers match those in flags.
  virtual HRESULT STDMETHODCALLTYPE FindFilter(const WCHAR* name, DWORD mediumKind, DWORD flags,
                                               IQFilterEntry** entry) = 0;
  // The first plain importer of the medium's kind whose module recognises it;
  // E_FAIL and null when none does.
  virtual HRESULT STDMETHODCALLTYPE FindImporter(FilterMedium* medium, IQFilterEntry** entry) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumFilters(DWORD mediumMask, DWORD flags, IQFilterEnum** filters) = 0;

 protected:
  ~IQFilterService() = default;
};

// Handed to "filterpluginRegister"; valid only during that call.
struct FilterRegistrar {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
  // Always S_OK. A mask of 0 stands for medium kind 0; baseName (may be null)
  // names the format a conversion format turns into.
  virtual HRESULT STDMETHODCALLTYPE Register(DWORD formatId, const WCHAR* name, DWORD flags, DWORD mediumMask,
                                             const WCHAR* pattern, const WCHAR* description,
                                             const WCHAR* baseName) = 0;

 protected:
  ~FilterRegistrar() = default;
};

// A filter service for a host: registers the host module's formats (when a
// host is given), then the plug-ins that the "plugin.ini" section names. A
// plug-in that cannot be loaded or whose "filterpluginRegister" fails is
// skipped and leaves no registration behind; a missing list file means no
// plug-ins. The result is the host's registration result (without a host:
// S_OK when a plug-in registered, else E_FAIL); on failure *service is left
// untouched. E_INVALIDARG for a null out pointer.
QZ_EXPORT HRESULT _qmx_CreateFilterService(IQModule* host, const WCHAR* section, IQFilterService** service);

// Entry point types of a filter module.
using FilterPluginInitialize = HRESULT (*)(DWORD reserved);
using FilterPluginTerminate = HRESULT (*)();
using FilterPluginRegister = HRESULT (*)(FilterRegistrar* registrar);
using FilterPluginFormatCorrect = HRESULT (*)(FilterMedium* medium, DWORD formatId);
using FilterPluginCreate = HRESULT (*)(DWORD formatId, IUnknown* options, IUnknown** filter);
using FilterPluginTransfer = HRESULT (*)(DWORD formatId, IUnknown* options, FilterMedium* source,
                                         FilterMedium* destination);
using FilterPluginBuiltin = HRESULT (*)(DWORD formatId, IUnknown* options, FilterMedium* medium, IUnknown* document);
