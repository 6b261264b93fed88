// The core drawer: column matrices, run preparation and glyph-by-glyph text.

#include "writer/layout/core_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/gdi.h"
#include "text/lines/line_painter.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {

namespace {

constexpr DWORD kChpColour = 0xE000000C;
constexpr DWORD kChpEmphasis = 0xE0000013;
constexpr DWORD kChpEmphasisColour = 0xE0000015;
constexpr DWORD kPapCharAlignment = 0xE000001B;
constexpr DWORD kOptionMarks = 0xE0030005;
constexpr LONG kBoxHorizontalOnly = 0x200000;

LONG Trunc(double v) { return static_cast<LONG>(v); }

bool IsSmallLetter(WCHAR ch) { return ch >= u'a' && ch <= u'z'; }
bool IsSymbolArea(WCHAR ch) { return ch >= 0xF000 && ch <= 0xF0FF; }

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
};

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
      : m_western(western), m_eastAsian(eastAsian), m_fonts(fonts), m_output(std::move(output)) {}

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
  bool IsCJKFontIndex(LONG index);
  std::u16string FontName(LONG index);
  bool Dimmed() const { return m_context != nullptr && m_context->words[kPaintDimming] != 0; }
  LONG ReferenceY(const Run& run) const;

  IUnknown* m_western;
  IUnknown* m_eastAsian;
  IQFontTable* m_fonts;
  std::unique_ptr<GlyphOutput> m_output;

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
  if (column != nullptr) {
    column->GetBox(&box);
    column->GetViewRect(&view);
  }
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
    float size[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // the converter takes a rectangle
    tool->ConvertUnits(size, 2, 1.0f, 3, 0.05f, -1.0f);
    m_pixel = std::max<LONG>(1, Trunc(size[0]));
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
  if (column != nullptr) column->GetExtent(&m_extent);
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
  m_alignment = readLong(lineBag, kPapCharAlignment);
  LONG first = 0;
  while (runs->Next() == 0) {
    Run run;
    if (runs->Current(&run.rec) != 0) break;
    run.first = first;
    first += run.rec.positions;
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
  if (IsTextKind(run.rec.code) && run.caps) return Trunc(m_line->y + m_baseline - 0.8 * run.ascent);
  if (run.superSub != 0) {
    const double f = run.rec.code == kRunEastAsian ? (run.superSub > 0 ? 0.5 : 0.8) : (run.superSub > 0 ? 0.35 : 0.65);
    const LONG d = Trunc(run.read.ascent * f);
    const LONG baseline = m_line->y + run.rec.top + run.ascent + (run.superSub > 0 ? -d : d);
    return baseline + run.drawn.descent - run.drawn.lineHeight;
  }
  return m_line->y + run.rec.top;
}

void CoreDrawer::DrawCharacters(const Run& run) {
  const LONG kind = run.rec.code;
  const auto* text = static_cast<const WCHAR*>(run.rec.content);
  if (text == nullptr || run.rec.positions <= 0) return;
  LONG baseline = m_line->y + run.rec.top + run.ascent;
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
      QGpPen* pen = nullptr;
      QGpCreatePen1(argb, 1.0f, UnitWorld, &pen);
      QGpDrawRectangleI(m_graphics, pen, x, y, m_pixel, m_pixel);
      QGpDeletePen(pen);
    } else {
      QGpBrush* brush = nullptr;
      QGpCreateSolidFill(argb, &brush);
      QGpFillEllipseI(m_graphics, brush, x - s / 2, y - s / 2, s, s);
      QGpDeleteBrush(brush);
    }
  }
}

HRESULT CoreDrawer::DrawLine(void* graphics, const void* record) {
  m_graphics = static_cast<QGpGraphics*>(graphics);
  m_line = static_cast<const LineDrawRecord*>(record);
  if (m_line == nullptr) return S_OK;
  if (m_line->context != nullptr) m_context = m_line->context;
  PrepareRuns();
  GraphicsState state = 0;
  QGpSaveGraphics(m_graphics, &state);
  if ((m_direction & ~0x08) == 1) {
    QGpTranslateWorldTransform(m_graphics, 0.0f,
                               static_cast<REAL>(m_extent.height - m_line->height - 2 * m_line->y),
                               MatrixOrderPrepend);
  }
  for (const Run& run : m_runs) {
    if (IsTextKind(run.rec.code)) DrawCharacters(run);
  }
  QGpRestoreGraphics(m_graphics, state);
  FreeRuns();
  return S_OK;
}

HRESULT CoreDrawer::EndColumn(void* graphics) {
  m_graphics = static_cast<QGpGraphics*>(graphics);
  FreeRuns();
  if (m_savedTransform != nullptr) {
    QGpSetWorldTransform(m_graphics, m_savedTransform);
    QGpDeleteMatrix(m_savedTransform);
    m_savedTransform = nullptr;
  }
  m_line = nullptr;
  return S_OK;
}

}  // namespace

std::unique_ptr<GlyphOutput> NewDeviceGlyphOutput() { return std::make_unique<DeviceGlyphOutput>(); }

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
