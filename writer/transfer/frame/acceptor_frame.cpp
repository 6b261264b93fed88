#include "writer/transfer/frame/acceptor_frame.h"

HRESULT QAcceptorFrame::RootHandler::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQElementHandler) {
    *object = static_cast<IQElementHandler*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT QAcceptorFrame::RootHandler::GetChild(DWORD childId, IQElementHandler** child) {
  if (child == nullptr) return E_INVALIDARG;
  *child = nullptr;
  if (childId != id || handler == nullptr) return E_UNEXPECTED;
  handler->AddRef();
  *child = handler;
  return S_OK;
}

QAcceptorFrame::QAcceptorFrame() : m_current(&m_root) {}

QAcceptorFrame::~QAcceptorFrame() {
  resetStream();
  if (m_root.handler != nullptr) m_root.handler->Release();
}

void QAcceptorFrame::setRoot(DWORD id, IQElementHandler* handler) {
  if (handler != nullptr) handler->AddRef();
  if (m_root.handler != nullptr) m_root.handler->Release();
  m_root.id = id;
  m_root.handler = handler;
}

void QAcceptorFrame::resetStream() {
  // Invariant 1: the current handler and every stacked one hold a reference.
  while (!m_stack.empty()) {
    m_current->Release();
    m_current = m_stack.back();
    m_stack.pop_back();
  }
  m_current = &m_root;
  m_pendingId = QELEMENT_NONE;
  m_lastBegunId = QELEMENT_NONE;
}

void QAcceptorFrame::flush() {
  // Invariant 2.
  if (m_pendingId == QELEMENT_NONE) return;
  DWORD id = m_pendingId;
  m_pendingId = QELEMENT_NONE;
  m_current->Begin(id, &m_emptyList);
}

HRESULT QAcceptorFrame::BeginElement(DWORD id) {
  flush();
  IQElementHandler* child = nullptr;
  HRESULT hr = m_current->GetChild(id, &child);
  if (FAILED(hr) || child == nullptr) {
    if (child != nullptr) child->Release();
    return FAILED(hr) ? hr : E_UNEXPECTED;
  }
  try {
    m_stack.push_back(m_current);
  } catch (const std::bad_alloc&) {
    child->Release();
    return E_OUTOFMEMORY;
  }
  m_current = child;
  m_pendingId = id;
  m_lastBegunId = id;
  return hr;
}

HRESULT QAcceptorFrame::SetAttributes(IQAttrList* list) {
  DWORD id = m_pendingId;
  m_pendingId = QELEMENT_NONE;
  m_current->Begin(id, list != nullptr ? list : &m_emptyList);
  return S_OK;
}

HRESULT QAcceptorFrame::AddValue(VARIANT* value) {
  flush();
  return m_current->AddValue(value);
}

HRESULT QAcceptorFrame::EndElement(DWORD id) {
  // Invariant 3.
  if (m_stack.empty()) return E_UNEXPECTED;
  if (m_lastBegunId != QELEMENT_NONE && m_lastBegunId != id) return E_UNEXPECTED;
  flush();
  HRESULT hr = m_current->End(id);
  m_current->Release();
  m_lastBegunId = QELEMENT_NONE;
  m_current = m_stack.back();
  m_stack.pop_back();
  return hr;
}
