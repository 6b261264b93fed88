#pragma once

// What the Style object, the Styles collection and the style samples share:
// walking base and link chains over the style sheet's atoms, finding a style
// the way the collection's Item does, and reaching the style behind a Style
// object.

#include "office/style_sheet.h"
#include "writer/formatting.h"

namespace vyn {

inline constexpr DWORD kLastBuiltinStyleId = 4093;
// Automation errors of the styles.
inline constexpr LONG kErrStyleNameUsed = 3004, kErrStyleBaseLoop = 3008, kErrStyleBaseWrong = 3009;

// A forwarding style stands for its base, repeatedly; null when the chain
// ends or loops.
IQStyle* ResolveForwardingStyle(IQStyle* style);
// The style attribute 0 of the style's own bag holds (forwarding followed),
// or null. No reference.
IQStyle* StyleBaseOf(IQStyle* style);
// The linked style (forwarding followed), or null. No reference.
IQStyle* StyleLinkOf(IQStyle* style);

// A style looked up as Styles.Item does: a negative VT_I2/VT_I4 is a built-in
// constant (E_OUTOFMEMORY when the sheet lacks it), zero or positive a
// 1-based position, a VT_BSTR (also by reference) a name; anything else, a
// name no style has and a position out of range give S_OK and null. E_FAIL
// for a null index. The style comes with a reference.
HRESULT FindSheetStyle(IQStyleSheet* sheet, const VARIANT* index, IQStyle** style);

// The style a Style object works on (null for another object or a detached
// one). No reference.
IQStyle* StyleOfObject(IUnknown* object);

}  // namespace vyn

// Style objects travel through the type library's invoker as VT_DISPATCH.
#include "writer/model/formatting/dispatch_args.h"
VYN_DISPATCH_ARG(Style)

namespace vyn {

}  // namespace vyn
