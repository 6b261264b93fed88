#pragma once

// Stand-ins of a core's objects for the tests of the shell's forms.

#include <map>
#include <string>
#include <vector>

#include "include/shell/ro_strings.h"
#include "include/shell/shell_forms.h"
#include "platform/com/bstr.h"
#include "platform/user/queue.h"

namespace shell::forms_fakes {

struct Event {
  IUnknown* sender;
  DWORD id;
  ULONG_PTR argument1;
  ULONG_PTR argument2;
  std::vector<std::u16string> files;  // the IROStrings of event 795
};

// Records every event and answers from a table (0 for events not in it).
class AnsweringSink final : public IGeneralEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IGeneralEvent) return E_NOINTERFACE;
    *out = static_cast<IGeneralEvent*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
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
    events.push_back(event);
    if (log) *log += "event" + std::to_string(id) + " ";
    const auto answer = answers.find(id);
    return answer == answers.end() ? 0 : answer->second;
  }
  std::vector<DWORD> ids() const {
    std::vector<DWORD> result;
    for (const Event& event : events) result.push_back(event.id);
    return result;
  }
  const Event* last(DWORD id) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->id == id) return &*it;
    }
    return nullptr;
  }
  ULONG refs = 1;
  std::map<DWORD, HRESULT> answers;
  std::vector<Event> events;
  std::string* log = nullptr;
};

// A plain object to pass as source or data object.
class PlainObject final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;
};

inline void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace shell::forms_fakes
