// The previews of the bullets-and-numbering dialogs: a template's single
// level with three numbered items between grey context lines, an outline
// template with one line per level, or the word for "no list". Geometry is
// in preview units (points / 3.4482758); numbers are drawn at 10 points in
// the level font's families, run by run of one script class.

#include <algorithm>
#include <string>

#include "graphics/qgdi.h"
#include "writer/layout_lists.h"
#include "writer/list_levels.h"
#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_level_codes.h"
#include "writer/model/lists/list_previews.h"

namespace vyn {
namespace {

constexpr ARGB kBlack = 0xFF000000, kGrey = 0xFF808080;
constexpr float kPointsPerUnit = 3.4482758f;
constexpr float kNumberSize = 10.0f;
constexpr float kNoListSize = 36.0f;
constexpr GpUnit kPointUnit = static_cast<GpUnit>(3);
constexpr int kPreviewItems = 3;

// A graphics handle and the status of the last failing call: painting goes
// on after a failure.
class PreviewCanvas {
 public:
  explicit PreviewCanvas(QGpGraphics* graphics) : m_graphics(graphics) {}
  void bar(ARGB colour, INT x0, INT x1, INT y, INT height) {
    if (x1 <= x0) return;
    QGpBrush* brush = nullptr;
    note(QGpCreateSolidFill(colour, &brush));
    if (brush == nullptr) return;
    note(QGpFillRectangleI(m_graphics, brush, x0, y, x1 - x0, height));
    QGpDeleteBrush(brush);
  }
  // Draws text in family at (x, y); the advance in *width.
  void text(const std::u16string& run, const OLECHAR* family, float size, float x, float y, float* width) {
    *width = 0;
    QGpFont* font = nullptr;
    note(QGpCreateFontFromFamilyName(family, size, 0, kPointUnit, nullptr, &font));
    if (font == nullptr) return;
    QGpBrush* brush = nullptr;
    note(QGpCreateSolidFill(kBlack, &brush));
    GpRectF layout{x, y, 10000.0f, 1000.0f};
    GpRectF box{};
    note(QGpMeasureString(m_graphics, run.data(), static_cast<INT>(run.size()), font, &layout, nullptr, &box, nullptr,
                          nullptr));
    if (brush != nullptr) {
      note(QGpDrawString(m_graphics, run.data(), static_cast<INT>(run.size()), font, &layout, nullptr, brush));
      QGpDeleteBrush(brush);
    }
    QGpDeleteFont(font);
    *width = box.Width;
  }
  float measure(const std::u16string& run, const OLECHAR* family) {
    QGpFont* font = nullptr;
    note(QGpCreateFontFromFamilyName(family, kNumberSize, 0, kPointUnit, nullptr, &font));
    if (font == nullptr) return 0;
    GpRectF layout{0, 0, 10000.0f, 1000.0f};
    GpRectF box{};
    note(QGpMeasureString(m_graphics, run.data(), static_cast<INT>(run.size()), font, &layout, nullptr, &box, nullptr,
                          nullptr));
    QGpDeleteFont(font);
    return box.Width;
  }
  void centred(const OLECHAR* text, const OLECHAR* family, float size, const GpRectF& rect) {
    QGpFont* font = nullptr;
    QGpStringFormat* format = nullptr;
    QGpBrush* brush = nullptr;
    note(QGpCreateFontFromFamilyName(family, size, 0, kPointUnit, nullptr, &font));
    note(QGpCreateStringFormat(0, 0, &format));
    note(QGpCreateSolidFill(kBlack, &brush));
    if (format != nullptr) {
      note(QGpSetStringFormatAlign(format, StringAlignmentCenter));
      note(QGpSetStringFormatLineAlign(format, StringAlignmentCenter));
    }
    if (font != nullptr && brush != nullptr) {
      std::u16string s(text);
      note(QGpDrawString(m_graphics, s.data(), static_cast<INT>(s.size()), font, &rect, format, brush));
    }
    if (brush != nullptr) QGpDeleteBrush(brush);
    if (format != nullptr) QGpDeleteStringFormat(format);
    if (font != nullptr) QGpDeleteFont(font);
  }
  GpStatus status() const { return m_status; }

 private:
  void note(GpStatus status) {
    if (status != Ok) m_status = status;
  }
  QGpGraphics* m_graphics;
  GpStatus m_status = Ok;
};

struct LevelGeometry {
  float number = 0, text = 0, tab = 0;
  LONG alignment = 0;
  std::u16string families[3];  // Ascii, FarEast, Other
};

std::u16string taken(BSTR value) {
  std::u16string s = value != nullptr ? std::u16string(value, SysStringLen(value)) : std::u16string();
  SysFreeString(value);
  return s;
}

HRESULT geometryOf(ListLevels* levels, LONG index, LevelGeometry* geometry) {
  ListLevel* level = nullptr;
  HRESULT hr = levels->Item(index, &level);
  if (FAILED(hr)) return hr;
  FLOAT value = 0;
  level->get_NumberPosition(&value);
  geometry->number = value;
  level->get_TextPosition(&value);
  geometry->text = value;
  if (level->get_TabPosition(&value) == S_OK) geometry->tab = value;
  level->get_Alignment(&geometry->alignment);
  _Font* font = nullptr;
  hr = level->get_Font(&font);
  if (SUCCEEDED(hr) && font != nullptr) {
    BSTR name = nullptr;
    font->get_NameAscii(&name);
    geometry->families[0] = taken(name);
    name = nullptr;
    font->get_NameFarEast(&name);
    geometry->families[1] = taken(name);
    name = nullptr;
    font->get_NameOther(&name);
    geometry->families[2] = taken(name);
    font->Release();
  }
  level->Release();
  return hr;
}

// Draws text run by run of one script class; *width the whole advance.
HRESULT drawNumberText(PreviewCanvas& canvas, const std::u16string& text, const LevelGeometry& geometry, float x,
                       float y, float* width, bool measureOnly = false) {
  *width = 0;
  if (text.empty()) return S_FALSE;
  size_t start = 0;
  while (start < text.size()) {
    int cls = numberScriptClass(text[start]);
    size_t end = start + 1;
    while (end < text.size() && numberScriptClass(text[end]) == cls) ++end;
    const std::u16string& family = cls == 1 ? geometry.families[1] : cls == 0 ? geometry.families[0] : geometry.families[2];
    std::u16string run = text.substr(start, end - start);
    float advance = 0;
    if (measureOnly) {
      advance = canvas.measure(run, family.c_str());
    } else {
      canvas.text(run, family.c_str(), kNumberSize, x + *width, y, &advance);
    }
    *width += advance;
    start = end;
  }
  return S_OK;
}

// The number's x for its alignment: centred or right-aligned at the position.
float alignedX(PreviewCanvas& canvas, const std::u16string& text, const LevelGeometry& g, float x) {
  if (g.alignment != vynListLevelAlignCenter && g.alignment != vynListLevelAlignRight) return x;
  float width = 0;
  drawNumberText(canvas, text, g, 0, 0, &width, true);
  return g.alignment == vynListLevelAlignCenter ? x - width / 2 : x - width;
}

std::u16string numberText(const ListLevelRecord* records, LONG count, const unsigned* numbers, LONG level) {
  BSTR text = nullptr;
  if (FAILED(BuildListNumberText(records, count, numbers, static_cast<unsigned>(level), &text))) return {};
  return taken(text);
}

}  // namespace

std::vector<std::u16string> SingleLevelPreviewTexts(ListLevels* levels) {
  std::vector<std::u16string> texts;
  LevelBuffer buffer;
  unsigned numbers[kListLevelCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  LONG count = 0;
  if (levels == nullptr || FAILED(copyLevels(levels, buffer.records, numbers, &count)) || count < 1) return texts;
  for (int item = 0; item < kPreviewItems; ++item) {
    texts.push_back(numberText(buffer.records, count, numbers, 0));
    ++numbers[0];
  }
  return texts;
}

namespace {

void drawSingleLevel(ListLevels* levels, PreviewCanvas& canvas, INT x0, INT y0, INT width) {
  std::vector<std::u16string> texts = SingleLevelPreviewTexts(levels);
  if (texts.empty()) return;
  LevelGeometry g;
  geometryOf(levels, 1, &g);
  const INT left = x0 + 15;
  INT y = y0;
  auto context = [&] {
    for (int i = 0; i < 2; ++i) {
      canvas.bar(kGrey, left, x0 + width - 7, y + 6, 2);
      y += 11;
    }
  };
  context();
  for (const std::u16string& text : texts) {
    float x = alignedX(canvas, text, g, g.number / kPointsPerUnit + static_cast<float>(left));
    float d = 0;
    drawNumberText(canvas, text, g, x, static_cast<float>(y), &d);
    INT barStart = static_cast<INT>(std::max(g.tab / kPointsPerUnit + static_cast<float>(left), x + d + 3));
    canvas.bar(kBlack, barStart, x0 + width - 14, y + 6, 2);
    y += 11;
    canvas.bar(kBlack, static_cast<INT>(g.text / kPointsPerUnit) + left, x0 + width - 7, y + 6, 2);
    y += 11;
  }
  context();
}

void drawOutline(ListLevels* levels, LONG chosen, PreviewCanvas& canvas, INT x0, INT y0, INT width) {
  LevelBuffer buffer;
  unsigned numbers[kListLevelCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  LONG count = 0;
  if (FAILED(copyLevels(levels, buffer.records, numbers, &count))) return;
  INT y = y0 + 5;
  for (LONG f = 0; f < count; ++f) {
    LevelGeometry g;
    if (FAILED(geometryOf(levels, f + 1, &g))) continue;
    g.tab = std::max(g.tab, g.number);
    std::u16string text = numberText(buffer.records, count, numbers, f);
    if (text.empty()) continue;
    float x = alignedX(canvas, text, g, g.number / kPointsPerUnit + 15);
    float d = 0;
    drawNumberText(canvas, text, g, x, static_cast<float>(y), &d);
    INT barStart = static_cast<INT>(std::max(g.tab / kPointsPerUnit + 15, x + d + 3));
    if (f == chosen) {
      canvas.bar(kBlack, barStart, x0 + width - 7, y + 6, 3);
      y += 13;
      canvas.bar(kBlack, static_cast<INT>(g.text / kPointsPerUnit + 15), x0 + width - 7, y + 6, 3);
    } else {
      canvas.bar(kGrey, barStart, x0 + width - 7, y + 6, 3);
    }
    y += 13;
  }
}

}  // namespace

HRESULT DrawTemplatePreview(ListLevels* levels, LONG level, HDC dc, const RECT* rect) {
  if (rect == nullptr) return E_INVALIDARG;
  PaintDevice* device = nullptr;
  HRESULT hr = QGpCreatePaintDevice(dc, &device);
  if (FAILED(hr) || device == nullptr) return FAILED(hr) ? hr : E_FAIL;
  QGpGraphics* graphics = nullptr;
  GpStatus status = QGpCreateFromDevice(device, &graphics);
  if (graphics == nullptr) {
    device->Release();
    return status != Ok ? E_FAIL : S_OK;
  }
  PreviewCanvas canvas(graphics);
  const INT w = rect->right - rect->left, h = rect->bottom - rect->top;
  GpRect clip{rect->left + 2, rect->top + 2, w - 4, h - 4};
  QGpRegion* region = nullptr;
  if (QGpCreateRegionRectI(&clip, &region) == Ok && region != nullptr) {
    QGpSetClipRegion(graphics, region, CombineModeReplace);
    QGpDeleteRegion(region);
  }
  LONG count = 0;
  if (levels != nullptr) levels->get_Count(&count);
  if (levels == nullptr) {
    GpRectF box{static_cast<float>(clip.X), static_cast<float>(clip.Y), static_cast<float>(clip.Width),
                static_cast<float>(clip.Height)};
    canvas.centred(u"\u65E0", u"\u5B8B\u4F53", kNoListSize, box);
  } else if (count == 1) {
    drawSingleLevel(levels, canvas, rect->left + 4, rect->top + 4, w - 8);
  } else {
    drawOutline(levels, level - 1, canvas, rect->left + 4, rect->top + 4, w - 8);
  }
  QGpDeleteGraphics(graphics);
  device->Release();
  return canvas.status() == Ok ? S_OK : S_FALSE;
}

}  // namespace vyn
