#include "shell/controls/qt/qt_controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QVBoxLayout>

#include <cstdlib>
#include <set>

namespace shell::qt {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_controls_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

class FakeFonts final : public FontSource {
 public:
  int FamilyCount() override { return 3; }
  bool Family(int index, FontFamilyRecord& record) override {
    static const char16_t* names[] = {u"Arial", u"宋体", u"DejaVu Sans"};
    record.Name = names[index];
    record.Signature[4] = index == 1 ? (1u << 18) : 1u;
    return true;
  }
  std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string&) override { return {}; }
};

// Where the test keeps its artifacts.
QString artifactDir() {
  const char* tmp = std::getenv("OFFICE_TEST_TMP");
  QString dir = tmp ? QString::fromLocal8Bit(tmp) : QDir::tempPath() + "/shell_controls_qt_tests";
  QDir().mkpath(dir);
  return dir;
}

TEST(QtControls, TestDialogScreenshot) {
  app();
  ASSERT_TRUE(qmx::UnitPacket().LoadDefault());
  ASSERT_TRUE(qmx::RenderingPacket().LoadDefault());
  QWidget dialog;
  dialog.resize(420, 360);
  auto* layout = new QVBoxLayout(&dialog);

  auto* unit = new QUnitCtrlWidget(&dialog);
  unit->unitCtrl().SetUnitDefine({u"cm, -2, 0, 55.88"});
  unit->unitCtrl().SetComboValue(2.54);
  unit->sync();
  layout->addWidget(unit);

  FakeFonts source;
  TFontInfos infos(&source);
  auto* fonts = new QFontComboWidget(&dialog);
  fonts->fonts().SetFontInfos(&infos);
  infos.Refresh();
  layout->addWidget(fonts);

  auto* spin = new QComboEditWidget(nullptr, &dialog);
  spin->combo().SetText(u"12");
  spin->syncText();
  spin->setFixedSize(80, 22);
  layout->addWidget(spin);

  auto* grid = new QVirtualGridWidget(&dialog);
  grid->grid().Groups() = {{u"Group one", false, 12}, {u"Group two", false, 18}};
  grid->grid().GroupsChanged();
  grid->setMinimumHeight(200);
  layout->addWidget(grid, 1);

  dialog.show();
  QApplication::processEvents();

  EXPECT_EQ(unit->edit().lineEdit().text() + " " + unit->unitLabel().text(), QString::fromUtf8("2.54 厘米"));
  ASSERT_EQ(fonts->count(), 3);
  EXPECT_EQ(fonts->itemText(2), QString::fromUtf8("宋体"));
  EXPECT_EQ(spin->lineEdit().text(), "12");
  EXPECT_GT(grid->grid().TotalLines(), 2);

  // The spin edit steps through its behaviour.
  int forward = 0;
  spin->combo().OnGoForward = [&] { ++forward; };
  RECT up = spin->combo().GetPartRect(1);
  EXPECT_GT(up.right, up.left);

  QImage shot = dialog.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  QString path = artifactDir() + "/controls_dialog_" + QGuiApplication::platformName() + ".png";
  ASSERT_TRUE(shot.save(path));
  // Something besides the window's background was painted.
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 3u);
  std::printf("screenshot: %s\n", qPrintable(path));
}

TEST(QtControls, SilentSettersFireNothing) {
  app();
  QWidget panel;
  auto* box = new QCheckBox(&panel);
  auto* edit = new QLineEdit(&panel);
  auto* inner = new QWidget(&panel);
  auto* deep = new QCheckBox(inner);
  int fired = 0;
  QObject::connect(box, &QCheckBox::stateChanged, [&] { ++fired; });
  QObject::connect(edit, &QLineEdit::textChanged, [&] { ++fired; });
  SetCheckedSilently(*box, true);
  SetCheckBoxStateSilently(*box, Qt::PartiallyChecked);
  SetLabeledEditTextSilently(*edit, "x");
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(edit->text(), "x");
  box->setChecked(false);
  EXPECT_EQ(fired, 1);
  EnableControlTree(panel, false);
  EXPECT_FALSE(deep->isEnabled());
  EXPECT_TRUE(deep->testAttribute(Qt::WA_Disabled));
  EnableControlTree(panel, true);
  EXPECT_TRUE(deep->isEnabled());
}

}  // namespace
}  // namespace shell::qt
