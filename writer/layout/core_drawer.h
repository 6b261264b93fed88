#pragma once

// CoreDrawer: draws the lines of a column run by run. Between BeginColumn
// and EndColumn the graphics handle's world transform carries the column's
// matrix for its text direction; each DrawLine prepares the line's runs
// (fonts, sizes, colours, ascents and the line's baseline) and draws their
// characters one by one at the x boundaries the line layout computed.
//
// Characters go through a GlyphOutput: the device context of the graphics
// handle in the library, a recording one in tests. The pictures of the
// non-printing marks are the module's mark images (host_parts.h), made by
// the render host's module start and freed at its end.

#include <memory>
#include <string>

#include "graphics/qgdi.h"
#include "office/drawing.h"
#include "writer/core_drawer.h"

namespace vynlayout {

// The font a run's characters are drawn with, in the device context's
// logical units (twips).
struct GlyphFont {
  LONG height = 0;  // negative: the character height
  LONG width = 0;   // 0: the face's own
  LONG escapement = 0;
  LONG weight = 400;
  bool italic = false;
  BYTE charSet = 1;
  BYTE outPrecision = 4;
  BYTE quality = 4;
  std::u16string face;
};

// A fill: solid in `fore`, or a hatch of `hatchStyle` with `fore` in front
// of `back`.
struct FillStyle {
  bool hatch = false;
  INT hatchStyle = 0;
  ARGB fore = 0;
  ARGB back = 0;
};

class GlyphOutput {
 public:
  virtual ~GlyphOutput() = default;
  // Takes the device context of the graphics handle and sets it up for
  // twips and baseline-aligned transparent text; false when there is none.
  virtual bool Open(QGpGraphics* graphics) = 0;
  // Narrows the device context's clip to a rectangle in its logical units
  // (right and bottom outside).
  virtual void ClipTo(const RECT& rect) = 0;
  virtual void SelectFont(const GlyphFont& font) = 0;
  // The selected font's average character width.
  virtual LONG AverageCharWidth() = 0;
  virtual void SetTextColour(COLORREF colour) = 0;
  virtual void Glyph(LONG x, LONG y, WCHAR ch) = 0;
  // Frees the font and gives the device context back.
  virtual void Close() = 0;

  // Decorations, drawn on the graphics handle with the office module's
  // primitives (lines, borders) and the graphics layer (fills, pictures,
  // labels).
  virtual void Fill(QGpGraphics* graphics, const FillStyle& fill, LONG x, LONG y, LONG w, LONG h) = 0;
  virtual void Underline(QGpGraphics* graphics, INT style, ARGB colour, INT thickness, INT x1, INT x2, INT y) = 0;
  virtual void Rectangle(QGpGraphics* graphics, INT style, ARGB colour, INT width, INT x, INT y, INT w, INT h) = 0;
  virtual void Border(QGpGraphics* graphics, const GdiBorder& border, INT x, INT y, INT w, INT h) = 0;
  virtual void HoriLine(QGpGraphics* graphics, INT style, ARGB colour, INT width, INT x, INT y, INT length) = 0;
  virtual void Picture(QGpGraphics* graphics, QGpImage* picture, LONG x, LONG y) = 0;
  // Emphasis marks: the outline of a square (pen width 1.0) or a filled circle.
  virtual void SquareOutline(QGpGraphics* graphics, ARGB colour, LONG x, LONG y, LONG side) = 0;
  virtual void Dot(QGpGraphics* graphics, ARGB colour, LONG x, LONG y, LONG diameter) = 0;
  // A picture's height in device pixels, 0 without one.
  virtual LONG PictureHeight(QGpImage* picture) = 0;
  // The measured width of a text in a graphics font.
  virtual double MeasureText(QGpGraphics* graphics, const std::u16string& text, QGpFont* font) = 0;
  virtual void Text(QGpGraphics* graphics, const std::u16string& text, QGpFont* font, ARGB colour, LONG x, LONG y) = 0;
};

std::unique_ptr<GlyphOutput> NewDeviceGlyphOutput();

// A drawer that draws characters through `output`.
HRESULT CreateCoreDrawer(IUnknown* westernCalcer, IUnknown* eastAsianCalcer, IQFontTable* fonts,
                         std::unique_ptr<GlyphOutput> output, IQCoreDrawer** out);

// The font quality of the characters: 5 for ClearType smoothing, 4 for
// other smoothing, 3 without. SystemFontQuality asks the system's
// font-smoothing settings; a drawer asks once, when it is made.
inline constexpr UINT kFontSmoothingClearType = 2;
BYTE FontQualityFor(BOOL smoothing, UINT smoothingType);
BYTE SystemFontQuality();

// The graphics clip bounds (world units) taken through the world transform
// (m11, m12, m21, m22, dx, dy): the rectangle the device context's clip is
// narrowed to, kept within ±2^30.
RECT DeviceClipRect(const GpRect& bounds, const float e[6]);

// The underline style of the drawing primitives for an underline kind.
INT UnderlineStyle(LONG kind);
// The room a character border of a style and width adds around the text.
LONG BorderExtra(LONG style, LONG width);

// The column matrix (m11, m12, m21, m22, dx, dy) of a text direction for a
// column begun at (x, y) whose view is w by h after the exchange of odd
// directions; box flag 0x200000 keeps the horizontal one.
void ColumnMatrix(LONG direction, LONG boxFlags, LONG x, LONG y, LONG w, LONG h, float out[6]);

// The ascent of a run for character alignment type t from its metrics record
// (size, ascent, descent, line height, …).
LONG AlignedAscent(const FontMetrics& m, LONG type);
// The line's baseline offset for line height h, the sum s of the largest
// ascent and descent and the baseline rule.
LONG LineBaseline(LONG h, LONG s, LONG largestAscent, LONG rule);

// A text colour as the device takes it: system colour indexes up to 31,
// red and blue exchanged otherwise; dimmed, every channel halfway to white.
COLORREF DeviceTextColour(DWORD colour, bool dimmed);
// The colour rule of fills and lines: palette references resolved, the
// alpha byte halved (at least 1) when dimmed.
ARGB DimmedColour(QGpGraphics* graphics, ARGB colour, bool dimmed);

}  // namespace vynlayout
