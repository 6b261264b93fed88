#include "shell/dialogs/dialog_views.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <memory>

#include "shell/app/application.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/fill_effects_dialog.h"
#include "shell/dialogs/symbol_dialog.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

using shell::qt::testing::app;
using shell::qt::testing::artifactDir;

constexpr char16_t kCjkFont[] = u"Noto Serif CJK SC";

class CjkFonts final : public FontSource {
 public:
  int FamilyCount() override { return 2; }
  bool Family(int index, FontFamilyRecord& record) override {
    record.Name = index == 0 ? u"Arial" : kCjkFont;
    record.Signature[4] = index == 0 ? 1u : (1u | (1u << 18));
    return true;
  }
  std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string& name) override {
    if (name == kCjkFont) return {{0x20, 0x5F}, {0x4E00, 0x200}};
    return {{0x20, 0x5F}};
  }
};

// Pixels darker than light grey inside the rectangle.
int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++ink;
  return ink;
}

class DialogViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app();
    setShellMainThread();
    SetSymbolFontSource(&fonts);
    RegisterSymbolDialog();
    RegisterFillEffectsDialog();
  }
  void TearDown() override {
    view.reset();
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterSymbolDialog();
    UnregisterFillEffectsDialog();
    SetSymbolFontSource(nullptr);
  }
  QImage shoot(const char* name) {
    view->show();
    QApplication::processEvents();
    QImage image = view->grab().toImage();
    image.save(artifactDir() + "/" + name);
    return image;
  }
  CjkFonts fonts;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  std::unique_ptr<QWidget> view;
};

TEST_F(DialogViewsTest, SymbolDialogOnACjkFontScreenshot) {
  ASSERT_EQ(ShowShellDialog(kSymbolDialogId, nullptr, nullptr, &sink, 0, &dialog), S_OK);
  auto* symbols = dynamic_cast<TInsertSymbolDlg*>(dialog);
  symbols->FontChosen(kCjkFont);
  symbols->CodeTyped(u"4E00");
  ASSERT_EQ(symbols->CurrentCode(), 0x4E00);
  view.reset(MakeSymbolDialogView(*symbols));
  const QImage image = shoot("symbol_dialog_cjk.png");
  ASSERT_FALSE(image.isNull());
  // The grid's cells hold glyphs: ink in the first rows.
  EXPECT_GT(inkIn(image, QRect(12, 36, 16 * 30, 7 * 34)), 200);
}

TEST_F(DialogViewsTest, FillEffectsGradientPageScreenshot) {
  ASSERT_EQ(ShowShellDialog(kFillEffectsDialogId, nullptr, nullptr, &sink, 0, &dialog), S_OK);
  auto* fill = dynamic_cast<TFillEffectDlg*>(dialog);
  fill->ColorTypeClicked(3);
  fill->PresetChosen(0);
  fill->ShadingStyleClicked(0);
  fill->VariantCellSelected(0);
  view.reset(MakeFillEffectsGradientView(*fill));
  const QImage image = shoot("fill_effects_gradient.png");
  ASSERT_FALSE(image.isNull());
  // Variant 1 of the first preset runs from dark blue at the top to orange.
  const QColor top = image.pixelColor(229, 134), bottom = image.pixelColor(229, 178);
  EXPECT_GT(bottom.red(), top.red() + 100);
  EXPECT_GT(top.blue(), top.red());
}

}  // namespace
}  // namespace shell::dialogs
