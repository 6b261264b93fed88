#pragma once

// Builders of the shared type library's descriptions: enumerations from
// constant rows, dispatch types, coclasses with their default source, the
// base interface IQmxDispObj and members of the dispatch-only event
// interfaces. shared_type_table.cpp lists the library's types with them.

#include <span>
#include <vector>

#include "office/qmx_library.h"
#include "office/shared_type_library.h"
#include "platform/com/invoker.h"

namespace qmx {

// {000C0300-FFFE-0000-C000-000000000046}: IQmxDispObj as this library
// describes it.
inline constexpr GUID kSharedDispObjId = {0x000C0300, 0xFFFE, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct EnumValueRow {
  const char16_t* name;
  LONG value;
};

platform::TypeDesc enumerationType(const char16_t* name, std::span<const EnumValueRow> values);
// A dispinterface; base empty for IDispatch.
platform::TypeDesc dispatchType(const char16_t* name, const GUID& id, WORD flags, const char16_t* base);
// A class that clients cannot create, with its default interface and its
// default event interface.
platform::TypeDesc coclassType(const char16_t* name, const GUID& id, const char16_t* defaultInterface,
                               const char16_t* defaultSource);
// IQmxDispObj: Application, Creator, Parent, five hidden reserved methods and
// Description.
platform::TypeDesc dispObjType();
// A member of a dispatch-only interface (no slot, no invoker).
platform::MemberDesc eventMember(const char16_t* name, DISPID id, std::vector<platform::ParamDesc> params,
                                 WORD flags);
platform::ParamDesc withFlags(platform::ParamDesc param, USHORT flags);
// An optional parameter with a floating-point default.
platform::ParamDesc realDefault(const char16_t* name, double value, VARTYPE vt);

}  // namespace qmx
