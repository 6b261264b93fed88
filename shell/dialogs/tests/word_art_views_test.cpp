#include "shell/dialogs/word_art_views.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/controls/qt/tests/qt_test_support.h"
#include "shell/dialogs/tests/dialog_source_fakes.h"
#include "shell/dialogs/word_art_dialogs.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

using namespace shell::dialogs::testing;

class WordArtViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    styles.effect = 7;
    words.italicValue = VARIANT_FALSE;
    shell::qt::testing::app();
    setShellMainThread();
    OfficeModuleFunctions none;
    none.GetDirInfo = [](int, int, int, WCHAR*, int) -> HRESULT { return E_FAIL; };
    setOfficeModuleFunctions(none);
    SetWordArtFontSource(&fonts);
    RegisterWordArtDialogs();
  }
  void TearDown() override {
    gallery.reset();
    text.reset();
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterWordArtDialogs();
    SetWordArtFontSource(nullptr);
    setOfficeModuleFunctions(OfficeModuleFunctions());
  }
  TWordArtDlg* createGallery(INT_PTR userData) {
    EXPECT_EQ(ShowShellDialog(kWordArtGalleryId, &styles, nullptr, &sink, userData, &dialog), S_OK);
    auto* form = dynamic_cast<TWordArtDlg*>(dialog);
    if (form) {
      gallery = std::make_unique<TWordArtView>(*form);
      gallery->show();
    }
    return form;
  }
  Fonts fonts;
  FakeEffect styles;
  FakeEditText words;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  std::unique_ptr<TWordArtView> gallery;
  std::unique_ptr<TWordArtTextView> text;
};

TEST_F(WordArtViewsTest, ACellClickedPreviewedAndTaken) {
  TWordArtDlg* form = createGallery(1);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->StyleIndex(), 7);
  EXPECT_EQ(gallery->okButton()->text(), QStringLiteral("OK"));
  EXPECT_TRUE(gallery->previewButton()->isVisible());
  EXPECT_FALSE(gallery->previewButton()->isEnabled());
  // A gap between cells: nothing selected, Preview on.
  QTest::mouseClick(gallery->picture(), Qt::LeftButton, {}, QPoint(66, 25));
  EXPECT_EQ(form->StyleIndex(), 7);
  EXPECT_TRUE(gallery->previewButton()->isEnabled());
  // Column 3, row 2.
  QTest::mouseClick(gallery->picture(), Qt::LeftButton, {}, QPoint(2 * 66 + 30, 51 + 25));
  EXPECT_EQ(form->StyleIndex(), 8);
  QTest::mouseClick(gallery->previewButton(), Qt::LeftButton);
  EXPECT_EQ(styles.set, std::vector<LONG>{8});
  EXPECT_FALSE(gallery->previewButton()->isEnabled());
  QTest::mouseClick(gallery->okButton(), Qt::LeftButton);
  EXPECT_EQ(styles.set, (std::vector<LONG>{8, 8}));
  EXPECT_EQ(gallery->result(), QDialog::Accepted);
}

TEST_F(WordArtViewsTest, ADoubleClickTakesTheCellWithoutPreview) {
  TWordArtDlg* form = createGallery(0);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(gallery->previewButton()->isVisible());
  QTest::mouseDClick(gallery->picture(), Qt::LeftButton, {}, QPoint(5 * 66 + 30, 4 * 51 + 25));
  EXPECT_EQ(form->StyleIndex(), 29);
  ASSERT_FALSE(styles.set.empty());
  EXPECT_EQ(styles.set.back(), 29);
  EXPECT_EQ(form->modalForm().modalResult, 1);
  EXPECT_EQ(gallery->result(), QDialog::Accepted);
}

TEST_F(WordArtViewsTest, TheTextDialogHandsItsValuesOver) {
  ASSERT_EQ(ShowShellDialog(kWordArtTextId, &words, nullptr, &sink, 0, &dialog), S_OK);
  auto* form = dynamic_cast<TEditWordArtTextDlg*>(dialog);
  ASSERT_NE(form, nullptr);
  text = std::make_unique<TWordArtTextView>(*form);
  text->show();
  EXPECT_EQ(text->fontBox()->currentText(), QStringLiteral("Arial"));
  EXPECT_EQ(text->sizeBox()->currentText(), QStringLiteral("24"));
  EXPECT_EQ(text->textEdit()->toPlainText(), QStringLiteral("Word art"));
  EXPECT_EQ(text->sizeBox()->count(), 21);
  text->fontBox()->setCurrentIndex(text->fontBox()->findText(QStringLiteral("Times New Roman")));
  EXPECT_EQ(form->fcbFontName.Text(), u"Times New Roman");
  text->sizeBox()->lineEdit()->clear();
  QTest::keyClicks(text->sizeBox()->lineEdit(), QStringLiteral("10.5"));
  EXPECT_EQ(form->FontSizeText, u"10.5");
  QTest::mouseClick(text->boldButton(), Qt::LeftButton);
  EXPECT_TRUE(form->sbnBold.Checked);
  text->textEdit()->selectAll();
  QTest::keyClicks(text->textEdit(), QStringLiteral("Hello"));
  EXPECT_EQ(form->rdWordArtText.Text, u"Hello");
  QTest::mouseClick(text->okButton(), Qt::LeftButton);
  ASSERT_EQ(words.stored.size(), 2u);
  EXPECT_EQ(words.stored[0], u"Hello");
  EXPECT_EQ(words.stored[1], u"Times New Roman");
  EXPECT_EQ(words.storedSize, 11);
  EXPECT_EQ(words.storedBold, -1);
  EXPECT_EQ(words.storedItalic, 0);
  EXPECT_EQ(text->result(), QDialog::Accepted);
}

TEST_F(WordArtViewsTest, CancelInTheTextDialogStoresNothing) {
  ASSERT_EQ(ShowShellDialog(kWordArtTextId, &words, nullptr, &sink, 0, &dialog), S_OK);
  auto* form = dynamic_cast<TEditWordArtTextDlg*>(dialog);
  ASSERT_NE(form, nullptr);
  text = std::make_unique<TWordArtTextView>(*form);
  text->show();
  QTest::mouseClick(text->italicButton(), Qt::LeftButton);
  QTest::mouseClick(text->cancelButton(), Qt::LeftButton);
  EXPECT_TRUE(words.stored.empty());
  EXPECT_EQ(form->modalForm().modalResult, kModalResultCancel);
  EXPECT_EQ(text->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace shell::dialogs
