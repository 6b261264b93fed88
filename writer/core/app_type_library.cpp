// The application's share of the word processor's type library: the
// _Application interface, the two event interfaces and the Application and
// Document classes.

#include "platform/com/invoker.h"
#include "writer/core/vyn_application.h"
#include "writer/model/formatting/type_library.h"

namespace vyn {
namespace {

platform::MemberDesc event(std::u16string name, DISPID id, std::vector<std::u16string> params) {
  platform::MemberDesc member;
  member.name = std::move(name);
  member.id = id;
  member.kind = INVOKE_FUNC;
  for (auto& p : params) member.params.push_back(platform::param(std::move(p), VT_VARIANT));
  return member;
}

platform::TypeDesc applicationInterface() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID__Application;
  type.name = u"_Application";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.base = u"_IQmxDispObj";
  type.members = {platform::propertyGet<&IVynApplicationAutomation::get_Name>(u"Name", 0),
                  platform::propertyGet<&IVynApplicationAutomation::get_Options>(u"Options", 0x5D),
                  platform::propertyGet<&IVynApplicationAutomation::get_RecentFiles>(u"RecentFiles", 5),
                  // ---- Documents ----
                  platform::propertyGet<&IVynApplicationAutomation::get_Documents>(u"Documents", 0x40),
                  platform::propertyGet<&IVynApplicationAutomation::get_Templates>(u"Templates", 0x41),
                  platform::propertyGet<&IVynApplicationAutomation::get_NormalTemplate>(u"NormalTemplate", 0x42),
                  platform::propertyGet<&IVynApplicationAutomation::get_FileConverters>(u"FileConverters", 0x43)};
  return type;
}

platform::TypeDesc applicationEvents() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ApplicationEvents;
  type.name = u"ApplicationEvents";
  type.flags = TYPEFLAG_FDISPATCHABLE;
  type.members = {
      event(u"Startup", 1, {}),
      event(u"Quit", 2, {}),
      event(u"DocumentChange", 3, {}),
      event(u"DocumentOpen", 4, {u"Doc"}),
      event(u"DocumentBeforeClose", 6, {u"Doc", u"Cancel"}),
      event(u"DocumentBeforePrint", 7, {u"Doc", u"Cancel"}),
      event(u"DocumentBeforeSave", 8, {u"Doc", u"SaveAsUI", u"Cancel"}),
      event(u"NewDocument", 9, {u"Doc"}),
  };
  return type;
}

platform::TypeDesc documentEvents() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_DocumentEvents;
  type.name = u"DocumentEvents";
  type.flags = TYPEFLAG_FDISPATCHABLE;
  type.members = {event(u"New", 4, {}), event(u"Open", 5, {}), event(u"Close", 6, {})};
  return type;
}

platform::TypeDesc applicationClass() {
  platform::TypeDesc type;
  type.kind = TKIND_COCLASS;
  type.guid = CLSID_VynApplication;
  type.name = u"Application";
  type.flags = TYPEFLAG_FCANCREATE;
  type.implemented = {u"_Application", u"ApplicationEvents"};
  type.implementedFlags = {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE};
  return type;
}

platform::TypeDesc documentClass() {
  platform::TypeDesc type;
  type.kind = TKIND_COCLASS;
  type.guid = CLSID_VynDocument;
  type.name = u"Document";
  type.flags = TYPEFLAG_FCANCREATE;
  type.implemented = {u"_Document", u"DocumentEvents"};
  type.implementedFlags = {IMPLTYPEFLAG_FDEFAULT, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE};
  return type;
}

const TypeRegistration kApplicationInterface(applicationInterface);
const TypeRegistration kApplicationEvents(applicationEvents);
const TypeRegistration kDocumentEvents(documentEvents);
const TypeRegistration kApplicationClass(applicationClass);
const TypeRegistration kDocumentClass(documentClass);

}  // namespace
}  // namespace vyn
