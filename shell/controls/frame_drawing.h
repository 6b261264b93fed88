#pragma once

// Pen, patterned-line and frame-button drawing helpers shared by the
// combo controls, the border picker and the bitmap buttons. They keep no
// state: everything they draw goes through a PenCanvas, which a device
// context (GdiPenCanvas), a Qt painter or a test recorder implements.

#include <cstdint>
#include <unordered_map>

#include "platform/base/types.h"

namespace shell {

using PenHandle = uintptr_t;

class PenCanvas {
 public:
  virtual ~PenCanvas() = default;
  virtual int saveState() = 0;
  virtual bool restoreState(int saved) = 0;
  // Style as the platform's pen styles (0 solid; cap bits 0xF00).
  virtual PenHandle createPen(int style, int width, COLORREF color) = 0;
  virtual PenHandle selectPen(PenHandle pen) = 0;
  virtual void deletePen(PenHandle pen) = 0;
  // 0 when there is no pen or its colour cannot be read.
  virtual COLORREF currentPenColor() = 0;
  virtual POINT currentPosition() = 0;
  virtual bool moveTo(int x, int y) = 0;
  virtual bool lineTo(int x, int y) = 0;
};

// The classic frame and buttons, as the platform's edge and frame-control
// drawing calls take them.
class FramePainter {
 public:
  virtual ~FramePainter() = default;
  // A two-pixel sunken edge around rect; flags are the edge flags (0x4000 flat).
  virtual void drawSunkenEdge(const RECT& rect, UINT flags) = 0;
  // kind: 1 caption, 3 scroll, 4 button; state: the part (0 up, 1 down,
  // 2 left, 3 right, 5 combo box, 0x10 push) with kFrameHot, kFramePushed,
  // kFrameInactive.
  virtual void drawFrameControl(const RECT& rect, UINT kind, UINT state) = 0;
};

// A PenCanvas over a platform device context. It remembers the colours of
// the pens it made, since a pen's description is read back from those.
class GdiPenCanvas final : public PenCanvas {
 public:
  explicit GdiPenCanvas(HDC dc) : m_dc(dc) {}
  int saveState() override;
  bool restoreState(int saved) override;
  PenHandle createPen(int style, int width, COLORREF color) override;
  PenHandle selectPen(PenHandle pen) override;
  void deletePen(PenHandle pen) override;
  COLORREF currentPenColor() override;
  POINT currentPosition() override;
  bool moveTo(int x, int y) override;
  bool lineTo(int x, int y) override;

 private:
  HDC m_dc;
  std::unordered_map<PenHandle, COLORREF> m_colors;
};

constexpr UINT kFrameInactive = 0x100;
constexpr UINT kFramePushed = 0x200;
constexpr UINT kFrameHot = 0x1000;
constexpr UINT kFrameFlat = 0x4000;

COLORREF GetPenColor(PenCanvas& canvas);
void SaveDCSelectPen(PenCanvas& canvas, int style, int width, COLORREF color, PenHandle& pen, int& saved);
// Deletes the pen whatever the restore answered; true when it restored.
bool RestoreDCDeletePen(PenCanvas& canvas, int saved, PenHandle pen);
// Draws from the current position to (x, y) with the dash pattern
// pattern[0..lastIndex] (lastIndex -1: solid). The style's low 4 bits give
// the first pattern index and bit 4 the parity of drawn segments.
bool DrawPatternLine(PenCanvas& canvas, int x, int y, int style, int lastIndex, const int* pattern, int width);

// The button width DrawFrameButton uses: 0 for code 0, the system's
// scroll-bar width for 0, the inner height (codes 6..8) or 92.5 % of it,
// rounded half to even (codes 1..5), for a negative width.
int FrameButtonWidth(int code, int width, int innerHeight);

// Code 0..8 (none, drop-down, spin up/down/left/right, up-down pair,
// left-right pair, push button); flags: low nibble first button state,
// next nibble second (0 normal, 1 hot, 2 pressed, 3 disabled), 0x2000
// reduce client to the content area, bits above 0xFF go to the edge.
// Answers false and draws nothing for another code.
bool DrawFrameButton(FramePainter& painter, int code, DWORD flags, int width, RECT* second, RECT* first,
                     RECT& client);

}  // namespace shell
