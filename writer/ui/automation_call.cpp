#include "writer/ui/automation_call.h"

#include <vector>

namespace {

HRESULT dispatchIds(IDispatch* object, const OLECHAR* name, const OLECHAR* const* namedNames, UINT namedCount,
                    std::vector<DISPID>* ids) {
  std::vector<LPOLESTR> names;
  names.push_back(const_cast<LPOLESTR>(name));
  for (UINT i = 0; i < namedCount; ++i) names.push_back(const_cast<LPOLESTR>(namedNames[i]));
  ids->assign(names.size(), DISPID_UNKNOWN);
  return object->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()), 0, ids->data());
}

// Reads a member with at most one argument; *value is cleared first.
HRESULT readMember(IDispatch* object, const OLECHAR* name, const VARIANT* argument, WORD flags, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  VariantClear(value);
  if (object == nullptr || name == nullptr) return E_INVALIDARG;
  std::vector<DISPID> ids;
  HRESULT hr = dispatchIds(object, name, nullptr, 0, &ids);
  if (FAILED(hr)) return hr;
  // The callee reads the argument and never changes it.
  VARIANT copy;
  VariantInit(&copy);
  if (argument) copy = *argument;
  DISPPARAMS params = {argument ? &copy : nullptr, nullptr, argument ? 1u : 0u, 0};
  return object->Invoke(ids[0], IID_NULL, 0, flags, &params, value, nullptr, nullptr);
}

// Takes the object out of an answer: S_OK with a reference, S_FALSE and null
// for no object, DISP_E_TYPEMISMATCH for anything else. The answer is cleared.
HRESULT objectOf(VARIANT* answer, IDispatch** value) {
  HRESULT hr = S_OK;
  if (answer->vt == VT_DISPATCH && answer->pdispVal != nullptr) {
    *value = answer->pdispVal;
    (*value)->AddRef();
  } else if (answer->vt == VT_EMPTY || answer->vt == VT_NULL || answer->vt == VT_DISPATCH) {
    hr = S_FALSE;
  } else {
    hr = DISP_E_TYPEMISMATCH;
  }
  VariantClear(answer);
  return hr;
}

}  // namespace

// Forward declaration for readNumber.
HRESULT GetAutomationProperty(IDispatch* object, const OLECHAR* name, VARIANT* value);

namespace {

// Reads a property and converts it; DISP_E_TYPEMISMATCH when it cannot.
template <typename T, typename Convert>
HRESULT readNumber(IDispatch* object, const OLECHAR* name, T* value, Convert convert) {
  if (value == nullptr) return E_POINTER;
  *value = 0;
  VARIANT answer;
  VariantInit(&answer);
  HRESULT hr = GetAutomationProperty(object, name, &answer);
  if (FAILED(hr)) return hr;
  if (!convert(answer, value)) hr = DISP_E_TYPEMISMATCH;
  VariantClear(&answer);
  return hr;
}

}  // namespace

HRESULT GetAutomationProperty(IDispatch* object, const OLECHAR* name, VARIANT* value) {
  return readMember(object, name, nullptr, DISPATCH_PROPERTYGET, value);
}

HRESULT GetAutomationLong(IDispatch* object, const OLECHAR* name, LONG* value) {
  return readNumber(object, name, value, [](const VARIANT& answer, LONG* out) {
    switch (answer.vt) {
      case VT_I4:
        *out = answer.lVal;
        return true;
      case VT_UI4:
        *out = static_cast<LONG>(answer.ulVal);
        return true;
      case VT_I2:
        *out = answer.iVal;
        return true;
      case VT_BOOL:
        *out = answer.boolVal;
        return true;
    }
    return false;
  });
}

HRESULT GetAutomationObject(IDispatch* object, const OLECHAR* name, IDispatch** value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  VARIANT answer;
  VariantInit(&answer);
  HRESULT hr = GetAutomationProperty(object, name, &answer);
  if (FAILED(hr)) return hr;
  return objectOf(&answer, value);
}

HRESULT GetAutomationText(IDispatch* object, const OLECHAR* name, BSTR* text) {
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  VARIANT answer;
  VariantInit(&answer);
  HRESULT hr = GetAutomationProperty(object, name, &answer);
  if (FAILED(hr)) return hr;
  if (answer.vt == VT_BSTR) {
    *text = answer.bstrVal;  // ownership passes to the caller
    return S_OK;
  }
  VariantClear(&answer);
  return DISP_E_TYPEMISMATCH;
}

HRESULT GetAutomationItem(IDispatch* collection, const VARIANT& index, IDispatch** item) {
  if (item == nullptr) return E_POINTER;
  *item = nullptr;
  VARIANT answer;
  VariantInit(&answer);
  HRESULT hr = readMember(collection, u"Item", &index, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &answer);
  if (FAILED(hr)) return hr;
  hr = objectOf(&answer, item);
  return hr == S_FALSE ? DISP_E_TYPEMISMATCH : hr;  // an item is always an object
}

HRESULT CallAutomationMethod(IDispatch* object, const OLECHAR* name, const VARIANT* arguments, UINT count,
                             const OLECHAR* const* namedNames, const VARIANT* namedValues, UINT namedCount,
                             VARIANT* result) {
  if (object == nullptr || name == nullptr) return E_INVALIDARG;
  std::vector<DISPID> ids;
  HRESULT hr = dispatchIds(object, name, namedNames, namedCount, &ids);
  if (FAILED(hr)) return hr;
  // Named arguments first, then the positional ones last to first.
  std::vector<VARIANT> args;
  args.reserve(namedCount + count);
  for (UINT i = 0; i < namedCount; ++i) args.push_back(namedValues[i]);
  for (UINT i = count; i > 0; --i) args.push_back(arguments[i - 1]);
  std::vector<DISPID> named(ids.begin() + 1, ids.end());
  DISPPARAMS params = {args.empty() ? nullptr : args.data(), named.empty() ? nullptr : named.data(),
                       static_cast<UINT>(args.size()), namedCount};
  if (result != nullptr) VariantClear(result);
  return object->Invoke(ids[0], IID_NULL, 0, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

VARIANT AutomationBool(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT AutomationLong(LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

HRESULT GetAutomationFloat(IDispatch* object, const OLECHAR* name, float* value) {
  return readNumber(object, name, value, [](const VARIANT& answer, float* out) {
    switch (answer.vt) {
      case VT_R4:
        *out = answer.fltVal;
        return true;
      case VT_R8:
        *out = static_cast<float>(answer.dblVal);
        return true;
      case VT_I4:
        *out = static_cast<float>(answer.lVal);
        return true;
      case VT_I2:
        *out = answer.iVal;
        return true;
    }
    return false;
  });
}

HRESULT RequireAutomationObject(IDispatch* object, const OLECHAR* name, IDispatch** value) {
  const HRESULT hr = GetAutomationObject(object, name, value);
  return hr == S_OK ? S_OK : (FAILED(hr) ? hr : E_FAIL);
}

HRESULT PutAutomationProperty(IDispatch* object, const OLECHAR* name, const VARIANT& value) {
  if (object == nullptr || name == nullptr) return E_INVALIDARG;
  std::vector<DISPID> ids;
  HRESULT hr = dispatchIds(object, name, nullptr, 0, &ids);
  if (FAILED(hr)) return hr;
  VARIANT copy = value;
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params = {&copy, &putId, 1, 1};
  return object->Invoke(ids[0], IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
}

HRESULT CallAutomationLongs(IDispatch* object, const OLECHAR* name, std::initializer_list<LONG> arguments,
                            VARIANT* result) {
  std::vector<VARIANT> args;
  for (LONG argument : arguments) args.push_back(AutomationLong(argument));
  return CallAutomationMethod(object, name, args.empty() ? nullptr : args.data(), static_cast<UINT>(args.size()),
                              nullptr, nullptr, 0, result);
}

HRESULT GetAutomationChild(IDispatch* object, const OLECHAR* collection, LONG index, IDispatch** item) {
  *item = nullptr;
  IDispatch* items = nullptr;
  HRESULT hr = GetAutomationObject(object, collection, &items);
  if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
  hr = GetAutomationItem(items, AutomationLong(index), item);
  items->Release();
  return hr;
}

VARIANT AutomationFloat(float value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R4;
  v.fltVal = value;
  return v;
}
