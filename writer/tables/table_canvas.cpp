#include "writer/tables/table_canvas.h"

#include "platform/gdi/gdiplus_types.h"

namespace vyntables {

GdiCanvas::GdiCanvas(QGpGraphics* graphics) : m_graphics(graphics) { QGpAddRef(graphics); }

GdiCanvas::~GdiCanvas() {
  if (m_saved) restoreClip();
  QGpDeleteGraphics(m_graphics);
}

void GdiCanvas::fill(QGpBrush* brush, LONG x, LONG y, LONG width, LONG height) {
  if (brush == nullptr) return;
  keep(QGpFillRectangleI(m_graphics, brush, x, y, width, height));
  keep(QGpDeleteBrush(brush));
}

void GdiCanvas::fillSolid(DWORD colour, LONG x, LONG y, LONG width, LONG height) {
  QGpBrush* brush = nullptr;
  keep(QGpCreateSolidFill(colour, &brush));
  fill(brush, x, y, width, height);
}

void GdiCanvas::fillHatch(LONG style, DWORD foreground, DWORD background, LONG x, LONG y, LONG width, LONG height) {
  QGpBrush* brush = nullptr;
  keep(QGpCreateHatchBrush(style, foreground, background, &brush));
  fill(brush, x, y, width, height);
}

void GdiCanvas::invert(LONG x, LONG y, LONG width, LONG height) {
  keep(QGpInvertRectangleI(m_graphics, x, y, width, height));
}

void GdiCanvas::clipTo(LONG x, LONG y, LONG width, LONG height) {
  if (m_saved == nullptr) keep(QGpGetClip(m_graphics, &m_saved));
  keep(QGpSetClipRectI(m_graphics, x, y, width, height, CombineModeIntersect));
}

void GdiCanvas::restoreClip() {
  if (m_saved == nullptr) return;
  keep(QGpSetClipRegion(m_graphics, m_saved, CombineModeReplace));
  keep(QGpDeleteRegion(m_saved));
  m_saved = nullptr;
}

}  // namespace vyntables
