#pragma once

// ApiObject<Interface>: what every formatting automation object shares.
//
// Guarantees:
//  1. IID_IUnknown answers a separate identity face; IID_IDispatch and the
//     class's own interface id answer the main dispatch interface; a class
//     adds private faces through queryFace;
//     everything else is E_NOINTERFACE with a null result. All faces share
//     one reference count.
//  2. The object holds one reference on its attribute source, none on its
//     parent, application or document: it keeps the source (and through it
//     the text and the document) alive, not the objects around it.
//  3. IDispatch is answered by the type information that the word
//     processor's type library registers for the class's interface.
//  4. Every live object counts in the module's lock count.
//
// Objects are allocated from the foundation allocator.

#include <cstddef>

#include "foundation/allocator.h"
#include "platform/base/sync.h"
#include "platform/com/bstr.h"
#include "writer/core.h"
#include "writer/formatting.h"
#include "writer/model/formatting/type_library.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn {

inline constexpr const OLECHAR* kApiObjectDescription = u"VYN V6 API Object";

template <typename Interface>
class ApiObject : public Interface {
 public:
  static void* operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) noexcept {
    _XFastDeallocate(block, static_cast<UINT>(size));
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown) {
      *object = &m_identity;
    } else if (iid == IID_IDispatch || iid == *m_typeHolder.iid) {
      *object = static_cast<Interface*>(this);
    } else {
      *object = queryFace(iid);
    }
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count <= 0) {
      delete this;
      return 0;
    }
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  // The index is ignored: every index answers the class's type information.
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID lcid, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    return classTypeInfo(m_typeHolder, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    ITypeInfo* info = nullptr;
    HRESULT hr = classTypeInfo(m_typeHolder, lcid, &info);
    if (FAILED(hr)) return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override {
    ITypeInfo* info = nullptr;
    HRESULT hr = classTypeInfo(m_typeHolder, lcid, &info);
    if (FAILED(hr)) return hr;
    hr = info->Invoke(static_cast<Interface*>(this), id, flags, params, result, excepInfo, argErr);
    info->Release();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override {
    if (application == nullptr) return E_INVALIDARG;
    *application = nullptr;
    if (m_application == nullptr) return E_FAIL;
    return m_application->GetAutomationApplication(application);
  }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) override {
    if (creator == nullptr) return E_INVALIDARG;
    *creator = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override {
    if (parent == nullptr) return E_INVALIDARG;
    *parent = m_parent;
    if (m_parent != nullptr) m_parent->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override {
    if (description == nullptr) return E_INVALIDARG;
    *description = SysAllocString(kApiObjectDescription);
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  IUnknown* identity() { return &m_identity; }
  IQAttrSource* source() const { return m_source; }

 protected:
  // Takes a reference on source; asks owner (may be null) for its
  // transaction tool and keeps it without a reference (invariant 2).
  ApiObject(TypeInfoHolder& typeHolder, IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
            IQAttrSource* source)
      : m_identity(this),
        m_typeHolder(typeHolder),
        m_parent(parent),
        m_application(application),
        m_document(owner),
        m_source(source) {
    if (m_source != nullptr) m_source->AddRef();
    if (owner != nullptr) {
      IQTransactionTool* tool = nullptr;
      if (SUCCEEDED(owner->GetTransactionTool(&tool)) && tool != nullptr) {
        m_undo.tool = tool;
        tool->Release();
      }
    }
    moduleLock();
  }
  virtual ~ApiObject() {
    if (m_source != nullptr) m_source->Release();
    moduleUnlock();
  }

  // A class's private faces; null when it has none for iid.
  virtual void* queryFace(REFIID) { return nullptr; }

  IDispatch* parent() const { return m_parent; }
  // Drops the object's reference on its source; source() is null afterwards.
  void dropSource() {
    if (m_source != nullptr) m_source->Release();
    m_source = nullptr;
  }
  IQVynApplication* application() const { return m_application; }
  IQVynDocument* document() const { return m_document; }
  const UndoHolder& undo() const { return m_undo; }

 private:
  class Identity final : public IUnknown {
   public:
    explicit Identity(ApiObject* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }

   private:
    ApiObject* m_owner;
  };

  LONG m_refs = 1;
  Identity m_identity;
  TypeInfoHolder& m_typeHolder;
  IDispatch* m_parent;
  IQVynApplication* m_application;
  IQVynDocument* m_document;
  IQAttrSource* m_source;
  UndoHolder m_undo;
};

// A face of a larger object: forwards IUnknown to the object's identity.
template <typename Face>
class ObjectFace : public Face {
 public:
  explicit ObjectFace(IUnknown* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return m_owner->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }

 private:
  IUnknown* m_owner;
};

// The enumerator of the collections' _NewEnum: an IEnumVARIANT over an
// array of VT_DISPATCH items (one reference each) that it owns; clones share
// the array.
HRESULT NewEnumOverItems(IDispatch* const* items, ULONG count, IEnumVARIANT** enumerator);

}  // namespace vyn
