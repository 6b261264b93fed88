// The fan-out message hook handler: stands for a list of one-bit service ids
// and forwards each event to the services registered under them in a
// service table, looking them up at each event.
//
// The handler holds neither the service table nor the id list; both belong
// to the caller and outlive the handler. Paint requests walk the ids from
// the last to the first, every other event from the first to the last; the
// first answer other than 0x20001 ends the walk.

#include <atomic>
#include <bit>
#include <utility>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/uil.h"
#include "platform/base/com_ptr.h"

namespace qmx {
namespace {

using platform::ComPtr;

enum class Walk { Forward, Backward };

class FanOutHandler final : public IQHookMsgHandler {
 public:
  FanOutHandler(IQUilServiceSlots* slots, const DWORD* first, const DWORD* last)
      : m_slots(slots), m_first(first), m_last(last) {
    objectCreated();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IQHookMsgHandler) {
      *ppv = static_cast<IQHookMsgHandler*>(this);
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

  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR a, ULONG_PTR b) override {
    return walk(Walk::Backward, [&](IQHookMsgHandler* s) { return s->OnPaint(a, b); });
  }
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR value, LONG_PTR x, LONG_PTR y) override {
    return walk(Walk::Forward, [&](IQHookMsgHandler* s) { return s->OnMouse(code, value, x, y); });
  }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR first, ULONG_PTR virtualKey, ULONG_PTR flags) override {
    return walk(Walk::Forward, [&](IQHookMsgHandler* s) { return s->OnKey(first, virtualKey, flags); });
  }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) override {
    return walk(Walk::Forward, [&](IQHookMsgHandler* s) { return s->OnChar(character); });
  }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR first, ULONG_PTR commandId, ULONG_PTR flags,
                                      ULONG_PTR fourth) override {
    return walk(Walk::Forward, [&](IQHookMsgHandler* s) { return s->OnCommand(first, commandId, flags, fourth); });
  }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return walk(Walk::Forward, [&](IQHookMsgHandler* s) { return s->OnMessage(message, wParam, lParam); });
  }
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c, ULONG_PTR d) override {
    return walk(Walk::Forward, [&](IQHookMsgHandler* s) { return s->OnEvent(a, b, c, d); });
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContext(IUnknown* context) override {
    walk(Walk::Forward, [&](IQHookMsgHandler* s) {
      s->SetContext(context);
      return QUIL_E_NOTHANDLED;
    });
    return S_OK;
  }

 public:
  ~FanOutHandler() { objectDestroyed(); }

 private:
  template <typename Call>
  HRESULT walk(Walk direction, Call call) {
    const std::ptrdiff_t count = m_last - m_first;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
      const DWORD id = direction == Walk::Forward ? m_first[i] : m_last[-1 - i];
      // A service may drop itself from the table during the call.
      ComPtr<IQHookMsgHandler> service(m_slots->GetService(id));
      if (!service) continue;
      const HRESULT hr = call(service.get());
      if (hr != QUIL_E_NOTHANDLED) return hr;
    }
    return QUIL_E_NOTHANDLED;
  }

  std::atomic<ULONG> m_refs{1};
  IQUilServiceSlots* m_slots;
  const DWORD* m_first;
  const DWORD* m_last;
};

}  // namespace
}  // namespace qmx

HRESULT _qmx_CreateHookMsgHandler(IQUilServiceSlots* slots, const DWORD* ids, UINT count,
                                  IQHookMsgHandler** handler) {
  if (slots == nullptr || handler == nullptr || (ids == nullptr && count != 0)) return E_INVALIDARG;
  for (UINT i = 0; i < count; ++i)
    if (std::popcount(ids[i]) > 1) return E_INVALIDARG;
  auto* created = qmx::makeObject<qmx::FanOutHandler>(slots, ids, ids + count);
  if (created == nullptr) return E_OUTOFMEMORY;
  *handler = created;
  return S_OK;
}
