// GDI fonts and text: logical fonts resolved to faces through the font
// engine, metrics, extents and TextOutW on device contexts.

#include <algorithm>
#include <cmath>

#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdiplus_text.h"

using namespace gdi_impl;
using font_engine::Face;

namespace {

// The face and em height (device pixels) a DC's selected font stands for.
struct ResolvedFont {
  Face* face = nullptr;
  double em = 16;
  double scaleY = 1;  // device pixels per logical unit, vertically
  double scaleX = 1;
  LOGFONTW logfont{};
  bool vertical = false;
};

bool resolve(DeviceContext& dc, ResolvedFont& out) {
  auto* font = lookup<FontObject>(dc.state.font, OBJ_FONT);
  if (font) {
    out.logfont = font->logfont;
    out.vertical = font->vertical;
  }
  const LOGFONTW& lf = out.logfont;
  std::u16string name(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  auto family = name.empty() ? nullptr : font_engine::findFamily(name);
  if (!family) family = font_engine::genericFamily(0);
  if (!family) return false;
  INT style = 0;
  if (lf.lfWeight >= 600) style |= FontStyleBold;
  if (lf.lfItalic) style |= FontStyleItalic;
  out.face = font_engine::faceFor(*family, style);
  if (!out.face) return false;
  const gdiplus_impl::Matrix m = logicalToDevice(dc);
  out.scaleY = std::fabs(m.m22) > 0 ? std::fabs(m.m22) : 1;
  out.scaleX = std::fabs(m.m11) > 0 ? std::fabs(m.m11) : 1;
  const Face& f = *out.face;
  if (lf.lfHeight < 0) {
    out.em = -lf.lfHeight * out.scaleY;
  } else if (lf.lfHeight > 0) {
    out.em = lf.lfHeight * out.scaleY * f.unitsPerEm / std::max(1, f.winAscent + f.winDescent);
  } else {
    out.em = 12.0 * dc.dpiY / 72.0;
  }
  return true;
}

font_engine::Layout lineLayout(const ResolvedFont& rf, LPCWSTR text, int c, double x, double y) {
  font_engine::Format fmt;
  fmt.typographic = true;
  fmt.flags = StringFormatFlagsNoWrap | StringFormatFlagsMeasureTrailingSpaces;
  return font_engine::layoutText(rf.face, rf.em, text, c, {static_cast<REAL>(x), static_cast<REAL>(y), 0, 0}, fmt);
}

double cellHeight(const ResolvedFont& rf) {
  return std::round(rf.em * (rf.face->winAscent + rf.face->winDescent) / rf.face->unitsPerEm);
}

double extentWidth(const font_engine::Layout& layout) { return layout.lines.empty() ? 0 : layout.lines.front().width; }

template <class TM>
void fillMetrics(DeviceContext& dc, const ResolvedFont& rf, TM* tm) {
  const Face& f = *rf.face;
  const double s = rf.em / f.unitsPerEm;
  const double height = cellHeight(rf);
  const double ascent = std::round(f.winAscent * s);
  auto logical = [&](double v) { return static_cast<LONG>(std::lround(v / rf.scaleY)); };
  *tm = TM{};
  tm->tmHeight = logical(height);
  tm->tmAscent = logical(ascent);
  tm->tmDescent = tm->tmHeight - tm->tmAscent;
  tm->tmInternalLeading = logical(height - std::round(rf.em));
  tm->tmExternalLeading = std::max<LONG>(0, logical(std::round(f.lineSpacing * s) - height));
  tm->tmAveCharWidth = static_cast<LONG>(std::lround(f.avgCharWidth * s / rf.scaleX));
  tm->tmMaxCharWidth = static_cast<LONG>(std::lround(f.maxAdvance * s / rf.scaleX));
  tm->tmWeight = rf.logfont.lfWeight ? rf.logfont.lfWeight : FW_NORMAL;
  tm->tmItalic = rf.logfont.lfItalic;
  tm->tmUnderlined = rf.logfont.lfUnderline;
  tm->tmStruckOut = rf.logfont.lfStrikeOut;
  tm->tmDigitizedAspectX = dc.dpiX;
  tm->tmDigitizedAspectY = dc.dpiY;
  tm->tmFirstChar = 0x20;
  tm->tmDefaultChar = '?';
  tm->tmBreakChar = ' ';
  // Vector, TrueType; the low bit set means variable pitch.
  tm->tmPitchAndFamily = static_cast<BYTE>(0x06 | (FT_IS_FIXED_WIDTH(f.ft) ? 0 : 1));
  tm->tmCharSet = rf.logfont.lfCharSet;
}

// East Asian characters, which a vertical family turns: the CJK blocks,
// Hangul, the compatibility and full-width forms and the supplementary
// ideograph planes.
bool turnsUpright(char32_t ch) {
  return (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
         (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x20000 && ch <= 0x3FFFF);
}

char32_t codePointAt(const char16_t* text, int length, int i) {
  const char16_t a = text[i];
  if (a >= 0xD800 && a < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
    return 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  return a;
}

// Draws a line's glyphs for a vertical family: each East Asian glyph turned a
// quarter left about the centre of its cell (its advance by the cell
// height), the others as they are.
void drawVertically(cairo_t* cr, const font_engine::Layout& layout, const char16_t* text, int length, double width,
                    double height, bool antialias) {
  for (size_t k = 0; k < layout.glyphs.size(); ++k) {
    font_engine::Layout one = layout;
    one.glyphs.assign(1, layout.glyphs[k]);
    const font_engine::PlacedGlyph& g = layout.glyphs[k];
    if (g.charIndex < 0 || !turnsUpright(codePointAt(text, length, g.charIndex))) {
      font_engine::drawGlyphs(cr, one, text, antialias);
      continue;
    }
    const double next = k + 1 < layout.glyphs.size() ? layout.glyphs[k + 1].x : width;
    const double cx = g.x + std::max(0.0, next - g.x) / 2, cy = height / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 2);
    cairo_translate(cr, -cx, -cy);
    font_engine::drawGlyphs(cr, one, text, antialias);
    cairo_restore(cr);
  }
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) return nullptr;
  auto f = std::make_unique<FontObject>();
  f->logfont = *lplf;
  // A vertical ('@') family is its horizontal family with East Asian glyphs
  // turned when drawn.
  if (f->logfont.lfFaceName[0] == u'@') {
    std::copy(f->logfont.lfFaceName + 1, f->logfont.lfFaceName + LF_FACESIZE, f->logfont.lfFaceName);
    f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
    f->vertical = true;
  }
  f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(insertObject(std::move(f)));
}

HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  LOGFONTW lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  lf.lfItalic = static_cast<BYTE>(bItalic);
  lf.lfUnderline = static_cast<BYTE>(bUnderline);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  if (pszFaceName) {
    for (int i = 0; i < LF_FACESIZE - 1 && pszFaceName[i]; ++i) lf.lfFaceName[i] = pszFaceName[i];
  }
  return CreateFontIndirectW(&lf);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* lptm) {
  DeviceContext* dc = lookupDC(hdc);
  ResolvedFont rf;
  if (!dc || !lptm || !resolve(*dc, rf)) return FALSE;
  fillMetrics(*dc, rf, lptm);
  lptm->tmLastChar = 0xFF;
  return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* lptm) {
  DeviceContext* dc = lookupDC(hdc);
  ResolvedFont rf;
  if (!dc || !lptm || !resolve(*dc, rf)) return FALSE;
  fillMetrics(*dc, rf, lptm);
  lptm->tmLastChar = 0xFFFF;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, SIZE* psizl) {
  DeviceContext* dc = lookupDC(hdc);
  ResolvedFont rf;
  if (!dc || !psizl || c < 0 || (c > 0 && !lpString) || !resolve(*dc, rf)) return FALSE;
  const font_engine::Layout layout = lineLayout(rf, lpString ? lpString : u"", c, 0, 0);
  psizl->cx = static_cast<LONG>(std::lround(extentWidth(layout) / rf.scaleX));
  psizl->cy = static_cast<LONG>(std::lround(cellHeight(rf) / rf.scaleY));
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  DeviceContext* dc = lookupDC(hdc);
  ResolvedFont rf;
  if (!dc || !dc->surface || c < 0 || (c > 0 && !lpString) || !resolve(*dc, rf)) return FALSE;
  if (c == 0) return TRUE;
  POINT at{x, y};
  if (dc->state.textAlign & TA_UPDATECP) at = dc->state.current;
  const GpPointF p = logicalToDevice(*dc).apply({static_cast<REAL>(at.x), static_cast<REAL>(at.y)});
  font_engine::Layout layout = lineLayout(rf, lpString, c, 0, 0);
  const double width = extentWidth(layout), height = cellHeight(rf);
  const double ascent = std::round(rf.em * rf.face->winAscent / rf.face->unitsPerEm);
  // Offsets from the reference point along the (turned) baseline and across.
  double dx = 0, dy = 0;
  const UINT align = dc->state.textAlign;
  if ((align & TA_CENTER) == TA_CENTER) dx = -width / 2;
  else if (align & TA_RIGHT) dx = -width;
  if ((align & TA_BASELINE) == TA_BASELINE) dy = -ascent;
  else if (align & TA_BOTTOM) dy = -height;
  // Counter-clockwise on the device, whose y runs down.
  const double turn = -rf.logfont.lfEscapement * M_PI / 1800.0;
  if (align & TA_UPDATECP) {
    // Kept within the coordinate range: repeated text may push it past.
    const auto keep = [](double v) {
      return static_cast<LONG>(std::lround(std::clamp(v, double{INT32_MIN}, double{INT32_MAX})));
    };
    dc->state.current.x = keep(dc->state.current.x + width * std::cos(turn) / rf.scaleX);
    dc->state.current.y = keep(dc->state.current.y + width * std::sin(turn) / rf.scaleY);
  }
  cairo_t* cr = cairo_create(dc->surface);
  cairo_scale(cr, dc->surfaceScale, dc->surfaceScale);
  if (dc->state.clip) {
    if (gdiplus_impl::regionIsIntersectionOnly(dc->state.clip)) {
      gdiplus_impl::clipCairoToRegion(cr, dc->state.clip);
    } else {
      // Text under a combined clip keeps to the clip's bounds.
      const gdiplus_impl::RectD b = gdiplus_impl::regionBounds(dc->state.clip);
      cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      cairo_clip(cr);
    }
  }
  cairo_translate(cr, p.X, p.Y);
  if (turn != 0) cairo_rotate(cr, turn);
  cairo_translate(cr, dx, dy);
  auto rgb = [](COLORREF c2, cairo_t* ctx) {
    cairo_set_source_rgb(ctx, (c2 & 0xFF) / 255.0, ((c2 >> 8) & 0xFF) / 255.0, ((c2 >> 16) & 0xFF) / 255.0);
  };
  if (dc->state.bkMode == OPAQUE) {
    cairo_rectangle(cr, 0, 0, width, height);
    rgb(dc->state.bkColor, cr);
    cairo_fill(cr);
  }
  rgb(dc->state.textColor, cr);
  const bool antialias = rf.logfont.lfQuality != 3 /* NONANTIALIASED_QUALITY */;
  if (rf.vertical) {
    drawVertically(cr, layout, lpString, c, width, height, antialias);
  } else {
    font_engine::drawGlyphs(cr, layout, lpString, antialias);
  }
  if (rf.logfont.lfUnderline || rf.logfont.lfStrikeOut) {
    const double s = rf.em / rf.face->unitsPerEm;
    if (rf.logfont.lfUnderline)
      cairo_rectangle(cr, 0, ascent - rf.face->underlinePosition * s, width, std::max(1.0, rf.face->underlineThickness * s));
    if (rf.logfont.lfStrikeOut)
      cairo_rectangle(cr, 0, ascent - rf.face->strikeoutPosition * s, width, std::max(1.0, rf.face->strikeoutSize * s));
    cairo_fill(cr);
  }
  const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  return ok ? TRUE : FALSE;
}
