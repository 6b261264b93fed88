#pragma once

// Redirecting one imported function in the import tables of loaded modules
// for the length of an operation. On this platform the tables are those that
// the stand-in modules export as `QzImportTable`; a module without one imports
// nothing.

#include "platform/base/hresult.h"

struct WindowsApiHook {
  const char* functionName;  // must not be null; not otherwise used
  const char* libraryName;   // as the tables name it ("user32.dll"), any letter case
  void* currentEntry;        // the address the slots hold now
  void* replacementEntry;    // the address to store in their place
  HMODULE targetModule;      // the one module to patch, or null for every module but this one
};

// The first slot of the named library that holds the current entry takes the
// replacement. E_INVALIDARG when the function name, library name or current
// entry is null; E_FAIL when a single target module imports nothing from the
// library; S_OK otherwise (also when no slot held the entry). With a null
// target, the field names each module while it is patched and is null again
// at the end.
QZ_EXPORT HRESULT _XSetWindowsAPIHook(WindowsApiHook* hook);
// Swaps the two entries of the record and hooks again, which puts the earlier
// address back wherever the replacement stands.
QZ_EXPORT HRESULT _XUnhookWindowsAPIHooks(WindowsApiHook* hook);
