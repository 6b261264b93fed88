// The formatting-mark images that the layout's mark painter draws for tabs,
// paragraph marks and manual line breaks: module state built by the first
// _TxInitRenderHost and freed by the _TxTermRenderHost that matches the last
// one still open.

#include "writer/layout/host_parts.h"

namespace vynlayout {
namespace {

constexpr PixelFormat kArgb32 = PixelFormat32bppARGB;
constexpr ARGB kMarkGray = 0xFF7D7D7D;

// Row 0 at the top, column 0 at the left; 'X' cells are gray.
constexpr const char* kTabRows[8] = {"........", ".....X..", ".....XX.", "XXXXXXXX",
                                     ".....XX.", ".....X..", "........", "........"};
constexpr const char* kParagraphRows[8] = {"......X.", "......X.", "..X...X.", ".XX...X.",
                                           "XXXXXX..", ".XX.....", "..X.....", "........"};
constexpr const char* kLineBreakRows[8] = {"....X...", "....X...", "....X...", "....X...",
                                           "....X...", "..XXXXXX", "...XXX..", "....X..."};

MarkImages g_images = {nullptr, nullptr, nullptr};
LONG g_users = 0;

QGpImage* makeImage(const char* const (&rows)[8]) {
  QGpImage* image = nullptr;
  if (QGpCreateBitmapFromScan0(8, 8, 0, kArgb32, nullptr, &image) != Ok) return nullptr;
  for (INT y = 0; y < 8; ++y)
    for (INT x = 0; x < 8; ++x)
      if (rows[y][x] == 'X') QGpBitmapSetPixel(image, x, y, kMarkGray);
  return image;
}

void dispose(QGpImage*& image) {
  if (image) QGpDisposeImage(image);
  image = nullptr;
}

}  // namespace

MarkImages markImages() { return g_images; }
LONG markImageUsers() { return g_users; }

}  // namespace vynlayout

using vynlayout::g_images;
using vynlayout::g_users;

HRESULT _TxInitRenderHost(int) {
  if (!g_images.tab) {
    g_images.tab = vynlayout::makeImage(vynlayout::kTabRows);
    g_images.paragraph = vynlayout::makeImage(vynlayout::kParagraphRows);
    g_images.lineBreak = vynlayout::makeImage(vynlayout::kLineBreakRows);
  }
  ++g_users;
  return S_OK;
}

HRESULT _TxTermRenderHost() {
  // A shut-down without a start-up would leave the count below zero and the
  // images never freed again: it is ignored.
  if (g_users == 0) return S_OK;
  if (--g_users == 0) {
    vynlayout::dispose(g_images.tab);
    vynlayout::dispose(g_images.paragraph);
    vynlayout::dispose(g_images.lineBreak);
  }
  return S_OK;
}
