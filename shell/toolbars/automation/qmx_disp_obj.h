// The automation wrappers of form components: every class of the
// command-bar object model is registered once with the kind of component it
// wraps, and the first request for a component's automation object makes
// the matching wrapper and attaches it to the component.
//
// Invariants:
//   1. A component has at most one wrapper; its link slot names it while
//      both live. The wrapper clears the slot when it goes; the component
//      tells the wrapper (IComponentNotification) when it goes first.
//   2. A wrapper whose component went stays usable: members that need the
//      component fail with "Component is Invalid. One %s is expected.",
//      the others keep answering.
//   3. Every member catches every failure and answers E_UNEXPECTED with
//      error information: the failure's message as description and, for
//      component wrappers, the class's program id as source.
//   4. Creator and InstanceId are numbers from one process counter, given
//      to an object the first time it is asked for; never addresses.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "office/qmx_library.h"
#include "platform/base/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/dual_dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/typeinfo.h"
#include "shell/toolbars/tb_items.h"

namespace shell::toolbars {

// A failure of an automation member: its text becomes the error
// description; code is what the member answers.
class AutomationError : public std::runtime_error {
 public:
  explicit AutomationError(const std::string& message, HRESULT code = E_UNEXPECTED)
      : std::runtime_error(message), code_(code) {}
  HRESULT Code() const { return code_; }

 private:
  HRESULT code_;
};

// The process-wide state of the object model: the shared type library (set
// by the server when it starts), the server's name (the program ids are
// "<name>.<class>") and its help file.
struct CommandBarsProcess {
  platform::ComPtr<ITypeLib> TypeLib;
  std::u16string ServerName = u"zyd";
  std::u16string HelpFile;
  // Live automation objects of the server (wrappers and bar objects).
  std::atomic<long> LiveObjects{0};
  // Asked when the last object went; the shell's handler always clears
  // the flag, so the program keeps running.
  std::function<void(bool& shutDown)> LastReleased;
};
CommandBarsProcess& Process();

// The stable number of an object (invariant 4); 0 for null.
LONG ObjectNumber(const QObject* object);
LONG NextObjectNumber();

class TQmxDispObjFactory;
using WrapperCreator = HRESULT (*)(TQmxDispObjFactory* factory, QObject* component, IUnknown** out);

// Binds a wrapper class to a component kind. Factories live in one list,
// the newest at the front.
class TQmxDispObjFactory {
 public:
  TQmxDispObjFactory(const char* className, WrapperCreator create, const QMetaObject* componentClass,
                     const CLSID& classId, const IID& dispatchIid, const IID& eventIid,
                     std::function<QObject*()> makeComponent);

  const char* ClassName() const { return className_; }
  const QMetaObject* ComponentClass() const { return componentClass_; }
  // The component kind's class name without namespace ("TTBCustomItem").
  QString ComponentClassName() const;
  const CLSID& ClassID() const { return classId_; }
  const IID& DispatchIID() const { return dispatchIid_; }
  const IID& EventIID() const { return eventIid_; }
  // The event interface's type information is in the library.
  bool HasEventTypeInfo() const;
  std::u16string ProgID() const;
  ITypeInfo* DispatchTypeInfo();
  QObject* MakeComponent() const { return makeComponent_ ? makeComponent_() : nullptr; }
  HRESULT CreateWrapper(QObject* component, IUnknown** out) { return create_(this, component, out); }

 private:
  const char* className_;
  WrapperCreator create_;
  const QMetaObject* componentClass_;
  CLSID classId_;
  IID dispatchIid_;
  IID eventIid_;
  std::function<QObject*()> makeComponent_;
  platform::ComPtr<ITypeInfo> typeInfo_;
};

// The factory list: Register puts a factory at the front; Find walks from
// the front and takes the first whose component kind is the component's
// class or an ancestor of it.
void RegisterFactory(TQmxDispObjFactory* factory);
void UnregisterFactory(TQmxDispObjFactory* factory);
TQmxDispObjFactory* FindFactory(const QObject* component);
TQmxDispObjFactory* FindFactoryByClass(const CLSID& classId);

// The component's automation object as iid: the attached wrapper, or a new
// one from its factory. E_NOINTERFACE and null when no factory fits.
HRESULT GetAutomationObject(QObject* component, REFIID iid, void** out);
IDispatch* AutomationDispatch(QObject* component);  // a new reference or null

// The link slot of a component of the toolbar layer, or null.
TComponentLink* LinkOf(QObject* component);

// Answers what a member does: runs body, turning a failure into the code and
// the thread's error information (invariant 3).
HRESULT Guard(const std::u16string& source, const IID& errorIid, const std::function<void()>& body);

[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void FailListIndex(long index);

// Variant helpers for arguments that may be missing.
bool IsMissing(const VARIANT& v);
bool IsOrdinal(const VARIANT& v);
long ToLong(const VARIANT& v);  // fails with a conversion message
bool ToBool(const VARIANT& v);
QString ToText(const VARIANT& v);

BSTR ToBstr(const QString& text);
QString FromBstr(BSTR text);

// The members that every object of the model answers (IQmxDispObj), over
// the generic IDispatch of the interface's type information, and its
// reference count. Interface is the object's own dual interface, iid its id
// in the shared type library.
template <typename Interface>
class TQmxDispObjBase : public platform::DualDispatch<Interface> {
 public:
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG* value) override {
    if (!value) return E_POINTER;
    *value = CreatorNumber();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] { *value = GetParent(); });
  }
  HRESULT STDMETHODCALLTYPE Reserved1() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] { *value = GetDescription(); });
  }

  LONG InstanceNumber() const { return instance_; }
  const IID& OwnIID() const { return iid_; }

 protected:
  explicit TQmxDispObjBase(const IID& iid) : iid_(iid), instance_(NextObjectNumber()) {
    if (Process().TypeLib) {
      platform::ComPtr<ITypeInfo> info;
      if (SUCCEEDED(Process().TypeLib->GetTypeInfoOfGuid(iid, info.put()))) this->setTypeInfo(info.get());
    }
    ++Process().LiveObjects;
  }
  virtual ~TQmxDispObjBase() {
    if (--Process().LiveObjects == 0 && Process().LastReleased) {
      bool shutDown = true;
      Process().LastReleased(shutDown);
    }
  }

  ULONG AddRefImpl() { return ++refs_; }
  ULONG ReleaseImpl() {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  virtual LONG CreatorNumber() const { return 0; }
  virtual IDispatch* GetParent() { return nullptr; }
  virtual BSTR GetDescription() { return nullptr; }
  // Source of the error information: empty for objects without component.
  virtual std::u16string ErrorSource() const { return {}; }

  HRESULT Run(const std::function<void()>& body) { return Guard(ErrorSource(), iid_, body); }

 private:
  std::atomic<ULONG> refs_{1};
  IID iid_;
  LONG instance_;
};

// An object without component that views data owned elsewhere (a bar, a
// bar's controls).
template <typename Interface>
class TQmxDispObj2 : public TQmxDispObjBase<Interface> {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return this->AddRefImpl(); }
  ULONG STDMETHODCALLTYPE Release() override { return this->ReleaseImpl(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IQmxDispObj || iid == this->OwnIID()) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }

 protected:
  explicit TQmxDispObj2(const IID& iid) : TQmxDispObjBase<Interface>(iid) {}
};

// A wrapper of a form component (invariants 1 and 2). When a client made
// it through its class object, it made its own component and frees it.
// Wrappers with events serve the factory's event interface through one
// connection point.
template <typename Interface>
class TQmxDispObj : public TQmxDispObjBase<Interface>,
                    public IComponentNotification,
                    public IConnectionPointContainer {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return this->AddRefImpl(); }
  ULONG STDMETHODCALLTYPE Release() override { return this->ReleaseImpl(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IQmxDispObj || iid == this->OwnIID() ||
        iid == factory_->DispatchIID() || AnswersOwn(iid)) {
      *out = static_cast<Interface*>(this);
    } else if (iid == IID_IComponentNotification) {
      *out = static_cast<IComponentNotification*>(this);
    } else if (iid == IID_IConnectionPointContainer && eventPoint_) {
      *out = static_cast<IConnectionPointContainer*>(this);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Notification(void* component, int operation) override {
    if (operation == kComponentRemoved && component_ && static_cast<void*>(component_.data()) == component) {
      component_.clear();
      ownsComponent_ = false;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override {
    if (!out) return E_POINTER;
    IConnectionPoint* points[1] = {eventPoint_.get()};
    return platform::createEnumConnectionPoints(points, eventPoint_ ? 1 : 0, out);
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!eventPoint_ || iid != factory_->EventIID()) return CONNECT_E_NOCONNECTION;
    *out = eventPoint_.get();
    (*out)->AddRef();
    return S_OK;
  }

  QObject* Component() const { return component_.data(); }
  TQmxDispObjFactory* Factory() const { return factory_; }

  // Attaches the wrapper to component, or, with none, to a component of
  // the factory's kind that it makes and owns. Fails with "VCLComObject of
  // %s is not Empty." when the component has a wrapper already.
  void Initialize(QObject* component) {
    if (!component && factory_->ComponentClass()) {
      component = factory_->MakeComponent();
      ownsComponent_ = component != nullptr;
    }
    if (component) {
      TComponentLink* link = LinkOf(component);
      if (!link) Fail("Component is Invalid. One " + factory_->ComponentClassName().toStdString() + " is expected.");
      if (link->VCLComObject()) {
        if (ownsComponent_) delete component;
        ownsComponent_ = false;
        Fail("VCLComObject of " + component->objectName().toStdString() + " is not Empty.");
      }
      component_ = component;
      link->SetVCLComObject(static_cast<Interface*>(this));
    }
    if (factory_->HasEventTypeInfo())
      platform::createConnectionPoint(static_cast<IConnectionPointContainer*>(this), factory_->EventIID(),
                                      eventPoint_.put());
  }

 protected:
  TQmxDispObj(TQmxDispObjFactory* factory, const IID& iid) : TQmxDispObjBase<Interface>(iid), factory_(factory) {}
  ~TQmxDispObj() override {
    if (eventPoint_) platform::detachConnectionPoint(eventPoint_.get());
    if (QObject* component = component_.data()) {
      if (TComponentLink* link = LinkOf(component)) link->SetVCLComObject(nullptr);
      if (ownsComponent_) delete component;
    }
  }

  // Further interface ids that the object answers as Interface.
  virtual bool AnswersOwn(const IID&) const { return false; }

  LONG CreatorNumber() const override {
    QObject* component = component_.data();
    return component ? ObjectNumber(component->parent()) : 0;
  }
  std::u16string ErrorSource() const override { return factory_->ProgID(); }

  // The component as kind T (invariant 2).
  template <typename T>
  T* ComponentAs() const {
    T* typed = qobject_cast<T*>(component_.data());
    if (!typed) {
      QString kind = QString::fromLatin1(T::staticMetaObject.className());
      kind = kind.mid(kind.lastIndexOf(QLatin1Char(':')) + 1);
      Fail("Component is Invalid. One " + kind.toStdString() + " is expected.");
    }
    return typed;
  }

 private:
  TQmxDispObjFactory* factory_;
  QPointer<QObject> component_;
  bool ownsComponent_ = false;
  platform::ComPtr<IConnectionPoint> eventPoint_;
};

}  // namespace shell::toolbars
