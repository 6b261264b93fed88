// The WordStat dispinterface of the word processor's type library: its
// members in the order of the interface's slots.

#include "platform/com/invoker.h"
#include "writer/model/formatting/type_library.h"
#include "writer/ranges.h"

namespace vyn {

namespace {

using platform::method;
using platform::optional;
using platform::param;
using platform::propertyGet;
using platform::propertyPut;

platform::TypeDesc wordStatType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_WordStat;
  type.name = u"WordStat";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      propertyGet<&WordStat::get_WordCount>(u"WordCount", 1),
      method<&WordStat::CharacterCount>(u"CharacterCount", 2, {optional(u"IncludeSpace", 0, VT_BOOL)}),
      propertyGet<&WordStat::get_ParagraphCount>(u"ParagraphCount", 3),
      propertyGet<&WordStat::get_LineCount>(u"LineCount", 4),
      method<&WordStat::Phrase>(u"Phrase", 5, {optional(u"AsiaPhrase", 0, VT_BOOL)}),
      propertyPut<&WordStat::put_IncludeNotes>(u"IncludeNotes", 6, {param(u"prop", VT_BOOL)}),
      propertyGet<&WordStat::get_IncludeNotes>(u"IncludeNotes", 6, {}, VT_BOOL),
      propertyGet<&WordStat::get_PageCount>(u"PageCount", 7),
  };
  return type;
}

const TypeRegistration g_registerWordStat(&wordStatType);

}  // namespace

}  // namespace vyn
