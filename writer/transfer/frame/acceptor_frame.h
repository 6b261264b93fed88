#pragma once

// QAcceptorFrame: the common base of every acceptor. It turns the element
// stream into calls on a tree of element handlers: the handler of an element
// hands out the handlers of its children (GetChild), and the frame keeps the
// handlers of the open elements on a stack.
//
// Invariants:
//  1. The current handler is the root handler when nothing is open, else the
//     handler of the innermost open element, holding one reference; the
//     stack holds the handlers of the enclosing elements, each with one
//     reference (the root's is static).
//  2. A pending element has begun but its handler has not had Begin yet; it
//     gets Begin with the empty list before anything else reaches it
//     ("flush").
//  3. Only the last begun id is compared by EndElement; after one element has
//     ended, the next EndElement is accepted with any id.
//
// Which ids a handler accepts is the handler's business; the frame relays.
// The derived acceptor supplies IUnknown, BeginDocument and EndDocument and
// installs the root's element id and handler before a transfer.

#include <deque>

#include "transfer/element_stream.h"
#include "writer/transfer/frame/attr_list.h"

class QAcceptorFrame : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override;

  // The number of open elements.
  size_t depth() const { return m_stack.size(); }

 protected:
  QAcceptorFrame();
  ~QAcceptorFrame();
  QAcceptorFrame(const QAcceptorFrame&) = delete;
  QAcceptorFrame& operator=(const QAcceptorFrame&) = delete;

  // The top element the root accepts and its handler (a reference is taken;
  // a previous handler is released).
  void setRoot(DWORD id, IQElementHandler* handler);
  // Drops what a transfer that stopped early left open; the root stays.
  void resetStream();
  IQAttrList* emptyList() { return &m_emptyList; }

 private:
  // Hands out its one handler for its one id; refuses every other child and
  // answers E_UNEXPECTED to Begin, AddValue and End.
  class RootHandler final : public IQElementHandler {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList*) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE End(DWORD) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;

    DWORD id = QELEMENT_NONE;
    IQElementHandler* handler = nullptr;
  };

  void flush();

  DWORD m_pendingId = QELEMENT_NONE;
  DWORD m_lastBegunId = QELEMENT_NONE;
  IQElementHandler* m_current;
  std::deque<IQElementHandler*> m_stack;
  RootHandler m_root;
  QEmptyAttrList m_emptyList;
};
