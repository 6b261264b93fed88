// The drawing vocabulary: the canvas, shapes, groups and text frames with
// their rectangle, geometry, fill, line, shadow, 3-D, text-path, callout,
// lock, action, OLE and picture groups, and the text boxes of spreadsheet
// drawing objects. "draw:rules" is defined but admitted by no element.
//
// Constant data: the order of every table is the order of the output;
// names are written exactly as they stand. Entries and groups declared
// first are defined further down in this file.

#include "formats/xml/value_writers.h"
#include "formats/xml/vocabulary/enumerations.h"
#include "formats/xml/vocabulary/vocabulary_parts.h"

namespace xmlvocab {

extern const PropertyGroup kGroupDrawPattern;
extern const PropertyGroup kGroupDrawPicture;
extern const PropertyGroup kGroupDrawTexture;
extern const PropertyGroup kGroupDrawGradient;
extern const PropertyGroup kGroupDrawSolid;
extern const PropertyGroup kGroupDrawRect;
extern const PropertyGroup kGroupDrawGeometry;
extern const PropertyGroup kGroupDrawPath;
extern const PropertyGroup kGroupDrawAdjustValue;
extern const PropertyGroup kGroupDrawLine;
extern const PropertyGroup kGroupDrawArrow;
extern const PropertyGroup kGroupDrawShadow;
extern const PropertyGroup kGroupDrawThreeD;
extern const PropertyGroup kGroupDrawGeotext;
extern const PropertyGroup kGroupDrawCallout;
extern const PropertyGroup kGroupDrawLock;
extern const PropertyGroup kGroupDrawActions;
extern const PropertyGroup kGroupPresAction;
extern const PropertyGroup kGroupDrawOleObject;
extern const PropertyGroup kGroupDrawImage;
extern const PropertyGroup kGroupDrawMargin;
extern const PropertyGroup kGroupDrawProxy;
extern const ElementEntry kEntryDrawBackgroundShape;
extern const ElementEntry kEntryDrawTextFrame;
extern const ElementEntry kEntryDrawContent;
extern const ElementEntry kEntrySsDrawingTxo;
extern const ElementEntry kEntrySsDrawingTxoTxt;
extern const ElementEntry kEntrySsDrawingTxoRuns;
extern const ElementEntry kEntrySsDrawingTxoPos;
extern const ElementEntry kEntrySsDrawingTxoFont;
extern const ElementEntry kEntryDrawRootShape;
extern const ElementEntry kEntryDrawRules;
extern const ElementEntry kEntryDrawRule;

constexpr AttributeRecord kDrawFillGroupAttributes[] = {
    {0x09FF0001, "draw:on", BooleanValue},
    {0x09FF0002, "draw:type", IntegerValue},
    {0x09FF0004, "draw:hit-test", BooleanValue},
    {0x0903000F, "draw:rotation", Fixed16Value},
};
constexpr PropertyRecord kDrawFillGroupProperties[] = {
    {0x09030001, "draw:pattern", nullptr, nullptr, &kGroupDrawPattern},
    {0x09030002, "draw:picture", nullptr, nullptr, &kGroupDrawPicture},
    {0x09030003, "draw:texture", nullptr, nullptr, &kGroupDrawTexture},
    {0x09030004, "draw:gradient", nullptr, nullptr, &kGroupDrawGradient},
    {0x09030005, "draw:solid", nullptr, nullptr, &kGroupDrawSolid},
};
constinit const PropertyGroup kGroupDrawFill{kDrawFillGroupAttributes, kDrawFillGroupProperties};

constexpr AttributeRecord kDrawPatternGroupAttributes[] = {
    {0x09030006, "draw:type", SearchTableValue<xmlenum::TextureKind>},
    {0x09FF0005, "draw:color", ColourValue},
    {0x09FF0006, "draw:bk-color", ColourValue},
    {0x09FF0007, "draw:opacity", IntegerValue},
    {0x09FF0008, "draw:bk-opacity", IntegerValue},
    {0x09FF0009, "draw:medium-source", IdentifierValue<kPrefixMI>},
    {0x09FF000A, "draw:aspect", SearchTableValue<xmlenum::AspectKind>},
    {0x09030008, "draw:align-shape", BooleanValue},
};
constinit const PropertyGroup kGroupDrawPattern{kDrawPatternGroupAttributes, {}};

constexpr AttributeRecord kDrawPictureGroupAttributes[] = {
    {0x09FF0005, "draw:color", ColourValue},
    {0x09FF0006, "draw:bk-color", ColourValue},
    {0x09FF0007, "draw:opacity", IntegerValue},
    {0x09FF0008, "draw:bk-opacity", IntegerValue},
    {0x09FF0009, "draw:medium-source", IdentifierValue<kPrefixMI>},
    {0x09FF000A, "draw:aspect", SearchTableValue<xmlenum::AspectKind>},
    {0x09030008, "draw:align-shape", BooleanValue},
};
constinit const PropertyGroup kGroupDrawPicture{kDrawPictureGroupAttributes, {}};

constexpr AttributeRecord kDrawTextureGroupAttributes[] = {
    {0x09030007, "draw:type", SearchTableValue<xmlenum::TextureKind>},
    {0x09FF0005, "draw:color", ColourValue},
    {0x09FF0006, "draw:bk-color", ColourValue},
    {0x09FF0007, "draw:opacity", IntegerValue},
    {0x09FF0008, "draw:bk-opacity", IntegerValue},
    {0x09FF0009, "draw:medium-source", IdentifierValue<kPrefixMI>},
    {0x09FF000A, "draw:aspect", SearchTableValue<xmlenum::AspectKind>},
    {0x09030008, "draw:align-shape", BooleanValue},
};
constinit const PropertyGroup kGroupDrawTexture{kDrawTextureGroupAttributes, {}};

constexpr AttributeRecord kDrawGradientGroupAttributes[] = {
    {0x09FF0005, "draw:color", ColourValue},
    {0x09FF0006, "draw:bk-color", ColourValue},
    {0x09FF0007, "draw:opacity", IntegerValue},
    {0x09FF0008, "draw:bk-opacity", IntegerValue},
    {0x09030010, "draw:color-type", SearchTableValue<xmlenum::GradientColorKind>},
    {0x09030011, "draw:focus-scale-x", IntegerValue},
    {0x09030012, "draw:focus-scale-y", IntegerValue},
    {0x09030013, "draw:focus-pos-x", IntegerValue},
    {0x09030014, "draw:focus-pos-y", IntegerValue},
    {0x09030015, "draw:focus", IntegerValue},
    {0x09030016, "draw:angle", IntegerValue},
    {0x09030017, "draw:colors", GradientStopListValue},
};
constinit const PropertyGroup kGroupDrawGradient{kDrawGradientGroupAttributes, {}};

constexpr AttributeRecord kDrawSolidGroupAttributes[] = {
    {0x09FF0005, "draw:color", ColourValue},
    {0x09FF0006, "draw:bk-color", ColourValue},
    {0x09FF0007, "draw:opacity", IntegerValue},
    {0x09FF0008, "draw:bk-opacity", IntegerValue},
};
constinit const PropertyGroup kGroupDrawSolid{kDrawSolidGroupAttributes, {}};

constexpr AttributeRecord kDrawRectGroupAttributes[] = {
    {0x09FF000D, "draw:x", IntegerValue},
    {0x09FF000E, "draw:y", IntegerValue},
    {0x09FF000B, "draw:width", IntegerValue},
    {0x09FF000C, "draw:height", IntegerValue},
};
constinit const PropertyGroup kGroupDrawRect{kDrawRectGroupAttributes, {}};

constexpr AttributeRecord kDrawGeometryGroupAttributes[] = {
    {0x09FF000D, "draw:x", IntegerValue},
    {0x09FF000E, "draw:y", IntegerValue},
};
constexpr PropertyRecord kDrawGeometryGroupProperties[] = {
    {0x09020001, "draw:path", nullptr, nullptr, &kGroupDrawPath},
    {0x09020004, "draw:adjust-value", nullptr, nullptr, &kGroupDrawAdjustValue},
};
constinit const PropertyGroup kGroupDrawGeometry{kDrawGeometryGroupAttributes, kDrawGeometryGroupProperties};

constexpr AttributeRecord kDrawPathGroupAttributes[] = {
    {0x09020002, "draw:vertices", PointListValue},
    {0x09020003, "draw:segment-info", SegmentListValue},
};
constinit const PropertyGroup kGroupDrawPath{kDrawPathGroupAttributes, {}};

constexpr AttributeRecord kDrawAdjustValueGroupAttributes[] = {
    {0x09020005, "draw:value1", IntegerValue}, {0x09020006, "draw:value2", IntegerValue},
    {0x09020007, "draw:value3", IntegerValue}, {0x09020008, "draw:value4", IntegerValue},
    {0x09020009, "draw:value5", IntegerValue}, {0x0902000A, "draw:value6", IntegerValue},
    {0x0902000B, "draw:value7", IntegerValue}, {0x0902000C, "draw:value8", IntegerValue},
};
constinit const PropertyGroup kGroupDrawAdjustValue{kDrawAdjustValueGroupAttributes, {}};

constexpr AttributeRecord kDrawLineGroupAttributes[] = {
    {0x09FF0001, "draw:on", BooleanValue},
    {0x09FF0004, "draw:hit-test", BooleanValue},
    {0x0904000D, "draw:no-line-draw-dash", BooleanValue},
};
constexpr PropertyRecord kDrawLineGroupProperties[] = {
    {0x09040001, "draw:line-style", nullptr, SearchTableValue<xmlenum::LineStyleKind>, nullptr},
    {0x09040002, "draw:dash", nullptr, SearchTableValue<xmlenum::LineStyleKind>, nullptr},
    {0x09040003, "draw:cap", nullptr, SearchTableValue<xmlenum::LineCapKind>, nullptr},
    {0x09040004, "draw:join", nullptr, SearchTableValue<xmlenum::LineJoinKind>, nullptr},
    {0x09FF0005, "draw:color", nullptr, ColourValue, nullptr},
    {0x09FF0006, "draw:bk-color", nullptr, ColourValue, nullptr},
    {0x09FF0007, "draw:opacity", nullptr, IntegerValue, nullptr},
    {0x09FF0009, "draw:medium-source", nullptr, IdentifierValue<kPrefixMI>, nullptr},
    {0x09FF0002, "draw:fill-type", nullptr, SearchTableValue<xmlenum::LineFillKind>, nullptr},
    {0x09FF000B, "draw:width", nullptr, IntegerValue, nullptr},
    {0x09040005, "draw:miter-limit", nullptr, Fixed16Value, nullptr},
    {0x09040006, "draw:arrow", nullptr, nullptr, &kGroupDrawArrow},
};
constinit const PropertyGroup kGroupDrawLine{kDrawLineGroupAttributes, kDrawLineGroupProperties};

constexpr AttributeRecord kDrawArrowGroupAttributes[] = {
    {0x09040006, "draw:allow", BooleanValue},
    {0x09040007, "draw:start", SearchTableValue<xmlenum::ArrowheadKind>},
    {0x09040008, "draw:start-width", SearchTableValue<xmlenum::ArrowheadWidth>},
    {0x09040009, "draw:start-length", SearchTableValue<xmlenum::ArrowheadLength>},
    {0x0904000A, "draw:end", SearchTableValue<xmlenum::ArrowheadKind>},
    {0x0904000B, "draw:end-width", SearchTableValue<xmlenum::ArrowheadWidth>},
    {0x0904000C, "draw:end-length", SearchTableValue<xmlenum::ArrowheadLength>},
};
constinit const PropertyGroup kGroupDrawArrow{kDrawArrowGroupAttributes, {}};

constexpr AttributeRecord kDrawShadowGroupAttributes[] = {
    {0x09FF0001, "draw:on", BooleanValue},
    {0x09FF0002, "draw:type", SearchTableValue<xmlenum::ShadowKind>},
};
constexpr PropertyRecord kDrawShadowGroupProperties[] = {
    {0x09FF0005, "draw:color", nullptr, ColourValue, nullptr},
    {0x09FF0007, "draw:opacity", nullptr, IntegerValue, nullptr},
    {0x09050001, "draw:color2", nullptr, ColourValue, nullptr},
    {0x09050002, "draw:offset-x", nullptr, IntegerValue, nullptr},
    {0x09050003, "draw:offset-y", nullptr, IntegerValue, nullptr},
    {0x09050004, "draw:offset2-x", nullptr, IntegerValue, nullptr},
    {0x09050005, "draw:offset2-y", nullptr, IntegerValue, nullptr},
    {0x09FF000F, "draw:origin-x", nullptr, IntegerValue, nullptr},
    {0x09FF0010, "draw:origin-y", nullptr, IntegerValue, nullptr},
    {0x09050008, "draw:matrix", nullptr, IntegerValue, nullptr},
    {0x09050009, "draw:weight", nullptr, IntegerValue, nullptr},
    {0x0905000A, "draw:perspective-x", nullptr, IntegerValue, nullptr},
    {0x0905000B, "draw:perspective-y", nullptr, IntegerValue, nullptr},
    {0x0905000C, "draw:scale-xtox", nullptr, Fixed16Value, nullptr},
    {0x0905000D, "draw:scale-xtoy", nullptr, Fixed16Value, nullptr},
    {0x0905000E, "draw:scale-ytoy", nullptr, Fixed16Value, nullptr},
    {0x0905000F, "draw:scale-ytox", nullptr, Fixed16Value, nullptr},
};
constinit const PropertyGroup kGroupDrawShadow{kDrawShadowGroupAttributes, kDrawShadowGroupProperties};

constexpr AttributeRecord kDrawThreeDGroupAttributes[] = {
    {0x09FF0001, "draw:on", BooleanValue},
};
constexpr PropertyRecord kDrawThreeDGroupProperties[] = {
    {0x09060001, "draw:rotation-axis-x", nullptr, IntegerValue, nullptr},
    {0x09060002, "draw:rotation-axis-y", nullptr, IntegerValue, nullptr},
    {0x09060003, "draw:rotation-axis-z", nullptr, IntegerValue, nullptr},
    {0x09FF000F, "draw:origin-x", nullptr, IntegerValue, nullptr},
    {0x09FF0010, "draw:origin-y", nullptr, IntegerValue, nullptr},
    {0x09060004, "draw:viewpoint-x", nullptr, IntegerValue, nullptr},
    {0x09060005, "draw:viewpoint-y", nullptr, IntegerValue, nullptr},
    {0x09060006, "draw:viewpoint-z", nullptr, IntegerValue, nullptr},
    {0x09060007, "draw:skew-angle", nullptr, Fixed16Value, nullptr},
    {0x09060008, "draw:skew-amount", nullptr, HundredthsValue, nullptr},
    {0x09060009, "draw:parallel", nullptr, BooleanValue, nullptr},
    {0x0906000A, "draw:rotation-angle-x", nullptr, Fixed16Value, nullptr},
    {0x0906000B, "draw:rotation-angle-y", nullptr, Fixed16Value, nullptr},
    {0x0906000C, "draw:extrude-backward", nullptr, IntegerValue, nullptr},
    {0x0906000D, "draw:extrude-forward", nullptr, IntegerValue, nullptr},
    {0x0906000E, "draw:ambient-intensity", nullptr, Fixed16Value, nullptr},
    {0x0906000F, "draw:key-intensity", nullptr, Fixed16Value, nullptr},
    {0x09060010, "draw:fill-intensity", nullptr, Fixed16Value, nullptr},
    {0x09060011, "draw:key-x", nullptr, IntegerValue, nullptr},
    {0x09060012, "draw:key-y", nullptr, IntegerValue, nullptr},
    {0x09060013, "draw:key-z", nullptr, IntegerValue, nullptr},
    {0x09060014, "draw:fill-x", nullptr, IntegerValue, nullptr},
    {0x09060015, "draw:fill-y", nullptr, IntegerValue, nullptr},
    {0x09060016, "draw:fill-z", nullptr, IntegerValue, nullptr},
    {0x09060017, "draw:render-mode", nullptr, SearchTableValue<xmlenum::RenderMode>, nullptr},
    {0x09060018, "draw:specular-amt", nullptr, Fixed16Value, nullptr},
    {0x09060019, "draw:diffuse-amt", nullptr, Fixed16Value, nullptr},
    {0x0906001A, "draw:use-extrusion-color", nullptr, BooleanValue, nullptr},
    {0x0906001B, "draw:extrusion-color", nullptr, ColourValue, nullptr},
};
constinit const PropertyGroup kGroupDrawThreeD{kDrawThreeDGroupAttributes, kDrawThreeDGroupProperties};

constexpr AttributeRecord kDrawGeotextGroupAttributes[] = {
    {0x09FF0001, "draw:on", BooleanValue},
};
constexpr PropertyRecord kDrawGeotextGroupProperties[] = {
    {0x09FF0016, "draw:text", nullptr, TextValue, nullptr},
    {0x09007002, "draw:size", nullptr, IntegerValue, nullptr},
    {0x09007003, "draw:spacing", nullptr, IntegerValue, nullptr},
    {0x09007004, "draw:font-name", nullptr, TextValue, nullptr},
    {0x09007005, "draw:align", nullptr, SearchTableValue<xmlenum::TextPathAlign>, nullptr},
    {0x09007006, "draw:reverse-rows", nullptr, BooleanValue, nullptr},
    {0x09007007, "draw:vertical", nullptr, BooleanValue, nullptr},
    {0x09007008, "draw:kern", nullptr, BooleanValue, nullptr},
    {0x09007009, "draw:tlight", nullptr, BooleanValue, nullptr},
    {0x0900700A, "draw:stretch", nullptr, BooleanValue, nullptr},
    {0x0900700B, "draw:shrink-fit", nullptr, BooleanValue, nullptr},
    {0x0900700C, "draw:normalize", nullptr, BooleanValue, nullptr},
    {0x0900700D, "draw:dx-measure", nullptr, BooleanValue, nullptr},
    {0x0900700E, "draw:bold", nullptr, BooleanValue, nullptr},
    {0x0900700F, "draw:italic", nullptr, BooleanValue, nullptr},
    {0x09007010, "draw:underline", nullptr, BooleanValue, nullptr},
    {0x09007011, "draw:strike-ghrough", nullptr, BooleanValue, nullptr},
    {0x0901000D, "draw:shadow", nullptr, BooleanValue, nullptr},
    {0x09007012, "draw:small-caps", nullptr, BooleanValue, nullptr},
};
constinit const PropertyGroup kGroupDrawGeotext{kDrawGeotextGroupAttributes, kDrawGeotextGroupProperties};

constexpr AttributeRecord kDrawCalloutGroupAttributes[] = {
    {0x09FF0001, "draw:on", BooleanValue},
};
constexpr PropertyRecord kDrawCalloutGroupProperties[] = {
    {0x09FF0002, "draw:type", nullptr, SearchTableValue<xmlenum::CalloutKind>, nullptr},
    {0x090E0001, "draw:gap", nullptr, IntegerValue, nullptr},
    {0x090E0002, "draw:angle-type", nullptr, NameArrayValue<xmlenum::CalloutAngle>, nullptr},
    {0x090E0003, "draw:drop-type", nullptr, NameArrayValue<xmlenum::CalloutDrop>, nullptr},
    {0x090E0004, "draw:drop-value", nullptr, IntegerValue, nullptr},
    {0x090E0005, "draw:length", nullptr, IntegerValue, nullptr},
    {0x090E0006, "draw:accent", nullptr, BooleanValue, nullptr},
    {0x090E0007, "draw:border", nullptr, BooleanValue, nullptr},
    {0x090E0008, "draw:minus-x", nullptr, BooleanValue, nullptr},
    {0x090E0009, "draw:minus-y", nullptr, BooleanValue, nullptr},
    {0x090E000A, "draw:drop-auto", nullptr, BooleanValue, nullptr},
    {0x090E000B, "draw:specified", nullptr, BooleanValue, nullptr},
};
constinit const PropertyGroup kGroupDrawCallout{kDrawCalloutGroupAttributes, kDrawCalloutGroupProperties};

constexpr PropertyRecord kDrawLockGroupProperties[] = {
    {0x09008001, "draw:rotation", nullptr, BooleanValue, nullptr},
    {0x09008002, "draw:aspect-ratio", nullptr, BooleanValue, nullptr},
    {0x09008003, "draw:position", nullptr, BooleanValue, nullptr},
    {0x09008004, "draw:against-select", nullptr, BooleanValue, nullptr},
    {0x09008005, "draw:cropping", nullptr, BooleanValue, nullptr},
    {0x09008006, "draw:vertices", nullptr, BooleanValue, nullptr},
    {0x09FF0016, "draw:text", nullptr, BooleanValue, nullptr},
    {0x09008007, "draw:adjust-handles", nullptr, BooleanValue, nullptr},
    {0x09008008, "draw:against-grouping", nullptr, BooleanValue, nullptr},
};
constinit const PropertyGroup kGroupDrawLock{{}, kDrawLockGroupProperties};

constexpr PropertyRecord kDrawActionsGroupProperties[] = {
    {0x070B0003, "pres:mouse-over-action", nullptr, nullptr, &kGroupPresAction},
    {0x070B0004, "pres:mouse-click-action", nullptr, nullptr, &kGroupPresAction},
};
constinit const PropertyGroup kGroupDrawActions{{}, kDrawActionsGroupProperties};

constinit const PropertyGroup kGroupPresAction{{}, {}};

constexpr AttributeRecord kDrawOleObjectGroupAttributes[] = {
    {0x09FF0002, "draw:type", IntegerValue},
    {0x090B0001, "draw:progid", TextValue},
    {0x090B0002, "draw:draw-aspect", VariantValue},
    {0x090B0003, "draw:moniker", VariantValue},
    {0x09FF0009, "draw:medium-source", IdentifierValue<kPrefixMI>},
};
constinit const PropertyGroup kGroupDrawOleObject{kDrawOleObjectGroupAttributes, {}};

constexpr AttributeRecord kDrawImageGroupAttributes[] = {
    {0x09FF0002, "draw:type", IntegerValue},
    {0x090A0001, "draw:alt-name", TextValue},
    {0x09FF0009, "draw:medium-source", IdentifierValue<kPrefixMI>},
    {0x090A0002, "draw:crop-top", IntegerValue},
    {0x090A0003, "draw:crop-bottom", IntegerValue},
    {0x090A0004, "draw:crop-left", IntegerValue},
    {0x090A0005, "draw:crop-right", IntegerValue},
    {0x09FF0017, "draw:transparent", IntegerValue},
    {0x08000001, "draw:picture-type", IntegerValue},
};
constinit const PropertyGroup kGroupDrawImage{kDrawImageGroupAttributes, {}};

constexpr AttributeRecord kDrawMarginGroupAttributes[] = {
    {0x09FF0012, "draw:margin-left", IntegerValue},
    {0x09FF0014, "draw:margin-right", IntegerValue},
    {0x09FF0013, "draw:margin-top", IntegerValue},
    {0x09FF0015, "draw:margin-bottom", IntegerValue},
};
constinit const PropertyGroup kGroupDrawMargin{kDrawMarginGroupAttributes, {}};

constexpr AttributeRecord kDrawProxyGroupAttributes[] = {
    {0x090C0004, "draw:start-connect", IntegerValue},
    {0x090C0005, "draw:end-connect", IntegerValue},
};
constinit const PropertyGroup kGroupDrawProxy{kDrawProxyGroupAttributes, {}};

constexpr const ElementEntry* kDrawCanvasChildren[] = {&kEntryDrawBackgroundShape, &kEntryDrawRootShape};
constinit const ElementEntry kEntryDrawCanvas{
    .attributes = {}, .properties = {}, .id = 0x090D0001, .name = "draw:canvas", .children = kDrawCanvasChildren};

constexpr const ElementEntry* kDrawBackgroundShapeChildren[] = {&kEntryDrawShape, &kEntryDrawGroup};
constinit const ElementEntry kEntryDrawBackgroundShape{.attributes = {},
                                                       .properties = {},
                                                       .id = 0x090D0002,
                                                       .name = "draw:background-shape",
                                                       .children = kDrawBackgroundShapeChildren};

constexpr AttributeRecord kDrawShapeAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixSP>}, {0x09FF0002, "draw:type", IntegerValue},
    {0x09010003, "draw:vertical-flip", BooleanValue},      {0x09010004, "draw:horizontal-flip", BooleanValue},
    {0x09010020, "draw:chart-sheet", IntegerValue},        {0x09010021, "draw:client-tx", IntegerValue},
};
constexpr PropertyRecord kDrawShapeProperties[] = {
    {0x09FF0003, "draw:rotation", nullptr, Fixed16Value, nullptr},
    {0x09010009, "draw:rect", nullptr, nullptr, &kGroupDrawRect},
    {0x0901000A, "draw:geometry", nullptr, nullptr, &kGroupDrawGeometry},
    {0x0901000B, "draw:fill", nullptr, nullptr, &kGroupDrawFill},
    {0x0901000C, "draw:line", nullptr, nullptr, &kGroupDrawLine},
    {0x0901000D, "draw:shadow", nullptr, nullptr, &kGroupDrawShadow},
    {0x0901000E, "draw:three-d", nullptr, nullptr, &kGroupDrawThreeD},
    {0x09010010, "draw:geotext", nullptr, nullptr, &kGroupDrawGeotext},
    {0x09010012, "draw:callout", nullptr, nullptr, &kGroupDrawCallout},
    {0x0901000F, "draw:lock", nullptr, nullptr, &kGroupDrawLock},
    {0x09010011, "draw:actions", nullptr, nullptr, &kGroupDrawActions},
    {0x09010014, "draw:ole-object", nullptr, nullptr, &kGroupDrawOleObject},
    {0x09010015, "draw:image", nullptr, nullptr, &kGroupDrawImage},
    {0x02000010, "text:shape-anchor", nullptr, nullptr, &kGroupTextShapeAnchor},
};
constexpr const ElementEntry* kDrawShapeChildren[] = {&kEntryDrawTextFrame};
constinit const ElementEntry kEntryDrawShape{.attributes = kDrawShapeAttributes,
                                             .properties = kDrawShapeProperties,
                                             .id = 0x09010001,
                                             .name = "draw:shape",
                                             .children = kDrawShapeChildren};

constexpr PropertyRecord kDrawTextFrameProperties[] = {
    {0x09FF0011, "draw:margin", nullptr, nullptr, &kGroupDrawMargin},
    {0x09090002, "draw:next", nullptr, IdentifierValue<kPrefixSP>, nullptr},
    {0x09090003, "draw:text-anchor", nullptr, SearchTableValue<xmlenum::TextAnchorKind>, nullptr},
    {0x09090004, "draw:fit-to-text", nullptr, BooleanValue, nullptr},
    {0x09090005, "draw:fit-to-shape", nullptr, BooleanValue, nullptr},
    {0x09090006, "draw:rotation-text", nullptr, BooleanValue, nullptr},
    {0x09090007, "draw:text-flow", nullptr, SearchTableValue<xmlenum::TextFlowKind>, nullptr},
    {0x09090008, "draw:wrap-text", nullptr, SearchTableValue<xmlenum::WrapTextKind>, nullptr},
    {0x09090009, "text:dir-text", nullptr, IntegerValue, nullptr},
};
constexpr const ElementEntry* kDrawTextFrameChildren[] = {&kEntryDrawContent, &kEntrySsDrawingTxo};
constinit const ElementEntry kEntryDrawTextFrame{.attributes = {},
                                                 .properties = kDrawTextFrameProperties,
                                                 .id = 0x09010016,
                                                 .name = "draw:text-frame",
                                                 .propertyWrapper = "draw:text-frame-prop",
                                                 .children = kDrawTextFrameChildren};

constexpr const ElementEntry* kDrawContentChildren[] = {&kEntryTextP, &kEntryTextTable};
constinit const ElementEntry kEntryDrawContent{
    .attributes = {}, .properties = {}, .id = 0x0909000A, .name = "draw:content", .children = kDrawContentChildren};

constexpr AttributeRecord kSsDrawingTxoAttributes[] = {
    {0x05FF0720, "ss:dg-txo-rot", IntegerValue},
    {0x05FF0722, "ss:dg-txo-alch", IntegerValue},
    {0x05FF0721, "ss:dg-txo-alcv", IntegerValue},
    {0x05FF0723, "ss:dg-txo-lock-text", IntegerValue},
};
constexpr const ElementEntry* kSsDrawingTxoChildren[] = {&kEntrySsDrawingTxoTxt, &kEntrySsDrawingTxoRuns};
constinit const ElementEntry kEntrySsDrawingTxo{.attributes = kSsDrawingTxoAttributes,
                                                .properties = {},
                                                .id = 0x050F0810,
                                                .name = "ss:drawing-txo",
                                                .children = kSsDrawingTxoChildren};

constexpr AttributeRecord kSsDrawingTxoTxtAttributes[] = {
    {0x05FF0017, "data", TextValue},
};
constinit const ElementEntry kEntrySsDrawingTxoTxt{.attributes = kSsDrawingTxoTxtAttributes,
                                                   .properties = {},
                                                   .id = 0x050F0811,
                                                   .name = "ss:drawing-txo-txt",
                                                   .children = {}};

constexpr const ElementEntry* kSsDrawingTxoRunsChildren[] = {&kEntrySsDrawingTxoPos, &kEntrySsDrawingTxoFont};
constinit const ElementEntry kEntrySsDrawingTxoRuns{.attributes = {},
                                                    .properties = {},
                                                    .id = 0x050F0812,
                                                    .name = "ss:drawing-txo-runs",
                                                    .children = kSsDrawingTxoRunsChildren};

constinit const ElementEntry kEntrySsDrawingTxoPos{
    .attributes = {}, .properties = {}, .id = 0x050F0813, .name = "ss:drawing-txo-pos", .children = {}};

constexpr AttributeRecord kSsDrawingTxoFontAttributes[] = {
    {0x05FF0028, "ss:font_name", TextValue},    {0x05FF0029, "ss:charset", IntegerValue},
    {0x05FF002A, "ss:size", IntegerValue},      {0x05FF002B, "ss:family", IntegerValue},
    {0x05FF0011, "ss:color", IntegerValue},     {0x05FF002C, "ss:bold", IntegerValue},
    {0x05FF002D, "ss:italic", IntegerValue},    {0x05FF002E, "ss:strike_through", IntegerValue},
    {0x05FF002F, "ss:underline", IntegerValue}, {0x05FF0030, "ss:vertical_align", IntegerValue},
};
constinit const ElementEntry kEntrySsDrawingTxoFont{.attributes = kSsDrawingTxoFontAttributes,
                                                    .properties = {},
                                                    .id = 0x050F0814,
                                                    .name = "ss:drawing_txo_font",
                                                    .children = {}};

constexpr AttributeRecord kDrawGroupAttributes[] = {
    {0x00000002, "office:id", IdentifierValue<kPrefixSP>}, {0x09FF0002, "draw:type", IntegerValue},
    {0x09010003, "draw:vertical-flip", BooleanValue},      {0x09010004, "draw:horizontal-flip", BooleanValue},
    {0x09FF0003, "draw:rotation", Fixed16Value},
};
constexpr PropertyRecord kDrawGroupProperties[] = {
    {0x09010009, "draw:rect", nullptr, nullptr, &kGroupDrawRect},
    {0x0901000A, "draw:geometry", nullptr, nullptr, &kGroupDrawGeometry},
    {0x02000010, "text:shape-anchor", nullptr, nullptr, &kGroupTextShapeAnchor},
};
constinit const ElementEntry kEntryDrawGroup{.attributes = kDrawGroupAttributes,
                                             .properties = kDrawGroupProperties,
                                             .id = 0x09010002,
                                             .name = "draw:group",
                                             .children = kDrawBackgroundShapeChildren};

constinit const ElementEntry kEntryDrawRootShape{.attributes = {},
                                                 .properties = {},
                                                 .id = 0x090D0003,
                                                 .name = "draw:root-shape",
                                                 .children = kDrawBackgroundShapeChildren};

constexpr const ElementEntry* kDrawRulesChildren[] = {&kEntryDrawRule};
constinit const ElementEntry kEntryDrawRules{
    .attributes = {}, .properties = {}, .id = 0x090C0001, .name = "draw:rules", .children = kDrawRulesChildren};

constexpr AttributeRecord kDrawRuleAttributes[] = {
    {0x090C0006, "draw:rule-id", IdentifierValue<kPrefixRU>},
};
constexpr PropertyRecord kDrawRuleProperties[] = {
    {0x090C0003, "draw:proxy", nullptr, nullptr, &kGroupDrawProxy},
};
constinit const ElementEntry kEntryDrawRule{.attributes = kDrawRuleAttributes,
                                            .properties = kDrawRuleProperties,
                                            .id = 0x090C0002,
                                            .name = "draw:rule",
                                            .children = {}};

}  // namespace xmlvocab
