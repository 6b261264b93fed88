#pragma once

// The drawing calls of the table painter, so that what it paints can be
// recorded: the real canvas draws through the graphics device layer, keeps
// one reference on the graphics while it lives, and keeps the last non-zero
// status of any call (a failing call does not stop the painting).

#include "graphics/qgdi.h"
#include "platform/base/types.h"

namespace vyntables {

class TableCanvas {
 public:
  virtual ~TableCanvas() = default;
  virtual QGpGraphics* graphics() = 0;
  virtual void fillSolid(DWORD colour, LONG x, LONG y, LONG width, LONG height) = 0;
  virtual void fillHatch(LONG style, DWORD foreground, DWORD background, LONG x, LONG y, LONG width, LONG height) = 0;
  virtual void invert(LONG x, LONG y, LONG width, LONG height) = 0;
  // Narrows the clip to the rectangle; restoreClip goes back to the clip
  // before the matching narrowing.
  virtual void clipTo(LONG x, LONG y, LONG width, LONG height) = 0;
  virtual void restoreClip() = 0;
};

class GdiCanvas final : public TableCanvas {
 public:
  explicit GdiCanvas(QGpGraphics* graphics);
  ~GdiCanvas() override;
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  QGpGraphics* graphics() override { return m_graphics; }
  void fillSolid(DWORD colour, LONG x, LONG y, LONG width, LONG height) override;
  void fillHatch(LONG style, DWORD foreground, DWORD background, LONG x, LONG y, LONG width, LONG height) override;
  void invert(LONG x, LONG y, LONG width, LONG height) override;
  void clipTo(LONG x, LONG y, LONG width, LONG height) override;
  void restoreClip() override;
  GpStatus status() const { return m_status; }

 private:
  void keep(GpStatus status) {
    if (status != 0) m_status = status;
  }
  void fill(QGpBrush* brush, LONG x, LONG y, LONG width, LONG height);

  QGpGraphics* m_graphics;
  QGpRegion* m_saved = nullptr;
  GpStatus m_status{};
};

}  // namespace vyntables
