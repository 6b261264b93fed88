#include "writer/model/pages/page_preview.h"

#include <algorithm>
#include <cmath>

#include "graphics/qgdi.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/pages/page_setup.h"
#include "writer/model/pages/text_columns.h"

namespace vyn {
namespace {

constexpr ARGB kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr ARGB kPaperColour = 5;  // palette entry 5 of the graphics layer
constexpr INT kGutterHatch = 49;

struct Rect {
  INT x, y, width, height;
};

// The drawing objects of one preview, deleted when it ends.
class PreviewCanvas {
 public:
  explicit PreviewCanvas(HDC hdc) {
    if (FAILED(QGpCreatePaintDevice(hdc, &m_device)) || m_device == nullptr) return;
    note(QGpCreateFromDevice(m_device, &m_graphics));
    if (m_graphics != nullptr) note(QGpCreatePen1(kBlack, 1.0f, UnitWorld, &m_pen));
  }
  ~PreviewCanvas() {
    if (m_pen != nullptr) QGpDeletePen(m_pen);
    if (m_graphics != nullptr) QGpDeleteGraphics(m_graphics);
    if (m_device != nullptr) m_device->Release();
  }
  PreviewCanvas(const PreviewCanvas&) = delete;
  PreviewCanvas& operator=(const PreviewCanvas&) = delete;

  bool usable() const { return m_graphics != nullptr && m_pen != nullptr; }
  void fill(ARGB colour, const Rect& r) {
    QGpBrush* brush = nullptr;
    note(QGpCreateSolidFill(colour, &brush));
    fillWith(brush, r);
  }
  void hatch(const Rect& r) {
    QGpBrush* brush = nullptr;
    note(QGpCreateHatchBrush(kGutterHatch, kBlack, kWhite, &brush));
    fillWith(brush, r);
  }
  void outline(const Rect& r) { note(QGpDrawRectangleI(m_graphics, m_pen, r.x, r.y, r.width, r.height)); }
  void line(INT x1, INT y1, INT x2, INT y2) { note(QGpDrawLineI(m_graphics, m_pen, x1, y1, x2, y2)); }
  GpStatus lastStatus() const { return m_status; }

 private:
  void fillWith(QGpBrush* brush, const Rect& r) {
    if (brush == nullptr) return;
    note(QGpFillRectangleI(m_graphics, brush, r.x, r.y, r.width, r.height));
    QGpDeleteBrush(brush);
  }
  void note(GpStatus status) {
    if (status != Ok) m_status = status;
  }

  PaintDevice* m_device = nullptr;
  QGpGraphics* m_graphics = nullptr;
  QGpPen* m_pen = nullptr;
  GpStatus m_status = Ok;
};

// Lines that suggest paragraphs: an indented first line, two full lines, a
// one-third line and an empty row, 4 pixels apart; dense: a full line every
// second pixel.
void drawTextLinePattern(PreviewCanvas& canvas, const Rect& r, bool horizontal, bool dense) {
  for (INT t = 0;; t += dense ? 2 : 4) {
    INT phase = dense ? 1 : (t / 4) % 5;
    if (horizontal) {
      INT y = r.y + t;
      if (y > r.y + r.height) break;
      if (phase == 0) canvas.line(r.x + 3, y, r.x + r.width, y);
      if (phase == 1 || phase == 2) canvas.line(r.x, y, r.x + r.width, y);
      if (phase == 3) canvas.line(r.x, y, r.x + r.width / 3, y);
    } else {
      INT x = r.x + r.width - t;
      if (x < r.x) break;
      if (phase == 0) canvas.line(x, r.y + 3, x, r.y + r.height);
      if (phase == 1 || phase == 2) canvas.line(x, r.y, x, r.y + r.height);
      if (phase == 3) canvas.line(x, r.y, x, r.y + r.height / 3);
    }
  }
}

void drawColumns(PreviewCanvas& canvas, PageSetup* setup, Rect text, float f, bool horizontal,
                 const PreviewOptions& options) {
  IDispatch* made = nullptr;
  if (FAILED(setup->get_TextColumns(&made)) || made == nullptr) return;
  TextColumns* columns = nullptr;
  made->QueryInterface(IID_TextColumns, reinterpret_cast<void**>(&columns));
  made->Release();
  if (columns == nullptr) return;
  LONG count = VYN_UNDEFINED;
  columns->get_Count(&count);
  if (count != VYN_UNDEFINED) {
    Rect r{text.x + 1, text.y + 1, text.width, text.height};
    for (LONG i = 1; i <= count; ++i) {
      TextColumn* column = nullptr;
      if (FAILED(columns->Item(i, &column)) || column == nullptr) continue;
      float width = 0, after = 0;
      column->get_Width(&width);
      if (i < count) column->get_SpaceAfter(&after);
      column->Release();
      if (i > 1) {
        if (horizontal)
          r.x += r.width + 1;
        else
          r.y += r.height + 1;
      }
      INT extent = i < count ? static_cast<INT>(width * f * 20)
                             : horizontal ? text.x + text.width - r.x + 1 : text.y + text.height - r.y + 1;
      (horizontal ? r.width : r.height) = extent;
      drawTextLinePattern(canvas, r, horizontal, options.denseLines);
      INT gap = static_cast<INT>(after * f * 20);
      if (horizontal) {
        r.x += r.width + 1;
        r.width = gap;
      } else {
        r.y += r.height + 1;
        r.height = gap;
      }
      if (options.separators && i < count) {
        if (horizontal)
          canvas.line(r.x + r.width / 2, r.y, r.x + r.width / 2, r.y + r.height);
        else
          canvas.line(r.x, r.y + r.height / 2, r.x + r.width, r.y + r.height / 2);
      }
    }
  }
  columns->Release();
}

}  // namespace

void drawPagePreview(PageSetup* setup, IQAttrSource* source, HDC hdc, const PreviewOptions& options) {
  const INT s0 = std::min(options.width, options.height) - 4;
  PreviewCanvas canvas(hdc);
  if (!canvas.usable() || source == nullptr) return;
  BagRef bag;
  if (FAILED(source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0)) || bag.get() == nullptr) return;
  auto value = [&](DWORD id) { return plainAttrValue(bag.get(), id); };
  LONG W = value(sect::kPageWidth), H = value(sect::kPageHeight);
  if (W == VYN_UNDEFINED || H == VYN_UNDEFINED) return;
  LONG longest = std::max(W, H);
  // A page without size (a damaged document) has no scale: nothing is drawn.
  if (longest <= 0 || s0 <= 0) return;
  const float f = static_cast<float>(s0) / static_cast<float>(longest);
  Rect page{static_cast<INT>((s0 - W * f) / 2 + 1), static_cast<INT>((s0 - H * f) / 2 + 1),
            static_cast<INT>(W * f), static_cast<INT>(H * f)};
  canvas.fill(kBlack, Rect{page.x + 3, page.y + 3, page.width, page.height});
  canvas.fill(kPaperColour, page);

  LONG flow = value(plainId(9));
  if (flow == VYN_UNDEFINED) return;
  const bool horizontal = flow == 0;
  LONG position = value(plainId(18)), gutter = value(plainId(17));
  if (position == VYN_UNDEFINED || gutter == VYN_UNDEFINED) return;
  Rect text = page;
  if (gutter >= 1) {
    float gp = gutter * f;
    INT g = static_cast<INT>(gp);
    Rect strip;
    if (position == 1) {
      strip = Rect{horizontal ? page.x : page.x + page.width - g, page.y, g, page.height};
      text.width -= g;
      if (horizontal) text.x += g;
    } else {
      strip = Rect{page.x, page.y, page.width, g};
      text.height -= g;
      text.y += g;
    }
    if (options.hatchGutter) canvas.hatch(strip);
  }
  canvas.outline(page);

  LONG left = value(sect::kLeftMargin), right = value(sect::kRightMargin), top = value(sect::kTopMargin),
       bottom = value(sect::kBottomMargin);
  if (left == VYN_UNDEFINED || right == VYN_UNDEFINED || top == VYN_UNDEFINED || bottom == VYN_UNDEFINED) return;
  text.x = static_cast<INT>(text.x + left * f);
  text.width = static_cast<INT>(static_cast<INT>(text.width - left * f) - right * f);
  text.y = static_cast<INT>(text.y + top * f);
  text.height = static_cast<INT>(static_cast<INT>(text.height - top * f) - bottom * f);

  DWORD inherited = 0;
  AttrValue record = AttrBagGetInherited(bag.get(), kSectColumns, &inherited);
  if (record == 0 || QCountedBufferSize(reinterpret_cast<const void*>(record)) == 0) return;
  drawColumns(canvas, setup, text, f, horizontal, options);
}

}  // namespace vyn
