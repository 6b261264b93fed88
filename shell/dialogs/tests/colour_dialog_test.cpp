#include "shell/dialogs/colour_dialog.h"

#include <gtest/gtest.h>

#include "shell/controls/qt/tests/qt_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "shell/app/string_list.h"
#include "shell/controls/popup_colour.h"
#include "shell/forms/form_registry.h"

namespace shell::colordlg {
namespace {

using shell::qt::testing::app;
using shell::qt::testing::artifactDir;

// A parameter map "name=value" per item, with one reference.
TROStringsAdapter* parameters(std::initializer_list<std::u16string> items) {
  auto* map = new TROStringsAdapter;
  for (const auto& item : items) map->list().Add(item);
  return map;
}

std::u16string resultColor(IUnknown* result) {
  IROStringsMap* map = nullptr;
  if (!result || FAILED(result->QueryInterface(IID_IROStringsMap, reinterpret_cast<void**>(&map)))) return u"";
  BSTR name = SysAllocString(u"Color");
  BSTR value = nullptr;
  map->GetValue(name, &value);
  std::u16string text(value, SysStringLen(value));
  SysFreeString(value);
  SysFreeString(name);
  map->Release();
  return text;
}

class ColourDialogEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    RegisterColorDialogEntry();
  }
  void TearDown() override {
    SetColorDialogShowingHook(nullptr);
    UnregisterColorDialogEntry();
  }
  // Runs entry 12293 with the map; inspect sees the form before its run
  // and then closes it.
  INT run(std::initializer_list<std::u16string> items, std::function<void(TfrmColors&)> inspect,
          std::u16string* color) {
    SetColorDialogShowingHook([inspect](TfrmColors& form) {
      QTimer::singleShot(0, &form, [&form, inspect] { inspect(form); });
    });
    TROStringsAdapter* map = parameters(items);
    IUnknown* result = nullptr;
    const INT code = RunShellEntry(kColorDialogId, map, &result);
    map->Release();
    if (color) *color = resultColor(result);
    if (result) result->Release();
    return code;
  }
};

TEST_F(ColourDialogEntry, RedOpensTheStandardPageAndComesBackAsEightDigits) {
  std::u16string color;
  const INT code = run({u"Color=0x0000FF"}, [](TfrmColors& form) {
    EXPECT_EQ(form.pcPickers->currentWidget(), form.tsStandard);
    EXPECT_EQ(form.hcpStandard->control().SelectedCell(), 117);  // FF0000
    EXPECT_EQ(form.DualColors->control().NewColor(), clRed);
    EXPECT_EQ(form.DualColors->control().CurrentColor(), clRed);
    EXPECT_EQ(form.sedtVector1->lineEdit().text(), "255");
    form.btnOK->click();
  }, &color);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(color, u"0x000000FF");
}

TEST_F(ColourDialogEntry, TextWithoutPrefixIsHexadecimalAndCancelGivesNothing) {
  std::u16string color = u"unset";
  const INT code = run({u"Caption=Pick", u"Color=123456"}, [](TfrmColors& form) {
    EXPECT_EQ(form.windowTitle(), "Pick");
    EXPECT_EQ(form.pcPickers->currentWidget(), form.tsCustom);
    EXPECT_EQ(form.hcpStandard->control().SelectedCell(), -1);
    EXPECT_EQ(form.hcpStandard->control().SelectedColor(), clNone);
    EXPECT_EQ(form.GetDialogColor(), 0x123456u);
    form.btnCancel->click();
  }, &color);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(color, u"");
}

TEST_F(ColourDialogEntry, DoubleClickOnTheHoneycombClosesWithOk) {
  std::u16string color;
  const INT code = run({}, [](TfrmColors& form) {
    form.show();
    const RECT r = form.hcpStandard->control().CellBounds(27);  // 00FFFF
    const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mousePress(form.hcpStandard, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(form.hcpStandard, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(form.hcpStandard, Qt::LeftButton, {}, centre);
  }, &color);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(color, u"0x00FFFF00");
}

TEST_F(ColourDialogEntry, ColourTextThatIsNotHexadecimalRaises) {
  SetColorDialogShowingHook([](TfrmColors&) { ADD_FAILURE() << "the form must not run"; });
  TROStringsAdapter* map = parameters({u"Color=0xZZ"});
  IUnknown* result = nullptr;
  EXPECT_THROW(RunShellEntry(kColorDialogId, map, &result), EConvertError);
  EXPECT_EQ(result, nullptr);
  map->Release();
}

TEST(ColourText, ParseAndFormat) {
  struct Case {
    std::u16string text;
    TColor color;
  } cases[] = {{u"0x0000FF", 0xFF}, {u"123456", 0x123456}, {u"0xFF00FF00AB", 0xFF00FF00}};
  for (const Case& c : cases) EXPECT_EQ(ParseColorText(c.text), c.color);
  for (const char16_t* bad : {u"", u"0x", u"12G", u"123456789", u"0Xab"}) EXPECT_THROW(ParseColorText(bad), EConvertError);
  EXPECT_EQ(FormatColorText(0xFF), u"0x000000FF");
  EXPECT_EQ(FormatColorText(0x1FFFFFFF), u"0x1FFFFFFF");
}

TEST(ColourDialogForm, TypedFieldsClampOrReset) {
  app();
  TfrmColors form;
  form.ShowColor(ColorSource::Nothing, 0x336699, 0);  // red 0x99, green 0x66, blue 0x33
  QLineEdit& red = form.sedtVector1->lineEdit();
  red.selectAll();
  QTest::keyClicks(&red, "300");
  EXPECT_EQ(red.text(), "255");
  EXPECT_EQ(form.GetDialogColor(), 0x3366FFu);
  EXPECT_EQ(form.DualColors->control().NewColor(), 0x3366FFu);
  red.selectAll();
  QTest::keyClicks(&red, "x");
  EXPECT_EQ(red.text(), "0");
  EXPECT_EQ(red.selectedText(), "0");
  EXPECT_EQ(form.GetDialogColor(), 0x3366FFu);  // unchanged
  // Spin buttons step one part; at 255 nothing happens.
  form.sedtVector3->combo().OnGoForward();
  EXPECT_EQ(form.GetDialogColor(), 0x3466FFu);
  form.sedtVector1->combo().OnGoForward();
  EXPECT_EQ(form.GetDialogColor(), 0x3466FFu);
}

TEST(ColourDialogForm, HslModeShowsTheCurrentColoursParts) {
  app();
  TfrmColors form;
  form.ShowColor(ColorSource::Nothing, clRed, 0);
  form.cbColorModal->setCurrentIndex(1);
  EXPECT_EQ(form.lblVector1->text(), "H&ue:");
  EXPECT_EQ(form.sedtVector1->lineEdit().text(), "0");
  EXPECT_EQ(form.sedtVector2->lineEdit().text(), "255");
  EXPECT_EQ(form.sedtVector3->lineEdit().text(), "128");
  // A grey typed in HSL keeps the hue and saturation typed.
  QLineEdit& lum = form.sedtVector3->lineEdit();
  lum.selectAll();
  QTest::keyClicks(&lum, "255");
  EXPECT_EQ(form.GetDialogColor(), 0xFFFFFFu);
  EXPECT_EQ(form.hspCustom->control().Saturation(), 255);
  EXPECT_EQ(form.sedtVector2->lineEdit().text(), "255");
  form.cbColorModal->setCurrentIndex(0);
  EXPECT_EQ(form.lblVector1->text(), "&Red:");
  EXPECT_EQ(form.sedtVector1->lineEdit().text(), "255");
}

TEST(ColourDialogComponent, ExecuteTakesTheColourOnOkOnly) {
  app();
  struct Case {
    bool ok;
    TColor expected;
    bool result;
  } cases[] = {{true, 0x00FF00, true}, {false, 0x123456, false}};
  for (const Case& c : cases) {
    TQMXColorDialog dialog;
    dialog.Color = 0x123456;
    dialog.CurrentColor = clRed;
    dialog.Caption = u"Fill";
    dialog.OnShowing = [&](TfrmColors& form) {
      EXPECT_EQ(form.pcPickers->currentWidget(), form.tsCustom);
      EXPECT_EQ(form.windowTitle(), "Fill");
      EXPECT_EQ(form.DualColors->control().CurrentColor(), clRed);
      EXPECT_EQ(form.DualColors->control().NewColor(), 0x123456u);
      QTimer::singleShot(0, &form, [&form, c] {
        form.hcpStandard->control().SetSelectedColor(0x00FF00);
        form.ShowColor(ColorSource::Nothing, 0x00FF00, 0);
        (c.ok ? form.btnOK : form.btnCancel)->click();
      });
    };
    EXPECT_EQ(dialog.Execute(), c.result);
    EXPECT_EQ(dialog.Color, c.expected);
  }
}

TEST_F(ColourDialogEntry, MoreColorRunsTheDialogWithTheItemsColour) {
  InstallMoreColorRunner();
  TTBXPopupColor item;
  item.Loaded();
  item.SetPopupValue(ExplicitColorValue(0x123456));
  struct Case {
    bool ok;
    LONG value;
  } cases[] = {{false, ExplicitColorValue(0x123456)}, {true, ExplicitColorValue(0x00FF00)}};
  for (const Case& c : cases) {
    SetColorDialogShowingHook([c](TfrmColors& form) {
      EXPECT_EQ(form.DualColors->control().CurrentColor(), 0x123456u);
      EXPECT_EQ(form.GetDialogColor(), 0x123456u);
      QTimer::singleShot(0, &form, [&form, c] {
        form.ShowColor(ColorSource::Nothing, 0x00FF00, 0);
        (c.ok ? form.btnOK : form.btnCancel)->click();
      });
    });
    item.ClickMoreColor();
    EXPECT_EQ(item.GetPopupValue(), c.value);
  }
  RemoveMoreColorRunner();
}

TEST(ColourDialogScreenshot, BothPages) {
  app();
  TfrmColors form;
  form.ShowColor(ColorSource::Entry, 0x0066FF, 0);
  form.show();
  QTest::qWait(50);
  const QString platform = QApplication::platformName();
  const QString standard = artifactDir() + "/colour_dialog_standard_" + platform + ".png";
  EXPECT_TRUE(form.grab().save(standard));
  form.pcPickers->setCurrentWidget(form.tsCustom);
  QTest::qWait(50);
  const QString custom = artifactDir() + "/colour_dialog_custom_" + platform + ".png";
  EXPECT_TRUE(form.grab().save(custom));
  EXPECT_TRUE(QFile::exists(standard) && QFile::exists(custom));
  form.hide();
}

}  // namespace
}  // namespace shell::colordlg
