// The user-interface logic control: a view's event dispatcher.
//
// Invariants:
//  1. The logic object, the capture handler, every attached handler, every
//     handler of the id map and every object of the handler table hold one
//     reference each; the selected handler and the context hold none.
//  2. The selected handler is always one of the id map's handlers, or null.
//  3. While an event is being dispatched, each handler about to be called is
//     kept alive by a local reference, so a handler may detach, release the
//     capture or close the control during the call.

#include <atomic>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/uil.h"
#include "platform/base/com_ptr.h"

namespace qmx {
namespace {

using platform::ComPtr;
using Handler = IQHookMsgHandler;

class UilControl;

class UilIdMap final : public IQUilIdMap {
 public:
  explicit UilIdMap(UilControl* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE Select(DWORD id, ULONG_PTR) override {
    auto found = m_handlers.find(id >> 16);
    if (found != m_handlers.end()) m_selected = found->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(DWORD key, Handler* handler) override {
    if (handler == nullptr) return E_INVALIDARG;
    try {
      auto [where, inserted] = m_handlers.emplace(key, handler);
      if (!inserted) return QUIL_E_KEYTAKEN;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    handler->AddRef();
    return S_OK;
  }

  Handler* selected() const { return m_selected; }
  void clear() {
    m_selected = nullptr;
    auto handlers = std::move(m_handlers);
    m_handlers.clear();
    for (auto& [key, handler] : handlers) handler->Release();
  }

 private:
  UilControl* m_owner;
  std::map<DWORD, Handler*> m_handlers;
  Handler* m_selected = nullptr;
};

class UilHandlerTable final : public IQUilHandlerTable {
 public:
  static constexpr UINT kFunctionCount = 32;

  explicit UilHandlerTable(UilControl* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE AssignFunction(UINT index, QUilHandlerFunction function) override {
    if (index >= kFunctionCount) return QUIL_E_OUTOFRANGE;
    m_functions[index] = function;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(const DWORD* message, ULONG_PTR a, ULONG_PTR b) override {
    if (message == nullptr) return E_INVALIDARG;
    const UINT index = *message >> 16;
    if (index >= kFunctionCount) return QUIL_E_OUTOFRANGE;
    if (m_functions[index] == nullptr) return E_UNEXPECTED;
    return m_functions[index](message, a, b);
  }
  HRESULT STDMETHODCALLTYPE RegisterObject(DWORD key, IQUilDispatchTarget* object) override {
    if (object == nullptr) return E_INVALIDARG;
    try {
      Entry& entry = m_entries[key];
      if (entry.object != nullptr) return QUIL_E_KEYTAKEN;
      entry.object = object;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    object->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DispatchToObject(const DWORD* key, ULONG_PTR a, ULONG_PTR b, ULONG_PTR c,
                                             ULONG_PTR d) override {
    if (key == nullptr) return E_INVALIDARG;
    auto found = m_entries.find(*key);
    if (found == m_entries.end() || found->second.object == nullptr) return E_ACCESSDENIED;
    ComPtr<IQUilDispatchTarget> object(found->second.object);
    return object->Dispatch(key, a, b, c, d);
  }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD key, DWORD value) override {
    try {
      m_entries[key].value = value;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValue(DWORD key, DWORD* value) override {
    if (value == nullptr) return E_INVALIDARG;
    auto found = m_entries.find(key);
    if (found == m_entries.end()) return E_ACCESSDENIED;
    *value = found->second.value;
    return S_OK;
  }

  void clear() {
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& [key, entry] : entries)
      if (entry.object != nullptr) entry.object->Release();
  }

 private:
  struct Entry {
    IQUilDispatchTarget* object = nullptr;
    DWORD value = 0;
  };
  UilControl* m_owner;
  std::map<DWORD, Entry> m_entries;
  QUilHandlerFunction m_functions[kFunctionCount] = {};
};

class UilControl final : public IQUilControl {
 public:
  UilControl(Handler* logic, IUnknown* context) : m_logic(logic), m_context(context) {
    if (m_logic != nullptr) m_logic->AddRef();
    objectCreated();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQUilControl) {
      *ppv = static_cast<IQUilControl*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) {
      Close();
      destroyObject(this);
    }
    return left;
  }

  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR a, ULONG_PTR b) override {
    auto call = [&](Handler* h) { return h->OnPaint(a, b); };
    // The selected handler and the attached handlers (newest first) draw
    // first; their answers only stop the walk through the attached ones.
    if (ComPtr<Handler> selected(m_idMap.selected()); selected) call(selected.get());
    std::vector<ComPtr<Handler>> handlers = snapshot();
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
      if (call(it->get()) != QUIL_E_NOTHANDLED) break;
    if (HRESULT hr; askLogic(call, &hr)) return hr;
    if (ComPtr<Handler> capture(m_capture); capture) return call(capture.get());
    return QUIL_E_NOTHANDLED;
  }
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR value, LONG_PTR x, LONG_PTR y) override {
    return dispatch([&](Handler* h) { return h->OnMouse(code, value, x, y); }, CaptureRule::UnlessReleased);
  }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR first, ULONG_PTR virtualKey, ULONG_PTR flags) override {
    return dispatch([&](Handler* h) { return h->OnKey(first, virtualKey, flags); }, CaptureRule::UnlessReleased);
  }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) override {
    return dispatch([&](Handler* h) { return h->OnChar(character); }, CaptureRule::UnlessReleased);
  }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR first, ULONG_PTR commandId, ULONG_PTR flags,
                                      ULONG_PTR fourth) override {
    return dispatch([&](Handler* h) { return h->OnCommand(first, commandId, flags, fourth); },
                    CaptureRule::UnlessReleased);
  }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return dispatch([&](Handler* h) { return h->OnMessage(message, wParam, lParam); }, CaptureRule::UnlessReleased);
  }
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c, ULONG_PTR d) override {
    return dispatch([&](Handler* h) { return h->OnEvent(a, b, c, d); }, CaptureRule::Always);
  }
  HRESULT STDMETHODCALLTYPE Reserved8(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13(ULONG_PTR) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Close() override {
    auto handlers = std::move(m_handlers);
    m_handlers.clear();
    for (Handler* handler : handlers) handler->Release();
    if (Handler* capture = std::exchange(m_capture, nullptr)) capture->Release();
    if (Handler* logic = std::exchange(m_logic, nullptr)) logic->Release();
    m_table.clear();
    m_idMap.clear();
    m_servicesOpen = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddHandler(Handler* handler) override {
    if (handler == nullptr) return E_INVALIDARG;
    try {
      m_handlers.push_back(handler);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    handler->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveHandler(Handler* handler) override {
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
      if (*it != handler) continue;
      m_handlers.erase(it);
      handler->Release();
      return S_OK;
    }
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE SetCapture(Handler* handler) override {
    if (handler != nullptr) handler->AddRef();
    if (Handler* old = std::exchange(m_capture, handler)) old->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReleaseCapture(DWORD handled) override {
    if (Handler* old = std::exchange(m_capture, nullptr)) old->Release();
    m_handled = handled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID id, void** service) override {
    if (service == nullptr) return E_POINTER;
    *service = nullptr;
    if (!m_servicesOpen) return E_NOINTERFACE;
    IUnknown* found = nullptr;
    if (id.Data1 == 0) found = &m_table;
    if (id.Data1 == 2) found = &m_idMap;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyFirst(ULONG_PTR a, ULONG_PTR b) override {
    auto call = [&](Handler* h) { return h->OnPaint(a, b); };
    if (ComPtr<Handler> capture(m_capture); capture) call(capture.get());
    return dispatchAfterCapture(call);
  }
  HRESULT STDMETHODCALLTYPE Reserved21(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetContext(IUnknown** context) override {
    if (context == nullptr) return E_POINTER;
    *context = m_context;
    if (m_context == nullptr) return E_NOINTERFACE;
    m_context->AddRef();
    return S_OK;
  }

 // Destroyed through Release only.
  ~UilControl() { objectDestroyed(); }

 private:
  enum class CaptureRule { UnlessReleased, Always };

  std::vector<ComPtr<Handler>> snapshot() const {
    std::vector<ComPtr<Handler>> copy;
    copy.reserve(m_handlers.size());
    for (Handler* handler : m_handlers) copy.emplace_back(handler);
    return copy;
  }

  template <typename Call>
  bool askLogic(Call& call, HRESULT* result) {
    ComPtr<Handler> logic(m_logic);
    if (!logic) return false;
    logic->SetContext(m_context);
    *result = call(logic.get());
    return *result != QUIL_E_NOTHANDLED;
  }

  template <typename Call>
  HRESULT dispatch(Call call, CaptureRule rule) {
    if (ComPtr<Handler> capture(m_capture); capture) {
      m_handled = 1;
      const HRESULT hr = call(capture.get());
      if (rule == CaptureRule::Always || m_handled != 0) return hr;
    }
    return dispatchAfterCapture(call);
  }

  template <typename Call>
  HRESULT dispatchAfterCapture(Call& call) {
    if (HRESULT hr; askLogic(call, &hr)) return hr;
    for (const ComPtr<Handler>& handler : snapshot()) {
      const HRESULT hr = call(handler.get());
      if (hr != QUIL_E_NOTHANDLED) return hr;
    }
    // Events before any handler is selected are not handled.
    ComPtr<Handler> selected(m_idMap.selected());
    return selected ? call(selected.get()) : QUIL_E_NOTHANDLED;
  }

  std::atomic<ULONG> m_refs{1};
  Handler* m_logic;
  Handler* m_capture = nullptr;
  std::list<Handler*> m_handlers;
  UilIdMap m_idMap{this};
  UilHandlerTable m_table{this};
  IUnknown* m_context;
  DWORD m_handled = 1;
  // The service entries: the handler table and the id map until Close.
  bool m_servicesOpen = true;

  friend class UilIdMap;
  friend class UilHandlerTable;
};

HRESULT UilIdMap::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IQUilIdMap) {
    *ppv = static_cast<IQUilIdMap*>(this);
    return S_OK;
  }
  return m_owner->QueryInterface(riid, ppv);
}

HRESULT UilHandlerTable::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IQUilHandlerTable) {
    *ppv = static_cast<IQUilHandlerTable*>(this);
    return S_OK;
  }
  return m_owner->QueryInterface(riid, ppv);
}

HRESULT createControl(IQUilControl** control, Handler* logic, IUnknown* context) {
  if (control == nullptr) return E_INVALIDARG;
  auto* created = makeObject<UilControl>(logic, context);
  if (created == nullptr) return E_OUTOFMEMORY;
  *control = created;
  return S_OK;
}

}  // namespace
}  // namespace qmx

HRESULT _qmx_CreateUilControl(IUnknown* context, IQUilControl** control) {
  return qmx::createControl(control, nullptr, context);
}

HRESULT _qmx_CreateUilControlEx(IQUilControl** control, IQHookMsgHandler* logic, IUnknown* context) {
  return qmx::createControl(control, logic, context);
}
