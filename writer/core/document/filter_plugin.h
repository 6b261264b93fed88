#pragma once

// The word-processor core as a filter plug-in of the office module's filter
// registry. Its four entry points are not exported: they sit in a table that
// BuiltinFilterModule hands to the filter service as a module object. The
// formats themselves are read and written by modules bound by name: "xmlin"
// (the XML reader), "xmlout" (the XML writer) and "vynio" (plain text).
//
// Invariants:
//  1. A module handle is cached only after a successful load; a missing
//     reader or writer entry frees the module and clears the cache, so the
//     next call loads it again. A missing format-check entry keeps xmlin.
//  2. Nothing here shows anything: every failure is the HRESULT.

#include "office/filters.h"

namespace vyn::document {

inline constexpr DWORD kFormatXmlDocument = 0x20100001;
inline constexpr DWORD kFormatUnicodeText = 0x20100002;
inline constexpr DWORD kFormatAnsiText = 0x20100003;
inline constexpr DWORD kFormatDeclaredOnly = 0x2010FFFE;

HRESULT filterpluginRegister(FilterRegistrar* registrar);
HRESULT filterpluginFormatCorrect(FilterMedium* medium, DWORD formatId);
HRESULT filterpluginImportCreate(DWORD formatId, IUnknown* options, IUnknown** filter);
HRESULT filterpluginExportCreate(DWORD formatId, IUnknown* options, IUnknown** filter);

struct PluginEntry {
  const char* name;
  void* entry;
};
// The four entries in table order.
const PluginEntry* builtinPluginEntries(ULONG* count);

// The module object over the entry table (one reference). GetProc compares
// names byte for byte; it loads nothing.
HRESULT CreateBuiltinFilterModule(IQModule** module);

// Frees the cached xmlin, xmlout and vynio handles (library unload; tests).
void releasePluginModules();
// Whether the module of that base name ("xmlin", "xmlout", "vynio") is held.
bool pluginModuleLoaded(const char* name);

}  // namespace vyn::document
