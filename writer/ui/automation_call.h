#pragma once

// Late-bound calls on the core's automation objects (Documents, View,
// Selection): names are looked up with GetIDsOfNames and called through
// Invoke, so the interface logic needs no compiled view of those objects.

#include <initializer_list>

#include "platform/com/dispatch.h"

// Reads a property. *value is cleared first and holds the answer on success.
HRESULT GetAutomationProperty(IDispatch* object, const OLECHAR* name, VARIANT* value);

// Reads a property as a 32-bit integer (VT_I4, VT_I2, VT_BOOL or VT_UI4).
HRESULT GetAutomationLong(IDispatch* object, const OLECHAR* name, LONG* value);

// Reads an object property as IDispatch with a reference. S_FALSE and null
// when the property holds no object (empty, null or a null dispatch).
HRESULT GetAutomationObject(IDispatch* object, const OLECHAR* name, IDispatch** value);

// Reads a string property; *text is null first and owned by the caller.
HRESULT GetAutomationText(IDispatch* object, const OLECHAR* name, BSTR* text);

// The collection's Item(index) as IDispatch with a reference (asked as a
// method or an indexed property, whichever the object serves).
HRESULT GetAutomationItem(IDispatch* collection, const VARIANT& index, IDispatch** item);

// Calls a method with positional arguments (first to last) and optional
// named arguments; result may be null.
HRESULT CallAutomationMethod(IDispatch* object, const OLECHAR* name, const VARIANT* arguments, UINT count,
                             const OLECHAR* const* namedNames, const VARIANT* namedValues, UINT namedCount,
                             VARIANT* result);

// Argument values as the automation members take them.
VARIANT AutomationBool(bool value);
VARIANT AutomationLong(LONG value);

// Reads a number property (VT_R4, VT_R8 or an integer) as a float.
HRESULT GetAutomationFloat(IDispatch* object, const OLECHAR* name, float* value);

// An object property that must hold an object: E_FAIL when it holds none.
HRESULT RequireAutomationObject(IDispatch* object, const OLECHAR* name, IDispatch** value);

// Writes a property.
HRESULT PutAutomationProperty(IDispatch* object, const OLECHAR* name, const VARIANT& value);

// Calls a method with integer arguments; result may be null.
HRESULT CallAutomationLongs(IDispatch* object, const OLECHAR* name, std::initializer_list<LONG> arguments,
                            VARIANT* result = nullptr);

// Reads an object property and then its Item(index).
HRESULT GetAutomationChild(IDispatch* object, const OLECHAR* collection, LONG index, IDispatch** item);

VARIANT AutomationFloat(float value);
