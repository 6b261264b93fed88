#include "shell/toolbars/automation/qmx_disp_obj.h"

#include <algorithm>
#include <mutex>
#include <shared_mutex>

#include "shell/toolbars/toolbar_manager.h"

namespace shell::toolbars {

namespace {

constexpr char kNumberProperty[] = "qmxObjectNumber";

std::atomic<LONG> g_counter{0};

struct FactoryList {
  std::shared_mutex lock;
  std::vector<TQmxDispObjFactory*> factories;  // newest first
};
FactoryList& factoryList() {
  static FactoryList list;
  return list;
}

std::u16string toU16(const std::string& text) {
  const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<std::size_t>(q.size()));
}

const char* typeName(VARTYPE vt) {
  switch (vt & 0x0FFF) {
    case VT_EMPTY: return "Empty";
    case VT_NULL: return "Null";
    case VT_I2: return "Smallint";
    case VT_I4: return "Integer";
    case VT_R4: return "Single";
    case VT_R8: return "Double";
    case VT_CY: return "Currency";
    case VT_DATE: return "Date";
    case VT_BSTR: return "OleStr";
    case VT_DISPATCH: return "Dispatch";
    case VT_ERROR: return "Error";
    case VT_BOOL: return "Boolean";
    case VT_VARIANT: return "Variant";
    case VT_UNKNOWN: return "Unknown";
    default: return "Unknown";
  }
}

// The value behind a by-reference variant.
platform::Variant deref(const VARIANT& v) {
  platform::Variant out;
  VariantCopyInd(out.get(), &v);
  return out;
}

}  // namespace

CommandBarsProcess& Process() {
  static CommandBarsProcess process;
  return process;
}

LONG NextObjectNumber() { return ++g_counter; }

LONG ObjectNumber(const QObject* object) {
  if (!object) return 0;
  const QVariant known = object->property(kNumberProperty);
  if (known.isValid()) return known.toInt();
  const LONG number = NextObjectNumber();
  const_cast<QObject*>(object)->setProperty(kNumberProperty, static_cast<int>(number));
  return number;
}

TQmxDispObjFactory::TQmxDispObjFactory(const char* className, WrapperCreator create,
                                       const QMetaObject* componentClass, const CLSID& classId,
                                       const IID& dispatchIid, const IID& eventIid,
                                       std::function<QObject*()> makeComponent)
    : className_(className),
      create_(create),
      componentClass_(componentClass),
      classId_(classId),
      dispatchIid_(dispatchIid),
      eventIid_(eventIid),
      makeComponent_(std::move(makeComponent)) {}

QString TQmxDispObjFactory::ComponentClassName() const {
  if (!componentClass_) return QString();
  QString name = QString::fromLatin1(componentClass_->className());
  return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

bool TQmxDispObjFactory::HasEventTypeInfo() const {
  if (eventIid_ == GUID_NULL || !Process().TypeLib) return false;
  platform::ComPtr<ITypeInfo> info;
  return SUCCEEDED(Process().TypeLib->GetTypeInfoOfGuid(eventIid_, info.put()));
}

std::u16string TQmxDispObjFactory::ProgID() const {
  std::u16string id = Process().ServerName + u".";
  for (const char* c = className_; *c; ++c) id.push_back(static_cast<char16_t>(*c));
  // The wrapper classes are named T<class>; the program id names the class.
  if (id.size() > Process().ServerName.size() + 1 && id[Process().ServerName.size() + 1] == u'T')
    id.erase(Process().ServerName.size() + 1, 1);
  return id;
}

ITypeInfo* TQmxDispObjFactory::DispatchTypeInfo() {
  if (!typeInfo_ && Process().TypeLib) Process().TypeLib->GetTypeInfoOfGuid(dispatchIid_, typeInfo_.put());
  return typeInfo_.get();
}

void RegisterFactory(TQmxDispObjFactory* factory) {
  auto& list = factoryList();
  std::unique_lock guard(list.lock);
  list.factories.insert(list.factories.begin(), factory);
}

void UnregisterFactory(TQmxDispObjFactory* factory) {
  auto& list = factoryList();
  std::unique_lock guard(list.lock);
  list.factories.erase(std::remove(list.factories.begin(), list.factories.end(), factory), list.factories.end());
}

TQmxDispObjFactory* FindFactory(const QObject* component) {
  if (!component) return nullptr;
  auto& list = factoryList();
  std::shared_lock guard(list.lock);
  for (TQmxDispObjFactory* f : list.factories) {
    if (!f->ComponentClass()) continue;
    for (const QMetaObject* m = component->metaObject(); m; m = m->superClass())
      if (m == f->ComponentClass()) return f;
  }
  return nullptr;
}

TQmxDispObjFactory* FindFactoryByClass(const CLSID& classId) {
  auto& list = factoryList();
  std::shared_lock guard(list.lock);
  for (TQmxDispObjFactory* f : list.factories)
    if (f->ClassID() == classId) return f;
  return nullptr;
}

TComponentLink* LinkOf(QObject* component) {
  if (auto* item = qobject_cast<TTBCustomItem*>(component)) return item;
  if (auto* manager = qobject_cast<TTBManager*>(component)) return manager;
  return nullptr;
}

HRESULT GetAutomationObject(QObject* component, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  TComponentLink* link = LinkOf(component);
  if (!link) return E_NOINTERFACE;
  if (IUnknown* existing = link->VCLComObject()) return existing->QueryInterface(iid, out);
  TQmxDispObjFactory* factory = FindFactory(component);
  if (!factory) return E_NOINTERFACE;
  platform::ComPtr<IUnknown> wrapper;
  const HRESULT hr = factory->CreateWrapper(component, wrapper.put());
  if (FAILED(hr)) return hr;
  return wrapper->QueryInterface(iid, out);
}

IDispatch* AutomationDispatch(QObject* component) {
  IDispatch* out = nullptr;
  GetAutomationObject(component, IID_IDispatch, reinterpret_cast<void**>(&out));
  return out;
}

HRESULT Guard(const std::u16string& source, const IID&, const std::function<void()>& body) {
  HRESULT code = E_UNEXPECTED;
  std::string message;
  try {
    body();
    return S_OK;
  } catch (const AutomationError& e) {
    code = e.Code();
    message = e.what();
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Catastrophic failure";
  }
  const std::u16string text = toU16(message);
  const bool withSource = !source.empty();
  const std::u16string& help = Process().HelpFile;
  return platform::raiseError(code, text.c_str(), withSource ? source.c_str() : nullptr, 0,
                              withSource && !help.empty() ? help.c_str() : nullptr);
}

void Fail(const std::string& message) { throw AutomationError(message); }

void FailListIndex(long index) { Fail("List index out of bounds (" + std::to_string(index) + ")"); }

bool IsMissing(const VARIANT& v) {
  const platform::Variant value = deref(v);
  return value.get()->vt == VT_ERROR && value.get()->scode == DISP_E_PARAMNOTFOUND;
}

bool IsOrdinal(const VARIANT& v) {
  switch (deref(v).get()->vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_INT: case VT_UINT: case VT_BOOL:
      return true;
    default:
      return false;
  }
}

long ToLong(const VARIANT& v) {
  const platform::Variant value = deref(v);
  platform::Variant out;
  if (value.get()->vt == VT_ERROR || FAILED(VariantChangeType(out.get(), value.get(), 0, VT_I4)))
    Fail(std::string("Could not convert variant of type (") + typeName(value.get()->vt) +
         ") into type (Integer)");
  return out.get()->lVal;
}

bool ToBool(const VARIANT& v) {
  const platform::Variant value = deref(v);
  platform::Variant out;
  if (value.get()->vt == VT_ERROR || FAILED(VariantChangeType(out.get(), value.get(), 0, VT_BOOL)))
    Fail(std::string("Could not convert variant of type (") + typeName(value.get()->vt) +
         ") into type (Boolean)");
  return out.get()->boolVal != VARIANT_FALSE;
}

QString ToText(const VARIANT& v) {
  const platform::Variant value = deref(v);
  platform::Variant out;
  if (value.get()->vt == VT_ERROR || FAILED(VariantChangeType(out.get(), value.get(), 0, VT_BSTR)))
    Fail(std::string("Could not convert variant of type (") + typeName(value.get()->vt) +
         ") into type (String)");
  return FromBstr(out.get()->bstrVal);
}

BSTR ToBstr(const QString& text) {
  return SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
}

QString FromBstr(BSTR text) {
  if (!text) return QString();
  return QString::fromUtf16(text, static_cast<qsizetype>(SysStringLen(text)));
}

}  // namespace shell::toolbars
