#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/user/message_box.h"

namespace {

using platform::MessageBoxIcon;

TEST(MessageBox, FlagsMapToButtonsAndIcons) {
  struct Case {
    UINT flags;
    std::vector<int> buttons;
    MessageBoxIcon icon;
  } cases[] = {
      {0, {IDOK}, MessageBoxIcon::None},
      {1, {IDOK, IDCANCEL}, MessageBoxIcon::None},
      {4, {IDYES, IDNO}, MessageBoxIcon::None},
      {16, {IDOK}, MessageBoxIcon::Error},
      {36, {IDYES, IDNO}, MessageBoxIcon::Question},
      {48, {IDOK}, MessageBoxIcon::Warning},
      {49, {IDOK, IDCANCEL}, MessageBoxIcon::Warning},
      {0x40, {IDOK}, MessageBoxIcon::Information},
  };
  for (auto& c : cases) {
    platform::MessageBoxLayout layout;
    ASSERT_TRUE(platform::describeMessageBox(c.flags, &layout)) << c.flags;
    EXPECT_EQ(layout.buttons, c.buttons) << c.flags;
    EXPECT_EQ(layout.icon, c.icon) << c.flags;
    EXPECT_EQ(layout.defaultButton, c.buttons.front());
  }
  platform::MessageBoxLayout layout;
  ASSERT_TRUE(platform::describeMessageBox(MB_YESNO | MB_DEFBUTTON2, &layout));
  EXPECT_EQ(layout.defaultButton, IDNO);
  EXPECT_FALSE(platform::describeMessageBox(0x0F, &layout));
}

TEST(MessageBox, HeadlessBoxesAreRecordedAndAnswerTheScript) {
  platform::takeMessageBoxCalls();
  platform::scriptMessageBoxAnswers({IDNO, IDCANCEL, IDYES});
  struct Case {
    const char16_t* text;
    const char16_t* caption;
    UINT flags;
    int expected;
  } cases[] = {
      {u"Save changes?", u"vyn", MB_YESNO | MB_ICONQUESTION, IDNO},
      {u"Replace?", u"vyn", MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
      {u"Only OK", nullptr, MB_OK | MB_ICONERROR, IDOK},  // a scripted Yes is no button of this box
      {u"Default", u"x", MB_YESNO | MB_DEFBUTTON2, IDNO},  // script used up: the default button
  };
  for (auto& c : cases) EXPECT_EQ(MessageBoxW(nullptr, c.text, c.caption, c.flags), c.expected) << c.flags;
  auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].text, u"Save changes?");
  EXPECT_EQ(calls[0].caption, u"vyn");
  EXPECT_EQ(calls[0].type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(calls[2].caption, u"Error");
  EXPECT_EQ(MessageBoxW(nullptr, u"bad", u"bad", 0x0F), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(MessageBox, EightBitTextIsConvertedFromTheSystemCodePage) {
  platform::takeMessageBoxCalls();
  const char gbk[] = {static_cast<char>(0xD6), static_cast<char>(0xD0), 0};  // 中
  EXPECT_EQ(MessageBoxA(nullptr, gbk, "Fatal Error", MB_ICONERROR), IDOK);
  auto calls = platform::takeMessageBoxCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].text, u"中");
  EXPECT_EQ(calls[0].caption, u"Fatal Error");
}

TEST(MessageBox, APresenterShowsTheBox) {
  platform::setMessageBoxPresenter([](const platform::MessageBoxCall& call, const platform::MessageBoxLayout& l) {
    return call.text == u"yes please" ? IDYES : l.defaultButton;
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"yes please", u"c", MB_YESNO), IDYES);
  platform::setMessageBoxPresenter(nullptr);
  platform::takeMessageBoxCalls();
}

}  // namespace
