// Font families, fonts and font collections: the handles, the vertical
// ('@') families that keep a logical font for the GDI text path, and the
// average character width.

#include <algorithm>
#include <vector>

#include "graphics/text_support.h"

using qgdi::nativeOf;

namespace {

// The generic families belong to the layer and live until it is unloaded.
struct GenericFamilies {
  QGpObject* families[3] = {};
  GenericFamilies() = default;
  GenericFamilies(const GenericFamilies&) = delete;
  GenericFamilies& operator=(const GenericFamilies&) = delete;
  ~GenericFamilies() {
    for (QGpObject* f : families) delete f;
  }
};

GenericFamilies g_generics;

GpStatus genericFamily(int which, GpStatus (*make)(GpFontFamily**), QGpFontFamily** out) {
  if (!out) return InvalidParameter;
  QGpObject*& slot = g_generics.families[which];
  if (!slot) {
    GpFontFamily* family = nullptr;
    const GpStatus st = make(&family);
    if (st != Ok) return st;
    slot = qgdi::newHandle(QGpKind::FontFamily, family);
    if (!slot) {
      GdipDeleteFontFamily(family);
      return OutOfMemory;
    }
  }
  *out = slot;
  return Ok;
}

// Lenient font creation: the handle always reaches the caller.
template <class Make>
GpStatus createFont(QGpFont** out, Make make) {
  if (!out) return InvalidParameter;
  auto* h = new (std::nothrow) QGpFontHandle;
  *out = h;
  if (!h) return Ok;
  GpFont* font = nullptr;
  const GpStatus st = make(h, &font);
  h->native = font;
  return st;
}

// The logical font of a vertical family: the whole name, the quality the
// GDI text path draws with and the weight and decorations of the style.
void fillVerticalLogfont(LOGFONTW& lf, const WCHAR* name, INT style) {
  lf = LOGFONTW{};
  const WCHAR* end = name;
  while (*end && end - name < LF_FACESIZE - 1) ++end;
  std::copy(name, end, lf.lfFaceName);
  lf.lfHeight = 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = PROOF_QUALITY;
  switch (style) {
    case FontStyleRegular:
      lf.lfWeight = FW_NORMAL;
      break;
    case FontStyleBold:
      lf.lfWeight = FW_BOLD;
      break;
    case FontStyleItalic:
      lf.lfItalic = 1;
      break;
    case FontStyleBoldItalic:
      lf.lfWeight = FW_BOLD;
      lf.lfItalic = 1;
      break;
    case FontStyleUnderline:
      lf.lfUnderline = 1;
      break;
    case FontStyleStrikeout:
      lf.lfStrikeOut = 1;
      break;
    default:
      break;
  }
}

HDC deviceContextOf(PaintDevice* device) {
  HDC hdc = nullptr;
  if (device) device->GetDeviceContext(&hdc);
  return hdc;
}

}  // namespace

namespace qgdi {

float fontPoints(const QGpFontHandle& font, QGpGraphicsHandle& graphics) {
  float points = font.size;
  if (font.unit != UnitPoint && graphics.tool) {
    float v[4] = {font.size, font.size, 0, 0};
    if (SUCCEEDED(graphics.tool->ConvertUnits(v, font.unit, 1.0f, UnitPoint, 1.0f, -1.0f))) points = v[1];
  }
  return points;
}

HFONT createFallbackFont(const QGpFontHandle& font, float points, HDC hdc) {
  LOGFONTW lf = font.logfont;
  lf.lfHeight = -MulDiv(static_cast<int>(points), GetDeviceCaps(hdc, LOGPIXELSY), 72);
  return CreateFontIndirectW(&lf);
}

INT textLength(const WCHAR* text, INT length) {
  if (length != -1 || !text) return length;
  INT n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace qgdi

// Families.

GpStatus QGpCreateFontFamilyFromName(const WCHAR* name, QGpFontCollection* collection, QGpFontFamily** out) {
  return qgdi::createLenient<GpFontFamily>(QGpKind::FontFamily, out, [&](GpFontFamily** f) {
    return GdipCreateFontFamilyFromName(name, nativeOf<GpFontCollection>(collection), f);
  });
}

GpStatus QGpCloneFontFamily(QGpFontFamily* family, QGpFontFamily** out) {
  if (!family || !out) return InvalidParameter;
  qgdi::createLenient<GpFontFamily>(QGpKind::FontFamily, out, [&](GpFontFamily** f) {
    return family->native ? GdipCloneFontFamily(nativeOf<GpFontFamily>(family), f) : Ok;
  });
  return Ok;
}

GpStatus QGpDeleteFontFamily(QGpFontFamily* family) {
  QGpRelease(family);
  return Ok;
}

GpStatus QGpGetGenericFontFamilySansSerif(QGpFontFamily** out) {
  return genericFamily(0, GdipGetGenericFontFamilySansSerif, out);
}
GpStatus QGpGetGenericFontFamilySerif(QGpFontFamily** out) { return genericFamily(1, GdipGetGenericFontFamilySerif, out); }
GpStatus QGpGetGenericFontFamilyMonospace(QGpFontFamily** out) {
  return genericFamily(2, GdipGetGenericFontFamilyMonospace, out);
}

// Fonts.

GpStatus QGpCreateFont(QGpFontFamily* family, REAL emSize, INT style, GpUnit unit, QGpFont** out) {
  return createFont(out, [&](QGpFontHandle*, GpFont** f) {
    return GdipCreateFont(nativeOf<GpFontFamily>(family), emSize, style, unit, f);
  });
}

GpStatus QGpCreateFontFromFamilyName(const WCHAR* name, REAL emSize, INT style, GpUnit unit, QGpFontCollection* collection,
                                     QGpFont** out) {
  return createFont(out, [&](QGpFontHandle* h, GpFont** f) {
    if (name && name[0] == u'@') {
      h->size = emSize;
      h->unit = unit;
      fillVerticalLogfont(h->logfont, name, style);
      return Ok;
    }
    GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(name, nativeOf<GpFontCollection>(collection), &family) != Ok || !family) {
      family = nullptr;
      GdipGetGenericFontFamilySansSerif(&family);
    }
    const GpStatus st = GdipCreateFont(family, emSize, style, unit, f);
    if (family) GdipDeleteFontFamily(family);
    return st;
  });
}

GpStatus QGpCreateFontFromLogfontW(PaintDevice* device, const LOGFONTW* logfont, QGpFont** out) {
  return createFont(out, [&](QGpFontHandle*, GpFont** f) {
    if (!device) return InvalidParameter;
    return GdipCreateFontFromLogfontW(deviceContextOf(device), logfont, f);
  });
}

GpStatus QGpCreateFontFromLogfontA(PaintDevice*, const LOGFONTA*, QGpFont**) { return NotImplemented; }

GpStatus QGpCreateFontFromDevice(PaintDevice* device, QGpFont** out) {
  return createFont(out, [&](QGpFontHandle*, GpFont** f) {
    if (!device) return InvalidParameter;
    return GdipCreateFontFromDC(deviceContextOf(device), f);
  });
}

GpStatus QGpCloneFont(QGpFont* font, QGpFont** out) {
  if (!font || !out) return InvalidParameter;
  return createFont(out, [&](QGpFontHandle*, GpFont** f) { return GdipCloneFont(nativeOf<GpFont>(font), f); });
}

GpStatus QGpDeleteFont(QGpFont* font) {
  QGpRelease(font);
  return Ok;
}

GpStatus QGpGetFamily(QGpFont* font, QGpFontFamily** out) {
  if (!font || !out) return InvalidParameter;
  GpFontFamily* family = nullptr;
  if (GdipGetFamily(nativeOf<GpFont>(font), &family) != Ok || !family) return InvalidParameter;
  const GpStatus st = qgdi::createLenient<GpFontFamily>(QGpKind::FontFamily, out,
                                                        [&](GpFontFamily** f) { return GdipCloneFontFamily(family, f); });
  GdipDeleteFontFamily(family);
  return st;
}

GpStatus QGpGetFontSize(QGpFont* font, REAL* size) {
  QGpFontHandle* f = qgdi::fontOf(font);
  if (!f || !size) return InvalidParameter;
  if (f->native) GdipGetFontSize(nativeOf<GpFont>(f), &f->size);
  *size = f->size;
  return Ok;
}

GpStatus QGpGetFontUnit(QGpFont* font, GpUnit* unit) {
  QGpFontHandle* f = qgdi::fontOf(font);
  if (!f || !unit) return InvalidParameter;
  if (f->native) GdipGetFontUnit(nativeOf<GpFont>(f), &f->unit);
  *unit = f->unit;
  return Ok;
}

GpStatus QGpGetFontHeight(QGpFont* font, QGpGraphics* graphics, REAL* height) {
  if (!font || !height) return InvalidParameter;
  GdipGetFontHeight(nativeOf<GpFont>(font), nativeOf<GpGraphics>(graphics), height);
  return Ok;
}

GpStatus QGpGetLogFontA(QGpFont* font, QGpGraphics* graphics, LOGFONTA* logfont) {
  return qgdi::forward(GdipGetLogFontA, font, graphics, logfont);
}

GpStatus QGpGetLogFontW(QGpFont* font, QGpGraphics* graphics, LOGFONTW* logfont) {
  return qgdi::forward(GdipGetLogFontW, font, graphics, logfont);
}

GpStatus QGpGetFontWidth(QGpFont* font, QGpGraphics* graphics, REAL* width) {
  QGpFontHandle* f = qgdi::fontOf(font);
  if (!f || !width) return InvalidParameter;
  QGpGraphicsHandle* g = qgdi::graphicsOf(graphics);
  if (!g) {
    *width = 2.0f;
    return Ok;
  }
  // A graphics made on an image has no device context of its own; a memory
  // device context of the screen's 96 dpi measures for it.
  HDC hdc = deviceContextOf(g->device);
  HDC memory = nullptr;
  if (!hdc) hdc = memory = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  HFONT gdiFont = nullptr;
  if (f->native) {
    if (GdipGetLogFontW(nativeOf<GpFont>(f), nativeOf<GpGraphics>(g), &lf) == Ok) gdiFont = CreateFontIndirectW(&lf);
  } else {
    gdiFont = qgdi::createFallbackFont(*f, qgdi::fontPoints(*f, *g), hdc);
  }
  float w = 0;
  if (gdiFont && hdc) {
    HGDIOBJ old = SelectObject(hdc, gdiFont);
    TEXTMETRICA tm{};
    if (GetTextMetricsA(hdc, &tm)) w = static_cast<float>(tm.tmAveCharWidth);
    SelectObject(hdc, old);
  }
  if (gdiFont) DeleteObject(gdiFont);
  if (memory) DeleteDC(memory);
  float pt[2] = {w, w};
  GpUnit pageUnit = UnitPixel;
  REAL pageScale = 1;
  GdipGetPageUnit(nativeOf<GpGraphics>(g), &pageUnit);
  GdipGetPageScale(nativeOf<GpGraphics>(g), &pageScale);
  if (g->tool) g->tool->ConvertUnitsPointF(pt, UnitPixel, 1.0f, pageUnit, pageScale, -1.0f);
  *width = pt[0];
  return Ok;
}

// Collections.

namespace {

GpStatus newCollection(QGpKind kind, GpStatus (*make)(GpFontCollection**), QGpFontCollection** out) {
  if (!out) return InvalidParameter;
  QGpObject* h = qgdi::newHandle(kind);
  *out = h;
  if (!h) return GenericError;
  GpFontCollection* c = nullptr;
  make(&c);
  h->native = c;
  return Ok;
}

GpStatus deleteCollection(QGpFontCollection** collection) {
  if (!collection) return InvalidParameter;
  QGpRelease(*collection);
  *collection = nullptr;
  return Ok;
}

}  // namespace

GpStatus QGpNewInstalledFontCollection(QGpFontCollection** out) {
  return newCollection(QGpKind::InstalledFontCollection, GdipNewInstalledFontCollection, out);
}

GpStatus QGpNewPrivateFontCollection(QGpFontCollection** out) {
  return newCollection(QGpKind::PrivateFontCollection, GdipNewPrivateFontCollection, out);
}

GpStatus QGpDeleteInstalledFontCollection(QGpFontCollection** collection) { return deleteCollection(collection); }
GpStatus QGpDeletePrivateFontCollection(QGpFontCollection** collection) { return deleteCollection(collection); }

GpStatus QGpGetFontCollectionFamilyList(QGpFontCollection* collection, INT count, QGpFontFamily** families, INT* found) {
  if (!collection || count <= 0 || !families || !found) return InvalidParameter;
  *found = 0;
  std::vector<GpFontFamily*> natives;
  try {
    natives.assign(static_cast<size_t>(count), nullptr);
  } catch (const std::bad_alloc&) {
    return OutOfMemory;
  }
  INT n = 0;
  const GpStatus st = GdipGetFontCollectionFamilyList(nativeOf<GpFontCollection>(collection), count, natives.data(), &n);
  if (st != Ok) return st;
  n = std::clamp(n, 0, count);
  // The families listed are new objects: each handle takes one over.
  for (INT i = 0; i < n; ++i) {
    qgdi::createLenient<GpFontFamily>(QGpKind::FontFamily, &families[i], [&](GpFontFamily** f) {
      *f = natives[i];
      natives[i] = nullptr;
      return Ok;
    });
  }
  for (GpFontFamily* left : natives)
    if (left) GdipDeleteFontFamily(left);
  *found = n;
  return st;
}

#define QGP_DEFINE_FORWARDER(name, gdip, params, args) \
  GpStatus name params { return qgdi::forward(gdip, QGP_EXPAND args); }
#define QGP_DEFINE_REQUIRED(name, gdip, params, args) \
  GpStatus name params { return qgdi::forwardRequired(gdip, QGP_EXPAND args); }
#define QGP_DEFINE_CHECKED(name, gdip, params, args) \
  GpStatus name params { return qgdi::forwardChecked(gdip, QGP_EXPAND args); }
#define QGP_EXPAND(...) __VA_ARGS__

QGP_TEXT_PATH_FORWARDERS(QGP_DEFINE_FORWARDER)
QGP_TEXT_REQUIRED_FORWARDERS(QGP_DEFINE_REQUIRED)
QGP_TEXT_CHECKED_GETTERS(QGP_DEFINE_CHECKED)
