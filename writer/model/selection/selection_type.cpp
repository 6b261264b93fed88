// The Selection dispinterface of the word processor's type library: its
// members by name and dispatch id.

#include "platform/com/invoker.h"
#include "writer/model/formatting/type_library.h"
#include "writer/selection.h"

namespace vyn {

namespace {

using platform::method;
using platform::optional;
using platform::param;
using platform::propertyGet;
using platform::propertyPut;
using S = Selection;

platform::TypeDesc selectionType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Selection;
  type.name = u"Selection";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  const auto prop = [] { return std::vector<platform::ParamDesc>{param(u"prop")}; };
  const auto boolProp = [] { return std::vector<platform::ParamDesc>{param(u"prop", VT_BOOL)}; };
  type.members = {
      propertyGet<&S::get_Text>(u"Text", DISPID_VALUE),
      propertyPut<&S::put_Text>(u"Text", DISPID_VALUE, prop()),
      propertyGet<&S::get_FormattedText>(u"FormattedText", 2),
      propertyPut<&S::put_FormattedText>(u"FormattedText", 2, prop()),
      propertyGet<&S::get_Start>(u"Start", 3),
      propertyGet<&S::get_End>(u"End", 4),
      propertyGet<&S::get_Type>(u"Type", 7),
      propertyGet<&S::get_StoryType>(u"StoryType", 8),
      propertyGet<&S::get_Range>(u"Range", 400),
      propertyGet<&S::get_Document>(u"Document", 1003),
      propertyGet<&S::get_StoryLength>(u"StoryLength", 152),
      propertyGet<&S::get_BookmarkID>(u"BookmarkID", 304),
      propertyGet<&S::get_PreviousBookmarkID>(u"PreviousBookmarkID", 305),
      propertyGet<&S::get_Hyperlinks>(u"Hyperlinks", 156),
      propertyGet<&S::get_PageSetup>(u"PageSetup", 1101),
      propertyPut<&S::put_PageSetup>(u"PageSetup", 1101, prop()),
      propertyGet<&S::get_Footnotes>(u"Footnotes", 54),
      propertyGet<&S::get_Endnotes>(u"Endnotes", 55),
      propertyGet<&S::get_Comments>(u"Comments", 56),
      propertyGet<&S::get_Bookmarks>(u"Bookmarks", 75),
      propertyGet<&S::get_Fields>(u"Fields", 64),
      propertyGet<&S::get_Frames>(u"Frames", 66),
      propertyGet<&S::get_FootnoteOptions>(u"FootnoteOptions", 410),
      propertyGet<&S::get_EndnoteOptions>(u"EndnoteOptions", 411),
      propertyGet<&S::get_Sections>(u"Sections", 58),
      propertyGet<&S::get_Paragraphs>(u"Paragraphs", 59),
      propertyGet<&S::get_InlineShapes>(u"InlineShapes", 319),
      propertyGet<&S::get_ShapeRange>(u"ShapeRange", 1103),
      propertyGet<&S::get_Find>(u"Find", 262),
      propertyGet<&S::get_WordStat>(u"WordStat", 420),
      propertyGet<&S::get_HeaderFooter>(u"HeaderFooter", 1004),
      propertyGet<&S::get_Flags>(u"Flags", 1005),
      propertyPut<&S::put_Flags>(u"Flags", 1005, prop()),
      propertyGet<&S::get_Active>(u"Active", 1006, {}, VT_BOOL),
      propertyPut<&S::put_Active>(u"Active", 1006, boolProp()),
      propertyGet<&S::get_IPAtEndOfLine>(u"IPAtEndOfLine", 1007, {}, VT_BOOL),
      propertyPut<&S::put_IPAtEndOfLine>(u"IPAtEndOfLine", 1007, boolProp()),
      propertyGet<&S::get_ExtendMode>(u"ExtendMode", 1008, {}, VT_BOOL),
      propertyPut<&S::put_ExtendMode>(u"ExtendMode", 1008, boolProp()),
      method<&S::Delete>(u"Delete", 127, {optional(u"Unit"), optional(u"Count")}),
      method<&S::TypeText>(u"TypeText", 504, {param(u"Text")}),
      method<&S::TypeParagraph>(u"TypeParagraph", 505),
      method<&S::TypeBackspace>(u"TypeBackspace", 506),
      method<&S::InsertParagraph>(u"InsertParagraph", 160),
      method<&S::InsertParagraphAfter>(u"InsertParagraphAfter", 161),
      method<&S::InsertParagraphBefore>(u"InsertParagraphBefore", 212),
      method<&S::InsertBefore>(u"InsertBefore", 102, {param(u"Text")}),
      method<&S::InsertAfter>(u"InsertAfter", 104, {param(u"Text")}),
      method<&S::InsertBreak>(u"InsertBreak", 122, {optional(u"Type")}),
      method<&S::InsertSymbol>(u"InsertSymbol", 164,
                               {param(u"CharacterNumber"), optional(u"Font"), optional(u"Unicode"),
                                optional(u"Bias")}),
      method<&S::InsertDateTime>(u"InsertDateTime", 444,
                                 {optional(u"DateTimeFormat"), optional(u"InsertAsField"),
                                  optional(u"InsertAsFullWidth"), optional(u"DateLanguage"),
                                  optional(u"CalendarType")}),
      method<&S::Cut>(u"Cut", 119),
      method<&S::Copy>(u"Copy", 120),
      method<&S::Paste>(u"Paste", 121),
      method<&S::CopyFormat>(u"CopyFormat", 1010),
      method<&S::PasteFormat>(u"PasteFormat", 1011),
      method<&S::PasteAsNestedTable>(u"PasteAsNestedTable", 1012),
      method<&S::PasteAppendTable>(u"PasteAppendTable", 1013),
      method<&S::BoldRun>(u"BoldRun", 1014),
      method<&S::ItalicRun>(u"ItalicRun", 1015),
      method<&S::Select>(u"Select", 0xFFFF),
      method<&S::SetRange>(u"SetRange", 100, {param(u"Start"), param(u"End")}),
      method<&S::Collapse>(u"Collapse", 101, {optional(u"Direction")}),
      method<&S::Next>(u"Next", 105, {optional(u"Unit"), optional(u"Count")}),
      method<&S::Previous>(u"Previous", 106, {optional(u"Unit"), optional(u"Count")}),
      method<&S::StartOf>(u"StartOf", 107, {optional(u"Unit"), optional(u"Extend")}),
      method<&S::EndOf>(u"EndOf", 108, {optional(u"Unit"), optional(u"Extend")}),
      method<&S::Move>(u"Move", 109, {optional(u"Unit"), optional(u"Count")}),
      method<&S::MoveStart>(u"MoveStart", 110, {optional(u"Unit"), optional(u"Count")}),
      method<&S::MoveEnd>(u"MoveEnd", 111, {optional(u"Unit"), optional(u"Count")}),
      method<&S::Expand>(u"Expand", 129, {optional(u"Unit")}),
      method<&S::MoveLeft>(u"MoveLeft", 500, {optional(u"Unit"), optional(u"Count"), optional(u"Extend")}),
      method<&S::MoveRight>(u"MoveRight", 501, {optional(u"Unit"), optional(u"Count"), optional(u"Extend")}),
      method<&S::MoveUp>(u"MoveUp", 502, {optional(u"Unit"), optional(u"Count"), optional(u"Extend")}),
      method<&S::MoveDown>(u"MoveDown", 503, {optional(u"Unit"), optional(u"Count"), optional(u"Extend")}),
      method<&S::HomeKey>(u"HomeKey", 507, {optional(u"Unit"), optional(u"Extend")}),
      method<&S::EndKey>(u"EndKey", 508, {optional(u"Unit"), optional(u"Extend")}),
      method<&S::EscapeKey>(u"EscapeKey", 509),
      method<&S::WholeStory>(u"WholeStory", 128),
      method<&S::GoTo>(u"GoTo", 173, {optional(u"What"), optional(u"Which"), optional(u"Count"), optional(u"Name")}),
      method<&S::GoToNext>(u"GoToNext", 174, {param(u"What")}),
      method<&S::GoToPrevious>(u"GoToPrevious", 175, {param(u"What")}),
      method<&S::NextField>(u"NextField", 1016),
      propertyGet<&S::get_StartIsActive>(u"StartIsActive", 404, {}, VT_BOOL),
      propertyPut<&S::put_StartIsActive>(u"StartIsActive", 404, boolProp()),
      method<&S::InStory>(u"InStory", 125, {param(u"Range")}, VT_BOOL),
      method<&S::InRange>(u"InRange", 126, {param(u"Range")}, VT_BOOL),
      method<&S::IsEqual>(u"IsEqual", 171, {param(u"Range")}, VT_BOOL),
      propertyGet<&S::get_Font>(u"Font", 5),
      propertyPut<&S::put_Font>(u"Font", 5, prop()),
      propertyGet<&S::get_ParagraphFormat>(u"ParagraphFormat", 1102),
      propertyPut<&S::put_ParagraphFormat>(u"ParagraphFormat", 1102, prop()),
      propertyGet<&S::get_Style>(u"Style", 151),
      propertyPut<&S::put_Style>(u"Style", 151, prop()),
      propertyGet<&S::get_Borders>(u"Borders", 1100),
      propertyPut<&S::put_Borders>(u"Borders", 1100, prop()),
      propertyGet<&S::get_Orientation>(u"Orientation", 1108),
      propertyPut<&S::put_Orientation>(u"Orientation", 1108, prop()),
      propertyGet<&S::get_Case>(u"Case", 1104),
      propertyPut<&S::put_Case>(u"Case", 1104, prop()),
      propertyGet<&S::get_HighlightColor>(u"HighlightColor", 301),
      propertyPut<&S::put_HighlightColor>(u"HighlightColor", 301, prop()),
      propertyGet<&S::get_Tables>(u"Tables", 50),
      propertyGet<&S::get_Rows>(u"Rows", 303),
      propertyGet<&S::get_Columns>(u"Columns", 302),
      propertyGet<&S::get_Cells>(u"Cells", 57),
  };
  return type;
}

const TypeRegistration g_registerSelection(&selectionType);

}  // namespace

}  // namespace vyn
