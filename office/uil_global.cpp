// The user-interface logic global object of a program: command and query
// functions by key, up to 32 services under one-bit ids, and a table of
// entries by key.
//
// Invariants:
//  1. Slot i holds a service (with one reference) exactly when bit i of the
//     mask is set.
//  2. Every entry of the entry table holds one reference on its object (or
//     is null).
//  3. The host is held without a reference: it owns the global object.

#include <atomic>
#include <bit>
#include <map>
#include <utility>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/uil.h"

namespace qmx {
namespace {

class UilGlobalHub;

class UilCommands final : public IQUilCommands {
 public:
  explicit UilCommands(UilGlobalHub* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE RegisterCommand(ULONG_PTR, DWORD key, ULONG_PTR, QUilCommandFunction function) override {
    if (function == nullptr) return E_INVALIDARG;
    try {
      m_commands[key] = function;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DispatchCommand(ULONG_PTR, DWORD key, ULONG_PTR a, ULONG_PTR b) override;
  HRESULT STDMETHODCALLTYPE RegisterQuery(const DWORD* key, QUilQueryFunction function) override {
    if (function == nullptr || key == nullptr) return E_INVALIDARG;
    try {
      m_queries[*key] = function;
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryCommand(const DWORD* key, DWORD* value) override;

 private:
  UilGlobalHub* m_owner;
  std::map<DWORD, QUilCommandFunction> m_commands;
  std::map<DWORD, QUilQueryFunction> m_queries;
};

class UilServiceSlots final : public IQUilServiceSlots {
 public:
  static constexpr int kSlotCount = 32;

  explicit UilServiceSlots(UilGlobalHub* owner) : m_owner(owner) {}
  ~UilServiceSlots() {
    for (IQHookMsgHandler*& service : m_services)
      if (IQHookMsgHandler* old = std::exchange(service, nullptr)) old->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  IQHookMsgHandler* STDMETHODCALLTYPE GetService(DWORD id) override {
    if (!std::has_single_bit(id) || (m_mask & id) == 0) return nullptr;
    return m_services[std::countr_zero(id)];
  }
  HRESULT STDMETHODCALLTYPE SetService(DWORD id, IQHookMsgHandler* service) override {
    if (m_busy) return E_ACCESSDENIED;
    if (service == nullptr) return E_NOINTERFACE;
    if (!std::has_single_bit(id)) return E_INVALIDARG;
    service->AddRef();
    IQHookMsgHandler* old = std::exchange(m_services[std::countr_zero(id)], service);
    m_mask |= id;
    if (old != nullptr) old->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE KeepServices(DWORD mask) override {
    if (m_busy) return E_ACCESSDENIED;
    m_busy = true;  // a service released here cannot change the slots
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const DWORD bit = DWORD{1} << slot;
      if ((mask & bit) != 0 || m_services[slot] == nullptr) continue;
      std::exchange(m_services[slot], nullptr)->Release();
      m_mask &= ~bit;
    }
    m_busy = false;
    m_mask &= mask;
    return S_OK;
  }
  DWORD STDMETHODCALLTYPE GetMask() override { return m_mask; }

 private:
  UilGlobalHub* m_owner;
  IQHookMsgHandler* m_services[kSlotCount] = {};
  DWORD m_mask = 0;
  bool m_busy = false;
};

class UilGlobalHub final : public IQUilGlobal {
 public:
  explicit UilGlobalHub(IUnknown* host) : m_host(host) { objectCreated(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQUilGlobal) {
      *ppv = static_cast<IQUilGlobal*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) destroyObject(this);
    return left;
  }

  HRESULT STDMETHODCALLTYPE QueryService(REFIID id, void** service) override {
    if (service == nullptr) return E_POINTER;
    *service = nullptr;
    IUnknown* found = nullptr;
    if (id.Data1 == 0) found = &m_commands;
    if (id.Data1 == 1) found = &m_slots;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHost(IUnknown** host) override {
    if (host == nullptr) return E_POINTER;
    *host = m_host;
    if (m_host != nullptr) m_host->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEntry(DWORD key, IUnknown* object) override {
    IUnknown* old = nullptr;
    try {
      auto [where, inserted] = m_entries.try_emplace(key, nullptr);
      old = std::exchange(where->second, object);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    if (object != nullptr) object->AddRef();
    if (old != nullptr) old->Release();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEntry(DWORD key, IUnknown** object) override {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    auto found = m_entries.find(key);
    if (found == m_entries.end()) return S_FALSE;
    *object = found->second;
    if (*object != nullptr) (*object)->AddRef();
    return S_OK;
  }

  IUnknown* host() const { return m_host; }

 public:
  ~UilGlobalHub() {
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& [key, object] : entries)
      if (object != nullptr) object->Release();
    objectDestroyed();
  }

 private:
  std::atomic<ULONG> m_refs{1};
  UilCommands m_commands{this};
  IUnknown* m_host;
  UilServiceSlots m_slots{this};
  std::map<DWORD, IUnknown*> m_entries;
};

HRESULT UilCommands::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IQUilCommands) {
    *ppv = static_cast<IQUilCommands*>(this);
    return S_OK;
  }
  return m_owner->QueryInterface(riid, ppv);
}

HRESULT UilCommands::DispatchCommand(ULONG_PTR, DWORD key, ULONG_PTR a, ULONG_PTR b) {
  auto found = m_commands.find(key);
  if (found == m_commands.end()) return QUIL_E_NOTHANDLED;
  return found->second(key, a, b, m_owner->host());
}

HRESULT UilCommands::QueryCommand(const DWORD* key, DWORD* value) {
  if (key == nullptr || value == nullptr) return E_INVALIDARG;
  auto found = m_queries.find(*key);
  if (found == m_queries.end()) {
    *value = 0;
    return S_OK;
  }
  return found->second(key, m_owner->host(), value);
}

HRESULT UilServiceSlots::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IQUilServiceSlots) {
    *ppv = static_cast<IQUilServiceSlots*>(this);
    return S_OK;
  }
  return m_owner->QueryInterface(riid, ppv);
}

}  // namespace
}  // namespace qmx

HRESULT _qmx_CreateUilGlobal(IUnknown* host, IQUilGlobal** global) {
  if (global == nullptr) return E_INVALIDARG;
  auto* created = qmx::makeObject<qmx::UilGlobalHub>(host);
  if (created == nullptr) return E_OUTOFMEMORY;
  *global = created;
  return S_OK;
}
