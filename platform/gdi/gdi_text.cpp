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
};

bool resolve(DeviceContext& dc, ResolvedFont& out) {
  auto* font = lookup<FontObject>(dc.state.font, OBJ_FONT);
  if (font) out.logfont = font->logfont;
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

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) return nullptr;
  auto f = std::make_unique<FontObject>();
  f->logfont = *lplf;
  // Vertical ('@') families do not exist here; the text is drawn upright.
  if (f->logfont.lfFaceName[0] == u'@') {
    std::copy(f->logfont.lfFaceName + 1, f->logfont.lfFaceName + LF_FACESIZE, f->logfont.lfFaceName);
    f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  }
  f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(insertObject(std::move(f)));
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
  double left = p.X, top = p.Y;
  const UINT align = dc->state.textAlign;
  if ((align & TA_CENTER) == TA_CENTER) left -= width / 2;
  else if (align & TA_RIGHT) left -= width;
  if ((align & TA_BASELINE) == TA_BASELINE) top -= ascent;
  else if (align & TA_BOTTOM) top -= height;
  if (align & TA_UPDATECP) {
    // Kept within the coordinate range: repeated text may push it past.
    const double next = dc->state.current.x + width / rf.scaleX;
    dc->state.current.x = static_cast<LONG>(std::lround(std::clamp(next, double{INT32_MIN}, double{INT32_MAX})));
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
  auto rgb = [](COLORREF c2, cairo_t* ctx) {
    cairo_set_source_rgb(ctx, (c2 & 0xFF) / 255.0, ((c2 >> 8) & 0xFF) / 255.0, ((c2 >> 16) & 0xFF) / 255.0);
  };
  if (dc->state.bkMode == OPAQUE) {
    cairo_rectangle(cr, left, top, width, height);
    rgb(dc->state.bkColor, cr);
    cairo_fill(cr);
  }
  rgb(dc->state.textColor, cr);
  cairo_translate(cr, left, top);
  font_engine::drawGlyphs(cr, layout, lpString, rf.logfont.lfQuality != 3 /* NONANTIALIASED_QUALITY */);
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
