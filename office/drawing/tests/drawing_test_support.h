#pragma once

// Shared set-up of the drawing tests: the service started around each test,
// image graphics read back pixel by pixel, and a recorder of the drawing
// seam.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/drawing.h"
#include "office/drawing/draw_trace.h"

namespace drawing_test {

// Starts the drawing service for each test and stops it after.
class Started : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GdiInitialize(0, &m_token), S_OK); }
  void TearDown() override { EXPECT_EQ(GdiTerminate(m_token), S_OK); }
  ULONG_PTR m_token = 0;
};

// A white 32bppARGB bitmap with a graphics in points at the given page
// scale (0.05: twentieths of a point, so 15 units are one pixel at 96 dpi).
class Canvas {
 public:
  Canvas(int width, int height, float pageScale);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  QGpGraphics* graphics() const { return m_graphics; }
  QGpImage* bitmap() const { return m_bitmap; }
  ARGB at(int x, int y) const;
  std::vector<ARGB> pixels() const;

 private:
  int m_width, m_height;
  QGpImage* m_bitmap = nullptr;
  QGpGraphics* m_graphics = nullptr;
};

// Records the seam's calls for its lifetime.
class Recorder {
 public:
  Recorder() { qmx_draw::traceLog() = &m_calls; }
  ~Recorder() { qmx_draw::traceLog() = nullptr; }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  // The argument lists of every call named op, in order.
  std::vector<std::vector<double>> of(const std::string& op) const;
  void clear() { m_calls.clear(); }

 private:
  std::vector<qmx_draw::TraceCall> m_calls;
};

}  // namespace drawing_test
