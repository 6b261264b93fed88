#pragma once

// Recording stand-ins of a core's objects for the shell's tests.

#include <string>
#include <vector>

#include "include/shell/loop_hook.h"
#include "include/shell/ro_strings.h"
#include "include/shell/shell_application.h"

namespace shell::testing_fakes {

// Counts references without freeing: the test owns the object.
#define SHELL_FAKE_REFCOUNT                                          \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }       \
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }      \
  ULONG refs = 1

struct Event {
  IUnknown* sender;
  DWORD id;
  ULONG_PTR argument1;
  ULONG_PTR argument2;
  std::vector<std::u16string> files;  // the IROStrings of event 795
};

class RecordingSink final : public IGeneralEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IGeneralEvent) return E_NOINTERFACE;
    *out = static_cast<IGeneralEvent*>(this);
    AddRef();
    return S_OK;
  }
  SHELL_FAKE_REFCOUNT;
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD id, ULONG_PTR a1, ULONG_PTR a2) override {
    Event event{sender, id, a1, a2, {}};
    if (id == 795 && a1 != 0) {
      auto* strings = reinterpret_cast<IROStrings*>(a1);
      LONG count = 0;
      strings->GetCount(&count);
      for (LONG i = 0; i < count; ++i) {
        BSTR item = nullptr;
        strings->GetItem(i, &item);
        event.files.emplace_back(item, SysStringLen(item));
        SysFreeString(item);
      }
    }
    if (id == 769 && clearDone) *reinterpret_cast<bool*>(a2) = false;
    events.push_back(event);
    if (log) *log += "event" + std::to_string(id) + " ";
    return S_OK;
  }
  std::vector<Event> events;
  std::string* log = nullptr;
  bool clearDone = false;
};

class RecordingHook final : public IShellLoopHook {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  SHELL_FAKE_REFCOUNT;
  HRESULT STDMETHODCALLTYPE ContinueLoop(INT, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnIdle(INT, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnAppActivate() override {
    if (log) *log += "hookActivate ";
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreTranslateMessage(MSG*, VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnModalState(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeforeWait() override { return S_OK; }
  std::string* log = nullptr;
};

class FakeActionTarget final : public IActionTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  SHELL_FAKE_REFCOUNT;
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD, DWORD, VARIANT*) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE Execute(const GUID*, DWORD, DWORD, IDataPump*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, DWORD*) override { return S_OK; }
};

}  // namespace shell::testing_fakes
