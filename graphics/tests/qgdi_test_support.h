#pragma once

// Shared set-up of the layer's tests: the drawing engine is started once,
// bitmaps are 32bppARGB and read back pixel by pixel.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/gdiplus.h"

#include "graphics/qgdi.h"

namespace qgdi_test {

// A transparent 32bppARGB bitmap handle.
QGpImage* newBitmap(int width, int height);
// A graphics on the bitmap; the caller deletes it.
QGpGraphics* graphicsOn(QGpImage* bitmap);
ARGB pixel(QGpImage* bitmap, int x, int y);

// A memory device context with a selected bitmap, deleted at the end.
class MemoryDC {
 public:
  MemoryDC(int width, int height);
  ~MemoryDC();
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC hdc() const { return m_hdc; }

 private:
  HDC m_hdc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

// An opaque bitmap with a graphics on it, for tests that read pixels back.
class Canvas {
 public:
  Canvas(int width, int height, ARGB background = 0xFFFFFFFF);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  QGpImage* bitmap() const { return m_bitmap; }
  QGpGraphics* graphics() const { return m_graphics; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  ARGB at(int x, int y) const { return pixel(m_bitmap, x, y); }
  // Every pixel, row by row.
  std::vector<ARGB> pixels() const;
  // Opaque pixels of a fixed pseudo-random sequence.
  void fillRandom(unsigned seed);

 private:
  int m_width, m_height;
  QGpImage* m_bitmap = nullptr;
  QGpGraphics* m_graphics = nullptr;
};

// An in-memory stream holding the bytes; the caller releases it.
IStream* streamOf(const std::vector<BYTE>& bytes);

}  // namespace qgdi_test
