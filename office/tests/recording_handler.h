#pragma once

// A hook message handler for tests: answers each event with a result set
// per operation, writes "<name>:<op>" into a shared log and can run a
// callback during its event (to release a capture, detach itself ...).

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "office/uil.h"

namespace qmx_test {

enum class Op { Paint, Mouse, Key, Char, Command, Message, Event, Context };

class RecordingHandler final : public IQHookMsgHandler {
 public:
  RecordingHandler(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {
    for (HRESULT& result : m_results) result = QUIL_E_NOTHANDLED;
  }

  void answer(Op op, HRESULT result) { m_results[static_cast<int>(op)] = result; }
  void onEvent(std::function<void()> action) { m_action = std::move(action); }
  ULONG refs() const { return m_refs; }
  IUnknown* lastContext() const { return m_context; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQHookMsgHandler) {
      *ppv = static_cast<IQHookMsgHandler*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  // Tests own the handlers; the count only shows the references others hold.
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }

  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR, ULONG_PTR) override { return record(Op::Paint, "paint"); }
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) override {
    return record(Op::Mouse, "mouse");
  }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return record(Op::Key, "key"); }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return record(Op::Char, "char"); }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override {
    return record(Op::Command, "command");
  }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT, WPARAM, LPARAM) override { return record(Op::Message, "message"); }
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override {
    return record(Op::Event, "event");
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContext(IUnknown* context) override {
    m_context = context;
    if (m_log) m_log->push_back(m_name + ":context");
    return 0;
  }

 private:
  HRESULT record(Op op, const char* what) {
    if (m_log) m_log->push_back(m_name + ":" + what);
    if (m_action) m_action();
    return m_results[static_cast<int>(op)];
  }

  std::string m_name;
  std::vector<std::string>* m_log;
  HRESULT m_results[8];
  std::function<void()> m_action;
  std::atomic<ULONG> m_refs{0};
  IUnknown* m_context = nullptr;
};

}  // namespace qmx_test
