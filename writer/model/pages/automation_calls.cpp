#include "writer/model/pages/automation_calls.h"

#include <vector>

#include "writer/components.h"

namespace vyn {

namespace {
HRESULT idOf(IDispatch* object, const OLECHAR* name, DISPID* id) {
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  return object->GetIDsOfNames(IID_NULL, names, 1, 0, id);
}
}  // namespace

HRESULT autoGet(IDispatch* object, const OLECHAR* name, VARIANT* result, std::initializer_list<VARIANT> args) {
  if (object == nullptr) return E_POINTER;
  DISPID id = 0;
  HRESULT hr = idOf(object, name, &id);
  if (FAILED(hr)) return hr;
  // The arguments travel last first.
  std::vector<VARIANT> reversed(args.begin(), args.end());
  for (size_t i = 0, j = reversed.size(); i < j / 2; ++i) std::swap(reversed[i], reversed[j - 1 - i]);
  DISPPARAMS params{};
  params.rgvarg = reversed.empty() ? nullptr : reversed.data();
  params.cArgs = static_cast<UINT>(reversed.size());
  VARIANT ignored;
  VariantInit(&ignored);
  hr = object->Invoke(id, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params,
                      result != nullptr ? result : &ignored, nullptr, nullptr);
  VariantClear(&ignored);
  return hr;
}

HRESULT autoPut(IDispatch* object, const OLECHAR* name, const VARIANT& value) {
  if (object == nullptr) return E_POINTER;
  DISPID id = 0;
  HRESULT hr = idOf(object, name, &id);
  if (FAILED(hr)) return hr;
  VARIANT argument = value;
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &putId, 1, 1};
  return object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

HRESULT autoGetObject(IDispatch* object, const OLECHAR* name, IDispatch** out, std::initializer_list<VARIANT> args) {
  *out = nullptr;
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = autoGet(object, name, &result, args);
  if (FAILED(hr)) return hr;
  if (result.vt != VT_DISPATCH || result.pdispVal == nullptr) {
    VariantClear(&result);
    return E_FAIL;
  }
  *out = result.pdispVal;  // the reference moves to the caller
  return hr;
}

HRESULT autoGetLong(IDispatch* object, const OLECHAR* name, LONG* out) {
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = autoGet(object, name, &result);
  if (FAILED(hr)) return hr;
  VARIANT converted;
  VariantInit(&converted);
  HRESULT conversion = VariantChangeType(&converted, &result, 0, VT_I4);
  VariantClear(&result);
  if (FAILED(conversion)) return conversion;
  *out = converted.lVal;
  return hr;
}

HRESULT autoPutLong(IDispatch* object, const OLECHAR* name, LONG value) { return autoPut(object, name, longArg(value)); }

HRESULT autoPutFloat(IDispatch* object, const OLECHAR* name, float value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R4;
  v.fltVal = value;
  return autoPut(object, name, v);
}

HRESULT createRangeThroughFactory(IQVynApplication* application, IDispatch* parent, IQVynDocument* document,
                                  LONG start, LONG end, IDispatch** range) {
  *range = nullptr;
  IQVynComponentList* list = nullptr;
  HRESULT hr = application != nullptr ? application->GetComponentList(&list) : E_FAIL;
  if (FAILED(hr)) return hr;
  if (list == nullptr) return E_FAIL;
  IQVynApiFactory* factory = nullptr;
  hr = list->GetComponent(VYN_COMPONENT_API_FACTORY, IID_IQVynApiFactory, reinterpret_cast<void**>(&factory));
  list->Release();
  if (FAILED(hr)) return hr;
  if (factory == nullptr) return E_FAIL;
  hr = factory->CreateRange(parent, application, document, start, end, range);
  factory->Release();
  return hr;
}

VARIANT longArg(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

VARIANT objectArg(IDispatch* object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return v;
}

}  // namespace vyn
