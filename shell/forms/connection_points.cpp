#include "shell/forms/connection_points.h"

#include <new>

#include "platform/com/ref_counted.h"

namespace shell {
namespace {

// Connections from a position on: each Next hands out the sinks of non-empty
// positions with their cookies, each with a reference.
class TEnumConnections final : public IEnumConnections {
 public:
  TEnumConnections(std::vector<IUnknown*> sinks, size_t position) : m_sinks(std::move(sinks)), m_position(position) {
    for (IUnknown* sink : m_sinks) {
      if (sink) sink->AddRef();
    }
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IEnumConnections) return E_NOINTERFACE;
    *object = static_cast<IEnumConnections*>(this);
    AddRef();
    return S_OK;
  }
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE Next(ULONG count, CONNECTDATA* items, ULONG* fetched) override {
    if (!items && count) return E_POINTER;
    ULONG done = 0;
    while (done < count && m_position < m_sinks.size()) {
      IUnknown* sink = m_sinks[m_position++];
      if (!sink) continue;
      sink->AddRef();
      items[done++] = {sink, static_cast<DWORD>(m_position)};
    }
    if (fetched) *fetched = done;
    return done == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    ULONG skipped = 0;
    while (skipped < count && m_position < m_sinks.size()) {
      if (m_sinks[m_position++]) ++skipped;
    }
    return skipped == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_position = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnections** copy) override {
    if (!copy) return E_POINTER;
    *copy = new (std::nothrow) TEnumConnections(m_sinks, m_position);
    return *copy ? S_OK : E_OUTOFMEMORY;
  }

 private:
  ~TEnumConnections() {
    for (IUnknown* sink : m_sinks) {
      if (sink) sink->Release();
    }
  }
  std::vector<IUnknown*> m_sinks;
  size_t m_position;
};

}  // namespace

TConnectionPoint::TConnectionPoint(TConnectionPoints& list, REFIID iid, ConnectionKind kind,
                                   ConnectHandler onConnect)
    : m_list(list), m_iid(iid), m_kind(kind), m_onConnect(std::move(onConnect)) {}

TConnectionPoint::~TConnectionPoint() {
  for (IUnknown*& sink : m_sinks) {
    if (sink) sink->Release();
    sink = nullptr;
  }
}

HRESULT TConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IConnectionPoint || iid == IID_IUnknown) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  return m_list.controller().QueryInterface(iid, object);
}

ULONG TConnectionPoint::AddRef() { return m_list.controller().AddRef(); }
ULONG TConnectionPoint::Release() { return m_list.controller().Release(); }

HRESULT TConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = m_iid;
  return S_OK;
}

HRESULT TConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &m_list;
  m_list.AddRef();
  return S_OK;
}

HRESULT TConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!cookie) return E_POINTER;
  *cookie = 0;
  if (!sink) return E_POINTER;
  if (m_kind == ConnectionKind::Single && !m_sinks.empty() && m_sinks.front()) return kConnectCannotConnect;
  try {
    if (m_onConnect) m_onConnect(sink, true);
  } catch (...) {
    return E_UNEXPECTED;
  }
  size_t position = 0;
  while (position < m_sinks.size() && m_sinks[position]) ++position;
  if (position == m_sinks.size()) m_sinks.push_back(nullptr);
  sink->AddRef();
  m_sinks[position] = sink;
  *cookie = static_cast<DWORD>(position + 1);
  return S_OK;
}

HRESULT TConnectionPoint::Unadvise(DWORD cookie) {
  if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1]) return kConnectNoConnection;
  IUnknown* sink = m_sinks[cookie - 1];
  try {
    if (m_onConnect) m_onConnect(sink, false);
  } catch (...) {
    return E_UNEXPECTED;
  }
  m_sinks[cookie - 1] = nullptr;
  sink->Release();
  return S_OK;
}

HRESULT TConnectionPoint::EnumConnections(IEnumConnections** connections) {
  if (!connections) return E_POINTER;
  *connections = new (std::nothrow) TEnumConnections(m_sinks, 0);
  return *connections ? S_OK : E_OUTOFMEMORY;
}

TConnectionPoints::~TConnectionPoints() {
  while (!m_points.empty()) m_points.pop_back();
}

TConnectionPoint& TConnectionPoints::CreateConnectionPoint(REFIID iid, ConnectionKind kind,
                                                           TConnectionPoint::ConnectHandler onConnect) {
  m_points.push_back(std::make_unique<TConnectionPoint>(*this, iid, kind, std::move(onConnect)));
  return *m_points.back();
}

HRESULT TConnectionPoints::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IConnectionPointContainer) {
    *object = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
  }
  return m_controller.QueryInterface(iid, object);
}

HRESULT TConnectionPoints::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  std::vector<IConnectionPoint*> list;
  for (const auto& point : m_points) list.push_back(point.get());
  return platform::createEnumConnectionPoints(list.data(), static_cast<ULONG>(list.size()), points) == S_OK
             ? S_OK
             : E_UNEXPECTED;
}

HRESULT TConnectionPoints::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  for (const auto& candidate : m_points) {
    if (candidate->iid() == iid) {
      *point = candidate.get();
      candidate->AddRef();
      return S_OK;
    }
  }
  return kConnectNoConnection;
}

void InterfaceConnect(IUnknown* source, REFIID iid, IUnknown* sink, DWORD& cookie) {
  cookie = 0;
  if (!source) return;
  IConnectionPointContainer* container = nullptr;
  if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) return;
  IConnectionPoint* point = nullptr;
  if (SUCCEEDED(container->FindConnectionPoint(iid, &point)) && point) {
    DWORD joined = 0;
    if (SUCCEEDED(point->Advise(sink, &joined))) cookie = joined;
    point->Release();
  }
  container->Release();
}

void InterfaceDisconnect(IUnknown* source, REFIID iid, DWORD& cookie) {
  if (cookie == 0 || !source) return;
  IConnectionPointContainer* container = nullptr;
  if (FAILED(source->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)))) return;
  IConnectionPoint* point = nullptr;
  if (SUCCEEDED(container->FindConnectionPoint(iid, &point)) && point) {
    if (SUCCEEDED(point->Unadvise(cookie))) cookie = 0;
    point->Release();
  }
  container->Release();
}

}  // namespace shell
