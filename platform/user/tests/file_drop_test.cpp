#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "platform/user/file_drop.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

TEST(FileDrop, AcceptingWindowsReceiveTheNamesInUtf16) {
  Recorder rec;
  HWND top = makeWindow(&rec, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{0, 0, 300, 300});
  HWND child = makeWindow(&rec, WS_CHILD | WS_VISIBLE, top, RECT{10, 10, 110, 110});
  std::vector<std::u16string> names = {u"/tmp/a.vyn", u"/tmp/第二.vyn", u"/tmp/\U0001F600 😀.nyx", u"/tmp/한국.zyd"};
  EXPECT_EQ(platform::deliverFileDrop(child, POINT{5, 6}, names), nullptr);  // nobody accepts yet
  DragAcceptFiles(top, TRUE);
  EXPECT_EQ(platform::deliverFileDrop(child, POINT{5, 6}, names), top);
  HDROP drop = nullptr;
  rec.handler = [&](HWND, UINT msg, WPARAM w, LPARAM, LRESULT* r) {
    if (msg != WM_DROPFILES) return false;
    drop = reinterpret_cast<HDROP>(w);
    *r = 0;
    return true;
  };
  pumpAll();
  ASSERT_NE(drop, nullptr);
  ASSERT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), names.size());
  for (UINT i = 0; i < names.size(); ++i) {
    UINT length = DragQueryFileW(drop, i, nullptr, 0);
    ASSERT_EQ(length, names[i].size());
    std::u16string buffer(length + 1, u'x');
    EXPECT_EQ(DragQueryFileW(drop, i, buffer.data(), length + 1), length);
    buffer.resize(length);
    EXPECT_EQ(buffer, names[i]);
  }
  char16_t small[4];
  EXPECT_EQ(DragQueryFileW(drop, 0, small, 4), 3u);
  EXPECT_EQ(std::u16string(small), u"/tm");
  EXPECT_EQ(DragQueryFileW(drop, 99, small, 4), 0u);
  POINT p{};
  ASSERT_TRUE(DragQueryPoint(drop, &p));
  EXPECT_EQ(p.x, 15);  // the child's (5, 6) in the top window
  EXPECT_EQ(p.y, 16);
  // The 8-bit form converts at its boundary: a GBK name stays, others get '?'.
  char narrow[64];
  ASSERT_GT(DragQueryFileA(drop, 1, narrow, 64), 0u);
  EXPECT_EQ(platform::acpToWide(narrow), names[1]);
  DragFinish(drop);
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);  // a finished handle is dead
  DestroyWindow(top);
}

}  // namespace
