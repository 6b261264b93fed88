#pragma once

// Drawing primitives of the office module for the spreadsheet's charts
// (libqmx10.so): lines, shapes and their fills, markers, turned text, text
// measuring and XOR feedback, all on the caller's graphics handle. A null
// style, font or format stands for the default one.

#include <cstddef>
#include <cstdint>

#include "graphics/qgdi.h"

// Outline: 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
// 6/7/8 hatched grey pens (50, 70, 25 percent), others horizontal hatching.
struct ChartLineStyle {
  int32_t style;
  uint32_t color;
  int32_t width;
  int32_t reserved;
};
static_assert(sizeof(ChartLineStyle) == 16);

struct ChartGradientStop {
  uint32_t color;
  float position;
};
static_assert(sizeof(ChartGradientStop) == 8);

// A fill: 1 solid, 2 gradient, 3 texture, 4 pattern (hatch), 5 picture.
// The image handle and the stop list take pointer-sized slots, so the
// record is wider than its 36 bytes on 32-bit systems.
struct ChartFillStyle {
  int32_t type;
  uint32_t color1;
  uint32_t color2;
  int32_t reserved;
  union {
    int32_t colorKind;  // gradients: 0 one colour, 1 two, 2 preset, 3+ stops
    QGpImage* image;    // textures and pictures
  };
  int32_t style;    // gradient shape 0 to 6, or the hatch style
  int32_t variant;  // gradient variant 1 to 4
  union {
    int32_t preset;                  // 0 to 47
    const ChartGradientStop* stops;  // custom stops
  };
  int32_t stopCount;
};
static_assert(offsetof(ChartFillStyle, colorKind) == 16 && offsetof(ChartFillStyle, image) == 16);
static_assert(offsetof(ChartFillStyle, style) == 16 + sizeof(void*));
static_assert(offsetof(ChartFillStyle, preset) == offsetof(ChartFillStyle, stops));
static_assert(offsetof(ChartFillStyle, stops) % alignof(void*) == 0);
static_assert(sizeof(void*) != 4 || sizeof(ChartFillStyle) == 36);

// Markers: 0 none, 1 square, 2 diamond, 3 triangle, 4 cross, 5 star,
// 6 short bar, 7 long bar, 8 circle, 9 plus.
struct ChartMarkerStyle {
  int32_t kind;
  uint32_t lineColor;
  uint32_t fillColor;
  int32_t size;
  int32_t reserved;
};
static_assert(sizeof(ChartMarkerStyle) == 20);

// XOR handles: kind 1, 2 or 3, size in device pixels, colour 0x00BBGGRR.
struct ChartHandleStyle {
  int32_t kind;
  int32_t size;
  uint32_t color;
};
static_assert(sizeof(ChartHandleStyle) == 12);

struct ChartFont {
  char16_t face[34];
  int32_t size;  // twentieths of a point
  uint32_t color;
  int32_t style;  // 1 bold, 2 italic, 4 underline, 8 strikeout
  int32_t reserved[2];
};
static_assert(sizeof(ChartFont) == 88 && offsetof(ChartFont, size) == 68);

struct ChartTextFormat {
  int32_t horizontalAlign;  // 0 near, 1 centre, 2 far
  int32_t verticalAlign;
  float angle;  // degrees
};
static_assert(sizeof(ChartTextFormat) == 12);

struct ChartRect {
  int32_t left, top, right, bottom;
};

QZ_EXPORT HRESULT ChartDrawInit();
QZ_EXPORT HRESULT ChartLine(QGpGraphics* graphics, INT x1, INT y1, INT x2, INT y2, const ChartLineStyle* line);
QZ_EXPORT HRESULT ChartPolyLine(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartLineStyle* line);
QZ_EXPORT HRESULT ChartBezierCurve(QGpGraphics* graphics, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4,
                                   const ChartLineStyle* line);
QZ_EXPORT HRESULT ChartPolyBezierCurve(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartLineStyle* line);
QZ_EXPORT HRESULT ChartPolyHoriLine(QGpGraphics* graphics, INT x, const INT* ys, INT count, INT length,
                                    const ChartLineStyle* line);
QZ_EXPORT HRESULT ChartPolyVertLine(QGpGraphics* graphics, const INT* xs, INT y, INT count, INT length,
                                    const ChartLineStyle* line);
QZ_EXPORT HRESULT ChartRectAngle(QGpGraphics* graphics, const ChartRect* rect, const ChartLineStyle* line,
                                 const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartPolyRectAngle(QGpGraphics* graphics, const ChartRect* rects, INT count, const ChartLineStyle* line,
                                     const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartRoundRect(QGpGraphics* graphics, const ChartRect* rect, INT radius, const ChartLineStyle* line,
                                 const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartPolygon(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartLineStyle* line,
                               const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartEllipse(QGpGraphics* graphics, const ChartRect* rect, const ChartLineStyle* line,
                               const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartPolyEllipse(QGpGraphics* graphics, const ChartRect* rects, INT count, const ChartLineStyle* line,
                                   const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartDoughnut(QGpGraphics* graphics, const ChartRect* rect, INT innerRx, INT innerRy,
                                const ChartLineStyle* line, const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartPie(QGpGraphics* graphics, const ChartRect* rect, REAL startAngle, REAL sweepAngle,
                           const ChartLineStyle* line, const ChartFillStyle* fill);
QZ_EXPORT HRESULT ChartDoughnutPie(QGpGraphics* graphics, const ChartRect* rect, INT innerRx, INT innerRy, REAL startAngle,
                                   REAL sweepAngle, const ChartLineStyle* line, const ChartFillStyle* fill);
// Inverts the colours of a fill in place (an image fill's image itself).
QZ_EXPORT HRESULT ChartInvertFillStyle(ChartFillStyle* fill);

QZ_EXPORT HRESULT ChartDrawMarker(QGpGraphics* graphics, GpPoint point, const ChartMarkerStyle* marker);
QZ_EXPORT HRESULT ChartDrawPolyMarker(QGpGraphics* graphics, const GpPoint* points, INT count, const ChartMarkerStyle* marker);
QZ_EXPORT HRESULT ChartXORDrawCtrlHandle(QGpGraphics* graphics, GpPoint point, const ChartHandleStyle* handle);
QZ_EXPORT HRESULT ChartXORDrawPolyCtrlHandle(QGpGraphics* graphics, const GpPoint* points, INT count,
                                             const ChartHandleStyle* handle);
QZ_EXPORT HRESULT ChartXORDrawFocusRect(QGpGraphics* graphics, const ChartRect* rect);
QZ_EXPORT HRESULT ChartDrawText(QGpGraphics* graphics, const WCHAR* text, INT length, const ChartRect* rect,
                                const ChartFont* font, const ChartTextFormat* format);
// The size the text needs in a width x height box, in twentieths of a point.
QZ_EXPORT HRESULT ChartMeasureText(const WCHAR* text, INT length, INT width, INT height, INT* outWidth, INT* outHeight,
                                   const ChartFont* font, const ChartTextFormat* format);
