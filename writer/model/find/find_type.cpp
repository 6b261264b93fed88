// The Find, Replacement and Browser dispinterfaces of the word processor's
// type library: their members in the order of the interfaces' slots.

#include "platform/com/invoker.h"
#include "writer/application.h"
#include "writer/find.h"
#include "writer/model/formatting/type_library.h"

namespace vyn {
namespace {

using platform::method;
using platform::optional;
using platform::param;
using platform::propertyGet;
using platform::propertyPut;

platform::TypeDesc dispatchType(const IID& iid, const char16_t* name) {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = iid;
  type.name = name;
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  return type;
}

platform::TypeDesc findType() {
  using F = Find;
  platform::TypeDesc type = dispatchType(IID_Find, u"Find");
  const auto flag = [] { return std::vector<platform::ParamDesc>{param(u"prop", VT_BOOL)}; };
  const auto prop = [] { return std::vector<platform::ParamDesc>{param(u"prop")}; };
  type.members = {
      propertyGet<&F::get_Forward>(u"Forward", 10, {}, VT_BOOL),
      propertyPut<&F::put_Forward>(u"Forward", 10, flag()),
      propertyGet<&F::get_Font>(u"Font", 11),
      propertyPut<&F::put_Font>(u"Font", 11, prop()),
      propertyGet<&F::get_Found>(u"Found", 12, {}, VT_BOOL),
      propertyGet<&F::get_MatchAllWordForms>(u"MatchAllWordForms", 13, {}, VT_BOOL),
      propertyPut<&F::put_MatchAllWordForms>(u"MatchAllWordForms", 13, flag()),
      propertyGet<&F::get_MatchCase>(u"MatchCase", 14, {}, VT_BOOL),
      propertyPut<&F::put_MatchCase>(u"MatchCase", 14, flag()),
      propertyGet<&F::get_MatchWildcards>(u"MatchWildcards", 15, {}, VT_BOOL),
      propertyPut<&F::put_MatchWildcards>(u"MatchWildcards", 15, flag()),
      propertyGet<&F::get_MatchWholeWord>(u"MatchWholeWord", 17, {}, VT_BOOL),
      propertyPut<&F::put_MatchWholeWord>(u"MatchWholeWord", 17, flag()),
      propertyGet<&F::get_MatchByte>(u"MatchByte", 18, {}, VT_BOOL),
      propertyPut<&F::put_MatchByte>(u"MatchByte", 18, flag()),
      propertyGet<&F::get_ParagraphFormat>(u"ParagraphFormat", 19),
      propertyPut<&F::put_ParagraphFormat>(u"ParagraphFormat", 19, prop()),
      propertyGet<&F::get_Style>(u"Style", 20),
      propertyPut<&F::put_Style>(u"Style", 20, prop()),
      propertyGet<&F::get_Text>(u"Text", 22),
      propertyPut<&F::put_Text>(u"Text", 22, prop()),
      propertyGet<&F::get_Highlight>(u"Highlight", 24),
      propertyPut<&F::put_Highlight>(u"Highlight", 24, prop()),
      propertyGet<&F::get_Replacement>(u"Replacement", 25),
      propertyGet<&F::get_Frame>(u"Frame", 26),
      propertyGet<&F::get_Wrap>(u"Wrap", 27),
      propertyPut<&F::put_Wrap>(u"Wrap", 27, prop()),
      propertyGet<&F::get_Format>(u"Format", 28, {}, VT_BOOL),
      propertyPut<&F::put_Format>(u"Format", 28, flag()),
      propertyGet<&F::get_MatchControl>(u"MatchControl", 29, {}, VT_BOOL),
      propertyPut<&F::put_MatchControl>(u"MatchControl", 29, flag()),
      method<&F::ClearFormatting>(u"ClearFormatting", 30),
      method<&F::Execute>(u"Execute", 444,
                          {optional(u"FindText"), optional(u"MatchCase"), optional(u"MatchWholeWord"),
                           optional(u"MatchWildcards"), optional(u"MatchSoundsLike"), optional(u"MatchAllWordForms"),
                           optional(u"Forward"), optional(u"Wrap"), optional(u"Format"), optional(u"ReplaceWith"),
                           optional(u"Replace"), optional(u"MatchKashida"), optional(u"MatchDiacritics"),
                           optional(u"MatchAlefHamza"), optional(u"MatchControl")},
                          VT_BOOL),
      propertyGet<&F::get_Scope>(u"Scope", 31),
      propertyPut<&F::put_Scope>(u"Scope", 31, prop()),
      propertyGet<&F::get_SelectionMatch>(u"SelectionMatch", 32, {}, VT_BOOL),
  };
  return type;
}

platform::TypeDesc replacementType() {
  using R = Replacement;
  platform::TypeDesc type = dispatchType(IID_Replacement, u"Replacement");
  type.members = {
      propertyGet<&R::get_Text>(u"Text", 22),
      propertyPut<&R::put_Text>(u"Text", 22, {param(u"prop")}),
      method<&R::ClearFormatting>(u"ClearFormatting", 20),
  };
  return type;
}

platform::TypeDesc browserType() {
  using B = Browser;
  platform::TypeDesc type = dispatchType(IID_Browser, u"Browser");
  type.members = {
      propertyGet<&B::get_Target>(u"Target", 1),
      propertyPut<&B::put_Target>(u"Target", 1, {param(u"prop")}),
      method<&B::Next>(u"Next", 101),
      method<&B::Previous>(u"Previous", 102),
  };
  return type;
}

const TypeRegistration g_registerFind(&findType);
const TypeRegistration g_registerReplacement(&replacementType);
const TypeRegistration g_registerBrowser(&browserType);

}  // namespace
}  // namespace vyn
