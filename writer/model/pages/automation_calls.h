#pragma once

// Calls of automation members by name, for the objects that work through
// the automation members of ranges, fields, frames and sections.

#include <initializer_list>

#include "platform/base/types.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "writer/core.h"

namespace vyn {

// Invokes name with args (in their written order) as a method or property
// get; *result (may be null) receives the value.
HRESULT autoGet(IDispatch* object, const OLECHAR* name, VARIANT* result, std::initializer_list<VARIANT> args = {});
HRESULT autoPut(IDispatch* object, const OLECHAR* name, const VARIANT& value);

HRESULT autoGetObject(IDispatch* object, const OLECHAR* name, IDispatch** out,
                      std::initializer_list<VARIANT> args = {});
HRESULT autoGetLong(IDispatch* object, const OLECHAR* name, LONG* out);
HRESULT autoPutLong(IDispatch* object, const OLECHAR* name, LONG value);
HRESULT autoPutFloat(IDispatch* object, const OLECHAR* name, float value);

// A Range over [start, end] from the API factory component (component 9).
HRESULT createRangeThroughFactory(IQVynApplication* application, IDispatch* parent, IQVynDocument* document,
                                  LONG start, LONG end, IDispatch** range);

VARIANT longArg(LONG value);
VARIANT objectArg(IDispatch* object);  // no reference is taken

}  // namespace vyn
