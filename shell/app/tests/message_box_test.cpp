#include "shell/app/message_box.h"

#include <gtest/gtest.h>

#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/metrics.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"

namespace shell {
namespace {

constexpr UINT kSetResult = WM_USER + 7;

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSetResult) {
    auto* form = reinterpret_cast<ModalForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    form->modalResult = static_cast<int>(wParam);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeWindow(bool visible) {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = formProc;
    wc.lpszClassName = u"ShellModalTestForm";
    return RegisterClassExW(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExW(0, u"ShellModalTestForm", nullptr, WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 100, 100,
                         nullptr, nullptr, nullptr, nullptr);
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::takeMessageBoxCalls();
    application.loop().waitMessage = [] {};
  }
  void TearDown() override { platform::setMonitors({}); }
  Application application;
};

TEST_F(MessageBoxTest, EmptyCaptionShowsTheApplicationTitle) {
  application.setTitle(u"Zyd");
  struct Case {
    std::u16string caption;
    std::u16string shown;
  };
  for (const Case& c : {Case{u"", u"Zyd"}, Case{u"Own", u"Own"}}) {
    platform::scriptMessageBoxAnswers({IDNO});
    EXPECT_EQ(ShellMessageBox(u"text", c.caption, MB_YESNO | MB_ICONERROR), IDNO);
    auto calls = platform::takeMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, c.shown);
    EXPECT_EQ(calls[0].text, u"text");
    EXPECT_EQ(calls[0].owner, application.handle());
    EXPECT_EQ(calls[0].type, MB_YESNO | MB_ICONERROR);
  }
}

TEST_F(MessageBoxTest, OtherWindowsAreDisabledOnlyWhileTheBoxIsUp) {
  HWND other = makeWindow(true);
  bool disabledDuringBox = false;
  platform::setMessageBoxPresenter([&](const platform::MessageBoxCall&, const platform::MessageBoxLayout&) {
    disabledDuringBox = !IsWindowEnabled(other);
    return IDOK;
  });
  EXPECT_EQ(ShellMessageBox(u"t", u"c", MB_OK), IDOK);
  platform::setMessageBoxPresenter(nullptr);
  EXPECT_TRUE(disabledDuringBox);
  EXPECT_TRUE(IsWindowEnabled(other));
  DestroyWindow(other);
}

TEST_F(MessageBoxTest, TheApplicationWindowVisitsTheActiveMonitorAndComesBack) {
  platform::setMonitors({{{0, 0, 1000, 800}, {0, 0, 1000, 760}}, {{1000, 0, 2000, 800}, {1000, 0, 2000, 760}}});
  SetWindowPos(application.handle(), nullptr, 100, 100, 10, 10, SWP_NOZORDER);
  HWND active = makeWindow(true);
  SetWindowPos(active, nullptr, 1400, 300, 100, 100, SWP_NOZORDER);
  SetActiveWindow(active);
  RECT during{};
  platform::setMessageBoxPresenter([&](const platform::MessageBoxCall&, const platform::MessageBoxLayout&) {
    GetWindowRect(application.handle(), &during);
    return IDOK;
  });
  ShellMessageBox(u"t", u"c", MB_OK);
  platform::setMessageBoxPresenter(nullptr);
  EXPECT_EQ(during.left, 1495);  // centred on (1500, 400)
  EXPECT_EQ(during.top, 395);
  RECT after{};
  GetWindowRect(application.handle(), &after);
  EXPECT_EQ(after.left, 100);
  EXPECT_EQ(after.top, 100);
  DestroyWindow(active);
}

TEST_F(MessageBoxTest, ModalRunRefusesFormsThatCannotRunModally) {
  struct Case {
    bool visible;
    bool enabled;
    bool modal;
    bool mdiChild;
    bool listSet;
  };
  const Case cases[] = {{true, true, false, false, false},
                        {false, false, false, false, false},
                        {false, true, true, false, false},
                        {false, true, false, true, false},
                        {false, true, false, false, true}};
  for (const Case& c : cases) {
    ModalForm form;
    form.window = makeWindow(c.visible);
    EnableWindow(form.window, c.enabled);
    form.modal = c.modal;
    form.mdiChild = c.mdiChild;
    DisabledWindow node{nullptr, nullptr};
    DisabledWindow* list = c.listSet ? &node : nullptr;
    EXPECT_EQ(RunShellDialogModal(form, list), E_FAIL);
    DestroyWindow(form.window);
  }
}

TEST_F(MessageBoxTest, ModalRunDisablesOthersAndHandsTheScreenBack) {
  HWND other = makeWindow(true);
  ShowWindow(application.handle(), SW_SHOWNOACTIVATE);
  ModalForm form;
  form.window = makeWindow(false);
  SetWindowLongPtrW(form.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&form));
  DisabledWindow* list = nullptr;
  bool otherDisabled = false, appEnabledAfterPair = false, listVisible = false;
  int closeQueries = 0;
  form.onCloseQuery = [&] {
    // The first attempt is refused: the run goes on.
    return ++closeQueries > 1;
  };
  application.loop().waitMessage = [&] {
    listVisible = list != nullptr;
    otherDisabled = !IsWindowEnabled(other);
    EXPECT_TRUE(EnableModalWindows(list));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_TRUE(DisableModalWindows(list));
    appEnabledAfterPair = IsWindowEnabled(application.handle()) != 0;
    PostMessageW(form.window, kSetResult, 1, 0);
  };
  EXPECT_EQ(RunShellDialogModal(form, list), 1);
  EXPECT_EQ(closeQueries, 2);
  EXPECT_TRUE(listVisible);
  EXPECT_TRUE(otherDisabled);
  EXPECT_TRUE(appEnabledAfterPair);
  EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(IsWindowEnabled(other));
  EXPECT_FALSE(IsWindowVisible(form.window));
  EXPECT_FALSE(form.modal);
  EXPECT_FALSE(EnableModalWindows(nullptr));
  EXPECT_FALSE(DisableModalWindows(nullptr));
  DestroyWindow(form.window);
  DestroyWindow(other);
}

TEST_F(MessageBoxTest, ModalRunEndsWithCancelWhenTheApplicationTerminates) {
  ModalForm form;
  form.window = makeWindow(false);
  DisabledWindow* list = nullptr;
  PostQuitMessage(0);
  EXPECT_EQ(RunShellDialogModal(form, list), kModalResultCancel);
  DestroyWindow(form.window);
}

}  // namespace
}  // namespace shell
