// The spreadsheet vocabulary: palette, defined names, cell styles, workbook
// settings and worksheets with their cells, options, conditional formats,
// sorting, filters, comments and hyperlinks.
//
// Constant data: the order of every table is the order of the output;
// names are written exactly as they stand. Entries and groups declared
// first are defined further down in this file.

#include "formats/xml/value_writers.h"
#include "formats/xml/vocabulary/enumerations.h"
#include "formats/xml/vocabulary/vocabulary_parts.h"

namespace xmlvocab {

extern const ElementEntry kEntrySsColor;
extern const ElementEntry kEntrySsName;
extern const ElementEntry kEntrySsAlignment;
extern const ElementEntry kEntrySsFont;
extern const ElementEntry kEntrySsBorders;
extern const ElementEntry kEntrySsBorder;
extern const ElementEntry kEntrySsNumberFormat;
extern const ElementEntry kEntrySsProtection;
extern const ElementEntry kEntrySsInterior;
extern const ElementEntry kEntrySsSupportBook;
extern const ElementEntry kEntrySsExternName;
extern const ElementEntry kEntrySsXct;
extern const ElementEntry kEntrySsCrn;
extern const ElementEntry kEntrySsSsWindow;
extern const ElementEntry kEntrySsBoundSheets;
extern const ElementEntry kEntrySsSheet;
extern const ElementEntry kEntrySsTable;
extern const ElementEntry kEntrySsRow;
extern const ElementEntry kEntrySsCell;
extern const ElementEntry kEntrySsColumn;
extern const ElementEntry kEntrySsWorksheetOptions;
extern const ElementEntry kEntrySsPageSetup;
extern const ElementEntry kEntrySsLayout;
extern const ElementEntry kEntrySsHeader;
extern const ElementEntry kEntrySsFooter;
extern const ElementEntry kEntrySsPageMargins;
extern const ElementEntry kEntrySsPane;
extern const ElementEntry kEntrySsConditionalFormatting;
extern const ElementEntry kEntrySsCfConditon;
extern const ElementEntry kEntrySsCfValue1;
extern const ElementEntry kEntrySsCfValue2;
extern const ElementEntry kEntrySsSorting;
extern const ElementEntry kEntrySsSort;
extern const ElementEntry kEntrySsAutoFilter;
extern const ElementEntry kEntrySsAutoFilterColumn;
extern const ElementEntry kEntrySsAutoFilterOr;
extern const ElementEntry kEntrySsAutoFilterCondition;
extern const ElementEntry kEntrySsAutoFilterAnd;
extern const ElementEntry kEntrySsComment;
extern const ElementEntry kEntrySsCommentData;
extern const ElementEntry kEntrySsCommentContent;
extern const ElementEntry kEntrySsHyperlink;
extern const ElementEntry kEntrySsSheetName;
extern const ElementEntry kEntrySsText;
extern const ElementEntry kEntrySsNumber;
extern const ElementEntry kEntrySsBoolean;
extern const ElementEntry kEntrySsError;
extern const ElementEntry kEntrySsWndTopX;
extern const ElementEntry kEntrySsWndTopY;
extern const ElementEntry kEntrySsWndHeight;
extern const ElementEntry kEntrySsWndWidth;
extern const ElementEntry kEntrySsHideWindow;
extern const ElementEntry kEntrySsMiniWindow;
extern const ElementEntry kEntrySsHideVscroll;
extern const ElementEntry kEntrySsHideHscroll;
extern const ElementEntry kEntrySsHideTab;
extern const ElementEntry kEntrySsActiveSheet;
extern const ElementEntry kEntrySsFirstVisibleSheet;
extern const ElementEntry kEntrySsSelectedSheets;
extern const ElementEntry kEntrySsTabWidth;
extern const ElementEntry kEntrySsProtectStructure;
extern const ElementEntry kEntrySsProtectWindows;
extern const ElementEntry kEntrySsCalculation;
extern const ElementEntry kEntrySsDontCalcBeforSave;
extern const ElementEntry kEntrySsMaxInterations;
extern const ElementEntry kEntrySsMaxChange;
extern const ElementEntry kEntrySsInteration;
extern const ElementEntry kEntrySsData1904;
extern const ElementEntry kEntrySsRefmodeR1c1;
extern const ElementEntry kEntrySsScale;
extern const ElementEntry kEntrySsLeftRight;
extern const ElementEntry kEntrySsBlackWhite;
extern const ElementEntry kEntrySsDarftQuality;
extern const ElementEntry kEntrySsFitPage;
extern const ElementEntry kEntrySsFitWidth;
extern const ElementEntry kEntrySsFitHeight;
extern const ElementEntry kEntrySsCommentsLayout;
extern const ElementEntry kEntrySsPrintErrors;
extern const ElementEntry kEntrySsHResolution;
extern const ElementEntry kEntrySsVResolution;
extern const ElementEntry kEntrySsGridLines;
extern const ElementEntry kEntrySsPageIndex;
extern const ElementEntry kEntrySsHeadings;
extern const ElementEntry kEntrySsCopies;
extern const ElementEntry kEntrySsZoom;
extern const ElementEntry kEntrySsPageBreakZoom;
extern const ElementEntry kEntrySsShowPageBreakZoom;
extern const ElementEntry kEntrySsTopRowVisible;
extern const ElementEntry kEntrySsLeftColumnVisible;
extern const ElementEntry kEntrySsHideGridlines;
extern const ElementEntry kEntrySsShowFormulas;
extern const ElementEntry kEntrySsHideHeadings;
extern const ElementEntry kEntrySsHideZero;
extern const ElementEntry kEntrySsHideOutlines;
extern const ElementEntry kEntrySsNotUseDefaultColor;
extern const ElementEntry kEntrySsHidden;
extern const ElementEntry kEntrySsGridlineColorIndex;
extern const ElementEntry kEntrySsSelected;
extern const ElementEntry kEntrySsFreezePanes;
extern const ElementEntry kEntrySsFrozenNosplit;
extern const ElementEntry kEntrySsSplitHorizontal;
extern const ElementEntry kEntrySsTopRowBottomPane;
extern const ElementEntry kEntrySsSplitVertical;
extern const ElementEntry kEntrySsLeftColRightPane;
extern const ElementEntry kEntrySsActivePane;
extern const ElementEntry kEntrySsSelection;
extern const ElementEntry kEntrySsProtected;
extern const ElementEntry kEntrySsEnableSelection;
extern const ElementEntry kEntrySsAllowFormatCells;
extern const ElementEntry kEntrySsAllowSizeCols;
extern const ElementEntry kEntrySsAllowSizeRows;
extern const ElementEntry kEntrySsAllowInsertCols;
extern const ElementEntry kEntrySsAllowInsertRows;
extern const ElementEntry kEntrySsAllowInsertHlinks;
extern const ElementEntry kEntrySsAllowDeleteCols;
extern const ElementEntry kEntrySsAllowDeleteRows;
extern const ElementEntry kEntrySsAllowSort;
extern const ElementEntry kEntrySsAllowFilter;
extern const ElementEntry kEntrySsAllowUsePivottables;
extern const ElementEntry kEntrySsProtectObjects;
extern const ElementEntry kEntrySsProtectScenarios;
extern const ElementEntry kEntrySsPassword;
extern const ElementEntry kEntrySsShowAutoBreaks;
extern const ElementEntry kEntrySsApplyStyles;
extern const ElementEntry kEntrySsRowSummyAbove;
extern const ElementEntry kEntrySsColSummyLeft;
extern const ElementEntry kEntrySsCfRange;
extern const ElementEntry kEntrySsCfQualifer;
extern const ElementEntry kEntrySsCfFormula;
extern const ElementEntry kEntrySsOrder;
extern const ElementEntry kEntrySsCaseSensitive;
extern const ElementEntry kEntrySsLeftToRight;
extern const ElementEntry kEntrySsStAlternateMethod;

constexpr const ElementEntry* kSsColorsChildren[] = {&kEntrySsColor};
constinit const ElementEntry kEntrySsColors{
    .attributes = {}, .properties = {}, .id = 0x04000006, .name = "ss:colors", .children = kSsColorsChildren};

constexpr AttributeRecord kSsColorAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},
    {0x05FF0011, "ss:color", ColourValue},
};
constinit const ElementEntry kEntrySsColor{
    .attributes = kSsColorAttributes, .properties = {}, .id = 0x04000007, .name = "ss:color", .children = {}};

constexpr const ElementEntry* kSsNamesChildren[] = {&kEntrySsName};
constinit const ElementEntry kEntrySsNames{
    .attributes = {}, .properties = {}, .id = 0x04000004, .name = "ss:names", .children = kSsNamesChildren};

constexpr AttributeRecord kSsNameAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},     {0x00000003, "ss:name", TextValue},
    {0x05FF0012, "ss:formula", TextValue},   {0x05FF0010, "ss:hidden", IntegerValue},
    {0x05FF001B, "ss:region", IntegerValue},
};
constinit const ElementEntry kEntrySsName{
    .attributes = kSsNameAttributes, .properties = {}, .id = 0x04000005, .name = "ss:name", .children = {}};

constexpr AttributeRecord kSsStyleAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},
    {0x00000003, "ss:name", TextValue},
    {0x05FF001A, "ss:tag", ColourValue},
    {0x05FF0020, "ss:parent", IntegerValue},
};
constexpr PropertyRecord kSsStyleProperties[] = {
    {0x00000024, "text:width", nullptr, VariantValue, nullptr},
    {0x00000011, "text:textFlow", nullptr, VariantValue, nullptr},
    {0x0000002C, "text:vertAlign", nullptr, VariantValue, nullptr},
    {0x0000002E, "text:vertMerge", nullptr, VariantValue, nullptr},
    {0x0000002F, "text:horzMerge", nullptr, VariantValue, nullptr},
    {0x00000030, "text:noWrap", nullptr, VariantValue, nullptr},
    {0x00000031, "text:fitText", nullptr, VariantValue, nullptr},
};
constexpr const ElementEntry* kSsStyleChildren[] = {&kEntrySsAlignment,    &kEntrySsFont,       &kEntrySsBorders,
                                                    &kEntrySsNumberFormat, &kEntrySsProtection, &kEntrySsInterior};
constinit const ElementEntry kEntrySsStyle{.attributes = kSsStyleAttributes,
                                           .properties = kSsStyleProperties,
                                           .id = 0x04000001,
                                           .name = "ss:style",
                                           .children = kSsStyleChildren};

constexpr AttributeRecord kSsAlignmentAttributes[] = {
    {0x05FF0021, "ss:horizontal", NameArrayValue<xmlenum::SsHorizontalAlign>},
    {0x05FF0022, "ss:vertical", NameArrayValue<xmlenum::SsVerticalAlign>},
    {0x05FF0023, "ss:rotate", IntegerValue},
    {0x05FF0024, "ss:warp_text", IntegerValue},
    {0x05FF0025, "ss:vertical_tex", IntegerValue},
    {0x05FF0026, "ss:indent", IntegerValue},
    {0x05FF0027, "ss:shrink_fit", IntegerValue},
};
constinit const ElementEntry kEntrySsAlignment{
    .attributes = kSsAlignmentAttributes, .properties = {}, .id = 0x05000020, .name = "ss:alignment", .children = {}};

constexpr AttributeRecord kSsFontAttributes[] = {
    {0x05FF001A, "ss:tag", ColourValue},
    {0x05FF0028, "ss:font_name", TextValue},
    {0x05FF0029, "ss:charset", IntegerValue},
    {0x05FF002A, "ss:size", IntegerValue},
    {0x05FF002B, "ss:family", IntegerValue},
    {0x05FF0011, "ss:color", IntegerValue},
    {0x05FF002C, "ss:bold", IntegerValue},
    {0x05FF002D, "ss:italic", IntegerValue},
    {0x05FF002E, "ss:strik_through", IntegerValue},
    {0x05FF002F, "ss:underline", NameArrayValue<xmlenum::SsUnderline>},
    {0x05FF0030, "ss:vertical_align", NameArrayValue<xmlenum::SsScriptPosition>},
};
constinit const ElementEntry kEntrySsFont{
    .attributes = kSsFontAttributes, .properties = {}, .id = 0x05000021, .name = "ss:font", .children = {}};

constexpr const ElementEntry* kSsBordersChildren[] = {&kEntrySsBorder};
constinit const ElementEntry kEntrySsBorders{
    .attributes = {}, .properties = {}, .id = 0x05000022, .name = "ss:borders", .children = kSsBordersChildren};

constexpr AttributeRecord kSsBorderAttributes[] = {
    {0x05FF0031, "ss:position", NameArrayValue<xmlenum::SsBorderPosition>},
    {0x05FF0032, "ss:line_style", NameArrayValue<xmlenum::SsLineStyle>},
    {0x05FF0011, "ss:color", IntegerValue},
};
constinit const ElementEntry kEntrySsBorder{
    .attributes = kSsBorderAttributes, .properties = {}, .id = 0x05000023, .name = "ss:border", .children = {}};

constexpr AttributeRecord kSsNumberFormatAttributes[] = {
    {0x05FF0035, "ss:format", TextValue},
};
constinit const ElementEntry kEntrySsNumberFormat{.attributes = kSsNumberFormatAttributes,
                                                  .properties = {},
                                                  .id = 0x05000024,
                                                  .name = "ss:number_format",
                                                  .children = {}};

constexpr AttributeRecord kSsProtectionAttributes[] = {
    {0x05FF0036, "ss:hide_formula", IntegerValue},
    {0x05FF0037, "ss:protected", IntegerValue},
};
constinit const ElementEntry kEntrySsProtection{
    .attributes = kSsProtectionAttributes, .properties = {}, .id = 0x05000025, .name = "ss:protection", .children = {}};

constexpr AttributeRecord kSsInteriorAttributes[] = {
    {0x05FF0011, "ss:color", IntegerValue},
    {0x05FF0039, "ss:pattern", NameArrayValue<xmlenum::SsPattern>},
    {0x05FF003A, "ss:pattern_color", IntegerValue},
};
constinit const ElementEntry kEntrySsInterior{
    .attributes = kSsInteriorAttributes, .properties = {}, .id = 0x05000026, .name = "ss:interior", .children = {}};

constexpr const ElementEntry* kSsSettingsChildren[] = {
    &kEntrySsSupportBook, &kEntrySsSsWindow,          &kEntrySsProtectStructure, &kEntrySsProtectWindows,
    &kEntrySsCalculation, &kEntrySsDontCalcBeforSave, &kEntrySsMaxInterations,   &kEntrySsMaxChange,
    &kEntrySsInteration,  &kEntrySsData1904,          &kEntrySsRefmodeR1c1,      &kEntrySsBoundSheets};
constinit const ElementEntry kEntrySsSettings{
    .attributes = {}, .properties = {}, .id = 0x04000002, .name = "ss:settings", .children = kSsSettingsChildren};

constexpr AttributeRecord kSsSupportBookAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},
    {0x00000003, "ss:name", TextValue},
};
constexpr const ElementEntry* kSsSupportBookChildren[] = {&kEntrySsSheetName, &kEntrySsExternName, &kEntrySsXct};
constinit const ElementEntry kEntrySsSupportBook{.attributes = kSsSupportBookAttributes,
                                                 .properties = {},
                                                 .id = 0x05020010,
                                                 .name = "ss:support_book",
                                                 .children = kSsSupportBookChildren};

constexpr AttributeRecord kSsExternNameAttributes[] = {
    {0x00000003, "ss:name", TextValue},
    {0x00000002, "ss:id", IntegerValue},
    {0x05FF0012, "ss:formula", TextValue},
};
constinit const ElementEntry kEntrySsExternName{.attributes = kSsExternNameAttributes,
                                                .properties = {},
                                                .id = 0x05020012,
                                                .name = "ss:extern_name",
                                                .children = {}};

constexpr AttributeRecord kSsXctAttributes[] = {
    {0x05FF002A, "ss:size", IntegerValue},
    {0x00000002, "ss:id", IntegerValue},
};
constexpr const ElementEntry* kSsXctChildren[] = {&kEntrySsCrn};
constinit const ElementEntry kEntrySsXct{
    .attributes = kSsXctAttributes, .properties = {}, .id = 0x05020013, .name = "ss:xct", .children = kSsXctChildren};

constexpr AttributeRecord kSsCrnAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},
    {0x05FF010A, "ss:left", IntegerValue},
    {0x05FF010C, "ss:right", IntegerValue},
};
constexpr const ElementEntry* kSsCrnChildren[] = {&kEntrySsText, &kEntrySsNumber, &kEntrySsBoolean, &kEntrySsError};
constinit const ElementEntry kEntrySsCrn{
    .attributes = kSsCrnAttributes, .properties = {}, .id = 0x05020014, .name = "ss:crn", .children = kSsCrnChildren};

constexpr const ElementEntry* kSsSsWindowChildren[] = {
    &kEntrySsWndTopX,           &kEntrySsWndTopY,        &kEntrySsWndHeight,   &kEntrySsWndWidth, &kEntrySsHideWindow,
    &kEntrySsMiniWindow,        &kEntrySsHideVscroll,    &kEntrySsHideHscroll, &kEntrySsHideTab,  &kEntrySsActiveSheet,
    &kEntrySsFirstVisibleSheet, &kEntrySsSelectedSheets, &kEntrySsTabWidth};
constinit const ElementEntry kEntrySsSsWindow{
    .attributes = {}, .properties = {}, .id = 0x05010010, .name = "ss:ss_window", .children = kSsSsWindowChildren};

constexpr const ElementEntry* kSsBoundSheetsChildren[] = {&kEntrySsSheet};
constinit const ElementEntry kEntrySsBoundSheets{.attributes = {},
                                                 .properties = {},
                                                 .id = 0x05010020,
                                                 .name = "ss:bound_sheets",
                                                 .children = kSsBoundSheetsChildren};

constexpr AttributeRecord kSsSheetAttributes[] = {
    {0x00000003, "ss:name", TextValue},
    {0x05FF0010, "ss:hidden", IntegerValue},
    {0x05FF0018, "ss:sheet_type", NameArrayValue<xmlenum::SsSheetType>},
};
constinit const ElementEntry kEntrySsSheet{
    .attributes = kSsSheetAttributes, .properties = {}, .id = 0x05010021, .name = "ss:sheet", .children = {}};

constexpr const ElementEntry* kSsWorksheetChildren[] = {
    &kEntrySsTable,   &kEntrySsWorksheetOptions, &kEntrySsConditionalFormatting, &kEntrySsSorting, &kEntrySsAutoFilter,
    &kEntrySsComment, &kEntrySsHyperlink};
constinit const ElementEntry kEntrySsWorksheet{
    .attributes = {}, .properties = {}, .id = 0x04000003, .name = "ss:worksheet", .children = kSsWorksheetChildren};

constexpr AttributeRecord kSsTableAttributes[] = {
    {0x05FF0110, "ss:default_height", IntegerValue},
    {0x05FF0111, "ss:default_width", IntegerValue},
    {0x05FF0112, "ss:used_col_count", IntegerValue},
    {0x05FF0113, "ss:used_row_count", IntegerValue},
    {0x05FF0114, "ss:first_col", IntegerValue},
    {0x05FF0115, "ss:first_row", IntegerValue},
    {0x05FF0200, "ss:cut", IntegerValue},
};
constexpr const ElementEntry* kSsTableChildren[] = {&kEntrySsRow, &kEntrySsColumn};
constinit const ElementEntry kEntrySsTable{.attributes = kSsTableAttributes,
                                           .properties = {},
                                           .id = 0x0500004F,
                                           .name = "ss:table",
                                           .children = kSsTableChildren};

constexpr AttributeRecord kSsRowAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},        {0x05FF0119, "ss:height", IntegerValue},
    {0x00000006, "ss:style", IntegerValue},     {0x05FF0014, "ss:out_level", IntegerValue},
    {0x05FF0010, "ss:hidden", IntegerValue},    {0x05FF0015, "ss:collapsed", IntegerValue},
    {0x05FF0013, "ss:span", IntegerValue},      {0x05FF011A, "ss:auto_fit_height", IntegerValue},
    {0x05FF011B, "ss:full_rows", IntegerValue},
};
constexpr const ElementEntry* kSsRowChildren[] = {&kEntrySsCell};
constinit const ElementEntry kEntrySsRow{
    .attributes = kSsRowAttributes, .properties = {}, .id = 0x05000051, .name = "ss:row", .children = kSsRowChildren};

constexpr AttributeRecord kSsCellAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},
    {0x00000006, "ss:style", IntegerValue},
    {0x05FF0012, "ss:formula", TextValue},
    {0x05FF011C, "ss:array_range", TextValue},
    {0x05FF011D, "ss:merge_across", IntegerValue},
    {0x05FF011E, "ss:merge_down", IntegerValue},
    {0x05FF0018, "ss:type", NameArrayValue<xmlenum::SsValueType>},
    {0x05FF0019, "ss:value", TextValue},
    {0x05FF011F, "ss:cell_row", IntegerValue},
    {0x05FF0120, "ss:cell_col", IntegerValue},
};
constinit const ElementEntry kEntrySsCell{
    .attributes = kSsCellAttributes, .properties = {}, .id = 0x05000052, .name = "ss:cell", .children = {}};

constexpr AttributeRecord kSsColumnAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},           {0x05FF0116, "ss:width", IntegerValue},
    {0x00000006, "ss:style", IntegerValue},        {0x05FF0014, "ss:outlevel", IntegerValue},
    {0x05FF0010, "ss:hidden", IntegerValue},       {0x05FF0015, "ss:collapsed", IntegerValue},
    {0x05FF0013, "ss:span", IntegerValue},         {0x05FF0117, "ss:auto_fit_width", IntegerValue},
    {0x05FF0118, "ss:full_columns", IntegerValue},
};
constinit const ElementEntry kEntrySsColumn{
    .attributes = kSsColumnAttributes, .properties = {}, .id = 0x05000050, .name = "ss:column", .children = {}};

constexpr const ElementEntry* kSsWorksheetOptionsChildren[] = {&kEntrySsNames,
                                                               &kEntrySsPageSetup,
                                                               &kEntrySsZoom,
                                                               &kEntrySsPageBreakZoom,
                                                               &kEntrySsShowPageBreakZoom,
                                                               &kEntrySsTopRowVisible,
                                                               &kEntrySsLeftColumnVisible,
                                                               &kEntrySsHideGridlines,
                                                               &kEntrySsShowFormulas,
                                                               &kEntrySsHideHeadings,
                                                               &kEntrySsHideZero,
                                                               &kEntrySsHideOutlines,
                                                               &kEntrySsNotUseDefaultColor,
                                                               &kEntrySsHidden,
                                                               &kEntrySsGridlineColorIndex,
                                                               &kEntrySsSelected,
                                                               &kEntrySsFreezePanes,
                                                               &kEntrySsFrozenNosplit,
                                                               &kEntrySsSplitHorizontal,
                                                               &kEntrySsTopRowBottomPane,
                                                               &kEntrySsSplitVertical,
                                                               &kEntrySsLeftColRightPane,
                                                               &kEntrySsActivePane,
                                                               &kEntrySsPane,
                                                               &kEntrySsProtected,
                                                               &kEntrySsEnableSelection,
                                                               &kEntrySsAllowFormatCells,
                                                               &kEntrySsAllowSizeCols,
                                                               &kEntrySsAllowSizeRows,
                                                               &kEntrySsAllowInsertCols,
                                                               &kEntrySsAllowInsertRows,
                                                               &kEntrySsAllowInsertHlinks,
                                                               &kEntrySsAllowDeleteCols,
                                                               &kEntrySsAllowDeleteRows,
                                                               &kEntrySsAllowSort,
                                                               &kEntrySsAllowFilter,
                                                               &kEntrySsAllowUsePivottables,
                                                               &kEntrySsProtectObjects,
                                                               &kEntrySsProtectScenarios,
                                                               &kEntrySsPassword,
                                                               &kEntrySsShowAutoBreaks,
                                                               &kEntrySsApplyStyles,
                                                               &kEntrySsRowSummyAbove,
                                                               &kEntrySsColSummyLeft};
constinit const ElementEntry kEntrySsWorksheetOptions{.attributes = {},
                                                      .properties = {},
                                                      .id = 0x05030009,
                                                      .name = "ss:worksheet_options",
                                                      .children = kSsWorksheetOptionsChildren};

constexpr const ElementEntry* kSsPageSetupChildren[] = {
    &kEntrySsScale,     &kEntrySsLayout,         &kEntrySsHeader,       &kEntrySsFooter,      &kEntrySsPageMargins,
    &kEntrySsLeftRight, &kEntrySsBlackWhite,     &kEntrySsDarftQuality, &kEntrySsFitPage,     &kEntrySsFitWidth,
    &kEntrySsFitHeight, &kEntrySsCommentsLayout, &kEntrySsPrintErrors,  &kEntrySsHResolution, &kEntrySsVResolution,
    &kEntrySsGridLines, &kEntrySsPageIndex,      &kEntrySsHeadings,     &kEntrySsCopies};
constinit const ElementEntry kEntrySsPageSetup{
    .attributes = {}, .properties = {}, .id = 0x05030010, .name = "ss:page_setup", .children = kSsPageSetupChildren};

constexpr AttributeRecord kSsLayoutAttributes[] = {
    {0x05FF0150, "ss:orientation", IntegerValue},
    {0x05FF0151, "ss:centerhorizontal", IntegerValue},
    {0x05FF0152, "ss:centervertical", IntegerValue},
    {0x05FF0153, "ss:startpagenumber", IntegerValue},
};
constinit const ElementEntry kEntrySsLayout{
    .attributes = kSsLayoutAttributes, .properties = {}, .id = 0x05030012, .name = "ss:layout", .children = {}};

constexpr AttributeRecord kSsHeaderAttributes[] = {
    {0x05FF0016, "ss:margin", IntegerValue},
    {0x05FF010E, "ss:left_data", TextValue},
    {0x05FF010F, "ss:center_data", TextValue},
    {0x05FF0110, "ss:right_data", TextValue},
};
constinit const ElementEntry kEntrySsHeader{
    .attributes = kSsHeaderAttributes, .properties = {}, .id = 0x05030013, .name = "ss:header", .children = {}};

constexpr AttributeRecord kSsFooterAttributes[] = {
    {0x05FF0016, "ss:margin", IntegerValue},
    {0x05FF010E, "ss:left_data", TextValue},
    {0x05FF010F, "ss:center_data", TextValue},
    {0x05FF0110, "ss:right_data", TextValue},
};
constinit const ElementEntry kEntrySsFooter{
    .attributes = kSsFooterAttributes, .properties = {}, .id = 0x05030014, .name = "ss:footer", .children = {}};

constexpr AttributeRecord kSsPageMarginsAttributes[] = {
    {0x05FF010A, "ss:left", IntegerValue},
    {0x05FF010B, "ss:top", IntegerValue},
    {0x05FF010C, "ss:right", IntegerValue},
    {0x05FF010D, "ss:bottom", IntegerValue},
};
constinit const ElementEntry kEntrySsPageMargins{.attributes = kSsPageMarginsAttributes,
                                                 .properties = {},
                                                 .id = 0x05030015,
                                                 .name = "ss:page_margins",
                                                 .children = {}};

constexpr const ElementEntry* kSsPaneChildren[] = {&kEntrySsSelection};
constinit const ElementEntry kEntrySsPane{
    .attributes = {}, .properties = {}, .id = 0x0503006A, .name = "ss:pane", .children = kSsPaneChildren};

constexpr const ElementEntry* kSsConditionalFormattingChildren[] = {&kEntrySsCfRange, &kEntrySsCfConditon};
constinit const ElementEntry kEntrySsConditionalFormatting{.attributes = {},
                                                           .properties = {},
                                                           .id = 0x05040010,
                                                           .name = "ss:conditional_formatting",
                                                           .children = kSsConditionalFormattingChildren};

constexpr AttributeRecord kSsCfConditonAttributes[] = {
    {0x00000006, "ss:style", IntegerValue},
};
constexpr const ElementEntry* kSsCfConditonChildren[] = {&kEntrySsCfQualifer, &kEntrySsCfValue1, &kEntrySsCfValue2,
                                                         &kEntrySsCfFormula};
constinit const ElementEntry kEntrySsCfConditon{.attributes = kSsCfConditonAttributes,
                                                .properties = {},
                                                .id = 0x05040012,
                                                .name = "ss:cf_conditon",
                                                .children = kSsCfConditonChildren};

constexpr AttributeRecord kSsCfValue1Attributes[] = {
    {0x05FF0017, "ss:data", TextValue},
};
constinit const ElementEntry kEntrySsCfValue1{
    .attributes = kSsCfValue1Attributes, .properties = {}, .id = 0x05040014, .name = "ss:cf_value1", .children = {}};

constexpr AttributeRecord kSsCfValue2Attributes[] = {
    {0x05FF0017, "ss:data", TextValue},
};
constinit const ElementEntry kEntrySsCfValue2{
    .attributes = kSsCfValue2Attributes, .properties = {}, .id = 0x05040015, .name = "ss:cf_value2", .children = {}};

constexpr const ElementEntry* kSsSortingChildren[] = {&kEntrySsSort, &kEntrySsOrder, &kEntrySsCaseSensitive,
                                                      &kEntrySsLeftToRight, &kEntrySsStAlternateMethod};
constinit const ElementEntry kEntrySsSorting{
    .attributes = {}, .properties = {}, .id = 0x05040020, .name = "ss:sorting", .children = kSsSortingChildren};

constexpr AttributeRecord kSsSortAttributes[] = {
    {0x05FF0160, "ss:key", TextValue},
    {0x05FF0161, "ss:descending", IntegerValue},
};
constinit const ElementEntry kEntrySsSort{
    .attributes = kSsSortAttributes, .properties = {}, .id = 0x05040021, .name = "ss:sort", .children = {}};

constexpr AttributeRecord kSsAutoFilterAttributes[] = {
    {0x05FF0170, "ss:range", TextValue},
};
constexpr const ElementEntry* kSsAutoFilterChildren[] = {&kEntrySsAutoFilterColumn};
constinit const ElementEntry kEntrySsAutoFilter{.attributes = kSsAutoFilterAttributes,
                                                .properties = {},
                                                .id = 0x05040030,
                                                .name = "ss:auto_filter",
                                                .children = kSsAutoFilterChildren};

constexpr AttributeRecord kSsAutoFilterColumnAttributes[] = {
    {0x00000002, "ss:id", IntegerValue},
    {0x05FF0018, "ss:type", NameArrayValue<xmlenum::SsFilterKind>},
    {0x05FF0019, "ss:value", IntegerValue},
};
constexpr const ElementEntry* kSsAutoFilterColumnChildren[] = {&kEntrySsAutoFilterOr, &kEntrySsAutoFilterAnd,
                                                               &kEntrySsAutoFilterCondition};
constinit const ElementEntry kEntrySsAutoFilterColumn{.attributes = kSsAutoFilterColumnAttributes,
                                                      .properties = {},
                                                      .id = 0x05040031,
                                                      .name = "ss:auto_filter_column",
                                                      .children = kSsAutoFilterColumnChildren};

constexpr const ElementEntry* kSsAutoFilterOrChildren[] = {&kEntrySsAutoFilterCondition, &kEntrySsAutoFilterCondition};
constinit const ElementEntry kEntrySsAutoFilterOr{.attributes = {},
                                                  .properties = {},
                                                  .id = 0x05040033,
                                                  .name = "ss:auto_filter_or",
                                                  .children = kSsAutoFilterOrChildren};

constexpr AttributeRecord kSsAutoFilterConditionAttributes[] = {
    {0x05FF0171, "ss:operator", NameArrayValue<xmlenum::SsFilterOperator>},
    {0x05FF0018, "ss:type", NameArrayValue<xmlenum::SsValueType>},
    {0x05FF0019, "ss:value", TextValue},
};
constinit const ElementEntry kEntrySsAutoFilterCondition{.attributes = kSsAutoFilterConditionAttributes,
                                                         .properties = {},
                                                         .id = 0x05040032,
                                                         .name = "ss:auto_filter_condition",
                                                         .children = {}};

constinit const ElementEntry kEntrySsAutoFilterAnd{.attributes = {},
                                                   .properties = {},
                                                   .id = 0x05040034,
                                                   .name = "ss:auto_filter_and",
                                                   .children = kSsAutoFilterOrChildren};

constexpr AttributeRecord kSsCommentAttributes[] = {
    {0x05FF0111, "ss:row", IntegerValue},       {0x05FF0112, "ss:column", IntegerValue},
    {0x05FF0010, "ss:hidden", IntegerValue},    {0x05FF0180, "ss:author", TextValue},
    {0x05FF0113, "ss:object-id", IntegerValue},
};
constexpr const ElementEntry* kSsCommentChildren[] = {&kEntrySsCommentData};
constinit const ElementEntry kEntrySsComment{.attributes = kSsCommentAttributes,
                                             .properties = {},
                                             .id = 0x05050010,
                                             .name = "ss:comment",
                                             .children = kSsCommentChildren};

constexpr const ElementEntry* kSsCommentDataChildren[] = {&kEntrySsCommentContent};
constinit const ElementEntry kEntrySsCommentData{.attributes = {},
                                                 .properties = {},
                                                 .id = 0x05050011,
                                                 .name = "ss:comment_data",
                                                 .children = kSsCommentDataChildren};

constexpr AttributeRecord kSsCommentContentAttributes[] = {
    {0x05FF0019, "ss:value", TextValue},
};
constinit const ElementEntry kEntrySsCommentContent{.attributes = kSsCommentContentAttributes,
                                                    .properties = {},
                                                    .id = 0x05050012,
                                                    .name = "ss:comment_content",
                                                    .children = {}};

constexpr AttributeRecord kSsHyperlinkAttributes[] = {
    {0x05FF0190, "ss:address", TextValue},
    {0x05FF0191, "ss:bookmark", TextValue},
    {0x05FF0192, "ss:screen-tip", TextValue},
    {0x05FF0111, "ss:row", IntegerValue},
    {0x05FF0112, "ss:column", IntegerValue},
    {0x05FF0193, "ss:row-expanded", IntegerValue},
    {0x05FF0194, "ss:column-expanded", IntegerValue},
};
constinit const ElementEntry kEntrySsHyperlink{
    .attributes = kSsHyperlinkAttributes, .properties = {}, .id = 0x05050013, .name = "ss:hyperlink", .children = {}};

constinit const ElementEntry kEntrySsSheetName{
    .attributes = {}, .properties = {}, .id = 0x05020011, .name = "ss:sheet_name", .children = {}};

constinit const ElementEntry kEntrySsText{
    .attributes = {}, .properties = {}, .id = 0x05020015, .name = "ss:text", .children = {}};

constinit const ElementEntry kEntrySsNumber{
    .attributes = {}, .properties = {}, .id = 0x05020016, .name = "ss:number", .children = {}};

constinit const ElementEntry kEntrySsBoolean{
    .attributes = {}, .properties = {}, .id = 0x05020017, .name = "ss:boolean", .children = {}};

constinit const ElementEntry kEntrySsError{
    .attributes = {}, .properties = {}, .id = 0x05020018, .name = "ss:error", .children = {}};

constinit const ElementEntry kEntrySsWndTopX{
    .attributes = {}, .properties = {}, .id = 0x05010011, .name = "ss:wnd_top_x", .children = {}};

constinit const ElementEntry kEntrySsWndTopY{
    .attributes = {}, .properties = {}, .id = 0x05010012, .name = "ss:wnd_top_y", .children = {}};

constinit const ElementEntry kEntrySsWndHeight{
    .attributes = {}, .properties = {}, .id = 0x05010013, .name = "ss:wnd_height", .children = {}};

constinit const ElementEntry kEntrySsWndWidth{
    .attributes = {}, .properties = {}, .id = 0x05010014, .name = "ss:wnd_width", .children = {}};

constinit const ElementEntry kEntrySsHideWindow{
    .attributes = {}, .properties = {}, .id = 0x05010015, .name = "ss:hide_window", .children = {}};

constinit const ElementEntry kEntrySsMiniWindow{
    .attributes = {}, .properties = {}, .id = 0x05010016, .name = "ss:mini_window", .children = {}};

constinit const ElementEntry kEntrySsHideVscroll{
    .attributes = {}, .properties = {}, .id = 0x05010017, .name = "ss:hide_vscroll", .children = {}};

constinit const ElementEntry kEntrySsHideHscroll{
    .attributes = {}, .properties = {}, .id = 0x05010018, .name = "ss:hide_hscroll", .children = {}};

constinit const ElementEntry kEntrySsHideTab{
    .attributes = {}, .properties = {}, .id = 0x05010019, .name = "ss:hide_tab", .children = {}};

constinit const ElementEntry kEntrySsActiveSheet{
    .attributes = {}, .properties = {}, .id = 0x0501001A, .name = "ss:active_sheet", .children = {}};

constinit const ElementEntry kEntrySsFirstVisibleSheet{
    .attributes = {}, .properties = {}, .id = 0x0501001B, .name = "ss:first_visible_sheet", .children = {}};

constinit const ElementEntry kEntrySsSelectedSheets{
    .attributes = {}, .properties = {}, .id = 0x0501001C, .name = "ss:selected_sheets", .children = {}};

constinit const ElementEntry kEntrySsTabWidth{
    .attributes = {}, .properties = {}, .id = 0x0501001D, .name = "ss:tab_width", .children = {}};

constinit const ElementEntry kEntrySsProtectStructure{
    .attributes = {}, .properties = {}, .id = 0x05010030, .name = "ss:protect_structure", .children = {}};

constinit const ElementEntry kEntrySsProtectWindows{
    .attributes = {}, .properties = {}, .id = 0x05010031, .name = "ss:protect_windows", .children = {}};

constinit const ElementEntry kEntrySsCalculation{
    .attributes = {}, .properties = {}, .id = 0x05010040, .name = "ss:calculation", .children = {}};

constinit const ElementEntry kEntrySsDontCalcBeforSave{
    .attributes = {}, .properties = {}, .id = 0x05010041, .name = "ss:dont_calc_befor_save", .children = {}};

constinit const ElementEntry kEntrySsMaxInterations{
    .attributes = {}, .properties = {}, .id = 0x05010042, .name = "ss:max_interations", .children = {}};

constinit const ElementEntry kEntrySsMaxChange{
    .attributes = {}, .properties = {}, .id = 0x05010043, .name = "ss:max_change", .children = {}};

constinit const ElementEntry kEntrySsInteration{
    .attributes = {}, .properties = {}, .id = 0x05010044, .name = "ss:interation", .children = {}};

constinit const ElementEntry kEntrySsData1904{
    .attributes = {}, .properties = {}, .id = 0x05010045, .name = "ss:data1904", .children = {}};

constinit const ElementEntry kEntrySsRefmodeR1c1{
    .attributes = {}, .properties = {}, .id = 0x05010046, .name = "ss:refmode_r1c1", .children = {}};

constinit const ElementEntry kEntrySsScale{
    .attributes = {}, .properties = {}, .id = 0x05030011, .name = "ss:scale", .children = {}};

constinit const ElementEntry kEntrySsLeftRight{
    .attributes = {}, .properties = {}, .id = 0x05030016, .name = "ss:left_right", .children = {}};

constinit const ElementEntry kEntrySsBlackWhite{
    .attributes = {}, .properties = {}, .id = 0x05030017, .name = "ss:black_white", .children = {}};

constinit const ElementEntry kEntrySsDarftQuality{
    .attributes = {}, .properties = {}, .id = 0x05030018, .name = "ss:darft_quality", .children = {}};

constinit const ElementEntry kEntrySsFitPage{
    .attributes = {}, .properties = {}, .id = 0x05030019, .name = "ss:fit_page", .children = {}};

constinit const ElementEntry kEntrySsFitWidth{
    .attributes = {}, .properties = {}, .id = 0x0503001A, .name = "ss:fit_width", .children = {}};

constinit const ElementEntry kEntrySsFitHeight{
    .attributes = {}, .properties = {}, .id = 0x0503001B, .name = "ss:fit_height", .children = {}};

constinit const ElementEntry kEntrySsCommentsLayout{
    .attributes = {}, .properties = {}, .id = 0x0503001C, .name = "ss:comments_layout", .children = {}};

constinit const ElementEntry kEntrySsPrintErrors{
    .attributes = {}, .properties = {}, .id = 0x0503001D, .name = "ss:print_errors", .children = {}};

constinit const ElementEntry kEntrySsHResolution{
    .attributes = {}, .properties = {}, .id = 0x0503001E, .name = "ss:h_resolution", .children = {}};

constinit const ElementEntry kEntrySsVResolution{
    .attributes = {}, .properties = {}, .id = 0x0503001F, .name = "ss:v_resolution", .children = {}};

constinit const ElementEntry kEntrySsGridLines{
    .attributes = {}, .properties = {}, .id = 0x05030020, .name = "ss:grid_lines", .children = {}};

constinit const ElementEntry kEntrySsPageIndex{
    .attributes = {}, .properties = {}, .id = 0x05030021, .name = "ss:page_index", .children = {}};

constinit const ElementEntry kEntrySsHeadings{
    .attributes = {}, .properties = {}, .id = 0x05030022, .name = "ss:headings", .children = {}};

constinit const ElementEntry kEntrySsCopies{
    .attributes = {}, .properties = {}, .id = 0x05030023, .name = "ss:copies", .children = {}};

constinit const ElementEntry kEntrySsZoom{
    .attributes = {}, .properties = {}, .id = 0x05030051, .name = "ss:zoom", .children = {}};

constinit const ElementEntry kEntrySsPageBreakZoom{
    .attributes = {}, .properties = {}, .id = 0x05030052, .name = "ss:page_break_zoom", .children = {}};

constinit const ElementEntry kEntrySsShowPageBreakZoom{
    .attributes = {}, .properties = {}, .id = 0x05030053, .name = "ss:show_page_break_zoom", .children = {}};

constinit const ElementEntry kEntrySsTopRowVisible{
    .attributes = {}, .properties = {}, .id = 0x05030054, .name = "ss:top_row_visible", .children = {}};

constinit const ElementEntry kEntrySsLeftColumnVisible{
    .attributes = {}, .properties = {}, .id = 0x05030055, .name = "ss:left_column_visible", .children = {}};

constinit const ElementEntry kEntrySsHideGridlines{
    .attributes = {}, .properties = {}, .id = 0x05030057, .name = "ss:hide_gridlines", .children = {}};

constinit const ElementEntry kEntrySsShowFormulas{
    .attributes = {}, .properties = {}, .id = 0x05030058, .name = "ss:show_formulas", .children = {}};

constinit const ElementEntry kEntrySsHideHeadings{
    .attributes = {}, .properties = {}, .id = 0x05030059, .name = "ss:hide_headings", .children = {}};

constinit const ElementEntry kEntrySsHideZero{
    .attributes = {}, .properties = {}, .id = 0x0503005A, .name = "ss:hide_zero", .children = {}};

constinit const ElementEntry kEntrySsHideOutlines{
    .attributes = {}, .properties = {}, .id = 0x0503005B, .name = "ss:hide_outlines", .children = {}};

constinit const ElementEntry kEntrySsNotUseDefaultColor{
    .attributes = {}, .properties = {}, .id = 0x0503005C, .name = "ss:not_use_default_color", .children = {}};

constinit const ElementEntry kEntrySsHidden{
    .attributes = {}, .properties = {}, .id = 0x0503005D, .name = "ss:hidden", .children = {}};

constinit const ElementEntry kEntrySsGridlineColorIndex{
    .attributes = {}, .properties = {}, .id = 0x0503005E, .name = "ss:gridline_color_index", .children = {}};

constinit const ElementEntry kEntrySsSelected{
    .attributes = {}, .properties = {}, .id = 0x0503005F, .name = "ss:selected", .children = {}};

constinit const ElementEntry kEntrySsFreezePanes{
    .attributes = {}, .properties = {}, .id = 0x05030060, .name = "ss:freeze_panes", .children = {}};

constinit const ElementEntry kEntrySsFrozenNosplit{
    .attributes = {}, .properties = {}, .id = 0x05030061, .name = "ss:frozen_nosplit", .children = {}};

constinit const ElementEntry kEntrySsSplitHorizontal{
    .attributes = {}, .properties = {}, .id = 0x05030062, .name = "ss:split_horizontal", .children = {}};

constinit const ElementEntry kEntrySsTopRowBottomPane{
    .attributes = {}, .properties = {}, .id = 0x05030063, .name = "ss:top_row_bottom_pane", .children = {}};

constinit const ElementEntry kEntrySsSplitVertical{
    .attributes = {}, .properties = {}, .id = 0x05030064, .name = "ss:split_vertical", .children = {}};

constinit const ElementEntry kEntrySsLeftColRightPane{
    .attributes = {}, .properties = {}, .id = 0x05030065, .name = "ss:left_col_right_pane", .children = {}};

constinit const ElementEntry kEntrySsActivePane{
    .attributes = {}, .properties = {}, .id = 0x05030066, .name = "ss:active_pane", .children = {}};

constinit const ElementEntry kEntrySsSelection{
    .attributes = {}, .properties = {}, .id = 0x0503006B, .name = "ss:selection", .children = {}};

constinit const ElementEntry kEntrySsProtected{
    .attributes = {}, .properties = {}, .id = 0x05030070, .name = "ss:protected", .children = {}};

constinit const ElementEntry kEntrySsEnableSelection{
    .attributes = {}, .properties = {}, .id = 0x05030071, .name = "ss:enable_selection", .children = {}};

constinit const ElementEntry kEntrySsAllowFormatCells{
    .attributes = {}, .properties = {}, .id = 0x05030072, .name = "ss:allow_format_cells", .children = {}};

constinit const ElementEntry kEntrySsAllowSizeCols{
    .attributes = {}, .properties = {}, .id = 0x05030073, .name = "ss:allow_size_cols", .children = {}};

constinit const ElementEntry kEntrySsAllowSizeRows{
    .attributes = {}, .properties = {}, .id = 0x05030074, .name = "ss:allow_size_rows", .children = {}};

constinit const ElementEntry kEntrySsAllowInsertCols{
    .attributes = {}, .properties = {}, .id = 0x05030075, .name = "ss:allow_insert_cols", .children = {}};

constinit const ElementEntry kEntrySsAllowInsertRows{
    .attributes = {}, .properties = {}, .id = 0x05030076, .name = "ss:allow_insert_rows", .children = {}};

constinit const ElementEntry kEntrySsAllowInsertHlinks{
    .attributes = {}, .properties = {}, .id = 0x05030077, .name = "ss:allow_insert_hlinks", .children = {}};

constinit const ElementEntry kEntrySsAllowDeleteCols{
    .attributes = {}, .properties = {}, .id = 0x05030078, .name = "ss:allow_delete_cols", .children = {}};

constinit const ElementEntry kEntrySsAllowDeleteRows{
    .attributes = {}, .properties = {}, .id = 0x05030079, .name = "ss:allow_delete_rows", .children = {}};

constinit const ElementEntry kEntrySsAllowSort{
    .attributes = {}, .properties = {}, .id = 0x0503007A, .name = "ss:allow_sort", .children = {}};

constinit const ElementEntry kEntrySsAllowFilter{
    .attributes = {}, .properties = {}, .id = 0x0503007B, .name = "ss:allow_filter", .children = {}};

constinit const ElementEntry kEntrySsAllowUsePivottables{
    .attributes = {}, .properties = {}, .id = 0x0503007C, .name = "ss:allow_use_pivottables", .children = {}};

constinit const ElementEntry kEntrySsProtectObjects{
    .attributes = {}, .properties = {}, .id = 0x0503007D, .name = "ss:protect_objects", .children = {}};

constinit const ElementEntry kEntrySsProtectScenarios{
    .attributes = {}, .properties = {}, .id = 0x0503007E, .name = "ss:protect_scenarios", .children = {}};

constinit const ElementEntry kEntrySsPassword{
    .attributes = {}, .properties = {}, .id = 0x05000027, .name = "ss:password", .children = {}};

constinit const ElementEntry kEntrySsShowAutoBreaks{
    .attributes = {}, .properties = {}, .id = 0x05030080, .name = "ss:show_auto_breaks", .children = {}};

constinit const ElementEntry kEntrySsApplyStyles{
    .attributes = {}, .properties = {}, .id = 0x05030081, .name = "ss:apply_styles", .children = {}};

constinit const ElementEntry kEntrySsRowSummyAbove{
    .attributes = {}, .properties = {}, .id = 0x05030082, .name = "ss:row_summy_above", .children = {}};

constinit const ElementEntry kEntrySsColSummyLeft{
    .attributes = {}, .properties = {}, .id = 0x05030083, .name = "ss:col_summy_left", .children = {}};

constinit const ElementEntry kEntrySsCfRange{
    .attributes = {}, .properties = {}, .id = 0x05040011, .name = "ss:cf_range", .children = {}};

constinit const ElementEntry kEntrySsCfQualifer{
    .attributes = {}, .properties = {}, .id = 0x05040013, .name = "ss:cf_qualifer", .children = {}};

constinit const ElementEntry kEntrySsCfFormula{
    .attributes = {}, .properties = {}, .id = 0x05040016, .name = "ss:cf_formula", .children = {}};

constinit const ElementEntry kEntrySsOrder{
    .attributes = {}, .properties = {}, .id = 0x05040022, .name = "ss:order", .children = {}};

constinit const ElementEntry kEntrySsCaseSensitive{
    .attributes = {}, .properties = {}, .id = 0x05040023, .name = "ss:case_sensitive", .children = {}};

constinit const ElementEntry kEntrySsLeftToRight{
    .attributes = {}, .properties = {}, .id = 0x05040024, .name = "ss:left_to_right", .children = {}};

constinit const ElementEntry kEntrySsStAlternateMethod{
    .attributes = {}, .properties = {}, .id = 0x05040025, .name = "ss:st_alternate_method", .children = {}};

}  // namespace xmlvocab
