#include "office/shared_type_table.h"

namespace qmx {

platform::TypeDesc enumerationType(const char16_t* name, std::span<const EnumValueRow> values) {
  platform::TypeDesc type;
  type.kind = TKIND_ENUM;
  type.name = name;
  type.values.reserve(values.size());
  for (const EnumValueRow& row : values) type.values.push_back({row.name, row.value});
  return type;
}

platform::TypeDesc dispatchType(const char16_t* name, const GUID& id, WORD flags, const char16_t* base) {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = id;
  type.name = name;
  type.flags = flags;
  type.base = base;
  return type;
}

platform::TypeDesc coclassType(const char16_t* name, const GUID& id, const char16_t* defaultInterface,
                               const char16_t* defaultSource) {
  platform::TypeDesc type;
  type.kind = TKIND_COCLASS;
  type.guid = id;
  type.name = name;
  type.implemented = {defaultInterface, defaultSource};
  type.implementedFlags = {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE};
  return type;
}

platform::TypeDesc dispObjType() {
  platform::TypeDesc type = dispatchType(u"IQmxDispObj", kSharedDispObjId,
                                         TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                                             TYPEFLAG_FHIDDEN,
                                         u"");
  type.members = {
      platform::propertyGet<&IQmxDispObj::get_Application>(u"Application", QMX_DISPID_APPLICATION),
      platform::propertyGet<&IQmxDispObj::get_Creator>(u"Creator", QMX_DISPID_CREATOR),
      platform::propertyGet<&IQmxDispObj::get_Parent>(u"Parent", QMX_DISPID_PARENT),
      platform::method<&IQmxDispObj::Reserved1>(u"zimp_DispObj_Reserved1", QMX_DISPID_RESERVED1, {}, VT_EMPTY,
                                                FUNCFLAG_FHIDDEN),
      platform::method<&IQmxDispObj::Reserved2>(u"zimp_DispObj_Reserved2", QMX_DISPID_RESERVED1 + 1, {}, VT_EMPTY,
                                                FUNCFLAG_FHIDDEN),
      platform::method<&IQmxDispObj::Reserved3>(u"zimp_DispObj_Reserved3", QMX_DISPID_RESERVED1 + 2, {}, VT_EMPTY,
                                                FUNCFLAG_FHIDDEN),
      platform::method<&IQmxDispObj::Reserved4>(u"zimp_DispObj_Reserved4", QMX_DISPID_RESERVED1 + 3, {}, VT_EMPTY,
                                                FUNCFLAG_FHIDDEN),
      platform::method<&IQmxDispObj::Reserved5>(u"zimp_DispObj_Reserved5", QMX_DISPID_RESERVED1 + 4, {}, VT_EMPTY,
                                                FUNCFLAG_FHIDDEN),
      platform::propertyGet<&IQmxDispObj::get_Description>(u"Description", QMX_DISPID_DESCRIPTION),
  };
  return type;
}

platform::MemberDesc eventMember(const char16_t* name, DISPID id, std::vector<platform::ParamDesc> params,
                                 WORD flags) {
  platform::MemberDesc member;
  member.name = name;
  member.id = id;
  member.kind = INVOKE_FUNC;
  member.params = std::move(params);
  member.flags = flags;
  return member;
}

platform::ParamDesc withFlags(platform::ParamDesc param, USHORT flags) {
  param.flags = flags | (param.flags & (PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT));
  return param;
}

platform::ParamDesc realDefault(const char16_t* name, double value, VARTYPE vt) {
  platform::ParamDesc param = platform::optional(name, vt);
  param.flags |= PARAMFLAG_FHASDEFAULT;
  param.defaultValue->vt = VT_R4;
  param.defaultValue->fltVal = static_cast<FLOAT>(value);
  return param;
}

}  // namespace qmx
