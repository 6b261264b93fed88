#pragma once

// The shell's connection points. An object that fires events owns a
// TConnectionPoints list and answers IConnectionPointContainer through it;
// each TConnectionPoint lives inside that object (its references are the
// controller's). Sinks sit at positions: the cookie is the position + 1, a
// sink that leaves empties its position and the next sink to join takes the
// first empty one. A point of the single kind takes one sink only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/com/connection_point.h"

namespace shell {

inline constexpr HRESULT kConnectNoConnection = static_cast<HRESULT>(0x80040200u);
inline constexpr HRESULT kConnectCannotConnect = static_cast<HRESULT>(0x80040202u);

enum class ConnectionKind { Single = 0, Multiple = 1 };

class TConnectionPoints;

class TConnectionPoint final : public IConnectionPoint {
 public:
  // Called with true before a sink is stored and with false before it leaves.
  using ConnectHandler = std::function<void(IUnknown* sink, bool connecting)>;

  TConnectionPoint(TConnectionPoints& list, REFIID iid, ConnectionKind kind, ConnectHandler onConnect);
  ~TConnectionPoint();
  TConnectionPoint(const TConnectionPoint&) = delete;
  TConnectionPoint& operator=(const TConnectionPoint&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override;

  const IID& iid() const { return m_iid; }
  // The sinks by position; empty positions are null.
  const std::vector<IUnknown*>& sinks() const { return m_sinks; }

 private:
  TConnectionPoints& m_list;
  IID m_iid;
  ConnectionKind m_kind;
  ConnectHandler m_onConnect;
  std::vector<IUnknown*> m_sinks;
};

class TConnectionPoints final : public IConnectionPointContainer {
 public:
  // The controller answers every interface but the container's own and
  // carries the references.
  explicit TConnectionPoints(IUnknown& controller) : m_controller(controller) {}
  ~TConnectionPoints();
  TConnectionPoints(const TConnectionPoints&) = delete;
  TConnectionPoints& operator=(const TConnectionPoints&) = delete;

  TConnectionPoint& CreateConnectionPoint(REFIID iid, ConnectionKind kind,
                                          TConnectionPoint::ConnectHandler onConnect = {});

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_controller.AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_controller.Release(); }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  IUnknown& controller() { return m_controller; }

 private:
  IUnknown& m_controller;
  std::vector<std::unique_ptr<TConnectionPoint>> m_points;
};

// Joins `sink` to the source's point for `iid`; the cookie stays 0 on any
// failure.
void InterfaceConnect(IUnknown* source, REFIID iid, IUnknown* sink, DWORD& cookie);
// Leaves it again; the cookie becomes 0 on success.
void InterfaceDisconnect(IUnknown* source, REFIID iid, DWORD& cookie);

}  // namespace shell
