#pragma once

// An application host for tests: a fixed base folder, a table of moved files
// and of replacement sheets, and a log of what it was asked.

#include <map>
#include <string>
#include <vector>

#include "sheet/automation.h"

namespace nyxcore {

class AppHostDouble final : public AppHost {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_AppHost) {
      *out = static_cast<AppHost*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }

  HRESULT STDMETHODCALLTYPE GetBaseFolder(BSTR* folder) override {
    if (folder == nullptr) return E_POINTER;
    *folder = SysAllocString(baseFolder.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LocateLinkedFile(const WCHAR* path, BSTR* newPath) override {
    asked.push_back(u"locate " + std::u16string(path != nullptr ? path : u""));
    if (newPath == nullptr) return E_POINTER;
    *newPath = nullptr;
    auto found = moved.find(path != nullptr ? path : u"");
    if (found == moved.end()) return E_FAIL;
    *newPath = SysAllocString(found->second.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ChooseReplacementSheet(const WCHAR* oldName, INYX_ExternalBook*, BSTR* chosen) override {
    asked.push_back(u"choose " + std::u16string(oldName != nullptr ? oldName : u""));
    if (chosen == nullptr) return E_POINTER;
    *chosen = nullptr;
    auto found = replacements.find(oldName != nullptr ? oldName : u"");
    if (found == replacements.end()) return E_FAIL;
    *chosen = SysAllocString(found->second.c_str());
    return S_OK;
  }

  LONG refs = 1;
  std::u16string baseFolder;
  std::map<std::u16string, std::u16string> moved;
  std::map<std::u16string, std::u16string> replacements;
  std::vector<std::u16string> asked;
};

}  // namespace nyxcore
