#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "shell/actions/qt/qt_action_link.h"
#include "shell/actions/tests/action_fakes.h"
#include "shell/app/run_loop.h"
#include "shell/app/string_list.h"

namespace qmx {
namespace {

using testing::FakeTarget;
using testing::TargetControl;

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_actions_qt_tests";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: Qt's own teardown at exit must not run
  // after the platform plug-in has gone.
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *qApp;
}

// A toolbar with a command button, a combo box and a zoom box whose actions
// reach a fake command target.
class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    ActionsUnitStart(&m_idle, nullptr);
    Screen() = TScreen{};
    m_target.answerString(QMX_PROP_CAPTION, u"Save &As...");
    m_target.answerInteger(QMX_PROP_ENABLED, 0);
    m_list.SetGroupingGUID({0x00020003, 0, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}});
    m_button.SetCmdID(301);
    m_button.SetCaption(u"Save");
    m_button.SetUpdateFilter(QPropIDFilter{QMX_PROP_CAPTION, QMX_PROP_ENABLED});
    m_button.SetParentComponent(&m_list);
    m_combo.SetCmdID(302);
    m_combo.SetParentComponent(&m_list);
    m_zoom.SetCmdID(303);
    m_zoom.SetComboItems({u"50%", u"75%", u"100%"});
    m_zoom.SetComboStyle(qmxcsDropDownList);
    m_zoom.SetParentComponent(&m_list);

    m_toolbar = std::make_unique<QToolBar>();
    m_qtButton = m_toolbar->addAction(QString());
    m_buttonLink = new QtActionLink(&m_button, m_qtButton);
    m_comboLink = new QtComboLink(&m_combo, m_toolbar.get(), &m_toolbarControl);
    m_zoomLink = new QtComboLink(&m_zoom, m_toolbar.get(), &m_toolbarControl);
    m_toolbar->show();
    Screen().ActiveControl = &m_document;
  }
  void TearDown() override {
    m_toolbar.reset();
    Screen() = TScreen{};
    ActionsUnitEnd();
  }
  void idleUpdate() {
    bool done = true;
    m_idle.dispatch(nullptr, done);
    m_list.UpdateActions();
  }
  QToolButton* buttonWidget() { return qobject_cast<QToolButton*>(m_toolbar->widgetForAction(m_qtButton)); }

  shell::IdleHandlerList m_idle;
  FakeTarget m_target;
  TargetControl m_document{&m_target};
  TControl m_toolbarControl;
  QActionList m_list;
  QAction m_button;
  QComboAction m_combo;
  QComboAction m_zoom;
  std::unique_ptr<QToolBar> m_toolbar;
  ::QAction* m_qtButton = nullptr;
  QtActionLink* m_buttonLink = nullptr;
  QtComboLink* m_comboLink = nullptr;
  QtComboLink* m_zoomLink = nullptr;
};

TEST_F(ToolbarTest, ClickingTheButtonExecutesOnTheTarget) {
  m_target.answerInteger(QMX_PROP_ENABLED, -1);
  QToolButton* button = buttonWidget();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString("Save"));
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(m_target.executions.size(), 1u);
  EXPECT_EQ(m_target.executions[0].commandId, 301u);
  EXPECT_EQ(m_target.executions[0].flags, 0u);
  EXPECT_EQ(m_target.executions[0].source, static_cast<IDataPump*>(&m_button));
}

TEST_F(ToolbarTest, IdlePassShowsTheTargetsCaptionAndState) {
  idleUpdate();
  EXPECT_EQ(m_qtButton->text(), QString("Save &As..."));
  EXPECT_EQ(m_qtButton->toolTip(), QString("Save As..."));
  EXPECT_FALSE(m_qtButton->isEnabled());
  EXPECT_FALSE(buttonWidget()->isEnabled());
  m_target.answerInteger(QMX_PROP_ENABLED, -1);
  idleUpdate();
  EXPECT_TRUE(buttonWidget()->isEnabled());
}

TEST_F(ToolbarTest, TypedTextReachesTheTargetAsAChange) {
  idleUpdate();  // the list's cache holds the document
  QComboBox* box = m_comboLink->comboBox();
  QFocusEvent focusIn(QEvent::FocusIn);
  QApplication::sendEvent(box, &focusIn);
  EXPECT_EQ(Screen().ActiveControl, &m_comboLink->control());
  box->lineEdit()->setText("Arial");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(m_combo.ComboText(), u"Arial");
  ASSERT_EQ(m_target.executions.size(), 1u);
  EXPECT_EQ(m_target.executions[0].commandId, 302u);
  EXPECT_EQ(m_target.executions[0].flags, QMX_EXEC_CHANGED);
  // With the focus in the box, the button's action keeps the document.
  TComponent* found = nullptr;
  bool done = true;
  m_idle.dispatch(nullptr, done);
  ASSERT_TRUE(m_button.FindTarget(found));
  EXPECT_EQ(found, &m_document);
}

TEST_F(ToolbarTest, ChosenZoomItemReachesTheTarget) {
  QComboBox* zoom = m_zoomLink->comboBox();
  EXPECT_FALSE(zoom->isEditable());
  EXPECT_EQ(zoom->count(), 3);
  emit zoom->activated(1);
  EXPECT_EQ(m_zoom.ItemIndex(), 1);
  EXPECT_EQ(m_zoom.ComboText(), u"75%");
  ASSERT_EQ(m_target.executions.size(), 1u);
  EXPECT_EQ(m_target.executions[0].commandId, 303u);
  m_zoom.SetItemIndex(2);
  EXPECT_EQ(zoom->currentText(), QString("100%"));
}

TEST_F(ToolbarTest, DroppingTheListAsksTheTargetForItsItems) {
  auto* strings = new shell::TROStringsAdapter();
  strings->list().Add(u"Arial");
  strings->list().Add(u"宋体");
  VARIANT list;
  VariantInit(&list);
  list.vt = VT_UNKNOWN;
  list.punkVal = static_cast<IROStrings*>(strings);
  m_target.answers[QMX_PROP_STRINGS] = list;  // the target releases it
  m_target.answerInteger(QMX_PROP_ITEMINDEX, 1);
  m_combo.SetUpdateFilter(QPropIDFilter{QMX_PROP_TEXT, QMX_PROP_STRINGS, QMX_PROP_ITEMINDEX});
  QComboBox* box = m_comboLink->comboBox();
  EXPECT_EQ(box->count(), 0);
  box->showPopup();
  box->hidePopup();
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->itemText(1), QString::fromUtf8("宋体"));
  EXPECT_EQ(m_combo.ItemIndex(), 1);
  // With AutoUpdateStrings off the target is not asked.
  m_combo.SetAutoUpdateStrings(false);
  m_target.transfers.clear();
  box->showPopup();
  box->hidePopup();
  EXPECT_TRUE(m_target.transfers.empty());
}

}  // namespace
}  // namespace qmx
