#include "writer/transfer/import/element_node.h"

namespace vynimport {

HRESULT StaticHandler::QueryInterface(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}

HRESULT StaticHandler::GetChild(DWORD, IQElementHandler** child) {
  if (!child) return E_INVALIDARG;
  *child = nullptr;
  return E_UNEXPECTED;
}

void ElementNode::addChild(DWORD id, IQElementHandler* handler) { m_children.push_back({id, handler, -1, nullptr}); }

void ElementNode::addDelegate(DWORD id, LONG slot) { m_children.push_back({id, nullptr, slot, nullptr}); }

void ElementNode::reset(ReaderState* state) {
  m_state = state;
  for (Child& c : m_children) c.cached = nullptr;
}

HRESULT ElementNode::GetChild(DWORD id, IQElementHandler** child) {
  if (!child) return E_INVALIDARG;
  *child = nullptr;
  for (Child& c : m_children) {
    if (c.id != id) continue;
    IQElementHandler* handler = c.handler;
    if (c.slot >= 0) {
      if (!c.cached && m_state && m_state->active()) {
        IQImportReader* reader = m_state->context->readers[c.slot];
        if (reader) c.cached = reader->GetElementHandler(id);
      }
      handler = c.cached;
    }
    if (!handler) return E_UNEXPECTED;
    handler->AddRef();
    *child = handler;
    return S_OK;
  }
  return E_UNEXPECTED;
}

}  // namespace vynimport
