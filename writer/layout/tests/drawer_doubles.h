#pragma once

// Doubles shared by the core drawer's tests and benchmark: a 64-attribute bag
// type (attributes 51 to 55, the paragraph borders, are counted buffers), a
// line's runs given as a list, the document's font table with two faces, an
// image to draw on in twips and a stream page of one column.

#include <array>
#include <string>
#include <vector>

#include "graphics/qgdi.h"
#include "office/attr_bag.h"
#include "office/font_table.h"
#include "text/lines.h"
#include "text/lines/line_painter.h"
#include "text/lines/stream_page.h"

namespace vynlayout::test {

inline const AttrDefTable* drawerBagTable() {
  static const std::array<AttrDef, 64> defs = [] {
    std::array<AttrDef, 64> out{};
    for (DWORD n = 0; n < 64; ++n) {
      DWORD id = n == 0 ? kAttrBaseId : (0xE0000000 | n);
      if (n >= 51 && n <= 55) id = n;
      out[n] = {id, 0};
    }
    return out;
  }();
  static const AttrDefTable table = {64, defs.data()};
  return &table;
}

struct ListedRun {
  LONG code;
  std::u16string text;
  QAttrBag* bag;
  WCHAR leader = 0;
  LONG stateBits = 0;
  IUnknown* object = nullptr;  // object runs
};

// The runs of one line, from a list the caller keeps alive.
class ListedRuns final : public IQRunEnum {
 public:
  ListedRuns(const std::vector<ListedRun>* runs, QAttrBag* paragraph) : m_runs(runs), m_paragraph(paragraph) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE Next() override { return ++m_at < static_cast<LONG>(m_runs->size()) ? 0 : 1; }
  LONG STDMETHODCALLTYPE Current(RunRecord* out) override {
    if (m_at < 0 || m_at >= static_cast<LONG>(m_runs->size())) return 1;
    const ListedRun& r = (*m_runs)[static_cast<size_t>(m_at)];
    *out = RunRecord{static_cast<LONG>(r.text.size()), r.code, r.bag, r.text.data(), 0, r.leader, r.stateBits, 0,
                     r.object};
    return 0;
  }
  HRESULT STDMETHODCALLTYPE Line(QAttrBag** attributes, LONG* rule) override {
    *attributes = m_paragraph;
    *rule = 0;
    return S_OK;
  }

 private:
  const std::vector<ListedRun>* m_runs;
  QAttrBag* m_paragraph;
  LONG m_at = -1;
};

// The document's font table holding "Tahoma" (0) and "Noto Sans CJK SC" (1);
// null when it cannot be made.
inline IQFontTable* newTwoFaceFontTable() {
  IQFontTable* fonts = nullptr;
  if (FAILED(_qmx_CreateFontTable(&fonts)) || fonts == nullptr) return nullptr;
  for (const char16_t* name : {u"Tahoma", u"Noto Sans CJK SC"}) {
    FontDescription description{};
    const std::u16string n(name);
    std::copy(n.begin(), n.end(), description.name);
    LONG index = -1;
    fonts->FindFont(&description, &index);
  }
  return fonts;
}

// The graphics' world transform (m11, m12, m21, m22, dx, dy).
inline std::array<float, 6> worldTransform(QGpGraphics* g) {
  std::array<float, 6> e{};
  QGpMatrix* m = nullptr;
  if (QGpCreateMatrix(&m) != Ok) return e;
  QGpGetWorldTransform(g, m);
  QGpGetMatrixElements(m, e.data());
  QGpDeleteMatrix(m);
  return e;
}

// A white 32bppARGB image with a graphics on it whose logical unit is the
// twip (points at scale 0.05).
class TwipsCanvas {
 public:
  TwipsCanvas(INT width, INT height) {
    QGpCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &m_bitmap);
    if (m_bitmap != nullptr) QGpGetImageGraphicsContext(m_bitmap, &m_graphics);
    if (m_graphics == nullptr) return;
    QGpGraphicsClear(m_graphics, 0xFFFFFFFF);
    QGpSetPageUnit(m_graphics, UnitPoint);
    QGpSetPageScale(m_graphics, 0.05f);
  }
  ~TwipsCanvas() {
    if (m_graphics != nullptr) QGpDeleteGraphics(m_graphics);
    if (m_bitmap != nullptr) QGpDisposeImage(m_bitmap);
  }
  TwipsCanvas(const TwipsCanvas&) = delete;
  TwipsCanvas& operator=(const TwipsCanvas&) = delete;
  QGpGraphics* graphics() const { return m_graphics; }
  // Hands the image over; the caller disposes of it.
  QGpImage* take() {
    if (m_graphics != nullptr) QGpDeleteGraphics(m_graphics);
    m_graphics = nullptr;
    QGpImage* out = m_bitmap;
    m_bitmap = nullptr;
    return out;
  }

 private:
  QGpImage* m_bitmap = nullptr;
  QGpGraphics* m_graphics = nullptr;
};

// A stream page of one column with the box; the column's view is the box's
// size.
class OneColumnPage {
 public:
  explicit OneColumnPage(const ColumnBox& box) : m_page(textengine::NewStreamPage()) {
    m_column = new LinePainter(m_page, 0);
    m_page->columns.push_back(m_column);
    m_page->cursor = 1;
    m_column->Reset(box, nullptr);
    ColumnRect view{0, 0, box.width, box.height};
    m_column->SetViewRect(&view);
  }
  ~OneColumnPage() { textengine::DestroyStreamPage(m_page); }
  OneColumnPage(const OneColumnPage&) = delete;
  OneColumnPage& operator=(const OneColumnPage&) = delete;
  LinePainter* column() const { return m_column; }

 private:
  StreamPage* m_page;
  LinePainter* m_column = nullptr;
};

}  // namespace vynlayout::test
