#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/tests/test_window.h"
#include "platform/user/window_surface.h"

using namespace testing_user;

namespace {

COLORREF pixelOf(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  return c;
}

// A procedure that fills its client area with `color` in WM_PAINT.
struct Painter {
  Recorder rec;
  COLORREF color = RGB(255, 0, 0);
  RECT paintRect{};
  HDC paintDc = nullptr;
  Painter() {
    rec.handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT* result) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps{};
      paintDc = BeginPaint(hwnd, &ps);
      paintRect = ps.rcPaint;
      RECT client{};
      GetClientRect(hwnd, &client);
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(ps.hdc, &client, brush);  // clipped to what needs painting
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      *result = 0;
      return true;
    };
  }
};

TEST(WindowDC, BeginPaintDrawsOnTheWindowClippedToTheUpdateArea) {
  Painter painter;
  HWND hwnd = makeWindow(&painter.rec, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  UpdateWindow(hwnd);
  ASSERT_NE(painter.paintDc, nullptr);
  EXPECT_EQ(painter.paintRect.right, 200);
  EXPECT_EQ(pixelOf(hwnd, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(hwnd, 199, 149), RGB(255, 0, 0));

  painter.color = RGB(0, 0, 255);
  RECT part{10, 10, 20, 20};
  InvalidateRect(hwnd, &part, FALSE);
  UpdateWindow(hwnd);
  struct Case {
    int x, y;
    COLORREF expected;
  } cases[] = {{15, 15, RGB(0, 0, 255)}, {10, 10, RGB(0, 0, 255)}, {20, 20, RGB(255, 0, 0)}, {5, 5, RGB(255, 0, 0)}};
  for (const Case& c : cases) EXPECT_EQ(pixelOf(hwnd, c.x, c.y), c.expected) << c.x << "," << c.y;

  // The surface is the client area's size and follows a resize.
  cairo_surface_t* surface = platform::windowSurface(hwnd);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 200);
  EXPECT_EQ(cairo_image_surface_get_height(surface), 150);
  cairo_surface_destroy(surface);
  MoveWindow(hwnd, 10, 20, 300, 100, FALSE);
  HDC dc = GetDC(hwnd);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 300);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));        // kept
  EXPECT_EQ(GetPixel(dc, 250, 50), RGB(255, 255, 255));  // new, white
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0);                  // not the screen's device
  EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
  DestroyWindow(hwnd);
  EXPECT_EQ(GetDC(hwnd), nullptr);
  EXPECT_EQ(platform::windowSurface(hwnd), nullptr);
}

TEST(WindowDC, EraseFillsWithTheClassBrush) {
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hbrBackground = green;
  wc.lpszClassName = u"WindowDcGreen";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  HWND hwnd = CreateWindowExW(0, u"WindowDcGreen", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 50, 40, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(pixelOf(hwnd, 25, 20), RGB(0, 128, 0));
  DestroyWindow(hwnd);
  UnregisterClassW(u"WindowDcGreen", nullptr);
  DeleteObject(green);
}

TEST(WindowDC, ChildrenHaveSurfacesOfTheirOwn) {
  Painter parentPainter, childPainter;
  childPainter.color = RGB(0, 255, 0);
  HWND parent = makeWindow(&parentPainter.rec, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = makeWindow(&childPainter.rec, WS_CHILD | WS_VISIBLE, parent, RECT{20, 20, 60, 50});
  RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(pixelOf(parent, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(pixelOf(child, 0, 0), RGB(0, 255, 0));
  HDC dc = GetDC(child);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 40);
  EXPECT_EQ(ReleaseDC(parent, dc), 0);  // another window's device stays alive
  EXPECT_EQ(ReleaseDC(child, dc), 1);
  DestroyWindow(parent);
  EXPECT_EQ(GetDC(child), nullptr);
}

}  // namespace
