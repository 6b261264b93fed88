// The core drawer on a real device: a short mixed Chinese and Latin line with
// an underline, a highlight and a paragraph border, drawn onto an image and
// compared with a stored picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "text/lines/line_painter.h"
#include "text/lines/stream_page.h"
#include "office/drawing.h"
#include "writer/core_drawer.h"
#include "writer/layout.h"
#include "writer/layout/tests/drawer_doubles.h"
#include "writer/layout/tests/fake_options.h"

namespace {

constexpr CLSID kPng = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr int kWidth = 420, kHeight = 90;

QAttrBag* NewBag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
  QAttrBag* bag = nullptr;
  AttrBagCreate(vynlayout::test::drawerBagTable(), &bag);
  for (const auto& [id, value] : values) AttrBagSet(bag, id, value);
  return bag;
}

void SetBorder(QAttrBag* bag, DWORD id) {
  const Border border{15, 1, static_cast<LONG>(0xFF2040A0), 40};
  void* buffer = QCountedBufferAlloc(sizeof border);
  std::memcpy(buffer, &border, sizeof border);
  AttrBagSet(bag, id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
}

// Draws the line, within `clip` (twips) when one is given, and answers the
// image (the caller disposes of it).
QGpImage* DrawMixedLine(IQFontTable* fonts, const GpRect* clip = nullptr) {
  vynlayout::test::TwipsCanvas canvas(kWidth, kHeight);
  QGpGraphics* g = canvas.graphics();
  EXPECT_NE(g, nullptr);
  if (clip != nullptr) QGpSetClipRectI(g, clip->X, clip->Y, clip->Width, clip->Height, CombineModeReplace);
  vynlayout::test::OneColumnPage page(ColumnBox{0, 0, 6000, 1200, 0, 0, nullptr, nullptr, 0});
  LinePainter* column = page.column();

  QAttrBag* chinese = NewBag({{0xE0000009, 1}, {0xE000000B, 320}, {0xE000000C, 0xFF000000}, {0xE000000F, 1},
                              {0xE0000010, 1}, {0xE0000024, 0xFFFFFF00}, {0xE0000028, 0x00FFFFFF}});
  QAttrBag* latin = NewBag({{0xE0000008, 0}, {0xE000000B, 320}, {0xE000000C, 0xFF000000}, {0xE000000F, 1},
                            {0xE0000010, 1}, {0xE0000024, 0xFFFFFF00}, {0xE0000028, 0x00FFFFFF}});
  QAttrBag* paragraph = NewBag({{0xE0000032, 0x00FFFFFF}});
  for (DWORD id = 51; id <= 54; ++id) SetBorder(paragraph, id);
  vynlayout::test::FakeOptions options;
  options.values[0xE0030004] = 1;
  PaintContext context{};
  context.viewAttributes = &options;

  // Boundaries: 320 per Chinese character, 180 per Latin letter and space.
  std::vector<LONG> xs{600};
  const std::u16string text = u"汉字 Latin 汉字";
  for (char16_t c : text) xs.push_back(xs.back() + (c >= 0x3000 ? 320 : 180));
  const std::vector<vynlayout::test::ListedRun> list{{kRunEastAsian, u"汉字", chinese},
             {kRunSpace, u" ", latin},
             {kRunAscii, u"Latin", latin},
             {kRunSpace, u" ", latin},
             {kRunEastAsian, u"汉字", chinese}};
  vynlayout::test::ListedRuns runs(&list, paragraph);
  IQCoreDrawer* drawer = nullptr;
  EXPECT_EQ(_TxCreateCoreDrawer(nullptr, nullptr, fonts, &drawer), S_OK);
  ColumnPaintRecord record{column, nullptr, &context};
  LineDrawRecord line{&runs, static_cast<LONG>(text.size()), 0, 0, 600, 300, 4800, 600, xs.data(), 0xC, 0, 6000,
                      &context};
  drawer->BeginColumn(g, 0, 0, &record);
  drawer->DrawLine(g, &line);
  drawer->EndColumn(g);
  drawer->Release();
  AttrBagRelease(chinese);
  AttrBagRelease(latin);
  AttrBagRelease(paragraph);
  return canvas.take();
}

std::vector<ARGB> Pixels(QGpImage* image) {
  std::vector<ARGB> out;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      ARGB c = 0;
      QGpBitmapGetPixel(image, x, y, &c);
      out.push_back(c);
    }
  return out;
}

int Channel(ARGB c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

TEST(CoreDrawerImage, MixedChineseAndLatinLineMatchesTheStoredPicture) {
  ULONG_PTR token = 0;
  ASSERT_EQ(GdiInitialize(0, &token), S_OK);
  IQFontTable* fonts = vynlayout::test::newTwoFaceFontTable();
  ASSERT_NE(fonts, nullptr);
  QGpImage* drawn = DrawMixedLine(fonts);
  const std::string stored = std::string(OFFICE_SOURCE_DIR) + "/writer/layout/tests/data/mixed_line.png";
  if (std::getenv("OFFICE_WRITE_GOLDEN") != nullptr) {
    const std::u16string path(stored.begin(), stored.end());
    ASSERT_EQ(QGpSaveImageToFile(drawn, path.c_str(), &kPng, nullptr), Ok);
  }
  const std::u16string path(stored.begin(), stored.end());
  QGpImage* expected = nullptr;
  ASSERT_EQ(QGpLoadImageFromFile(path.c_str(), &expected), Ok) << stored;
  const std::vector<ARGB> a = Pixels(drawn), b = Pixels(expected);
  int off = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int worst = 0;
    for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(Channel(a[i], shift) - Channel(b[i], shift)));
    off += worst > 48;
  }
  // Glyph edges may be smoothed a little differently; the picture may not.
  EXPECT_LE(off, static_cast<int>(a.size() / 200)) << off << " pixels differ";
  // Something was drawn: ink, the yellow highlight and the border colour.
  int ink = 0, yellow = 0, border = 0;
  for (ARGB c : a) {
    ink += (c & 0xFFFFFF) < 0x404040;
    yellow += (c & 0xFFFFFF) == 0xFFFF00;
    border += Channel(c, 0) > 0x80 && Channel(c, 16) < 0x60 && Channel(c, 8) < 0x80;
  }
  EXPECT_GT(ink, 100);
  // The underline: one row dark from the first run's start (40 px) to the
  // last run's end (209 px).
  int longest = 0;
  for (int y = 0; y < kHeight; ++y) {
    int dark = 0;
    for (int x = 40; x < 209; ++x) dark += (a[static_cast<size_t>(y * kWidth + x)] & 0xFFFFFF) < 0x606060;
    longest = std::max(longest, dark);
  }
  EXPECT_GE(longest, 160);
  EXPECT_GT(yellow, 1000);
  EXPECT_GT(border, 100);
  QGpDisposeImage(expected);
  QGpDisposeImage(drawn);
  fonts->Release();
  GdiTerminate(token);
}

// The characters, drawn through the device context, keep to the graphics
// clip as the fills and lines do: nothing right of the clip is touched.
TEST(CoreDrawerImage, CharactersKeepToTheGraphicsClip) {
  ULONG_PTR token = 0;
  ASSERT_EQ(GdiInitialize(0, &token), S_OK);
  IQFontTable* fonts = vynlayout::test::newTwoFaceFontTable();
  ASSERT_NE(fonts, nullptr);
  // 1800 twips is 120 pixels: the clip ends inside "Latin".
  const GpRect clip{0, 0, 1800, 1350};
  QGpImage* drawn = DrawMixedLine(fonts, &clip);
  const std::vector<ARGB> a = Pixels(drawn);
  int inkLeft = 0, touchedRight = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const ARGB c = a[static_cast<size_t>(y * kWidth + x)];
      if (x < 120) inkLeft += (c & 0xFFFFFF) < 0x404040;
      if (x >= 120) touchedRight += c != 0xFFFFFFFF;
    }
  }
  EXPECT_GT(inkLeft, 100);
  EXPECT_EQ(touchedRight, 0);
  QGpDisposeImage(drawn);
  fonts->Release();
  GdiTerminate(token);
}

// The ink of one character drawn by the drawer in a vertical column of the
// given direction (1: text down the page; 9: the same with turned East
// Asian faces) on a 200 x 200 pixel image in twips.
struct InkBox {
  int left = 1000, top = 1000, right = -1, bottom = -1;
  bool wide() const { return right - left > bottom - top; }
};

InkBox InkInVerticalColumn(IQFontTable* fonts, LONG direction, LONG kind, const std::u16string& text) {
  constexpr int kSide = 200;
  vynlayout::test::TwipsCanvas canvas(kSide, kSide);
  QGpGraphics* g = canvas.graphics();
  vynlayout::test::OneColumnPage page(ColumnBox{0, 0, 3000, 1500, direction, 0, nullptr, nullptr, 0});
  LinePainter* column = page.column();
  QAttrBag* bag = NewBag({{0xE0000008, 0}, {0xE0000009, 1}, {0xE000000B, 600}, {0xE000000C, 0xFF000000},
                          {0xE0000028, 0x00FFFFFF}, {0xE0000032, 0x00FFFFFF}});
  PaintContext context{};
  std::vector<LONG> xs{600, 1200};
  const std::vector<vynlayout::test::ListedRun> list{{kind, text, bag}};
  vynlayout::test::ListedRuns runs(&list, bag);
  IQCoreDrawer* drawer = nullptr;
  EXPECT_EQ(_TxCreateCoreDrawer(nullptr, nullptr, fonts, &drawer), S_OK);
  ColumnPaintRecord record{column, nullptr, &context};
  LineDrawRecord line{&runs, 1, 0, 0, 0, 0, 3000, 800, xs.data(), 0xC, 0, 3000, &context};
  drawer->BeginColumn(g, 0, 0, &record);
  drawer->DrawLine(g, &line);
  drawer->EndColumn(g);
  drawer->Release();
  AttrBagRelease(bag);
  QGpImage* bitmap = canvas.take();
  InkBox ink;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      ARGB c = 0;
      QGpBitmapGetPixel(bitmap, x, y, &c);
      if ((c & 0xFF) < 0x80) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      }
    }
  }
  QGpDisposeImage(bitmap);
  return ink;
}

// In a column running down the page every glyph is turned with the line;
// with the turned faces (direction flag 8) the East Asian ones stand upright
// again while Latin letters stay on their side.
TEST(CoreDrawerImage, VerticalColumnsTurnGlyphsByTheirFaces) {
  ULONG_PTR token = 0;
  ASSERT_EQ(GdiInitialize(0, &token), S_OK);
  IQFontTable* fonts = vynlayout::test::newTwoFaceFontTable();
  ASSERT_NE(fonts, nullptr);
  struct Case {
    const char* name;
    LONG direction;
    LONG kind;
    std::u16string text;
    bool wide;
  };
  const Case cases[] = {
      {"turned with the line", 1, kRunEastAsian, u"一", false},
      {"upright in a turned face", 9, kRunEastAsian, u"一", true},
      {"Latin on its side", 9, kRunAscii, u"l", true},
      {"Latin on its side without the flag", 1, kRunAscii, u"l", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InkBox ink = InkInVerticalColumn(fonts, c.direction, c.kind, c.text);
    ASSERT_GT(ink.right, ink.left);
    EXPECT_EQ(ink.wide(), c.wide) << ink.left << " " << ink.top << " " << ink.right << " " << ink.bottom;
  }
  fonts->Release();
  GdiTerminate(token);
}

}  // namespace
