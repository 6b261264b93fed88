// The word-processing vocabulary: settings, sections with headers and
// footers, chapters, paragraphs, spans and their text runs, fields,
// revisions, notes, ranges, hyperlinks, annotations, symbols, tables, lists,
// anchors and frames, and the shape-anchor group of drawing objects.
//
// Constant data: the order of every table is the order of the output;
// names are written exactly as they stand. Entries and groups declared
// first are defined further down in this file.

#include "formats/xml/value_writers.h"
#include "formats/xml/vocabulary/enumerations.h"
#include "formats/xml/vocabulary/vocabulary_parts.h"

namespace xmlvocab {

extern const PropertyGroup kGroupTextTab;
extern const PropertyGroup kGroupTextTypography;
extern const PropertyGroup kGroupTextCompatibility;
extern const PropertyGroup kGroupTextFootnoteSetting;
extern const PropertyGroup kGroupTextEndnoteSetting;
extern const PropertyGroup kGroupTextGutter;
extern const PropertyGroup kGroupTextLayoutGrid;
extern const PropertyGroup kGroupTextColumns;
extern const PropertyGroup kGroupTextColumn;
extern const PropertyGroup kGroupTextLineNum;
extern const PropertyGroup kGroupTextPageNum;
extern const PropertyGroup kGroupTextBin;
extern const PropertyGroup kGroupTextHeaderPos;
extern const PropertyGroup kGroupTextTablePosition;
extern const PropertyGroup kGroupTextHeight;
extern const PropertyGroup kGroupTextCellMargin;
extern const PropertyGroup kGroupTextBorders;
extern const PropertyGroup kGroupTextDiagonals;
extern const PropertyGroup kGroupTextDiagonal;
extern const PropertyGroup kGroupTextAnchorPosition;
extern const PropertyGroup kGroupTextWrap;
extern const PropertyGroup kGroupTextAnchorMargin;
extern const PropertyGroup kGroupTextFrameMeasure;
extern const PropertyGroup kGroupTextFramePosition;
extern const PropertyGroup kGroupTextDistance;
extern const ElementEntry kEntryTextHeaderFirst;
extern const ElementEntry kEntryTextHeaderEven;
extern const ElementEntry kEntryTextHeaderOdd;
extern const ElementEntry kEntryTextFooterFirst;
extern const ElementEntry kEntryTextFooterEven;
extern const ElementEntry kEntryTextFooterOdd;
extern const ElementEntry kEntryTextFieldBegin;
extern const ElementEntry kEntryTextFieldCode;
extern const ElementEntry kEntryTextFieldEnd;
extern const ElementEntry kEntryTextInsertionBegin;
extern const ElementEntry kEntryTextInsertionEnd;
extern const ElementEntry kEntryTextDeletion;
extern const ElementEntry kEntryTextSpan;
extern const ElementEntry kEntryTextText;
extern const ElementEntry kEntryTextTab;
extern const ElementEntry kEntryTextLineBreak;
extern const ElementEntry kEntryTextColumnBreak;
extern const ElementEntry kEntryTextSpace;
extern const ElementEntry kEntryTextPageBreak;
extern const ElementEntry kEntryTextParaBreak;
extern const ElementEntry kEntryTextSectBreak;
extern const ElementEntry kEntryTextCitationBreak;
extern const ElementEntry kEntryTextDiagonal;
extern const ElementEntry kEntryTextFootnote;
extern const ElementEntry kEntryTextEndnote;
extern const ElementEntry kEntryTextRangeBegin;
extern const ElementEntry kEntryTextRangeEnd;
extern const ElementEntry kEntryTextHyperlinkBegin;
extern const ElementEntry kEntryTextHyperlinkEnd;
extern const ElementEntry kEntryTextAnnotationBegin;
extern const ElementEntry kEntryTextAnnotationEnd;
extern const ElementEntry kEntryTextSymbol;
extern const ElementEntry kEntryTextRow;
extern const ElementEntry kEntryTextCell;
extern const ElementEntry kEntryTextList;
extern const ElementEntry kEntryTextLevel;
extern const ElementEntry kEntryTextAnchor;

constexpr AttributeRecord kTextAlignGroupAttributes[] = {
    {0x03FF002A, "text:horizontal-align", SearchTableValue<xmlenum::ParagraphAlign>},
    {0x0303003D, "text:text-align", SearchTableValue<xmlenum::FontAlign>},
};
constinit const PropertyGroup kGroupTextAlign{kTextAlignGroupAttributes, {}};

constexpr AttributeRecord kTextIndentGroupAttributes[] = {
    {0x03FF0015, "text:left", IntegerValue},       {0x03FF0016, "text:left-relative", HundredthsValue},
    {0x03FF0017, "text:rigth", IntegerValue},      {0x03FF0018, "text:right-relative", HundredthsValue},
    {0x03FF0019, "text:first-line", IntegerValue}, {0x03FF001A, "text:first-line-relative", HundredthsValue},
};
constinit const PropertyGroup kGroupTextIndent{kTextIndentGroupAttributes, {}};

constexpr AttributeRecord kTextLineSpacingGroupAttributes[] = {
    {0x03FF0014, "text:type", NameArrayValue<xmlenum::LineSpacingRule>},
    {0x03FF003D, "text:value", LineSpacingAmountValue},
};
constinit const PropertyGroup kGroupTextLineSpacing{kTextLineSpacingGroupAttributes, {}};

constexpr AttributeRecord kTextParaSpacingGroupAttributes[] = {
    {0x03FF0030, "text:before", IntegerValue},      {0x03FF0038, "text:before-relative", HundredthsValue},
    {0x03FF0031, "text:after", IntegerValue},       {0x03FF0039, "text:after-relative", HundredthsValue},
    {0x03FF003A, "text:before-auto", BooleanValue}, {0x03FF003B, "text:after-auto", BooleanValue},
    {0x03FF003C, "text:context", BooleanValue},
};
constinit const PropertyGroup kGroupTextParaSpacing{kTextParaSpacingGroupAttributes, {}};

constexpr PropertyRecord kTextTabsGroupProperties[] = {
    {0x0303005B, "text:tab", nullptr, nullptr, &kGroupTextTab},
};
constinit const PropertyGroup kGroupTextTabs{{}, kTextTabsGroupProperties};

constexpr AttributeRecord kTextTabGroupAttributes[] = {
    {0x03FF000E, "text:position", IntegerValue},
    {0x03FF0014, "text:type", NameArrayValue<xmlenum::TabAlign>},
    {0x0303005C, "text:leader", TextValue},
};
constinit const PropertyGroup kGroupTextTab{kTextTabGroupAttributes, {}};

constexpr AttributeRecord kTextListInfoGroupAttributes[] = {
    {0x00000002, "text:list-id", IdentifierValue<kPrefixL>},
    {0x0303006E, "text:list-level", IntegerValue},
    {0x03FF000F, "text:restart", BooleanValue},
    {0x03FF000D, "text:start", IntegerValue},
    {0x0303006F, "text:list-size-relative", HundredthsValue},
    {0x03030070, "text:list-color", ColourValue},
};
constinit const PropertyGroup kGroupTextListInfo{kTextListInfoGroupAttributes, {}};

constexpr AttributeRecord kTextFontGroupAttributes[] = {
    {0x0304007C, "text:font-latin", IdentifierValue<kPrefixF>},
    {0x0304007D, "text:font-asian", IdentifierValue<kPrefixF>},
    {0x0304007E, "text:font-complex", IdentifierValue<kPrefixF>},
    {0x03040083, "text:use-font", BooleanValue},
    {0x0304007F, "text:font-size", FontSizeValue},
    {0x03040080, "text:font-color", ColourValue},
};
constinit const PropertyGroup kGroupTextFont{kTextFontGroupAttributes, {}};

constexpr AttributeRecord kTextUnderlineGroupAttributes[] = {
    {0x03FF0014, "text:type", SearchTableValue<xmlenum::BorderLineStyle>},
    {0x03040085, "text:underline-word", BooleanValue},
    {0x03FF0021, "text:color", ColourValue},
};
constinit const PropertyGroup kGroupTextUnderline{kTextUnderlineGroupAttributes, {}};

constexpr AttributeRecord kTextEmphasizeGroupAttributes[] = {
    {0x03FF0014, "text:type", SearchTableValue<xmlenum::EmphasisMarkKind>},
    {0x0304008B, "text:emphasize-word", BooleanValue},
    {0x03FF0021, "text:color", ColourValue},
};
constinit const PropertyGroup kGroupTextEmphasize{kTextEmphasizeGroupAttributes, {}};

constexpr AttributeRecord kTextLangGroupAttributes[] = {
    {0x03FF0044, "text:default", IntegerValue},
    {0x03FF0045, "text:fareast", IntegerValue},
};
constinit const PropertyGroup kGroupTextLang{kTextLangGroupAttributes, {}};

constexpr PropertyRecord kTextTypographyGroupProperties[] = {
    {0x03010007, "text:no-linebreak-start", nullptr, TextValue, nullptr},
    {0x03010008, "text:no-linebreak-end", nullptr, TextValue, nullptr},
    {0x03010009, "text:kerning-punct", nullptr, BooleanValue, nullptr},
    {0x0301000A, "text:kinsoku-for-justification", nullptr, SearchTableValue<xmlenum::PunctuationCompression>, nullptr},
};
constinit const PropertyGroup kGroupTextTypography{{}, kTextTypographyGroupProperties};

constexpr PropertyRecord kTextCompatibilityGroupProperties[] = {
    {0x0301000C, "text:dont-snap-grid-in-table", nullptr, BooleanValue, nullptr},
    {0x0301000D, "text:wrap-trail-spaces", nullptr, BooleanValue, nullptr},
    {0x0301000E, "text:no-column-balance", nullptr, BooleanValue, nullptr},
    {0x0301000F, "text:no-para-spacing-merge", nullptr, BooleanValue, nullptr},
    {0x03010010, "text:expand-shift-return", nullptr, BooleanValue, nullptr},
    {0x03010011, "text:balance-sb-db-width", nullptr, BooleanValue, nullptr},
    {0x03010012, "text:text_draw_underlines_spaces", nullptr, BooleanValue, nullptr},
    {0x03010013, "text:no-punc-wrap-in-chargrid", nullptr, BooleanValue, nullptr},
    {0x03010014, "text:text-dont-break-wrapped-tables", nullptr, BooleanValue, nullptr},
};
constinit const PropertyGroup kGroupTextCompatibility{{}, kTextCompatibilityGroupProperties};

constexpr AttributeRecord kTextFootnoteSettingGroupAttributes[] = {
    {0x03FF000D, "text:start", IntegerValue},
    {0x03FF000E, "text:position", SearchTableValue<xmlenum::FootnotePosition>},
    {0x03FF000F, "text:restart", SearchTableValue<xmlenum::NoteRestart>},
    {0x00000009, "text:format", SearchTableValue<xmlenum::NumberFormatKind>},
};
constinit const PropertyGroup kGroupTextFootnoteSetting{kTextFootnoteSettingGroupAttributes, {}};

constexpr AttributeRecord kTextEndnoteSettingGroupAttributes[] = {
    {0x03FF000D, "text:start", IntegerValue},
    {0x03FF000E, "text:position", SearchTableValue<xmlenum::EndnotePosition>},
    {0x03FF000F, "text:restart", SearchTableValue<xmlenum::NoteRestart>},
    {0x00000009, "text:format", SearchTableValue<xmlenum::NumberFormatKind>},
};
constinit const PropertyGroup kGroupTextEndnoteSetting{kTextEndnoteSettingGroupAttributes, {}};

constexpr AttributeRecord kTextGutterGroupAttributes[] = {
    {0x03FF000E, "text:position", NameArrayValue<xmlenum::GutterPosition>},
    {0x03FF0010, "text:distance", IntegerValue},
};
constinit const PropertyGroup kGroupTextGutter{kTextGutterGroupAttributes, {}};

constexpr AttributeRecord kTextLayoutGridGroupAttributes[] = {
    {0x03FF0011, "text:width", IntegerValue},
    {0x03FF0012, "text:height", IntegerValue},
    {0x0302001B, "text:mode", NameArrayValue<xmlenum::LayoutGridMode>},
};
constinit const PropertyGroup kGroupTextLayoutGrid{kTextLayoutGridGroupAttributes, {}};

constexpr AttributeRecord kTextColumnsGroupAttributes[] = {
    {0x0302001D, "text:equal-width", BooleanValue},
    {0x0302001E, "text:sep", SearchTableValue<xmlenum::BorderLineStyle>},
    {0x0302001F, "text:sep-with", IntegerValue},
    {0x03020020, "text:sep-color", ColourValue},
    {0x03020021, "text:count", IntegerValue},
};
constexpr PropertyRecord kTextColumnsGroupProperties[] = {
    {0x03020022, "text:column", nullptr, nullptr, &kGroupTextColumn},
};
constinit const PropertyGroup kGroupTextColumns{kTextColumnsGroupAttributes, kTextColumnsGroupProperties};

constexpr AttributeRecord kTextColumnGroupAttributes[] = {
    {0x03020030, "text:width", IntegerValue},
    {0x03FF0013, "text:space", IntegerValue},
};
constinit const PropertyGroup kGroupTextColumn{kTextColumnGroupAttributes, {}};

constexpr AttributeRecord kTextLineNumGroupAttributes[] = {
    {0x03FF000D, "text:start", IntegerValue},
    {0x03FF000F, "text:restart", SearchTableValue<xmlenum::LineNumberRestart>},
    {0x0302002B, "text:step", IntegerValue},
    {0x03FF0010, "text:distance", IntegerValue},
};
constinit const PropertyGroup kGroupTextLineNum{kTextLineNumGroupAttributes, {}};

constexpr AttributeRecord kTextPageNumGroupAttributes[] = {
    {0x03FF000D, "text:start", IntegerValue},
    {0x03FF000F, "text:restart", BooleanValue},
    {0x03020025, "text:title", BooleanValue},
    {0x03020026, "text:format", SearchTableValue<xmlenum::NumberFormatKind>},
    {0x03020027, "text:with-chapter-num", BooleanValue},
    {0x03020029, "text:chapter-style", IdentifierValue<kPrefixP>},
    {0x03020028, "text:chapter-sep", SearchTableValue<xmlenum::ChapterSeparator>},
};
constinit const PropertyGroup kGroupTextPageNum{kTextPageNumGroupAttributes, {}};

constexpr AttributeRecord kTextBinGroupAttributes[] = {
    {0x0302002D, "text:bin-first", IntegerValue},
    {0x0302002E, "text:bin-other", IntegerValue},
};
constinit const PropertyGroup kGroupTextBin{kTextBinGroupAttributes, {}};

constexpr AttributeRecord kTextHeaderPosGroupAttributes[] = {
    {0x03FF0010, "text:distance", IntegerValue},
    {0x03020031, "text:gap", IntegerValue},
};
constinit const PropertyGroup kGroupTextHeaderPos{kTextHeaderPosGroupAttributes, {}};

constexpr AttributeRecord kTextTablePositionGroupAttributes[] = {
    {0x00000014, "text:leftFromText", IntegerValue},
    {0x00000016, "text:rightFromText", IntegerValue},
    {0x00000015, "text:topFromText", IntegerValue},
    {0x00000017, "text:bottomFromText", IntegerValue},
    {0x00000018, "text:vertRel", NameArrayValue<xmlenum::HorizontalRelation>},
    {0x00000019, "text:horzRel", NameArrayValue<xmlenum::VerticalRelation>},
    {0x0000001A, "text:wrap", NameArrayValue<xmlenum::WrapMode>},
    {0x0000001B, "text:xPos", IntegerValue},
    {0x0000001C, "text:xPosSpec", SearchTableValue<xmlenum::VerticalPositionSpec>},
    {0x0000001D, "text:yPos", IntegerValue},
    {0x0000001E, "text:yPosSpec", SearchTableValue<xmlenum::HorizontalPositionSpec>},
    {0x0000001F, "text:overlap", BooleanValue},
};
constinit const PropertyGroup kGroupTextTablePosition{kTextTablePositionGroupAttributes, {}};

constexpr AttributeRecord kTextHeightGroupAttributes[] = {
    {0x00000001, "text:value", IntegerValue},
    {0x00000026, "text:rule", NameArrayValue<xmlenum::RowHeightRule>},
};
constinit const PropertyGroup kGroupTextHeight{kTextHeightGroupAttributes, {}};

constexpr AttributeRecord kTextCellMarginGroupAttributes[] = {
    {0x00000007, "text:top", IntegerValue},
    {0x00000006, "text:left", IntegerValue},
    {0x00000008, "text:right", IntegerValue},
    {0x00000009, "text:bottom", IntegerValue},
};
constinit const PropertyGroup kGroupTextCellMargin{kTextCellMarginGroupAttributes, {}};

constexpr PropertyRecord kTextBordersGroupProperties[] = {
    {0x00000006, "text:left", nullptr, nullptr, &kGroupOfficeBorder},
    {0x00000008, "text:right", nullptr, nullptr, &kGroupOfficeBorder},
    {0x00000007, "text:top", nullptr, nullptr, &kGroupOfficeBorder},
    {0x00000009, "text:bottom", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0000000D, "text:tr-bl", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0000000C, "text:tl-br", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0000000A, "text:vertInside", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0000000B, "text:horzInside", nullptr, nullptr, &kGroupOfficeBorder},
};
constinit const PropertyGroup kGroupTextBorders{{}, kTextBordersGroupProperties};

constexpr PropertyRecord kTextDiagonalsGroupProperties[] = {
    {0x00000033, "text:diagonal", nullptr, nullptr, &kGroupTextDiagonal},
};
constinit const PropertyGroup kGroupTextDiagonals{{}, kTextDiagonalsGroupProperties};

constexpr PropertyRecord kTextDiagonalGroupProperties[] = {
    {0x00000034, "text:from", nullptr, IntegerValue, nullptr},
    {0x00000035, "text:to", nullptr, IntegerValue, nullptr},
    {0x0000000F, "text:border", nullptr, nullptr, &kGroupOfficeBorder},
};
constinit const PropertyGroup kGroupTextDiagonal{{}, kTextDiagonalGroupProperties};

constexpr AttributeRecord kTextAnchorPositionGroupAttributes[] = {
    {0x03FF0029, "text:horizontal-position", IntegerValue},
    {0x03060015, "text:horizontal-position", NameArrayValue<xmlenum::AnchorHorizontalPosition>},
    {0x03FF002B, "text:horizontal-relative-to", NameArrayValue<xmlenum::HorizontalRelation>},
    {0x03FF002C, "text:vertical-position", IntegerValue},
    {0x03060016, "text:vertical-position", NameArrayValue<xmlenum::AnchorVerticalPosition>},
    {0x03FF002E, "text:vertical-relative-to", NameArrayValue<xmlenum::VerticalRelation>},
};
constinit const PropertyGroup kGroupTextAnchorPosition{kTextAnchorPositionGroupAttributes, {}};

constexpr AttributeRecord kTextWrapGroupAttributes[] = {
    {0x03060003, "text:wrap-mode", NameArrayValue<xmlenum::WrapMode>},
    {0x03060004, "text:text-wrap", NameArrayValue<xmlenum::WrapSide>},
    {0x03060005, "text:wrap-path", PointListValue},
};
constinit const PropertyGroup kGroupTextWrap{kTextWrapGroupAttributes, {}};

constexpr AttributeRecord kTextAnchorMarginGroupAttributes[] = {
    {0x03FF0027, "text:margin-top", IntegerValue},
    {0x03FF0025, "text:margin-left", IntegerValue},
    {0x03FF0026, "text:margin-right", IntegerValue},
    {0x03FF0028, "text:margin-bottom", IntegerValue},
};
constinit const PropertyGroup kGroupTextAnchorMargin{kTextAnchorMarginGroupAttributes, {}};

constexpr AttributeRecord kTextFrameMeasureGroupAttributes[] = {
    {0x03FF003F, "text:fixed", IntegerValue},
    {0x03FF0040, "text:at-least", IntegerValue},
};
constinit const PropertyGroup kGroupTextFrameMeasure{kTextFrameMeasureGroupAttributes, {}};

constexpr AttributeRecord kTextFramePositionGroupAttributes[] = {
    {0x03FF0029, "text:horizontal-position", IntegerValue},
    {0x03080005, "text:horizontal-position", SearchTableValue<xmlenum::VerticalPositionSpec>},
    {0x03FF002B, "text:horizontal-relative-to", NameArrayValue<xmlenum::HorizontalRelation>},
    {0x03FF002C, "text:vertical-position", IntegerValue},
    {0x03080006, "text:vertical-position", SearchTableValue<xmlenum::HorizontalPositionSpec>},
    {0x03FF002E, "text:vertical-relative-to", NameArrayValue<xmlenum::VerticalRelation>},
};
constinit const PropertyGroup kGroupTextFramePosition{kTextFramePositionGroupAttributes, {}};

constexpr AttributeRecord kTextDistanceGroupAttributes[] = {
    {0x03080001, "text:vertical", IntegerValue},
    {0x03080002, "text:horizontal", IntegerValue},
};
constinit const PropertyGroup kGroupTextDistance{kTextDistanceGroupAttributes, {}};

constexpr PropertyRecord kTextShapeAnchorGroupProperties[] = {
    {0x03FF0014, "text:type", nullptr, NameArrayValue<xmlenum::AnchorKind>, nullptr},
    {0x03FF0011, "text:width", nullptr, IntegerValue, nullptr},
    {0x03FF0012, "text:height", nullptr, IntegerValue, nullptr},
    {0x03FF001F, "text:lock", nullptr, BooleanValue, nullptr},
    {0x03060006, "text:allow-overlap", nullptr, BooleanValue, nullptr},
    {0x03060001, "text:z-index", nullptr, IntegerValue, nullptr},
    {0x03060007, "text:behind", nullptr, IntegerValue, nullptr},
    {0x0306000B, "text:is-inline-shape", nullptr, BooleanValue, nullptr},
    {0x03060008, "text:position", nullptr, nullptr, &kGroupTextAnchorPosition},
    {0x03060009, "text:wrap", nullptr, nullptr, &kGroupTextWrap},
    {0x0306000A, "text:margin", nullptr, nullptr, &kGroupTextAnchorMargin},
};
constinit const PropertyGroup kGroupTextShapeAnchor{{}, kTextShapeAnchorGroupProperties};

constexpr PropertyRecord kTextSettingsProperties[] = {
    {0x010D0002, "text:view", nullptr, IntegerValue, nullptr},
    {0x010D0003, "text:zoom", nullptr, HundredthsValue, nullptr},
    {0x010D0004, "text:track-change", nullptr, BooleanValue, nullptr},
    {0x03010005, "text:default-tab-pos", nullptr, IntegerValue, nullptr},
    {0x03010006, "text:typography", nullptr, nullptr, &kGroupTextTypography},
    {0x0301000B, "text:compatibility", nullptr, nullptr, &kGroupTextCompatibility},
};
constinit const ElementEntry kEntryTextSettings{
    .attributes = {}, .properties = kTextSettingsProperties, .id = 0x0200000D, .name = "text:settings", .children = {}};

constexpr PropertyRecord kTextSectProperties[] = {
    {0x00000004, "text:sect-type", nullptr, SearchTableValue<xmlenum::SectionStart>, nullptr},
    {0x03020013, "text:mirror-page-margin", nullptr, BooleanValue, nullptr},
    {0x03020014, "text:merge-page", nullptr, BooleanValue, nullptr},
    {0x03020015, "text:different-first", nullptr, BooleanValue, nullptr},
    {0x03020016, "text:different-odd-even", nullptr, BooleanValue, nullptr},
    {0x01000045, "office:print-orientation", nullptr, NameArrayValue<xmlenum::PageOrientation>, nullptr},
    {0x03020017, "text:text-flow-direction", nullptr, SearchTableValue<xmlenum::TextFlowDirection>, nullptr},
    {0x03FF002D, "text:vertical-align", nullptr, SearchTableValue<xmlenum::PageVerticalAlign>, nullptr},
    {0x0302000B, "text:footnote-setting", nullptr, nullptr, &kGroupTextFootnoteSetting},
    {0x0302000C, "text:endnote-setting", nullptr, nullptr, &kGroupTextEndnoteSetting},
    {0x03020010, "text:gutter", nullptr, nullptr, &kGroupTextGutter},
    {0x0100003D, "office:page", nullptr, nullptr, &kGroupOfficePage},
    {0x01000040, "office:page-margin", nullptr, nullptr, &kGroupOfficePageMargin},
    {0x01000046, "office:borders", nullptr, nullptr, &kGroupOfficeBorders},
    {0x0901000B, "draw:fill", nullptr, nullptr, &kGroupDrawFill},
    {0x03020018, "text:layout-grid", nullptr, nullptr, &kGroupTextLayoutGrid},
    {0x0302001C, "text:columns", nullptr, nullptr, &kGroupTextColumns},
    {0x0302002A, "text:line-num", nullptr, nullptr, &kGroupTextLineNum},
    {0x03020024, "text:page-num", nullptr, nullptr, &kGroupTextPageNum},
    {0x0302002C, "text:bin", nullptr, nullptr, &kGroupTextBin},
    {0x0302002F, "text:header-pos", nullptr, nullptr, &kGroupTextHeaderPos},
    {0x03020030, "text:footer-pos", nullptr, nullptr, &kGroupTextHeaderPos},
};
constexpr const ElementEntry* kTextSectChildren[] = {&kEntryTextHeaderEven,  &kEntryTextHeaderOdd,
                                                     &kEntryTextFooterEven,  &kEntryTextFooterOdd,
                                                     &kEntryTextHeaderFirst, &kEntryTextFooterFirst};
constinit const ElementEntry kEntryTextSect{.attributes = {},
                                            .properties = kTextSectProperties,
                                            .id = 0x0200000B,
                                            .name = "text:sect",
                                            .children = kTextSectChildren};

constexpr const ElementEntry* kTextHeaderFirstChildren[] = {&kEntryTextP, &kEntryTextTable, &kEntryTextFrame};
constinit const ElementEntry kEntryTextHeaderFirst{.attributes = {},
                                                   .properties = {},
                                                   .id = 0x03020038,
                                                   .name = "text:header-first",
                                                   .children = kTextHeaderFirstChildren};

constinit const ElementEntry kEntryTextHeaderEven{.attributes = {},
                                                  .properties = {},
                                                  .id = 0x03020034,
                                                  .name = "text:header-even",
                                                  .children = kTextHeaderFirstChildren};

constinit const ElementEntry kEntryTextHeaderOdd{.attributes = {},
                                                 .properties = {},
                                                 .id = 0x03020035,
                                                 .name = "text:header-odd",
                                                 .children = kTextHeaderFirstChildren};

constinit const ElementEntry kEntryTextFooterFirst{.attributes = {},
                                                   .properties = {},
                                                   .id = 0x03020039,
                                                   .name = "text:footer-first",
                                                   .children = kTextHeaderFirstChildren};

constinit const ElementEntry kEntryTextFooterEven{.attributes = {},
                                                  .properties = {},
                                                  .id = 0x03020036,
                                                  .name = "text:footer-even",
                                                  .children = kTextHeaderFirstChildren};

constinit const ElementEntry kEntryTextFooterOdd{.attributes = {},
                                                 .properties = {},
                                                 .id = 0x03020037,
                                                 .name = "text:footer-odd",
                                                 .children = kTextHeaderFirstChildren};

constexpr const ElementEntry* kTextChapterChildren[] = {&kEntryTextSect, &kEntryTextP, &kEntryTextTable,
                                                        &kEntryTextFrame, &kEntryTextChapter};
constinit const ElementEntry kEntryTextChapter{
    .attributes = {}, .properties = {}, .id = 0x0200000C, .name = "text:chapter", .children = kTextChapterChildren};

constexpr AttributeRecord kTextPAttributes[] = {
    {0x00000006, "text:style", IdentifierValue<kPrefixP>},
};
constexpr PropertyRecord kTextPProperties[] = {
    {0x0303005D, "text:keep-lines", nullptr, BooleanValue, nullptr},
    {0x0303005E, "text:keep-next", nullptr, BooleanValue, nullptr},
    {0x0303005F, "text:page-break-before", nullptr, BooleanValue, nullptr},
    {0x03030060, "text:suppress-line-number", nullptr, BooleanValue, nullptr},
    {0x03030061, "text:suppress-auto-hyphens", nullptr, BooleanValue, nullptr},
    {0x03030062, "text:widows", nullptr, IntegerValue, nullptr},
    {0x03030063, "text:orphans", nullptr, IntegerValue, nullptr},
    {0x03030064, "text:kinsoku", nullptr, BooleanValue, nullptr},
    {0x03030065, "text:break-in-word", nullptr, BooleanValue, nullptr},
    {0x03030066, "text:overflow-punct", nullptr, BooleanValue, nullptr},
    {0x03030067, "text:top-line-punct", nullptr, BooleanValue, nullptr},
    {0x03030068, "text:autospace_de", nullptr, BooleanValue, nullptr},
    {0x03030074, "text:autospace_dn", nullptr, BooleanValue, nullptr},
    {0x03030069, "text:snap-to-grid", nullptr, BooleanValue, nullptr},
    {0x0303006A, "text:auto-right-indent", nullptr, BooleanValue, nullptr},
    {0x03FF001E, "text:outline", nullptr, IntegerValue, nullptr},
    {0x03030071, "text:align", nullptr, nullptr, &kGroupTextAlign},
    {0x03FF001C, "text:indent", nullptr, nullptr, &kGroupTextIndent},
    {0x03030045, "text:line-spacing", nullptr, nullptr, &kGroupTextLineSpacing},
    {0x03030073, "text:para-spacing", nullptr, nullptr, &kGroupTextParaSpacing},
    {0x0303005A, "text:tabs", nullptr, nullptr, &kGroupTextTabs},
    {0x0303006C, "text:list-info", nullptr, nullptr, &kGroupTextListInfo},
    {0x0901000B, "draw:fill", nullptr, nullptr, &kGroupDrawFill},
    {0x01000046, "office:borders", nullptr, nullptr, &kGroupOfficeBorders},
};
constexpr const ElementEntry* kTextPChildren[] = {
    &kEntryTextSpan,           &kEntryTextFieldBegin,   &kEntryTextFieldEnd, &kEntryTextFieldCode,
    &kEntryTextInsertionBegin, &kEntryTextInsertionEnd, &kEntryTextDeletion};
constinit const ElementEntry kEntryTextP{.attributes = kTextPAttributes,
                                         .properties = kTextPProperties,
                                         .id = 0x02000009,
                                         .name = "text:p",
                                         .propertyWrapper = "text:p-prop",
                                         .children = kTextPChildren};

constexpr AttributeRecord kTextFieldBeginAttributes[] = {
    {0x03FF0014, "text:type", SearchTableValue<xmlenum::FieldKind>},
    {0x03FF001F, "text:lock", BooleanValue},
};
constinit const ElementEntry kEntryTextFieldBegin{.attributes = kTextFieldBeginAttributes,
                                                  .properties = {},
                                                  .id = 0x03030002,
                                                  .name = "text:field-begin",
                                                  .children = {}};

constexpr const ElementEntry* kTextFieldCodeChildren[] = {&kEntryTextP, &kEntryTextSect, &kEntryTextFrame,
                                                          &kEntryTextTable};
constinit const ElementEntry kEntryTextFieldCode{.attributes = {},
                                                 .properties = {},
                                                 .id = 0x03030003,
                                                 .name = "text:field-code",
                                                 .children = kTextFieldCodeChildren};

constinit const ElementEntry kEntryTextFieldEnd{
    .attributes = {}, .properties = {}, .id = 0x03030004, .name = "text:field-end", .children = {}};

constexpr AttributeRecord kTextInsertionBeginAttributes[] = {
    {0x03030078, "text:change-info", IdentifierValue<kPrefixCI>},
};
constinit const ElementEntry kEntryTextInsertionBegin{.attributes = kTextInsertionBeginAttributes,
                                                      .properties = {},
                                                      .id = 0x03030005,
                                                      .name = "text:insertion-begin",
                                                      .children = {}};

constinit const ElementEntry kEntryTextInsertionEnd{
    .attributes = {}, .properties = {}, .id = 0x03030006, .name = "text:insertion-end", .children = {}};

constexpr AttributeRecord kTextDeletionAttributes[] = {
    {0x03030078, "text:change-info", IdentifierValue<kPrefixCI>},
};
constinit const ElementEntry kEntryTextDeletion{.attributes = kTextDeletionAttributes,
                                                .properties = {},
                                                .id = 0x03030007,
                                                .name = "text:deletion",
                                                .children = kTextFieldCodeChildren};

constexpr AttributeRecord kTextSpanAttributes[] = {
    {0x00000006, "text:style", IdentifierValue<kPrefixS>},
};
constexpr PropertyRecord kTextSpanProperties[] = {
    {0x0304008C, "text:bold", nullptr, ToggleValue, nullptr},
    {0x0304008D, "text:italic", nullptr, ToggleValue, nullptr},
    {0x0304008E, "text:vanish", nullptr, ToggleValue, nullptr},
    {0x03FF001E, "text:outline", nullptr, ToggleValue, nullptr},
    {0x03040093, "text:shadow", nullptr, ToggleValue, nullptr},
    {0x03040095, "text:letter-spacing", nullptr, IntegerValue, nullptr},
    {0x03040096, "text:letter-kerning", nullptr, IntegerValue, nullptr},
    {0x03040097, "text:scale", nullptr, HundredthsValue, nullptr},
    {0x03040098, "text:char-snap-to-grid", nullptr, BooleanValue, nullptr},
    {0x0304009A, "text:position", nullptr, IntegerValue, nullptr},
    {0x0304009B, "text:script-position", nullptr, NameArrayValue<xmlenum::ScriptPosition>, nullptr},
    {0x03040090, "text:strike", "text:type", NameArrayValue<xmlenum::StrikeKind>, nullptr},
    {0x03040091, "text:relief", "text:type", NameArrayValue<xmlenum::ReliefKind>, nullptr},
    {0x03040092, "text:highlight", "text:color", ColourValue, nullptr},
    {0x03040094, "text:special-char", "text:type", NameArrayValue<xmlenum::CapsKind>, nullptr},
    {0x0304007B, "text:font", nullptr, nullptr, &kGroupTextFont},
    {0x03040084, "text:underline", nullptr, nullptr, &kGroupTextUnderline},
    {0x0304008A, "text:emphasize", nullptr, nullptr, &kGroupTextEmphasize},
    {0x01000047, "office:border", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0901000B, "draw:fill", nullptr, nullptr, &kGroupDrawFill},
    {0x0304009C, "text:lang", nullptr, nullptr, &kGroupTextLang},
};
constexpr const ElementEntry* kTextSpanChildren[] = {
    &kEntryTextText,         &kEntryTextFootnote,        &kEntryTextEndnote,       &kEntryDrawShape,
    &kEntryDrawGroup,        &kEntryTextRangeBegin,      &kEntryTextRangeEnd,      &kEntryTextHyperlinkBegin,
    &kEntryTextHyperlinkEnd, &kEntryTextAnnotationBegin, &kEntryTextAnnotationEnd, &kEntryTextLineBreak,
    &kEntryTextPageBreak,    &kEntryTextParaBreak,       &kEntryTextSectBreak,     &kEntryTextColumnBreak,
    &kEntryTextTab,          &kEntryTextSpace,           &kEntryTextSymbol,        &kEntryTextCitationBreak};
constinit const ElementEntry kEntryTextSpan{.attributes = kTextSpanAttributes,
                                            .properties = kTextSpanProperties,
                                            .id = 0x0200000E,
                                            .name = "text:span",
                                            .propertyWrapper = "text:span-prop",
                                            .children = kTextSpanChildren};

constinit const ElementEntry kEntryTextText{
    .attributes = {}, .properties = {}, .id = 0xCFCC0007, .name = "text:text", .children = {}};

constinit const ElementEntry kEntryTextTab{
    .attributes = {}, .properties = {}, .id = 0xCFCC0000, .name = "text:tab", .children = {}};

constinit const ElementEntry kEntryTextLineBreak{
    .attributes = {}, .properties = {}, .id = 0xCFCC0001, .name = "text:line-break", .children = {}};

constinit const ElementEntry kEntryTextColumnBreak{
    .attributes = {}, .properties = {}, .id = 0xCFCC0002, .name = "text:column-break", .children = {}};

constinit const ElementEntry kEntryTextSpace{
    .attributes = {}, .properties = {}, .id = 0xCFCC0003, .name = "text:space", .children = {}};

constinit const ElementEntry kEntryTextPageBreak{
    .attributes = {}, .properties = {}, .id = 0xCFCC0004, .name = "text:page-break", .children = {}};

constinit const ElementEntry kEntryTextParaBreak{
    .attributes = {}, .properties = {}, .id = 0xCFCC0005, .name = "text:para-break", .children = {}};

constinit const ElementEntry kEntryTextSectBreak{
    .attributes = {}, .properties = {}, .id = 0xCFCC0006, .name = "text:sect-break", .children = {}};

constinit const ElementEntry kEntryTextCitationBreak{
    .attributes = {}, .properties = {}, .id = 0x0304000D, .name = "text:citation-break", .children = {}};

constinit const ElementEntry kEntryTextDiagonal{
    .attributes = {}, .properties = {}, .id = 0x00000033, .name = "text:diagonal", .children = {}};

constexpr AttributeRecord kTextFootnoteAttributes[] = {
    {0x030A0001, "text:custom-citation-reference", BooleanValue},
};
constinit const ElementEntry kEntryTextFootnote{.attributes = kTextFootnoteAttributes,
                                                .properties = {},
                                                .id = 0x03040003,
                                                .name = "text:footnote",
                                                .children = kTextHeaderFirstChildren};

constexpr AttributeRecord kTextEndnoteAttributes[] = {
    {0x030A0001, "text:custom-citation-reference", BooleanValue},
};
constinit const ElementEntry kEntryTextEndnote{.attributes = kTextEndnoteAttributes,
                                               .properties = {},
                                               .id = 0x03040004,
                                               .name = "text:endnote",
                                               .children = kTextHeaderFirstChildren};

constexpr AttributeRecord kTextRangeBeginAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixRG>},
    {0x03FF0014, "text:type", NameArrayValue<xmlenum::RangeKind>},
};
constinit const ElementEntry kEntryTextRangeBegin{.attributes = kTextRangeBeginAttributes,
                                                  .properties = {},
                                                  .id = 0x03040005,
                                                  .name = "text:range-begin",
                                                  .children = {}};

constexpr AttributeRecord kTextRangeEndAttributes[] = {
    {0x00000002, "text:range-begin", IdentifierValue<kPrefixRG>},
};
constinit const ElementEntry kEntryTextRangeEnd{.attributes = kTextRangeEndAttributes,
                                                .properties = {},
                                                .id = 0x03040006,
                                                .name = "text:range-end",
                                                .children = {}};

constexpr AttributeRecord kTextHyperlinkBeginAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixH>},
    {0x03FF0022, "text:hyperlink-info", IdentifierValue<kPrefixHI>},
};
constinit const ElementEntry kEntryTextHyperlinkBegin{.attributes = kTextHyperlinkBeginAttributes,
                                                      .properties = {},
                                                      .id = 0x03040007,
                                                      .name = "text:hyperlink-begin",
                                                      .children = {}};

constexpr AttributeRecord kTextHyperlinkEndAttributes[] = {
    {0x00000002, "text:hyperlink-begin", IdentifierValue<kPrefixH>},
};
constinit const ElementEntry kEntryTextHyperlinkEnd{.attributes = kTextHyperlinkEndAttributes,
                                                    .properties = {},
                                                    .id = 0x03040008,
                                                    .name = "text:hyperlink-end",
                                                    .children = {}};

constexpr AttributeRecord kTextAnnotationBeginAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixA>},
    {0x03FF0022, "text:annotation-info", IdentifierValue<kPrefixAI>},
};
constinit const ElementEntry kEntryTextAnnotationBegin{.attributes = kTextAnnotationBeginAttributes,
                                                       .properties = {},
                                                       .id = 0x03040009,
                                                       .name = "text:annotation-begin",
                                                       .children = {}};

constexpr AttributeRecord kTextAnnotationEndAttributes[] = {
    {0x00000002, "text:annotation-begin", IdentifierValue<kPrefixA>},
};
constinit const ElementEntry kEntryTextAnnotationEnd{.attributes = kTextAnnotationEndAttributes,
                                                     .properties = {},
                                                     .id = 0x0304000A,
                                                     .name = "text:annotation-end",
                                                     .children = {}};

constexpr AttributeRecord kTextSymbolAttributes[] = {
    {0x03090001, "text:symbol-font", IdentifierValue<kPrefixF>},
    {0x03FF0023, "text:symbol-code", IntegerValue},
};
constinit const ElementEntry kEntryTextSymbol{
    .attributes = kTextSymbolAttributes, .properties = {}, .id = 0x0304000B, .name = "text:symbol", .children = {}};

constexpr PropertyRecord kTextTableProperties[] = {
    {0x00000013, "text:position", nullptr, nullptr, &kGroupTextTablePosition},
};
constexpr const ElementEntry* kTextTableChildren[] = {&kEntryTextRow};
constinit const ElementEntry kEntryTextTable{.attributes = {},
                                             .properties = kTextTableProperties,
                                             .id = 0x00000012,
                                             .name = "text:table",
                                             .children = kTextTableChildren};

constexpr AttributeRecord kTextRowAttributes[] = {
    {0x00000022, "text:noSplit", BooleanValue},
    {0x00000023, "text:headerRow", BooleanValue},
    {0x00000024, "text:width", IntegerValue},
    {0x00000027, "text:fixLayout", BooleanValue},
    {0x00000028, "text:align", NameArrayValue<xmlenum::BlockAlign>},
    {0x00000029, "text:leftIndent", IntegerValue},
    {0x0000002A, "text:cellSpacing", IntegerValue},
};
constexpr PropertyRecord kTextRowProperties[] = {
    {0x00000025, "text:height", nullptr, nullptr, &kGroupTextHeight},
    {0x0000002B, "text:cellMargin", nullptr, nullptr, &kGroupTextCellMargin},
    {0x0000000E, "text:borders", nullptr, nullptr, &kGroupTextBorders},
    {0x0901000B, "draw_fill", nullptr, nullptr, &kGroupDrawFill},
};
constexpr const ElementEntry* kTextRowChildren[] = {&kEntryTextCell};
constinit const ElementEntry kEntryTextRow{.attributes = kTextRowAttributes,
                                           .properties = kTextRowProperties,
                                           .id = 0x00000020,
                                           .name = "text:row",
                                           .children = kTextRowChildren};

constexpr AttributeRecord kTextCellAttributes[] = {
    {0x00000024, "text:width", IntegerValue},
    {0x0000002C, "text:vertAlign", SearchTableValue<xmlenum::CellVerticalAlign>},
    {0x00000011, "text:textFlow", SearchTableValue<xmlenum::TextFlowDirection>},
    {0x0000002F, "text:horzMerge", SearchTableValue<xmlenum::HorizontalMerge>},
    {0x0000002E, "text:vertMerge", SearchTableValue<xmlenum::VerticalMerge>},
    {0x00000030, "text:noWrap", BooleanValue},
    {0x00000031, "text:fitText", BooleanValue},
};
constexpr PropertyRecord kTextCellProperties[] = {
    {0x0000002D, "text:margin", nullptr, nullptr, &kGroupTextCellMargin},
    {0x0000000E, "office:borders", nullptr, nullptr, &kGroupTextBorders},
    {0x0901000B, "draw:fill", nullptr, nullptr, &kGroupDrawFill},
    {0x00000032, "text:diagonals", nullptr, nullptr, &kGroupTextDiagonals},
};
constexpr const ElementEntry* kTextCellChildren[] = {&kEntryTextP, &kEntryTextFrame, &kEntryTextTable,
                                                     &kEntryTextDiagonal};
constinit const ElementEntry kEntryTextCell{.attributes = kTextCellAttributes,
                                            .properties = kTextCellProperties,
                                            .id = 0x00000036,
                                            .name = "text:cell",
                                            .children = kTextCellChildren};

constexpr const ElementEntry* kTextListsChildren[] = {&kEntryTextList};
constinit const ElementEntry kEntryTextLists{
    .attributes = {}, .properties = {}, .id = 0x02000008, .name = "text:lists", .children = kTextListsChildren};

constexpr AttributeRecord kTextListAttributes[] = {
    {0x00000002, "text:id", IdentifierValue<kPrefixL>},
    {0x03070013, "text:list-gid", IntegerValue},
    {0x00000003, "text:name", TextValue},
};
constexpr const ElementEntry* kTextListChildren[] = {&kEntryTextLevel};
constinit const ElementEntry kEntryTextList{.attributes = kTextListAttributes,
                                            .properties = {},
                                            .id = 0x03070001,
                                            .name = "text:list",
                                            .children = kTextListChildren};

constexpr AttributeRecord kTextLevelAttributes[] = {
    {0x03FF003D, "text:value", IntegerValue},
};
constexpr PropertyRecord kTextLevelProperties[] = {
    {0x03040099, "text:span-prop", nullptr, nullptr, &kGroupTextSpanProp},
    {0x03FF001C, "text:indent", nullptr, nullptr, &kGroupTextIndent},
    {0x03070003, "text:link-style", nullptr, IdentifierValue<kPrefixP>, nullptr},
    {0x0303005B, "text:tab", nullptr, IntegerValue, nullptr},
    {0x00000009, "text:number-style", nullptr, SearchTableValue<xmlenum::NumberFormatKind>, nullptr},
    {0x03070004, "text:number-format", nullptr, TextValue, nullptr},
    {0x03FF001B, "text:align", nullptr, NameArrayValue<xmlenum::BlockAlign>, nullptr},
    {0x03FF000D, "text:start", nullptr, IntegerValue, nullptr},
    {0x03FF000F, "text:restart", nullptr, BooleanValue, nullptr},
    {0x03070005, "text:follow-char", nullptr, NameArrayValue<xmlenum::FollowChar>, nullptr},
    {0x03070006, "text:legal", nullptr, BooleanValue, nullptr},
    {0x03070007, "text:restart-after-level", nullptr, IntegerValue, nullptr},
    {0x03FF0037, "text:image-source", nullptr, IdentifierValue<kPrefixMI>, nullptr},
};
constinit const ElementEntry kEntryTextLevel{.attributes = kTextLevelAttributes,
                                             .properties = kTextLevelProperties,
                                             .id = 0x03070002,
                                             .name = "text:level",
                                             .children = {}};

constexpr PropertyRecord kTextAnchorProperties[] = {
    {0x03FF0014, "text:type", nullptr, NameArrayValue<xmlenum::AnchorKind>, nullptr},
    {0x03FF0011, "text:width", nullptr, IntegerValue, nullptr},
    {0x03FF0012, "text:height", nullptr, IntegerValue, nullptr},
    {0x03FF001F, "text:lock", nullptr, BooleanValue, nullptr},
    {0x03060006, "text:allow-overlap", nullptr, BooleanValue, nullptr},
    {0x03060001, "text:z-index", nullptr, IntegerValue, nullptr},
    {0x03060007, "text:behind", nullptr, IntegerValue, nullptr},
    {0x03060008, "text:position", nullptr, nullptr, &kGroupTextAnchorPosition},
    {0x03060009, "text:wrap", nullptr, nullptr, &kGroupTextWrap},
    {0x0306000A, "text:margin", nullptr, nullptr, &kGroupTextAnchorMargin},
};
constexpr const ElementEntry* kTextAnchorChildren[] = {&kEntryDrawShape, &kEntryDrawGroup};
constinit const ElementEntry kEntryTextAnchor{.attributes = {},
                                              .properties = kTextAnchorProperties,
                                              .id = 0x0304000C,
                                              .name = "text:anchor",
                                              .propertyWrapper = "text:anchor-prop",
                                              .children = kTextAnchorChildren};

constexpr PropertyRecord kTextFrameProperties[] = {
    {0x03FF0014, "text:type", nullptr, SearchTableValue<xmlenum::TextFlowKind>, nullptr},
    {0x03FF002F, "text:wrap", nullptr, SearchTableValue<xmlenum::FrameWrap>, nullptr},
    {0x03FF001F, "text:lock", nullptr, BooleanValue, nullptr},
    {0x03080007, "text:drop-cap", nullptr, SearchTableValue<xmlenum::DropCapKind>, nullptr},
    {0x01020025, "text:lines", nullptr, IntegerValue, nullptr},
    {0x03080003, "text:width", nullptr, nullptr, &kGroupTextFrameMeasure},
    {0x03FF0012, "text:height", nullptr, nullptr, &kGroupTextFrameMeasure},
    {0x03080004, "text:position", nullptr, nullptr, &kGroupTextFramePosition},
    {0x03FF0010, "text:distance", nullptr, nullptr, &kGroupTextDistance},
};
constexpr const ElementEntry* kTextFrameChildren[] = {&kEntryTextP, &kEntryTextTable};
constinit const ElementEntry kEntryTextFrame{.attributes = {},
                                             .properties = kTextFrameProperties,
                                             .id = 0x0200000F,
                                             .name = "text:frame",
                                             .propertyWrapper = "text:frame-prop",
                                             .children = kTextFrameChildren};

}  // namespace xmlvocab
