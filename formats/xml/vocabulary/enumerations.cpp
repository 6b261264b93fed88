#include "formats/xml/vocabulary/enumerations.h"

namespace xmlenum {

namespace {

constexpr EnumPair kDocumentClassPairs[] = {{1, "text"}, {2, "table"}, {3, "pres"}};
constexpr const char* kPageOrientationNames[] = {"portrait", "landscape"};
constexpr const char* kBorderScopeNames[] = {"section", "first", "other", "all"};
constexpr EnumPair kBorderLineStylePairs[] = {{0, "none"},
                                              {1, "single"},
                                              {3, "double"},
                                              {4, "dotted"},
                                              {5, "hidden"},
                                              {6, "thick"},
                                              {7, "dash"},
                                              {8, "dot"},
                                              {9, "dot-dash"},
                                              {10, "dot-dot-dash"},
                                              {11, "wave"},
                                              {20, "dotted-heavy"},
                                              {23, "dash-heavy"},
                                              {39, "dash-long"},
                                              {55, "dash-long-heavy"},
                                              {25, "dash-dot-heavy"},
                                              {26, "dash-dot-dot-heavy"},
                                              {27, "wavy-heavy"},
                                              {43, "wavy-double"}};
constexpr const char* kStyleKindNames[] = {"custom", "normal", "system", "automatic"};
constexpr const char* kFontFamilyKindNames[] = {"auto", "roman", "swiss", "modern", "script", "decorative"};
constexpr EnumPair kParagraphAlignPairs[] = {
    {0, "left"}, {1, "center"}, {2, "right"}, {3, "justify"}, {4, "distribute"}};
constexpr EnumPair kFontAlignPairs[] = {{0, "top"}, {1, "center"}, {2, "baseline"}, {3, "bottom"}, {4, "auto"}};
constexpr const char* kLineSpacingRuleNames[] = {"at-least", "fixed", "multi-line", "line-space"};
constexpr const char* kTabAlignNames[] = {"left", "centered", "right", "decimal", "bar"};
constexpr const char* kBlockAlignNames[] = {"left", "centered", "right"};
constexpr const char* kStrikeKindNames[] = {"none", "single", "double"};
constexpr const char* kReliefKindNames[] = {"none", "imprint", "emboss"};
constexpr const char* kCapsKindNames[] = {"none", "lowercase", "capital", "small-caps", "title"};
constexpr const char* kScriptPositionNames[] = {"none", "super", "sub"};
constexpr EnumPair kEmphasisMarkKindPairs[] = {{0, "none"}, {1, "dot"}};
constexpr EnumPair kNumberFormatKindPairs[] = {{0, "decimal"},
                                               {1, "upper-roman"},
                                               {2, "lower-roman"},
                                               {3, "upper-letter"},
                                               {4, "lower-letter"},
                                               {5, "ordinal"},
                                               {6, "cardinal-text"},
                                               {7, "ordinal-text"},
                                               {8, "hex"},
                                               {9, "chicago"},
                                               {10, "ideograph-digital"},
                                               {11, "japanese-counting"},
                                               {12, "aiueo"},
                                               {13, "iroha"},
                                               {14, "decimal-full-width"},
                                               {15, "decimal-half-width"},
                                               {16, "japanese-legal"},
                                               {17, "japanese-digital-ten-thousand"},
                                               {18, "decimal-enclosed-circle"},
                                               {19, "decimal-full-width2"},
                                               {20, "aiueo-full-width"},
                                               {21, "iroha-full-width"},
                                               {22, "decimal-zero"},
                                               {23, "bullet"},
                                               {24, "ganada"},
                                               {25, "chosung"},
                                               {26, "decimal-enclosed-fullstop"},
                                               {27, "decimal-enclosed-paren"},
                                               {28, "decimal-enclosed-circle-chinese"},
                                               {29, "ideograph-enclosed-circle"},
                                               {30, "ideograph-traditional"},
                                               {31, "ideograph-zodiac"},
                                               {32, "ideograph-zodiac-traditional"},
                                               {33, "taiwanese-counting"},
                                               {34, "ideograph-legal-traditional"},
                                               {35, "taiwanese-counting-thousand"},
                                               {36, "taiwanese-digital"},
                                               {37, "chinese-counting"},
                                               {38, "chinese-legal-simplified"},
                                               {39, "chinese-counting-thousand"},
                                               {40, "chinese-not-impl"},
                                               {41, "korean-digital"},
                                               {42, "korean-counting"},
                                               {43, "korean-legal"},
                                               {44, "korean-digital2"},
                                               {45, "hebrew-1"},
                                               {46, "arabic-alpha"},
                                               {47, "hebrew-2"},
                                               {48, "arabic-abjad"},
                                               {49, "hindi-vowels"},
                                               {50, "hindi-consonants"},
                                               {51, "hindi-numbers"},
                                               {52, "hindi-counting"},
                                               {53, "thai-letters"},
                                               {54, "thai-numbers"},
                                               {55, "thai-counting"},
                                               {56, "vietnamese-counting"},
                                               {57, "number-in-dash"},
                                               {58, "russian-lower"},
                                               {59, "russian-upper"}};
constexpr const char* kFollowCharNames[] = {"tab", "space", "none"};
constexpr EnumPair kFieldKindPairs[] = {{1, "unknown"},
                                        {2, "bookmark"},
                                        {3, "bookmark-ref"},
                                        {4, "xe"},
                                        {5, "footnote-ref"},
                                        {6, "set"},
                                        {7, "if"},
                                        {8, "index"},
                                        {9, "tc"},
                                        {10, "style-ref"},
                                        {11, "doc-ref"},
                                        {12, "seq"},
                                        {13, "toc"},
                                        {14, "info"},
                                        {15, "title"},
                                        {16, "subject"},
                                        {17, "author"},
                                        {18, "keywords"},
                                        {19, "comments"},
                                        {20, "last-saved-by"},
                                        {21, "create-date"},
                                        {22, "save-date"},
                                        {23, "print-date"},
                                        {24, "rev-num"},
                                        {25, "edit-time"},
                                        {26, "num-pages"},
                                        {27, "num-words"},
                                        {28, "num-chars"},
                                        {29, "file-name"},
                                        {30, "template"},
                                        {31, "date"},
                                        {32, "time"},
                                        {33, "pages"},
                                        {34, "expression"},
                                        {35, "quote"},
                                        {36, "include"},
                                        {37, "page-ref"},
                                        {38, "ask"},
                                        {39, "fillin"},
                                        {40, "data"},
                                        {41, "next"},
                                        {42, "next-if"},
                                        {43, "skip-if"},
                                        {44, "merge-rec"},
                                        {45, "dde-ref"},
                                        {46, "dde-auto-ref"},
                                        {47, "glossary"},
                                        {48, "print"},
                                        {49, "eq"},
                                        {50, "goto-buttom"},
                                        {51, "macro-buttom"},
                                        {52, "auto-num-out"},
                                        {53, "auto-num-legal"},
                                        {54, "auto-num"},
                                        {55, "tiff"},
                                        {56, "link"},
                                        {57, "symbol"},
                                        {58, "embed-object"},
                                        {59, "merge-field"},
                                        {60, "user-name"},
                                        {61, "user-initials"},
                                        {62, "user-address"},
                                        {63, "bar-code"},
                                        {64, "doc-variable"},
                                        {65, "section"},
                                        {66, "section-pages"},
                                        {67, "include-picture"},
                                        {68, "include-text"},
                                        {69, "file-size"},
                                        {70, "text-box"},
                                        {71, "check-box"},
                                        {72, "note-ref"},
                                        {73, "toa"},
                                        {74, "ta"},
                                        {75, "merge-seq"},
                                        {76, "macro"},
                                        {77, "private"},
                                        {78, "database"},
                                        {79, "autotext"},
                                        {80, "compare"},
                                        {81, "plugin-module"},
                                        {82, "subscriber"},
                                        {83, "list-box"},
                                        {84, "advance"},
                                        {85, "doc-property"},
                                        {86, "reserved"},
                                        {87, "ocx"},
                                        {88, "hyperlink"},
                                        {89, "auto-text-list"},
                                        {90, "list-num"},
                                        {91, "html-ctro"},
                                        {93, "address-block"},
                                        {94, "gceeting-line"},
                                        {95, "shape"}};
constexpr const char* kRangeKindNames[] = {"annotation", "bookmark", "hyperlink"};
constexpr EnumPair kPunctuationCompressionPairs[] = {
    {0, "always-expand"}, {1, "compress-punct"}, {2, "compress-punct-and-kana"}};
constexpr EnumPair kSectionStartPairs[] = {
    {0, "continuous"}, {1, "new-column"}, {2, "new-page"}, {3, "even-page"}, {4, "odd-page"}};
constexpr EnumPair kPageVerticalAlignPairs[] = {{0, "top"}, {1, "center"}, {2, "justify"}, {3, "bottom"}};
constexpr EnumPair kTextFlowDirectionPairs[] = {
    {0, "none-font-hori"}, {1, "vert"}, {2, "none-font-down-up"}, {3, "none-font-vert"}, {4, "font-hori"}};
constexpr const char* kGutterPositionNames[] = {"left", "top"};
constexpr const char* kLayoutGridModeNames[] = {"none", "lines-and-chars", "lines", "snap-to-chars"};
constexpr EnumPair kLineNumberRestartPairs[] = {{0, "page"}, {1, "section"}, {2, "continuous"}};
constexpr EnumPair kChapterSeparatorPairs[] = {
    {0, "hyphen"}, {1, "period"}, {2, "colon"}, {3, "em-dash"}, {4, "en-dash"}};
constexpr EnumPair kFootnotePositionPairs[] = {{1, "page-bottom"}, {2, "below-text"}};
constexpr EnumPair kEndnotePositionPairs[] = {{0, "section-end"}, {3, "doc-end"}};
constexpr EnumPair kNoteRestartPairs[] = {{0, "continuous"}, {1, "section"}, {2, "page"}};
constexpr EnumPair kCellVerticalAlignPairs[] = {{0, "top"}, {1, "center"}, {2, "bottom"}, {3, "justify"}};
constexpr EnumPair kHorizontalMergePairs[] = {{0, "none"}, {3, "restart"}, {2, "continue"}};
constexpr EnumPair kVerticalMergePairs[] = {{0, "none"}, {3, "restart"}, {1, "continue"}};
constexpr const char* kRowHeightRuleNames[] = {"auto", "fixed", "at-least"};
constexpr const char* kHorizontalRelationNames[] = {"margin", "page", "column", "char"};
constexpr const char* kVerticalRelationNames[] = {"margin", "page", "paragraph", "line"};
constexpr EnumPair kVerticalPositionSpecPairs[] = {{-255, "fixed"}, {-1, "unconstrained"}, {-4, "top"},
                                                   {-8, "center"},  {-12, "bottom"},       {-16, "inside"},
                                                   {-20, "outside"}};
constexpr EnumPair kHorizontalPositionSpecPairs[] = {{-255, "fixed"}, {-1, "left"},    {-4, "center"},
                                                     {-8, "right"},   {-12, "inside"}, {-16, "outside"}};
constexpr const char* kAnchorHorizontalPositionNames[] = {"left", "left", "right", "center", "inner", "outter"};
constexpr const char* kAnchorVerticalPositionNames[] = {"top", "top", "bottom", "center", "inside", "outter"};
constexpr const char* kWrapModeNames[] = {"top-bottom", "square", "none", "through", "tight"};
constexpr const char* kWrapSideNames[] = {"both", "left", "right", "largest"};
constexpr const char* kAnchorKindNames[] = {"normal", "inline"};
constexpr EnumPair kFrameWrapPairs[] = {{1, "none"}, {2, "around"}};
constexpr EnumPair kDropCapKindPairs[] = {{0, "none"}, {1, "drop"}, {2, "margin"}};
constexpr EnumPair kTextFlowKindPairs[] = {{0, "normal"},        {1, "hori-r2l-norm"},    {2, "hori-r2l-trans"},
                                           {3, "vert-r2l-norm"}, {4, "vert-r2l"},         {5, "vert-l2r-norm"},
                                           {6, "vert-l2r"},      {7, "vert-d2ul2r-norm"}, {8, "vert-d2ur2l-norm"}};
constexpr EnumPair kTextAnchorKindPairs[] = {{0, "top"},
                                             {1, "middle"},
                                             {2, "bottom"},
                                             {3, "top-center"},
                                             {4, "middle-center"},
                                             {5, "bottom-center"},
                                             {6, "top-baseline"},
                                             {7, "bottom-baseline"},
                                             {8, "top-center-baseline"},
                                             {9, "bottom-center-baseline"}};
constexpr EnumPair kWrapTextKindPairs[] = {
    {0, "none"}, {1, "square"}, {2, "by-points"}, {3, "top-bottom"}, {4, "through"}};
constexpr EnumPair kTextureKindPairs[] = {{0, "none"},
                                          {1, "news-print"},
                                          {2, "recycled-paper"},
                                          {3, "parchment"},
                                          {4, "stationery"},
                                          {5, "green-marble"},
                                          {6, "white-marble"},
                                          {7, "brown-marble"},
                                          {8, "granite"},
                                          {9, "blue-tissue-paper"},
                                          {10, "pink-tissue-paper"},
                                          {11, "purple-mesh"},
                                          {12, "bouquet"},
                                          {13, "papyrus"},
                                          {14, "canvas"},
                                          {15, "denim"},
                                          {16, "woven-mat"},
                                          {17, "water-droplets"},
                                          {18, "paper-bag"},
                                          {19, "fish-fossil"},
                                          {20, "sand"},
                                          {21, "cork"},
                                          {22, "walnut"},
                                          {23, "oak"},
                                          {24, "medium-wood"}};
constexpr EnumPair kAspectKindPairs[] = {{0, "none"}, {1, "fixed"}, {2, "fit-shape"}};
constexpr EnumPair kGradientColorKindPairs[] = {{-2, "one-color"}, {-1, "two-color"}};
constexpr EnumPair kLineStyleKindPairs[] = {
    {0, "none"},         {1, "solid"},          {2, "dash"},          {3, "dotted"},        {4, "dash-dot"},
    {5, "dash-dot-dot"}, {6, "round-dash"},     {7, "long-dash"},     {8, "long-dash-dot"}, {9, "long-dash-dot-dot"},
    {16, "custom"},      {32, "wave"},          {33, "by-word"},      {128, "stress"},      {256, "single"},
    {512, "double"},     {768, "double-thick"}, {1024, "thick-thin"}, {1280, "thin-thick"}, {1536, "triple"},
    {1792, "hair"},      {4096, "account"},     {4352, "account2"}};
constexpr EnumPair kLineFillKindPairs[] = {{0, "solid"}, {1, "pattern"}};
constexpr EnumPair kLineJoinKindPairs[] = {{0, "bevel"}, {1, "miter"}, {2, "round"}};
constexpr EnumPair kLineCapKindPairs[] = {{0, "butt"}, {1, "round"}, {2, "spuare"}};
constexpr EnumPair kArrowheadKindPairs[] = {{0, "none"},     {1, "arrow"}, {2, "stealth"}, {3, "diamond"},
                                            {4, "oval"},     {5, "open"},  {6, "ellipse"}, {7, "rect-h"},
                                            {8, "vertical"}, {9, "rect-f"}};
constexpr EnumPair kArrowheadWidthPairs[] = {{2, "narrow"}, {3, "medium"}, {5, "wide"}};
constexpr EnumPair kArrowheadLengthPairs[] = {{2, "short"}, {3, "medium"}, {5, "long"}};
constexpr EnumPair kShadowKindPairs[] = {{0, "single"}, {1, "double"}, {2, "emboss"}, {3, "perspective"}};
constexpr EnumPair kRenderModePairs[] = {{0, "full-render"}, {1, "wireframe"}, {2, "bounding-cube"}};
constexpr EnumPair kTextPathAlignPairs[] = {{0, "stretch"},        {1, "center"},       {2, "left"},   {3, "right"},
                                            {4, "letter-justify"}, {5, "word-justify"}, {6, "invalid"}};
constexpr EnumPair kCalloutKindPairs[] = {{1, "RightAngle"}, {2, "OneSegment"}, {3, "TwoSegment"}, {4, "ThreeSegment"}};
constexpr const char* kCalloutAngleNames[] = {"AngleAny", "Angle30", "Angle45", "Angle60", "Angle90", "Angle0"};
constexpr const char* kCalloutDropNames[] = {"DropTop", "DropCenter", "DropBottom", "DropCustom"};
constexpr const char* kSsHorizontalAlignNames[] = {
    "General", "Left", "Center", "Right", "Fill", "Justify", "CenterAcrossSelection", "Distributed"};
constexpr const char* kSsVerticalAlignNames[] = {"Top", "Center", "Bottom", "Justify", "Distributed"};
constexpr const char* kSsUnderlineNames[] = {"None", "Single", "Double", "SingleAccounting", "DoubleAccounting"};
constexpr const char* kSsScriptPositionNames[] = {"None", "Superscript", "Subscript"};
constexpr const char* kSsBorderPositionNames[] = {"None", "Bottom", "Left", "Right", "Top", "DiagLeft", "DiagRight"};
constexpr const char* kSsLineStyleNames[] = {
    "None",         "Thin",    "Medium",        "Dashed",     "Dotted",           "Thick",         "Double", "Hair",
    "MediumDashed", "DashDot", "MediumDashDot", "DashDotDot", "MediumDashDotDot", "SlantedDashDot"};
constexpr const char* kSsPatternNames[] = {"None",           "Solid",
                                           "Gray50",         "Gray75",
                                           "Gray25",         "HorzStripe",
                                           "VertStripe",     "ReverseDiagStripe",
                                           "DiagStripe",     "DiagCross",
                                           "ThickDiagCross", "ThinHorzStripe",
                                           "ThinVertStripe", "ThinReverseDiagStripe",
                                           "ThinDiagStripe", "ThinHorzCross",
                                           "ThinDiagCross",  "Gray125",
                                           "Gray0625"};
constexpr const char* kSsSheetTypeNames[] = {"Unknown", "GridSheet", "DialogSheet", "ChartSheet"};
constexpr const char* kSsValueTypeNames[] = {"None", "Number", "Double", "String", "Boolean", "Error"};
constexpr const char* kSsFilterKindNames[] = {"None",          "Top",    "TopPercent", "Bottom",
                                              "BottomPercent", "Custom", "Custom",     "Custom"};
constexpr const char* kSsFilterOperatorNames[] = {
    "None", "Equals", "DoesNotEqual", "GreaterThan", "GreaterThanOrEqual", "LessThan", "LessThanOrEqual"};

}  // namespace

constinit const SearchTable DocumentClass{kDocumentClassPairs, "text"};
constinit const NameArray PageOrientation{kPageOrientationNames, nullptr};
constinit const NameArray BorderScope{kBorderScopeNames, nullptr};
constinit const SearchTable BorderLineStyle{kBorderLineStylePairs, "single"};
constinit const NameArray StyleKind{kStyleKindNames, nullptr};
constinit const NameArray FontFamilyKind{kFontFamilyKindNames, nullptr};
constinit const SearchTable ParagraphAlign{kParagraphAlignPairs, "left"};
constinit const SearchTable FontAlign{kFontAlignPairs, "auto"};
constinit const NameArray LineSpacingRule{kLineSpacingRuleNames, nullptr};
constinit const NameArray TabAlign{kTabAlignNames, nullptr};
constinit const NameArray BlockAlign{kBlockAlignNames, nullptr};
constinit const NameArray StrikeKind{kStrikeKindNames, nullptr};
constinit const NameArray ReliefKind{kReliefKindNames, nullptr};
constinit const NameArray CapsKind{kCapsKindNames, nullptr};
constinit const NameArray ScriptPosition{kScriptPositionNames, nullptr};
constinit const SearchTable EmphasisMarkKind{kEmphasisMarkKindPairs, "dot"};
constinit const SearchTable NumberFormatKind{kNumberFormatKindPairs, "decimal"};
constinit const NameArray FollowChar{kFollowCharNames, "hyphen"};
constinit const SearchTable FieldKind{kFieldKindPairs, "unknown"};
constinit const NameArray RangeKind{kRangeKindNames, nullptr};
constinit const SearchTable PunctuationCompression{kPunctuationCompressionPairs, nullptr};
constinit const SearchTable SectionStart{kSectionStartPairs, "continuous"};
constinit const SearchTable PageVerticalAlign{kPageVerticalAlignPairs, "bottom"};
constinit const SearchTable TextFlowDirection{kTextFlowDirectionPairs, "none-font-hori"};
constinit const NameArray GutterPosition{kGutterPositionNames, "left"};
constinit const NameArray LayoutGridMode{kLayoutGridModeNames, "auto"};
constinit const SearchTable LineNumberRestart{kLineNumberRestartPairs, "continuous"};
constinit const SearchTable ChapterSeparator{kChapterSeparatorPairs, "hyphen"};
constinit const SearchTable FootnotePosition{kFootnotePositionPairs, "page-bottom"};
constinit const SearchTable EndnotePosition{kEndnotePositionPairs, "section-end"};
constinit const SearchTable NoteRestart{kNoteRestartPairs, "continuous"};
constinit const SearchTable CellVerticalAlign{kCellVerticalAlignPairs, "justify"};
constinit const SearchTable HorizontalMerge{kHorizontalMergePairs, nullptr};
constinit const SearchTable VerticalMerge{kVerticalMergePairs, nullptr};
constinit const NameArray RowHeightRule{kRowHeightRuleNames, nullptr};
constinit const NameArray HorizontalRelation{kHorizontalRelationNames, nullptr};
constinit const NameArray VerticalRelation{kVerticalRelationNames, nullptr};
constinit const SearchTable VerticalPositionSpec{kVerticalPositionSpecPairs, nullptr};
constinit const SearchTable HorizontalPositionSpec{kHorizontalPositionSpecPairs, nullptr};
constinit const NameArray AnchorHorizontalPosition{kAnchorHorizontalPositionNames, nullptr};
constinit const NameArray AnchorVerticalPosition{kAnchorVerticalPositionNames, nullptr};
constinit const NameArray WrapMode{kWrapModeNames, nullptr};
constinit const NameArray WrapSide{kWrapSideNames, nullptr};
constinit const NameArray AnchorKind{kAnchorKindNames, nullptr};
constinit const SearchTable FrameWrap{kFrameWrapPairs, nullptr};
constinit const SearchTable DropCapKind{kDropCapKindPairs, "none"};
constinit const SearchTable TextFlowKind{kTextFlowKindPairs, nullptr};
constinit const SearchTable TextAnchorKind{kTextAnchorKindPairs, nullptr};
constinit const SearchTable WrapTextKind{kWrapTextKindPairs, nullptr};
constinit const SearchTable TextureKind{kTextureKindPairs, nullptr};
constinit const SearchTable AspectKind{kAspectKindPairs, nullptr};
constinit const SearchTable GradientColorKind{kGradientColorKindPairs, nullptr};
constinit const SearchTable LineStyleKind{kLineStyleKindPairs, nullptr};
constinit const SearchTable LineFillKind{kLineFillKindPairs, nullptr};
constinit const SearchTable LineJoinKind{kLineJoinKindPairs, nullptr};
constinit const SearchTable LineCapKind{kLineCapKindPairs, nullptr};
constinit const SearchTable ArrowheadKind{kArrowheadKindPairs, nullptr};
constinit const SearchTable ArrowheadWidth{kArrowheadWidthPairs, nullptr};
constinit const SearchTable ArrowheadLength{kArrowheadLengthPairs, nullptr};
constinit const SearchTable ShadowKind{kShadowKindPairs, nullptr};
constinit const SearchTable RenderMode{kRenderModePairs, nullptr};
constinit const SearchTable TextPathAlign{kTextPathAlignPairs, nullptr};
constinit const SearchTable CalloutKind{kCalloutKindPairs, nullptr};
constinit const NameArray CalloutAngle{kCalloutAngleNames, nullptr};
constinit const NameArray CalloutDrop{kCalloutDropNames, nullptr};
constinit const NameArray SsHorizontalAlign{kSsHorizontalAlignNames, nullptr};
constinit const NameArray SsVerticalAlign{kSsVerticalAlignNames, nullptr};
constinit const NameArray SsUnderline{kSsUnderlineNames, nullptr};
constinit const NameArray SsScriptPosition{kSsScriptPositionNames, nullptr};
constinit const NameArray SsBorderPosition{kSsBorderPositionNames, nullptr};
constinit const NameArray SsLineStyle{kSsLineStyleNames, nullptr};
constinit const NameArray SsPattern{kSsPatternNames, nullptr};
constinit const NameArray SsSheetType{kSsSheetTypeNames, nullptr};
constinit const NameArray SsValueType{kSsValueTypeNames, nullptr};
constinit const NameArray SsFilterKind{kSsFilterKindNames, nullptr};
constinit const NameArray SsFilterOperator{kSsFilterOperatorNames, nullptr};
constinit const SearchTable CustomMetaType{kCustomMetaTypes, nullptr};

}  // namespace xmlenum
