#pragma once

// The element handlers of the import side: static handlers that live inside
// the reader (or the target) that owns them, and ElementNode, a handler with
// a fixed table of children, some of them answered by a component reader of
// the import register.
//
// A child answered by register slot n is asked of that reader only while the
// import is active and the slot holds a reader; the handler it gives stays in
// the node's cell until the next reset (the reader owns it, no reference is
// kept), while a null answer leaves the cell empty so that the next request
// asks again.

#include <vector>

#include "writer/transfer/import/reader_state.h"

namespace vynimport {

// QueryInterface E_NOTIMPL, AddRef 2, Release 1; Begin, AddValue and End do
// nothing; every child is refused.
class StaticHandler : public IQElementHandler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Begin(DWORD, IQAttrList*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE End(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;

 protected:
  StaticHandler() = default;
  ~StaticHandler() = default;
};

class ElementNode : public StaticHandler {
 public:
  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;

  void addChild(DWORD id, IQElementHandler* handler);
  void addDelegate(DWORD id, LONG slot);
  // At the start of every transfer: the shared state and empty cells.
  virtual void reset(ReaderState* state);

 protected:
  ElementNode() = default;
  ~ElementNode() = default;

  ReaderState* m_state = nullptr;

 private:
  struct Child {
    DWORD id;
    IQElementHandler* handler;  // own child, or null for a delegated one
    LONG slot;                  // register slot, -1 for an own child
    IQElementHandler* cached;   // the component's handler for this transfer
  };
  std::vector<Child> m_children;
};

// An ElementNode with nothing of its own to do.
class PlainNode final : public ElementNode {};

}  // namespace vynimport
