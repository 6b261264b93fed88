#pragma once

// What the word processor's macro link calls of the macro environment host
// (libqde.so, loaded by base name on first use): its factory export and the
// environment's projects, components and editor, in the slot order the link
// calls.

#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

// {DABB71B6-015D-49EB-9E68-9200A78C347F}
inline constexpr IID IID_IQMacroEnvironment = {
    0xDABB71B6, 0x015D, 0x49EB, {0x9E, 0x68, 0x92, 0x00, 0xA7, 0x8C, 0x34, 0x7F}};
// {C8F53977-AFFF-4ADF-8839-D441F7A6BBBC}: the environment's message-loop hook.
inline constexpr IID IID_IQMacroLoopHook = {
    0xC8F53977, 0xAFFF, 0x4ADF, {0x88, 0x39, 0xD4, 0x41, 0xF7, 0xA6, 0xBB, 0xBC}};
// The host's descriptor ids.
inline constexpr CLSID CLSID_QdeMacroHost = {
    0xC8C2E012, 0x7E05, 0x4479, {0xA4, 0x45, 0xCC, 0x71, 0x91, 0x5E, 0x3D, 0x67}};
inline constexpr GUID GUID_QdeMacroHostId = {
    0xA202CC0C, 0x4619, 0x440A, {0x98, 0xFC, 0xAD, 0x72, 0xA9, 0x32, 0x21, 0x6E}};

// The first argument of CreateQdeObject.
struct QdeModuleDescriptor {
  CLSID clsid;
  GUID id;
  const WCHAR* moduleName;  // "qde"
};

struct IQMacroItem : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTag(VARIANT tag) = 0;

 protected:
  ~IQMacroItem() = default;
};

struct IQMacroComponentList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE AddDocumentItem(IUnknown* document, BSTR name, IQMacroItem** item) = 0;

 protected:
  ~IQMacroComponentList() = default;
};

struct IQMacroProject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetComponents(IQMacroComponentList** components) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTag(VARIANT tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTag(VARIANT* tag) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close(LONG flags) = 0;

 protected:
  ~IQMacroProject() = default;
};

struct IQMacroProjectCollection : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;
  // 1-based.
  virtual HRESULT STDMETHODCALLTYPE GetItem(LONG index, IQMacroProject** project) = 0;
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR name, IQMacroProject** project) = 0;

 protected:
  ~IQMacroProjectCollection() = default;
};

struct IQMacroEditor : IUnknown {
  // 1 shows, 0 hides.
  virtual HRESULT STDMETHODCALLTYPE Show(LONG show) = 0;

 protected:
  ~IQMacroEditor() = default;
};

struct IQMacroEnvironment : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetProjects(IQMacroProjectCollection** projects) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAutomationObject(IDispatch* application) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetFlags(LONG flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetApplicationName(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLocale(LONG locale) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEditor(IQMacroEditor** editor) = 0;

 protected:
  ~IQMacroEnvironment() = default;
};

using CreateQdeObjectFunction = HRESULT (*)(const QdeModuleDescriptor* descriptor, REFIID iid, void** out);
