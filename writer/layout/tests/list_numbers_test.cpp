#include <gtest/gtest.h>

#include "graphics/qgdi.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/list_numbers.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout::test {
namespace {

struct Drawn {
  int calls = 0;
  int x = 0;
  int y = 0;
};

class FakePage final : public NumberPage {
 public:
  FakePage(LONG width, LONG height, Drawn* drawn) : m_width(width), m_height(height), m_drawn(drawn) {}
  HRESULT draw(void*, int x, int y, const LONG*) override {
    ++m_drawn->calls;
    m_drawn->x = x;
    m_drawn->y = y;
    return S_OK;
  }
  LONG width() override { return m_width; }
  LONG firstLineHeight() override { return m_height; }

 private:
  LONG m_width;
  LONG m_height;
  Drawn* m_drawn;
};

struct Canvas {
  Canvas() {
    EXPECT_EQ(QGpCreateBitmapFromScan0(50, 50, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    EXPECT_EQ(QGpGetImageGraphicsContext(bitmap, &graphics), Ok);
  }
  ~Canvas() {
    QGpDeleteGraphics(graphics);
    QGpDisposeImage(bitmap);
  }
  QGpImage* bitmap = nullptr;
  QGpGraphics* graphics = nullptr;
};

TEST(TextNumber, AlignmentDecidesWhereItIsDrawnAndWhatWidthItReports) {
  struct {
    LONG alignment, width;
    int dx, reported;
  } const rows[] = {{2, 300, -300, 0}, {1, 301, -150, 150}, {0, 300, 0, 300}, {1, -5, 2, -2}};
  Canvas canvas;
  for (const auto& row : rows) {
    Drawn drawn;
    Bag paragraph(paraTable());
    IQInlineObject* number = nullptr;
    ASSERT_EQ(createTextNumberObject(std::make_unique<FakePage>(row.width, 240, &drawn), row.alignment, paragraph,
                                     5000, &number),
              S_OK);
    int rect[4] = {};
    EXPECT_EQ(number->GetExtent(rect), S_OK);
    EXPECT_EQ(rect[0], row.dx) << row.alignment;
    EXPECT_EQ(rect[2], row.reported) << row.alignment;
    EXPECT_EQ(rect[3], 240);
    EXPECT_EQ(number->Draw(canvas.graphics, 1000, 50, nullptr), S_OK);
    EXPECT_EQ(drawn.calls, 1);
    EXPECT_EQ(drawn.x, 1000 + row.dx);
    EXPECT_EQ(drawn.y, 50);
    EXPECT_EQ(number->GetKind(), 6);
    BYTE reserved[76];
    std::memset(reserved, 0xAB, sizeof reserved);
    EXPECT_EQ(number->Reserved10(reserved), S_OK);
    EXPECT_EQ(reserved[0], 0);
    EXPECT_EQ(reserved[75], 0);
    number->Release();
  }
}

TEST(TextNumber, AHangingNumberTakesItsWidthFromTheFirstLineIndent) {
  struct {
    LONG alignment;
    AttrValue firstIndent;
    int dx, width;
  } const rows[] = {
      {0, 0, 0, 400},                       // no indent: the full width
      {0, kPackedTwips | 0x3FFFFF9C, 0, 400},  // negative (−100 in 30 bits)
      {2, 100, 0, 300},                     // inside the number: dx 0
      {0, 500, -500, 0},                    // beyond the number
      {2, 500, -400, 0},                    // beyond, dx already set
  };
  for (const auto& row : rows) {
    Drawn drawn;
    Bag base(paraTable(), {{kPapFirstIndent, row.firstIndent}, {0xE0000029, 1}});
    IQInlineObject* number = nullptr;
    ASSERT_EQ(createTextNumberObject(std::make_unique<FakePage>(400, 240, &drawn), row.alignment, base, 5000,
                                     &number),
              S_OK);
    int rect[4] = {};
    EXPECT_EQ(number->GetExtent(rect), S_OK);
    EXPECT_EQ(rect[0], row.dx) << row.firstIndent;
    EXPECT_EQ(rect[2], row.width) << row.firstIndent;
    EXPECT_EQ(rect[3], 0);
    number->Release();
  }
}

TEST(ListNumberPieces, FollowerCharacter) {
  EXPECT_EQ(followerCharacter(0), 9);
  EXPECT_EQ(followerCharacter(1), 32);
  EXPECT_EQ(followerCharacter(2), 0);
  EXPECT_EQ(followerCharacter(0xFFFF), 0);
}

TEST(ListNumberPieces, AnUnderlinedParagraphMarkDoesNotUnderlineTheNumber) {
  // The text store's character table: every id a plain value.
  const AttrDefTable* chars = _TxCharPropTable();
  Bag mark(chars, {{0xE000000F, 1}, {0xE0000024, 5}, {0xE0000026, 1}, {kChpSize, 200}, {kChpBold, 1}});
  Bag level(chars, {{kChpSize, 240}});
  QAttrBag* number = nullptr;
  ASSERT_EQ(buildNumberCharBag(mark, level, chars, &number), S_OK);
  EXPECT_EQ(AttrBagLookup(number, 0xE000000F), nullptr);
  EXPECT_EQ(AttrBagLookup(number, 0xE0000024), nullptr);
  EXPECT_EQ(AttrBagLookup(number, 0xE0000026), nullptr);
  EXPECT_EQ(readAttr(number, kChpSize), 240u);  // the level's bag lies over the mark's
  EXPECT_EQ(readAttr(number, kChpBold), 1u);
  EXPECT_EQ(readAttr(mark, 0xE000000F), 1u);  // the mark itself is untouched
  number->Release();

  // Without a mark bag the level's bag is used; its underline goes when the
  // number is put into the line.
  Bag underlinedLevel(chars, {{0xE000000F, 1}});
  ASSERT_EQ(buildNumberCharBag(nullptr, underlinedLevel, chars, &number), S_OK);
  EXPECT_EQ(number, underlinedLevel.get());
  QAttrBag* inLine = nullptr;
  ASSERT_EQ(numberBagWithoutUnderline(number, &inLine), S_OK);
  EXPECT_EQ(AttrBagLookup(inLine, 0xE000000F), nullptr);
  inLine->Release();
  number->Release();

  ASSERT_EQ(buildNumberCharBag(nullptr, nullptr, chars, &number), S_OK);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(AttrBagLookup(number, kChpSize), nullptr);
  number->Release();
}

TEST(ListNumberPieces, NumberParagraphBagKeepsTabsAndBaselineOnly) {
  TabList tabs = {};
  tabs.defaultInterval = 720;
  tabs.count = 1;
  tabs.positions[0] = 360;
  Bag paragraph(paraTable(), {{kPapBaseline, 2}, {kPapLeftIndent, kPackedTwips | 720}, {kPapAlignment, 1}});
  paragraph.setBuffer(kPapTabs, &tabs, sizeof tabs);
  QAttrBag* bag = nullptr;
  ASSERT_EQ(numberParagraphBag(paragraph, &bag), S_OK);
  EXPECT_EQ(readAttr(bag, kPapBaseline), 2u);
  EXPECT_EQ(readAttr(bag, kPapLeftIndent), kPackedTwips);
  EXPECT_EQ(readAttr(bag, kPapFirstIndent), 0u);
  EXPECT_EQ(readAttr(bag, kPapLineSpacing), 0x321u);
  EXPECT_EQ(AttrBagLookup(bag, kPapAlignment), nullptr);
  const auto* copied = reinterpret_cast<const TabList*>(readAttr(bag, kPapTabs));
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(static_cast<const void*>(copied), reinterpret_cast<const void*>(readAttr(paragraph, kPapTabs)));
  EXPECT_EQ(copied->positions[0], 360);
  bag->Release();
}

}  // namespace
}  // namespace vynlayout::test
