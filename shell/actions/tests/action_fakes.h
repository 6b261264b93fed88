#pragma once

// A command target that records what the actions ask of it, and the control
// that carries it in the target search.

#include <map>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "shell/actions/action.h"

namespace qmx::testing {

struct ExecuteCall {
  DWORD commandId;
  DWORD flags;
  IDataPump* source;
};

class FakeTarget final : public IActionTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDataPump && iid != IID_IActionTarget) return E_NOINTERFACE;
    *object = static_cast<IActionTarget*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }

  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD packedId, DWORD, VARIANT* value) override {
    const DWORD id = packedId >> 16;
    transfers.push_back(id);
    auto it = answers.find(id);
    if (it == answers.end()) return notHandledResult;
    VariantCopy(value, &it->second);
    return resultFor.count(id) ? resultFor[id] : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Execute(const GUID*, DWORD commandId, DWORD flags, IDataPump* source) override {
    executions.push_back({commandId, flags, source});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, DWORD* status) override {
    ++queries;
    *status = this->status;
    return queryResult;
  }

  // Answers an integer (kind 2) or a string (kind 1) for an id.
  void answerInteger(DWORD id, LONG number) { answers[id] = platform::makeI4(number); }
  void answerString(DWORD id, const char16_t* text) { answers[id] = platform::makeBstr(text); }
  ~FakeTarget() {
    for (auto& [id, value] : answers) VariantClear(&value);
  }

  ULONG refs = 1;
  DWORD status = QMX_STATUS_HANDLED | QMX_STATUS_ENABLED | QMX_STATUS_VISIBLE;
  HRESULT queryResult = S_OK;
  HRESULT notHandledResult = SHELL_S_COMMANDNOTHANDLED;
  int queries = 0;
  std::vector<DWORD> transfers;
  std::vector<ExecuteCall> executions;
  std::map<DWORD, VARIANT> answers;
  std::map<DWORD, HRESULT> resultFor;
};

// A control whose object answers IActionTarget through `target`.
class TargetControl : public TControl {
 public:
  explicit TargetControl(FakeTarget* target = nullptr) : m_target(target) {}
  bool GetInterface(const IID& iid, void** object) override {
    *object = nullptr;
    return m_target && SUCCEEDED(m_target->QueryInterface(iid, object));
  }

 private:
  FakeTarget* m_target;
};

}  // namespace qmx::testing
