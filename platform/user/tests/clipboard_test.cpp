#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/user/clipboard.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

std::vector<BYTE> wideBytes(std::u16string_view text) {
  std::vector<BYTE> out((text.size() + 1) * 2, 0);
  std::memcpy(out.data(), text.data(), text.size() * 2);
  return out;
}

TEST(Clipboard, RegisteredFormatsShareTheMessageNumbers) {
  UINT f = RegisterClipboardFormatW(u"Velmarin XML");
  EXPECT_GE(f, 0xC000u);
  EXPECT_LE(f, 0xFFFFu);
  EXPECT_EQ(RegisterClipboardFormatW(u"VELMARIN xml"), f);
  EXPECT_EQ(RegisterClipboardFormatA("Velmarin XML"), f);
  EXPECT_EQ(RegisterWindowMessageW(u"Velmarin XML"), f);
  char16_t name[64];
  EXPECT_EQ(GetClipboardFormatNameW(f, name, 64), 12);
  EXPECT_EQ(std::u16string(name), u"Velmarin XML");
  EXPECT_EQ(GetClipboardFormatNameW(CF_UNICODETEXT, name, 64), 0);
  EXPECT_EQ(GetClipboardFormatNameW(f, name, 4), 3);  // cut and terminated
  EXPECT_EQ(std::u16string(name), u"Vel");
}

TEST(Clipboard, BytesRoundTripAndTextIsConvertedBothWays) {
  Recorder rec;
  HWND owner = makeWindow(&rec);
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner);
  auto text = wideBytes(u"第二 text");
  ASSERT_TRUE(platform::setClipboardBytes(CF_UNICODETEXT, text.data(), text.size()));
  UINT custom = RegisterClipboardFormatW(u"Velmarin XML");
  std::vector<BYTE> xml = {'<', 'a', '/', '>', 0, 0xFF};
  ASSERT_TRUE(platform::setClipboardBytes(custom, xml.data(), xml.size()));
  ASSERT_TRUE(CloseClipboard());

  EXPECT_EQ(platform::clipboardBytes(CF_UNICODETEXT), text);
  EXPECT_EQ(platform::clipboardBytes(custom), xml);
  auto narrow = platform::clipboardBytes(CF_TEXT);
  ASSERT_TRUE(narrow.has_value());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(narrow->data())), platform::wideToAcp(u"第二 text"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(custom));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
  EXPECT_EQ(CountClipboardFormats(), 3);
  ASSERT_TRUE(OpenClipboard(nullptr));
  std::vector<UINT> listed;
  for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) listed.push_back(f);
  EXPECT_EQ(listed.size(), 3u);
  CloseClipboard();
  DestroyWindow(owner);
}

TEST(Clipboard, WritingNeedsTheClipboardOpenAndOneOpenerAtATime) {
  int value = 5;
  EXPECT_FALSE(platform::setClipboardBytes(CF_TEXT, &value, sizeof(value)));
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard(nullptr));
  bool otherOpened = true;
  std::thread([&] { otherOpened = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(otherOpened);
  CloseClipboard();
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    CloseClipboard();
  }).join();
  EXPECT_TRUE(otherOpened);
}

TEST(Clipboard, EmptyingTellsThePreviousOwnerAndPromisedDataIsRendered) {
  Recorder first, second;
  HWND a = makeWindow(&first);
  HWND b = makeWindow(&second);
  UINT custom = RegisterClipboardFormatW(u"Promised Format");
  first.handler = [custom](HWND, UINT msg, WPARAM w, LPARAM, LRESULT* r) {
    if (msg != WM_RENDERFORMAT || w != custom) return false;
    const char data[] = "rendered";
    platform::setClipboardBytes(custom, data, sizeof(data));
    *r = 0;
    return true;
  };
  ASSERT_TRUE(OpenClipboard(a));
  EmptyClipboard();
  EXPECT_EQ(SetClipboardData(custom, nullptr), nullptr);  // promised
  CloseClipboard();
  EXPECT_TRUE(IsClipboardFormatAvailable(custom));
  auto bytes = platform::clipboardBytes(custom);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_STREQ(reinterpret_cast<const char*>(bytes->data()), "rendered");
  EXPECT_EQ(first.only({WM_RENDERFORMAT}).size(), 1u);
  DWORD sequence = GetClipboardSequenceNumber();
  ASSERT_TRUE(OpenClipboard(b));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_GT(GetClipboardSequenceNumber(), sequence);
  EXPECT_EQ(first.only({WM_DESTROYCLIPBOARD}).size(), 1u);
  EXPECT_EQ(GetClipboardOwner(), b);
  EXPECT_FALSE(IsClipboardFormatAvailable(custom));
  DestroyWindow(a);
  DestroyWindow(b);
}

struct FakeSystemClipboard : platform::ClipboardBackend {
  platform::ClipboardContents published;
  platform::ClipboardContents pending;
  bool changed = false;
  void publish(const platform::ClipboardContents& c) override { published = c; }
  bool fetchIfChanged(platform::ClipboardContents* c) override {
    if (!changed) return false;
    *c = pending;
    changed = false;
    return true;
  }
};

TEST(Clipboard, BackendReceivesChangesAndHandsInNewerContents) {
  FakeSystemClipboard system;
  platform::setClipboardBackend(&system);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  auto text = wideBytes(u"out");
  platform::setClipboardBytes(CF_UNICODETEXT, text.data(), text.size());
  CloseClipboard();
  EXPECT_EQ(system.published[CF_UNICODETEXT], text);
  system.pending[CF_UNICODETEXT] = wideBytes(u"in");
  system.changed = true;
  ASSERT_TRUE(OpenClipboard(nullptr));
  CloseClipboard();
  EXPECT_EQ(platform::clipboardBytes(CF_UNICODETEXT), wideBytes(u"in"));
  platform::setClipboardBackend(nullptr);
}

}  // namespace
