#pragma once

// Stand-ins for the core's automation objects (reached late-bound by name),
// for the interface global of the office module and for a view.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "office/uil.h"
#include "platform/com/dispatch.h"
#include "shell/shell_application.h"

// An automation object with integer, string and object properties, an
// indexed Item (1-based, from items) and recorded method calls. Member names
// are looked up exactly; unknown ones answer DISP_E_UNKNOWNNAME. Named
// arguments of any name are accepted. A method answers its entry of answers
// (else methodAnswer) and hands out its entry of results as its value.
class FakeAutomation final : public IDispatch {
 public:
  struct Call {
    std::u16string method;
    std::vector<std::u16string> texts;  // string arguments, positional then named
    std::vector<DISPID> named;          // named argument ids
    std::vector<VARIANT_BOOL> flags;    // boolean arguments
    std::vector<std::u16string> names;  // named argument names, in call order
    std::vector<LONG> numbers;          // integer arguments
    std::vector<float> reals;           // single-precision arguments
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    bool answers = iid == IID_IUnknown || iid == IID_IDispatch;
    for (const IID& extra : answersTo) answers = answers || iid == extra;
    if (answers) {
      *out = static_cast<IDispatch*>(this);
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
      std::u16string name = names[i];
      auto it = m_ids.find(name);
      if (it == m_ids.end()) {
        if (i == 0 && !known(name)) {
          ids[i] = DISPID_UNKNOWN;
          hr = DISP_E_UNKNOWNNAME;
          continue;
        }
        it = m_ids.emplace(name, static_cast<DISPID>(m_ids.size() + 1)).first;
      }
      ids[i] = it->second;
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    std::u16string name = nameOf(id);
    if (name == u"Item" && params->cArgs == 1) {
      ++itemReads;
      const VARIANT& index = params->rgvarg[0];
      if (itemAnswer != S_OK) return itemAnswer;
      if (index.vt == VT_BSTR) {
        itemNames.push_back(index.bstrVal);
        auto it = namedItems.find(index.bstrVal);
        if (it == namedItems.end()) return DISP_E_BADINDEX;
        result->vt = VT_DISPATCH;
        result->pdispVal = it->second;
        it->second->AddRef();
        return S_OK;
      }
      const LONG i = index.vt == VT_I4 ? index.lVal : 0;
      if (auto it = indexedItems.find(i); it != indexedItems.end()) {
        result->vt = VT_DISPATCH;
        result->pdispVal = it->second;
        it->second->AddRef();
        return S_OK;
      }
      if (i < 1 || i > static_cast<LONG>(items.size())) return DISP_E_BADINDEX;
      result->vt = VT_DISPATCH;
      result->pdispVal = items[i - 1];
      items[i - 1]->AddRef();
      return S_OK;
    }
    if ((flags & DISPATCH_PROPERTYGET) && params->cArgs == 0) {
      if (auto it = failures.find(name); it != failures.end()) return it->second;
      if (auto it = longs.find(name); it != longs.end()) {
        result->vt = VT_I4;
        result->lVal = it->second;
        return S_OK;
      }
      if (auto it = floats.find(name); it != floats.end()) {
        result->vt = VT_R4;
        result->fltVal = it->second;
        return S_OK;
      }
      if (auto it = texts.find(name); it != texts.end()) {
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(it->second.c_str());
        return S_OK;
      }
      if (auto it = objects.find(name); it != objects.end()) {
        result->vt = VT_DISPATCH;
        result->pdispVal = it->second;
        if (it->second) it->second->AddRef();
        return S_OK;
      }
      return DISP_E_MEMBERNOTFOUND;
    }
    Call call{name, {}, {}, {}, {}, {}, {}};
    for (UINT i = 0; i < params->cNamedArgs; ++i) {
      call.named.push_back(params->rgdispidNamedArgs[i]);
      call.names.push_back(nameOf(params->rgdispidNamedArgs[i]));
    }
    // Positional arguments sit last to first behind the named ones.
    auto record = [&call](const VARIANT& arg) {
      if (arg.vt == VT_BSTR) call.texts.push_back(arg.bstrVal ? arg.bstrVal : u"");
      if (arg.vt == VT_BOOL) call.flags.push_back(arg.boolVal);
      if (arg.vt == VT_I4) call.numbers.push_back(arg.lVal);
      if (arg.vt == VT_R4) call.reals.push_back(arg.fltVal);
    };
    for (UINT i = params->cArgs; i > params->cNamedArgs; --i) record(params->rgvarg[i - 1]);
    for (UINT i = 0; i < params->cNamedArgs; ++i) record(params->rgvarg[i]);
    // A written property reads back its new value.
    if ((flags & DISPATCH_PROPERTYPUT) && params->cArgs == 1) {
      const VARIANT& value = params->rgvarg[0];
      if (value.vt == VT_R4) floats[name] = value.fltVal;
      if (value.vt == VT_I4) longs[name] = value.lVal;
    }
    calls.push_back(call);
    if (onCall) onCall(name);
    if (auto it = results.find(name); it != results.end() && result && it->second) {
      result->vt = VT_DISPATCH;
      result->pdispVal = it->second;
      it->second->AddRef();
    }
    if (auto it = answers.find(name); it != answers.end()) return it->second;
    return methodAnswer;
  }

  // The calls of one method, in order.
  std::vector<Call> callsOf(const std::u16string& method) const {
    std::vector<Call> found;
    for (const Call& call : calls)
      if (call.method == method) found.push_back(call);
    return found;
  }

  DISPID idOf(const std::u16string& name) const {
    auto it = m_ids.find(name);
    return it == m_ids.end() ? DISPID_UNKNOWN : it->second;
  }

  std::map<std::u16string, LONG> longs;
  std::map<std::u16string, float> floats;
  std::map<std::u16string, IDispatch*> objects;  // a null entry reads as no object
  std::map<std::u16string, std::u16string> texts;
  std::map<std::u16string, HRESULT> failures;  // properties whose read fails
  std::vector<std::u16string> methods;
  std::map<std::u16string, HRESULT> answers;
  std::map<std::u16string, IDispatch*> results;
  std::vector<IDispatch*> items;
  std::map<LONG, IDispatch*> indexedItems;  // items under any index, asked before items
  std::map<std::u16string, IDispatch*> namedItems;
  std::vector<IID> answersTo;  // further interface ids answered with the dispatch
  HRESULT itemAnswer = S_OK;
  int itemReads = 0;
  std::vector<std::u16string> itemNames;
  std::function<void(const std::u16string&)> onCall;
  std::vector<Call> calls;
  HRESULT methodAnswer = S_OK;
  ULONG refs = 1;

 private:
  bool known(const std::u16string& name) const {
    if (name == u"Item" || longs.count(name) || floats.count(name) || objects.count(name) || texts.count(name) || failures.count(name) ||
        answers.count(name) || results.count(name))
      return true;
    for (const auto& m : methods)
      if (m == name) return true;
    return false;
  }
  std::u16string nameOf(DISPID id) const {
    for (const auto& [name, value] : m_ids)
      if (value == id) return name;
    return {};
  }
  std::map<std::u16string, DISPID> m_ids;
};

// A command target that records what reaches it and answers as told.
class FakeTarget final : public IActionTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDataPump || iid == IID_IActionTarget) {
      *out = static_cast<IActionTarget*>(this);
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD code, DWORD, VARIANT* value) override {
    ++transfers;
    lastCode = code;
    if (answer == S_OK) *reinterpret_cast<ULONG_PTR*>(value) = 77;
    return answer;
  }
  HRESULT STDMETHODCALLTYPE Execute(const GUID*, DWORD commandId, DWORD, IDataPump*) override {
    ++executions;
    lastCode = commandId;
    return answer;
  }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, DWORD*) override { return E_NOTIMPL; }
  HRESULT answer = CMDRES_NOT_HANDLED_VALUE;
  int transfers = 0;
  int executions = 0;
  DWORD lastCode = 0;
  ULONG refs = 1;
  static constexpr HRESULT CMDRES_NOT_HANDLED_VALUE = 0x20001;
};

// An action's data pump that answers its ItemIndex (or a failure).
class FakePump final : public IDataPump {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD code, DWORD, VARIANT* value) override {
    lastCode = code;
    if (FAILED(answer)) return answer;
    value->vt = VT_I4;
    value->lVal = index;
    return S_OK;
  }
  LONG index = 0;
  HRESULT answer = S_OK;
  DWORD lastCode = 0;
};

// The core's view: its automation View and, when set, its command target.
class FakeView final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IDispatch) return automation.QueryInterface(iid, out);
    if (iid == IID_IActionTarget && target) return target->QueryInterface(iid, out);
    if (iid == IID_IUnknown) {
      *out = this;
      ++refs;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  FakeAutomation automation;
  FakeTarget* target = nullptr;
  ULONG refs = 1;
};

// The office module's interface global: its host, command service and
// entry table.
class FakeUilGlobal final : public IQUilGlobal, public IQUilCommands {
 public:
  ~FakeUilGlobal() {
    for (auto& [key, object] : entries)
      if (object) object->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IQUilGlobal) {
      *out = static_cast<IQUilGlobal*>(this);
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID id, void** service) override {
    *service = nullptr;
    if (id.Data1 != 0 || !withCommands) return E_NOINTERFACE;
    *service = static_cast<IQUilCommands*>(this);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHost(IUnknown** out) override {
    *out = host;
    if (!host) return hostFailure;
    host->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEntry(DWORD key, IUnknown* object) override {
    if (object) object->AddRef();
    if (entries[key]) entries[key]->Release();
    entries[key] = object;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEntry(DWORD key, IUnknown** object) override {
    *object = entries.count(key) ? entries[key] : nullptr;
    if (!*object) return S_FALSE;
    (*object)->AddRef();
    return S_OK;
  }
  // IQUilCommands
  HRESULT STDMETHODCALLTYPE RegisterCommand(ULONG_PTR, DWORD, ULONG_PTR, QUilCommandFunction) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DispatchCommand(ULONG_PTR, DWORD key, ULONG_PTR, ULONG_PTR) override {
    dispatched.push_back(key);
    return commandAnswer;
  }
  HRESULT STDMETHODCALLTYPE RegisterQuery(const DWORD*, QUilQueryFunction) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryCommand(const DWORD*, DWORD* value) override {
    *value = 0;
    return S_OK;
  }

  IUnknown* self() { return static_cast<IQUilGlobal*>(this); }
  IUnknown* host = nullptr;
  HRESULT hostFailure = E_FAIL;
  bool withCommands = true;
  HRESULT commandAnswer = 0x20001;
  std::vector<DWORD> dispatched;
  std::map<DWORD, IUnknown*> entries;
};
