// The grip, the link label, the dialog controls, the combo-box key rule and
// the theme dialog, driven with synthesised input on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "shell/forms/form_registry.h"
#include "shell/toolbars/dialogs/dialog_controls.h"
#include "shell/toolbars/dialogs/theme_dialog.h"

namespace shell::toolbars {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_dialog_controls_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

struct GripDialog {
  GripDialog() {
    dialog.resize(300, 200);
    grip = new TGrip(&dialog);
    grip->move(284, 184);
  }
  void Drag(QPoint by) {
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    QMouseEvent move(QEvent::MouseMove, QPointF(QPoint(8, 8) + by), grip->mapToGlobal(QPointF(QPoint(8, 8) + by)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8) + by);
  }
  bool ready = (app(), true);
  QDialog dialog;
  TGrip* grip;
};

TEST(GripTest, DraggingResizesANormalWindowOnly) {
  struct Case {
    Qt::WindowState state;
    bool resizes;
  } cases[] = {{Qt::WindowNoState, true}, {Qt::WindowMaximized, false}, {Qt::WindowMinimized, false}};
  for (const Case& c : cases) {
    GripDialog g;
    g.dialog.show();
    g.dialog.setWindowState(c.state);
    const QSize before = g.dialog.size();
    g.Drag(QPoint(30, 20));
    if (c.resizes)
      EXPECT_EQ(g.dialog.size(), before + QSize(30, 20));
    else
      EXPECT_EQ(g.dialog.size(), before) << c.state;
    EXPECT_FALSE(g.grip->Dragging());
  }
}

TEST(GripTest, InvalidGripHasTheDefaultCursorAndPaintsNothing) {
  GripDialog g;
  g.dialog.show();
  EXPECT_EQ(g.grip->cursor().shape(), Qt::SizeFDiagCursor);
  g.grip->SetLeftDirection(true);
  EXPECT_EQ(g.grip->cursor().shape(), Qt::SizeBDiagCursor);
  g.grip->SetSizeGripValid(false);
  EXPECT_FALSE(g.grip->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(g.grip->cursor().shape(), Qt::ArrowCursor);
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  g.grip->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  bool blank = true;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) blank = blank && qAlpha(image.pixel(x, y)) == 0;
  EXPECT_TRUE(blank);
  const QSize before = g.dialog.size();
  g.Drag(QPoint(10, 10));
  EXPECT_EQ(g.dialog.size(), before);
}

struct LabelCase {
  const char* url;
  const char* caption;
  QPoint release;
  std::vector<std::string> opened;
  bool visited;
};

TEST(UrlLabelTest, OpensOnlyWebAndMailTargetsWhenReleasedOnIt) {
  app();
  const LabelCase cases[] = {
      {"https://example.org/a b", "Example", QPoint(5, 5), {"https://example.org/a b"}, true},
      {"", "mailto:team@example.org", QPoint(5, 5), {"mailto:team@example.org"}, true},
      {"", "rm -rf ~; echo", QPoint(5, 5), {}, true},
      {"file:///etc/passwd", "x", QPoint(5, 5), {}, true},
      {"https://example.org", "Example", QPoint(-3, 5), {}, false},
      {"https://example.org", "Example", QPoint(5, 400), {}, false},
  };
  for (const LabelCase& c : cases) {
    TUrlLabel label(c.caption);
    label.resize(200, 20);
    label.SetURL(c.url);
    std::vector<std::string> opened;
    label.SetOpener([&](const std::string& target) { opened.push_back(target); });
    label.show();
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(label.Pressed());
    EXPECT_EQ(label.FontColor(), label.ALinkColor());
    QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, c.release);
    EXPECT_EQ(opened, c.opened) << c.url << " " << c.caption;
    EXPECT_EQ(label.Visited(), c.visited);
    EXPECT_FALSE(label.Pressed());
    EXPECT_EQ(label.FontColor(), c.visited ? label.VLinkColor() : label.LinkColor());
  }
}

TEST(UrlLabelTest, DisabledHyperlinkAndUnderline) {
  app();
  TUrlLabel label("Example");
  label.resize(100, 20);
  label.SetURL("https://example.org");
  int opened = 0;
  label.SetOpener([&](const std::string&) { ++opened; });
  label.SetDisableHyperLink(true);
  label.show();
  QTest::mouseClick(&label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(label.Visited());
  EXPECT_TRUE(label.Underlined());
  label.SetHideLink(true);
  EXPECT_FALSE(label.Underlined());
}

TEST(DialogControlsTest, DoubleClickActsAsTheDefaultButton) {
  app();
  for (int kind = 0; kind < 2; ++kind) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    QWidget* control = nullptr;
    if (kind == 0) {
      control = new TQDialogRadioButton("&Vertical", &dialog);
    } else {
      auto* list = new TQDialogListBox(&dialog);
      list->addItems({"one", "two"});
      control = list;
    }
    layout->addWidget(control);
    auto* ok = new TQDialogOKButton("OK", &dialog);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    QWidget* target = kind == 0 ? control : static_cast<QListWidget*>(control)->viewport();
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << kind;
  }
}

TEST(DialogControlsTest, OKButtonTakesTheFocusBeforeItActs) {
  app();
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  auto* ok = new TQDialogOKButton("OK", &dialog);
  layout->addWidget(edit);
  layout->addWidget(ok);
  bool editFinished = false;
  QObject::connect(edit, &QLineEdit::editingFinished, [&] { editFinished = true; });
  bool focusedWhenClicked = false;
  QObject::connect(ok, &QPushButton::clicked, [&] { focusedWhenClicked = ok->hasFocus(); });
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  QTest::keyClicks(edit, "typed");
  EXPECT_TRUE(ok->isDefault());
  ok->Click();
  EXPECT_TRUE(focusedWhenClicked);
  EXPECT_TRUE(editFinished);
}

TEST(DialogControlsTest, BackspaceOpensADropDownList) {
  app();
  InstallComboBoxKeyRule();
  QComboBox list;
  list.addItems({"a", "b"});
  list.show();
  QTest::keyClick(&list, Qt::Key_Backspace);
  EXPECT_TRUE(list.view()->isVisible());
  list.hidePopup();

  QComboBox editable;
  editable.setEditable(true);
  editable.setEditText("abc");
  editable.show();
  QTest::keyClick(editable.lineEdit(), Qt::Key_End);
  QTest::keyClick(editable.lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(editable.currentText(), "ab");
  EXPECT_FALSE(editable.view()->isVisible());
  RemoveComboBoxKeyRule();
}

TEST(ThemeDialogTest, Office2003IsTheDefaultAndCancelRestores) {
  app();
  EXPECT_EQ(ThemeNames().front(), kDefaultThemeName);
  EXPECT_EQ(CurrentTheme(), kDefaultThemeName);
  EXPECT_FALSE(SetCurrentTheme("NoSuchTheme"));
  {
    TChangeThemeDlg dialog;
    EXPECT_EQ(dialog.ThemeListBox()->count(), ThemeNames().size());
    dialog.ThemeListBox()->setCurrentRow(ThemeNames().indexOf("OfficeXP"));
    EXPECT_EQ(CurrentTheme(), "OfficeXP");  // previewed at once
    EXPECT_EQ(dialog.ThemeNameLabel()->text(), "OfficeXP");
    EXPECT_EQ(qApp->styleSheet(), ThemeStyleSheet("OfficeXP"));
    dialog.CancelButton()->click();
    EXPECT_EQ(CurrentTheme(), kDefaultThemeName);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  {
    TChangeThemeDlg dialog;
    dialog.ThemeListBox()->setCurrentRow(ThemeNames().indexOf("Default"));
    dialog.OKButton()->click();
    EXPECT_EQ(CurrentTheme(), "Default");
  }
  SetCurrentTheme(kDefaultThemeName);
}

TEST(ThemeDialogTest, CommonDialogEntryAnswersTheModalResult) {
  app();
  RegisterChangeThemeEntry();
  struct Case {
    bool ok;
    INT code;
  } cases[] = {{true, 1}, {false, 2}};
  for (const Case& c : cases) {
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TChangeThemeDlg*>(w); d && d->isVisible())
          (c.ok ? d->OKButton() : d->CancelButton())->click();
    });
    IUnknown* result = nullptr;
    EXPECT_EQ(RunShellEntry(kChangeThemeDialogId, nullptr, &result), c.code);
    EXPECT_EQ(result, nullptr);
  }
  UnregisterChangeThemeEntry();
  EXPECT_EQ(FindShellEntry(kChangeThemeDialogId), nullptr);
}

}  // namespace
}  // namespace shell::toolbars
