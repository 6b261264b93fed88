#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "shell/actions/qt/qt_action_link.h"
#include "shell/actions/tests/action_fakes.h"
#include "shell/app/run_loop.h"

namespace qmx {
namespace {

using testing::FakeTarget;
using testing::TargetControl;

void ensureApplication() {
  static int argc = 1;
  static char name[] = "shell_actions_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    ActionsUnitStart(&m_idle, nullptr);
    Screen() = TScreen{};
    Screen().ActiveControl = &m_document;
  }
  void TearDown() override {
    Screen() = TScreen{};
    ActionsUnitEnd();
  }
  void idleUpdate(QCustomAction& action) {
    bool done = true;
    m_idle.dispatch(nullptr, done);
    action.Update();
  }

  shell::IdleHandlerList m_idle;
  FakeTarget m_target;
  TargetControl m_document{&m_target};
};

// A colour button: a popup action on a toolbar with a drop-down menu.
class PopupLinkTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    m_popup.SetCmdID(401);
    m_popup.SetUpdateFilter(QPropIDFilter{QMX_PROP_VALUE});
    m_menuOwner = std::make_unique<QMenu>();
    m_menu = m_menuOwner.get();
    m_menu->addAction("Red");
    m_toolbar = std::make_unique<QToolBar>();
    m_qtAction = m_toolbar->addAction("Colour");
    m_link = new QtPopupLink(&m_popup, m_qtAction);
    m_toolbar->show();
  }
  void TearDown() override {
    m_toolbar.reset();
    m_menuOwner.reset();
    LinkTest::TearDown();
  }
  QToolButton* button() { return qobject_cast<QToolButton*>(m_toolbar->widgetForAction(m_qtAction)); }

  std::unique_ptr<QMenu> m_menuOwner;
  QMenu* m_menu = nullptr;
  QPopupAction m_popup;
  std::unique_ptr<QToolBar> m_toolbar;
  ::QAction* m_qtAction = nullptr;
  QtPopupLink* m_link = nullptr;
};

TEST_F(PopupLinkTest, MenuFollowsDropAndStyle) {
  EXPECT_EQ(m_qtAction->menu(), nullptr);
  m_popup.SetPopupDrop(m_menu);
  EXPECT_EQ(m_qtAction->menu(), m_menu);
  ASSERT_NE(button(), nullptr);
  EXPECT_EQ(button()->popupMode(), QToolButton::MenuButtonPopup);
  struct Case {
    QMX_PopupStyle style;
    bool hasMenu;
    QToolButton::ToolButtonPopupMode mode;
  };
  const Case cases[] = {{qmxpsDropOnly, true, QToolButton::InstantPopup},
                        {qmxpsButtonOnly, false, QToolButton::MenuButtonPopup},
                        {qmxpsButtonAndDrop, true, QToolButton::MenuButtonPopup}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    m_popup.SetPopupStyle(c.style);
    EXPECT_EQ(m_qtAction->menu() != nullptr, c.hasMenu);
    if (c.hasMenu) {
      EXPECT_EQ(button()->popupMode(), c.mode);
    }
  }
  // A link made after the menu was set takes it at once.
  ::QAction other;
  QtPopupLink second(&m_popup, &other);
  EXPECT_EQ(other.menu(), m_menu);
}

TEST_F(PopupLinkTest, ButtonExecutesAndValueComesFromTheTarget) {
  m_popup.SetPopupDrop(m_menu);
  m_target.answerInteger(QMX_PROP_VALUE, 0x0000FF);
  idleUpdate(m_popup);
  EXPECT_EQ(m_popup.PopupValue(), 0x0000FF);
  EXPECT_EQ(m_qtAction->data().toInt(), 0x0000FF);
  // The button part (not the arrow) executes the command.
  QTest::mouseClick(button(), Qt::LeftButton, {}, QPoint(4, button()->height() / 2));
  ASSERT_EQ(m_target.executions.size(), 1u);
  EXPECT_EQ(m_target.executions[0].commandId, 401u);
  EXPECT_EQ(m_target.executions[0].flags, 0u);
}

// The status bar and a toolbar of a main window, shown and hidden by a menu
// item bound to a control action.
class ControlLinkTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    m_window = std::make_unique<QMainWindow>();
    m_statusBar = m_window->statusBar();
    m_statusBar->setWindowTitle("Status Bar");
    m_drawing = m_window->addToolBar("Drawing");
    m_window->show();
    m_statusControl = std::make_unique<QtWidgetControl>(m_statusBar);
    m_drawingControl = std::make_unique<QtWidgetControl>(m_drawing);
    m_action.SetCmdID(0);
    m_action.OnExecute = [this](QCustomAction&) { ++m_executed; };
  }
  void TearDown() override {
    m_statusControl.reset();
    m_drawingControl.reset();
    m_window.reset();
    LinkTest::TearDown();
  }

  std::unique_ptr<QMainWindow> m_window;
  QStatusBar* m_statusBar = nullptr;
  QToolBar* m_drawing = nullptr;
  std::unique_ptr<QtWidgetControl> m_statusControl;
  std::unique_ptr<QtWidgetControl> m_drawingControl;
  QControlAction m_action;
  int m_executed = 0;
};

TEST_F(ControlLinkTest, ItemShowsAndHidesTheStatusBar) {
  m_action.SetControl(m_statusControl.get());
  ::QAction item;
  QtControlLink link(&m_action, &item);
  EXPECT_EQ(item.text(), QString("Status Bar"));
  EXPECT_TRUE(item.isChecked());
  item.trigger();
  EXPECT_TRUE(m_statusBar->isHidden());
  EXPECT_FALSE(item.isChecked());
  EXPECT_FALSE(m_statusControl->Visible());
  EXPECT_EQ(m_executed, 1);
  item.trigger();
  EXPECT_FALSE(m_statusBar->isHidden());
  EXPECT_TRUE(item.isChecked());
  // Hidden from elsewhere: the check mark follows.
  m_statusBar->hide();
  EXPECT_FALSE(item.isChecked());
}

TEST_F(ControlLinkTest, ChangingTheControlRebindsAndNothingUnbinds) {
  m_action.SetControl(m_statusControl.get());
  m_action.SetCaption(u"Bars");
  ::QAction item;
  QtControlLink link(&m_action, &item);
  m_action.SetControl(m_drawingControl.get());
  EXPECT_EQ(link.boundControl(), m_drawingControl.get());
  EXPECT_EQ(item.text(), QString("Bars"));  // the action's caption stays
  item.trigger();
  EXPECT_TRUE(m_drawing->isHidden());
  EXPECT_FALSE(m_statusBar->isHidden());
  m_action.SetControl(nullptr);
  EXPECT_EQ(link.boundControl(), nullptr);
  item.trigger();
  EXPECT_TRUE(m_drawing->isHidden());
  EXPECT_FALSE(m_statusBar->isHidden());
  EXPECT_EQ(m_executed, 2);  // the click handling still runs
}

TEST_F(ControlLinkTest, FreedControlUnbindsTheItem) {
  m_action.SetControl(m_drawingControl.get());
  ::QAction item;
  QtControlLink link(&m_action, &item);
  m_drawingControl.reset();
  EXPECT_EQ(m_action.Control(), nullptr);
  EXPECT_EQ(link.boundControl(), nullptr);
  item.trigger();
  EXPECT_FALSE(m_drawing->isHidden());
}

TEST_F(ControlLinkTest, PlainActionKeepsItsControl) {
  QAction plain;
  plain.OnExecute = [this](QCustomAction&) { ++m_executed; };
  ::QAction item;
  QtControlLink link(&plain, &item);
  link.bindControl(m_statusControl.get());
  link.SetControl(m_drawingControl.get());
  EXPECT_EQ(link.boundControl(), m_statusControl.get());
  item.trigger();
  EXPECT_TRUE(m_statusBar->isHidden());
  EXPECT_EQ(m_executed, 1);
}

}  // namespace
}  // namespace qmx
