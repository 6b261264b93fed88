#pragma once

// The registrar component: applies registry scripts to the registry.
//
// Script form (the subset servers use):
//   HKCR { <key>* }                 root: HKCR, HKCU, HKLM or their long names
//   <key> := [NoRemove|ForceRemove|Delete] <name> [= s '<text>'] [{ <item>* }]
//   <item> := <key> | val <name> = s '<text>'
// Names are bare words or quoted; inside quotes '' stands for one
// apostrophe. Before parsing, every %NAME% is replaced by the value added
// with AddReplacement (%% gives %); values must double their apostrophes
// themselves.
//
// Registering creates every key and sets its default and named values; a
// ForceRemove key is deleted with its subtree first, a Delete key only
// deleted. Unregistering deletes every key that is neither NoRemove nor has
// subkeys of its own left, ForceRemove keys with their whole subtree.
//
// A module carries its scripts as resources through the export
// QzFindResource (see below); ResourceRegister loads the module by path and
// asks it for the script of that type and id.

#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

// {44EC053A-400F-11D0-9DCD-00A0C90391D3}
inline constexpr CLSID CLSID_Registrar = {0x44EC053A, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};
// {44EC053B-400F-11D0-9DCD-00A0C90391D3}
inline constexpr IID IID_IRegistrar = {0x44EC053B, 0x400F, 0x11D0, {0x9D, 0xCD, 0x00, 0xA0, 0xC9, 0x03, 0x91, 0xD3}};

struct IRegistrar : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddReplacement(LPCOLESTR key, LPCOLESTR item) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearReplacements() = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceRegisterSz(LPCOLESTR resFileName, LPCOLESTR szID, LPCOLESTR szType) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceUnregisterSz(LPCOLESTR resFileName, LPCOLESTR szID,
                                                         LPCOLESTR szType) = 0;
  virtual HRESULT STDMETHODCALLTYPE FileRegister(LPCOLESTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE FileUnregister(LPCOLESTR fileName) = 0;
  virtual HRESULT STDMETHODCALLTYPE StringRegister(LPCOLESTR data) = 0;
  virtual HRESULT STDMETHODCALLTYPE StringUnregister(LPCOLESTR data) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceRegister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) = 0;
  virtual HRESULT STDMETHODCALLTYPE ResourceUnregister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) = 0;

 protected:
  ~IRegistrar() = default;
};

// What a module exports to carry resources: the bytes of the resource of
// that type ("REGISTRY") and numeric id, and their count; null when the
// module has none.
using QzFindResourceFunction = const void* (*)(LPCOLESTR type, UINT id, DWORD* size);

// Script errors answer DISP_E_EXCEPTION-free codes: E_INVALIDARG for a script
// that does not parse, HRESULT_FROM_WIN32 of the registry's answer for a key
// or value that cannot be written, and for resources
// HRESULT_FROM_WIN32(ERROR_RESOURCE_DATA_NOT_FOUND) (0x80070714).
