// The Range dispinterface of the word processor's type library: its members
// in the order of the interface's slots.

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

platform::TypeDesc rangeType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Range;
  type.name = u"Range";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  const auto prop = [] { return std::vector<platform::ParamDesc>{param(u"prop")}; };
  type.members = {
      propertyGet<&Range::get_Text>(u"Text", DISPID_VALUE),
      propertyPut<&Range::put_Text>(u"Text", DISPID_VALUE, prop()),
      propertyGet<&Range::get_FormattedText>(u"FormattedText", 2),
      propertyPut<&Range::put_FormattedText>(u"FormattedText", 2, prop()),
      propertyGet<&Range::get_Start>(u"Start", 3),
      propertyGet<&Range::get_End>(u"End", 4),
      propertyGet<&Range::get_Font>(u"Font", 5),
      propertyPut<&Range::put_Font>(u"Font", 5, prop()),
      propertyGet<&Range::get_Duplicate>(u"Duplicate", 6),
      propertyGet<&Range::get_StoryType>(u"StoryType", 7),
      propertyGet<&Range::get_Tables>(u"Tables", 50),
      propertyGet<&Range::get_Footnotes>(u"Footnotes", 54),
      propertyGet<&Range::get_Endnotes>(u"Endnotes", 55),
      propertyGet<&Range::get_Comments>(u"Comments", 56),
      propertyGet<&Range::get_Cells>(u"Cells", 57),
      propertyGet<&Range::get_Sections>(u"Sections", 58),
      propertyGet<&Range::get_Borders>(u"Borders", 1100),
      propertyPut<&Range::put_Borders>(u"Borders", 1100, prop()),
      propertyGet<&Range::get_Paragraphs>(u"Paragraphs", 59),
      propertyGet<&Range::get_Fields>(u"Fields", 64),
      propertyGet<&Range::get_Frames>(u"Frames", 66),
      propertyGet<&Range::get_ParagraphFormat>(u"ParagraphFormat", 1102),
      propertyPut<&Range::put_ParagraphFormat>(u"ParagraphFormat", 1102, prop()),
      propertyGet<&Range::get_ListFormat>(u"ListFormat", 68),
      propertyGet<&Range::get_Bookmarks>(u"Bookmarks", 75),
      propertyGet<&Range::get_Bold>(u"Bold", 130),
      propertyPut<&Range::put_Bold>(u"Bold", 130, prop()),
      propertyGet<&Range::get_Italic>(u"Italic", 131),
      propertyPut<&Range::put_Italic>(u"Italic", 131, prop()),
      propertyGet<&Range::get_Underline>(u"Underline", 139),
      propertyPut<&Range::put_Underline>(u"Underline", 139, prop()),
      propertyGet<&Range::get_EmphasisMark>(u"EmphasisMark", 140),
      propertyPut<&Range::put_EmphasisMark>(u"EmphasisMark", 140, prop()),
      propertyGet<&Range::get_Style>(u"Style", 151),
      propertyPut<&Range::put_Style>(u"Style", 151, prop()),
      propertyGet<&Range::get_StoryLength>(u"StoryLength", 152),
      propertyGet<&Range::get_Hyperlinks>(u"Hyperlinks", 156),
      propertyGet<&Range::get_ListParagraphs>(u"ListParagraphs", 157),
      propertyGet<&Range::get_HighlightColor>(u"HighlightColor", 301),
      propertyPut<&Range::put_HighlightColor>(u"HighlightColor", 301, prop()),
      propertyGet<&Range::get_Columns>(u"Columns", 302),
      propertyGet<&Range::get_Rows>(u"Rows", 303),
      propertyGet<&Range::get_BookmarkID>(u"BookmarkID", 304),
      propertyGet<&Range::get_PreviousBookmarkID>(u"PreviousBookmarkID", 305),
      propertyGet<&Range::get_PageSetup>(u"PageSetup", 1101),
      propertyPut<&Range::put_PageSetup>(u"PageSetup", 1101, prop()),
      propertyGet<&Range::get_ShapeRange>(u"ShapeRange", 1103),
      propertyGet<&Range::get_Case>(u"Case", 1104),
      propertyPut<&Range::put_Case>(u"Case", 1104, prop()),
      propertyGet<&Range::get_Orientation>(u"Orientation", 1108),
      propertyPut<&Range::put_Orientation>(u"Orientation", 1108, prop()),
      propertyGet<&Range::get_InlineShapes>(u"InlineShapes", 319),
      propertyGet<&Range::get_NextStoryRange>(u"NextStoryRange", 320),
      method<&Range::Select>(u"Select", 0xFFFF),
      method<&Range::SetRange>(u"SetRange", 100, {param(u"Start"), param(u"End")}),
      method<&Range::Collapse>(u"Collapse", 101, {optional(u"Direction", 1)}),
      method<&Range::InsertBefore>(u"InsertBefore", 102, {param(u"Text")}),
      method<&Range::InsertAfter>(u"InsertAfter", 104, {param(u"Text")}),
      method<&Range::Next>(u"Next", 105, {optional(u"Unit", 1), optional(u"Count", 1)}),
      method<&Range::Previous>(u"Previous", 106, {optional(u"Unit", 1), optional(u"Count", 1)}),
      method<&Range::StartOf>(u"StartOf", 107, {optional(u"Unit", 1), optional(u"Extend", 0)}),
      method<&Range::EndOf>(u"EndOf", 108, {optional(u"Unit", 1), optional(u"Extend", 0)}),
      method<&Range::Move>(u"Move", 109, {optional(u"Unit", 1), optional(u"Count", 1)}),
      method<&Range::MoveStart>(u"MoveStart", 110, {optional(u"Unit", 1), optional(u"Count", 1)}),
      method<&Range::MoveEnd>(u"MoveEnd", 111, {optional(u"Unit", 1), optional(u"Count", 1)}),
      method<&Range::Cut>(u"Cut", 119),
      method<&Range::Copy>(u"Copy", 120),
      method<&Range::Paste>(u"Paste", 121),
      method<&Range::InsertBreak>(u"InsertBreak", 122, {optional(u"Type", 7)}),
      method<&Range::InStory>(u"InStory", 125, {param(u"Range")}, VT_BOOL),
      method<&Range::InRange>(u"InRange", 126, {param(u"Range")}, VT_BOOL),
      method<&Range::Delete>(u"Delete", 127, {optional(u"Unit", 1), optional(u"Count", 1)}),
      method<&Range::WholeStory>(u"WholeStory", 128),
      method<&Range::Expand>(u"Expand", 129, {optional(u"Unit", 2)}),
      method<&Range::InsertParagraph>(u"InsertParagraph", 160),
      method<&Range::InsertParagraphAfter>(u"InsertParagraphAfter", 161),
      method<&Range::InsertSymbol>(u"InsertSymbol", 164,
                                   {param(u"CharacterNumber"), optional(u"Font"), optional(u"Unicode"),
                                    optional(u"Bias")}),
      method<&Range::IsEqual>(u"IsEqual", 171, {param(u"Range")}, VT_BOOL),
      method<&Range::GoTo>(u"GoTo", 173,
                           {optional(u"What"), optional(u"Which"), optional(u"Count"), optional(u"Name")}),
      method<&Range::GoToNext>(u"GoToNext", 174, {param(u"What")}),
      method<&Range::GoToPrevious>(u"GoToPrevious", 175, {param(u"What")}),
      method<&Range::InsertParagraphBefore>(u"InsertParagraphBefore", 212),
      method<&Range::InsertDateTime>(u"InsertDateTime", 444,
                                     {optional(u"DateTimeFormat"), optional(u"InsertAsField"),
                                      optional(u"InsertAsFullWidth"), optional(u"DateLanguage"),
                                      optional(u"CalendarType")}),
      propertyGet<&Range::get_Document>(u"Document", 409),
      propertyGet<&Range::get_FootnoteOptions>(u"FootnoteOptions", 410),
      propertyGet<&Range::get_EndnoteOptions>(u"EndnoteOptions", 411),
      method<&Range::InsertCaption>(u"InsertCaption", 412,
                                    {param(u"Label"), optional(u"Title"), optional(u"TitleAutoText"),
                                     optional(u"Position"), optional(u"ExcludeLabel")}),
      method<&Range::ModifyEnclosure>(u"ModifyEnclosure", 413,
                                      {param(u"Style"), optional(u"Symbol"), optional(u"EnclosedText")}),
      method<&Range::PhoneticGuide>(u"PhoneticGuide", 414,
                                    {param(u"Text"), optional(u"Alignment"), optional(u"Raise"),
                                     optional(u"FontSize"), optional(u"FontName")}),
      propertyGet<&Range::get_CombineCharacters>(u"CombineCharacters", 415, {}, VT_BOOL),
      propertyPut<&Range::put_CombineCharacters>(u"CombineCharacters", 415, {param(u"prop", VT_BOOL)}),
      propertyGet<&Range::get_DropCap>(u"DropCap", 416),
      method<&Range::EnableDropCap>(u"EnableDropCap", 417,
                                    {optional(u"Position"), optional(u"FontName"), optional(u"LinesToDrop"),
                                     optional(u"DistanceFromText")}),
      propertyGet<&Range::get_SymbolFontName>(u"SymbolFontName", 418),
      propertyGet<&Range::get_Symbol>(u"Symbol", 419),
      propertyGet<&Range::get_WordStat>(u"WordStat", 420),
  };
  return type;
}

const TypeRegistration g_registerRange(&rangeType);

}  // namespace

}  // namespace vyn
