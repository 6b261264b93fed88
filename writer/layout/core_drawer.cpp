// The core drawer: column matrices, run preparation and glyph-by-glyph text.

#include "writer/layout/core_drawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/metrics.h"
#include "text/lines/line_painter.h"
#include "writer/layout/host_parts.h"
#include "writer/layout/paragraph_borders.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {

namespace {

constexpr DWORD kChpColour = 0xE000000C;
constexpr DWORD kChpEmphasis = 0xE0000013;
constexpr DWORD kChpEmphasisColour = 0xE0000015;
constexpr DWORD kPapCharAlignment = 0xE000001B;
constexpr DWORD kOptionMarks = 0xE0030005;
constexpr DWORD kOptionHighlight = 0xE0030004;
constexpr DWORD kOptionFieldShading = 0xE003000C;
constexpr DWORD kChpUnderlineMode = 0xE000000F;
constexpr DWORD kChpUnderlineKind = 0xE0000010;
constexpr DWORD kChpUnderlineColour = 0xE0000011;
constexpr DWORD kChpBand = 0xE0000017;
constexpr DWORD kChpHighlight = 0xE0000024;
constexpr DWORD kChpShadingFore = 0xE0000026;
constexpr DWORD kChpShadingPattern = 0xE0000027;
constexpr DWORD kChpShadingBack = 0xE0000028;
constexpr DWORD kChpThroughLine = 0xE000002B;
constexpr DWORD kPapShadingFore = 0xE0000030;
constexpr DWORD kPapShadingPattern = 0xE0000031;
constexpr DWORD kPapShadingBack = 0xE0000032;
constexpr LONG kBoxHorizontalOnly = 0x200000;
constexpr ARGB kNoColour = 0x00FFFFFF;
constexpr LONG kFieldBits = 0x0C000000;
// Line-kind bits of the line draw record.
constexpr LONG kLineLastOfColumn = 0x0002;
constexpr LONG kLineFirstOfParagraph = 0x0004;
constexpr LONG kLineLastOfParagraph = 0x0008;

LONG Trunc(double v) { return static_cast<LONG>(v); }


bool IsSmallLetter(WCHAR ch) { return ch >= u'a' && ch <= u'z'; }
bool IsSymbolArea(WCHAR ch) { return ch >= 0xF000 && ch <= 0xF0FF; }

// The column's box, view rectangle and extent. The column's class lives in
// the text line engine; its operations are reached through its vtable alone,
// so the sanitizer's type check (which would need the engine's type
// information in this library) is left out here.
__attribute__((no_sanitize("vptr"))) void ReadColumn(LinePainter* column, ColumnBox* box, ColumnRect* view,
                                                     ColumnExtent* extent) {
  if (column == nullptr) return;
  if (box != nullptr) column->GetBox(box);
  if (view != nullptr) column->GetViewRect(view);
  if (extent != nullptr) column->GetExtent(extent);
}

WCHAR FirstChar(const RunRecord& r) {
  return r.content != nullptr && r.positions > 0 ? *static_cast<const WCHAR*>(r.content) : 0;
}

// One run of the line being drawn.
struct Run {
  RunRecord rec{};
  LONG first = 0;  // index of its first boundary
  LONG ascent = 0;
  LONG descent = 0;
  FontMetrics read{};
  FontMetrics drawn{};
  FontRequest readFont{};
  FontRequest drawnFont{};
  QGpFont* font = nullptr;
  QGpBrush* brush = nullptr;
  DWORD colour = 0;
  bool caps = false;
  LONG superSub = 0;
  LONG width = 0;       // from its first boundary to its last
  LONG borderShift = 0;  // what its character border moves the text down
};

struct PendingUnderline {
  bool active = false;
  LONG kind = 0;
  ARGB colour = 0;
  LONG superSub = 0;
  LONG raise = 0;
  LONG x = 0;
  LONG top = 0;
  LONG thickness = 0;
};

struct PendingBand {
  bool active = false;
  LONG x = 0, top = 0, height = 0;
  LONG superSub = 0;
};

struct PendingBorder {
  bool active = false;
  LONG x = 0, top = 0, bottom = 0;
  LONG style = 0;
  ARGB colour = 0;
  LONG width = 0;
};

struct PendingGap {
  bool active = false;
  LONG x = 0, y = 0, w = 0, h = 0;
  LONG pattern = 0;
  ARGB back = 0, fore = 0;
};

// The five paragraph border records: top, bottom, left, right, between.
using BorderSet = std::array<Border, 5>;

struct BorderBox {
  bool continuing = true;
  BorderSet borders{};
  LONG left = 0, top = 0, width = 0, height = 0;
  std::vector<LONG> betweens;  // offsets from the box top
  std::array<ARGB, 5> colours{};
};

bool SameBorder(const Border& a, const Border& b, bool withStyle) {
  return a.width == b.width && a.colour == b.colour && a.spacing == b.spacing && (!withStyle || a.lineStyle == b.lineStyle);
}

class DeviceGlyphOutput final : public GlyphOutput {
 public:
  bool Open(QGpGraphics* graphics) override {
    m_graphics = graphics;
    if (QGpGetHDC(graphics, &m_dc) != Ok || m_dc == nullptr) return false;
    m_saved = SaveDC(m_dc);
    SetMapMode(m_dc, MM_ANISOTROPIC);
    SetWindowExtEx(m_dc, 1440, 1440, nullptr);
    SetViewportExtEx(m_dc, GetDeviceCaps(m_dc, LOGPIXELSX), GetDeviceCaps(m_dc, LOGPIXELSY), nullptr);
    SetBkMode(m_dc, TRANSPARENT);
    SetTextAlign(m_dc, TA_BASELINE);
    return true;
  }
  void ClipTo(const RECT& rect) override { IntersectClipRect(m_dc, rect.left, rect.top, rect.right, rect.bottom); }
  void SelectFont(const GlyphFont& font) override {
    LOGFONTW logical{};
    logical.lfHeight = font.height;
    logical.lfWidth = font.width;
    logical.lfEscapement = logical.lfOrientation = font.escapement;
    logical.lfWeight = font.weight;
    logical.lfItalic = font.italic ? 1 : 0;
    logical.lfCharSet = font.charSet;
    logical.lfOutPrecision = font.outPrecision;
    logical.lfQuality = font.quality;
    const size_t n = std::min<size_t>(font.face.size(), LF_FACESIZE - 1);
    std::copy_n(font.face.data(), n, logical.lfFaceName);
    HFONT made = CreateFontIndirectW(&logical);
    HGDIOBJ old = SelectObject(m_dc, made);
    if (m_font == nullptr) {
      m_oldFont = old;
    } else {
      DeleteObject(m_font);
    }
    m_font = made;
  }
  LONG AverageCharWidth() override {
    TEXTMETRICW metrics{};
    return GetTextMetricsW(m_dc, &metrics) ? metrics.tmAveCharWidth : 0;
  }
  void SetTextColour(COLORREF colour) override { SetTextColor(m_dc, colour); }
  void Glyph(LONG x, LONG y, WCHAR ch) override { TextOutW(m_dc, x, y, &ch, 1); }

  void Fill(QGpGraphics* g, const FillStyle& fill, LONG x, LONG y, LONG w, LONG h) override {
    QGpBrush* brush = nullptr;
    if (fill.hatch) {
      QGpCreateHatchBrush(fill.hatchStyle, fill.fore, fill.back, &brush);
    } else {
      QGpCreateSolidFill(fill.fore, &brush);
    }
    QGpFillRectangleI(g, brush, x, y, w, h);
    QGpDeleteBrush(brush);
  }
  void Underline(QGpGraphics* g, INT style, ARGB colour, INT thickness, INT x1, INT x2, INT y) override {
    GdiDrawUnderLineI(g, style, colour, thickness, x1, x2, y);
  }
  void Rectangle(QGpGraphics* g, INT style, ARGB colour, INT width, INT x, INT y, INT w, INT h) override {
    GdiDrawRectangleI(g, style, colour, width, x, y, w, h);
  }
  void Border(QGpGraphics* g, const GdiBorder& border, INT x, INT y, INT w, INT h) override {
    GdiDrawBorderI(g, &border, x, y, w, h);
  }
  void HoriLine(QGpGraphics* g, INT style, ARGB colour, INT width, INT x, INT y, INT length) override {
    GdiDrawHoriLineI(g, style, colour, width, x, y, length);
  }
  void Picture(QGpGraphics* g, QGpImage* picture, LONG x, LONG y) override {
    if (picture != nullptr) QGpDrawImageI(g, picture, x, y, 255);
  }
  void SquareOutline(QGpGraphics* g, ARGB colour, LONG x, LONG y, LONG side) override {
    QGpPen* pen = nullptr;
    QGpCreatePen1(colour, 1.0f, UnitWorld, &pen);
    QGpDrawRectangleI(g, pen, x, y, side, side);
    QGpDeletePen(pen);
  }
  void Dot(QGpGraphics* g, ARGB colour, LONG x, LONG y, LONG diameter) override {
    QGpBrush* brush = nullptr;
    QGpCreateSolidFill(colour, &brush);
    QGpFillEllipseI(g, brush, x, y, diameter, diameter);
    QGpDeleteBrush(brush);
  }
  LONG PictureHeight(QGpImage* picture) override {
    UINT height = 0;
    if (picture != nullptr) QGpGetImageHeight(picture, &height);
    return static_cast<LONG>(height);
  }
  double MeasureText(QGpGraphics* g, const std::u16string& text, QGpFont* font) override {
    GpRectF layout{0, 0, 1e6f, 1e6f};
    GpRectF box{};
    INT fitted = 0, lines = 0;
    if (font == nullptr ||
        QGpMeasureString(g, text.c_str(), static_cast<INT>(text.size()), font, &layout, nullptr, &box, &fitted,
                         &lines) != Ok) {
      return 0;
    }
    return box.Width;
  }
  void Text(QGpGraphics* g, const std::u16string& text, QGpFont* font, ARGB colour, LONG x, LONG y) override {
    if (font == nullptr) return;
    QGpBrush* brush = nullptr;
    QGpCreateSolidFill(colour, &brush);
    GpRectF layout{static_cast<REAL>(x), static_cast<REAL>(y), 1e6f, 1e6f};
    QGpDrawString(g, text.c_str(), static_cast<INT>(text.size()), font, &layout, nullptr, brush);
    QGpDeleteBrush(brush);
  }
  void Close() override {
    if (m_dc == nullptr) return;
    if (m_font != nullptr) {
      SelectObject(m_dc, m_oldFont);
      DeleteObject(m_font);
      m_font = nullptr;
    }
    RestoreDC(m_dc, m_saved);
    QGpReleaseHDC(m_graphics, m_dc);
    m_dc = nullptr;
  }

 private:
  QGpGraphics* m_graphics = nullptr;
  HDC m_dc = nullptr;
  int m_saved = 0;
  HFONT m_font = nullptr;
  HGDIOBJ m_oldFont = nullptr;
};

class CoreDrawer final : public LayoutObject<IQCoreDrawer, IID_IQCoreDrawer> {
 public:
  CoreDrawer(IUnknown* western, IUnknown* eastAsian, IQFontTable* fonts, std::unique_ptr<GlyphOutput> output)
      : m_western(western),
        m_eastAsian(eastAsian),
        m_fonts(fonts),
        m_output(std::move(output)),
        m_quality(SystemFontQuality()) {}

  HRESULT STDMETHODCALLTYPE BeginColumn(void* graphics, LONG x, LONG y, const void* record) override;
  HRESULT STDMETHODCALLTYPE DrawLine(void* graphics, const void* record) override;
  HRESULT STDMETHODCALLTYPE EndColumn(void* graphics) override;

 private:
  ~CoreDrawer() override {
    FreeRuns();
    if (m_savedTransform != nullptr) QGpDeleteMatrix(m_savedTransform);
  }

  void PrepareRuns();
  void PrepareRun(Run& run);
  void DrawCharacters(const Run& run);
  void DrawEmphasis(const Run& run);
  void FreeRuns();
  // Decorations.
  bool ShadingFill(LONG pattern, ARGB back, ARGB fore, LONG x, LONG y, LONG w, LONG h);
  void HighlightAndShading(const Run& run);
  void ParagraphShading();
  bool CharacterBorder(const Run& run);
  void FlushBorder(LONG x, LONG nextWidth);
  void RunUnderline(const Run& run, bool restart);
  void FlushUnderline(LONG x);
  void ThroughLine(const Run& run);
  void RunBand(const Run& run, bool restart);
  void FlushBand(LONG x);
  void CollectBorders();
  void DrawBorderBoxes();
  ARGB Colour(ARGB colour) const { return DimmedColour(m_graphics, colour, Dimmed()); }
  LONG RightEdge() const { return m_line->x + m_line->width; }
  LONG X(LONG boundary) const { return m_line->xs[boundary]; }
  bool SingleBreakLine() const;
  bool DrawMark(const Run& run);
  void TabMark(const Run& run, bool preview);
  void BreakMark(const Run& run, const std::u16string& label, bool section);
  LONG Pixels(QGpImage* picture) { return m_pixel * m_output->PictureHeight(picture); }
  bool IsCJKFontIndex(LONG index);
  std::u16string FontName(LONG index);
  bool Dimmed() const { return m_context != nullptr && m_context->words[kPaintDimming] != 0; }
  LONG ReferenceY(const Run& run) const;

  IUnknown* m_western;
  IUnknown* m_eastAsian;
  IQFontTable* m_fonts;
  std::unique_ptr<GlyphOutput> m_output;
  BYTE m_quality;  // read from the system once

  // Column state.
  QGpGraphics* m_graphics = nullptr;
  ColumnPaintRecord m_column{};
  PaintContext* m_context = nullptr;
  QGpMatrix* m_savedTransform = nullptr;
  LONG m_direction = 0;
  LONG m_pixel = 1;
  bool m_showTabs = false, m_showSpaces = false, m_showParagraphMarks = false, m_showAll = false;
  ColumnExtent m_extent{};

  // Line state.
  const LineDrawRecord* m_line = nullptr;
  std::vector<Run> m_runs;
  LONG m_alignment = 0;
  LONG m_baselineRule = 0;
  LONG m_largestAscent = 0;
  LONG m_largestDescent = 0;
  LONG m_baseline = 0;
  QAttrBag* m_paragraph = nullptr;

  // Decoration state.
  PendingUnderline m_underline;
  PendingBand m_band;
  PendingBorder m_border;
  PendingGap m_gap;
  std::vector<BorderBox> m_boxes;
};

HRESULT CoreDrawer::BeginColumn(void* graphics, LONG x, LONG y, const void* record) {
  m_graphics = static_cast<QGpGraphics*>(graphics);
  m_column = record != nullptr ? *static_cast<const ColumnPaintRecord*>(record) : ColumnPaintRecord{};
  m_context = m_column.context;
  if (m_savedTransform != nullptr) QGpDeleteMatrix(m_savedTransform);
  m_savedTransform = nullptr;
  QGpCreateMatrix(&m_savedTransform);
  QGpGetWorldTransform(m_graphics, m_savedTransform);

  ColumnBox box{};
  ColumnRect view{};
  LinePainter* column = m_column.column;
  ReadColumn(column, &box, &view, nullptr);
  m_direction = box.direction;
  LONG w = view.width, h = view.height;
  if (m_direction & 1) std::swap(w, h);
  float matrix[6];
  ColumnMatrix(m_direction, box.flags, x, y, w, h, matrix);
  QGpMatrix* columnMatrix = nullptr;
  QGpCreateMatrix2(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5], &columnMatrix);
  QGpMultiplyWorldTransform(m_graphics, columnMatrix, MatrixOrderPrepend);
  QGpDeleteMatrix(columnMatrix);

  m_pixel = 1;
  UnitTransTool* tool = nullptr;
  if (QGpGetUnitTransTool(m_graphics, &tool) == Ok && tool != nullptr) {
    float size = 1.0f;
    tool->ConvertValues(&size, 1, UnitPixel, 1.0f, UnitPoint, 0.05f, -1.0f);
    m_pixel = std::max<LONG>(1, Trunc(size));
    tool->Release();
  }

  const DWORD marks =
      m_context != nullptr && m_context->viewAttributes != nullptr
          ? static_cast<DWORD>(m_context->viewAttributes->GetValue(kOptionMarks))
          : 0;
  m_showSpaces = (marks & 2) != 0;
  m_showParagraphMarks = (marks & 4) != 0;
  m_showTabs = (marks & 1) != 0;
  m_showAll = (marks & 0x3F) != 0;
  m_extent = ColumnExtent{};
  ReadColumn(column, nullptr, nullptr, &m_extent);
  return S_OK;
}

bool CoreDrawer::IsCJKFontIndex(LONG index) {
  FontFaceRecord* face = nullptr;
  if (m_fonts == nullptr || FAILED(m_fonts->GetFontFace(index, 0, &face)) || face == nullptr) return true;
  return _qmx_QFT_Is_CJKFont(face) != 0;
}

std::u16string CoreDrawer::FontName(LONG index) {
  FontDescription description{};
  if (m_fonts == nullptr || FAILED(m_fonts->GetFontInfo(index, &description))) return {};
  return std::u16string(description.name);
}

void CoreDrawer::PrepareRun(Run& run) {
  QAttrBag* bag = run.rec.attributes;
  const LONG kind = run.rec.code;
  const WCHAR first = FirstChar(run.rec);
  LONG index = 0;
  if (kind == kRunEastAsian) {
    index = readLong(bag, kChpFontEastAsian);
    if (!IsCJKFontIndex(index)) index = 1;
  } else if (kind == kRunOther) {
    index = readLong(bag, kChpFontOther);
  } else if (kind == kRunAmbiguous) {
    index = readLong(bag, kChpFontEastAsian);
    if (!IsSymbolArea(first) && !IsCJKFontIndex(index)) index = 1;
  } else {
    index = readLong(bag, kChpFontAscii);
  }
  const LONG size = readLong(bag, kChpSize);
  const LONG style = (readLong(bag, kChpBold) != 0 ? 1 : 0) | (readLong(bag, kChpItalic) != 0 ? 2 : 0);
  run.readFont = FontRequest{size, index, style};
  run.drawnFont = run.readFont;
  run.superSub = readLong(bag, kChpSuperSub);
  if (run.superSub != 0) run.drawnFont.size = Trunc(size * (kind == kRunEastAsian ? 0.5 : 0.65));
  if (IsTextKind(kind) && readLong(bag, kChpCaps) == 1 && IsSmallLetter(first)) {
    run.drawnFont.size = Trunc(size * 0.8);
    run.caps = true;
  }
  run.colour = readDword(bag, kChpColour);
  if (m_fonts != nullptr) {
    m_fonts->GetGraphicsFont(&run.drawnFont, &run.font);
    m_fonts->GetFontMetrics(&run.readFont, &run.read);
    m_fonts->GetFontMetrics(&run.drawnFont, &run.drawn);
  }
  QGpCreateSolidFill(DimmedColour(m_graphics, run.colour, Dimmed()), &run.brush);
  const FontMetrics& m = run.read;
  run.ascent = m.lineHeight - m.descent;
  run.descent = m.externalLeading + m.descent;
  const LONG raise = readLong(bag, kChpRaise);
  if (kind != kRunSpace && kind != kRunTab) {
    const LONG a = AlignedAscent(m, m_alignment);
    m_largestAscent = std::max(m_largestAscent, raise + a);
    m_largestDescent = std::max(m_largestDescent, m.lineHeight + m.externalLeading - a - raise);
  }
  if (run.superSub != 0) {
    const LONG f = Trunc((m.lineHeight + m.externalLeading) * (kind == kRunEastAsian ? 0.5 : 0.35));
    if (run.superSub < 0) {
      run.ascent -= f;
    } else {
      run.descent -= f;
    }
  }
  if (kind == kRunObject) {
    LONG f = 0;
    void* object = nullptr;
    if (run.rec.object != nullptr && SUCCEEDED(run.rec.object->QueryInterface(IID_IQFloatingObject, &object))) {
      LONG ox = 0, oy = 0, ow = 0;
      static_cast<IQFloatingObject*>(object)->GetExtent(&ox, &oy, &ow, &f);
      static_cast<IQFloatingObject*>(object)->Release();
    }
    if (m_alignment == 1 || m_alignment > 4) {
      run.ascent = 0;
      run.descent = f;
    } else if (m_alignment == 2) {
      run.ascent = f / 2;
      run.descent = f - f / 2;
    } else {
      run.ascent = f;
      run.descent = 0;
    }
    m_largestAscent = std::max(m_largestAscent, run.ascent);
    m_largestDescent = std::max(m_largestDescent, run.descent);
  }
}

void CoreDrawer::PrepareRuns() {
  FreeRuns();
  m_largestAscent = m_largestDescent = 0;
  m_alignment = 0;
  m_baselineRule = 0;
  IQRunEnum* runs = m_line->runs;
  if (runs == nullptr) return;
  QAttrBag* lineBag = nullptr;
  runs->Line(&lineBag, &m_baselineRule);
  m_paragraph = lineBag;
  m_alignment = readLong(lineBag, kPapCharAlignment);
  LONG first = 0;
  while (runs->Next() == 0) {
    Run run;
    if (runs->Current(&run.rec) != 0) break;
    run.first = first;
    first += run.rec.positions;
    run.width = m_line->xs[first] - m_line->xs[run.first];
    const LONG style = readLong(run.rec.attributes, kChpBorderType);
    if (style != 0) {
      const LONG w = readLong(run.rec.attributes, kChpBorderWidth);
      run.borderShift = w + BorderExtra(style, w);
    }
    PrepareRun(run);
    m_runs.push_back(run);
  }
  m_baseline = LineBaseline(m_line->height, m_largestAscent + m_largestDescent, m_largestAscent, m_baselineRule);
}

void CoreDrawer::FreeRuns() {
  for (Run& run : m_runs) {
    if (run.font != nullptr) QGpDeleteFont(run.font);
    if (run.brush != nullptr) QGpDeleteBrush(run.brush);
  }
  m_runs.clear();
}

LONG CoreDrawer::ReferenceY(const Run& run) const {
  if (IsTextKind(run.rec.code) && run.caps) return Trunc(m_line->y + m_baseline - 0.8 * run.ascent + run.borderShift);
  if (run.superSub != 0) {
    const double f = run.rec.code == kRunEastAsian ? (run.superSub > 0 ? 0.5 : 0.8) : (run.superSub > 0 ? 0.35 : 0.65);
    const LONG d = Trunc(run.read.ascent * f);
    const LONG baseline = m_line->y + run.rec.top + run.ascent + run.borderShift + (run.superSub > 0 ? -d : d);
    return baseline + run.borderShift + run.drawn.descent - run.drawn.lineHeight;
  }
  return m_line->y + run.rec.top + run.borderShift;
}

void CoreDrawer::DrawCharacters(const Run& run) {
  const LONG kind = run.rec.code;
  const auto* text = static_cast<const WCHAR*>(run.rec.content);
  if (text == nullptr || run.rec.positions <= 0) return;
  LONG baseline = m_line->y + run.rec.top + run.ascent + run.borderShift;
  if (run.superSub != 0) {
    const double f = kind == kRunEastAsian ? (run.superSub > 0 ? 0.5 : 0.8) : (run.superSub > 0 ? 0.35 : 0.65);
    const LONG d = Trunc(run.read.ascent * f);
    baseline += run.superSub > 0 ? -d : d;
  }
  QGpMatrix* matrix = nullptr;
  QGpCreateMatrix(&matrix);
  QGpGetWorldTransform(m_graphics, matrix);
  float e[6] = {1, 0, 0, 1, 0, 0};
  QGpGetMatrixElements(matrix, e);
  QGpDeleteMatrix(matrix);
  if (!m_output->Open(m_graphics)) return;
  // Characters go to the device context, which knows nothing of the
  // graphics clip (the line's rows, the caller's area): narrow it alike.
  GpRect clip{};
  if (QGpGetClipBoundsI(m_graphics, &clip) == Ok) m_output->ClipTo(DeviceClipRect(clip, e));

  std::u16string face = FontName(run.drawnFont.index);
  if (kind == kRunEastAsian || (kind == kRunAmbiguous && !IsSymbolArea(text[0]))) {
    FontDescription description{};
    std::copy_n(face.data(), std::min<size_t>(face.size(), 255), description.name);
    LONG found = 0;
    if (m_fonts != nullptr && SUCCEEDED(m_fonts->FindFont(&description, &found))) {
      FontFaceRecord* record = nullptr;
      if (SUCCEEDED(m_fonts->GetFontFace(found, 0, &record)) && record != nullptr && !_qmx_QFT_Is_CJKFont(record)) {
        face = FontName(1);
      }
    }
  }
  const auto zero = [](float v) { return std::fabs(v) <= 0.00001f; };
  const double verticalScale = std::hypot(e[2], e[3]);
  GlyphFont font;
  font.height = -Trunc(run.drawnFont.size * verticalScale);
  if (zero(e[1]) && zero(e[2]) && e[3] < 0) {
    font.escapement = 1800;
  } else if (e[1] > 0 && e[2] < 0 && !zero(e[1]) && !zero(e[2])) {
    font.escapement = -900;
  } else if (e[1] < 0 && e[2] > 0 && !zero(e[1]) && !zero(e[2])) {
    font.escapement = 900;
  }
  font.quality = m_quality;
  font.weight = (run.drawnFont.style & 1) ? 700 : 400;
  font.italic = (run.drawnFont.style & 2) != 0;
  font.face = face;
  if ((m_direction & 0x08) && (kind == kRunEastAsian || kind == kRunAmbiguous) &&
      (font.face.empty() || font.face[0] != u'@')) {
    font.face = u"@" + font.face;
  }
  m_output->SelectFont(font);
  const LONG scale = readLong(run.rec.attributes, kChpScaling);
  if (scale != 0 && scale != 100) {
    font.width = Trunc(scale * 0.01 * m_output->AverageCharWidth());
    m_output->SelectFont(font);
  }
  m_output->SetTextColour(DeviceTextColour(run.colour, Dimmed()));
  const LONG x0 = Trunc(baseline * e[2] + e[4]);
  const LONG y0 = Trunc(baseline * e[3] + e[5]);
  for (LONG i = 0; i < run.rec.positions; ++i) {
    WCHAR ch = text[i];
    if (run.caps && IsSmallLetter(ch)) ch = static_cast<WCHAR>(ch - 32);
    const LONG b = m_line->xs[run.first + i];
    m_output->Glyph(Trunc(b * e[0] + x0), Trunc(b * e[1] + y0), ch);
  }
  m_output->Close();
  if (readLong(run.rec.attributes, kChpEmphasis) != 0) DrawEmphasis(run);
}

void CoreDrawer::DrawEmphasis(const Run& run) {
  DWORD colour = readDword(run.rec.attributes, kChpEmphasisColour);
  if (colour == 0) colour = run.colour;
  const ARGB argb = DimmedColour(m_graphics, colour, Dimmed());
  const LONG z = run.drawnFont.size;
  const LONG e = Trunc(z * 0.065);
  const LONG s = Trunc(z * 0.13);
  const LONG c = ReferenceY(run);
  const FontMetrics& m = run.drawn;
  for (LONG i = 0; i < run.rec.positions; ++i) {
    const LONG b0 = m_line->xs[run.first + i], b1 = m_line->xs[run.first + i + 1];
    const LONG x = b0 + (b1 - b0) / 2 - e;
    const LONG y = c + e / 2 + 2 * (m.lineHeight - m.descent) + m.underlinePosition + m.underlineThickness - m.ascent;
    if (s / 3 < m_pixel) {
      m_output->SquareOutline(m_graphics, argb, x, y, m_pixel);
    } else {
      m_output->Dot(m_graphics, argb, x - s / 2, y - s / 2, s);
    }
  }
}

HRESULT CoreDrawer::DrawLine(void* graphics, const void* record) {
  m_graphics = static_cast<QGpGraphics*>(graphics);
  m_line = static_cast<const LineDrawRecord*>(record);
  if (m_line == nullptr) return S_OK;
  if (m_line->context != nullptr) m_context = m_line->context;
  PrepareRuns();
  m_underline = PendingUnderline{};
  m_band = PendingBand{};
  m_border = PendingBorder{};
  CollectBorders();
  GraphicsState state = 0;
  QGpSaveGraphics(m_graphics, &state);
  if ((m_direction & ~0x08) == 1) {
    QGpTranslateWorldTransform(m_graphics, 0.0f,
                               static_cast<REAL>(m_extent.height - m_line->height - 2 * m_line->y),
                               MatrixOrderPrepend);
  }
  const DWORD spacing = readDword(m_paragraph, kPapLineSpacing);
  const bool clipped = (spacing & 4) != 0 || ((spacing & 2) == 0 && (spacing & ~7u) < 800);
  GpRect bounds{};
  if (clipped) {
    QGpGetClipBoundsI(m_graphics, &bounds);
    const LONG top = m_line->y - m_line->spaceAbove - 1;
    const LONG bottom = m_line->y + m_line->height + m_line->spaceBelow + 1;
    QGpSetClipRectI(m_graphics, bounds.X, top, bounds.Width, bottom - top, CombineModeIntersect);
  }
  ParagraphShading();
  const bool preview = m_context != nullptr && m_context->words[kPaintPreview] != 0;
  for (const Run& run : m_runs) {
    const LONG kind = run.rec.code;
    HighlightAndShading(run);
    bool markDrawn = false;
    if (IsSpecialKind(kind)) {
      markDrawn = DrawMark(run);
    } else if (kind == kRunObject) {
      void* found = nullptr;
      if (run.rec.object != nullptr && SUCCEEDED(run.rec.object->QueryInterface(IID_IQFloatingObject, &found))) {
        auto* object = static_cast<IQFloatingObject*>(found);
        const LONG state = object->GetState();
        if (state != 1 && state != 2) object->Draw(m_graphics, X(run.first), ReferenceY(run), m_context);
        object->Release();
      }
    } else if (IsTextKind(kind)) {
      DrawCharacters(run);
      ThroughLine(run);
    }
    const bool restart = markDrawn ? false : CharacterBorder(run);
    const bool gapKind = kind == kRunSpace || kind == kRunTab;
    if (run.rec.positions > 0 && (IsTextKind(kind) || gapKind || kind == kRunObject)) RunUnderline(run, restart);
    if (!preview) RunBand(run, restart);
  }
  const LONG last = m_line->xs[m_line->positions];
  FlushUnderline(last);
  FlushBand(last);
  FlushBorder(last, 0);
  if (clipped) QGpSetClipRectI(m_graphics, bounds.X, bounds.Y, bounds.Width, bounds.Height, CombineModeReplace);
  QGpRestoreGraphics(m_graphics, state);
  FreeRuns();
  return S_OK;
}

// ---- Decorations ----------------------------------------------------------

bool CoreDrawer::ShadingFill(LONG pattern, ARGB back, ARGB fore, LONG x, LONG y, LONG w, LONG h) {
  FillStyle fill;
  if (pattern == 0) {
    if (back == kNoColour) return false;
    fill.fore = Colour(back);
  } else if (pattern == 1) {
    fill.fore = Colour(fore);
  } else {
    fill.hatch = true;
    fill.hatchStyle = pattern - 2;
    fill.fore = Colour(fore);
    fill.back = Colour(back);
  }
  m_output->Fill(m_graphics, fill, x, y, w, h);
  return true;
}

void CoreDrawer::HighlightAndShading(const Run& run) {
  QAttrBag* bag = run.rec.attributes;
  const LONG kind = run.rec.code;
  const bool gapKind = kind == kRunSpace || kind == kRunTab;
  const LONG b = X(run.first);
  LONG w = run.width;
  const ARGB highlight = readDword(bag, kChpHighlight);
  IQAttributeSet* view = m_context != nullptr ? m_context->viewAttributes : nullptr;
  const bool showHighlight = view != nullptr && (view->GetValue(kOptionHighlight) & 1) != 0;
  const LONG height = m_baseline + m_largestDescent;
  if (highlight != kNoColour && showHighlight) {
    if (IsSpecialKind(kind) && !gapKind) return;
    if (gapKind) w = std::min(b + w, m_extent.width) - b;
    FillStyle fill;
    fill.fore = Colour(highlight);
    if (w > 0) m_output->Fill(m_graphics, fill, b, m_line->y, w, height);
    return;
  }
  if ((run.rec.stateBits & kFieldBits) != 0 && view != nullptr && view->GetValue(kOptionFieldShading) == 1) {
    FillStyle fill;
    fill.fore = Colour(0xFFC0C0C0);
    m_output->Fill(m_graphics, fill, b, m_line->y, w, height);
    return;
  }
  if (gapKind) w = std::min(b + w, m_extent.width) - b;
  if (w <= 0) return;
  ShadingFill(readLong(bag, kChpShadingPattern), readDword(bag, kChpShadingBack), readDword(bag, kChpShadingFore), b,
              m_line->y + m_baseline - m_largestAscent, w, m_largestAscent + m_largestDescent);
}

bool CoreDrawer::SingleBreakLine() const {
  if (m_runs.size() != 1 || !IsSpecialKind(m_runs[0].rec.code)) return false;
  const WCHAR ch = FirstChar(m_runs[0].rec);
  return ch == 11 || ch == 12 || ch == 14 || ch == 15;
}

void CoreDrawer::ParagraphShading() {
  if (SingleBreakLine()) return;
  LONG x = m_line->x, y = m_line->y, w = m_line->width, h = m_line->height;
  bool grew = false;
  if (m_gap.active && m_gap.y + m_gap.h == m_line->y) {
    y -= m_line->spaceAbove;
    h += m_line->spaceAbove;
    grew = true;
  }
  bool bordered = false;
  for (DWORD id = kPapBorderTop; id <= kPapBorderBetween; ++id) bordered = bordered || presentBorder(m_paragraph, id);
  if (bordered && !m_boxes.empty()) {
    const BorderBox& box = m_boxes.back();
    x = box.left;
    w = box.width;
    if ((m_line->lineKind & kLineFirstOfParagraph) && presentBorder(m_paragraph, kPapBorderTop)) {
      h = m_line->y + m_line->height - box.top;
      y = box.top;
    }
    if (m_line->lineKind & kLineLastOfParagraph) {
      if (auto bottom = presentBorder(m_paragraph, kPapBorderBottom)) h += bottom->spacing;
    }
  } else if (!bordered) {
    x -= m_line->leftOffset;
    w += m_line->leftOffset;
  }
  const LONG pattern = readLong(m_paragraph, kPapShadingPattern);
  const ARGB back = readDword(m_paragraph, kPapShadingBack), fore = readDword(m_paragraph, kPapShadingFore);
  if (!ShadingFill(pattern, back, fore, x, y, w, h)) {
    m_gap.active = false;
    return;
  }
  if (grew) ShadingFill(m_gap.pattern, m_gap.back, m_gap.fore, m_gap.x, m_gap.y, m_gap.w, m_gap.h);
  if ((m_line->lineKind & kLineLastOfParagraph) && m_line->spaceBelow > 0) {
    m_gap = PendingGap{true, x, y + h, w, m_line->spaceBelow, pattern, back, fore};
  } else {
    m_gap.active = false;
  }
}

bool CoreDrawer::CharacterBorder(const Run& run) {
  QAttrBag* bag = run.rec.attributes;
  const LONG style = readLong(bag, kChpBorderType);
  const LONG b = X(run.first);
  if (style == 0) {
    FlushBorder(b, 0);
    return false;
  }
  const ARGB colour = readDword(bag, kChpBorderColour);
  const LONG width = readLong(bag, kChpBorderWidth);
  const LONG ref = ReferenceY(run);
  const LONG baseline = m_line->y + m_baseline;
  const LONG top = std::min(ref, baseline);
  const LONG bottom = std::max(ref + run.drawn.lineHeight + run.drawn.externalLeading, baseline);
  if (m_border.active && m_border.style == style && m_border.colour == colour && m_border.width == width) {
    m_border.top = std::min(m_border.top, top);
    m_border.bottom = std::max(m_border.bottom, bottom);
    return false;
  }
  const bool restart = m_border.active;
  FlushBorder(b, width);
  m_border = PendingBorder{true, b, top, bottom, style, colour, width};
  return restart;
}

void CoreDrawer::FlushBorder(LONG x, LONG nextWidth) {
  if (!m_border.active) return;
  m_border.active = false;
  const LONG right = std::min(x - m_border.width - nextWidth, RightEdge());
  const LONG top = std::max(m_border.top, m_line->y);
  const LONG height = std::min(m_border.bottom - m_border.top, m_line->height);
  m_output->Rectangle(m_graphics, m_border.style, Colour(m_border.colour), m_border.width, m_border.x, top,
                      right - m_border.x, height);
}

bool IsThickKind(LONG kind) { return kind == 6 || kind == 12 || kind == 13 || (kind >= 15 && kind <= 18); }

void CoreDrawer::RunUnderline(const Run& run, bool restart) {
  QAttrBag* bag = run.rec.attributes;
  const LONG kind = run.rec.code;
  const LONG mode = readLong(bag, kChpUnderlineMode);
  const LONG b = X(run.first);
  if (mode == 0 || (mode == 2 && (kind == kRunSpace || kind == kRunTab))) {
    FlushUnderline(b);
    return;
  }
  const FontMetrics& m = run.drawn;
  LONG top = ReferenceY(run) + m.lineHeight - m.descent + m.underlinePosition;
  if (kind == kRunObject) {
    LONG f = 0;
    void* object = nullptr;
    if (run.rec.object != nullptr && SUCCEEDED(run.rec.object->QueryInterface(IID_IQFloatingObject, &object))) {
      LONG ox = 0, oy = 0, ow = 0;
      static_cast<IQFloatingObject*>(object)->GetExtent(&ox, &oy, &ow, &f);
      static_cast<IQFloatingObject*>(object)->Release();
    }
    top += f - m.ascent;
  }
  const LONG thickness = m.underlineThickness;
  const LONG underlineKind = readLong(bag, kChpUnderlineKind);
  ARGB colour = readDword(bag, kChpUnderlineColour);
  if (colour == 0) colour = run.colour;
  const LONG raise = readLong(bag, kChpRaise);
  PendingUnderline& p = m_underline;
  if (!p.active || p.kind != underlineKind || run.superSub < 0 || p.superSub < 0 || raise < 0 || p.raise < 0 ||
      restart) {
    FlushUnderline(b);
    p = PendingUnderline{true, underlineKind, colour, run.superSub, raise, b, top, thickness};
    if (IsThickKind(underlineKind)) {
      p.top -= Trunc(1.5 * thickness);
      p.thickness *= 2;
    }
    return;
  }
  const LONG highest = std::max(p.top, top);
  if (IsThickKind(underlineKind)) {
    p.top = Trunc(highest - 1.5 * thickness);
    p.thickness = std::max(p.thickness, 2 * thickness);
  } else {
    p.top = highest;
    p.thickness = std::max(p.thickness, thickness);
  }
  if (colour != p.colour) {
    FlushUnderline(b);
    p.active = true;
    p.x = b;
    p.colour = colour;
  }
}

void CoreDrawer::FlushUnderline(LONG x) {
  if (!m_underline.active) return;
  m_underline.active = false;
  m_output->Underline(m_graphics, UnderlineStyle(m_underline.kind), Colour(m_underline.colour), m_underline.thickness,
                      m_underline.x, std::min(x, RightEdge()), m_underline.top);
}

void CoreDrawer::ThroughLine(const Run& run) {
  const LONG kind = readLong(run.rec.attributes, kChpThroughLine);
  if (kind == 0) return;
  const FontMetrics& m = run.drawn;
  LONG baseline = m_line->y + run.rec.top + run.ascent + run.borderShift;
  if (run.superSub != 0) {
    const double f =
        run.rec.code == kRunEastAsian ? (run.superSub > 0 ? 0.5 : 0.8) : (run.superSub > 0 ? 0.35 : 0.65);
    const LONG d = Trunc(run.read.ascent * f);
    baseline += run.superSub > 0 ? -d : d;
  }
  const LONG b = X(run.first);
  m_output->Underline(m_graphics, UnderlineStyle(kind), Colour(run.colour), m.strikeoutThickness, b,
                      std::min(b + run.width, RightEdge()), baseline - m.strikeoutPosition - m.strikeoutThickness);
}

void CoreDrawer::RunBand(const Run& run, bool restart) {
  const LONG b = X(run.first);
  if (readLong(run.rec.attributes, kChpBand) == 0) {
    FlushBand(b);
    return;
  }
  const FontMetrics& m = run.drawn;
  const LONG top = ReferenceY(run) + m.lineHeight - m.descent + m.underlinePosition;
  const LONG height = m.underlineThickness;
  if (m_band.active && m_band.superSub >= 0 && run.superSub >= 0 && !restart) {
    m_band.top = std::max(m_band.top, top);
    m_band.height = std::max(m_band.height, height);
    return;
  }
  FlushBand(b);
  m_band = PendingBand{true, b, top, height, run.superSub};
}

void CoreDrawer::FlushBand(LONG x) {
  if (!m_band.active) return;
  m_band.active = false;
  FillStyle fill{true, 9, 0xFF808080, kNoColour};
  m_output->Fill(m_graphics, fill, m_band.x, m_band.top, x - m_band.x, std::max(m_band.height, m_pixel));
}

void CoreDrawer::CollectBorders() {
  BorderSet set{};
  bool any = false;
  for (size_t i = 0; i < 5; ++i) {
    set[i] = Border{10, 0, 8, 0};
    if (auto border = presentBorder(m_paragraph, kPapBorderTop + static_cast<DWORD>(i))) {
      set[i] = *border;
      any = true;
    }
  }
  if (!any) {
    if (!m_boxes.empty()) m_boxes.back().continuing = false;
    return;
  }
  if (SingleBreakLine()) return;
  const bool first = (m_line->lineKind & kLineFirstOfParagraph) != 0;
  const Border& top = set[0];
  const Border& bottom = set[1];
  const Border& left = set[2];
  const Border& right = set[3];
  const LONG leftSpace = left.lineStyle != 0 ? left.spacing : 0;
  const LONG rightSpace = right.lineStyle != 0 ? right.spacing : 0;
  bool startNew = m_boxes.empty();
  if (!startNew && first) {
    BorderBox& last = m_boxes.back();
    bool same = last.continuing && SameBorder(last.borders[0], top, false) && SameBorder(last.borders[1], bottom, false);
    for (size_t i = 2; i < 5 && same; ++i) same = SameBorder(last.borders[i], set[i], true);
    if (same) {
      last.width = std::max(last.width, leftSpace + m_line->width + rightSpace);
    } else {
      startNew = true;
    }
  }
  if (startNew) {
    BorderBox box;
    box.borders = set;
    box.left = m_line->x - m_line->leftOffset - leftSpace;
    box.width = m_line->x + m_line->width + rightSpace - box.left;
    if (first && top.lineStyle != 0) {
      box.top = m_line->y - top.spacing;
    } else if (first && !m_boxes.empty() && m_boxes.back().continuing) {
      box.top = m_boxes.back().top + m_boxes.back().height;
    } else if (first) {
      box.top = m_line->y - m_line->spaceAbove;
    } else {
      box.top = m_line->y;
    }
    for (size_t i = 0; i < 5; ++i) box.colours[i] = Colour(static_cast<ARGB>(set[i].colour));
    m_boxes.push_back(std::move(box));
  }
  BorderBox& box = m_boxes.back();
  const LONG lineBottom = m_line->y + m_line->height;
  if (m_line->lineKind & kLineLastOfParagraph) {
    box.height = lineBottom - box.top;
    if (bottom.lineStyle != 0) {
      box.height += bottom.spacing;
      box.borders[1] = bottom;
      box.colours[1] = Colour(static_cast<ARGB>(bottom.colour));
    } else if (box.borders[4].lineStyle != 0) {
      box.betweens.push_back(box.borders[4].width / 2 + box.height - box.borders[0].spacing);
    }
  } else if (m_line->lineKind & kLineLastOfColumn) {
    box.height = lineBottom - box.top + bottom.spacing;
  }
}

void CoreDrawer::DrawBorderBoxes() {
  for (const BorderBox& box : m_boxes) {
    GpRect bounds{};
    QGpGetClipBoundsI(m_graphics, &bounds);
    const auto line = [&box](size_t i) {
      const Border& b = box.borders[i];
      return GdiBorderLine{b.lineStyle, box.colours[i], b.width};
    };
    const GdiBorder border{line(2), line(3), line(0), line(1)};
    const LONG wt = box.borders[0].width, wb = box.borders[1].width;
    const LONG wl = box.borders[2].width, wr = box.borders[3].width;
    m_output->Border(m_graphics, border, box.left - wl / 2, box.top - wt, box.width + (wl + wr) / 2,
                     box.height + (wt + wb) / 2);
    for (LONG d : box.betweens) {
      m_output->HoriLine(m_graphics, box.borders[4].lineStyle, box.colours[4], box.borders[4].width,
                         box.left - wl / 2, box.top - wt + d, box.width + (wl + wr) / 2);
    }
    QGpSetClipRectI(m_graphics, bounds.X, bounds.Y, bounds.Width, bounds.Height, CombineModeReplace);
  }
  m_boxes.clear();
}

HRESULT CoreDrawer::EndColumn(void* graphics) {
  m_graphics = static_cast<QGpGraphics*>(graphics);
  DrawBorderBoxes();
  m_gap = PendingGap{};
  FreeRuns();
  if (m_savedTransform != nullptr) {
    QGpSetWorldTransform(m_graphics, m_savedTransform);
    QGpDeleteMatrix(m_savedTransform);
    m_savedTransform = nullptr;
  }
  m_line = nullptr;
  return S_OK;
}

// ---- Non-printing marks -------------------------------------------------------

bool CoreDrawer::DrawMark(const Run& run) {
  const bool preview = m_context != nullptr && m_context->words[kPaintPreview] != 0;
  const WCHAR ch = FirstChar(run.rec);
  if (ch == 9) {
    TabMark(run, preview);
    return false;
  }
  if (preview) return false;
  const LONG start = X(run.first);
  const LONG h = run.ascent + run.descent;
  switch (ch) {
    case 11:
    case 13: {
      if (!m_showParagraphMarks) return false;
      QGpImage* picture = ch == 11 ? markImages().lineBreak : markImages().paragraph;
      m_output->Picture(m_graphics, picture, start, ReferenceY(run) + ((h - Pixels(picture)) * 3) / 4);
      return true;
    }
    case 12: {
      if (!m_showAll) return false;
      LONG record[4] = {0, 0, 0, -1};
      auto* support = static_cast<IQDrawSupport*>(m_column.drawSupport);
      const bool answered =
          support != nullptr && support->SectionEndingAt(m_extent.start + m_extent.length, record) == 0;
      const LONG kind = answered ? record[3] : -1;
      const std::u16string label = kind == 0   ? u"分节符(连续)"
                                   : kind == 2 ? u"分节符(下一页)"
                                   : kind == 3 ? u"分节符(偶数页)"
                                   : kind == 4 ? u"分节符(奇数页)"
                                               : u"节的结尾";
      BreakMark(run, label, true);
      return true;
    }
    case 14:
    case 15:
      if (!m_showAll) return false;
      BreakMark(run, ch == 14 ? u"分栏符" : u"分页符", false);
      return true;
    case 32:
      if (m_showSpaces) {
        const LONG side = Trunc(0.1 * h);
        FillStyle fill;
        fill.fore = 0xFF9B9B9B;
        m_output->Fill(m_graphics, fill, start + (run.width - side) / 2, ReferenceY(run) + (h - side) / 2, side, side);
      }
      ThroughLine(run);
      return false;
    default:
      return false;
  }
}

void CoreDrawer::TabMark(const Run& run, bool preview) {
  const LONG start = X(run.first);
  const LONG end = start + run.width;
  if (m_showTabs && !preview) {
    const LONG f = Pixels(markImages().tab);
    const LONG l = std::max(f, run.ascent + run.descent);
    m_output->Picture(m_graphics, markImages().tab, start + (end - f - start) / 2,
                      Trunc(ReferenceY(run) + (l - f) * 0.5918367346938774));
  }
  ThroughLine(run);
  const auto leader = static_cast<WCHAR>(run.rec.tabAlignment);
  if (leader == 0) return;
  const std::u16string one(1, leader);
  const LONG a = Trunc(m_output->MeasureText(m_graphics, one, run.font));
  if (a <= 0) return;
  const FontMetrics& m = run.drawn;
  const LONG y = ReferenceY(run) + m.lineHeight - m.descent - m.ascent;
  const ARGB colour = DimmedColour(m_graphics, run.colour, Dimmed());
  for (LONG j = 0, n = run.width / a; j < n; ++j) m_output->Text(m_graphics, one, run.font, colour, start + j * a, y);
}

void CoreDrawer::BreakMark(const Run& run, const std::u16string& label, bool section) {
  QGpFont* font = nullptr;
  const FontRequest request{180, 1, 0};
  if (m_fonts != nullptr) m_fonts->GetGraphicsFont(&request, &font);
  const LONG width = Trunc(m_output->MeasureText(m_graphics, label, font));
  const LONG picture = Pixels(markImages().paragraph);
  const LONG middle = m_line->y + m_line->height - picture;
  const LONG start = X(run.first);
  const LONG right = RightEdge();
  const auto dotted = [&](LONG from, LONG to) {
    if (section) {
      m_output->HoriLine(m_graphics, 2, 0xFF000000, 1, from, middle - m_pixel, to - from);
      m_output->HoriLine(m_graphics, 2, 0xFF000000, 1, from, middle + m_pixel, to - from);
    } else {
      m_output->HoriLine(m_graphics, 2, 0xFF000000, 1, from, middle, to - from);
    }
  };
  if (right - start > width) {
    const LONG left = Trunc((right + start - width) * 0.5);
    dotted(start, left);
    QGpMatrix* matrix = nullptr;
    QGpCreateMatrix(&matrix);
    QGpGetWorldTransform(m_graphics, matrix);
    float e[6] = {1, 0, 0, 1, 0, 0};
    QGpGetMatrixElements(matrix, e);
    QGpDeleteMatrix(matrix);
    LONG top = Trunc(middle - picture * std::hypot(e[2], e[3]));
    if (section) top -= m_pixel;
    m_output->Text(m_graphics, label, font, 8, left, top);
    dotted(left + width, right);
  } else {
    dotted(start, right);
  }
  if (font != nullptr) QGpDeleteFont(font);
}

}  // namespace

std::unique_ptr<GlyphOutput> NewDeviceGlyphOutput() { return std::make_unique<DeviceGlyphOutput>(); }

BYTE FontQualityFor(BOOL smoothing, UINT smoothingType) {
  if (!smoothing) return 3;
  return smoothingType == kFontSmoothingClearType ? 5 : 4;
}

BYTE SystemFontQuality() {
  // The smoothing type is asked only when smoothing is on; a system that
  // does not answer it smooths in grey.
  constexpr UINT kGetFontSmoothingType = 0x200A;
  BOOL smoothing = FALSE;
  if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0)) smoothing = FALSE;
  UINT type = 0;
  if (smoothing && !SystemParametersInfoW(kGetFontSmoothingType, 0, &type, 0)) type = 0;
  return FontQualityFor(smoothing, type);
}

RECT DeviceClipRect(const GpRect& bounds, const float e[6]) {
  const double xs[2] = {static_cast<double>(bounds.X), static_cast<double>(bounds.X) + bounds.Width};
  const double ys[2] = {static_cast<double>(bounds.Y), static_cast<double>(bounds.Y) + bounds.Height};
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (double x : xs) {
    for (double y : ys) {
      const double dx = x * e[0] + y * e[2] + e[4];
      const double dy = x * e[1] + y * e[3] + e[5];
      x0 = std::min(x0, dx), x1 = std::max(x1, dx);
      y0 = std::min(y0, dy), y1 = std::max(y1, dy);
    }
  }
  static constexpr double kLimit = 1 << 30;
  const auto fit = [](double v) { return static_cast<LONG>(std::clamp(std::floor(v), -kLimit, kLimit)); };
  const auto fitUp = [](double v) { return static_cast<LONG>(std::clamp(std::ceil(v), -kLimit, kLimit)); };
  return RECT{fit(x0), fit(y0), fitUp(x1), fitUp(y1)};
}

INT UnderlineStyle(LONG kind) {
  static constexpr INT kStyles[20] = {0, 1, 1, 3, 4, 0, 6, 7, 4, 9, 10, 11, 20, 23, 39, 55, 25, 26, 27, 43};
  return kind >= 0 && kind < 20 ? kStyles[kind] : 0;
}

LONG BorderExtra(LONG style, LONG w) {
  switch (style) {
    case 9: case 10: return 30;
    case 11: case 17: return 60;
    case 12: case 13: return 2 * (w / 2);
    case 14: return 4 * (w / 2);
    case 15: case 16: case 18: return 45;
    case 19: return 90;
    case 21: case 22: return w < 60 ? 15 : 30;
    default: return 0;
  }
}

void ColumnMatrix(LONG direction, LONG boxFlags, LONG x, LONG y, LONG w, LONG h, float out[6]) {
  const LONG d = (boxFlags & kBoxHorizontalOnly) ? 0 : (direction & ~0x08);
  const auto set = [out](float a, float b, float c, float e, LONG dx, LONG dy) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = e;
    out[4] = static_cast<float>(dx);
    out[5] = static_cast<float>(dy);
  };
  switch (d) {
    case 1:
    case 5: set(0, 1, -1, 0, x + h, y); break;
    case 2: set(-1, 0, 0, 1, x + w, y); break;
    case 3: set(0, -1, 1, 0, x, y + w); break;
    case 7: set(0, -1, -1, 0, x + h, y + w); break;
    default: set(1, 0, 0, 1, x, y); break;
  }
}

LONG AlignedAscent(const FontMetrics& m, LONG type) {
  switch (type) {
    case 0:
    case 4: return m.lineHeight - m.descent;
    case 1: return m.lineHeight - m.descent - m.ascent;
    case 2: return (m.externalLeading + m.lineHeight) / 2;
    case 3:
      return Trunc(m.lineHeight + m.externalLeading - (m.externalLeading + m.descent) / 2 - m.externalLeading * 0.21);
    default: return 0;
  }
}

LONG LineBaseline(LONG h, LONG s, LONG largestAscent, LONG rule) {
  switch (rule) {
    case 0: return largestAscent;
    case 1: return largestAscent + (h - s) / 2;
    case 2: return h + largestAscent - s;
    case 3: return Trunc(h * 0.2);
    case 4: return Trunc(h * 0.5);
    case 5: return Trunc(h * 0.8);
    default: return 0;
  }
}

COLORREF DeviceTextColour(DWORD colour, bool dimmed) {
  DWORD bgr = colour <= 31 ? GetSysColor(static_cast<int>(colour))
                           : ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  if (dimmed) {
    DWORD out = 0;
    for (int shift = 0; shift < 24; shift += 8) out |= ((((bgr >> shift) & 0xFF) + 255) / 2) << shift;
    bgr = out;
  }
  return bgr & 0xFFFFFF;
}

ARGB DimmedColour(QGpGraphics* graphics, ARGB colour, bool dimmed) {
  if (!dimmed) return colour;
  if (colour < 0x00FFFFFF) QGpColorDeCode(graphics, &colour);
  const DWORD alpha = std::max<DWORD>(1, (colour >> 24) >> 1);
  return (alpha << 24) | (colour & 0xFFFFFF);
}

HRESULT CreateCoreDrawer(IUnknown* westernCalcer, IUnknown* eastAsianCalcer, IQFontTable* fonts,
                         std::unique_ptr<GlyphOutput> output, IQCoreDrawer** out) {
  if (out == nullptr) return E_POINTER;
  *out = new CoreDrawer(westernCalcer, eastAsianCalcer, fonts, std::move(output));
  return S_OK;
}

}  // namespace vynlayout

HRESULT _TxCreateCoreDrawer(IUnknown* westernCalcer, IUnknown* eastAsianCalcer, IQFontTable* fonts,
                            IQCoreDrawer** out) {
  return vynlayout::CreateCoreDrawer(westernCalcer, eastAsianCalcer, fonts, vynlayout::NewDeviceGlyphOutput(), out);
}
