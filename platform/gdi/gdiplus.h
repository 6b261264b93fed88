#pragma once

// The flat drawing interface: graphics, matrices, paths, regions, brushes,
// pens, images and text, with the documented names, arguments and Status
// values. Drawing goes to Cairo surfaces; fonts come from fontconfig and
// FreeType.

#include "platform/gdi/gdiplus_image.h"
#include "platform/gdi/gdiplus_text.h"
#include "platform/gdi/gdiplus_types.h"

// Start-up and shut-down.
QZ_EXPORT GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
QZ_EXPORT void GdiplusShutdown(ULONG_PTR token);
QZ_EXPORT void* GdipAlloc(SIZE_T size);
QZ_EXPORT void GdipFree(void* ptr);

// Matrices.
QZ_EXPORT GpStatus GdipCreateMatrix(GpMatrix** matrix);
QZ_EXPORT GpStatus GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** matrix);
QZ_EXPORT GpStatus GdipCreateMatrix3(const GpRectF* rect, const GpPointF* dstplg, GpMatrix** matrix);
QZ_EXPORT GpStatus GdipCreateMatrix3I(const GpRect* rect, const GpPoint* dstplg, GpMatrix** matrix);
QZ_EXPORT GpStatus GdipCloneMatrix(GpMatrix* matrix, GpMatrix** clone);
QZ_EXPORT GpStatus GdipDeleteMatrix(GpMatrix* matrix);
QZ_EXPORT GpStatus GdipSetMatrixElements(GpMatrix* matrix, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
QZ_EXPORT GpStatus GdipMultiplyMatrix(GpMatrix* matrix, GpMatrix* matrix2, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipTranslateMatrix(GpMatrix* matrix, REAL offsetX, REAL offsetY, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipScaleMatrix(GpMatrix* matrix, REAL scaleX, REAL scaleY, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipRotateMatrix(GpMatrix* matrix, REAL angle, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipShearMatrix(GpMatrix* matrix, REAL shearX, REAL shearY, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipInvertMatrix(GpMatrix* matrix);
QZ_EXPORT GpStatus GdipTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count);
QZ_EXPORT GpStatus GdipTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count);
QZ_EXPORT GpStatus GdipVectorTransformMatrixPoints(GpMatrix* matrix, GpPointF* pts, INT count);
QZ_EXPORT GpStatus GdipVectorTransformMatrixPointsI(GpMatrix* matrix, GpPoint* pts, INT count);
QZ_EXPORT GpStatus GdipGetMatrixElements(const GpMatrix* matrix, REAL* matrixOut);
QZ_EXPORT GpStatus GdipIsMatrixInvertible(const GpMatrix* matrix, BOOL* result);
QZ_EXPORT GpStatus GdipIsMatrixIdentity(const GpMatrix* matrix, BOOL* result);
QZ_EXPORT GpStatus GdipIsMatrixEqual(const GpMatrix* matrix, const GpMatrix* matrix2, BOOL* result);

// Paths.
QZ_EXPORT GpStatus GdipCreatePath(GpFillMode fillMode, GpPath** path);
QZ_EXPORT GpStatus GdipCreatePath2(const GpPointF* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path);
QZ_EXPORT GpStatus GdipCreatePath2I(const GpPoint* points, const BYTE* types, INT count, GpFillMode fillMode, GpPath** path);
QZ_EXPORT GpStatus GdipClonePath(GpPath* path, GpPath** clonePath);
QZ_EXPORT GpStatus GdipDeletePath(GpPath* path);
QZ_EXPORT GpStatus GdipResetPath(GpPath* path);
QZ_EXPORT GpStatus GdipGetPointCount(GpPath* path, INT* count);
QZ_EXPORT GpStatus GdipGetPathTypes(GpPath* path, BYTE* types, INT count);
QZ_EXPORT GpStatus GdipGetPathPoints(GpPath* path, GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipGetPathPointsI(GpPath* path, GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipGetPathFillMode(GpPath* path, GpFillMode* fillmode);
QZ_EXPORT GpStatus GdipSetPathFillMode(GpPath* path, GpFillMode fillmode);
struct GpPathData {
  INT Count;
  GpPointF* Points;
  BYTE* Types;
};
QZ_EXPORT GpStatus GdipGetPathData(GpPath* path, GpPathData* pathData);
QZ_EXPORT GpStatus GdipStartPathFigure(GpPath* path);
QZ_EXPORT GpStatus GdipClosePathFigure(GpPath* path);
QZ_EXPORT GpStatus GdipClosePathFigures(GpPath* path);
QZ_EXPORT GpStatus GdipSetPathMarker(GpPath* path);
QZ_EXPORT GpStatus GdipClearPathMarkers(GpPath* path);
QZ_EXPORT GpStatus GdipReversePath(GpPath* path);
QZ_EXPORT GpStatus GdipGetPathLastPoint(GpPath* path, GpPointF* lastPoint);
QZ_EXPORT GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
QZ_EXPORT GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipAddPathArc(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
QZ_EXPORT GpStatus GdipAddPathBeziers(GpPath* path, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipAddPathCurve(GpPath* path, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipAddPathCurve3(GpPath* path, const GpPointF* points, INT count, INT offset, INT numberOfSegments, REAL tension);
QZ_EXPORT GpStatus GdipAddPathClosedCurve(GpPath* path, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipAddPathClosedCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipAddPathRectangles(GpPath* path, const GpRectF* rects, INT count);
QZ_EXPORT GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipAddPathPath(GpPath* path, const GpPath* addingPath, BOOL connect);
QZ_EXPORT GpStatus GdipAddPathLineI(GpPath* path, INT x1, INT y1, INT x2, INT y2);
QZ_EXPORT GpStatus GdipAddPathLine2I(GpPath* path, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipAddPathArcI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
QZ_EXPORT GpStatus GdipAddPathBeziersI(GpPath* path, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipAddPathCurveI(GpPath* path, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipAddPathCurve2I(GpPath* path, const GpPoint* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipAddPathCurve3I(GpPath* path, const GpPoint* points, INT count, INT offset, INT numberOfSegments, REAL tension);
QZ_EXPORT GpStatus GdipAddPathClosedCurveI(GpPath* path, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipAddPathClosedCurve2I(GpPath* path, const GpPoint* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipAddPathRectangleI(GpPath* path, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipAddPathRectanglesI(GpPath* path, const GpRect* rects, INT count);
QZ_EXPORT GpStatus GdipAddPathEllipseI(GpPath* path, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipAddPathPieI(GpPath* path, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipAddPathPolygonI(GpPath* path, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipFlattenPath(GpPath* path, GpMatrix* matrix, REAL flatness);
QZ_EXPORT GpStatus GdipWindingModeOutline(GpPath* path, GpMatrix* matrix, REAL flatness);
QZ_EXPORT GpStatus GdipWidenPath(GpPath* nativePath, GpPen* pen, GpMatrix* matrix, REAL flatness);
QZ_EXPORT GpStatus GdipWarpPath(GpPath* path, GpMatrix* matrix, const GpPointF* points, INT count, REAL srcx, REAL srcy,
                                REAL srcwidth, REAL srcheight, GpWarpMode warpMode, REAL flatness);
QZ_EXPORT GpStatus GdipTransformPath(GpPath* path, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen);
QZ_EXPORT GpStatus GdipGetPathWorldBoundsI(GpPath* path, GpRect* bounds, const GpMatrix* matrix, const GpPen* pen);
QZ_EXPORT GpStatus GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisiblePathPointI(GpPath* path, INT x, INT y, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsOutlineVisiblePathPoint(GpPath* path, REAL x, REAL y, GpPen* pen, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsOutlineVisiblePathPointI(GpPath* path, INT x, INT y, GpPen* pen, GpGraphics* graphics, BOOL* result);

// Path iterators.
QZ_EXPORT GpStatus GdipCreatePathIter(GpPathIterator** iterator, GpPath* path);
QZ_EXPORT GpStatus GdipDeletePathIter(GpPathIterator* iterator);
QZ_EXPORT GpStatus GdipPathIterNextSubpath(GpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex, BOOL* isClosed);
QZ_EXPORT GpStatus GdipPathIterNextSubpathPath(GpPathIterator* iterator, INT* resultCount, GpPath* path, BOOL* isClosed);
QZ_EXPORT GpStatus GdipPathIterNextPathType(GpPathIterator* iterator, INT* resultCount, BYTE* pathType, INT* startIndex, INT* endIndex);
QZ_EXPORT GpStatus GdipPathIterNextMarker(GpPathIterator* iterator, INT* resultCount, INT* startIndex, INT* endIndex);
QZ_EXPORT GpStatus GdipPathIterNextMarkerPath(GpPathIterator* iterator, INT* resultCount, GpPath* path);
QZ_EXPORT GpStatus GdipPathIterGetCount(GpPathIterator* iterator, INT* count);
QZ_EXPORT GpStatus GdipPathIterGetSubpathCount(GpPathIterator* iterator, INT* count);
QZ_EXPORT GpStatus GdipPathIterIsValid(GpPathIterator* iterator, BOOL* valid);
QZ_EXPORT GpStatus GdipPathIterHasCurve(GpPathIterator* iterator, BOOL* hasCurve);
QZ_EXPORT GpStatus GdipPathIterRewind(GpPathIterator* iterator);
QZ_EXPORT GpStatus GdipPathIterEnumerate(GpPathIterator* iterator, INT* resultCount, GpPointF* points, BYTE* types, INT count);
QZ_EXPORT GpStatus GdipPathIterCopyData(GpPathIterator* iterator, INT* resultCount, GpPointF* points, BYTE* types,
                                        INT startIndex, INT endIndex);

// Regions.
QZ_EXPORT GpStatus GdipCreateRegion(GpRegion** region);
QZ_EXPORT GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region);
QZ_EXPORT GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region);
QZ_EXPORT GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region);
QZ_EXPORT GpStatus GdipCreateRegionRgnData(const BYTE* regionData, INT size, GpRegion** region);
QZ_EXPORT GpStatus GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion);
QZ_EXPORT GpStatus GdipDeleteRegion(GpRegion* region);
QZ_EXPORT GpStatus GdipSetInfinite(GpRegion* region);
QZ_EXPORT GpStatus GdipSetEmpty(GpRegion* region);
QZ_EXPORT GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy);
QZ_EXPORT GpStatus GdipTranslateRegionI(GpRegion* region, INT dx, INT dy);
QZ_EXPORT GpStatus GdipTransformRegion(GpRegion* region, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, GpRectF* rect);
QZ_EXPORT GpStatus GdipGetRegionBoundsI(GpRegion* region, GpGraphics* graphics, GpRect* rect);
QZ_EXPORT GpStatus GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsEqualRegion(GpRegion* region, GpRegion* region2, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipGetRegionDataSize(GpRegion* region, UINT* bufferSize);
QZ_EXPORT GpStatus GdipGetRegionData(GpRegion* region, BYTE* buffer, UINT bufferSize, UINT* sizeFilled);
QZ_EXPORT GpStatus GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisibleRegionPointI(GpRegion* region, INT x, INT y, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisibleRegionRect(GpRegion* region, REAL x, REAL y, REAL width, REAL height, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisibleRegionRectI(GpRegion* region, INT x, INT y, INT width, INT height, GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipGetRegionScansCount(GpRegion* region, UINT* count, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipGetRegionScans(GpRegion* region, GpRectF* rects, INT* count, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipGetRegionScansI(GpRegion* region, GpRect* rects, INT* count, GpMatrix* matrix);

// Brushes.
QZ_EXPORT GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** cloneBrush);
QZ_EXPORT GpStatus GdipDeleteBrush(GpBrush* brush);
QZ_EXPORT GpStatus GdipGetBrushType(GpBrush* brush, GpBrushType* type);
QZ_EXPORT GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
QZ_EXPORT GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
QZ_EXPORT GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* color);
QZ_EXPORT GpStatus GdipCreateHatchBrush(INT hatchstyle, ARGB forecol, ARGB backcol, GpHatch** brush);
QZ_EXPORT GpStatus GdipGetHatchStyle(GpHatch* brush, INT* hatchstyle);
QZ_EXPORT GpStatus GdipGetHatchForegroundColor(GpHatch* brush, ARGB* forecol);
QZ_EXPORT GpStatus GdipGetHatchBackgroundColor(GpHatch* brush, ARGB* backcol);
QZ_EXPORT GpStatus GdipCreateTexture(GpImage* image, GpWrapMode wrapmode, GpTexture** texture);
QZ_EXPORT GpStatus GdipCreateTexture2(GpImage* image, GpWrapMode wrapmode, REAL x, REAL y, REAL width, REAL height, GpTexture** texture);
QZ_EXPORT GpStatus GdipCreateTextureIA(GpImage* image, GpImageAttributes* imageAttributes, REAL x, REAL y, REAL width,
                                       REAL height, GpTexture** texture);
QZ_EXPORT GpStatus GdipCreateTexture2I(GpImage* image, GpWrapMode wrapmode, INT x, INT y, INT width, INT height, GpTexture** texture);
QZ_EXPORT GpStatus GdipCreateTextureIAI(GpImage* image, GpImageAttributes* imageAttributes, INT x, INT y, INT width,
                                        INT height, GpTexture** texture);
QZ_EXPORT GpStatus GdipGetTextureTransform(GpTexture* brush, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipSetTextureTransform(GpTexture* brush, const GpMatrix* matrix);
QZ_EXPORT GpStatus GdipResetTextureTransform(GpTexture* brush);
QZ_EXPORT GpStatus GdipMultiplyTextureTransform(GpTexture* brush, const GpMatrix* matrix, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipTranslateTextureTransform(GpTexture* brush, REAL dx, REAL dy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipScaleTextureTransform(GpTexture* brush, REAL sx, REAL sy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipRotateTextureTransform(GpTexture* brush, REAL angle, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipSetTextureWrapMode(GpTexture* brush, GpWrapMode wrapmode);
QZ_EXPORT GpStatus GdipGetTextureWrapMode(GpTexture* brush, GpWrapMode* wrapmode);
QZ_EXPORT GpStatus GdipGetTextureImage(GpTexture* brush, GpImage** image);
QZ_EXPORT GpStatus GdipCreateLineBrush(const GpPointF* point1, const GpPointF* point2, ARGB color1, ARGB color2,
                                       GpWrapMode wrapMode, GpLineGradient** lineGradient);
QZ_EXPORT GpStatus GdipCreateLineBrushI(const GpPoint* point1, const GpPoint* point2, ARGB color1, ARGB color2,
                                        GpWrapMode wrapMode, GpLineGradient** lineGradient);
QZ_EXPORT GpStatus GdipCreateLineBrushFromRect(const GpRectF* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                               GpWrapMode wrapMode, GpLineGradient** lineGradient);
QZ_EXPORT GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, GpLinearGradientMode mode,
                                                GpWrapMode wrapMode, GpLineGradient** lineGradient);
QZ_EXPORT GpStatus GdipCreateLineBrushFromRectWithAngle(const GpRectF* rect, ARGB color1, ARGB color2, REAL angle,
                                                        BOOL isAngleScalable, GpWrapMode wrapMode, GpLineGradient** lineGradient);
QZ_EXPORT GpStatus GdipCreateLineBrushFromRectWithAngleI(const GpRect* rect, ARGB color1, ARGB color2, REAL angle,
                                                         BOOL isAngleScalable, GpWrapMode wrapMode, GpLineGradient** lineGradient);
QZ_EXPORT GpStatus GdipSetLineColors(GpLineGradient* brush, ARGB color1, ARGB color2);
QZ_EXPORT GpStatus GdipGetLineColors(GpLineGradient* brush, ARGB* colors);
QZ_EXPORT GpStatus GdipGetLineRect(GpLineGradient* brush, GpRectF* rect);
QZ_EXPORT GpStatus GdipGetLineRectI(GpLineGradient* brush, GpRect* rect);
QZ_EXPORT GpStatus GdipSetLineGammaCorrection(GpLineGradient* brush, BOOL useGammaCorrection);
QZ_EXPORT GpStatus GdipGetLineGammaCorrection(GpLineGradient* brush, BOOL* useGammaCorrection);
QZ_EXPORT GpStatus GdipGetLineBlendCount(GpLineGradient* brush, INT* count);
QZ_EXPORT GpStatus GdipGetLineBlend(GpLineGradient* brush, REAL* blend, REAL* positions, INT count);
QZ_EXPORT GpStatus GdipSetLineBlend(GpLineGradient* brush, const REAL* blend, const REAL* positions, INT count);
QZ_EXPORT GpStatus GdipGetLinePresetBlendCount(GpLineGradient* brush, INT* count);
QZ_EXPORT GpStatus GdipGetLinePresetBlend(GpLineGradient* brush, ARGB* blend, REAL* positions, INT count);
QZ_EXPORT GpStatus GdipSetLinePresetBlend(GpLineGradient* brush, const ARGB* blend, const REAL* positions, INT count);
QZ_EXPORT GpStatus GdipSetLineSigmaBlend(GpLineGradient* brush, REAL focus, REAL scale);
QZ_EXPORT GpStatus GdipSetLineLinearBlend(GpLineGradient* brush, REAL focus, REAL scale);
QZ_EXPORT GpStatus GdipSetLineWrapMode(GpLineGradient* brush, GpWrapMode wrapmode);
QZ_EXPORT GpStatus GdipGetLineWrapMode(GpLineGradient* brush, GpWrapMode* wrapmode);
QZ_EXPORT GpStatus GdipGetLineTransform(GpLineGradient* brush, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipSetLineTransform(GpLineGradient* brush, const GpMatrix* matrix);
QZ_EXPORT GpStatus GdipResetLineTransform(GpLineGradient* brush);
QZ_EXPORT GpStatus GdipMultiplyLineTransform(GpLineGradient* brush, const GpMatrix* matrix, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipTranslateLineTransform(GpLineGradient* brush, REAL dx, REAL dy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipScaleLineTransform(GpLineGradient* brush, REAL sx, REAL sy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipRotateLineTransform(GpLineGradient* brush, REAL angle, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipCreatePathGradient(const GpPointF* points, INT count, GpWrapMode wrapMode, GpPathGradient** polyGradient);
QZ_EXPORT GpStatus GdipCreatePathGradientI(const GpPoint* points, INT count, GpWrapMode wrapMode, GpPathGradient** polyGradient);
QZ_EXPORT GpStatus GdipCreatePathGradientFromPath(const GpPath* path, GpPathGradient** polyGradient);
QZ_EXPORT GpStatus GdipGetPathGradientCenterColor(GpPathGradient* brush, ARGB* colors);
QZ_EXPORT GpStatus GdipSetPathGradientCenterColor(GpPathGradient* brush, ARGB colors);
QZ_EXPORT GpStatus GdipGetPathGradientSurroundColorsWithCount(GpPathGradient* brush, ARGB* color, INT* count);
QZ_EXPORT GpStatus GdipSetPathGradientSurroundColorsWithCount(GpPathGradient* brush, const ARGB* color, INT* count);
QZ_EXPORT GpStatus GdipGetPathGradientPath(GpPathGradient* brush, GpPath* path);
QZ_EXPORT GpStatus GdipSetPathGradientPath(GpPathGradient* brush, const GpPath* path);
QZ_EXPORT GpStatus GdipGetPathGradientCenterPoint(GpPathGradient* brush, GpPointF* points);
QZ_EXPORT GpStatus GdipGetPathGradientCenterPointI(GpPathGradient* brush, GpPoint* points);
QZ_EXPORT GpStatus GdipSetPathGradientCenterPoint(GpPathGradient* brush, const GpPointF* points);
QZ_EXPORT GpStatus GdipSetPathGradientCenterPointI(GpPathGradient* brush, const GpPoint* points);
QZ_EXPORT GpStatus GdipGetPathGradientRect(GpPathGradient* brush, GpRectF* rect);
QZ_EXPORT GpStatus GdipGetPathGradientRectI(GpPathGradient* brush, GpRect* rect);
QZ_EXPORT GpStatus GdipGetPathGradientPointCount(GpPathGradient* brush, INT* count);
QZ_EXPORT GpStatus GdipGetPathGradientSurroundColorCount(GpPathGradient* brush, INT* count);
QZ_EXPORT GpStatus GdipSetPathGradientGammaCorrection(GpPathGradient* brush, BOOL useGammaCorrection);
QZ_EXPORT GpStatus GdipGetPathGradientGammaCorrection(GpPathGradient* brush, BOOL* useGammaCorrection);
QZ_EXPORT GpStatus GdipGetPathGradientBlendCount(GpPathGradient* brush, INT* count);
QZ_EXPORT GpStatus GdipGetPathGradientBlend(GpPathGradient* brush, REAL* blend, REAL* positions, INT count);
QZ_EXPORT GpStatus GdipSetPathGradientBlend(GpPathGradient* brush, const REAL* blend, const REAL* positions, INT count);
QZ_EXPORT GpStatus GdipGetPathGradientPresetBlendCount(GpPathGradient* brush, INT* count);
QZ_EXPORT GpStatus GdipGetPathGradientPresetBlend(GpPathGradient* brush, ARGB* blend, REAL* positions, INT count);
QZ_EXPORT GpStatus GdipSetPathGradientPresetBlend(GpPathGradient* brush, const ARGB* blend, const REAL* positions, INT count);
QZ_EXPORT GpStatus GdipSetPathGradientSigmaBlend(GpPathGradient* brush, REAL focus, REAL scale);
QZ_EXPORT GpStatus GdipSetPathGradientLinearBlend(GpPathGradient* brush, REAL focus, REAL scale);
QZ_EXPORT GpStatus GdipGetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode* wrapmode);
QZ_EXPORT GpStatus GdipSetPathGradientWrapMode(GpPathGradient* brush, GpWrapMode wrapmode);
QZ_EXPORT GpStatus GdipGetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipSetPathGradientTransform(GpPathGradient* brush, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipResetPathGradientTransform(GpPathGradient* brush);
QZ_EXPORT GpStatus GdipMultiplyPathGradientTransform(GpPathGradient* brush, const GpMatrix* matrix, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipTranslatePathGradientTransform(GpPathGradient* brush, REAL dx, REAL dy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipScalePathGradientTransform(GpPathGradient* brush, REAL sx, REAL sy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipRotatePathGradientTransform(GpPathGradient* brush, REAL angle, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipGetPathGradientFocusScales(GpPathGradient* brush, REAL* xScale, REAL* yScale);
QZ_EXPORT GpStatus GdipSetPathGradientFocusScales(GpPathGradient* brush, REAL xScale, REAL yScale);

// Pens and line caps.
QZ_EXPORT GpStatus GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen** pen);
QZ_EXPORT GpStatus GdipCreatePen2(GpBrush* brush, REAL width, GpUnit unit, GpPen** pen);
QZ_EXPORT GpStatus GdipClonePen(GpPen* pen, GpPen** clonepen);
QZ_EXPORT GpStatus GdipDeletePen(GpPen* pen);
QZ_EXPORT GpStatus GdipSetPenWidth(GpPen* pen, REAL width);
QZ_EXPORT GpStatus GdipGetPenWidth(GpPen* pen, REAL* width);
QZ_EXPORT GpStatus GdipSetPenUnit(GpPen* pen, GpUnit unit);
QZ_EXPORT GpStatus GdipGetPenUnit(GpPen* pen, GpUnit* unit);
QZ_EXPORT GpStatus GdipSetPenLineCap197819(GpPen* pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap);
QZ_EXPORT GpStatus GdipSetPenStartCap(GpPen* pen, GpLineCap startCap);
QZ_EXPORT GpStatus GdipSetPenEndCap(GpPen* pen, GpLineCap endCap);
QZ_EXPORT GpStatus GdipSetPenDashCap197819(GpPen* pen, GpDashCap dashCap);
QZ_EXPORT GpStatus GdipGetPenStartCap(GpPen* pen, GpLineCap* startCap);
QZ_EXPORT GpStatus GdipGetPenEndCap(GpPen* pen, GpLineCap* endCap);
QZ_EXPORT GpStatus GdipGetPenDashCap197819(GpPen* pen, GpDashCap* dashCap);
QZ_EXPORT GpStatus GdipSetPenLineJoin(GpPen* pen, GpLineJoin lineJoin);
QZ_EXPORT GpStatus GdipGetPenLineJoin(GpPen* pen, GpLineJoin* lineJoin);
QZ_EXPORT GpStatus GdipSetPenCustomStartCap(GpPen* pen, GpCustomLineCap* customCap);
QZ_EXPORT GpStatus GdipGetPenCustomStartCap(GpPen* pen, GpCustomLineCap** customCap);
QZ_EXPORT GpStatus GdipSetPenCustomEndCap(GpPen* pen, GpCustomLineCap* customCap);
QZ_EXPORT GpStatus GdipGetPenCustomEndCap(GpPen* pen, GpCustomLineCap** customCap);
QZ_EXPORT GpStatus GdipSetPenMiterLimit(GpPen* pen, REAL miterLimit);
QZ_EXPORT GpStatus GdipGetPenMiterLimit(GpPen* pen, REAL* miterLimit);
QZ_EXPORT GpStatus GdipSetPenMode(GpPen* pen, GpPenAlignment penMode);
QZ_EXPORT GpStatus GdipGetPenMode(GpPen* pen, GpPenAlignment* penMode);
QZ_EXPORT GpStatus GdipSetPenTransform(GpPen* pen, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipGetPenTransform(GpPen* pen, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipResetPenTransform(GpPen* pen);
QZ_EXPORT GpStatus GdipMultiplyPenTransform(GpPen* pen, const GpMatrix* matrix, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipTranslatePenTransform(GpPen* pen, REAL dx, REAL dy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipScalePenTransform(GpPen* pen, REAL sx, REAL sy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipRotatePenTransform(GpPen* pen, REAL angle, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipSetPenColor(GpPen* pen, ARGB argb);
QZ_EXPORT GpStatus GdipGetPenColor(GpPen* pen, ARGB* argb);
QZ_EXPORT GpStatus GdipSetPenBrushFill(GpPen* pen, GpBrush* brush);
QZ_EXPORT GpStatus GdipGetPenBrushFill(GpPen* pen, GpBrush** brush);
QZ_EXPORT GpStatus GdipGetPenFillType(GpPen* pen, GpPenType* type);
QZ_EXPORT GpStatus GdipGetPenDashStyle(GpPen* pen, GpDashStyle* dashstyle);
QZ_EXPORT GpStatus GdipSetPenDashStyle(GpPen* pen, GpDashStyle dashstyle);
QZ_EXPORT GpStatus GdipGetPenDashOffset(GpPen* pen, REAL* offset);
QZ_EXPORT GpStatus GdipSetPenDashOffset(GpPen* pen, REAL offset);
QZ_EXPORT GpStatus GdipGetPenDashCount(GpPen* pen, INT* count);
QZ_EXPORT GpStatus GdipSetPenDashArray(GpPen* pen, const REAL* dash, INT count);
QZ_EXPORT GpStatus GdipGetPenDashArray(GpPen* pen, REAL* dash, INT count);
QZ_EXPORT GpStatus GdipGetPenCompoundCount(GpPen* pen, INT* count);
QZ_EXPORT GpStatus GdipSetPenCompoundArray(GpPen* pen, const REAL* dash, INT count);
QZ_EXPORT GpStatus GdipGetPenCompoundArray(GpPen* pen, REAL* dash, INT count);
QZ_EXPORT GpStatus GdipCreateCustomLineCap(GpPath* fillPath, GpPath* strokePath, GpLineCap baseCap, REAL baseInset,
                                           GpCustomLineCap** customCap);
QZ_EXPORT GpStatus GdipDeleteCustomLineCap(GpCustomLineCap* customCap);
QZ_EXPORT GpStatus GdipCloneCustomLineCap(GpCustomLineCap* customCap, GpCustomLineCap** clonedCap);
QZ_EXPORT GpStatus GdipGetCustomLineCapType(GpCustomLineCap* customCap, INT* capType);
QZ_EXPORT GpStatus GdipSetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, GpLineCap startCap, GpLineCap endCap);
QZ_EXPORT GpStatus GdipGetCustomLineCapStrokeCaps(GpCustomLineCap* customCap, GpLineCap* startCap, GpLineCap* endCap);
QZ_EXPORT GpStatus GdipSetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, GpLineJoin lineJoin);
QZ_EXPORT GpStatus GdipGetCustomLineCapStrokeJoin(GpCustomLineCap* customCap, GpLineJoin* lineJoin);
QZ_EXPORT GpStatus GdipSetCustomLineCapBaseCap(GpCustomLineCap* customCap, GpLineCap baseCap);
QZ_EXPORT GpStatus GdipGetCustomLineCapBaseCap(GpCustomLineCap* customCap, GpLineCap* baseCap);
QZ_EXPORT GpStatus GdipSetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL inset);
QZ_EXPORT GpStatus GdipGetCustomLineCapBaseInset(GpCustomLineCap* customCap, REAL* inset);
QZ_EXPORT GpStatus GdipSetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL widthScale);
QZ_EXPORT GpStatus GdipGetCustomLineCapWidthScale(GpCustomLineCap* customCap, REAL* widthScale);

// Graphics.
QZ_EXPORT GpStatus GdipCreateFromHDC(HDC hdc, GpGraphics** graphics);
QZ_EXPORT GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
QZ_EXPORT GpStatus GdipDeleteGraphics(GpGraphics* graphics);
QZ_EXPORT GpStatus GdipFlush(GpGraphics* graphics, GpFlushIntention intention);
QZ_EXPORT GpStatus GdipGetDC(GpGraphics* graphics, HDC* hdc);
QZ_EXPORT GpStatus GdipReleaseDC(GpGraphics* graphics, HDC hdc);
QZ_EXPORT GpStatus GdipSetCompositingMode(GpGraphics* graphics, GpCompositingMode compositingMode);
QZ_EXPORT GpStatus GdipGetCompositingMode(GpGraphics* graphics, GpCompositingMode* compositingMode);
QZ_EXPORT GpStatus GdipSetRenderingOrigin(GpGraphics* graphics, INT x, INT y);
QZ_EXPORT GpStatus GdipGetRenderingOrigin(GpGraphics* graphics, INT* x, INT* y);
QZ_EXPORT GpStatus GdipSetCompositingQuality(GpGraphics* graphics, INT compositingQuality);
QZ_EXPORT GpStatus GdipGetCompositingQuality(GpGraphics* graphics, INT* compositingQuality);
QZ_EXPORT GpStatus GdipSetSmoothingMode(GpGraphics* graphics, GpSmoothingMode smoothingMode);
QZ_EXPORT GpStatus GdipGetSmoothingMode(GpGraphics* graphics, GpSmoothingMode* smoothingMode);
QZ_EXPORT GpStatus GdipSetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode pixelOffsetMode);
QZ_EXPORT GpStatus GdipGetPixelOffsetMode(GpGraphics* graphics, GpPixelOffsetMode* pixelOffsetMode);
QZ_EXPORT GpStatus GdipSetTextRenderingHint(GpGraphics* graphics, INT mode);
QZ_EXPORT GpStatus GdipGetTextRenderingHint(GpGraphics* graphics, INT* mode);
QZ_EXPORT GpStatus GdipSetTextContrast(GpGraphics* graphics, UINT contrast);
QZ_EXPORT GpStatus GdipGetTextContrast(GpGraphics* graphics, UINT* contrast);
QZ_EXPORT GpStatus GdipSetInterpolationMode(GpGraphics* graphics, GpInterpolationMode interpolationMode);
QZ_EXPORT GpStatus GdipGetInterpolationMode(GpGraphics* graphics, GpInterpolationMode* interpolationMode);
QZ_EXPORT GpStatus GdipSetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipResetWorldTransform(GpGraphics* graphics);
QZ_EXPORT GpStatus GdipMultiplyWorldTransform(GpGraphics* graphics, const GpMatrix* matrix, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipTranslateWorldTransform(GpGraphics* graphics, REAL dx, REAL dy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipScaleWorldTransform(GpGraphics* graphics, REAL sx, REAL sy, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipRotateWorldTransform(GpGraphics* graphics, REAL angle, GpMatrixOrder order);
QZ_EXPORT GpStatus GdipGetWorldTransform(GpGraphics* graphics, GpMatrix* matrix);
QZ_EXPORT GpStatus GdipResetPageTransform(GpGraphics* graphics);
QZ_EXPORT GpStatus GdipGetPageUnit(GpGraphics* graphics, GpUnit* unit);
QZ_EXPORT GpStatus GdipGetPageScale(GpGraphics* graphics, REAL* scale);
QZ_EXPORT GpStatus GdipSetPageUnit(GpGraphics* graphics, GpUnit unit);
QZ_EXPORT GpStatus GdipSetPageScale(GpGraphics* graphics, REAL scale);
QZ_EXPORT GpStatus GdipGetDpiX(GpGraphics* graphics, REAL* dpi);
QZ_EXPORT GpStatus GdipGetDpiY(GpGraphics* graphics, REAL* dpi);
QZ_EXPORT GpStatus GdipTransformPoints(GpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
                                       GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipTransformPointsI(GpGraphics* graphics, GpCoordinateSpace destSpace, GpCoordinateSpace srcSpace,
                                        GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipSetClipGraphics(GpGraphics* graphics, GpGraphics* srcgraphics, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipSetClipRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipSetClipRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipSetClipPath(GpGraphics* graphics, GpPath* path, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipSetClipRegion(GpGraphics* graphics, GpRegion* region, GpCombineMode combineMode);
QZ_EXPORT GpStatus GdipResetClip(GpGraphics* graphics);
QZ_EXPORT GpStatus GdipTranslateClip(GpGraphics* graphics, REAL dx, REAL dy);
QZ_EXPORT GpStatus GdipTranslateClipI(GpGraphics* graphics, INT dx, INT dy);
QZ_EXPORT GpStatus GdipGetClip(GpGraphics* graphics, GpRegion* region);
QZ_EXPORT GpStatus GdipGetClipBounds(GpGraphics* graphics, GpRectF* rect);
QZ_EXPORT GpStatus GdipGetClipBoundsI(GpGraphics* graphics, GpRect* rect);
QZ_EXPORT GpStatus GdipIsClipEmpty(GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipGetVisibleClipBounds(GpGraphics* graphics, GpRectF* rect);
QZ_EXPORT GpStatus GdipGetVisibleClipBoundsI(GpGraphics* graphics, GpRect* rect);
QZ_EXPORT GpStatus GdipIsVisibleClipEmpty(GpGraphics* graphics, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisiblePoint(GpGraphics* graphics, REAL x, REAL y, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisiblePointI(GpGraphics* graphics, INT x, INT y, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisibleRect(GpGraphics* graphics, REAL x, REAL y, REAL width, REAL height, BOOL* result);
QZ_EXPORT GpStatus GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result);
QZ_EXPORT GpStatus GdipSaveGraphics(GpGraphics* graphics, GraphicsState* state);
QZ_EXPORT GpStatus GdipRestoreGraphics(GpGraphics* graphics, GraphicsState state);
QZ_EXPORT GpStatus GdipBeginContainer(GpGraphics* graphics, const GpRectF* dstrect, const GpRectF* srcrect, GpUnit unit,
                                      GraphicsContainer* state);
QZ_EXPORT GpStatus GdipBeginContainerI(GpGraphics* graphics, const GpRect* dstrect, const GpRect* srcrect, GpUnit unit,
                                       GraphicsContainer* state);
QZ_EXPORT GpStatus GdipBeginContainer2(GpGraphics* graphics, GraphicsContainer* state);
QZ_EXPORT GpStatus GdipEndContainer(GpGraphics* graphics, GraphicsContainer state);
QZ_EXPORT GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);

// Drawing with a pen.
QZ_EXPORT GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
QZ_EXPORT GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2);
QZ_EXPORT GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipDrawArc(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipDrawArcI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipDrawBezier(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
QZ_EXPORT GpStatus GdipDrawBezierI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
QZ_EXPORT GpStatus GdipDrawBeziers(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipDrawBeziersI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipDrawRectangles(GpGraphics* graphics, GpPen* pen, const GpRectF* rects, INT count);
QZ_EXPORT GpStatus GdipDrawRectanglesI(GpGraphics* graphics, GpPen* pen, const GpRect* rects, INT count);
QZ_EXPORT GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipDrawPie(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipDrawPieI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
QZ_EXPORT GpStatus GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipDrawCurve3(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, INT offset,
                                  INT numberOfSegments, REAL tension);
QZ_EXPORT GpStatus GdipDrawCurve3I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, INT offset,
                                   INT numberOfSegments, REAL tension);
QZ_EXPORT GpStatus GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension);
QZ_EXPORT GpStatus GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension);

// Filling with a brush.
QZ_EXPORT GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipFillRectangles(GpGraphics* graphics, GpBrush* brush, const GpRectF* rects, INT count);
QZ_EXPORT GpStatus GdipFillRectanglesI(GpGraphics* graphics, GpBrush* brush, const GpRect* rects, INT count);
QZ_EXPORT GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode fillMode);
QZ_EXPORT GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode fillMode);
QZ_EXPORT GpStatus GdipFillPolygon2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipFillPolygon2I(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipFillPie(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipFillPieI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
QZ_EXPORT GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
QZ_EXPORT GpStatus GdipFillClosedCurve(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count);
QZ_EXPORT GpStatus GdipFillClosedCurveI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count);
QZ_EXPORT GpStatus GdipFillClosedCurve2(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, REAL tension,
                                        GpFillMode fillMode);
QZ_EXPORT GpStatus GdipFillClosedCurve2I(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, REAL tension,
                                         GpFillMode fillMode);
QZ_EXPORT GpStatus GdipFillRegion(GpGraphics* graphics, GpBrush* brush, GpRegion* region);

// Images and bitmaps.
QZ_EXPORT GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCreateBitmapFromGraphics(INT width, INT height, GpGraphics* target, GpBitmap** bitmap);
QZ_EXPORT GpStatus GdipCloneImage(GpImage* image, GpImage** cloneImage);
QZ_EXPORT GpStatus GdipDisposeImage(GpImage* image);
QZ_EXPORT GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
QZ_EXPORT GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
QZ_EXPORT GpStatus GdipGetImageDimension(GpImage* image, REAL* width, REAL* height);
QZ_EXPORT GpStatus GdipGetImageBounds(GpImage* image, GpRectF* srcRect, GpUnit* srcUnit);
QZ_EXPORT GpStatus GdipGetImageType(GpImage* image, GpImageType* type);
QZ_EXPORT GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
QZ_EXPORT GpStatus GdipGetImageHorizontalResolution(GpImage* image, REAL* resolution);
QZ_EXPORT GpStatus GdipGetImageVerticalResolution(GpImage* image, REAL* resolution);
QZ_EXPORT GpStatus GdipBitmapSetResolution(GpBitmap* bitmap, REAL xdpi, REAL ydpi);
QZ_EXPORT GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
QZ_EXPORT GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
QZ_EXPORT GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData);
QZ_EXPORT GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedBitmapData);
QZ_EXPORT GpStatus GdipCloneBitmapArea(REAL x, REAL y, REAL width, REAL height, PixelFormat format, GpBitmap* srcBitmap,
                                       GpBitmap** dstBitmap);
QZ_EXPORT GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* srcBitmap,
                                        GpBitmap** dstBitmap);
QZ_EXPORT GpStatus GdipImageRotateFlip(GpImage* image, GpRotateFlipType rfType);
QZ_EXPORT GpStatus GdipDrawImage(GpGraphics* graphics, GpImage* image, REAL x, REAL y);
QZ_EXPORT GpStatus GdipDrawImageI(GpGraphics* graphics, GpImage* image, INT x, INT y);
QZ_EXPORT GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
QZ_EXPORT GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
QZ_EXPORT GpStatus GdipDrawImageRectRect(GpGraphics* graphics, GpImage* image, REAL dstx, REAL dsty, REAL dstwidth,
                                         REAL dstheight, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                                         const GpImageAttributes* imageAttributes, void* callback, void* callbackData);
QZ_EXPORT GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstx, INT dsty, INT dstwidth,
                                          INT dstheight, INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                                          const GpImageAttributes* imageAttributes, void* callback, void* callbackData);
QZ_EXPORT GpStatus GdipDrawImagePoints(GpGraphics* graphics, GpImage* image, const GpPointF* dstpoints, INT count);
QZ_EXPORT GpStatus GdipDrawImagePointsI(GpGraphics* graphics, GpImage* image, const GpPoint* dstpoints, INT count);
QZ_EXPORT GpStatus GdipDrawImagePointsRect(GpGraphics* graphics, GpImage* image, const GpPointF* points, INT count,
                                           REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, GpUnit srcUnit,
                                           const GpImageAttributes* imageAttributes, void* callback, void* callbackData);
QZ_EXPORT GpStatus GdipDrawImagePointsRectI(GpGraphics* graphics, GpImage* image, const GpPoint* points, INT count,
                                            INT srcx, INT srcy, INT srcwidth, INT srcheight, GpUnit srcUnit,
                                            const GpImageAttributes* imageAttributes, void* callback, void* callbackData);
QZ_EXPORT GpStatus GdipDrawImagePointRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL srcx, REAL srcy,
                                          REAL srcwidth, REAL srcheight, GpUnit srcUnit);
QZ_EXPORT GpStatus GdipDrawImagePointRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT srcx, INT srcy,
                                           INT srcwidth, INT srcheight, GpUnit srcUnit);
QZ_EXPORT GpStatus GdipCreateCachedBitmap(GpBitmap* bitmap, GpGraphics* graphics, GpCachedBitmap** cachedBitmap);
QZ_EXPORT GpStatus GdipDeleteCachedBitmap(GpCachedBitmap* cachedBitmap);
QZ_EXPORT GpStatus GdipDrawCachedBitmap(GpGraphics* graphics, GpCachedBitmap* cachedBitmap, INT x, INT y);

// Image attributes.
QZ_EXPORT GpStatus GdipCreateImageAttributes(GpImageAttributes** imageattr);
QZ_EXPORT GpStatus GdipCloneImageAttributes(const GpImageAttributes* imageattr, GpImageAttributes** cloneImageattr);
QZ_EXPORT GpStatus GdipDisposeImageAttributes(GpImageAttributes* imageattr);
QZ_EXPORT GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* imageattr, INT type, BOOL enableFlag,
                                                     const ColorMatrix* colorMatrix, const ColorMatrix* grayMatrix, INT flags);
QZ_EXPORT GpStatus GdipSetImageAttributesGamma(GpImageAttributes* imageattr, INT type, BOOL enableFlag, REAL gamma);
QZ_EXPORT GpStatus GdipSetImageAttributesThreshold(GpImageAttributes* imageattr, INT type, BOOL enableFlag, REAL threshold);
QZ_EXPORT GpStatus GdipSetImageAttributesColorKeys(GpImageAttributes* imageattr, INT type, BOOL enableFlag, ARGB colorLow,
                                                   ARGB colorHigh);
QZ_EXPORT GpStatus GdipSetImageAttributesNoOp(GpImageAttributes* imageattr, INT type, BOOL enableFlag);
QZ_EXPORT GpStatus GdipResetImageAttributes(GpImageAttributes* imageattr, INT type);
QZ_EXPORT GpStatus GdipSetImageAttributesToIdentity(GpImageAttributes* imageattr, INT type);
QZ_EXPORT GpStatus GdipSetImageAttributesWrapMode(GpImageAttributes* imageAttr, GpWrapMode wrap, ARGB argb, BOOL clamp);
