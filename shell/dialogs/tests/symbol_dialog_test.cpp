#include "shell/dialogs/symbol_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/app/application.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell::dialogs {
namespace {

constexpr DWORD kLatinPage = 1, kSimplifiedPage = 1u << 18, kSymbolPage = 0x80000000u;

class FakeFonts final : public FontSource {
 public:
  void add(std::u16string name, DWORD codePages, std::vector<FontUnicodeRange> ranges) {
    FontFamilyRecord r;
    r.Name = name;
    r.Signature[4] = codePages;
    families.push_back(r);
    rangesOf[name] = std::move(ranges);
  }
  int FamilyCount() override { return static_cast<int>(families.size()); }
  bool Family(int index, FontFamilyRecord& record) override {
    record = families[static_cast<size_t>(index)];
    return true;
  }
  std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string& name) override { return rangesOf[name]; }
  std::vector<FontFamilyRecord> families;
  std::map<std::u16string, std::vector<FontUnicodeRange>> rangesOf;
};

class FakeSelection final : public ISymbolSelection {
 public:
  struct Insertion {
    std::u16string font;
    LONG code, flag;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISymbolSelection) {
      *object = static_cast<ISymbolSelection*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetInitialSymbol(BSTR* font, LONG* code, LONG* extra) override {
    *font = nullptr;
    *code = 0;
    *extra = 0;
    if (initialCode == 0) return S_FALSE;
    *font = SysAllocString(initialFont.c_str());
    *code = initialCode;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InsertSymbol(const OLECHAR* font, LONG code, LONG flag) override {
    inserted.push_back({font ? font : u"", code, flag});
    return S_OK;
  }
  std::u16string initialFont;
  LONG initialCode = 0;
  std::vector<Insertion> inserted;
  ULONG refs = 1;
};

// A history kept by the core: entries and the last charset, with what the
// dialog stores back.
class FakeHistory final : public ISymbolHistory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_ISymbolHistory) {
      *object = static_cast<ISymbolHistory*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetLastCharset(BYTE* kind) override {
    *kind = lastCharset;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetLastCharset(BYTE kind) override {
    lastCharset = kind;
    ++stores;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetOption(LONG* value) override {
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOption(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetHistoryItem(INT index, BSTR* font, WORD* code, WORD* unicode) override {
    *font = SysAllocString(items[index].FontName.c_str());
    *code = items[index].Code;
    *unicode = items[index].Char;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHistoryItem(INT index, const OLECHAR* font, WORD code, WORD unicode) override {
    items[index] = TSymbolInfo{font, code, static_cast<char16_t>(unicode)};
    return S_OK;
  }
  BYTE lastCharset = 0;
  TSymbolInfo items[kRecentSymbolCount];
  int stores = 0;
  ULONG refs = 1;
};

// A mapper that knows character names only.
class NamesOnlyMapper final : public IUnicodeMapper {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IUnicodeMapper) return E_NOINTERFACE;
    *object = static_cast<IUnicodeMapper*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetCharName(DWORD, BSTR* name) override {
    *name = SysAllocString(u"LETTER");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }
  ULONG refs = 1;
};

class SymbolDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    fonts.add(u"Arial", kLatinPage, {{0x20, 0x5F}, {0xA0, 0x60}, {0x2010, 0x20}});
    fonts.add(u"Wingdings 2", kSymbolPage, {{0xF020, 0xE0}});
    fonts.add(u"SimSun", kSimplifiedPage | kLatinPage, {{0x20, 0x5F}, {0x3000, 0x40}, {0x4E00, 0x5200}});
    fonts.add(u"Fixedsys", kLatinPage, {{0x20, 0x5F}});
    fonts.families.back().Flags = 1;  // raster: not offered
    SetSymbolFontSource(&fonts);
    RegisterSymbolDialog();
  }
  void TearDown() override {
    if (dialog) {
      dialog->SetEventSink(nullptr);
      dialog->Release();
    }
    forms_fakes::pumpMessages();
    UnregisterSymbolDialog();
    SetSymbolFontSource(nullptr);
    SetSymbolMapperSource(nullptr);
  }
  void create(IUnknown* source, IUnknown* data) {
    ASSERT_EQ(ShowShellDialog(kSymbolDialogId, source, data, &sink, 0, &dialog), S_OK);
    form = dynamic_cast<TInsertSymbolDlg*>(dialog);
    ASSERT_NE(form, nullptr);
  }
  FakeFonts fonts;
  FakeSelection selection;
  FakeHistory history;
  Application application;
  forms_fakes::AnsweringSink sink;
  IShellDialog* dialog = nullptr;
  TInsertSymbolDlg* form = nullptr;
};

TEST_F(SymbolDialogTest, NoInitialSymbolAndAnEmptyHistoryShowNormalTextInArial) {
  create(&selection, &history);
  INT id = 0;
  dialog->GetId(&id);
  EXPECT_EQ(id, kSymbolDialogId);
  EXPECT_EQ(form->fcbFont.Text(), u"(normal text)");
  ASSERT_FALSE(form->fcbFont.Items.empty());
  EXPECT_EQ(form->fcbFont.Items[0].first, u"(normal text)");
  EXPECT_EQ(form->fcbFont.IndexOf(u"Fixedsys"), -1);  // TrueType fonts only
  EXPECT_EQ(form->CurrentFont(), u"Arial");
  EXPECT_EQ(form->Charset(), 0);
  EXPECT_TRUE(form->cbSubset.Visible);
  EXPECT_EQ(form->cbCharset.Count(), 3);  // no GB2312 in Arial
  EXPECT_EQ(form->btnCancel.Caption, u"Cancel");
  EXPECT_EQ(form->edtCharCode.Text, u"0020");
  EXPECT_EQ(form->vgChars.Groups()[0].ItemCount, 0x5F + 0x60 + 0x20);
}

TEST_F(SymbolDialogTest, ASymbolFontOffersTheTwoSymbolKindsAndHidesTheSubsets) {
  create(&selection, &history);
  form->FontChosen(u"Wingdings 2");
  ASSERT_EQ(form->cbCharset.Count(), 2);
  EXPECT_EQ(form->cbCharset.Items[0].second, 4);
  EXPECT_EQ(form->cbCharset.Items[1].second, 5);
  EXPECT_EQ(form->Charset(), 4);
  EXPECT_FALSE(form->cbSubset.Visible);
  EXPECT_EQ(form->CurrentCode(), 0xF020);  // the font's first cell
  // Back to a text font: its charset kind is the one left there.
  form->FontChosen(u"SimSun");
  EXPECT_EQ(form->cbCharset.Count(), 4);
  EXPECT_EQ(form->Charset(), 0);
  EXPECT_TRUE(form->cbSubset.Visible);
}

TEST_F(SymbolDialogTest, TheFirstInsertionTurnsCancelIntoCloseAnsweringOk) {
  create(&selection, &history);
  form->btnCancelClick();
  EXPECT_EQ(form->modalForm().modalResult, 2);
  form->CodeTyped(u"41");
  form->btnInsertClick();
  ASSERT_EQ(selection.inserted.size(), 1u);
  EXPECT_EQ(selection.inserted[0].font, u"Arial");
  EXPECT_EQ(selection.inserted[0].code, 0x41);
  EXPECT_EQ(selection.inserted[0].flag, -1);
  EXPECT_EQ(form->btnCancel.Caption, u"Close");
  form->btnCancelClick();
  EXPECT_EQ(form->modalForm().modalResult, 1);
}

TEST_F(SymbolDialogTest, InsertingOneSymbolTwiceKeepsItOnceAtTheFront) {
  history.items[0] = TSymbolInfo{u"Arial", 0x42, u'B'};
  history.items[1] = TSymbolInfo{u"Arial", 0x41, u'A'};
  create(&selection, &history);
  form->CodeTyped(u"41");
  form->btnInsertClick();
  form->CodeTyped(u"43");
  form->btnInsertClick();
  form->CodeTyped(u"41");
  form->btnInsertClick();
  const auto& recent = form->Recent();
  EXPECT_EQ(recent[0].Code, 0x41);
  EXPECT_EQ(recent[1].Code, 0x43);
  EXPECT_EQ(recent[2].Code, 0x42);
  int count41 = 0;
  for (const auto& entry : recent) count41 += entry.Code == 0x41 && entry.FontName == u"Arial";
  EXPECT_EQ(count41, 1);
  EXPECT_EQ(selection.inserted.size(), 3u);
  // The row goes back to the core when the dialog is freed.
  dialog->SetEventSink(nullptr);
  dialog->Release();
  dialog = nullptr;
  forms_fakes::pumpMessages();
  EXPECT_EQ(history.items[0].Code, 0x41);
  EXPECT_EQ(history.items[1].Code, 0x43);
  EXPECT_EQ(history.stores, 1);
}

TEST_F(SymbolDialogTest, TypedCodesFollowTheCharsetKind) {
  create(&selection, &history);
  const struct {
    const char16_t* font;
    int kind;
    const char16_t* typed;
    WORD code;
    const char16_t* shown;
  } cases[] = {
      {u"Arial", 0, u"41", 0x41, u"0041"},       // Unicode: hexadecimal
      {u"Arial", 1, u"41", 41, u"41"},           // ASCII decimal
      {u"Arial", 2, u"7e", 0x7E, u"007E"},       // ASCII hexadecimal
      {u"SimSun", 3, u"B0A1", 0x554A, u"B0A1"},  // GB2312 code 0x3021
      {u"Wingdings 2", 4, u"61546", 0xF06A, u"61546"},
  };
  for (const auto& c : cases) {
    form->FontChosen(c.font);
    form->CharsetChosen(form->cbCharset.IndexOfData(c.kind));
    ASSERT_EQ(form->Charset(), c.kind) << c.kind;
    form->CodeTyped(c.typed);
    EXPECT_EQ(form->CurrentCode(), c.code) << c.kind;
    EXPECT_EQ(form->edtCharCode.Text, c.shown) << c.kind;
  }
  // Unparsable or absent codes change nothing.
  form->FontChosen(u"Arial");
  form->CharsetChosen(form->cbCharset.IndexOfData(0));
  form->CodeTyped(u"41");
  form->CodeTyped(u"zz");
  form->CodeTyped(u"4E00");
  EXPECT_EQ(form->CurrentCode(), 0x41);
}

TEST_F(SymbolDialogTest, ASpecialCharacterIsInsertedWithAnEmptyFontName) {
  create(&selection, &history);
  form->pcCharsPage = 1;
  form->lbSpecialChar.ItemIndex = 5;
  form->btnInsertClick();
  form->SpecialDoubleClicked(2);
  ASSERT_EQ(selection.inserted.size(), 2u);
  EXPECT_EQ(selection.inserted[0].font, u"");
  EXPECT_EQ(selection.inserted[0].code, 0x00A9);
  EXPECT_EQ(selection.inserted[1].code, 0x3000);
  EXPECT_TRUE(form->Recent()[0].Empty());  // specials are not recorded
}

TEST_F(SymbolDialogTest, AnInitialSymbolInAnUnknownFontShowsInTahomaOrFallsBack) {
  fonts.add(u"Tahoma", kLatinPage, {{0x20, 0x5F}});
  selection.initialFont = u"Lost Font";
  selection.initialCode = 0x5A;
  create(&selection, &history);
  EXPECT_EQ(form->CurrentFont(), u"Tahoma");
  EXPECT_EQ(form->CurrentCode(), 0x5A);
  EXPECT_EQ(form->fcbFont.Text(), u"Tahoma");
}

TEST_F(SymbolDialogTest, WithoutADataObjectTheStandAloneHistoryFillsTheRow) {
  create(&selection, nullptr);
  EXPECT_EQ(form->Recent()[0].Code, 0x2260);
  EXPECT_EQ(form->Recent()[2].FontName, u"Wingdings 2");
  EXPECT_TRUE(form->Recent()[16].Empty());
  // Entry 0's font becomes current; Arial lacks its code, so the first
  // cell is taken.
  EXPECT_EQ(form->CurrentFont(), u"Arial");
  EXPECT_EQ(form->fcbFont.Text(), u"Arial");
  EXPECT_EQ(form->CurrentCode(), 0x20);
}

TEST_F(SymbolDialogTest, RecentRowPicksInsertWithTheirFontAndKeepTheOrder) {
  history.items[0] = TSymbolInfo{u"Arial", 0x42, u'B'};
  history.items[1] = TSymbolInfo{u"SimSun", 0x4E01, 0x4E01};
  create(&selection, &history);
  form->RecentCellSelected(1);
  form->btnInsertClick();
  ASSERT_EQ(selection.inserted.size(), 1u);
  EXPECT_EQ(selection.inserted[0].font, u"SimSun");
  EXPECT_EQ(selection.inserted[0].code, 0x4E01);
  EXPECT_EQ(form->Recent()[0].Code, 0x42);
  EXPECT_EQ(form->Recent()[1].Code, 0x4E01);
}

TEST_F(SymbolDialogTest, AMapperWithoutGb2312RefusesTheDialog) {
  NamesOnlyMapper mapper;
  SetSymbolMapperSource([&](IUnicodeMapper** out) {
    mapper.AddRef();
    *out = &mapper;
    return S_OK;
  });
  try {
    create(&selection, &history);
    FAIL() << "created";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Expected Interface Not Exists.");
  }
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(mapper.refs, 1u);
  EXPECT_EQ(selection.refs, 1u);
}

}  // namespace
}  // namespace shell::dialogs
