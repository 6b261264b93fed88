#include "platform/com/connection_point.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/ref_counted.h"

namespace {

using platform::ComPtr;

struct Connection {
  DWORD cookie;
  ComPtr<IUnknown> sink;
};

class EnumConnections final : public IEnumConnections {
 public:
  EnumConnections(std::vector<Connection> items, size_t position) : m_items(std::move(items)), m_position(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumConnections) {
      *ppv = static_cast<IEnumConnections*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE Next(ULONG count, CONNECTDATA* out, ULONG* fetched) override {
    if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
      out[n].dwCookie = m_items[m_position].cookie;
      out[n].pUnk = m_items[m_position].sink.get();
      out[n].pUnk->AddRef();
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (count > m_items.size() - m_position) {
      m_position = m_items.size();
      return S_FALSE;
    }
    m_position += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnections** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) EnumConnections(m_items, m_position);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~EnumConnections() = default;
  std::vector<Connection> m_items;
  size_t m_position;
};

// Keeps its sinks in order of joining. The container is a weak back pointer
// (the container owns the point and detaches it when it dies).
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer* container, REFIID iid) : m_container(container), m_iid(iid) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
      *ppv = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* pIID) override {
    if (pIID == nullptr) return E_POINTER;
    *pIID = m_iid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) override {
    if (out == nullptr) return E_POINTER;
    std::lock_guard lock(m_mutex);
    *out = m_container;
    if (m_container == nullptr) return E_UNEXPECTED;
    m_container->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    if (cookie == nullptr) return E_POINTER;
    *cookie = 0;
    if (sink == nullptr) return E_POINTER;
    ComPtr<IUnknown> wanted;
    if (FAILED(sink->QueryInterface(m_iid, wanted.putVoid()))) return CONNECT_E_CANNOTCONNECT;
    std::lock_guard lock(m_mutex);
    if (m_nextCookie == 0) m_nextCookie = 1;  // cookies are never 0, also after wrapping
    *cookie = m_nextCookie++;
    m_connections.push_back({*cookie, std::move(wanted)});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    ComPtr<IUnknown> leaving;
    std::lock_guard lock(m_mutex);
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it) {
      if (it->cookie == cookie) {
        leaving = std::move(it->sink);
        m_connections.erase(it);
        return S_OK;
      }
    }
    return CONNECT_E_NOCONNECTION;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) ::EnumConnections(snapshot(), 0);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  std::vector<Connection> snapshot() {
    std::lock_guard lock(m_mutex);
    return m_connections;
  }
  void detach() {
    std::lock_guard lock(m_mutex);
    m_container = nullptr;
  }

 private:
  static constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);
  ~ConnectionPoint() = default;

  std::mutex m_mutex;
  IConnectionPointContainer* m_container;
  IID m_iid;
  DWORD m_nextCookie = 1;
  std::vector<Connection> m_connections;
};

class EnumConnectionPoints final : public IEnumConnectionPoints {
 public:
  EnumConnectionPoints(std::vector<ComPtr<IConnectionPoint>> items, size_t position)
      : m_items(std::move(items)), m_position(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IEnumConnectionPoints) {
      *ppv = static_cast<IEnumConnectionPoints*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE Next(ULONG count, IConnectionPoint** out, ULONG* fetched) override {
    if (out == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
    ULONG n = 0;
    for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
      out[n] = m_items[m_position].get();
      out[n]->AddRef();
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    if (count > m_items.size() - m_position) {
      m_position = m_items.size();
      return S_FALSE;
    }
    m_position += count;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** out) override {
    if (out == nullptr) return E_POINTER;
    *out = new (std::nothrow) EnumConnectionPoints(m_items, m_position);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~EnumConnectionPoints() = default;
  std::vector<ComPtr<IConnectionPoint>> m_items;
  size_t m_position;
};

}  // namespace

namespace platform {

HRESULT createConnectionPoint(IConnectionPointContainer* container, REFIID iid, IConnectionPoint** out) {
  if (out == nullptr) return E_POINTER;
  *out = new (std::nothrow) ConnectionPoint(container, iid);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void detachConnectionPoint(IConnectionPoint* point) {
  if (point != nullptr) static_cast<ConnectionPoint*>(point)->detach();
}

HRESULT fireEvent(IConnectionPoint* point, DISPID id, DISPPARAMS* params) {
  if (point == nullptr) return E_POINTER;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  HRESULT first = S_OK;
  // A snapshot keeps each sink alive for its call, whatever the sinks do meanwhile.
  for (const Connection& connection : static_cast<ConnectionPoint*>(point)->snapshot()) {
    ComPtr<IDispatch> dispatch;
    if (FAILED(connection.sink->QueryInterface(IID_IDispatch, dispatch.putVoid()))) continue;
    HRESULT hr = dispatch->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, params != nullptr ? params : &none, nullptr,
                                  nullptr, nullptr);
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

HRESULT createEnumConnectionPoints(IConnectionPoint* const* points, ULONG count, IEnumConnectionPoints** out) {
  if (out == nullptr) return E_POINTER;
  std::vector<ComPtr<IConnectionPoint>> items;
  for (ULONG i = 0; i < count; ++i) items.emplace_back(points[i]);
  *out = new (std::nothrow) EnumConnectionPoints(std::move(items), 0);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace platform
