#include "shell/controls/tool_tip.h"

#include <gtest/gtest.h>

#include "platform/user/input.h"
#include "platform/user/metrics.h"

namespace shell {
namespace {

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override { tip = TToolTipCtrl::Create(nullptr); }
  void TearDown() override { EXPECT_EQ(tip->Release(), 0u); }
  void write(const char16_t* text) {
    IShellToolTipRange* range = nullptr;
    INT length = 0;
    tip->GetTextLength(&length);
    ASSERT_EQ(tip->GetRange(length, 0, &range), S_OK);
    EXPECT_EQ(range->SetText(text), S_OK);
    range->Release();
  }
  RECT bounds() const {
    RECT rect{};
    GetWindowRect(tip->handle(), &rect);
    return rect;
  }
  TToolTipCtrl* tip = nullptr;
};

TEST_F(ToolTipTest, StartsHiddenAndEmpty) {
  const RECT rect = bounds();
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 19);
  EXPECT_FALSE(IsWindowVisible(tip->handle()));
  INT width = 0;
  tip->GetMaxWidth(&width);
  EXPECT_EQ(width, 0x7FFFFFFF);
}

TEST_F(ToolTipTest, LengthCountsUtf16Units) {
  struct Case {
    const char16_t* text;
    INT length;
  } cases[] = {{u"\u4e2d\u6587ab", 4}, {u"", 0}, {u"a\r\nb", 4}, {u"\U0001F600", 2}};
  for (const Case& c : cases) {
    tip->Clear();
    write(c.text);
    INT length = -1;
    tip->GetTextLength(&length);
    EXPECT_EQ(length, c.length);
  }
}

TEST_F(ToolTipTest, WidthFollowsTheWidestLineOrTheMaximum) {
  write(u"ab\r\nabcdefgh\nabc");
  const int widest = tip->measureWidth(u"abcdefgh");
  EXPECT_GT(widest, 0);
  EXPECT_EQ(tip->measureWidth(u"ab\r\nabcdefgh\nabc"), widest);
  RECT rect = bounds();
  EXPECT_EQ(rect.right - rect.left, widest + 6);
  tip->SetMaxWidth(widest - 1);
  tip->Clear();
  write(u"abcdefgh");
  rect = bounds();
  EXPECT_EQ(rect.right - rect.left, widest - 1);
}

TEST_F(ToolTipTest, ShowKeepsTheTipOnTheScreen) {
  write(u"Position 12.5 cm");
  const int width = bounds().right - bounds().left;
  const int screenRight = GetSystemMetrics(SM_CXSCREEN);
  struct Case {
    INT x, y;
    int left, topAtMost;
    bool atTop;
  } cases[] = {
      {100, 300, 100, 299, false},
      {screenRight - 5, 300, screenRight - width, 299, false},
      {100, 5, 100, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tip->Show(c.x, c.y), S_OK);
    const RECT rect = bounds();
    EXPECT_EQ(rect.left, c.left) << c.x;
    if (c.atTop) {
      EXPECT_EQ(rect.top, 0);
    } else {
      EXPECT_EQ(rect.bottom, c.y);
    }
    EXPECT_TRUE(IsWindowVisible(tip->handle()));
  }
  SetCursorPos(300, 400);
  tip->Show(-1, 0);
  EXPECT_EQ(bounds().left, 300);
  EXPECT_EQ(bounds().bottom, 400);
  tip->Hide();
  EXPECT_FALSE(IsWindowVisible(tip->handle()));
}

TEST_F(ToolTipTest, RangesSelectAndReplaceText) {
  write(u"Hello world");
  IShellToolTipRange* range = nullptr;
  ASSERT_EQ(tip->GetRange(6, 5, &range), S_OK);
  INT start = 0, end = 0;
  range->GetStart(&start);
  range->GetEnd(&end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 11);
  BSTR text = nullptr;
  range->GetText(&text);
  EXPECT_EQ(std::u16string(text), u"world");
  SysFreeString(text);
  EXPECT_EQ(range->SetBold(VARIANT_TRUE), S_OK);
  VARIANT_BOOL bold = VARIANT_TRUE;
  range->GetBold(&bold);
  EXPECT_EQ(bold, VARIANT_FALSE);
  EXPECT_EQ(tip->text(), u"Hello world");
  range->SetText(u"there");
  EXPECT_EQ(tip->text(), u"Hello there");
  range->Release();
  ASSERT_EQ(tip->GetRange(50, 3, &range), S_OK);  // beyond the end: an empty selection at the end
  range->SetText(u"!");
  EXPECT_EQ(tip->text(), u"Hello there!");
  range->Release();
}

}  // namespace
}  // namespace shell
