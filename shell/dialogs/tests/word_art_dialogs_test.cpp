#include "shell/dialogs/word_art_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/dialogs/tests/dialog_source_fakes.h"
#include "shell/dialogs/tests/qmx_stubs.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

using namespace shell::dialogs::testing;

class FakeTextEffect final : public testing::StubTextEffectFormat {
 public:
  HRESULT STDMETHODCALLTYPE get_FontBold(LONG* v) override {
    *v = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_FontItalic(LONG* v) override {
    *v = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_FontName(BSTR* v) override {
    *v = SysAllocString(u"Arial");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_FontSize(FLOAT* v) override {
    *v = 36.0f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* v) override {
    *v = SysAllocString(u"Hello");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_FontName(BSTR) override {
    log.push_back("FontName");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_FontSize(FLOAT) override {
    log.push_back("FontSize");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_FontBold(LONG) override {
    log.push_back("FontBold");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_FontItalic(LONG) override {
    log.push_back("FontItalic");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR v) override {
    log.push_back("Text=" + std::string(v, v + SysStringLen(v)));
    return S_OK;
  }
  std::vector<std::string> log;
};

class WordArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    OfficeModuleFunctions none;
    none.GetDirInfo = [](int, int, int, WCHAR*, int) -> HRESULT { return E_FAIL; };
    setOfficeModuleFunctions(none);
    SetWordArtFontSource(&fonts);
    RegisterWordArtDialogs();
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterWordArtDialogs();
    SetWordArtFontSource(nullptr);
    setOfficeModuleFunctions(OfficeModuleFunctions());
  }
  template <typename Form>
  Form* create(INT id, IUnknown* source, INT_PTR userData = 0) {
    EXPECT_EQ(ShowShellDialog(id, source, nullptr, &sink, userData, &dialog), S_OK);
    return dynamic_cast<Form*>(dialog);
  }
  Fonts fonts;
  FakeEffect effect;
  FakeTextEffect format;
  FakeEditText editText;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
};

TEST(WordArtCells, RectanglesAndHits) {
  const RECT first = WordArtCellRect(1, 1);
  EXPECT_EQ(first.left, 1);
  EXPECT_EQ(first.top, 1);
  EXPECT_EQ(first.right, 67);
  EXPECT_EQ(first.bottom, 52);
  const struct {
    int x, y, column, row;
  } cases[] = {{4, 4, 1, 1}, {63, 49, 1, 1}, {64, 10, -1, -1}, {70, 55, 2, 2}, {396, 255, -1, -1}, {340, 250, 6, 5}};
  for (const auto& c : cases) {
    int column = 0, row = 0;
    EXPECT_EQ(WordArtHitTest(c.x, c.y, column, row), c.column > 0) << c.x << "," << c.y;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

TEST_F(WordArtTest, AStyleOfThirtyOrMoreSelectsTheFirstCell) {
  for (LONG style : {30L, 99L, -1L}) {
    effect.effect = style;
    auto* gallery = create<TWordArtDlg>(kWordArtGalleryId, &effect);
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->StyleIndex(), 0) << style;
    EXPECT_FALSE(gallery->PictureLoaded());
    dialog->Release();
    dialog = nullptr;
    forms_fakes::pumpMessages();
  }
  effect.effect = 13;
  auto* gallery = create<TWordArtDlg>(kWordArtGalleryId, &effect);
  EXPECT_EQ(gallery->Column(), 2);
  EXPECT_EQ(gallery->Row(), 3);
}

TEST_F(WordArtTest, AClickInAGapSelectsNothingButEnablesPreview) {
  effect.effect = 7;
  auto* gallery = create<TWordArtDlg>(kWordArtGalleryId, &effect, 1);
  EXPECT_TRUE(gallery->bnPreview.Visible);
  EXPECT_FALSE(gallery->bnPreview.Enabled);
  gallery->MouseDown(64, 10);
  EXPECT_EQ(gallery->StyleIndex(), 7);  // the old cell stays
  EXPECT_TRUE(gallery->bnPreview.Enabled);
  gallery->MouseDown(70 + 66 * 3, 55 + 51 * 2);  // column 5, row 4
  EXPECT_EQ(gallery->StyleIndex(), 22);
  gallery->bnPreviewClick();
  EXPECT_FALSE(gallery->bnPreview.Enabled);
  gallery->bnOKClick();
  EXPECT_EQ(effect.set, (std::vector<LONG>{22, 22}));
  EXPECT_EQ(gallery->modalForm().modalResult, 1);
}

TEST_F(WordArtTest, WithoutTheUserDataFlagPreviewIsHidden) {
  auto* gallery = create<TWordArtDlg>(kWordArtGalleryId, &effect, 0);
  EXPECT_FALSE(gallery->bnPreview.Visible);
}

TEST_F(WordArtTest, LiveModeSelectsTheSizeThroughItsFormatAndWritesOnlyChanges) {
  auto* text = create<TEditWordArtTextDlg>(kWordArtTextId, &format);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->LiveMode());
  EXPECT_EQ(text->FontSizeText, u" 36");
  EXPECT_EQ(text->cbxFontSize.Text(), u" 36");
  EXPECT_EQ(text->fcbFontName.Text(), u"Arial");
  EXPECT_TRUE(text->sbnBold.Checked);
  EXPECT_EQ(text->rdWordArtText.Text, u"Hello");
  EXPECT_EQ(text->AppliedSize, 36);
  EXPECT_FALSE(text->bnPreview.Enabled);
  text->TextEdited(u"Hi there");
  EXPECT_TRUE(text->bnPreview.Enabled);
  text->bnPreviewClick();
  EXPECT_EQ(format.log, std::vector<std::string>{"Text=Hi there"});
  text->ItalicClicked(true);
  text->bnOKClick();
  // The flags stay set: OK writes the text again with the italic.
  EXPECT_EQ(format.log, (std::vector<std::string>{"Text=Hi there", "FontItalic", "Text=Hi there"}));
  EXPECT_EQ(text->modalForm().modalResult, 1);
}

TEST_F(WordArtTest, RequestModeTakesARealSize) {
  auto* text = create<TEditWordArtTextDlg>(kWordArtTextId, &editText);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->LiveMode());
  EXPECT_FALSE(text->bnPreview.Visible);
  EXPECT_EQ(text->FontSizeText, u"24");
  EXPECT_TRUE(text->sbnItalic.Checked);
  text->SizeTyped(u"abc");
  text->bnOKClick();
  EXPECT_TRUE(editText.stored.empty());  // not a size: the dialog stays
  EXPECT_NE(text->modalForm().modalResult, 1);
  text->SizeTyped(u"10.5");
  text->bnOKClick();
  ASSERT_EQ(editText.stored.size(), 2u);
  EXPECT_EQ(editText.stored[0], u"Word art");
  EXPECT_EQ(editText.stored[1], u"Arial");
  EXPECT_EQ(editText.storedSize, 11);
  EXPECT_EQ(editText.storedItalic, -1);
  EXPECT_EQ(text->modalForm().modalResult, 1);
}

}  // namespace
}  // namespace shell::dialogs
