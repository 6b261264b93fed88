// The types of the shared automation library, in the library's order.
// The member lists name the C++ members, so that slots and dispatch come
// from one declaration.

#include "office/shared_type_table.h"

namespace qmx {
namespace {

using namespace qmxlib;

constexpr EnumValueRow kQmxControlOLEUsage[] = {{u"qmxControlOLEUsageNeither", 0}, {u"qmxControlOLEUsageServer", 1}, {u"qmxControlOLEUsageClient", 2}, {u"qmxControlOLEUsageBoth", 3}};
constexpr EnumValueRow kQmxControlType[] = {{u"qmxControlCustom", 0}, {u"qmxControlButton", 1}, {u"qmxControlEdit", 2}, {u"qmxControlDropdown", 3}, {u"qmxControlComboBox", 4}, {u"qmxControlButtonDropdown", 5}, {u"qmxControlSplitDropdown", 6}, {u"qmxControlOCXDropdown", 7}, {u"qmxControlGenericDropdown", 8}, {u"qmxControlGraphicDropdown", 9}, {u"qmxControlPopup", 10}, {u"qmxControlGraphicPopup", 11}, {u"qmxControlButtonPopup", 12}, {u"qmxControlSplitButtonPopup", 13}, {u"qmxControlSplitButtonMRUPopup", 14}, {u"qmxControlLabel", 15}, {u"qmxControlExpandingGrid", 16}, {u"qmxControlSplitExpandingGrid", 17}, {u"qmxControlGrid", 18}, {u"qmxControlGauge", 19}, {u"qmxControlGraphicCombo", 20}, {u"qmxControlPane", 21}, {u"qmxControlActiveX", 22}, {u"qmxControlSpinner", 23}, {u"qmxControlLabelEx", 24}, {u"qmxControlWorkPane", 25}, {u"qmxControlAutoCompleteCombo", 26}};
constexpr EnumValueRow kQmxBarPosition[] = {{u"qmxBarLeft", 0}, {u"qmxBarTop", 1}, {u"qmxBarRight", 2}, {u"qmxBarBottom", 3}, {u"qmxBarFloating", 4}, {u"qmxBarPopup", 5}, {u"qmxBarMenuBar", 6}};
constexpr EnumValueRow kQmxBarProtection[] = {{u"qmxBarNoProtection", 0}, {u"qmxBarNoCustomize", 1}, {u"qmxBarNoResize", 2}, {u"qmxBarNoMove", 4}, {u"qmxBarNoChangeVisible", 8}, {u"qmxBarNoChangeDock", 16}, {u"qmxBarNoVerticalDock", 32}, {u"qmxBarNoHorizontalDock", 64}};
constexpr EnumValueRow kQmxBarType[] = {{u"qmxBarTypeNormal", 0}, {u"qmxBarTypeMenuBar", 1}, {u"qmxBarTypePopup", 2}};
constexpr EnumValueRow kQmxMenuAnimation[] = {{u"qmxMenuAnimationNone", 0}, {u"qmxMenuAnimationRandom", 1}, {u"qmxMenuAnimationUnfold", 2}, {u"qmxMenuAnimationSlide", 3}};
constexpr EnumValueRow kQmxButtonState[] = {{u"qmxButtonUp", 0}, {u"qmxButtonDown", -1}, {u"qmxButtonMixed", 2}};
constexpr EnumValueRow kQmxButtonStyle[] = {{u"qmxButtonAutomatic", 0}, {u"qmxButtonIcon", 1}, {u"qmxButtonCaption", 2}, {u"qmxButtonIconAndCaption", 3}, {u"qmxButtonIconAndWrapCaption", 7}, {u"qmxButtonIconAndCaptionBelow", 11}, {u"qmxButtonWrapCaption", 14}, {u"qmxButtonIconAndWrapCaptionBelow", 15}};
constexpr EnumValueRow kQmxCommandBarButtonHyperlinkType[] = {{u"qmxCommandBarButtonHyperlinkNone", 0}, {u"qmxCommandBarButtonHyperlinkOpen", 1}, {u"qmxCommandBarButtonHyperlinkInsertPicture", 2}};
constexpr EnumValueRow kQmxOLEMenuGroup[] = {{u"qmxOLEMenuGroupNone", -1}, {u"qmxOLEMenuGroupFile", 0}, {u"qmxOLEMenuGroupEdit", 1}, {u"qmxOLEMenuGroupContainer", 2}, {u"qmxOLEMenuGroupObject", 3}, {u"qmxOLEMenuGroupWindow", 4}, {u"qmxOLEMenuGroupHelp", 5}};
constexpr EnumValueRow kQmxComboStyle[] = {{u"qmxComboNormal", 0}, {u"qmxComboLabel", 1}};
constexpr EnumValueRow kQmxLineDashStyle[] = {{u"QmxLineDashStyleMixed", -2}, {u"QmxLineSolid", 1}, {u"QmxLineSquareDot", 2}, {u"QmxLineRoundDot", 3}, {u"QmxLineDash", 4}, {u"QmxLineDashDot", 5}, {u"QmxLineDashDotDot", 6}, {u"QmxLineLongDash", 7}, {u"QmxLineLongDashDot", 8}};
constexpr EnumValueRow kQmxLineStyle[] = {{u"QmxLineStyleMixed", -2}, {u"QmxLineSingle", 1}, {u"QmxLineThinThin", 2}, {u"QmxLineThinThick", 3}, {u"QmxLineThickThin", 4}, {u"QmxLineThickBetweenThin", 5}};
constexpr EnumValueRow kQmxArrowheadStyle[] = {{u"QmxArrowheadStyleMixed", -2}, {u"QmxArrowheadNone", 1}, {u"QmxArrowheadTriangle", 2}, {u"QmxArrowheadOpen", 3}, {u"QmxArrowheadStealth", 4}, {u"QmxArrowheadDiamond", 5}, {u"QmxArrowheadOval", 6}};
constexpr EnumValueRow kQmxArrowheadWidth[] = {{u"QmxArrowheadWidthMixed", -2}, {u"QmxArrowheadNarrow", 1}, {u"QmxArrowheadWidthMedium", 2}, {u"QmxArrowheadWide", 3}};
constexpr EnumValueRow kQmxArrowheadLength[] = {{u"QmxArrowheadLengthMixed", -2}, {u"QmxArrowheadShort", 1}, {u"QmxArrowheadLengthMedium", 2}, {u"QmxArrowheadLong", 3}};
constexpr EnumValueRow kQmxFillType[] = {{u"QmxFillMixed", -2}, {u"QmxFillSolid", 1}, {u"QmxFillPatterned", 2}, {u"QmxFillGradient", 3}, {u"QmxFillTextured", 4}, {u"QmxFillBackground", 5}, {u"QmxFillPicture", 6}};
constexpr EnumValueRow kQmxGradientStyle[] = {{u"QmxGradientMixed", -2}, {u"QmxGradientHorizontal", 1}, {u"QmxGradientVertical", 2}, {u"QmxGradientDiagonalUp", 3}, {u"QmxGradientDiagonalDown", 4}, {u"QmxGradientFromCorner", 5}, {u"QmxGradientFromTitle", 6}, {u"QmxGradientFromCenter", 7}};
constexpr EnumValueRow kQmxGradientColorType[] = {{u"QmxGradientColorMixed", -2}, {u"QmxGradientOneColor", 1}, {u"QmxGradientTwoColors", 2}, {u"QmxGradientPresetColors", 3}};
constexpr EnumValueRow kQmxTextureType[] = {{u"QmxTextureTypeMixed", -2}, {u"QmxTexturePreset", 1}, {u"QmxTextureUserDefined", 2}};
constexpr EnumValueRow kQmxPresetTexture[] = {{u"QmxPresetTextureMixed", -2}, {u"QmxTextureAnimal_skin", 1}, {u"QmxTextureCoarse_cloth", 2}, {u"QmxTextureCorolitic", 3}, {u"QmxTextureCotton", 4}, {u"QmxTextureCottonfabric", 5}, {u"QmxTextureDope", 6}, {u"QmxTextureFell", 7}, {u"QmxTextureFire", 8}, {u"QmxTextureFlash", 9}, {u"QmxTextureGrainy", 10}, {u"QmxTextureGrainy2", 11}, {u"QmxTextureGrainy3", 12}, {u"QmxTextureIronrust", 13}, {u"QmxTextureMetal", 14}, {u"QmxTextureNap_list", 15}, {u"QmxTextureOil_paint", 16}, {u"QmxTextureOld_cottonfabric", 17}, {u"QmxTexturePane_woven", 18}, {u"QmxTexturePaper", 19}, {u"QmxTexturePapyraceous", 20}, {u"QmxTexturePropylene", 21}, {u"QmxTextureReglet_woven", 22}, {u"QmxTextureRubber", 23}, {u"QmxTextureRust", 24}, {u"QmxTextureSeawater", 25}, {u"QmxTextureTwine", 26}, {u"QmxTextureWater", 27}, {u"QmxTextureWatercolour", 28}, {u"QmxTextureWoven_mat", 29}};
constexpr EnumValueRow kQmxPatternType[] = {{u"QmxPatternMixed", -2}, {u"QmxPattern5Percent", 1}, {u"QmxPattern10Percent", 2}, {u"QmxPattern20Percent", 3}, {u"QmxPattern25Percent", 4}, {u"QmxPattern30Percent", 5}, {u"QmxPattern40Percent", 6}, {u"QmxPattern50Percent", 7}, {u"QmxPattern60Percent", 8}, {u"QmxPattern70Percent", 9}, {u"QmxPattern75Percent", 10}, {u"QmxPattern80Percent", 11}, {u"QmxPattern90Percent", 12}, {u"QmxPatternDarkHorizontal", 13}, {u"QmxPatternDarkVertical", 14}, {u"QmxPatternDarkDownwardDiagonal", 15}, {u"QmxPatternDarkUpwardDiagonal", 16}, {u"QmxPatternSmallCheckerBoard", 17}, {u"QmxPatternTrellis", 18}, {u"QmxPatternLightHorizontal", 19}, {u"QmxPatternLightVertical", 20}, {u"QmxPatternLightDownwardDiagonal", 21}, {u"QmxPatternLightUpwardDiagonal", 22}, {u"QmxPatternSmallGrid", 23}, {u"QmxPatternDottedDiamond", 24}, {u"QmxPatternWideDownwardDiagonal", 25}, {u"QmxPatternWideUpwardDiagonal", 26}, {u"QmxPatternDashedUpwardDiagonal", 27}, {u"QmxPatternDashedDownwardDiagonal", 28}, {u"QmxPatternNarrowVertical", 29}, {u"QmxPatternNarrowHorizontal", 30}, {u"QmxPatternDashedVertical", 31}, {u"QmxPatternDashedHorizontal", 32}, {u"QmxPatternLargeConfetti", 33}, {u"QmxPatternLargeGrid", 34}, {u"QmxPatternHorizontalBrick", 35}, {u"QmxPatternLargeCheckerBoard", 36}, {u"QmxPatternSmallConfetti", 37}, {u"QmxPatternZigZag", 38}, {u"QmxPatternSolidDiamond", 39}, {u"QmxPatternDiagonalBrick", 40}, {u"QmxPatternOutlinedDiamond", 41}, {u"QmxPatternPlaid", 42}, {u"QmxPatternSphere", 43}, {u"QmxPatternWeave", 44}, {u"QmxPatternDottedGrid", 45}, {u"QmxPatternDivot", 46}, {u"QmxPatternShingle", 47}, {u"QmxPatternWave", 48}};
constexpr EnumValueRow kQmxPresetGradientType[] = {{u"QmxPresetGradientMixed", -2}, {u"QmxGradientEarlySunset", 1}, {u"QmxGradientLateSunset", 2}, {u"QmxGradientNightfall", 3}, {u"QmxGradientDaybreak", 4}, {u"QmxGradientHorizon", 5}, {u"QmxGradientDesert", 6}, {u"QmxGradientOcean", 7}, {u"QmxGradientCalmWater", 8}, {u"QmxGradientFire", 9}, {u"QmxGradientFog", 10}, {u"QmxGradientMoss", 11}, {u"QmxGradientPeacock", 12}, {u"QmxGradientWheat", 13}, {u"QmxGradientParchment", 14}, {u"QmxGradientMahogany", 15}, {u"QmxGradientRainbow", 16}, {u"QmxGradientRainbowII", 17}, {u"QmxGradientGold", 18}, {u"QmxGradientGoldII", 19}, {u"QmxGradientBrass", 20}, {u"QmxGradientChrome", 21}, {u"QmxGradientChromeII", 22}, {u"QmxGradientSilver", 23}, {u"QmxGradientSapphire", 24}};
constexpr EnumValueRow kQmxShadowType[] = {{u"QmxShadowMixed", -2}, {u"QmxShadow1", 1}, {u"QmxShadow2", 2}, {u"QmxShadow3", 3}, {u"QmxShadow4", 4}, {u"QmxShadow5", 5}, {u"QmxShadow6", 6}, {u"QmxShadow7", 7}, {u"QmxShadow8", 8}, {u"QmxShadow9", 9}, {u"QmxShadow10", 10}, {u"QmxShadow11", 11}, {u"QmxShadow12", 12}, {u"QmxShadow13", 13}, {u"QmxShadow14", 14}, {u"QmxShadow15", 15}, {u"QmxShadow16", 16}, {u"QmxShadow17", 17}, {u"QmxShadow18", 18}, {u"QmxShadow19", 19}, {u"QmxShadow20", 20}};
constexpr EnumValueRow kQmxPresetTextEffect[] = {{u"qmxTextEffectMixed", -2}, {u"qmxTextEffect1", 0}, {u"qmxTextEffect2", 1}, {u"qmxTextEffect3", 2}, {u"qmxTextEffect4", 3}, {u"qmxTextEffect5", 4}, {u"qmxTextEffect6", 5}, {u"qmxTextEffect7", 6}, {u"qmxTextEffect8", 7}, {u"qmxTextEffect9", 8}, {u"qmxTextEffect10", 9}, {u"qmxTextEffect11", 10}, {u"qmxTextEffect12", 11}, {u"qmxTextEffect13", 12}, {u"qmxTextEffect14", 13}, {u"qmxTextEffect15", 14}, {u"qmxTextEffect16", 15}, {u"qmxTextEffect17", 16}, {u"qmxTextEffect18", 17}, {u"qmxTextEffect19", 18}, {u"qmxTextEffect20", 19}, {u"qmxTextEffect21", 20}, {u"qmxTextEffect22", 21}, {u"qmxTextEffect23", 22}, {u"qmxTextEffect24", 23}, {u"qmxTextEffect25", 24}, {u"qmxTextEffect26", 25}, {u"qmxTextEffect27", 26}, {u"qmxTextEffect28", 27}, {u"qmxTextEffect29", 28}, {u"qmxTextEffect30", 29}};
constexpr EnumValueRow kQmxPresetTextEffectShape[] = {{u"qmxTextEffectShapeMixed", -2}, {u"qmxTextEffectShapePlainText", 1}, {u"qmxTextEffectShapeStop", 2}, {u"qmxTextEffectShapeTriangleUp", 3}, {u"qmxTextEffectShapeTriangleDown", 4}, {u"qmxTextEffectShapeChevronUp", 5}, {u"qmxTextEffectShapeChevronDown", 6}, {u"qmxTextEffectShapeRingInside", 7}, {u"qmxTextEffectShapeRingOutside", 8}, {u"qmxTextEffectShapeArchUpCurve", 9}, {u"qmxTextEffectShapeArchDownCurve", 10}, {u"qmxTextEffectShapeCircleCurve", 11}, {u"qmxTextEffectShapeButtonCurve", 12}, {u"qmxTextEffectShapeArchUpPour", 13}, {u"qmxTextEffectShapeArchDownPour", 14}, {u"qmxTextEffectShapeCirclePour", 15}, {u"qmxTextEffectShapeButtonPour", 16}, {u"qmxTextEffectShapeCurveUp", 17}, {u"qmxTextEffectShapeCurveDown", 18}, {u"qmxTextEffectShapeCanUp", 19}, {u"qmxTextEffectShapeCanDown", 20}, {u"qmxTextEffectShapeWave1", 21}, {u"qmxTextEffectShapeWave2", 22}, {u"qmxTextEffectShapeDoubleWave1", 23}, {u"qmxTextEffectShapeDoubleWave2", 24}, {u"qmxTextEffectShapeInflate", 25}, {u"qmxTextEffectShapeDeflate", 26}, {u"qmxTextEffectShapeInflateBottom", 27}, {u"qmxTextEffectShapeDeflateBottom", 28}, {u"qmxTextEffectShapeInflateTop", 29}, {u"qmxTextEffectShapeDeflateTop", 30}, {u"qmxTextEffectShapeDeflateInflate", 31}, {u"qmxTextEffectShapeDeflateInflateDeflate", 32}, {u"qmxTextEffectShapeFadeRight", 33}, {u"qmxTextEffectShapeFadeLeft", 34}, {u"qmxTextEffectShapeFadeUp", 35}, {u"qmxTextEffectShapeFadeDown", 36}, {u"qmxTextEffectShapeSlantUp", 37}, {u"qmxTextEffectShapeSlantDown", 38}, {u"qmxTextEffectShapeCascadeUp", 39}, {u"qmxTextEffectShapeCascadeDown", 40}};
constexpr EnumValueRow kQmxTextEffectAlignment[] = {{u"qmxTextEffectAlignmentMixed", -2}, {u"qmxTextEffectAlignmentLeft", 1}, {u"qmxTextEffectAlignmentCentered", 2}, {u"qmxTextEffectAlignmentRight", 3}, {u"qmxTextEffectAlignmentLetterJustify", 4}, {u"qmxTextEffectAlignmentWordJustify", 5}, {u"qmxTextEffectAlignmentStretchJustify", 6}};
constexpr EnumValueRow kQmxPresetLightingDirection[] = {{u"qmxPresetLightingDirectionMixed", -2}, {u"qmxLightingTopLeft", 1}, {u"qmxLightingTop", 2}, {u"qmxLightingTopRight", 3}, {u"qmxLightingLeft", 4}, {u"qmxLightingNone", 5}, {u"qmxLightingRight", 6}, {u"qmxLightingBottomLeft", 7}, {u"qmxLightingBottom", 8}, {u"qmxLightingBottomRight", 9}};
constexpr EnumValueRow kQmxPresetLightingSoftness[] = {{u"qmxPresetLightingSoftnessMixed", -2}, {u"qmxLightingDim", 1}, {u"qmxLightingNormal", 2}, {u"qmxLightingBright", 3}};
constexpr EnumValueRow kQmxPresetMaterial[] = {{u"qmxPresetMaterialMixed", -2}, {u"qmxMaterialMatte", 1}, {u"qmxMaterialPlastic", 2}, {u"qmxMaterialMetal", 3}, {u"qmxMaterialWireFrame", 4}};
constexpr EnumValueRow kQmxPresetExtrusionDirection[] = {{u"qmxPresetExtrusionDirectionMixed", -2}, {u"qmxExtrusionBottomRight", 1}, {u"qmxExtrusionBottom", 2}, {u"qmxExtrusionBottomLeft", 3}, {u"qmxExtrusionRight", 4}, {u"qmxExtrusionNone", 5}, {u"qmxExtrusionLeft", 6}, {u"qmxExtrusionTopRight", 7}, {u"qmxExtrusionTop", 8}, {u"qmxExtrusionTopLeft", 9}};
constexpr EnumValueRow kQmxPresetThreeDFormat[] = {{u"qmxPresetThreeDFormatMixed", -2}, {u"qmxThreeD1", 1}, {u"qmxThreeD2", 2}, {u"qmxThreeD3", 3}, {u"qmxThreeD4", 4}, {u"qmxThreeD5", 5}, {u"qmxThreeD6", 6}, {u"qmxThreeD7", 7}, {u"qmxThreeD8", 8}, {u"qmxThreeD9", 9}, {u"qmxThreeD10", 10}, {u"qmxThreeD11", 11}, {u"qmxThreeD12", 12}, {u"qmxThreeD13", 13}, {u"qmxThreeD14", 14}, {u"qmxThreeD15", 15}, {u"qmxThreeD16", 16}, {u"qmxThreeD17", 17}, {u"qmxThreeD18", 18}, {u"qmxThreeD19", 19}, {u"qmxThreeD20", 20}};
constexpr EnumValueRow kQmxExtrusionColorType[] = {{u"qmxExtrusionColorTypeMixed", -2}, {u"qmxExtrusionColorAutomatic", 1}, {u"qmxExtrusionColorCustom", 2}};
constexpr EnumValueRow kQmxAlignCmd[] = {{u"qmxAlignLefts", 0}, {u"qmxAlignCenters", 1}, {u"qmxAlignRights", 2}, {u"qmxAlignTops", 3}, {u"qmxAlignMiddles", 4}, {u"qmxAlignBottoms", 5}};
constexpr EnumValueRow kQmxDistributeCmd[] = {{u"qmxDistributeHorizontally", 0}, {u"qmxDistributeVertically", 1}};
constexpr EnumValueRow kQmxConnectorType[] = {{u"qmxConnectorTypeMixed", -2}, {u"qmxConnectorStraight", 1}, {u"qmxConnectorElbow", 2}, {u"qmxConnectorCurve", 3}};
constexpr EnumValueRow kQmxHorizontalAnchor[] = {{u"qmxHorizontalAnchorMixed", -2}, {u"qmxAnchorNone", 1}, {u"qmxAnchorCenter", 2}};
constexpr EnumValueRow kQmxVerticalAnchor[] = {{u"qmxVerticalAnchorMixed", -2}, {u"qmxAnchorTop", 1}, {u"qmxAnchorTopBaseline", 2}, {u"qmxAnchorMiddle", 3}, {u"qmxAnchorBottom", 4}, {u"qmxAnchorBottomBaseLine", 5}};
constexpr EnumValueRow kQmxOrientation[] = {{u"qmxOrientationMixed", -2}, {u"qmxOrientationHorizontal", 1}, {u"qmxOrientationVertical", 2}};
constexpr EnumValueRow kQmxZOrderCmd[] = {{u"qmxBringToFront", 0}, {u"qmxSendToBack", 1}, {u"qmxBringForward", 2}, {u"qmxSendBackward", 3}, {u"qmxBringInFrontOfText", 4}, {u"qmxSendBehindText", 5}};
constexpr EnumValueRow kQmxSegmentType[] = {{u"qmxSegmentLine", 0}, {u"qmxSegmentCurve", 1}};
constexpr EnumValueRow kQmxEditingType[] = {{u"qmxEditingAuto", 0}, {u"qmxEditingCorner", 1}, {u"qmxEditingSmooth", 2}, {u"qmxEditingSymmetric", 3}};
constexpr EnumValueRow kQmxAutoShapeType[] = {{u"qmxShapeMixed", -2}, {u"qmxShapeRectangle", 1}, {u"qmxShapeParallelogram", 2}, {u"qmxShapeTrapezoid", 3}, {u"qmxShapeDiamond", 4}, {u"qmxShapeRoundedRectangle", 5}, {u"qmxShapeOctagon", 6}, {u"qmxShapeIsoscelesTriangle", 7}, {u"qmxShapeRightTriangle", 8}, {u"qmxShapeOval", 9}, {u"qmxShapeHexagon", 10}, {u"qmxShapeCross", 11}, {u"qmxShapeRegularPentagon", 12}, {u"qmxShapeCan", 13}, {u"qmxShapeCube", 14}, {u"qmxShapeBevel", 15}, {u"qmxShapeFoldedCorner", 16}, {u"qmxShapeSmileyFace", 17}, {u"qmxShapeDonut", 18}, {u"qmxShapeNoSymbol", 19}, {u"qmxShapeBlockArc", 20}, {u"qmxShapeHeart", 21}, {u"qmxShapeLightningBolt", 22}, {u"qmxShapeSun", 23}, {u"qmxShapeMoon", 24}, {u"qmxShapeArc", 25}, {u"qmxShapeDoubleBracket", 26}, {u"qmxShapeDoubleBrace", 27}, {u"qmxShapePlaque", 28}, {u"qmxShapeLeftBracket", 29}, {u"qmxShapeRightBracket", 30}, {u"qmxShapeLeftBrace", 31}, {u"qmxShapeRightBrace", 32}, {u"qmxShapeRightArrow", 33}, {u"qmxShapeLeftArrow", 34}, {u"qmxShapeUpArrow", 35}, {u"qmxShapeDownArrow", 36}, {u"qmxShapeLeftRightArrow", 37}, {u"qmxShapeUpDownArrow", 38}, {u"qmxShapeQuadArrow", 39}, {u"qmxShapeLeftRightUpArrow", 40}, {u"qmxShapeBentArrow", 41}, {u"qmxShapeUTurnArrow", 42}, {u"qmxShapeLeftUpArrow", 43}, {u"qmxShapeBentUpArrow", 44}, {u"qmxShapeCurvedRightArrow", 45}, {u"qmxShapeCurvedLeftArrow", 46}, {u"qmxShapeCurvedUpArrow", 47}, {u"qmxShapeCurvedDownArrow", 48}, {u"qmxShapeStripedRightArrow", 49}, {u"qmxShapeNotchedRightArrow", 50}, {u"qmxShapePentagon", 51}, {u"qmxShapeChevron", 52}, {u"qmxShapeRightArrowCallout", 53}, {u"qmxShapeLeftArrowCallout", 54}, {u"qmxShapeUpArrowCallout", 55}, {u"qmxShapeDownArrowCallout", 56}, {u"qmxShapeLeftRightArrowCallout", 57}, {u"qmxShapeUpDownArrowCallout", 58}, {u"qmxShapeQuadArrowCallout", 59}, {u"qmxShapeCircularArrow", 60}, {u"qmxShapeFlowchartProcess", 61}, {u"qmxShapeFlowchartAlternateProcess", 62}, {u"qmxShapeFlowchartDecision", 63}, {u"qmxShapeFlowchartData", 64}, {u"qmxShapeFlowchartPredefinedProcess", 65}, {u"qmxShapeFlowchartInternalStorage", 66}, {u"qmxShapeFlowchartDocument", 67}, {u"qmxShapeFlowchartMultidocument", 68}, {u"qmxShapeFlowchartTerminator", 69}, {u"qmxShapeFlowchartPreparation", 70}, {u"qmxShapeFlowchartManualInput", 71}, {u"qmxShapeFlowchartManualOperation", 72}, {u"qmxShapeFlowchartConnector", 73}, {u"qmxShapeFlowchartOffpageConnector", 74}, {u"qmxShapeFlowchartCard", 75}, {u"qmxShapeFlowchartPunchedTape", 76}, {u"qmxShapeFlowchartSummingJunction", 77}, {u"qmxShapeFlowchartOr", 78}, {u"qmxShapeFlowchartCollate", 79}, {u"qmxShapeFlowchartSort", 80}, {u"qmxShapeFlowchartExtract", 81}, {u"qmxShapeFlowchartMerge", 82}, {u"qmxShapeFlowchartStoredData", 83}, {u"qmxShapeFlowchartDelay", 84}, {u"qmxShapeFlowchartSequentialAccessStorage", 85}, {u"qmxShapeFlowchartMagneticDisk", 86}, {u"qmxShapeFlowchartDirectAccessStorage", 87}, {u"qmxShapeFlowchartDisplay", 88}, {u"qmxShapeExplosion1", 89}, {u"qmxShapeExplosion2", 90}, {u"qmxShape4pointStar", 91}, {u"qmxShape5pointStar", 92}, {u"qmxShape8pointStar", 93}, {u"qmxShape16pointStar", 94}, {u"qmxShape24pointStar", 95}, {u"qmxShape32pointStar", 96}, {u"qmxShapeUpRibbon", 97}, {u"qmxShapeDownRibbon", 98}, {u"qmxShapeCurvedUpRibbon", 99}, {u"qmxShapeCurvedDownRibbon", 100}, {u"qmxShapeVerticalScroll", 101}, {u"qmxShapeHorizontalScroll", 102}, {u"qmxShapeWave", 103}, {u"qmxShapeDoubleWave", 104}, {u"qmxShapeRectangularCallout", 105}, {u"qmxShapeRoundedRectangularCallout", 106}, {u"qmxShapeOvalCallout", 107}, {u"qmxShapeCloudCallout", 108}, {u"qmxShapeLineCallout1", 109}, {u"qmxShapeLineCallout2", 110}, {u"qmxShapeLineCallout3", 111}, {u"qmxShapeLineCallout4", 112}, {u"qmxShapeLineCallout1AccentBar", 113}, {u"qmxShapeLineCallout2AccentBar", 114}, {u"qmxShapeLineCallout3AccentBar", 115}, {u"qmxShapeLineCallout4AccentBar", 116}, {u"qmxShapeLineCallout1NoBorder", 117}, {u"qmxShapeLineCallout2NoBorder", 118}, {u"qmxShapeLineCallout3NoBorder", 119}, {u"qmxShapeLineCallout4NoBorder", 120}, {u"qmxShapeLineCallout1BorderandAccentBar", 121}, {u"qmxShapeLineCallout2BorderandAccentBar", 122}, {u"qmxShapeLineCallout3BorderandAccentBar", 123}, {u"qmxShapeLineCallout4BorderandAccentBar", 124}, {u"qmxShapeActionButtonCustom", 125}, {u"qmxShapeActionButtonHome", 126}, {u"qmxShapeActionButtonHelp", 127}, {u"qmxShapeActionButtonInformation", 128}, {u"qmxShapeActionButtonBackorPrevious", 129}, {u"qmxShapeActionButtonForwardorNext", 130}, {u"qmxShapeActionButtonBeginning", 131}, {u"qmxShapeActionButtonEnd", 132}, {u"qmxShapeActionButtonReturn", 133}, {u"qmxShapeActionButtonDocument", 134}, {u"qmxShapeActionButtonSound", 135}, {u"qmxShapeActionButtonMovie", 136}, {u"qmxShapeBalloon", 137}, {u"qmxShapeNotPrimitive", 138}};
constexpr EnumValueRow kQmxShapeType[] = {{u"qmxShapeTypeMixed", -2}, {u"qmxAutoShape", 1}, {u"qmxCallout", 2}, {u"qmxChart", 3}, {u"qmxComment", 4}, {u"qmxFreeform", 5}, {u"qmxGroup", 6}, {u"qmxEmbeddedOLEObject", 7}, {u"qmxFormControl", 8}, {u"qmxLine", 9}, {u"qmxLinkedOLEObject", 10}, {u"qmxLinkedPicture", 11}, {u"qmxOLEControlObject", 12}, {u"qmxPicture", 13}, {u"qmxPlaceholder", 14}, {u"qmxTextEffect", 15}, {u"qmxMedia", 16}, {u"qmxTextBox", 17}, {u"qmxScriptAnchor", 18}, {u"qmxTable", 19}, {u"qmxCanvas", 20}, {u"qmxDiagram", 21}, {u"qmxInk", 22}, {u"qmxInkComment", 23}};
constexpr EnumValueRow kQmxFlipCmd[] = {{u"qmxFlipHorizontal", 0}, {u"qmxFlipVertical", 1}};
constexpr EnumValueRow kQmxTriState[] = {{u"qmxTrue", -1}, {u"qmxFalse", 0}, {u"qmxCTrue", 1}, {u"qmxTriStateToggle", -3}, {u"qmxTriStateMixed", -2}};
constexpr EnumValueRow kQmxColorType[] = {{u"qmxColorTypeMixed", -2}, {u"qmxColorTypeRGB", 1}, {u"qmxColorTypeScheme", 2}, {u"qmxColorTypeCMYK", 3}, {u"qmxColorTypeCMS", 4}, {u"qmxColorTypeInk", 5}};
constexpr EnumValueRow kQmxPictureColorType[] = {{u"qmxPictureMixed", -2}, {u"qmxPictureAutomatic", 1}, {u"qmxPictureGrayscale", 2}, {u"qmxPictureBlackAndWhite", 3}, {u"qmxPictureWatermark", 4}};
constexpr EnumValueRow kQmxCalloutAngleType[] = {{u"qmxCalloutAngleMixed", -2}, {u"qmxCalloutAngleAutomatic", 1}, {u"qmxCalloutAngle30", 2}, {u"qmxCalloutAngle45", 3}, {u"qmxCalloutAngle60", 4}, {u"qmxCalloutAngle90", 5}};
constexpr EnumValueRow kQmxCalloutDropType[] = {{u"qmxCalloutDropMixed", -2}, {u"qmxCalloutDropCustom", 1}, {u"qmxCalloutDropTop", 2}, {u"qmxCalloutDropCenter", 3}, {u"qmxCalloutDropBottom", 4}};
constexpr EnumValueRow kQmxCalloutType[] = {{u"qmxCalloutMixed", -2}, {u"qmxCalloutOne", 1}, {u"qmxCalloutTwo", 2}, {u"qmxCalloutThree", 3}, {u"qmxCalloutFour", 4}};
constexpr EnumValueRow kQmxBlackWhiteMode[] = {{u"qmxBlackWhiteMixed", -2}, {u"qmxBlackWhiteAutomatic", 1}, {u"qmxBlackWhiteGrayScale", 2}, {u"qmxBlackWhiteLightGrayScale", 3}, {u"qmxBlackWhiteInverseGrayScale", 4}, {u"qmxBlackWhiteGrayOutline", 5}, {u"qmxBlackWhiteBlackTextAndLine", 6}, {u"qmxBlackWhiteHighContrast", 7}, {u"qmxBlackWhiteBlack", 8}, {u"qmxBlackWhiteWhite", 9}, {u"qmxBlackWhiteDontShow", 10}};
constexpr EnumValueRow kQmxMixedType[] = {{u"qmxIntegerMixed", 32768}, {u"qmxSingleMixed", 1147483648}};
constexpr EnumValueRow kQmxTextOrientation[] = {{u"qmxTextOrientationMixed", -2}, {u"qmxTextOrientationHorizontal", 1}, {u"qmxTextOrientationUpward", 2}, {u"qmxTextOrientationDownward", 3}, {u"qmxTextOrientationVerticalFarEast", 4}, {u"qmxTextOrientationVertical", 5}, {u"qmxTextOrientationHorizontalRotatedFarEast", 6}};
constexpr EnumValueRow kQmxScaleFrom[] = {{u"qmxScaleFromTopLeft", 0}, {u"qmxScaleFromMiddle", 1}, {u"qmxScaleFromBottomRight", 2}};
constexpr EnumValueRow kQmxScriptLanguage[] = {{u"qmxScriptLanguageJava", 1}, {u"qmxScriptLanguageVisualBasic", 2}, {u"qmxScriptLanguageASP", 3}, {u"qmxScriptLanguageOther", 4}};
constexpr EnumValueRow kQmxScriptLocation[] = {{u"qmxScriptLocationInHead", 1}, {u"qmxScriptLocationInBody", 2}};
constexpr EnumValueRow kQmxAnimEffect[] = {{u"qmxAnimEffectCustom", 0}, {u"qmxAnimEffectAppear", 1}, {u"qmxAnimEffectFly", 2}, {u"qmxAnimEffectBlinds", 3}, {u"qmxAnimEffectBox", 4}, {u"qmxAnimEffectCheckerboard", 5}, {u"qmxAnimEffectCircle", 6}, {u"qmxAnimEffectCrawl", 7}, {u"qmxAnimEffectDiamond", 8}, {u"qmxAnimEffectDissolve", 9}, {u"qmxAnimEffectFade", 10}, {u"qmxAnimEffectFlashOnce", 11}, {u"qmxAnimEffectPeek", 12}, {u"qmxAnimEffectPlus", 13}, {u"qmxAnimEffectRandomBars", 14}, {u"qmxAnimEffectSpiral", 15}, {u"qmxAnimEffectSplit", 16}, {u"qmxAnimEffectStretch", 17}, {u"qmxAnimEffectStrips", 18}, {u"qmxAnimEffectSwivel", 19}, {u"qmxAnimEffectWedge", 20}, {u"qmxAnimEffectWheel", 21}, {u"qmxAnimEffectWipe", 22}, {u"qmxAnimEffectZoom", 23}, {u"qmxAnimEffectRandomEffects", 24}, {u"qmxAnimEffectBoomerang", 25}, {u"qmxAnimEffectBounce", 26}, {u"qmxAnimEffectColorReveal", 27}, {u"qmxAnimEffectCredits", 28}, {u"qmxAnimEffectEaseIn", 29}, {u"qmxAnimEffectFloat", 30}, {u"qmxAnimEffectGrowAndTurn", 31}, {u"qmxAnimEffectLightSpeed", 32}, {u"qmxAnimEffectPinwheel", 33}, {u"qmxAnimEffectRiseUp", 34}, {u"qmxAnimEffectSwish", 35}, {u"qmxAnimEffectThinLine", 36}, {u"qmxAnimEffectUnfold", 37}, {u"qmxAnimEffectWhip", 38}, {u"qmxAnimEffectAscend", 39}, {u"qmxAnimEffectCenterRevolve", 40}, {u"qmxAnimEffectFadedSwivel", 41}, {u"qmxAnimEffectDescend", 42}, {u"qmxAnimEffectSling", 43}, {u"qmxAnimEffectSpinner", 44}, {u"qmxAnimEffectStretchy", 45}, {u"qmxAnimEffectZip", 46}, {u"qmxAnimEffectArcUp", 47}, {u"qmxAnimEffectFadedZoom", 48}, {u"qmxAnimEffectGlide", 49}, {u"qmxAnimEffectExpand", 50}, {u"qmxAnimEffectFlip", 51}, {u"qmxAnimEffectShimmer", 52}, {u"qmxAnimEffectFold", 53}, {u"qmxAnimEffectChangeFillColor", 54}, {u"qmxAnimEffectChangeFont", 55}, {u"qmxAnimEffectChangeFontColor", 56}, {u"qmxAnimEffectChangeFontSize", 57}, {u"qmxAnimEffectChangeFontStyle", 58}, {u"qmxAnimEffectGrowShrink", 59}, {u"qmxAnimEffectChangeLineColor", 60}, {u"qmxAnimEffectSpin", 61}, {u"qmxAnimEffectTransparency", 62}, {u"qmxAnimEffectBoldFlash", 63}, {u"qmxAnimEffectBlast", 64}, {u"qmxAnimEffectBoldReveal", 65}, {u"qmxAnimEffectBrushOnColor", 66}, {u"qmxAnimEffectBrushOnUnderline", 67}, {u"qmxAnimEffectColorBlend", 68}, {u"qmxAnimEffectColorWave", 69}, {u"qmxAnimEffectComplementaryColor", 70}, {u"qmxAnimEffectComplementaryColor2", 71}, {u"qmxAnimEffectContrastingColor", 72}, {u"qmxAnimEffectDarken", 73}, {u"qmxAnimEffectDesaturate", 74}, {u"qmxAnimEffectFlashBulb", 75}, {u"qmxAnimEffectFlicker", 76}, {u"qmxAnimEffectGrowWithColor", 77}, {u"qmxAnimEffectLighten", 78}, {u"qmxAnimEffectStyleEmphasis", 79}, {u"qmxAnimEffectTeeter", 80}, {u"qmxAnimEffectVerticalGrow", 81}, {u"qmxAnimEffectWave", 82}, {u"qmxAnimEffectMediaPlay", 83}, {u"qmxAnimEffectMediaPause", 84}, {u"qmxAnimEffectMediaStop", 85}, {u"qmxAnimEffectPathCircle", 86}, {u"qmxAnimEffectPathRightTriangle", 87}, {u"qmxAnimEffectPathDiamond", 88}, {u"qmxAnimEffectPathHexagon", 89}, {u"qmxAnimEffectPath5PointStar", 90}, {u"qmxAnimEffectPathCrescentMoon", 91}, {u"qmxAnimEffectPathSquare", 92}, {u"qmxAnimEffectPathTrapezoid", 93}, {u"qmxAnimEffectPathHeart", 94}, {u"qmxAnimEffectPathOctagon", 95}, {u"qmxAnimEffectPath6PointStar", 96}, {u"qmxAnimEffectPathFootball", 97}, {u"qmxAnimEffectPathEqualTriangle", 98}, {u"qmxAnimEffectPathParallelogram", 99}, {u"qmxAnimEffectPathPentagon", 100}, {u"qmxAnimEffectPath4PointStar", 101}, {u"qmxAnimEffectPath8PointStar", 102}, {u"qmxAnimEffectPathTeardrop", 103}, {u"qmxAnimEffectPathPointyStar", 104}, {u"qmxAnimEffectPathCurvedSquare", 105}, {u"qmxAnimEffectPathCurvedX", 106}, {u"qmxAnimEffectPathVerticalFigure8", 107}, {u"qmxAnimEffectPathCurvyStar", 108}, {u"qmxAnimEffectPathLoopdeLoop", 109}, {u"qmxAnimEffectPathBuzzsaw", 110}, {u"qmxAnimEffectPathHorizontalFigure8", 111}, {u"qmxAnimEffectPathPeanut", 112}, {u"qmxAnimEffectPathFigure8Four", 113}, {u"qmxAnimEffectPathNeutron", 114}, {u"qmxAnimEffectPathSwoosh", 115}, {u"qmxAnimEffectPathBean", 116}, {u"qmxAnimEffectPathPlus", 117}, {u"qmxAnimEffectPathInvertedTriangle", 118}, {u"qmxAnimEffectPathInvertedSquare", 119}, {u"qmxAnimEffectPathLeft", 120}, {u"qmxAnimEffectPathTurnRight", 121}, {u"qmxAnimEffectPathArcDown", 122}, {u"qmxAnimEffectPathZigzag", 123}, {u"qmxAnimEffectPathSCurve2", 124}, {u"qmxAnimEffectPathSineWave", 125}, {u"qmxAnimEffectPathBounceLeft", 126}, {u"qmxAnimEffectPathDown", 127}, {u"qmxAnimEffectPathTurnUp", 128}, {u"qmxAnimEffectPathArcUp", 129}, {u"qmxAnimEffectPathHeartbeat", 130}, {u"qmxAnimEffectPathSpiralRight", 131}, {u"qmxAnimEffectPathWave", 132}, {u"qmxAnimEffectPathCurvyLeft", 133}, {u"qmxAnimEffectPathDiagonalDownRight", 134}, {u"qmxAnimEffectPathTurnDown", 135}, {u"qmxAnimEffectPathArcLeft", 136}, {u"qmxAnimEffectPathFunnel", 137}, {u"qmxAnimEffectPathSpring", 138}, {u"qmxAnimEffectPathBounceRight", 139}, {u"qmxAnimEffectPathSpiralLeft", 140}, {u"qmxAnimEffectPathDiagonalUpRight", 141}, {u"qmxAnimEffectPathTurnUpRight", 142}, {u"qmxAnimEffectPathArcRight", 143}, {u"qmxAnimEffectPathSCurve1", 144}, {u"qmxAnimEffectPathDecayingWave", 145}, {u"qmxAnimEffectPathCurvyRight", 146}, {u"qmxAnimEffectPathStairsDown", 147}, {u"qmxAnimEffectPathUp", 148}, {u"qmxAnimEffectPathRight", 149}};
constexpr EnumValueRow kQmxAnimateByLevel[] = {{u"qmxAnimateLevelMixed", -1}, {u"qmxAnimateLevelNone", 0}, {u"qmxAnimateTextByAllLevels", 1}, {u"qmxAnimateTextByFirstLevel", 2}, {u"qmxAnimateTextBySecondLevel", 3}, {u"qmxAnimateTextByThirdLevel", 4}, {u"qmxAnimateTextByFourthLevel", 5}, {u"qmxAnimateTextByFifthLevel", 6}, {u"qmxAnimateChartAllAtOnce", 7}, {u"qmxAnimateChartByCategory", 8}, {u"qmxAnimateChartByCategoryElements", 9}, {u"qmxAnimateChartBySeries", 10}, {u"qmxAnimateChartBySeriesElements", 11}, {u"qmxAnimateDiagramAllAtOnce", 12}, {u"qmxAnimateDiagramDepthByNode", 13}, {u"qmxAnimateDiagramDepthByBranch", 14}, {u"qmxAnimateDiagramBreadthByNode", 15}, {u"qmxAnimateDiagramBreadthByLevel", 16}, {u"qmxAnimateDiagramClockwise", 17}, {u"qmxAnimateDiagramClockwiseIn", 18}, {u"qmxAnimateDiagramClockwiseOut", 19}, {u"qmxAnimateDiagramCounterClockwise", 20}, {u"qmxAnimateDiagramCounterClockwiseIn", 21}, {u"qmxAnimateDiagramCounterClockwiseOut", 22}, {u"qmxAnimateDiagramInByRing", 23}, {u"qmxAnimateDiagramOutByRing", 24}, {u"qmxAnimateDiagramUp", 25}, {u"qmxAnimateDiagramDown", 26}};
constexpr EnumValueRow kQmxAnimateRepeateType[] = {{u"qmxAnimateUntilNextClick", -2}, {u"qmxAnimateUntilEndOfSlide", -1}};
constexpr EnumValueRow kQmxAnimTriggerType[] = {{u"qmxAnimTriggerMixed", -1}, {u"qmxAnimTriggerNone", 0}, {u"qmxAnimTriggerOnPageClick", 1}, {u"qmxAnimTriggerWithPrevious", 2}, {u"qmxAnimTriggerAfterPrevious", 3}, {u"qmxAnimTriggerOnShapeClick", 4}};
constexpr EnumValueRow kQmxAnimAfterEffect[] = {{u"qmxAnimAfterEffectMixed", -1}, {u"qmxAnimAfterEffectNone", 0}, {u"qmxAnimAfterEffectDim", 1}, {u"qmxAnimAfterEffectHide", 2}, {u"qmxAnimAfterEffectHideOnNextClick", 3}};
constexpr EnumValueRow kQmxAnimTextUnitEffect[] = {{u"qmxAnimTextUnitEffectMixed", -1}, {u"qmxAnimTextUnitEffectByParagraph", 0}, {u"qmxAnimTextUnitEffectByCharacter", 1}, {u"qmxAnimTextUnitEffectByWord", 2}};
constexpr EnumValueRow kQmxAnimEffectRestart[] = {{u"qmxAnimEffectRestartAlways", 1}, {u"qmxAnimEffectRestartWhenOff", 2}, {u"qmxAnimEffectRestartNever", 3}};
constexpr EnumValueRow kQmxAnimEffectAfter[] = {{u"qmxAnimEffectAfterFreeze", 1}, {u"qmxAnimEffectAfterRemove", 2}, {u"qmxAnimEffectAfterHold", 3}, {u"qmxAnimEffectAfterTransition", 4}};
constexpr EnumValueRow kQmxAnimDirection[] = {{u"qmxAnimDirectionNone", 0}, {u"qmxAnimDirectionUp", 1}, {u"qmxAnimDirectionRight", 2}, {u"qmxAnimDirectionDown", 3}, {u"qmxAnimDirectionLeft", 4}, {u"qmxAnimDirectionOrdinalMask", 5}, {u"qmxAnimDirectionUpLeft", 6}, {u"qmxAnimDirectionUpRight", 7}, {u"qmxAnimDirectionDownRight", 8}, {u"qmxAnimDirectionDownLeft", 9}, {u"qmxAnimDirectionTop", 10}, {u"qmxAnimDirectionBottom", 11}, {u"qmxAnimDirectionTopLeft", 12}, {u"qmxAnimDirectionTopRight", 13}, {u"qmxAnimDirectionBottomRight", 14}, {u"qmxAnimDirectionBottomLeft", 15}, {u"qmxAnimDirectionHorizontal", 16}, {u"qmxAnimDirectionVertical", 17}, {u"qmxAnimDirectionAcross", 18}, {u"qmxAnimDirectionIn", 19}, {u"qmxAnimDirectionOut", 20}, {u"qmxAnimDirectionClockwise", 21}, {u"qmxAnimDirectionCounterclockwise", 22}, {u"qmxAnimDirectionHorizontalIn", 23}, {u"qmxAnimDirectionHorizontalOut", 24}, {u"qmxAnimDirectionVerticalIn", 25}, {u"qmxAnimDirectionVerticalOut", 26}, {u"qmxAnimDirectionSlightly", 27}, {u"qmxAnimDirectionCenter", 28}, {u"qmxAnimDirectionInSlightly", 29}, {u"qmxAnimDirectionInCenter", 30}, {u"qmxAnimDirectionInBottom", 31}, {u"qmxAnimDirectionOutSlightly", 32}, {u"qmxAnimDirectionOutCenter", 33}, {u"qmxAnimDirectionOutBottom", 34}, {u"qmxAnimDirectionFontBold", 35}, {u"qmxAnimDirectionFontItalic", 36}, {u"qmxAnimDirectionFontUnderline", 37}, {u"qmxAnimDirectionFontStrikethrough", 38}, {u"qmxAnimDirectionFontShadow", 39}, {u"qmxAnimDirectionFontAllCaps", 40}, {u"qmxAnimDirectionInstant", 41}, {u"qmxAnimDirectionGradual", 42}, {u"qmxAnimDirectionCycleClockwise", 43}, {u"qmxAnimDirectionCycleCounterclockwise", 44}};
constexpr EnumValueRow kQmxAnimType[] = {{u"qmxAnimTypeMixed", -2}, {u"qmxAnimTypeNone", 0}, {u"qmxAnimTypeMotion", 1}, {u"qmxAnimTypeColor", 2}, {u"qmxAnimTypeScale", 3}, {u"qmxAnimTypeRotation", 4}, {u"qmxAnimTypeProperty", 5}, {u"qmxAnimTypeCommand", 6}, {u"qmxAnimTypeFilter", 7}, {u"qmxAnimTypeSet", 8}};
constexpr EnumValueRow kQmxAnimAdditive[] = {{u"qmxAnimAdditiveAddBase", 1}, {u"qmxAnimAdditiveAddSum", 2}};
constexpr EnumValueRow kQmxAnimAccumulate[] = {{u"qmxAnimAccumulateNone", 1}, {u"qmxAnimAccumulateAlways", 2}};
constexpr EnumValueRow kQmxAnimProperty[] = {{u"qmxAnimNone", 0}, {u"qmxAnimX", 1}, {u"qmxAnimY", 2}, {u"qmxAnimWidth", 3}, {u"qmxAnimHeight", 4}, {u"qmxAnimOpacity", 5}, {u"qmxAnimRotation", 6}, {u"qmxAnimColor", 7}, {u"qmxAnimVisibility", 8}, {u"qmxAnimTextFontBold", 100}, {u"qmxAnimTextFontColor", 101}, {u"qmxAnimTextFontEmboss", 102}, {u"qmxAnimTextFontItalic", 103}, {u"qmxAnimTextFontName", 104}, {u"qmxAnimTextFontShadow", 105}, {u"qmxAnimTextFontSize", 106}, {u"qmxAnimTextFontSubscript", 107}, {u"qmxAnimTextFontSuperscript", 108}, {u"qmxAnimTextFontUnderline", 109}, {u"qmxAnimTextFontStrikeThrough", 110}, {u"qmxAnimTextBulletCharacter", 111}, {u"qmxAnimTextBulletFontName", 112}, {u"qmxAnimTextBulletNumber", 113}, {u"qmxAnimTextBulletColor", 114}, {u"qmxAnimTextBulletRelativeSize", 115}, {u"qmxAnimTextBulletStyle", 116}, {u"qmxAnimTextBulletType", 117}, {u"qmxAnimShapePictureContrast", 1000}, {u"qmxAnimShapePictureBrightness", 1001}, {u"qmxAnimShapePictureGamma", 1002}, {u"qmxAnimShapePictureGrayscale", 1003}, {u"qmxAnimShapeFillOn", 1004}, {u"qmxAnimShapeFillColor", 1005}, {u"qmxAnimShapeFillOpacity", 1006}, {u"qmxAnimShapeFillBackColor", 1007}, {u"qmxAnimShapeLineOn", 1008}, {u"qmxAnimShapeLineColor", 1009}, {u"qmxAnimShapeShadowOn", 1010}, {u"qmxAnimShapeShadowType", 1011}, {u"qmxAnimShapeShadowColor", 1012}, {u"qmxAnimShapeShadowOpacity", 1013}, {u"qmxAnimShapeShadowOffsetX", 1014}, {u"qmxAnimShapeShadowOffsetY", 1015}};
constexpr EnumValueRow kQmxAnimCommandType[] = {{u"qmxAnimCommandTypeEvent", 0}, {u"qmxAnimCommandTypeCall", 1}, {u"qmxAnimCommandTypeVerb", 2}};
constexpr EnumValueRow kQmxAnimFilterEffectType[] = {{u"qmxAnimFilterEffectTypeNone", 0}, {u"qmxAnimFilterEffectTypeBarn", 1}, {u"qmxAnimFilterEffectTypeBlinds", 2}, {u"qmxAnimFilterEffectTypeBox", 3}, {u"qmxAnimFilterEffectTypeCheckerboard", 4}, {u"qmxAnimFilterEffectTypeCircle", 5}, {u"qmxAnimFilterEffectTypeDiamond", 6}, {u"qmxAnimFilterEffectTypeDissolve", 7}, {u"qmxAnimFilterEffectTypeFade", 8}, {u"qmxAnimFilterEffectTypeImage", 9}, {u"qmxAnimFilterEffectTypePixelate", 10}, {u"qmxAnimFilterEffectTypePlus", 11}, {u"qmxAnimFilterEffectTypeRandomBar", 12}, {u"qmxAnimFilterEffectTypeSlide", 13}, {u"qmxAnimFilterEffectTypeStretch", 14}, {u"qmxAnimFilterEffectTypeStrips", 15}, {u"qmxAnimFilterEffectTypeWedge", 16}, {u"qmxAnimFilterEffectTypeWheel", 17}, {u"qmxAnimFilterEffectTypeWipe", 18}};
constexpr EnumValueRow kQmxAnimFilterEffectSubtype[] = {{u"qmxAnimFilterEffectSubtypeNone", 0}, {u"qmxAnimFilterEffectSubtypeInVertical", 1}, {u"qmxAnimFilterEffectSubtypeOutVertical", 2}, {u"qmxAnimFilterEffectSubtypeInHorizontal", 3}, {u"qmxAnimFilterEffectSubtypeOutHorizontal", 4}, {u"qmxAnimFilterEffectSubtypeHorizontal", 5}, {u"qmxAnimFilterEffectSubtypeVertical", 6}, {u"qmxAnimFilterEffectSubtypeIn", 7}, {u"qmxAnimFilterEffectSubtypeOut", 8}, {u"qmxAnimFilterEffectSubtypeAcross", 9}, {u"qmxAnimFilterEffectSubtypeFromLeft", 10}, {u"qmxAnimFilterEffectSubtypeFromRight", 11}, {u"qmxAnimFilterEffectSubtypeFromTop", 12}, {u"qmxAnimFilterEffectSubtypeFromBottom", 13}, {u"qmxAnimFilterEffectSubtypeDownLeft", 14}, {u"qmxAnimFilterEffectSubtypeUpLeft", 15}, {u"qmxAnimFilterEffectSubtypeDownRight", 16}, {u"qmxAnimFilterEffectSubtypeUpRight", 17}, {u"qmxAnimFilterEffectSubtypeSpokes1", 18}, {u"qmxAnimFilterEffectSubtypeSpokes2", 19}, {u"qmxAnimFilterEffectSubtypeSpokes3", 20}, {u"qmxAnimFilterEffectSubtypeSpokes4", 21}, {u"qmxAnimFilterEffectSubtypeSpokes8", 22}, {u"qmxAnimFilterEffectSubtypeLeft", 23}, {u"qmxAnimFilterEffectSubtypeRight", 24}, {u"qmxAnimFilterEffectSubtypeDown", 25}, {u"qmxAnimFilterEffectSubtypeUp", 26}};
constexpr EnumValueRow kQmxExtraInfoMethod[] = {{u"qmxMethodGet", 0}, {u"qmxMethodPost", 1}};
constexpr EnumValueRow kQmxFarEastLineBreakLanguageID[] = {{u"qmxFarEastLineBreakLanguageJapanese", 1041}, {u"qmxFarEastLineBreakLanguageKorean", 1042}, {u"qmxFarEastLineBreakLanguageSimplifiedChinese", 2052}, {u"qmxFarEastLineBreakLanguageTraditionalChinese", 1028}};
constexpr EnumValueRow kQmxLanguageID[] = {{u"qmxLanguageIDMixed", -2}, {u"qmxLanguageIDNone", 0}, {u"qmxLanguageIDNoProofing", 1024}, {u"qmxLanguageIDAfrikaans", 1078}, {u"qmxLanguageIDAlbanian", 1052}, {u"qmxLanguageIDAmharic", 1118}, {u"qmxLanguageIDArabicAlgeria", 5121}, {u"qmxLanguageIDArabicBahrain", 15361}, {u"qmxLanguageIDArabicEgypt", 3073}, {u"qmxLanguageIDArabicIraq", 2049}, {u"qmxLanguageIDArabicJordan", 11265}, {u"qmxLanguageIDArabicKuwait", 13313}, {u"qmxLanguageIDArabicLebanon", 12289}, {u"qmxLanguageIDArabicLibya", 4097}, {u"qmxLanguageIDArabicMorocco", 6145}, {u"qmxLanguageIDArabicOman", 8193}, {u"qmxLanguageIDArabicQatar", 16385}, {u"qmxLanguageIDArabic", 1025}, {u"qmxLanguageIDArabicSyria", 10241}, {u"qmxLanguageIDArabicTunisia", 7169}, {u"qmxLanguageIDArabicUAE", 14337}, {u"qmxLanguageIDArabicYemen", 9217}, {u"qmxLanguageIDArmenian", 1067}, {u"qmxLanguageIDAssamese", 1101}, {u"qmxLanguageIDAzeriCyrillic", 2092}, {u"qmxLanguageIDAzeriLatin", 1068}, {u"qmxLanguageIDBasque", 1069}, {u"qmxLanguageIDByelorussian", 1059}, {u"qmxLanguageIDBengali", 1093}, {u"qmxLanguageIDBulgarian", 1026}, {u"qmxLanguageIDBurmese", 1109}, {u"qmxLanguageIDCatalan", 1027}, {u"qmxLanguageIDChineseHongKongSAR", 3076}, {u"qmxLanguageIDChineseMacaoSAR", 5124}, {u"qmxLanguageIDSimplifiedChinese", 2052}, {u"qmxLanguageIDChineseSingapore", 4100}, {u"qmxLanguageIDTraditionalChinese", 1028}, {u"qmxLanguageIDCherokee", 1116}, {u"qmxLanguageIDCroatian", 1050}, {u"qmxLanguageIDCzech", 1029}, {u"qmxLanguageIDDanish", 1030}, {u"qmxLanguageIDDivehi", 1125}, {u"qmxLanguageIDBelgianDutch", 2067}, {u"qmxLanguageIDDutch", 1043}, {u"qmxLanguageIDDzongkhaBhutan", 2129}, {u"qmxLanguageIDEdo", 1126}, {u"qmxLanguageIDEnglishAUS", 3081}, {u"qmxLanguageIDEnglishBelize", 10249}, {u"qmxLanguageIDEnglishCanadian", 4105}, {u"qmxLanguageIDEnglishCaribbean", 9225}, {u"qmxLanguageIDEnglishIndonesia", 14345}, {u"qmxLanguageIDEnglishIreland", 6153}, {u"qmxLanguageIDEnglishJamaica", 8201}, {u"qmxLanguageIDEnglishNewZealand", 5129}, {u"qmxLanguageIDEnglishPhilippines", 13321}, {u"qmxLanguageIDEnglishSouthAfrica", 7177}, {u"qmxLanguageIDEnglishTrinidadTobago", 11273}, {u"qmxLanguageIDEnglishUK", 2057}, {u"qmxLanguageIDEnglishUS", 1033}, {u"qmxLanguageIDEnglishZimbabwe", 12297}, {u"qmxLanguageIDEstonian", 1061}, {u"qmxLanguageIDFaeroese", 1080}, {u"qmxLanguageIDFarsi", 1065}, {u"qmxLanguageIDFilipino", 1124}, {u"qmxLanguageIDFinnish", 1035}, {u"qmxLanguageIDBelgianFrench", 2060}, {u"qmxLanguageIDFrenchCameroon", 11276}, {u"qmxLanguageIDFrenchCanadian", 3084}, {u"qmxLanguageIDFrenchCotedIvoire", 12300}, {u"qmxLanguageIDFrench", 1036}, {u"qmxLanguageIDFrenchHaiti", 15372}, {u"qmxLanguageIDFrenchLuxembourg", 5132}, {u"qmxLanguageIDFrenchMali", 13324}, {u"qmxLanguageIDFrenchMonaco", 6156}, {u"qmxLanguageIDFrenchMorocco", 14348}, {u"qmxLanguageIDFrenchReunion", 8204}, {u"qmxLanguageIDFrenchSenegal", 10252}, {u"qmxLanguageIDSwissFrench", 4108}, {u"qmxLanguageIDFrenchWestIndies", 7180}, {u"qmxLanguageIDFrenchZaire", 9228}, {u"qmxLanguageIDFrisianNetherlands", 1122}, {u"qmxLanguageIDFulfulde", 1127}, {u"qmxLanguageIDGaelicIreland", 2108}, {u"qmxLanguageIDGaelicScotland", 1084}, {u"qmxLanguageIDGalician", 1110}, {u"qmxLanguageIDGeorgian", 1079}, {u"qmxLanguageIDGermanAustria", 3079}, {u"qmxLanguageIDGerman", 1031}, {u"qmxLanguageIDGermanLiechtenstein", 5127}, {u"qmxLanguageIDGermanLuxembourg", 4103}, {u"qmxLanguageIDSwissGerman", 2055}, {u"qmxLanguageIDGreek", 1032}, {u"qmxLanguageIDGuarani", 1140}, {u"qmxLanguageIDGujarati", 1095}, {u"qmxLanguageIDHausa", 1128}, {u"qmxLanguageIDHawaiian", 1141}, {u"qmxLanguageIDHebrew", 1037}, {u"qmxLanguageIDHindi", 1081}, {u"qmxLanguageIDHungarian", 1038}, {u"qmxLanguageIDIbibio", 1129}, {u"qmxLanguageIDIcelandic", 1039}, {u"qmxLanguageIDIgbo", 1136}, {u"qmxLanguageIDIndonesian", 1057}, {u"qmxLanguageIDInuktitut", 1117}, {u"qmxLanguageIDItalian", 1040}, {u"qmxLanguageIDSwissItalian", 2064}, {u"qmxLanguageIDJapanese", 1041}, {u"qmxLanguageIDKannada", 1099}, {u"qmxLanguageIDKanuri", 1137}, {u"qmxLanguageIDKashmiri", 1120}, {u"qmxLanguageIDKashmiriDevanagari", 2144}, {u"qmxLanguageIDKazakh", 1087}, {u"qmxLanguageIDKhmer", 1107}, {u"qmxLanguageIDKirghiz", 1088}, {u"qmxLanguageIDKonkani", 1111}, {u"qmxLanguageIDKorean", 1042}, {u"qmxLanguageIDKyrgyz", 1088}, {u"qmxLanguageIDLatin", 1142}, {u"qmxLanguageIDLao", 1108}, {u"qmxLanguageIDLatvian", 1062}, {u"qmxLanguageIDLithuanian", 1063}, {u"qmxLanguageIDMacedonian", 1071}, {u"qmxLanguageIDMalaysian", 1086}, {u"qmxLanguageIDMalayBruneiDarussalam", 2110}, {u"qmxLanguageIDMalayalam", 1100}, {u"qmxLanguageIDMaltese", 1082}, {u"qmxLanguageIDManipuri", 1112}, {u"qmxLanguageIDMarathi", 1102}, {u"qmxLanguageIDMongolian", 1104}, {u"qmxLanguageIDNepali", 1121}, {u"qmxLanguageIDNorwegianBokmol", 1044}, {u"qmxLanguageIDNorwegianNynorsk", 2068}, {u"qmxLanguageIDOriya", 1096}, {u"qmxLanguageIDOromo", 1138}, {u"qmxLanguageIDPashto", 1123}, {u"qmxLanguageIDPolish", 1045}, {u"qmxLanguageIDBrazilianPortuguese", 1046}, {u"qmxLanguageIDPortuguese", 2070}, {u"qmxLanguageIDPunjabi", 1094}, {u"qmxLanguageIDRhaetoRomanic", 1047}, {u"qmxLanguageIDRomanianMoldova", 2072}, {u"qmxLanguageIDRomanian", 1048}, {u"qmxLanguageIDRussianMoldova", 2073}, {u"qmxLanguageIDRussian", 1049}, {u"qmxLanguageIDSamiLappish", 1083}, {u"qmxLanguageIDSanskrit", 1103}, {u"qmxLanguageIDSerbianCyrillic", 3098}, {u"qmxLanguageIDSerbianLatin", 2074}, {u"qmxLanguageIDSesotho", 1072}, {u"qmxLanguageIDSindhi", 1113}, {u"qmxLanguageIDSindhiPakistan", 2137}, {u"qmxLanguageIDSinhalese", 1115}, {u"qmxLanguageIDSlovak", 1051}, {u"qmxLanguageIDSlovenian", 1060}, {u"qmxLanguageIDSomali", 1143}, {u"qmxLanguageIDSorbian", 1070}, {u"qmxLanguageIDSpanishArgentina", 11274}, {u"qmxLanguageIDSpanishBolivia", 16394}, {u"qmxLanguageIDSpanishChile", 13322}, {u"qmxLanguageIDSpanishColombia", 9226}, {u"qmxLanguageIDSpanishCostaRica", 5130}, {u"qmxLanguageIDSpanishDominicanRepublic", 7178}, {u"qmxLanguageIDSpanishEcuador", 12298}, {u"qmxLanguageIDSpanishElSalvador", 17418}, {u"qmxLanguageIDSpanishGuatemala", 4106}, {u"qmxLanguageIDSpanishHonduras", 18442}, {u"qmxLanguageIDMexicanSpanish", 2058}, {u"qmxLanguageIDSpanishNicaragua", 19466}, {u"qmxLanguageIDSpanishPanama", 6154}, {u"qmxLanguageIDSpanishParaguay", 15370}, {u"qmxLanguageIDSpanishPeru", 10250}, {u"qmxLanguageIDSpanishPuertoRico", 20490}, {u"qmxLanguageIDSpanishModernSort", 3082}, {u"qmxLanguageIDSpanish", 1034}, {u"qmxLanguageIDSpanishUruguay", 14346}, {u"qmxLanguageIDSpanishVenezuela", 8202}, {u"qmxLanguageIDSutu", 1072}, {u"qmxLanguageIDSwahili", 1089}, {u"qmxLanguageIDSwedishFinland", 2077}, {u"qmxLanguageIDSwedish", 1053}, {u"qmxLanguageIDSyriac", 1114}, {u"qmxLanguageIDTajik", 1064}, {u"qmxLanguageIDTamil", 1097}, {u"qmxLanguageIDTamazight", 1119}, {u"qmxLanguageIDTamazightLatin", 2143}, {u"qmxLanguageIDTatar", 1092}, {u"qmxLanguageIDTelugu", 1098}, {u"qmxLanguageIDThai", 1054}, {u"qmxLanguageIDTibetan", 1105}, {u"qmxLanguageIDTigrignaEthiopic", 1139}, {u"qmxLanguageIDTigrignaEritrea", 2163}, {u"qmxLanguageIDTsonga", 1073}, {u"qmxLanguageIDTswana", 1074}, {u"qmxLanguageIDTurkish", 1055}, {u"qmxLanguageIDTurkmen", 1090}, {u"qmxLanguageIDUkrainian", 1058}, {u"qmxLanguageIDUrdu", 1056}, {u"qmxLanguageIDUzbekCyrillic", 2115}, {u"qmxLanguageIDUzbekLatin", 1091}, {u"qmxLanguageIDVenda", 1075}, {u"qmxLanguageIDVietnamese", 1066}, {u"qmxLanguageIDWelsh", 1106}, {u"qmxLanguageIDXhosa", 1076}, {u"qmxLanguageIDYi", 1144}, {u"qmxLanguageIDYiddish", 1085}, {u"qmxLanguageIDYoruba", 1130}, {u"qmxLanguageIDZulu", 1077}};
constexpr EnumValueRow kQmxEncoding[] = {{u"qmxEncodingThai", 874}, {u"qmxEncodingJapaneseShiftJIS", 932}, {u"qmxEncodingSimplifiedChineseGBK", 936}, {u"qmxEncodingKorean", 949}, {u"qmxEncodingTraditionalChineseBig5", 950}, {u"qmxEncodingUnicodeLittleEndian", 1200}, {u"qmxEncodingUnicodeBigEndian", 1201}, {u"qmxEncodingCentralEuropean", 1250}, {u"qmxEncodingCyrillic", 1251}, {u"qmxEncodingWestern", 1252}, {u"qmxEncodingGreek", 1253}, {u"qmxEncodingTurkish", 1254}, {u"qmxEncodingHebrew", 1255}, {u"qmxEncodingArabic", 1256}, {u"qmxEncodingBaltic", 1257}, {u"qmxEncodingVietnamese", 1258}, {u"qmxEncodingAutoDetect", 50001}, {u"qmxEncodingJapaneseAutoDetect", 50932}, {u"qmxEncodingSimplifiedChineseAutoDetect", 50936}, {u"qmxEncodingKoreanAutoDetect", 50949}, {u"qmxEncodingTraditionalChineseAutoDetect", 50950}, {u"qmxEncodingCyrillicAutoDetect", 51251}, {u"qmxEncodingGreekAutoDetect", 51253}, {u"qmxEncodingArabicAutoDetect", 51256}, {u"qmxEncodingISO88591Latin1", 28591}, {u"qmxEncodingISO88592CentralEurope", 28592}, {u"qmxEncodingISO88593Latin3", 28593}, {u"qmxEncodingISO88594Baltic", 28594}, {u"qmxEncodingISO88595Cyrillic", 28595}, {u"qmxEncodingISO88596Arabic", 28596}, {u"qmxEncodingISO88597Greek", 28597}, {u"qmxEncodingISO88598Hebrew", 28598}, {u"qmxEncodingISO88599Turkish", 28599}, {u"qmxEncodingISO885915Latin9", 28605}, {u"qmxEncodingISO2022JPNoHalfwidthKatakana", 50220}, {u"qmxEncodingISO2022JPJISX02021984", 50221}, {u"qmxEncodingISO2022JPJISX02011989", 50222}, {u"qmxEncodingISO2022KR", 50225}, {u"qmxEncodingISO2022CNTraditionalChinese", 50227}, {u"qmxEncodingISO2022CNSimplifiedChinese", 50229}, {u"qmxEncodingMacRoman", 10000}, {u"qmxEncodingMacJapanese", 10001}, {u"qmxEncodingMacTraditionalChineseBig5", 10002}, {u"qmxEncodingMacKorean", 10003}, {u"qmxEncodingMacArabic", 10004}, {u"qmxEncodingMacHebrew", 10005}, {u"qmxEncodingMacGreek1", 10006}, {u"qmxEncodingMacCyrillic", 10007}, {u"qmxEncodingMacSimplifiedChineseGB2312", 10008}, {u"qmxEncodingMacRomania", 10010}, {u"qmxEncodingMacUkraine", 10017}, {u"qmxEncodingMacLatin2", 10029}, {u"qmxEncodingMacIcelandic", 10079}, {u"qmxEncodingMacTurkish", 10081}, {u"qmxEncodingMacCroatia", 10082}, {u"qmxEncodingEBCDICUSCanada", 37}, {u"qmxEncodingEBCDICInternational", 500}, {u"qmxEncodingEBCDICMultilingualROECELatin2", 870}, {u"qmxEncodingEBCDICGreekModern", 875}, {u"qmxEncodingEBCDICTurkishLatin5", 1026}, {u"qmxEncodingEBCDICGermany", 20273}, {u"qmxEncodingEBCDICDenmarkNorway", 20277}, {u"qmxEncodingEBCDICFinlandSweden", 20278}, {u"qmxEncodingEBCDICItaly", 20280}, {u"qmxEncodingEBCDICLatinAmericaSpain", 20284}, {u"qmxEncodingEBCDICUnitedKingdom", 20285}, {u"qmxEncodingEBCDICJapaneseKatakanaExtended", 20290}, {u"qmxEncodingEBCDICFrance", 20297}, {u"qmxEncodingEBCDICArabic", 20420}, {u"qmxEncodingEBCDICGreek", 20423}, {u"qmxEncodingEBCDICHebrew", 20424}, {u"qmxEncodingEBCDICKoreanExtended", 20833}, {u"qmxEncodingEBCDICThai", 20838}, {u"qmxEncodingEBCDICIcelandic", 20871}, {u"qmxEncodingEBCDICTurkish", 20905}, {u"qmxEncodingEBCDICRussian", 20880}, {u"qmxEncodingEBCDICSerbianBulgarian", 21025}, {u"qmxEncodingEBCDICJapaneseKatakanaExtendedAndJapanese", 50930}, {u"qmxEncodingEBCDICUSCanadaAndJapanese", 50931}, {u"qmxEncodingEBCDICKoreanExtendedAndKorean", 50933}, {u"qmxEncodingEBCDICSimplifiedChineseExtendedAndSimplifiedChinese", 50935}, {u"qmxEncodingEBCDICUSCanadaAndTraditionalChinese", 50937}, {u"qmxEncodingEBCDICJapaneseLatinExtendedAndJapanese", 50939}, {u"qmxEncodingOEMUnitedStates", 437}, {u"qmxEncodingOEMGreek437G", 737}, {u"qmxEncodingOEMBaltic", 775}, {u"qmxEncodingOEMMultilingualLatinI", 850}, {u"qmxEncodingOEMMultilingualLatinII", 852}, {u"qmxEncodingOEMCyrillic", 855}, {u"qmxEncodingOEMTurkish", 857}, {u"qmxEncodingOEMPortuguese", 860}, {u"qmxEncodingOEMIcelandic", 861}, {u"qmxEncodingOEMHebrew", 862}, {u"qmxEncodingOEMCanadianFrench", 863}, {u"qmxEncodingOEMArabic", 864}, {u"qmxEncodingOEMNordic", 865}, {u"qmxEncodingOEMCyrillicII", 866}, {u"qmxEncodingOEMModernGreek", 869}, {u"qmxEncodingEUCJapanese", 51932}, {u"qmxEncodingEUCChineseSimplifiedChinese", 51936}, {u"qmxEncodingEUCKorean", 51949}, {u"qmxEncodingEUCTaiwaneseTraditionalChinese", 51950}, {u"qmxEncodingISCIIDevanagari", 57002}, {u"qmxEncodingISCIIBengali", 57003}, {u"qmxEncodingISCIITamil", 57004}, {u"qmxEncodingISCIITelugu", 57005}, {u"qmxEncodingISCIIAssamese", 57006}, {u"qmxEncodingISCIIOriya", 57007}, {u"qmxEncodingISCIIKannada", 57008}, {u"qmxEncodingISCIIMalayalam", 57009}, {u"qmxEncodingISCIIGujarati", 57010}, {u"qmxEncodingISCIIPunjabi", 57011}, {u"qmxEncodingArabicASMO", 708}, {u"qmxEncodingArabicTransparentASMO", 720}, {u"qmxEncodingKoreanJohab", 1361}, {u"qmxEncodingTaiwanCNS", 20000}, {u"qmxEncodingTaiwanTCA", 20001}, {u"qmxEncodingTaiwanEten", 20002}, {u"qmxEncodingTaiwanIBM5550", 20003}, {u"qmxEncodingTaiwanTeleText", 20004}, {u"qmxEncodingTaiwanWang", 20005}, {u"qmxEncodingIA5IRV", 20105}, {u"qmxEncodingIA5German", 20106}, {u"qmxEncodingIA5Swedish", 20107}, {u"qmxEncodingIA5Norwegian", 20108}, {u"qmxEncodingUSASCII", 20127}, {u"qmxEncodingT61", 20261}, {u"qmxEncodingISO6937NonSpacingAccent", 20269}, {u"qmxEncodingKOI8R", 20866}, {u"qmxEncodingExtAlphaLowercase", 21027}, {u"qmxEncodingKOI8U", 21866}, {u"qmxEncodingEuropa3", 29001}, {u"qmxEncodingHZGBSimplifiedChinese", 52936}, {u"qmxEncodingUTF7", 65000}, {u"qmxEncodingUTF8", 65001}};
constexpr EnumValueRow kQmxSyncErrorType[] = {{u"qmxSyncErrorNone", 0}, {u"qmxSyncErrorUnauthorizedUser", 1}, {u"qmxSyncErrorCouldNotConnect", 2}, {u"qmxSyncErrorOutOfSpace", 3}, {u"qmxSyncErrorFileNotFound", 4}, {u"qmxSyncErrorFileTooLarge", 5}, {u"qmxSyncErrorFileInUse", 6}, {u"qmxSyncErrorVirusUpload", 7}, {u"qmxSyncErrorVirusDownload", 8}, {u"qmxSyncErrorUnknownUpload", 9}, {u"qmxSyncErrorUnknownDownload", 10}, {u"qmxSyncErrorCouldNotOpen", 11}, {u"qmxSyncErrorCouldNotUpdate", 12}, {u"qmxSyncErrorCouldNotCompare", 13}, {u"qmxSyncErrorCouldNotResolve", 14}, {u"qmxSyncErrorNoNetwork", 15}, {u"qmxSyncErrorUnknown", 16}};
constexpr EnumValueRow kQmxSyncStatusType[] = {{u"qmxSyncStatusNoSharedWorkspace", 0}, {u"qmxSyncStatusLatest", 1}, {u"qmxSyncStatusNewerAvailable", 2}, {u"qmxSyncStatusLocalChanges", 3}, {u"qmxSyncStatusConflict", 4}, {u"qmxSyncStatusSuspended", 5}, {u"qmxSyncStatusError", 6}};
constexpr EnumValueRow kQmxSyncVersionType[] = {{u"qmxSyncVersionLastViewed", 0}, {u"qmxSyncVersionServer", 1}};
constexpr EnumValueRow kQmxSyncConflictResolutionType[] = {{u"qmxSyncConflictClientWins", 0}, {u"qmxSyncConflictServerWins", 1}, {u"qmxSyncConflictMerge", 2}};
constexpr EnumValueRow kQmxHTMLProjectState[] = {{u"qmxHTMLProjectStateDocumentLocked", 1}, {u"qmxHTMLProjectStateProjectLocked", 2}, {u"qmxHTMLProjectStateDocumentProjectUnlocked", 3}};
constexpr EnumValueRow kQmxHTMLProjectOpen[] = {{u"qmxHTMLProjectOpenSourceView", 1}, {u"qmxHTMLProjectOpenTextView", 2}};
constexpr EnumValueRow kQmxSharedWorkspaceTaskStatus[] = {{u"qmxSharedWorkspaceTaskStatusNotStarted", 1}, {u"qmxSharedWorkspaceTaskStatusInProgress", 2}, {u"qmxSharedWorkspaceTaskStatusCompleted", 3}, {u"qmxSharedWorkspaceTaskStatusDeferred", 4}, {u"qmxSharedWorkspaceTaskStatusWaiting", 5}};
constexpr EnumValueRow kQmxSharedWorkspaceTaskPriority[] = {{u"qmxSharedWorkspaceTaskPriorityHigh", 1}, {u"qmxSharedWorkspaceTaskPriorityNormal", 2}, {u"qmxSharedWorkspaceTaskPriorityLow", 3}};
constexpr EnumValueRow kQmxSyncEventType[] = {{u"qmxSyncEventDownloadInitiated", 0}, {u"qmxSyncEventDownloadSucceeded", 1}, {u"qmxSyncEventDownloadFailed", 2}, {u"qmxSyncEventUploadInitiated", 3}, {u"qmxSyncEventUploadSucceeded", 4}, {u"qmxSyncEventUploadFailed", 5}, {u"qmxSyncEventDownloadNoChange", 6}, {u"qmxSyncEventOffline", 7}};
constexpr EnumValueRow kQmxAutoSize[] = {{u"qmxAutoSizeMixed", -2}, {u"qmxAutoSizeNone", 0}, {u"qmxAutoSizeShapeToFitText", 1}};
constexpr EnumValueRow kQmxDiagramType[] = {{u"qmxDiagramMixed", -2}, {u"qmxDiagramOrgChart", 1}, {u"qmxDiagramCycle", 2}, {u"qmxDiagramRadial", 3}, {u"qmxDiagramPyramid", 4}, {u"qmxDiagramVenn", 5}, {u"soDiagramTarget", 6}};
constexpr EnumValueRow kQmxOrgChartLayoutType[] = {{u"qmxOrgChartLayoutMixed", -2}, {u"qmxOrgChartLayoutStandard", 1}, {u"qmxOrgChartLayoutBothHanging", 2}, {u"qmxOrgChartLayoutLeftHanging", 3}, {u"qmxOrgChartLayoutRightHanging", 4}};
constexpr EnumValueRow kQmxDiagramNodeType[] = {{u"qmxDiagramNode", 1}, {u"qmxDiagramAssistant", 2}};
constexpr EnumValueRow kQmxRelativeNodePosition[] = {{u"qmxBeforeNode", 1}, {u"qmxAfterNode", 2}, {u"qmxBeforeFirstSibling", 3}, {u"qmxAfterLastSibling", 4}};
constexpr EnumValueRow kQmxHyperlinkType[] = {{u"qmxHyperlinkRange", 0}, {u"qmxHyperlinkShape", 1}, {u"qmxHyperlinkInlineShape", 2}};
constexpr EnumValueRow kQmxSuspensive[] = {{u"qmxSuspensiveLong", 9999999}, {u"qmxSuspensiveString", 0}, {u"qmxSuspensiveInterface", 0}};
constexpr EnumValueRow kQmxDocProperties[] = {{u"qmxPropertyTypeNumber", 1}, {u"qmxPropertyTypeBoolean", 2}, {u"qmxPropertyTypeDate", 3}, {u"qmxPropertyTypeString", 4}, {u"qmxPropertyTypeFloat", 5}};

platform::TypeDesc describeCollection() {
  platform::TypeDesc type = dispatchType(u"Collection", GUID{0x000C0301, 0xFFFE, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&Collection::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&Collection::Index_>(u"_Index", 10, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyGet<&Collection::get_Count>(u"Count", 11, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBars_() {
  platform::TypeDesc type = dispatchType(u"_CommandBars", GUID{0x000C0302, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&ICommandBars::get_ActionControl>(u"ActionControl", 0x60030000, {}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBars::get_ActiveMenuBar>(u"ActiveMenuBar", 0x60030001, {}, VT_EMPTY, 0),
      platform::method<&ICommandBars::Add>(u"Add", 0x60030002, {platform::optional(u"Name", VT_EMPTY), platform::optional(u"Position", VT_EMPTY), platform::optional(u"MenuBar", VT_EMPTY), platform::optional(u"Temporary", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBars::get_Count>(u"Count", 0x60030003, {}, VT_INT, 0),
      platform::propertyGet<&ICommandBars::get_DisplayTooltips>(u"DisplayTooltips", 0x60030004, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_DisplayTooltips>(u"DisplayTooltips", 0x60030004, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&ICommandBars::get_DisplayKeysInTooltips>(u"DisplayKeysInTooltips", 0x60030006, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_DisplayKeysInTooltips>(u"DisplayKeysInTooltips", 0x60030006, {platform::param(u"value", VT_BOOL)}, 0),
      platform::method<&ICommandBars::FindControl>(u"FindControl", 0x60030008, {platform::optional(u"Type", VT_EMPTY), platform::optional(u"Id", VT_EMPTY), platform::optional(u"Tag", VT_EMPTY), platform::optional(u"Visible", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBars::get_Item>(u"Item", 0, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBars::get_LargeButtons>(u"LargeButtons", 0x6003000A, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_LargeButtons>(u"LargeButtons", 0x6003000A, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&ICommandBars::get_MenuAnimationStyle>(u"MenuAnimationStyle", 0x6003000C, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBars::put_MenuAnimationStyle>(u"MenuAnimationStyle", 0x6003000C, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBars::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&ICommandBars::ReleaseFocus>(u"ReleaseFocus", 0x60030010, {}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBars::get_IdsString>(u"IdsString", 0x60030011, {platform::param(u"ids", VT_INT), withFlags(platform::param(u"pbstrName", VT_EMPTY), PARAMFLAG_FOUT)}, VT_INT, FUNCFLAG_FHIDDEN),
      platform::propertyGet<&ICommandBars::get_TmcGetName>(u"TmcGetName", 0x60030012, {platform::param(u"tmc", VT_INT), withFlags(platform::param(u"pbstrName", VT_EMPTY), PARAMFLAG_FOUT)}, VT_INT, FUNCFLAG_FHIDDEN),
      platform::propertyGet<&ICommandBars::get_AdaptiveMenus>(u"AdaptiveMenus", 0x60030013, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_AdaptiveMenus>(u"AdaptiveMenus", 0x60030013, {platform::param(u"value", VT_BOOL)}, 0),
      platform::method<&ICommandBars::FindControls>(u"FindControls", 0x60030015, {platform::optional(u"Type", VT_EMPTY), platform::optional(u"Id", VT_EMPTY), platform::optional(u"Tag", VT_EMPTY), platform::optional(u"Visible", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ICommandBars::AddEx>(u"AddEx", 0x60030016, {platform::optional(u"TbidOrName", VT_EMPTY), platform::optional(u"Position", VT_EMPTY), platform::optional(u"MenuBar", VT_EMPTY), platform::optional(u"Temporary", VT_EMPTY), platform::optional(u"TbtrProtection", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::propertyGet<&ICommandBars::get_DisplayFonts>(u"DisplayFonts", 0x60030017, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_DisplayFonts>(u"DisplayFonts", 0x60030017, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&ICommandBars::get_DisableCustomize>(u"DisableCustomize", 0x60030019, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_DisableCustomize>(u"DisableCustomize", 0x60030019, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&ICommandBars::get_DisableAskAQuestionDropdown>(u"DisableAskAQuestionDropdown", 0x6003001B, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBars::put_DisableAskAQuestionDropdown>(u"DisableAskAQuestionDropdown", 0x6003001B, {platform::param(u"value", VT_BOOL)}, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarControl() {
  platform::TypeDesc type = dispatchType(u"CommandBarControl", GUID{0x000C0308, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&CommandBarControl::get_BeginGroup>(u"BeginGroup", 0x60040000, {}, VT_BOOL, 0),
      platform::propertyPut<&CommandBarControl::put_BeginGroup>(u"BeginGroup", 0x60040000, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&CommandBarControl::get_BuiltIn>(u"BuiltIn", 0x60040002, {}, VT_BOOL, 0),
      platform::propertyGet<&CommandBarControl::get_Caption>(u"Caption", 0x60040003, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_Caption>(u"Caption", 0x60040003, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_Control>(u"Control", 0x60040005, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::Copy>(u"Copy", 0x60040006, {platform::optional(u"Bar", VT_EMPTY), platform::optional(u"Before", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CommandBarControl::Delete>(u"Delete", 0x60040007, {platform::optional(u"Temporary", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControl::get_DescriptionText>(u"DescriptionText", 0x60040008, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_DescriptionText>(u"DescriptionText", 0x60040008, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_Enabled>(u"Enabled", 0x6004000A, {}, VT_BOOL, 0),
      platform::propertyPut<&CommandBarControl::put_Enabled>(u"Enabled", 0x6004000A, {platform::param(u"value", VT_BOOL)}, 0),
      platform::method<&CommandBarControl::Execute>(u"Execute", 0x6004000C, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControl::get_Height>(u"Height", 0x6004000D, {}, VT_INT, 0),
      platform::propertyPut<&CommandBarControl::put_Height>(u"Height", 0x6004000D, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBarControl::get_HelpContextId>(u"HelpContextId", 0x6004000F, {}, VT_INT, 0),
      platform::propertyPut<&CommandBarControl::put_HelpContextId>(u"HelpContextId", 0x6004000F, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBarControl::get_HelpFile>(u"HelpFile", 0x60040011, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_HelpFile>(u"HelpFile", 0x60040011, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_Id>(u"Id", 0x60040013, {}, VT_INT, 0),
      platform::propertyGet<&CommandBarControl::get_Index>(u"Index", 0x60040014, {}, VT_INT, 0),
      platform::propertyGet<&CommandBarControl::get_InstanceId>(u"InstanceId", 0x60040015, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::Move>(u"Move", 0x60040016, {platform::optional(u"Bar", VT_EMPTY), platform::optional(u"Before", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControl::get_Left>(u"Left", 0x60040017, {}, VT_INT, 0),
      platform::propertyGet<&CommandBarControl::get_OLEUsage>(u"OLEUsage", 0x60040018, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_OLEUsage>(u"OLEUsage", 0x60040018, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_OnAction>(u"OnAction", 0x6004001A, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_OnAction>(u"OnAction", 0x6004001A, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_Parameter>(u"Parameter", 0x6004001D, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_Parameter>(u"Parameter", 0x6004001D, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_Priority>(u"Priority", 0x6004001F, {}, VT_INT, 0),
      platform::propertyPut<&CommandBarControl::put_Priority>(u"Priority", 0x6004001F, {platform::param(u"value", VT_INT)}, 0),
      platform::method<&CommandBarControl::Reset>(u"Reset", 0x60040021, {}, VT_EMPTY, 0),
      platform::method<&CommandBarControl::SetFocus>(u"SetFocus", 0x60040022, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControl::get_Tag>(u"Tag", 0x60040023, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_Tag>(u"Tag", 0x60040023, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_TooltipText>(u"TooltipText", 0x60040025, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarControl::put_TooltipText>(u"TooltipText", 0x60040025, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBarControl::get_Top>(u"Top", 0x60040027, {}, VT_INT, 0),
      platform::propertyGet<&CommandBarControl::get_Type>(u"Type", 0x60040028, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControl::get_Visible>(u"Visible", 0x60040029, {}, VT_BOOL, 0),
      platform::propertyPut<&CommandBarControl::put_Visible>(u"Visible", 0x60040029, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&CommandBarControl::get_Width>(u"Width", 0x6004002B, {}, VT_INT, 0),
      platform::propertyPut<&CommandBarControl::put_Width>(u"Width", 0x6004002B, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBarControl::get_IsPriorityDropped>(u"IsPriorityDropped", 0x6004002D, {}, VT_BOOL, 0),
      platform::method<&CommandBarControl::OwnReserved1>(u"Reserved1", 0x6004002E, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::OwnReserved2>(u"Reserved2", 0x6004002F, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::OwnReserved3>(u"Reserved3", 0x60040030, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::OwnReserved4>(u"Reserved4", 0x60040031, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::OwnReserved5>(u"Reserved5", 0x60040032, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::Reserved6>(u"Reserved6", 0x60040033, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&CommandBarControl::Reserved7>(u"Reserved7", 0x60040034, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
  };
  return type;
}

platform::TypeDesc describeCommandBar() {
  platform::TypeDesc type = dispatchType(u"CommandBar", GUID{0x000C0304, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&CommandBar::get_BuiltIn>(u"BuiltIn", 0x60040000, {}, VT_BOOL, 0),
      platform::propertyGet<&CommandBar::get_Context>(u"Context", 0x60040001, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBar::put_Context>(u"Context", 0x60040001, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBar::get_Controls>(u"Controls", 0x60040003, {}, VT_EMPTY, 0),
      platform::method<&CommandBar::Delete>(u"Delete", 0x60040004, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBar::get_Enabled>(u"Enabled", 0x60040005, {}, VT_BOOL, 0),
      platform::propertyPut<&CommandBar::put_Enabled>(u"Enabled", 0x60040005, {platform::param(u"value", VT_BOOL)}, 0),
      platform::method<&CommandBar::FindControl>(u"FindControl", 0x60040007, {platform::optional(u"Type", VT_EMPTY), platform::optional(u"Id", VT_EMPTY), platform::optional(u"Tag", VT_EMPTY), platform::optional(u"Visible", VT_EMPTY), platform::optional(u"Recursive", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBar::get_Height>(u"Height", 0x60040008, {}, VT_INT, 0),
      platform::propertyPut<&CommandBar::put_Height>(u"Height", 0x60040008, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBar::get_Index>(u"Index", 0x6004000A, {}, VT_INT, 0),
      platform::propertyGet<&CommandBar::get_InstanceId>(u"InstanceId", 0x6004000B, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::propertyGet<&CommandBar::get_Left>(u"Left", 0x6004000C, {}, VT_INT, 0),
      platform::propertyPut<&CommandBar::put_Left>(u"Left", 0x6004000C, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBar::get_Name>(u"Name", 0x6004000E, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBar::put_Name>(u"Name", 0x6004000E, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBar::get_NameLocal>(u"NameLocal", 0x60040010, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBar::put_NameLocal>(u"NameLocal", 0x60040010, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBar::get_Position>(u"Position", 0x60040013, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBar::put_Position>(u"Position", 0x60040013, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CommandBar::get_RowIndex>(u"RowIndex", 0x60040015, {}, VT_INT, 0),
      platform::propertyPut<&CommandBar::put_RowIndex>(u"RowIndex", 0x60040015, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBar::get_Protection>(u"Protection", 0x60040017, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBar::put_Protection>(u"Protection", 0x60040017, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::method<&CommandBar::Reset>(u"Reset", 0x60040019, {}, VT_EMPTY, 0),
      platform::method<&CommandBar::ShowPopup>(u"ShowPopup", 0x6004001A, {platform::optional(u"x", VT_EMPTY), platform::optional(u"y", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBar::get_Top>(u"Top", 0x6004001B, {}, VT_INT, 0),
      platform::propertyPut<&CommandBar::put_Top>(u"Top", 0x6004001B, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBar::get_Type>(u"Type", 0x6004001D, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBar::get_Visible>(u"Visible", 0x6004001E, {}, VT_BOOL, 0),
      platform::propertyPut<&CommandBar::put_Visible>(u"Visible", 0x6004001E, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&CommandBar::get_Width>(u"Width", 0x60040020, {}, VT_INT, 0),
      platform::propertyPut<&CommandBar::put_Width>(u"Width", 0x60040020, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&CommandBar::get_AdaptiveMenu>(u"AdaptiveMenu", 0x60040022, {}, VT_BOOL, 0),
      platform::propertyPut<&CommandBar::put_AdaptiveMenu>(u"AdaptiveMenu", 0x60040022, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&CommandBar::get_Id>(u"Id", 0x60040024, {}, VT_INT, FUNCFLAG_FHIDDEN),
  };
  return type;
}

platform::TypeDesc describeCommandBarControls() {
  platform::TypeDesc type = dispatchType(u"CommandBarControls", GUID{0x000C0306, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&CommandBarControls::Add>(u"Add", 0x60030000, {platform::optional(u"Type", VT_EMPTY), platform::optional(u"Id", VT_EMPTY), platform::optional(u"Parameter", VT_EMPTY), platform::optional(u"Before", VT_EMPTY), platform::optional(u"Temporary", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControls::get_Count>(u"Count", 0x60030001, {}, VT_INT, 0),
      platform::propertyGet<&CommandBarControls::get_Item>(u"Item", 0, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarControls::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarButton_() {
  platform::TypeDesc type = dispatchType(u"_CommandBarButton", GUID{0x000C030E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"CommandBarControl");
  type.members = {
      platform::propertyGet<&ICommandBarButton::get_BuiltInFace>(u"BuiltInFace", 0x60050000, {}, VT_BOOL, 0),
      platform::propertyPut<&ICommandBarButton::put_BuiltInFace>(u"BuiltInFace", 0x60050000, {platform::param(u"value", VT_BOOL)}, 0),
      platform::method<&ICommandBarButton::CopyFace>(u"CopyFace", 0x60050002, {}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBarButton::get_FaceId>(u"FaceId", 0x60050003, {}, VT_INT, 0),
      platform::propertyPut<&ICommandBarButton::put_FaceId>(u"FaceId", 0x60050003, {platform::param(u"value", VT_INT)}, 0),
      platform::method<&ICommandBarButton::PasteFace>(u"PasteFace", 0x60050005, {}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBarButton::get_ShortcutText>(u"ShortcutText", 0x60050006, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarButton::put_ShortcutText>(u"ShortcutText", 0x60050006, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarButton::get_State>(u"State", 0x60050008, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarButton::put_State>(u"State", 0x60050008, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarButton::get_Style>(u"Style", 0x6005000A, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarButton::put_Style>(u"Style", 0x6005000A, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarButton::get_HyperlinkType>(u"HyperlinkType", 0x6005000C, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarButton::put_HyperlinkType>(u"HyperlinkType", 0x6005000C, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarButton::get_Picture>(u"Picture", 0x6005000E, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarButton::put_Picture>(u"Picture", 0x6005000E, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarButton::get_Mask>(u"Mask", 0x60050010, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarButton::put_Mask>(u"Mask", 0x60050010, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarPopup() {
  platform::TypeDesc type = dispatchType(u"CommandBarPopup", GUID{0x000C030A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"CommandBarControl");
  type.members = {
      platform::propertyGet<&CommandBarPopup::get_CommandBar>(u"CommandBar", 0x60050000, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarPopup::get_Controls>(u"Controls", 0x60050001, {}, VT_EMPTY, 0),
      platform::propertyGet<&CommandBarPopup::get_OLEMenuGroup>(u"OLEMenuGroup", 0x60050002, {}, VT_EMPTY, 0),
      platform::propertyPut<&CommandBarPopup::put_OLEMenuGroup>(u"OLEMenuGroup", 0x60050002, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarComboBox_() {
  platform::TypeDesc type = dispatchType(u"_CommandBarComboBox", GUID{0x000C030C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"CommandBarControl");
  type.members = {
      platform::method<&ICommandBarComboBox::AddItem>(u"AddItem", 0x60050000, {platform::param(u"Text", VT_EMPTY), platform::optional(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ICommandBarComboBox::Clear>(u"Clear", 0x60050001, {}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBarComboBox::get_DropDownLines>(u"DropDownLines", 0x60050002, {}, VT_INT, 0),
      platform::propertyPut<&ICommandBarComboBox::put_DropDownLines>(u"DropDownLines", 0x60050002, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&ICommandBarComboBox::get_DropDownWidth>(u"DropDownWidth", 0x60050004, {}, VT_INT, 0),
      platform::propertyPut<&ICommandBarComboBox::put_DropDownWidth>(u"DropDownWidth", 0x60050004, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&ICommandBarComboBox::get_List>(u"List", 0x60050006, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarComboBox::put_List>(u"List", 0x60050006, {platform::param(u"Index", VT_INT), platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarComboBox::get_ListCount>(u"ListCount", 0x60050008, {}, VT_INT, 0),
      platform::propertyGet<&ICommandBarComboBox::get_ListHeaderCount>(u"ListHeaderCount", 0x60050009, {}, VT_INT, 0),
      platform::propertyPut<&ICommandBarComboBox::put_ListHeaderCount>(u"ListHeaderCount", 0x60050009, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&ICommandBarComboBox::get_ListIndex>(u"ListIndex", 0x6005000B, {}, VT_INT, 0),
      platform::propertyPut<&ICommandBarComboBox::put_ListIndex>(u"ListIndex", 0x6005000B, {platform::param(u"value", VT_INT)}, 0),
      platform::method<&ICommandBarComboBox::RemoveItem>(u"RemoveItem", 0x6005000D, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyGet<&ICommandBarComboBox::get_Style>(u"Style", 0x6005000E, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarComboBox::put_Style>(u"Style", 0x6005000E, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ICommandBarComboBox::get_Text>(u"Text", 0x60050010, {}, VT_EMPTY, 0),
      platform::propertyPut<&ICommandBarComboBox::put_Text>(u"Text", 0x60050010, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeICommandBarsEvents() {
  platform::TypeDesc type = dispatchType(u"ICommandBarsEvents", GUID{0x55F88892, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"");
  type.members = {
      platform::method<&ICommandBarsEvents::OnUpdate>(u"OnUpdate", 1, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarsEvents_() {
  platform::TypeDesc type = dispatchType(u"_CommandBarsEvents", GUID{0x000C0352, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FHIDDEN, u"");
  type.members = {
      eventMember(u"OnUpdate", 1, {}, 0),
  };
  return type;
}

platform::TypeDesc describeICommandBarComboBoxEvents() {
  platform::TypeDesc type = dispatchType(u"ICommandBarComboBoxEvents", GUID{0x55F88896, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"");
  type.members = {
      platform::method<&ICommandBarComboBoxEvents::Change>(u"Change", 1, {platform::param(u"Ctrl", VT_EMPTY)}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarButtonEvents_() {
  platform::TypeDesc type = dispatchType(u"_CommandBarButtonEvents", GUID{0x000C0351, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FHIDDEN, u"");
  type.members = {
      eventMember(u"Click", 1, {platform::param(u"Ctrl", VT_DISPATCH), withFlags(platform::param(u"CancelDefault", VT_BYREF | VT_BOOL), PARAMFLAG_FIN | PARAMFLAG_FOUT)}, 0),
  };
  return type;
}

platform::TypeDesc describeCommandBarComboBoxEvents_() {
  platform::TypeDesc type = dispatchType(u"_CommandBarComboBoxEvents", GUID{0x000C0354, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FHIDDEN, u"");
  type.members = {
      eventMember(u"Change", 1, {platform::param(u"Ctrl", VT_DISPATCH)}, 0),
  };
  return type;
}

platform::TypeDesc describeICommandBarButtonEvents() {
  platform::TypeDesc type = dispatchType(u"ICommandBarButtonEvents", GUID{0x55F88890, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"");
  type.members = {
      platform::method<&ICommandBarButtonEvents::Click>(u"Click", 1, {platform::param(u"Ctrl", VT_EMPTY), withFlags(platform::param(u"CancelDefault", VT_BYREF | VT_BOOL), PARAMFLAG_FIN | PARAMFLAG_FOUT)}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeDiagram() {
  platform::TypeDesc type = dispatchType(u"Diagram", GUID{0x000C036D, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&Diagram::get_Nodes>(u"Nodes", 101, {}, VT_EMPTY, 0),
      platform::propertyGet<&Diagram::get_Type>(u"Type", 102, {}, VT_EMPTY, 0),
      platform::propertyGet<&Diagram::get_AutoLayout>(u"AutoLayout", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&Diagram::put_AutoLayout>(u"AutoLayout", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&Diagram::get_Reverse>(u"Reverse", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&Diagram::put_Reverse>(u"Reverse", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&Diagram::get_AutoFormat>(u"AutoFormat", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&Diagram::put_AutoFormat>(u"AutoFormat", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::method<&Diagram::Convert>(u"Convert", 10, {platform::param(u"Type", VT_EMPTY)}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeDiagramNodes() {
  platform::TypeDesc type = dispatchType(u"DiagramNodes", GUID{0x000C036E, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&DiagramNodes::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&DiagramNodes::Item>(u"Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::method<&DiagramNodes::SelectAll>(u"SelectAll", 10, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNodes::get_Count>(u"Count", 101, {}, VT_INT, 0),
  };
  return type;
}

platform::TypeDesc describeDiagramNode() {
  platform::TypeDesc type = dispatchType(u"DiagramNode", GUID{0x000C0370, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&DiagramNode::AddNode>(u"AddNode", 10, {platform::optional(u"Pos", LONG{2}, VT_EMPTY), platform::optional(u"NodeType", LONG{1}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DiagramNode::Delete>(u"Delete", 11, {}, VT_EMPTY, 0),
      platform::method<&DiagramNode::MoveNode>(u"MoveNode", 12, {platform::param(u"TargetNode", VT_EMPTY), platform::param(u"Pos", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DiagramNode::ReplaceNode>(u"ReplaceNode", 13, {platform::param(u"TargetNode", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DiagramNode::SwapNode>(u"SwapNode", 14, {platform::param(u"TargetNode", VT_EMPTY), platform::optional(u"SwapChildren", LONG{-1}, VT_BOOL)}, VT_EMPTY, 0),
      platform::method<&DiagramNode::CloneNode>(u"CloneNode", 15, {platform::param(u"CopyChildren", VT_BOOL), platform::param(u"TargetNode", VT_EMPTY), platform::optional(u"Pos", LONG{2}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DiagramNode::TransferChildren>(u"TransferChildren", 16, {platform::param(u"ReceivingNode", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DiagramNode::NextNode>(u"NextNode", 17, {}, VT_EMPTY, 0),
      platform::method<&DiagramNode::PrevNode>(u"PrevNode", 18, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNode::get_OwnParent>(u"Parent", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNode::get_Children>(u"Children", 101, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNode::get_Shape>(u"Shape", 102, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNode::get_Root>(u"Root", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNode::get_Diagram>(u"Diagram", 104, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNode::get_Layout>(u"Layout", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&DiagramNode::put_Layout>(u"Layout", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&DiagramNode::get_TextShape>(u"TextShape", 106, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeDiagramNodeChildren() {
  platform::TypeDesc type = dispatchType(u"DiagramNodeChildren", GUID{0x000C036F, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&DiagramNodeChildren::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&DiagramNodeChildren::Item>(u"Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::method<&DiagramNodeChildren::AddNode>(u"AddNode", 10, {platform::optional(u"Index", LONG{-1}, VT_INT), platform::optional(u"NodeType", LONG{1}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DiagramNodeChildren::SelectAll>(u"SelectAll", 11, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNodeChildren::get_OwnParent>(u"Parent", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNodeChildren::get_Count>(u"Count", 101, {}, VT_INT, 0),
      platform::propertyGet<&DiagramNodeChildren::get_FirstChild>(u"FirstChild", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&DiagramNodeChildren::get_LastChild>(u"LastChild", 104, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeQmxShape() {
  platform::TypeDesc type = dispatchType(u"QmxShape", GUID{0x000C031C, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"IQmxDispObj");
  type.members = {
      platform::method<&QmxShape::Apply>(u"Apply", 10, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::Delete>(u"Delete", 11, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::Duplicate_>(u"_Duplicate", 12, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::Flip>(u"Flip", 13, {platform::param(u"FlipCmd", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::IncrementLeft>(u"IncrementLeft", 14, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::IncrementRotation>(u"IncrementRotation", 15, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::IncrementTop>(u"IncrementTop", 16, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::PickUp>(u"PickUp", 17, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::RerouteConnections>(u"RerouteConnections", 18, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::ScaleHeight>(u"ScaleHeight", 19, {platform::param(u"Factor", VT_EMPTY), platform::param(u"RelativeToOriginalSize", VT_EMPTY), platform::optional(u"fScale", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::ScaleWidth>(u"ScaleWidth", 20, {platform::param(u"Factor", VT_EMPTY), platform::param(u"RelativeToOriginalSize", VT_EMPTY), platform::optional(u"fScale", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::Select>(u"Select", 21, {platform::optional(u"Replace", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShape::SetShapesDefaultProperties>(u"SetShapesDefaultProperties", 22, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::Ungroup_>(u"_Ungroup", 23, {}, VT_EMPTY, 0),
      platform::method<&QmxShape::ZOrder>(u"ZOrder", 24, {platform::param(u"ZOrderCmd", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Adjustments>(u"Adjustments", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_AutoShapeType>(u"AutoShapeType", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_AutoShapeType>(u"AutoShapeType", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_BlackWhiteMode>(u"BlackWhiteMode", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_BlackWhiteMode>(u"BlackWhiteMode", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_Callout>(u"Callout", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_ConnectionSiteCount>(u"ConnectionSiteCount", 104, {}, VT_INT, 0),
      platform::propertyGet<&QmxShape::get_Connector>(u"Connector", 105, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_ConnectorFormat>(u"ConnectorFormat", 106, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Fill>(u"Fill", 107, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_GroupItems>(u"GroupItems", 108, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Height>(u"Height", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Height>(u"Height", 109, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_HorizontalFlip>(u"HorizontalFlip", 110, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Left>(u"Left", 111, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Left>(u"Left", 111, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_Line>(u"Line", 112, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_LockAspectRatio>(u"LockAspectRatio", 113, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_LockAspectRatio>(u"LockAspectRatio", 113, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_Name>(u"Name", 115, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Name>(u"Name", 115, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_Nodes>(u"Nodes", 116, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Rotation>(u"Rotation", 117, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Rotation>(u"Rotation", 117, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_PictureFormat>(u"PictureFormat", 118, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Shadow>(u"Shadow", 119, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_TextEffect>(u"TextEffect", 120, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_TextFrame_>(u"_TextFrame", 0x10079, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_ThreeD>(u"ThreeD", 122, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Top>(u"Top", 123, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Top>(u"Top", 123, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_Type>(u"Type", 124, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_VerticalFlip>(u"VerticalFlip", 125, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Vertices>(u"Vertices", 126, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Visible>(u"Visible", 127, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Visible>(u"Visible", 127, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_Width>(u"Width", 128, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_Width>(u"Width", 128, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_ZOrderPosition>(u"ZOrderPosition", 129, {}, VT_INT, 0),
      platform::propertyGet<&QmxShape::get_Script>(u"Script", 130, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_AlternativeText>(u"AlternativeText", 131, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShape::put_AlternativeText>(u"AlternativeText", 131, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShape::get_HasDiagram>(u"HasDiagram", 132, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Diagram>(u"Diagram", 133, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_HasDiagramNode>(u"HasDiagramNode", 134, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_DiagramNode>(u"DiagramNode", 135, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_Child>(u"Child", 136, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_ParentGroup>(u"ParentGroup", 137, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShape::get_CanvasItems>(u"CanvasItems", 138, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::propertyGet<&QmxShape::get_Id>(u"Id", 139, {}, VT_INT, 0),
      platform::method<&QmxShape::CanvasCropLeft>(u"CanvasCropLeft", 140, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&QmxShape::CanvasCropTop>(u"CanvasCropTop", 141, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&QmxShape::CanvasCropRight>(u"CanvasCropRight", 142, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&QmxShape::CanvasCropBottom>(u"CanvasCropBottom", 143, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::propertyPut<&QmxShape::put_RTF>(u"RTF", 144, {platform::param(u"value", VT_EMPTY)}, FUNCFLAG_FHIDDEN),
  };
  return type;
}

platform::TypeDesc describeQmxShapeRange() {
  platform::TypeDesc type = dispatchType(u"QmxShapeRange", GUID{0x000C031D, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&QmxShapeRange::get_Count>(u"Count", 2, {}, VT_INT, 0),
      platform::method<&QmxShapeRange::Item_>(u"_Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Align>(u"Align", 10, {platform::param(u"AlignCmd", VT_EMPTY), platform::param(u"RelativeTo", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Apply>(u"Apply", 11, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Delete>(u"Delete", 12, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Distribute>(u"Distribute", 13, {platform::param(u"DistributeCmd", VT_EMPTY), platform::param(u"RelativeTo", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Duplicate_>(u"_Duplicate", 14, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Flip>(u"Flip", 15, {platform::param(u"FlipCmd", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::IncrementLeft>(u"IncrementLeft", 16, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::IncrementRotation>(u"IncrementRotation", 17, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::IncrementTop>(u"IncrementTop", 18, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Group_>(u"_Group", 19, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::PickUp>(u"PickUp", 20, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Regroup_>(u"_Regroup", 21, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::RerouteConnections>(u"RerouteConnections", 22, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::ScaleHeight>(u"ScaleHeight", 23, {platform::param(u"Factor", VT_EMPTY), platform::param(u"RelativeToOriginalSize", VT_EMPTY), platform::optional(u"fScale", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::ScaleWidth>(u"ScaleWidth", 24, {platform::param(u"Factor", VT_EMPTY), platform::param(u"RelativeToOriginalSize", VT_EMPTY), platform::optional(u"fScale", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Select>(u"Select", 25, {platform::optional(u"Replace", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::SetShapesDefaultProperties>(u"SetShapesDefaultProperties", 26, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::Ungroup_>(u"_Ungroup", 27, {}, VT_EMPTY, 0),
      platform::method<&QmxShapeRange::ZOrder>(u"ZOrder", 28, {platform::param(u"ZOrderCmd", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Adjustments>(u"Adjustments", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_AutoShapeType>(u"AutoShapeType", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_AutoShapeType>(u"AutoShapeType", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_BlackWhiteMode>(u"BlackWhiteMode", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_BlackWhiteMode>(u"BlackWhiteMode", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_Callout>(u"Callout", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_ConnectionSiteCount>(u"ConnectionSiteCount", 104, {}, VT_INT, 0),
      platform::propertyGet<&QmxShapeRange::get_Connector>(u"Connector", 105, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_ConnectorFormat>(u"ConnectorFormat", 106, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Fill>(u"Fill", 107, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_GroupItems>(u"GroupItems", 108, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Height>(u"Height", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Height>(u"Height", 109, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_HorizontalFlip>(u"HorizontalFlip", 110, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Left>(u"Left", 111, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Left>(u"Left", 111, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_Line>(u"Line", 112, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_LockAspectRatio>(u"LockAspectRatio", 113, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_LockAspectRatio>(u"LockAspectRatio", 113, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_Name>(u"Name", 115, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Name>(u"Name", 115, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_Nodes>(u"Nodes", 116, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Rotation>(u"Rotation", 117, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Rotation>(u"Rotation", 117, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_PictureFormat>(u"PictureFormat", 118, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Shadow>(u"Shadow", 119, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_TextEffect>(u"TextEffect", 120, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_TextFrame_>(u"_TextFrame", 0x10079, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_ThreeD>(u"ThreeD", 122, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Top>(u"Top", 123, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Top>(u"Top", 123, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_Type>(u"Type", 124, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_VerticalFlip>(u"VerticalFlip", 125, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Vertices>(u"Vertices", 126, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Visible>(u"Visible", 127, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Visible>(u"Visible", 127, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_Width>(u"Width", 128, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_Width>(u"Width", 128, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_ZOrderPosition>(u"ZOrderPosition", 129, {}, VT_INT, 0),
      platform::propertyGet<&QmxShapeRange::get_Script>(u"Script", 130, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_AlternativeText>(u"AlternativeText", 131, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxShapeRange::put_AlternativeText>(u"AlternativeText", 131, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxShapeRange::get_HasDiagram>(u"HasDiagram", 132, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Diagram>(u"Diagram", 133, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_HasDiagramNode>(u"HasDiagramNode", 134, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_DiagramNode>(u"DiagramNode", 135, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_Child>(u"Child", 136, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_ParentGroup_>(u"_ParentGroup", 137, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapeRange::get_CanvasItems>(u"CanvasItems", 138, {}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::propertyGet<&QmxShapeRange::get_Id>(u"Id", 139, {}, VT_INT, 0),
      platform::method<&QmxShapeRange::CanvasCropLeft>(u"CanvasCropLeft", 140, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&QmxShapeRange::CanvasCropTop>(u"CanvasCropTop", 141, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&QmxShapeRange::CanvasCropRight>(u"CanvasCropRight", 142, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::method<&QmxShapeRange::CanvasCropBottom>(u"CanvasCropBottom", 143, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
      platform::propertyPut<&QmxShapeRange::put_RTF>(u"RTF", 144, {platform::param(u"value", VT_EMPTY)}, FUNCFLAG_FHIDDEN),
  };
  return type;
}

platform::TypeDesc describeAdjustments() {
  platform::TypeDesc type = dispatchType(u"Adjustments", GUID{0x000C0310, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&Adjustments::get_Count>(u"Count", 2, {}, VT_INT, 0),
      platform::propertyGet<&Adjustments::get_Item>(u"Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyPut<&Adjustments::put_Item>(u"Item", 0, {platform::param(u"Index", VT_INT), platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeCalloutFormat() {
  platform::TypeDesc type = dispatchType(u"CalloutFormat", GUID{0x000C0311, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&CalloutFormat::AutomaticLength>(u"AutomaticLength", 10, {}, VT_EMPTY, 0),
      platform::method<&CalloutFormat::CustomDrop>(u"CustomDrop", 11, {platform::param(u"Drop", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CalloutFormat::CustomLength>(u"CustomLength", 12, {platform::param(u"Length", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CalloutFormat::PresetDrop>(u"PresetDrop", 13, {platform::param(u"DropType", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&CalloutFormat::get_Accent>(u"Accent", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&CalloutFormat::put_Accent>(u"Accent", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CalloutFormat::get_Angle>(u"Angle", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&CalloutFormat::put_Angle>(u"Angle", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CalloutFormat::get_AutoAttach>(u"AutoAttach", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&CalloutFormat::put_AutoAttach>(u"AutoAttach", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CalloutFormat::get_AutoLength>(u"AutoLength", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&CalloutFormat::get_Border>(u"Border", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&CalloutFormat::put_Border>(u"Border", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CalloutFormat::get_Drop>(u"Drop", 105, {}, VT_EMPTY, 0),
      platform::propertyGet<&CalloutFormat::get_DropType>(u"DropType", 106, {}, VT_EMPTY, 0),
      platform::propertyGet<&CalloutFormat::get_Gap>(u"Gap", 107, {}, VT_EMPTY, 0),
      platform::propertyPut<&CalloutFormat::put_Gap>(u"Gap", 107, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&CalloutFormat::get_Length>(u"Length", 108, {}, VT_EMPTY, 0),
      platform::propertyGet<&CalloutFormat::get_Type>(u"Type", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&CalloutFormat::put_Type>(u"Type", 109, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeConnectorFormat() {
  platform::TypeDesc type = dispatchType(u"ConnectorFormat", GUID{0x000C0313, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&ConnectorFormat::BeginConnect>(u"BeginConnect", 10, {platform::param(u"ConnectedShape", VT_EMPTY), platform::param(u"ConnectionSite", VT_INT)}, VT_EMPTY, 0),
      platform::method<&ConnectorFormat::BeginDisconnect>(u"BeginDisconnect", 11, {}, VT_EMPTY, 0),
      platform::method<&ConnectorFormat::EndConnect>(u"EndConnect", 12, {platform::param(u"ConnectedShape", VT_EMPTY), platform::param(u"ConnectionSite", VT_INT)}, VT_EMPTY, 0),
      platform::method<&ConnectorFormat::EndDisconnect>(u"EndDisconnect", 13, {}, VT_EMPTY, 0),
      platform::propertyGet<&ConnectorFormat::get_Type>(u"Type", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&ConnectorFormat::put_Type>(u"Type", 106, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ConnectorFormat::get_BeginConnected>(u"BeginConnected", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&ConnectorFormat::get_BeginConnectedShape>(u"BeginConnectedShape", 101, {}, VT_EMPTY, 0),
      platform::propertyGet<&ConnectorFormat::get_BeginConnectionSite>(u"BeginConnectionSite", 102, {}, VT_INT, 0),
      platform::propertyGet<&ConnectorFormat::get_EndConnected>(u"EndConnected", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&ConnectorFormat::get_EndConnectedShape>(u"EndConnectedShape", 104, {}, VT_EMPTY, 0),
      platform::propertyGet<&ConnectorFormat::get_EndConnectionSite>(u"EndConnectionSite", 105, {}, VT_INT, 0),
  };
  return type;
}

platform::TypeDesc describeFillFormat() {
  platform::TypeDesc type = dispatchType(u"FillFormat", GUID{0x000C0314, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&FillFormat::Background>(u"Background", 10, {}, VT_EMPTY, 0),
      platform::method<&FillFormat::OneColorGradient>(u"OneColorGradient", 11, {platform::param(u"Style", VT_EMPTY), platform::param(u"Variant", VT_INT), platform::param(u"Degree", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&FillFormat::Patterned>(u"Patterned", 12, {platform::param(u"Pattern", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&FillFormat::PresetGradient>(u"PresetGradient", 13, {platform::param(u"Style", VT_EMPTY), platform::param(u"Variant", VT_INT), platform::param(u"PresetGradientType", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&FillFormat::PresetTextured>(u"PresetTextured", 14, {platform::param(u"PresetTexture", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&FillFormat::Solid>(u"Solid", 15, {}, VT_EMPTY, 0),
      platform::method<&FillFormat::TwoColorGradient>(u"TwoColorGradient", 16, {platform::param(u"Style", VT_EMPTY), platform::param(u"Variant", VT_INT)}, VT_EMPTY, 0),
      platform::method<&FillFormat::UserPicture>(u"UserPicture", 17, {platform::param(u"PictureFile", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&FillFormat::UserTextured>(u"UserTextured", 18, {platform::param(u"TextureFile", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_BackColor>(u"BackColor", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&FillFormat::put_BackColor>(u"BackColor", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&FillFormat::get_ForeColor>(u"ForeColor", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&FillFormat::put_ForeColor>(u"ForeColor", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&FillFormat::get_GradientColorType>(u"GradientColorType", 102, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_GradientDegree>(u"GradientDegree", 103, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_GradientStyle>(u"GradientStyle", 104, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_GradientVariant>(u"GradientVariant", 105, {}, VT_INT, 0),
      platform::propertyGet<&FillFormat::get_Pattern>(u"Pattern", 106, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_PresetGradientType>(u"PresetGradientType", 107, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_PresetTexture>(u"PresetTexture", 108, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_TextureName>(u"TextureName", 109, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_TextureType>(u"TextureType", 110, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_Transparency>(u"Transparency", 111, {}, VT_EMPTY, 0),
      platform::propertyPut<&FillFormat::put_Transparency>(u"Transparency", 111, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&FillFormat::get_Type>(u"Type", 112, {}, VT_EMPTY, 0),
      platform::propertyGet<&FillFormat::get_Visible>(u"Visible", 113, {}, VT_EMPTY, 0),
      platform::propertyPut<&FillFormat::put_Visible>(u"Visible", 113, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeColorFormat() {
  platform::TypeDesc type = dispatchType(u"ColorFormat", GUID{0x000C0312, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&ColorFormat::get_RGB>(u"RGB", 0, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_RGB>(u"RGB", 0, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_SchemeColor>(u"SchemeColor", 100, {}, VT_INT, 0),
      platform::propertyPut<&ColorFormat::put_SchemeColor>(u"SchemeColor", 100, {platform::param(u"value", VT_INT)}, 0),
      platform::propertyGet<&ColorFormat::get_Type>(u"Type", 101, {}, VT_EMPTY, 0),
      platform::propertyGet<&ColorFormat::get_TintAndShade>(u"TintAndShade", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_TintAndShade>(u"TintAndShade", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_Name>(u"Name", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_Name>(u"Name", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_OverPrint>(u"OverPrint", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_OverPrint>(u"OverPrint", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_Ink>(u"Ink", 105, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_Ink>(u"Ink", 105, {platform::param(u"Index", VT_EMPTY), platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_Cyan>(u"Cyan", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_Cyan>(u"Cyan", 106, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_Magenta>(u"Magenta", 107, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_Magenta>(u"Magenta", 107, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_Yellow>(u"Yellow", 108, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_Yellow>(u"Yellow", 108, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ColorFormat::get_Black>(u"Black", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&ColorFormat::put_Black>(u"Black", 109, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::method<&ColorFormat::SetCMYK>(u"SetCMYK", 110, {platform::param(u"Cyan", VT_EMPTY), platform::param(u"Magenta", VT_EMPTY), platform::param(u"Yellow", VT_EMPTY), platform::param(u"Black", VT_EMPTY)}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeGroupShapes() {
  platform::TypeDesc type = dispatchType(u"GroupShapes", GUID{0x000C0316, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&GroupShapes::get_Count>(u"Count", 2, {}, VT_INT, 0),
      platform::method<&GroupShapes::Item>(u"Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyGet<&GroupShapes::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&GroupShapes::Range>(u"Range", 10, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeLineFormat() {
  platform::TypeDesc type = dispatchType(u"LineFormat", GUID{0x000C0317, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&LineFormat::get_BackColor>(u"BackColor", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_BackColor>(u"BackColor", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_BeginArrowheadLength>(u"BeginArrowheadLength", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_BeginArrowheadLength>(u"BeginArrowheadLength", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_BeginArrowheadStyle>(u"BeginArrowheadStyle", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_BeginArrowheadStyle>(u"BeginArrowheadStyle", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_BeginArrowheadWidth>(u"BeginArrowheadWidth", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_BeginArrowheadWidth>(u"BeginArrowheadWidth", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_DashStyle>(u"DashStyle", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_DashStyle>(u"DashStyle", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_EndArrowheadLength>(u"EndArrowheadLength", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_EndArrowheadLength>(u"EndArrowheadLength", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_EndArrowheadStyle>(u"EndArrowheadStyle", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_EndArrowheadStyle>(u"EndArrowheadStyle", 106, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_EndArrowheadWidth>(u"EndArrowheadWidth", 107, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_EndArrowheadWidth>(u"EndArrowheadWidth", 107, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_ForeColor>(u"ForeColor", 108, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_ForeColor>(u"ForeColor", 108, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_Pattern>(u"Pattern", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_Pattern>(u"Pattern", 109, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_Style>(u"Style", 110, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_Style>(u"Style", 110, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_Transparency>(u"Transparency", 111, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_Transparency>(u"Transparency", 111, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_Visible>(u"Visible", 112, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_Visible>(u"Visible", 112, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_Weight>(u"Weight", 113, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_Weight>(u"Weight", 113, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&LineFormat::get_InsetPen>(u"InsetPen", 114, {}, VT_EMPTY, 0),
      platform::propertyPut<&LineFormat::put_InsetPen>(u"InsetPen", 114, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeShapeNodes() {
  platform::TypeDesc type = dispatchType(u"ShapeNodes", GUID{0x000C0319, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&ShapeNodes::get_Count>(u"Count", 2, {}, VT_INT, 0),
      platform::method<&ShapeNodes::Item>(u"Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyGet<&ShapeNodes::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&ShapeNodes::Delete>(u"Delete", 11, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::method<&ShapeNodes::Insert>(u"Insert", 12, {platform::param(u"Index", VT_INT), platform::param(u"SegmentType", VT_EMPTY), platform::param(u"EditingType", VT_EMPTY), platform::param(u"X1", VT_EMPTY), platform::param(u"Y1", VT_EMPTY), platform::optional(u"X2", LONG{0}, VT_EMPTY), platform::optional(u"Y2", LONG{0}, VT_EMPTY), platform::optional(u"X3", LONG{0}, VT_EMPTY), platform::optional(u"Y3", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ShapeNodes::SetEditingType>(u"SetEditingType", 13, {platform::param(u"Index", VT_INT), platform::param(u"EditingType", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ShapeNodes::SetPosition>(u"SetPosition", 14, {platform::param(u"Index", VT_INT), platform::param(u"X1", VT_EMPTY), platform::param(u"Y1", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ShapeNodes::SetSegmentType>(u"SetSegmentType", 15, {platform::param(u"Index", VT_INT), platform::param(u"SegmentType", VT_EMPTY)}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeShapeNode() {
  platform::TypeDesc type = dispatchType(u"ShapeNode", GUID{0x000C0318, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&ShapeNode::get_EditingType>(u"EditingType", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&ShapeNode::get_Points>(u"Points", 101, {}, VT_EMPTY, 0),
      platform::propertyGet<&ShapeNode::get_SegmentType>(u"SegmentType", 102, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describePictureFormat() {
  platform::TypeDesc type = dispatchType(u"PictureFormat", GUID{0x000C031A, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&PictureFormat::IncrementBrightness>(u"IncrementBrightness", 10, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&PictureFormat::IncrementContrast>(u"IncrementContrast", 11, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&PictureFormat::get_Brightness>(u"Brightness", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_Brightness>(u"Brightness", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_ColorType>(u"ColorType", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_ColorType>(u"ColorType", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_Contrast>(u"Contrast", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_Contrast>(u"Contrast", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_CropBottom>(u"CropBottom", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_CropBottom>(u"CropBottom", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_CropLeft>(u"CropLeft", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_CropLeft>(u"CropLeft", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_CropRight>(u"CropRight", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_CropRight>(u"CropRight", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_CropTop>(u"CropTop", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_CropTop>(u"CropTop", 106, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_TransparencyColor>(u"TransparencyColor", 107, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_TransparencyColor>(u"TransparencyColor", 107, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&PictureFormat::get_TransparentBackground>(u"TransparentBackground", 108, {}, VT_EMPTY, 0),
      platform::propertyPut<&PictureFormat::put_TransparentBackground>(u"TransparentBackground", 108, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeShadowFormat() {
  platform::TypeDesc type = dispatchType(u"ShadowFormat", GUID{0x000C031B, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&ShadowFormat::IncrementOffsetX>(u"IncrementOffsetX", 10, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ShadowFormat::IncrementOffsetY>(u"IncrementOffsetY", 11, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&ShadowFormat::get_ForeColor>(u"ForeColor", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_ForeColor>(u"ForeColor", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ShadowFormat::get_Obscured>(u"Obscured", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_Obscured>(u"Obscured", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ShadowFormat::get_OffsetX>(u"OffsetX", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_OffsetX>(u"OffsetX", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ShadowFormat::get_OffsetY>(u"OffsetY", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_OffsetY>(u"OffsetY", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ShadowFormat::get_Transparency>(u"Transparency", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_Transparency>(u"Transparency", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ShadowFormat::get_Type>(u"Type", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_Type>(u"Type", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ShadowFormat::get_Visible>(u"Visible", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&ShadowFormat::put_Visible>(u"Visible", 106, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeTextEffectFormat() {
  platform::TypeDesc type = dispatchType(u"TextEffectFormat", GUID{0x000C031F, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&TextEffectFormat::ToggleVerticalText>(u"ToggleVerticalText", 10, {}, VT_EMPTY, 0),
      platform::propertyGet<&TextEffectFormat::get_Alignment>(u"Alignment", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_Alignment>(u"Alignment", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_FontBold>(u"FontBold", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_FontBold>(u"FontBold", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_FontItalic>(u"FontItalic", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_FontItalic>(u"FontItalic", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_FontName>(u"FontName", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_FontName>(u"FontName", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_FontSize>(u"FontSize", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_FontSize>(u"FontSize", 104, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_KernedPairs>(u"KernedPairs", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_KernedPairs>(u"KernedPairs", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_NormalizedHeight>(u"NormalizedHeight", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_NormalizedHeight>(u"NormalizedHeight", 106, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_PresetShape>(u"PresetShape", 107, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_PresetShape>(u"PresetShape", 107, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_PresetTextEffect>(u"PresetTextEffect", 108, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_PresetTextEffect>(u"PresetTextEffect", 108, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_RotatedChars>(u"RotatedChars", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_RotatedChars>(u"RotatedChars", 109, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_Text>(u"Text", 110, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_Text>(u"Text", 110, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&TextEffectFormat::get_Tracking>(u"Tracking", 111, {}, VT_EMPTY, 0),
      platform::propertyPut<&TextEffectFormat::put_Tracking>(u"Tracking", 111, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeQmxTextFrame() {
  platform::TypeDesc type = dispatchType(u"QmxTextFrame", GUID{0x000C3484, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&QmxTextFrame::get_MarginBottom>(u"MarginBottom", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxTextFrame::put_MarginBottom>(u"MarginBottom", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxTextFrame::get_MarginLeft>(u"MarginLeft", 101, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxTextFrame::put_MarginLeft>(u"MarginLeft", 101, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxTextFrame::get_MarginRight>(u"MarginRight", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxTextFrame::put_MarginRight>(u"MarginRight", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxTextFrame::get_MarginTop>(u"MarginTop", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxTextFrame::put_MarginTop>(u"MarginTop", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&QmxTextFrame::get_Orientation>(u"Orientation", 104, {}, VT_EMPTY, 0),
      platform::propertyPut<&QmxTextFrame::put_Orientation>(u"Orientation", 104, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeThreeDFormat() {
  platform::TypeDesc type = dispatchType(u"ThreeDFormat", GUID{0x000C0321, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&ThreeDFormat::IncrementRotationX>(u"IncrementRotationX", 10, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ThreeDFormat::IncrementRotationY>(u"IncrementRotationY", 11, {platform::param(u"Increment", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ThreeDFormat::ResetRotation>(u"ResetRotation", 12, {}, VT_EMPTY, 0),
      platform::method<&ThreeDFormat::SetThreeDFormat>(u"SetThreeDFormat", 13, {platform::param(u"PresetThreeDFormat", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&ThreeDFormat::SetExtrusionDirection>(u"SetExtrusionDirection", 14, {platform::param(u"PresetExtrusionDirection", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&ThreeDFormat::get_Depth>(u"Depth", 100, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_Depth>(u"Depth", 100, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_ExtrusionColor>(u"ExtrusionColor", 101, {}, VT_EMPTY, 0),
      platform::propertyGet<&ThreeDFormat::get_ExtrusionColorType>(u"ExtrusionColorType", 102, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_ExtrusionColorType>(u"ExtrusionColorType", 102, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_Perspective>(u"Perspective", 103, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_Perspective>(u"Perspective", 103, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_PresetExtrusionDirection>(u"PresetExtrusionDirection", 104, {}, VT_EMPTY, 0),
      platform::propertyGet<&ThreeDFormat::get_PresetLightingDirection>(u"PresetLightingDirection", 105, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_PresetLightingDirection>(u"PresetLightingDirection", 105, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_PresetLightingSoftness>(u"PresetLightingSoftness", 106, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_PresetLightingSoftness>(u"PresetLightingSoftness", 106, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_PresetMaterial>(u"PresetMaterial", 107, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_PresetMaterial>(u"PresetMaterial", 107, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_PresetThreeDFormat>(u"PresetThreeDFormat", 108, {}, VT_EMPTY, 0),
      platform::propertyGet<&ThreeDFormat::get_RotationX>(u"RotationX", 109, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_RotationX>(u"RotationX", 109, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_RotationY>(u"RotationY", 110, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_RotationY>(u"RotationY", 110, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&ThreeDFormat::get_Visible>(u"Visible", 111, {}, VT_EMPTY, 0),
      platform::propertyPut<&ThreeDFormat::put_Visible>(u"Visible", 111, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeScript() {
  platform::TypeDesc type = dispatchType(u"Script", GUID{0x000C0341, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&Script::get_Extended>(u"Extended", 0x60030001, {}, VT_EMPTY, 0),
      platform::propertyPut<&Script::put_Extended>(u"Extended", 0x60030001, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&Script::get_Id>(u"Id", 0x60030003, {}, VT_EMPTY, 0),
      platform::propertyPut<&Script::put_Id>(u"Id", 0x60030003, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&Script::get_Language>(u"Language", 0x60030005, {}, VT_EMPTY, 0),
      platform::propertyPut<&Script::put_Language>(u"Language", 0x60030005, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&Script::get_Location>(u"Location", 0x60030007, {}, VT_EMPTY, 0),
      platform::method<&Script::Delete>(u"Delete", 0x60030008, {}, VT_EMPTY, 0),
      platform::propertyGet<&Script::get_Shape>(u"Shape", 0x60030009, {}, VT_EMPTY, 0),
      platform::propertyGet<&Script::get_ScriptText>(u"ScriptText", 0, {}, VT_EMPTY, 0),
      platform::propertyPut<&Script::put_ScriptText>(u"ScriptText", 0, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeCanvasShapes() {
  platform::TypeDesc type = dispatchType(u"CanvasShapes", GUID{0x000C0371, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&CanvasShapes::get_Count>(u"Count", 2, {}, VT_INT, 0),
      platform::method<&CanvasShapes::Item>(u"Item", 0, {platform::param(u"Index", VT_INT)}, VT_EMPTY, 0),
      platform::propertyGet<&CanvasShapes::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddCallout>(u"AddCallout", 10, {platform::param(u"Type", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddConnector>(u"AddConnector", 11, {platform::param(u"Type", VT_EMPTY), platform::param(u"BeginX", VT_EMPTY), platform::param(u"BeginY", VT_EMPTY), platform::param(u"EndX", VT_EMPTY), platform::param(u"EndY", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddCurve>(u"AddCurve", 12, {platform::param(u"SafeArrayOfPoints", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddLabel>(u"AddLabel", 13, {platform::param(u"Orientation", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddLine>(u"AddLine", 14, {platform::param(u"BeginX", VT_EMPTY), platform::param(u"BeginY", VT_EMPTY), platform::param(u"EndX", VT_EMPTY), platform::param(u"EndY", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddPicture>(u"AddPicture", 15, {platform::param(u"FileName", VT_EMPTY), platform::param(u"LinkToFile", VT_EMPTY), platform::param(u"SaveWithDocument", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), realDefault(u"Width", -1.0, VT_EMPTY), realDefault(u"Height", -1.0, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddPolyline>(u"AddPolyline", 16, {platform::param(u"SafeArrayOfPoints", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddShape>(u"AddShape", 17, {platform::param(u"Type", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddTextEffect>(u"AddTextEffect", 18, {platform::param(u"PresetTextEffect", VT_EMPTY), platform::param(u"Text", VT_EMPTY), platform::param(u"FontName", VT_EMPTY), platform::param(u"FontSize", VT_EMPTY), platform::param(u"FontBold", VT_EMPTY), platform::param(u"FontItalic", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::AddTextbox>(u"AddTextbox", 19, {platform::param(u"Orientation", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::BuildFreeform>(u"BuildFreeform", 20, {platform::param(u"EditingType", VT_EMPTY), platform::param(u"X1", VT_EMPTY), platform::param(u"Y1", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::Range>(u"Range", 21, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&CanvasShapes::SelectAll>(u"SelectAll", 22, {}, VT_EMPTY, 0),
      platform::propertyGet<&CanvasShapes::get_Background>(u"Background", 100, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeFreeformBuilder() {
  platform::TypeDesc type = dispatchType(u"FreeformBuilder", GUID{0x000C0315, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE, u"IQmxDispObj");
  type.members = {
      platform::method<&FreeformBuilder::AddNodes>(u"AddNodes", 10, {platform::param(u"SegmentType", VT_EMPTY), platform::param(u"EditingType", VT_EMPTY), platform::param(u"X1", VT_EMPTY), platform::param(u"Y1", VT_EMPTY), platform::optional(u"X2", LONG{0}, VT_EMPTY), platform::optional(u"Y2", LONG{0}, VT_EMPTY), platform::optional(u"X3", LONG{0}, VT_EMPTY), platform::optional(u"Y3", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&FreeformBuilder::ConvertToShape>(u"ConvertToShape", 11, {}, VT_EMPTY, 0),
  };
  return type;
}

platform::TypeDesc describeQmxShapes() {
  platform::TypeDesc type = dispatchType(u"QmxShapes", GUID{0x000C031E, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE | TYPEFLAG_FHIDDEN, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&QmxShapes::get_Count>(u"Count", 2, {}, VT_INT, 0),
      platform::propertyGet<&QmxShapes::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddCallout_>(u"_AddCallout", 10, {platform::param(u"Type", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddConnector_>(u"_AddConnector", 11, {platform::param(u"Type", VT_EMPTY), platform::param(u"BeginX", VT_EMPTY), platform::param(u"BeginY", VT_EMPTY), platform::param(u"EndX", VT_EMPTY), platform::param(u"EndY", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddCurve_>(u"_AddCurve", 12, {platform::param(u"SafeArrayOfPoints", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddLabel_>(u"_AddLabel", 13, {platform::param(u"Orientation", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddLine_>(u"_AddLine", 14, {platform::param(u"BeginX", VT_EMPTY), platform::param(u"BeginY", VT_EMPTY), platform::param(u"EndX", VT_EMPTY), platform::param(u"EndY", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddPicture_>(u"_AddPicture", 15, {platform::param(u"FileName", VT_EMPTY), platform::param(u"LinkToFile", VT_EMPTY), platform::param(u"SaveWithDocument", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), realDefault(u"Width", -1.0, VT_EMPTY), realDefault(u"Height", -1.0, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddPolyline_>(u"_AddPolyline", 16, {platform::param(u"SafeArrayOfPoints", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddShape_>(u"_AddShape", 17, {platform::param(u"Type", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddTextEffect_>(u"_AddTextEffect", 18, {platform::param(u"PresetTextEffect", VT_EMPTY), platform::param(u"Text", VT_EMPTY), platform::param(u"FontName", VT_EMPTY), platform::param(u"FontSize", VT_EMPTY), platform::param(u"FontBold", VT_EMPTY), platform::param(u"FontItalic", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddTextbox_>(u"_AddTextbox", 19, {platform::param(u"Orientation", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::BuildFreeform>(u"BuildFreeform", 20, {platform::param(u"EditingType", VT_EMPTY), platform::param(u"X1", VT_EMPTY), platform::param(u"Y1", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::Range_>(u"_Range", 21, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::SelectAll>(u"SelectAll", 22, {}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddDiagram_>(u"_AddDiagram", 23, {platform::param(u"Type", VT_EMPTY), platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddCanvas_>(u"_AddCanvas", 25, {platform::param(u"Left", VT_EMPTY), platform::param(u"Top", VT_EMPTY), platform::param(u"Width", VT_EMPTY), platform::param(u"Height", VT_EMPTY)}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapes::get_Background_>(u"_Background", 100, {}, VT_EMPTY, 0),
      platform::propertyGet<&QmxShapes::get_Default_>(u"_Default", 101, {}, VT_EMPTY, 0),
      platform::method<&QmxShapes::AddOLEObject_>(u"_AddOLEObject", 102, {platform::optional(u"Left", LONG{0}, VT_EMPTY), platform::optional(u"Top", LONG{0}, VT_EMPTY), realDefault(u"Width", -1.0, VT_EMPTY), realDefault(u"Height", -1.0, VT_EMPTY), platform::optional(u"ClassName", u"", VT_EMPTY), platform::optional(u"FileName", u"", VT_EMPTY), platform::optional(u"DisplayAsIcon", LONG{0}, VT_EMPTY), platform::optional(u"IconFileName", u"", VT_EMPTY), platform::optional(u"IconIndex", LONG{0}, VT_INT), platform::optional(u"IconLabel", u"", VT_EMPTY), platform::optional(u"Link", LONG{0}, VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&QmxShapes::Item_>(u"_Item", 55, {platform::param(u"Index", VT_INT)}, VT_EMPTY, FUNCFLAG_FHIDDEN),
  };
  return type;
}

platform::TypeDesc describeDocumentProperty() {
  platform::TypeDesc type = dispatchType(u"DocumentProperty", GUID{0x2DF8D04E, 0x5BFA, 0x101B, {0xBD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0xDE, 0x52}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL, u"IQmxDispObj");
  type.members = {
      platform::method<&DocumentProperty::Delete>(u"Delete", 0x60030000, {}, VT_EMPTY, 0),
      platform::propertyGet<&DocumentProperty::get_Name>(u"Name", 0x60030001, {}, VT_EMPTY, 0),
      platform::propertyPut<&DocumentProperty::put_Name>(u"Name", 0x60030001, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&DocumentProperty::get_Value>(u"Value", 0x60030003, {}, VT_EMPTY, 0),
      platform::propertyPut<&DocumentProperty::put_Value>(u"Value", 0x60030003, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&DocumentProperty::get_Type>(u"Type", 0x60030005, {}, VT_EMPTY, 0),
      platform::propertyPut<&DocumentProperty::put_Type>(u"Type", 0x60030005, {platform::param(u"value", VT_EMPTY)}, 0),
      platform::propertyGet<&DocumentProperty::get_LinkToContent>(u"LinkToContent", 0x60030007, {}, VT_BOOL, 0),
      platform::propertyPut<&DocumentProperty::put_LinkToContent>(u"LinkToContent", 0x60030007, {platform::param(u"value", VT_BOOL)}, 0),
      platform::propertyGet<&DocumentProperty::get_LinkSource>(u"LinkSource", 0x60030009, {}, VT_EMPTY, 0),
      platform::propertyPut<&DocumentProperty::put_LinkSource>(u"LinkSource", 0x60030009, {platform::param(u"value", VT_EMPTY)}, 0),
  };
  return type;
}

platform::TypeDesc describeDocumentProperties() {
  platform::TypeDesc type = dispatchType(u"DocumentProperties", GUID{0x2DF8D04D, 0x5BFA, 0x101B, {0xBD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0xDE, 0x52}}, TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FDUAL, u"IQmxDispObj");
  type.members = {
      platform::propertyGet<&DocumentProperties::get_NewEnum_>(u"_NewEnum", -4, {}, VT_EMPTY, 0),
      platform::propertyGet<&DocumentProperties::get_Count>(u"Count", 11, {}, VT_EMPTY, 0),
      platform::propertyGet<&DocumentProperties::get_Item>(u"Item", 0x60030002, {platform::param(u"Index", VT_EMPTY)}, VT_EMPTY, 0),
      platform::method<&DocumentProperties::Add>(u"Add", 0x60030003, {platform::param(u"Name", VT_EMPTY), platform::param(u"LinkToContent", VT_BOOL), platform::optional(u"Type", VT_EMPTY), platform::optional(u"Value", VT_EMPTY), platform::optional(u"LinkSource", VT_EMPTY)}, VT_EMPTY, 0),
  };
  return type;
}

}  // namespace

std::vector<platform::TypeDesc> sharedTypes() {
  std::vector<platform::TypeDesc> types;
  types.reserve(138);
  types.push_back(enumerationType(u"QmxControlOLEUsage", kQmxControlOLEUsage));
  types.push_back(enumerationType(u"QmxControlType", kQmxControlType));
  types.push_back(enumerationType(u"QmxBarPosition", kQmxBarPosition));
  types.push_back(enumerationType(u"QmxBarProtection", kQmxBarProtection));
  types.push_back(enumerationType(u"QmxBarType", kQmxBarType));
  types.push_back(enumerationType(u"QmxMenuAnimation", kQmxMenuAnimation));
  types.push_back(enumerationType(u"QmxButtonState", kQmxButtonState));
  types.push_back(enumerationType(u"QmxButtonStyle", kQmxButtonStyle));
  types.push_back(enumerationType(u"QmxCommandBarButtonHyperlinkType", kQmxCommandBarButtonHyperlinkType));
  types.push_back(enumerationType(u"QmxOLEMenuGroup", kQmxOLEMenuGroup));
  types.push_back(enumerationType(u"QmxComboStyle", kQmxComboStyle));
  types.push_back(enumerationType(u"QmxLineDashStyle", kQmxLineDashStyle));
  types.push_back(enumerationType(u"QmxLineStyle", kQmxLineStyle));
  types.push_back(enumerationType(u"QmxArrowheadStyle", kQmxArrowheadStyle));
  types.push_back(enumerationType(u"QmxArrowheadWidth", kQmxArrowheadWidth));
  types.push_back(enumerationType(u"QmxArrowheadLength", kQmxArrowheadLength));
  types.push_back(enumerationType(u"QmxFillType", kQmxFillType));
  types.push_back(enumerationType(u"QmxGradientStyle", kQmxGradientStyle));
  types.push_back(enumerationType(u"QmxGradientColorType", kQmxGradientColorType));
  types.push_back(enumerationType(u"QmxTextureType", kQmxTextureType));
  types.push_back(enumerationType(u"QmxPresetTexture", kQmxPresetTexture));
  types.push_back(enumerationType(u"QmxPatternType", kQmxPatternType));
  types.push_back(enumerationType(u"QmxPresetGradientType", kQmxPresetGradientType));
  types.push_back(enumerationType(u"QmxShadowType", kQmxShadowType));
  types.push_back(enumerationType(u"QmxPresetTextEffect", kQmxPresetTextEffect));
  types.push_back(enumerationType(u"QmxPresetTextEffectShape", kQmxPresetTextEffectShape));
  types.push_back(enumerationType(u"QmxTextEffectAlignment", kQmxTextEffectAlignment));
  types.push_back(enumerationType(u"QmxPresetLightingDirection", kQmxPresetLightingDirection));
  types.push_back(enumerationType(u"QmxPresetLightingSoftness", kQmxPresetLightingSoftness));
  types.push_back(enumerationType(u"QmxPresetMaterial", kQmxPresetMaterial));
  types.push_back(enumerationType(u"QmxPresetExtrusionDirection", kQmxPresetExtrusionDirection));
  types.push_back(enumerationType(u"QmxPresetThreeDFormat", kQmxPresetThreeDFormat));
  types.push_back(enumerationType(u"QmxExtrusionColorType", kQmxExtrusionColorType));
  types.push_back(enumerationType(u"QmxAlignCmd", kQmxAlignCmd));
  types.push_back(enumerationType(u"QmxDistributeCmd", kQmxDistributeCmd));
  types.push_back(enumerationType(u"QmxConnectorType", kQmxConnectorType));
  types.push_back(enumerationType(u"QmxHorizontalAnchor", kQmxHorizontalAnchor));
  types.push_back(enumerationType(u"QmxVerticalAnchor", kQmxVerticalAnchor));
  types.push_back(enumerationType(u"QmxOrientation", kQmxOrientation));
  types.push_back(enumerationType(u"QmxZOrderCmd", kQmxZOrderCmd));
  types.push_back(enumerationType(u"QmxSegmentType", kQmxSegmentType));
  types.push_back(enumerationType(u"QmxEditingType", kQmxEditingType));
  types.push_back(enumerationType(u"QmxAutoShapeType", kQmxAutoShapeType));
  types.push_back(enumerationType(u"QmxShapeType", kQmxShapeType));
  types.push_back(enumerationType(u"QmxFlipCmd", kQmxFlipCmd));
  types.push_back(enumerationType(u"QmxTriState", kQmxTriState));
  types.push_back(enumerationType(u"QmxColorType", kQmxColorType));
  types.push_back(enumerationType(u"QmxPictureColorType", kQmxPictureColorType));
  types.push_back(enumerationType(u"QmxCalloutAngleType", kQmxCalloutAngleType));
  types.push_back(enumerationType(u"QmxCalloutDropType", kQmxCalloutDropType));
  types.push_back(enumerationType(u"QmxCalloutType", kQmxCalloutType));
  types.push_back(enumerationType(u"QmxBlackWhiteMode", kQmxBlackWhiteMode));
  types.push_back(enumerationType(u"QmxMixedType", kQmxMixedType));
  types.push_back(enumerationType(u"QmxTextOrientation", kQmxTextOrientation));
  types.push_back(enumerationType(u"QmxScaleFrom", kQmxScaleFrom));
  types.push_back(enumerationType(u"QmxScriptLanguage", kQmxScriptLanguage));
  types.push_back(enumerationType(u"QmxScriptLocation", kQmxScriptLocation));
  types.push_back(enumerationType(u"QmxAnimEffect", kQmxAnimEffect));
  types.push_back(enumerationType(u"QmxAnimateByLevel", kQmxAnimateByLevel));
  types.push_back(enumerationType(u"QmxAnimateRepeateType", kQmxAnimateRepeateType));
  types.push_back(enumerationType(u"QmxAnimTriggerType", kQmxAnimTriggerType));
  types.push_back(enumerationType(u"QmxAnimAfterEffect", kQmxAnimAfterEffect));
  types.push_back(enumerationType(u"QmxAnimTextUnitEffect", kQmxAnimTextUnitEffect));
  types.push_back(enumerationType(u"QmxAnimEffectRestart", kQmxAnimEffectRestart));
  types.push_back(enumerationType(u"QmxAnimEffectAfter", kQmxAnimEffectAfter));
  types.push_back(enumerationType(u"QmxAnimDirection", kQmxAnimDirection));
  types.push_back(enumerationType(u"QmxAnimType", kQmxAnimType));
  types.push_back(enumerationType(u"QmxAnimAdditive", kQmxAnimAdditive));
  types.push_back(enumerationType(u"QmxAnimAccumulate", kQmxAnimAccumulate));
  types.push_back(enumerationType(u"QmxAnimProperty", kQmxAnimProperty));
  types.push_back(enumerationType(u"QmxAnimCommandType", kQmxAnimCommandType));
  types.push_back(enumerationType(u"QmxAnimFilterEffectType", kQmxAnimFilterEffectType));
  types.push_back(enumerationType(u"QmxAnimFilterEffectSubtype", kQmxAnimFilterEffectSubtype));
  types.push_back(enumerationType(u"QmxExtraInfoMethod", kQmxExtraInfoMethod));
  types.push_back(enumerationType(u"QmxFarEastLineBreakLanguageID", kQmxFarEastLineBreakLanguageID));
  types.push_back(enumerationType(u"QmxLanguageID", kQmxLanguageID));
  types.push_back(enumerationType(u"QmxEncoding", kQmxEncoding));
  types.push_back(enumerationType(u"QmxSyncErrorType", kQmxSyncErrorType));
  types.push_back(enumerationType(u"QmxSyncStatusType", kQmxSyncStatusType));
  types.push_back(enumerationType(u"QmxSyncVersionType", kQmxSyncVersionType));
  types.push_back(enumerationType(u"QmxSyncConflictResolutionType", kQmxSyncConflictResolutionType));
  types.push_back(enumerationType(u"QmxHTMLProjectState", kQmxHTMLProjectState));
  types.push_back(enumerationType(u"QmxHTMLProjectOpen", kQmxHTMLProjectOpen));
  types.push_back(enumerationType(u"QmxSharedWorkspaceTaskStatus", kQmxSharedWorkspaceTaskStatus));
  types.push_back(enumerationType(u"QmxSharedWorkspaceTaskPriority", kQmxSharedWorkspaceTaskPriority));
  types.push_back(enumerationType(u"QmxSyncEventType", kQmxSyncEventType));
  types.push_back(enumerationType(u"QmxAutoSize", kQmxAutoSize));
  types.push_back(enumerationType(u"QmxDiagramType", kQmxDiagramType));
  types.push_back(enumerationType(u"QmxOrgChartLayoutType", kQmxOrgChartLayoutType));
  types.push_back(enumerationType(u"QmxDiagramNodeType", kQmxDiagramNodeType));
  types.push_back(enumerationType(u"QmxRelativeNodePosition", kQmxRelativeNodePosition));
  types.push_back(enumerationType(u"QmxHyperlinkType", kQmxHyperlinkType));
  types.push_back(enumerationType(u"qmxSuspensive", kQmxSuspensive));
  types.push_back(dispObjType());
  types.push_back(describeCollection());
  types.push_back(describeCommandBars_());
  types.push_back(describeCommandBarControl());
  types.push_back(describeCommandBar());
  types.push_back(describeCommandBarControls());
  types.push_back(describeCommandBarButton_());
  types.push_back(describeCommandBarPopup());
  types.push_back(describeCommandBarComboBox_());
  types.push_back(describeICommandBarsEvents());
  types.push_back(describeCommandBarsEvents_());
  types.push_back(describeICommandBarComboBoxEvents());
  types.push_back(describeCommandBarButtonEvents_());
  types.push_back(describeCommandBarComboBoxEvents_());
  types.push_back(describeICommandBarButtonEvents());
  types.push_back(coclassType(u"CommandBarComboBox", GUID{0x55F88897, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}}, u"_CommandBarComboBox", u"_CommandBarButtonEvents"));
  types.push_back(coclassType(u"CommandBarButton", GUID{0x55F88891, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}}, u"_CommandBarButton", u"_CommandBarButtonEvents"));
  types.push_back(coclassType(u"CommandBars", GUID{0x55F88893, 0x7708, 0x11D1, {0xAC, 0xEB, 0x00, 0x60, 0x08, 0x96, 0x1D, 0xA5}}, u"_CommandBars", u"_CommandBarsEvents"));
  types.push_back(describeDiagram());
  types.push_back(describeDiagramNodes());
  types.push_back(describeDiagramNode());
  types.push_back(describeDiagramNodeChildren());
  types.push_back(describeQmxShape());
  types.push_back(describeQmxShapeRange());
  types.push_back(describeAdjustments());
  types.push_back(describeCalloutFormat());
  types.push_back(describeConnectorFormat());
  types.push_back(describeFillFormat());
  types.push_back(describeColorFormat());
  types.push_back(describeGroupShapes());
  types.push_back(describeLineFormat());
  types.push_back(describeShapeNodes());
  types.push_back(describeShapeNode());
  types.push_back(describePictureFormat());
  types.push_back(describeShadowFormat());
  types.push_back(describeTextEffectFormat());
  types.push_back(describeQmxTextFrame());
  types.push_back(describeThreeDFormat());
  types.push_back(describeScript());
  types.push_back(describeCanvasShapes());
  types.push_back(describeFreeformBuilder());
  types.push_back(describeQmxShapes());
  types.push_back(describeDocumentProperty());
  types.push_back(enumerationType(u"QmxDocProperties", kQmxDocProperties));
  types.push_back(describeDocumentProperties());
  return types;
}

}  // namespace qmx
