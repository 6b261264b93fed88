#include "shell/controls/frame_drawing.h"

#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/user/metrics.h"

namespace shell {

int GdiPenCanvas::saveState() { return SaveDC(m_dc); }

bool GdiPenCanvas::restoreState(int saved) { return RestoreDC(m_dc, saved) != FALSE; }

PenHandle GdiPenCanvas::createPen(int style, int width, COLORREF color) {
  // Cap bits need a geometric pen; this platform draws them as solid lines.
  HPEN pen = CreatePen(style & 0xFF, width, color);
  auto handle = reinterpret_cast<PenHandle>(pen);
  if (pen) m_colors[handle] = color;
  return handle;
}

PenHandle GdiPenCanvas::selectPen(PenHandle pen) {
  return reinterpret_cast<PenHandle>(SelectObject(m_dc, reinterpret_cast<HGDIOBJ>(pen)));
}

void GdiPenCanvas::deletePen(PenHandle pen) {
  m_colors.erase(pen);
  DeleteObject(reinterpret_cast<HGDIOBJ>(pen));
}

COLORREF GdiPenCanvas::currentPenColor() {
  auto it = m_colors.find(reinterpret_cast<PenHandle>(GetCurrentObject(m_dc, OBJ_PEN)));
  return it == m_colors.end() ? 0 : it->second;
}

POINT GdiPenCanvas::currentPosition() {
  POINT at{0, 0};
  MoveToEx(m_dc, 0, 0, &at);
  MoveToEx(m_dc, at.x, at.y, nullptr);
  return at;
}

bool GdiPenCanvas::moveTo(int x, int y) { return MoveToEx(m_dc, x, y, nullptr) != FALSE; }

bool GdiPenCanvas::lineTo(int x, int y) { return LineTo(m_dc, x, y) != FALSE; }

COLORREF GetPenColor(PenCanvas& canvas) { return canvas.currentPenColor(); }

void SaveDCSelectPen(PenCanvas& canvas, int style, int width, COLORREF color, PenHandle& pen, int& saved) {
  saved = canvas.saveState();
  pen = canvas.createPen(style, width, color);
  canvas.selectPen(pen);
}

bool RestoreDCDeletePen(PenCanvas& canvas, int saved, PenHandle pen) {
  bool restored = canvas.restoreState(saved);
  canvas.deletePen(pen);
  return restored;
}

bool DrawPatternLine(PenCanvas& canvas, int x, int y, int style, int lastIndex, const int* pattern, int width) {
  POINT start = canvas.currentPosition();
  if (start.x == x && start.y == y) return true;
  COLORREF color = canvas.currentPenColor();
  // Caps need a geometric pen; the pen style carries them.
  int penStyle = width > 1 && (style & 0xF00) ? (style & 0xF00) : 0;
  PenHandle pen = canvas.createPen(penStyle, width, color);
  PenHandle previous = canvas.selectPen(pen);
  if (lastIndex < 0 || !pattern) {
    bool result = canvas.lineTo(x, y);
    canvas.selectPen(previous);
    canvas.deletePen(pen);
    return result;
  }
  double dx = x - start.x, dy = y - start.y;
  double length = std::sqrt(dx * dx + dy * dy);
  double ux = dx / length, uy = dy / length;
  long n = std::lround(length);
  int parity = (style >> 4) & 1;
  int counter = style & 0xF;
  long walked = 0;
  // A pattern of zeros would never advance; such a line is drawn solid.
  bool advances = false;
  for (int i = 0; i <= lastIndex; ++i) advances = advances || pattern[i] > 0;
  if (!advances) {
    canvas.lineTo(x, y);
  } else {
    while (walked < n) {
      int step = pattern[counter % (lastIndex + 1)];
      walked += step > 0 ? step : 0;
      if (walked > n) walked = n;
      int px = static_cast<int>(std::lround(start.x + walked * ux));
      int py = static_cast<int>(std::lround(start.y + walked * uy));
      if ((counter & 1) == parity)
        canvas.lineTo(px, py);
      else
        canvas.moveTo(px, py);
      ++counter;
    }
  }
  canvas.selectPen(previous);
  canvas.deletePen(pen);
  return canvas.moveTo(x, y);
}

int FrameButtonWidth(int code, int width, int innerHeight) {
  if (code == 0) return 0;
  if (width == 0) return GetSystemMetrics(SM_CXVSCROLL);
  if (width > 0) return width;
  if (code >= 6) return innerHeight;
  return static_cast<int>(std::nearbyint(innerHeight * 0.925));
}

namespace {

constexpr UINT kKindScroll = 3, kKindButton = 4;

UINT classicState(UINT buttonState) {
  switch (buttonState) {
    case 1: return kFrameHot;
    // A pressed button draws pushed, not flat.
    case 2: return kFramePushed;
    case 3: return kFrameInactive;
    default: return 0;
  }
}

}  // namespace

bool DrawFrameButton(FramePainter& painter, int code, DWORD flags, int width, RECT* second, RECT* first,
                     RECT& client) {
  if (code < 0 || code > 8) return false;
  if (first) *first = RECT{};
  if (second) *second = RECT{};
  painter.drawSunkenEdge(client, flags & ~0xFFu & 0xFFFFu);
  RECT inner{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
  int w = FrameButtonWidth(code, width, inner.bottom - inner.top);
  if (flags & 0x2000) client = RECT{inner.left, inner.top, inner.right - w, inner.bottom};
  if (code == 0) return true;

  RECT button{inner.right - w, inner.top, inner.right, inner.bottom};
  UINT s1 = classicState(flags & 0xF), s2 = classicState((flags >> 4) & 0xF);
  static constexpr UINT kParts[9] = {0, 5, 0, 1, 2, 3, 0, 2, 0x10};
  if (code == 6 || code == 7) {
    RECT a = button, b = button;
    if (code == 6) {
      a.bottom = b.top = (button.top + button.bottom) / 2;
    } else {
      a.right = b.left = (2 * button.right - w) / 2;
    }
    painter.drawFrameControl(a, kKindScroll, kParts[code] | s1);
    painter.drawFrameControl(b, kKindScroll, (kParts[code] + 1) | s2);
    if (first) *first = a;
    if (second) *second = b;
    return true;
  }
  UINT kind = code == 8 ? kKindButton : kKindScroll;
  painter.drawFrameControl(button, kind, kParts[code] | s1);
  if (first) *first = button;
  // The face of a single button, as the platform's adjusted rectangle.
  if (second) *second = RECT{button.left + 2, button.top + 2, button.right - 2, button.bottom - 2};
  return true;
}

}  // namespace shell
