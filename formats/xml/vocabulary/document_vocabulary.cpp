// The document frame: the root "office:document", document information,
// users, bookmarks, hyperlinks, change records, mediums, styles, fonts,
// annotations and the body, with the page, border and character-property
// groups that the other vocabularies share.
//
// Constant data: the order of every table is the order of the output;
// names are written exactly as they stand. Entries and groups declared
// first are defined further down in this file.

#include "formats/xml/value_writers.h"
#include "formats/xml/vocabulary/enumerations.h"
#include "formats/xml/vocabulary/vocabulary_parts.h"

namespace xmlvocab {

extern const PropertyGroup kGroupOfficeKeyword;
extern const ElementEntry kEntryOfficeMeta;
extern const ElementEntry kEntryOfficeCustomMetas;
extern const ElementEntry kEntryOfficeCustomMeta;
extern const ElementEntry kEntryOfficeUsers;
extern const ElementEntry kEntryOfficeUser;
extern const ElementEntry kEntryOfficeBookmarks;
extern const ElementEntry kEntryOfficeBookmark;
extern const ElementEntry kEntryOfficeHyperlinks;
extern const ElementEntry kEntryOfficeHyperlink;
extern const ElementEntry kEntryOfficeChangeInfos;
extern const ElementEntry kEntryOfficeChangeInfo;
extern const ElementEntry kEntryOfficeMediums;
extern const ElementEntry kEntryOfficeImages;
extern const ElementEntry kEntryOfficeImage;
extern const ElementEntry kEntryOfficeOledatas;
extern const ElementEntry kEntryOfficeOledata;
extern const ElementEntry kEntryOfficeStyles;
extern const ElementEntry kEntryTextFonts;
extern const ElementEntry kEntryTextFont;
extern const ElementEntry kEntryTextPStyle;
extern const ElementEntry kEntryTextSpanStyle;
extern const ElementEntry kEntryTextTableStyle;
extern const ElementEntry kEntryOfficeAnnotations;
extern const ElementEntry kEntryOfficeAnnotation;
extern const ElementEntry kEntryOfficeBody;

constexpr AttributeRecord kOfficeBordersGroupAttributes[] = {
    {0x00000004, "office:type", NameArrayValue<xmlenum::BorderScope>},
};
constexpr PropertyRecord kOfficeBordersGroupProperties[] = {
    {0x01000049, "office:border-left", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0100004A, "office:border-right", nullptr, nullptr, &kGroupOfficeBorder},
    {0x01000048, "office:border-top", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0100004B, "office:border-bottom", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0100004D, "office:diagonal-up", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0100004E, "office:diagonal-down", nullptr, nullptr, &kGroupOfficeBorder},
    {0x0100004F, "office:border-between", nullptr, nullptr, &kGroupOfficeBorder},
    {0x01000050, "office:inside-vertical", nullptr, nullptr, &kGroupOfficeBorder},
    {0x01000051, "office:inside-horizontal", nullptr, nullptr, &kGroupOfficeBorder},
};
constinit const PropertyGroup kGroupOfficeBorders{kOfficeBordersGroupAttributes, kOfficeBordersGroupProperties};

constexpr AttributeRecord kOfficeBorderGroupAttributes[] = {
    {0x00000004, "office:type", SearchTableValue<xmlenum::BorderLineStyle>},
    {0x0100004C, "office:color", ColourValue},
    {0x01FF0001, "office:width", IntegerValue},
    {0x0100004D, "office:shadow", BooleanValue},
    {0x0100004E, "office:space", IntegerValue},
};
constinit const PropertyGroup kGroupOfficeBorder{kOfficeBorderGroupAttributes, {}};

constexpr PropertyRecord kTextSpanPropGroupProperties[] = {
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
constinit const PropertyGroup kGroupTextSpanProp{{}, kTextSpanPropGroupProperties};

constexpr AttributeRecord kOfficePageGroupAttributes[] = {
    {0x00000004, "office:page-type", IntegerValue},
    {0x0100003E, "office:width", IntegerValue},
    {0x0100003F, "office:height", IntegerValue},
};
constinit const PropertyGroup kGroupOfficePage{kOfficePageGroupAttributes, {}};

constexpr AttributeRecord kOfficePageMarginGroupAttributes[] = {
    {0x01000041, "office:margin-left", IntegerValue},
    {0x01000042, "office:margin-right", IntegerValue},
    {0x01000043, "office:margin-top", IntegerValue},
    {0x01000044, "office:margin-bottom", IntegerValue},
};
constinit const PropertyGroup kGroupOfficePageMargin{kOfficePageMarginGroupAttributes, {}};

constexpr PropertyRecord kOfficeKeywordGroupProperties[] = {
    {0x01020018, "office:keyword", nullptr, TextValue, nullptr},
};
constinit const PropertyGroup kGroupOfficeKeyword{{}, kOfficeKeywordGroupProperties};

constexpr AttributeRecord kOfficeDocumentAttributes[] = {
    {0x01010002, "office:class", SearchTableValue<xmlenum::DocumentClass>},
};
constexpr const ElementEntry* kOfficeDocumentChildren[] = {
    &kEntryOfficeMeta,   &kEntryOfficeUsers,       &kEntryOfficeBookmarks,   &kEntrySsColors,
    &kEntrySsNames,      &kEntryOfficeHyperlinks,  &kEntryOfficeChangeInfos, &kEntryOfficeMediums,
    &kEntryOfficeStyles, &kEntryOfficeAnnotations, &kEntryOfficeBody};
constinit const ElementEntry kEntryOfficeDocument{.attributes = kOfficeDocumentAttributes,
                                                  .properties = {},
                                                  .id = 0x01000000,
                                                  .name = "office:document",
                                                  .children = kOfficeDocumentChildren};

constexpr PropertyRecord kOfficeMetaProperties[] = {
    {0x0102000C, "office:title", nullptr, TextValue, nullptr},
    {0x0102000D, "office:subject", nullptr, TextValue, nullptr},
    {0x0102000E, "office:description", nullptr, TextValue, nullptr},
    {0x0102000F, "office:creator", nullptr, TextValue, nullptr},
    {0x0102001D, "office:created", nullptr, DateTimeValue, nullptr},
    {0x01020010, "office:version", nullptr, TextValue, nullptr},
    {0x01020011, "office:edit-time", nullptr, DateTimeValue, nullptr},
    {0x01020012, "office:generator", nullptr, TextValue, nullptr},
    {0x01020013, "office:author", nullptr, TextValue, nullptr},
    {0x01020014, "office:last-author", nullptr, TextValue, nullptr},
    {0x01020017, "office:keywords", nullptr, TextValue, nullptr},
    {0x0102001E, "office:last-saved", nullptr, DateTimeValue, nullptr},
    {0x01020031, "office:last-printed", nullptr, DateTimeValue, nullptr},
    {0x01020015, "office:category", nullptr, TextValue, nullptr},
    {0x01020016, "office:template", nullptr, TextValue, nullptr},
    {0x0102001B, "office:company", nullptr, TextValue, nullptr},
    {0x0102001C, "office:manager", nullptr, TextValue, nullptr},
    {0x0102001F, "office:pages", nullptr, IntegerValue, nullptr},
    {0x01020020, "office:words", nullptr, IntegerValue, nullptr},
    {0x01020021, "office:characters", nullptr, IntegerValue, nullptr},
    {0x01020022, "office:characterswithspaces", nullptr, IntegerValue, nullptr},
    {0x01020023, "office:chinese-characters", nullptr, IntegerValue, nullptr},
    {0x01020025, "office:lines", nullptr, IntegerValue, nullptr},
    {0x01020026, "office:paragraphs", nullptr, IntegerValue, nullptr},
    {0x01020027, "office:objects", nullptr, IntegerValue, nullptr},
    {0x01020032, "office:presentationformat", nullptr, TextValue, nullptr},
    {0x01020024, "office:bytes", nullptr, IntegerValue, nullptr},
    {0x01020028, "office:slides", nullptr, IntegerValue, nullptr},
    {0x01020030, "office:notes", nullptr, IntegerValue, nullptr},
    {0x01020029, "office:hiddenslides", nullptr, IntegerValue, nullptr},
    {0x01020033, "office:multimediaclips", nullptr, IntegerValue, nullptr},
    {0x01020034, "office:scale", nullptr, BooleanValue, nullptr},
    {0x01020035, "office:linksdirty", nullptr, BooleanValue, nullptr},
    {0x01020036, "office:security", nullptr, IntegerValue, nullptr},
};
constexpr const ElementEntry* kOfficeMetaChildren[] = {&kEntryOfficeCustomMetas};
constinit const ElementEntry kEntryOfficeMeta{.attributes = {},
                                              .properties = kOfficeMetaProperties,
                                              .id = 0x01010003,
                                              .name = "office:meta",
                                              .children = kOfficeMetaChildren};

constexpr const ElementEntry* kOfficeCustomMetasChildren[] = {&kEntryOfficeCustomMeta};
constinit const ElementEntry kEntryOfficeCustomMetas{.attributes = {},
                                                     .properties = {},
                                                     .id = 0x01020019,
                                                     .name = "office:custom-metas",
                                                     .children = kOfficeCustomMetasChildren};

constexpr PropertyRecord kOfficeCustomMetaProperties[] = {
    {0x00000003, "office:name", nullptr, TextValue, nullptr},
    {0x03010000, "office:type", nullptr, SearchTableValue<xmlenum::CustomMetaType>, nullptr},
    {0x00000005, "office:value", nullptr, VariantValue, nullptr},
};
constinit const ElementEntry kEntryOfficeCustomMeta{.attributes = {},
                                                    .properties = kOfficeCustomMetaProperties,
                                                    .id = 0x0102001A,
                                                    .name = "office:custom-meta",
                                                    .children = {}};

constexpr const ElementEntry* kOfficeUsersChildren[] = {&kEntryOfficeUser};
constinit const ElementEntry kEntryOfficeUsers{
    .attributes = {}, .properties = {}, .id = 0x01010004, .name = "office:users", .children = kOfficeUsersChildren};

constexpr AttributeRecord kOfficeUserAttributes[] = {
    {0x00000003, "office:name", TextValue},
    {0x00000002, "office:id", IdentifierValue<kPrefixU>},
};
constinit const ElementEntry kEntryOfficeUser{
    .attributes = kOfficeUserAttributes, .properties = {}, .id = 0x01030000, .name = "office:user", .children = {}};

constexpr const ElementEntry* kOfficeBookmarksChildren[] = {&kEntryOfficeBookmark};
constinit const ElementEntry kEntryOfficeBookmarks{.attributes = {},
                                                   .properties = {},
                                                   .id = 0x01010005,
                                                   .name = "office:bookmarks",
                                                   .children = kOfficeBookmarksChildren};

constexpr AttributeRecord kOfficeBookmarkAttributes[] = {
    {0x00000003, "office:name", TextValue},
};
constexpr PropertyRecord kOfficeBookmarkProperties[] = {
    {0x01040001, "text:range-ref", "text:range", IdentifierValue<kPrefixRG>, nullptr},
};
constinit const ElementEntry kEntryOfficeBookmark{.attributes = kOfficeBookmarkAttributes,
                                                  .properties = kOfficeBookmarkProperties,
                                                  .id = 0x01040000,
                                                  .name = "office:bookmark",
                                                  .children = {}};

constexpr const ElementEntry* kOfficeHyperlinksChildren[] = {&kEntryOfficeHyperlink};
constinit const ElementEntry kEntryOfficeHyperlinks{.attributes = {},
                                                    .properties = {},
                                                    .id = 0x01010006,
                                                    .name = "office:hyperlinks",
                                                    .children = kOfficeHyperlinksChildren};

constexpr AttributeRecord kOfficeHyperlinkAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixH>},
    {0x01050001, "office:href", TextValue},
    {0x01040000, "office:bookmark", TextValue},
    {0x01050002, "office:tooltip", TextValue},
    {0x01050003, "office:target-frame", TextValue},
    {0x00000006, "office:style", IdentifierValue<kPrefixS>},
    {0x01050004, "office:visites-style", IdentifierValue<kPrefixS>},
};
constinit const ElementEntry kEntryOfficeHyperlink{.attributes = kOfficeHyperlinkAttributes,
                                                   .properties = {},
                                                   .id = 0x01050000,
                                                   .name = "office:hyperlink",
                                                   .children = {}};

constexpr const ElementEntry* kOfficeChangeInfosChildren[] = {&kEntryOfficeChangeInfo};
constinit const ElementEntry kEntryOfficeChangeInfos{.attributes = {},
                                                     .properties = {},
                                                     .id = 0x01010007,
                                                     .name = "office:change-infos",
                                                     .children = kOfficeChangeInfosChildren};

constexpr AttributeRecord kOfficeChangeInfoAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixCI>},
    {0x00000007, "office:author", IdentifierValue<kPrefixU>},
    {0x00000008, "office:date", DateTimeValue},
};
constinit const ElementEntry kEntryOfficeChangeInfo{.attributes = kOfficeChangeInfoAttributes,
                                                    .properties = {},
                                                    .id = 0x01060000,
                                                    .name = "office:change-info",
                                                    .children = {}};

constexpr const ElementEntry* kOfficeMediumsChildren[] = {&kEntryOfficeImages, &kEntryOfficeOledatas};
constinit const ElementEntry kEntryOfficeMediums{
    .attributes = {}, .properties = {}, .id = 0x01010008, .name = "office:mediums", .children = kOfficeMediumsChildren};

constexpr const ElementEntry* kOfficeImagesChildren[] = {&kEntryOfficeImage};
constinit const ElementEntry kEntryOfficeImages{
    .attributes = {}, .properties = {}, .id = 0x01071000, .name = "office:images", .children = kOfficeImagesChildren};

constexpr AttributeRecord kOfficeImageAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixMI>},
    {0x08000001, "draw:picture-type", IntegerValue},
};
constinit const ElementEntry kEntryOfficeImage{.attributes = kOfficeImageAttributes,
                                               .properties = {},
                                               .id = 0x01071001,
                                               .name = "office:image",
                                               .content = ImageContent,
                                               .children = {}};

constexpr const ElementEntry* kOfficeOledatasChildren[] = {&kEntryOfficeOledata};
constinit const ElementEntry kEntryOfficeOledatas{.attributes = {},
                                                  .properties = {},
                                                  .id = 0x01072000,
                                                  .name = "office:oledatas",
                                                  .children = kOfficeOledatasChildren};

constexpr AttributeRecord kOfficeOledataAttributes[] = {
    {0x01072002, "office:id", IdentifierValue<kPrefixMO>},
};
constinit const ElementEntry kEntryOfficeOledata{.attributes = kOfficeOledataAttributes,
                                                 .properties = {},
                                                 .id = 0x01072001,
                                                 .name = "office:oledata",
                                                 .content = OleDataContent,
                                                 .children = {}};

constexpr const ElementEntry* kOfficeStylesChildren[] = {&kEntryTextFonts,     &kEntryTextLists,      &kEntryTextPStyle,
                                                         &kEntryTextSpanStyle, &kEntryTextTableStyle, &kEntrySsStyle};
constinit const ElementEntry kEntryOfficeStyles{
    .attributes = {}, .properties = {}, .id = 0x01010009, .name = "office:styles", .children = kOfficeStylesChildren};

constexpr const ElementEntry* kTextFontsChildren[] = {&kEntryTextFont};
constinit const ElementEntry kEntryTextFonts{
    .attributes = {}, .properties = {}, .id = 0x02000007, .name = "text:fonts", .children = kTextFontsChildren};

constexpr AttributeRecord kTextFontAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixF>},
    {0x00000003, "office:name", TextValue},
    {0x010C0032, "text:family", NameArrayValue<xmlenum::FontFamilyKind>},
    {0x010C0033, "text:panose", PanoseValue},
    {0x010C0034, "text:signature", FontSignatureValue},
    {0x010C0035, "text:altername", TextValue},
};
constinit const ElementEntry kEntryTextFont{
    .attributes = kTextFontAttributes, .properties = {}, .id = 0x010C0000, .name = "text:font", .children = {}};

constexpr AttributeRecord kTextPStyleAttributes[] = {
    {0x00000006, "text:style", IdentifierValue<kPrefixP>},
    {0x01090039, "text:base-style", IdentifierValue<kPrefixP>},
    {0x0109003A, "text:next-style", IdentifierValue<kPrefixP>},
    {0x00000002, "office:id", IdentifierValue<kPrefixP>},
    {0x00000003, "office:name", TextValue},
    {0x00000004, "text:type", NameArrayValue<xmlenum::StyleKind>},
    {0x0109003B, "text:sti", StyleIdValue},
};
constexpr PropertyRecord kTextPStyleProperties[] = {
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
    {0x03040099, "text:span-prop", nullptr, nullptr, &kGroupTextSpanProp},
};
constinit const ElementEntry kEntryTextPStyle{.attributes = kTextPStyleAttributes,
                                              .properties = kTextPStyleProperties,
                                              .id = 0x02000006,
                                              .name = "text:p-style",
                                              .children = {}};

constexpr AttributeRecord kTextSpanStyleAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixS>},
    {0x00000003, "office:name", TextValue},
    {0x00000004, "text:type", NameArrayValue<xmlenum::StyleKind>},
    {0x01090038, "text:alt-name", TextValue},
    {0x01090039, "text:base-style", IdentifierValue<kPrefixS>},
    {0x00000006, "text:style", IdentifierValue<kPrefixS>},
    {0x0109003B, "text:sti", StyleIdValue},
};
constexpr PropertyRecord kTextSpanStyleProperties[] = {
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
constinit const ElementEntry kEntryTextSpanStyle{.attributes = kTextSpanStyleAttributes,
                                                 .properties = kTextSpanStyleProperties,
                                                 .id = 0x02000005,
                                                 .name = "text:span-style",
                                                 .children = {}};

constexpr AttributeRecord kTextTableStyleAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixT>},          {0x00000003, "office:name", TextValue},
    {0x00000004, "text:type", NameArrayValue<xmlenum::StyleKind>}, {0x01090038, "text:alt-name", TextValue},
    {0x01090039, "text:base-style", IdentifierValue<kPrefixT>},    {0x0109003B, "text:sti", StyleIdValue},
};
constinit const ElementEntry kEntryTextTableStyle{.attributes = kTextTableStyleAttributes,
                                                  .properties = {},
                                                  .id = 0x02000004,
                                                  .name = "text:table-style",
                                                  .children = {}};

constexpr const ElementEntry* kOfficeAnnotationsChildren[] = {&kEntryOfficeAnnotation};
constinit const ElementEntry kEntryOfficeAnnotations{.attributes = {},
                                                     .properties = {},
                                                     .id = 0x0101000A,
                                                     .name = "office:annotations",
                                                     .children = kOfficeAnnotationsChildren};

constexpr AttributeRecord kOfficeAnnotationAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixAI>},
    {0x00000007, "office:author", IdentifierValue<kPrefixU>},
    {0x00000008, "office:date", DateTimeValue},
};
constexpr const ElementEntry* kOfficeAnnotationChildren[] = {&kEntryTextP, &kEntryTextTable};
constinit const ElementEntry kEntryOfficeAnnotation{.attributes = kOfficeAnnotationAttributes,
                                                    .properties = {},
                                                    .id = 0x010A0000,
                                                    .name = "office:annotation",
                                                    .children = kOfficeAnnotationChildren};

constexpr const ElementEntry* kOfficeBodyChildren[] = {&kEntryTextSettings, &kEntryTextSect,   &kEntryTextP,
                                                       &kEntryTextTable,    &kEntryTextFrame,  &kEntryTextChapter,
                                                       &kEntryDrawCanvas,   &kEntrySsSettings, &kEntrySsWorksheet};
constinit const ElementEntry kEntryOfficeBody{
    .attributes = {}, .properties = {}, .id = 0x0101000B, .name = "office:body", .children = kOfficeBodyChildren};

}  // namespace xmlvocab
