// Text dragged from one view host to another, both shown through Qt: the
// platform's drag loop runs over the real view controls, the source view's
// selection drag and the target view's drop target. A plain drag moves the
// text, a Ctrl drag copies it, each one undo step on either side.

#include <gtest/gtest.h>

#include <QTest>

#include "platform/user/drag_drop.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/views/shell_control.h"
#include "writer/ui/selection_tools/tests/selection_rig.h"
#include "writer/ui/view_event_sink.h"

using namespace selection_test;

namespace {

void pumpMessages() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

// A document window at (left, 0) with its view and rulers, shown through
// Qt, and a connected view over a text model in it.
struct DocumentWindow {
  DocumentWindow(LONG left, std::u16string text) {
    SetWindowPos(form.handle(), nullptr, left, 0, 320, 240, SWP_NOZORDER);
    SetWindowPos(view.handle(), nullptr, 0, 0, 300, 150, SWP_NOZORDER);
    SetWindowPos(horz.handle(), nullptr, 0, 200, 100, 10, SWP_NOZORDER);
    SetWindowPos(vert.handle(), nullptr, 310, 0, 10, 100, SWP_NOZORDER);
    documentForm.views = {&view, &horz, &vert};
    shell::setFormBaseCtrl(form.handle(), static_cast<IShellBaseCtrl*>(&documentForm));
    for (HWND window : {view.handle(), horz.handle(), vert.handle(), form.handle()}) ShowWindow(window, SW_SHOW);
    widget = shell::qt::BoundWidget::bind(form.handle());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    pumpMessages();
    rig = std::make_unique<SelectionRig>(std::move(text), static_cast<IShellControlHost*>(&view));
    EXPECT_EQ(_TxConnectViewEvent(static_cast<IQView*>(&rig->view), &target), S_OK);
  }
  ~DocumentWindow() {
    _TxDisconnectViewEvent(static_cast<IQView*>(&rig->view));
    if (target) target->Release();
    rig.reset();
    shell::setFormBaseCtrl(form.handle(), nullptr);
    delete widget;
  }
  // The screen point over a position of the view's text.
  POINT screenPoint(LONG position) const {
    POINT point = rig->at(position);
    ClientToScreen(view.handle(), &point);
    return point;
  }

  shell::TShellControl form{nullptr, u"DocumentForm"};
  shell::TShellControl view{form.handle(), u"DocView"};
  shell::TShellControl horz{form.handle(), u"Horz_Ruler"};
  shell::TShellControl vert{form.handle(), u"Vert_Ruler"};
  FakeDocForm documentForm;
  shell::qt::BoundWidget* widget = nullptr;
  std::unique_ptr<SelectionRig> rig;
  IActionTarget* target = nullptr;
};

// Drags "alpha " from the first window onto "world" in the second, with
// Ctrl held (8) or not.
TEST(ViewDrag, TextMovesOrCopiesBetweenViewHostsAsOneStepEach) {
  struct Case {
    DWORD keys;
    std::u16string source;
    std::u16string target;
    std::u16string sourceStep;
  } cases[] = {
      {0, u"beta gamma\r", u"hello alpha world\r", u"移动"},
      {MK_CONTROL, u"alpha beta gamma\r", u"hello alpha world\r", u"复制"},
  };
  for (const Case& c : cases) {
    DocumentWindow from(0, u"alpha beta gamma\r");
    DocumentWindow to(400, u"hello world\r");
    SelectionRig& source = *from.rig;
    source.view.set.setRanges({{0, 6}});
    source.view.hitAt = [&source](LONG x, LONG y) {
      const LONG position = source.view.story.positionAt(x, y);
      return QViewHit{position < 6 ? 0x10031u : 0x10008u, 0, nullptr};
    };
    IDropTarget* registered = nullptr;
    ASSERT_EQ(to.view.GetDropTarget(&registered), S_OK);
    ASSERT_NE(registered, nullptr);
    registered->Release();
    const POINT over = to.screenPoint(6);
    platform::scriptDragDrop({{over, static_cast<DWORD>(MK_LBUTTON | c.keys), false}, {over, c.keys, false}});
    const POINT press = source.at(2);
    source.press(0, press.x, press.y);
    EXPECT_EQ(source.mouse(266, 8, press.x, press.y), S_OK);
    EXPECT_EQ(source.mouse(262, 8, press.x, press.y), S_OK);
    pumpMessages();
    EXPECT_EQ(source.view.story.text, c.source) << c.keys;
    EXPECT_EQ(to.rig->view.story.text, c.target) << c.keys;
    EXPECT_EQ(source.steps(), std::vector<std::u16string>{c.sourceStep}) << c.keys;
    EXPECT_EQ(to.rig->steps(), std::vector<std::u16string>{u"Drop"}) << c.keys;
    EXPECT_EQ(to.rig->view.set.ranges(), (std::vector<std::pair<LONG, LONG>>{{6, 12}}));
  }
}

}  // namespace
