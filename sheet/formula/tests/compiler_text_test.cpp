#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sheet/formula.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/operand_text.h"
#include "sheet/formula/tests/recording_sink.h"

// Array constants, qualifiers and the way back to text: compiled formulas
// are kept by a sink that copies every token into a list, as the core's
// sink does, and rendered again through DecompileFormula.

namespace nyxformula {
namespace {

using testing::CopyingSink;

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

class TextSource final : public INYX_FormulaTextSource {
 public:
  std::u16string text;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override { return *object = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Begin() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE End() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PushEntry(UINT_PTR, UINT_PTR, UINT_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* value) override { return text = value, S_OK; }
  HRESULT STDMETHODCALLTYPE QueryFunctionName(LONG id, const OLECHAR** name, const void**) override {
    *name = id == 4 ? u"SUM" : id == 1 ? u"IF" : nullptr;
    return S_OK;
  }
};

const OLECHAR* textAt(const ExecToken* token, size_t offset) {
  BSTR text = nullptr;
  std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof text);
  return text;
}

LONG wordAt(const ExecToken* token, size_t offset) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const char*>(token) + offset, sizeof value);
  return value;
}

TEST(ArrayConstants, ShapesElementsAndRefusals) {
  const struct {
    std::u16string text;
    LONG status, columns, rows;
  } cases[] = {
      {u"={1}", 0, 1, 1},           {u"={1;2;3}", 0, 1, 3},      {u"={1,2,3}", 0, 3, 1},
      {u"={1,2;3,4}", 0, 2, 2},     {u"={1,2;3}", 6, 0, 0},      {u"={1;2,3}", 6, 0, 0},
      {u"={1,2,}", 6, 0, 0},        {u"={1;}", 6, 0, 0},         {u"={1;2,3;4,5}", 6, 0, 0},
      {u"={1,,2}", 1, 0, 0},        {u"={,1}", 1, 0, 0},         {u"={A1}", 1, 0, 0},
  };
  for (const auto& c : cases) {
    CopyingSink sink;
    ASSERT_EQ(CompileFormula(c.text.c_str(), 0, &sink), S_OK);
    EXPECT_EQ(sink.status, c.status) << narrow(c.text);
    if (c.status != 0) continue;
    ASSERT_EQ(sink.count(), 1) << narrow(c.text);
    LONG columns = 0, rows = 0;
    EXPECT_EQ(GetMatrixTokenBound(sink.at(0), &columns, &rows), S_OK);
    EXPECT_EQ(columns, c.columns) << narrow(c.text);
    EXPECT_EQ(rows, c.rows) << narrow(c.text);
  }

  auto elements = [](const std::u16string& text) {
    CopyingSink sink;
    EXPECT_EQ(CompileFormula(text.c_str(), 0, &sink), S_OK);
    std::vector<std::pair<DWORD, double>> seen;
    if (sink.count() != 1) return seen;
    LONG columns = 0, rows = 0;
    GetMatrixTokenBound(sink.at(0), &columns, &rows);
    for (LONG r = 0; r < rows; ++r)
      for (LONG c = 0; c < columns; ++c) {
        ExecToken* e = nullptr;
        GetMatrixTokenElementDirect(sink.at(0), c, r, &e);
        double value = 0;
        if ((e->header & kTokenTypeMask) == kTokenTypeError) value = e->header & 0xFFFF;
        else VDS_ToDouble(e, &value);
        seen.push_back({e->header & kTokenTypeMask, value});
      }
    return seen;
  };
  EXPECT_EQ(elements(u"={1\uFF0C2\uFF1B3\uFF0C4}"), elements(u"={1,2;3,4}"));
  EXPECT_EQ(elements(u"={-1,+2}"),
            (std::vector<std::pair<DWORD, double>>{{kTokenTypeInt, -1}, {kTokenTypeInt, 2}}));
  const auto mixed = elements(u"={TRUE,#N/A,\"a\"}");
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[0], (std::pair<DWORD, double>{kTokenTypeBool, 1}));
  EXPECT_EQ(mixed[1], (std::pair<DWORD, double>{kTokenTypeError, 7}));
  EXPECT_EQ(mixed[2].first, kTokenTypeStr);

  IExecTokenVector* list = nullptr;
  CreateExecTokenVector(1, &list);
  EXPECT_EQ(IsValidConstArray(u"={1,2;3,4}", 0, list), S_OK);
  list->Release();
}

TEST(Qualifiers, SheetsBooksAndSpans) {
  const struct {
    std::u16string text;
    bool compiles;
    DWORD flags;  // reference flags expected on the one token (kind bits included)
    std::u16string book, firstSheet;
  } cases[] = {
      {u"=Sheet1!A1", true, kRefKindCell | kRefHasSheet, u"", u"Sheet1"},
      {u"='My Sheet'!A1", true, kRefKindCell | kRefHasSheet, u"", u"My Sheet"},
      {u"=Sheet1:Sheet3!A1", true, kRefKindArea | kRefSingleCell | kRefHasSheet, u"", u"Sheet1"},
      {u"=[Book1.xls]Sheet1!A1", true, kRefKindCell | kRefHasSheet | kRefOtherBook, u"Book1.xls", u"Sheet1"},
      {u"='C:\\dir\\[Book1.xls]Sheet1'!A1", true, kRefKindCell | kRefHasSheet | kRefOtherBook, u"C:\\dir\\Book1.xls",
       u"Sheet1"},
      {u"='O''Brien'!A1", true, kRefKindCell | kRefHasSheet, u"", u"O'Brien"},
      {u"=Sheet1:sheet1!B2", true, kRefKindCell | kRefHasSheet, u"", u"Sheet1"},
      {u"=Book1.xls!Total", true, kRefKindName | kRefOtherBook, u"Book1.xls", u""},
      {u"=[Book1.xls]A1", false, 0, u"", u""},
      {u"=Sheet1!1.5", false, 0, u"", u""},
      {u"=Sheet1!TRUE", false, 0, u"", u""},
      {u"='My Sheet!A1", false, 0, u"", u""},
  };
  for (const auto& c : cases) {
    CopyingSink sink;
    ASSERT_EQ(CompileFormula(c.text.c_str(), 0, &sink), S_OK);
    EXPECT_EQ(sink.status == 0, c.compiles) << narrow(c.text);
    if (!c.compiles) continue;
    ASSERT_EQ(sink.count(), 1) << narrow(c.text);
    const ExecToken* token = sink.at(0);
    EXPECT_EQ(token->header & kTokenPayloadMask, c.flags) << narrow(c.text);
    EXPECT_EQ(std::u16string(textAt(token, kFxRefBookName)), c.book) << narrow(c.text);
    EXPECT_EQ(std::u16string(textAt(token, kFxRefBeginSheet)), c.firstSheet) << narrow(c.text);
    if ((c.flags & kRefSingleCell) != 0) {
      EXPECT_EQ(wordAt(token, kFxRefFirstRow), wordAt(token, kFxRefLastRow));
      EXPECT_EQ(wordAt(token, kFxRefFirstColumn), wordAt(token, kFxRefLastColumn));
    }
  }
  // "My Sheet!A1" unquoted is no reference to a sheet "My Sheet".
  CopyingSink sink;
  ASSERT_EQ(CompileFormula(u"=My Sheet!A1", 0, &sink), S_OK);
  for (LONG i = 0; i < sink.count(); ++i) {
    const ExecToken* token = sink.at(i);
    if ((token->header & kTokenTypeMask) != kTokenTypeFxRef) continue;
    const OLECHAR* sheet = textAt(token, kFxRefBeginSheet);
    EXPECT_NE(std::u16string(sheet != nullptr ? sheet : u""), u"My Sheet");
  }
}

// Builds a list from tokens the test makes; the list owns them.
class TokenList {
 public:
  TokenList() { CreateExecTokenVector(1, &m_list); }
  ~TokenList() { m_list->Release(); }
  TokenList& add(ExecToken* token) {
    m_list->AppendToken(token);
    return *this;
  }
  TokenList& number(LONG value) {
    ExecToken* t = nullptr;
    CreateIntToken(value, &t);
    return add(t);
  }
  TokenList& op(DWORD code) {
    ExecToken* t = nullptr;
    CreateOptToken(code, &t);
    return add(t);
  }
  TokenList& prop(DWORD code) {
    ExecToken* t = nullptr;
    CreatePropToken(code, &t);
    return add(t);
  }
  TokenList& function(DWORD id, DWORD count) {
    ExecToken* t = nullptr;
    CreateFunctionToken(id, count, &t);
    return add(t);
  }
  TokenList& call(const OLECHAR* book, const OLECHAR* sheet, const OLECHAR* name, LONG count) {
    ExecToken* t = nullptr;
    CreateReservedToken(0, &t);
    _AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<char*>(t) + kReservedString1), book);
    _AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<char*>(t) + kReservedString2), sheet);
    SetReservedTokenStr(t, name);
    std::memcpy(reinterpret_cast<char*>(t) + kReservedWord, &count, sizeof count);
    return add(t);
  }
  TokenList& str(const OLECHAR* text) {
    ExecToken* t = nullptr;
    CreateStrToken(text, &t);
    return add(t);
  }
  // An external reference; a null sheet text stays missing.
  TokenList& ref(DWORD flags, const OLECHAR* book, const OLECHAR* first, const OLECHAR* last, LONG row, LONG column,
                 LONG lastRow = -1, LONG lastColumn = -1) {
    ExecToken* t = nullptr;
    CreateFxRefToken(flags, &t);
    if (book != nullptr) SetFxRefBookName(t, book);
    if (first != nullptr) SetFxRefBeginSheet(t, first);
    if (last != nullptr) SetFxRefEndSheet(t, last);
    const LONG words[4] = {row, lastRow, column, lastColumn};
    std::memcpy(reinterpret_cast<char*>(t) + kFxRefFirstRow, words, sizeof words);
    return add(t);
  }
  TokenList& name(const OLECHAR* text) { return ref(kRefKindName, nullptr, nullptr, text, -1, -1); }
  TokenList& cell(LONG row, LONG column) { return ref(kRefKindCell, nullptr, nullptr, nullptr, row, column); }
  IExecTokenVector* get() { return m_list; }

 private:
  IExecTokenVector* m_list = nullptr;
};

std::pair<HRESULT, std::u16string> render(TokenList& list, DWORD flags = 0) {
  TextSource source;
  const HRESULT hr = DecompileFormula(list.get(), flags, &source);
  return {hr, source.text};
}

TEST(Decompiler, TokensBackToText) {
  constexpr DWORD kSheetCell = kRefKindCell | kRefHasSheet;
  const auto check = [](TokenList& list, const std::u16string& text) {
    const auto [hr, rendered] = render(list);
    EXPECT_EQ(hr, S_OK) << narrow(text);
    EXPECT_EQ(rendered, text);
  };
  { TokenList l; l.cell(0, 0).cell(0, 1).op(0x1000).prop(8).number(2).op(0x1002).function(4, 1);
    check(l, u"=SUM((A1+B1)*2)"); }
  { TokenList l; l.name(u"a").prop(6).name(u"c").call(nullptr, nullptr, u"F", 3); check(l, u"=F(a,,c)"); }
  { TokenList l; l.name(u"a").name(u"b").prop(6).call(nullptr, nullptr, u"F", 3); check(l, u"=F(a,b,)"); }
  { TokenList l; l.cell(0, 0).cell(0, 1).op(0x1000).prop(8).op(1); check(l, u"=-(A1+B1)"); }
  { TokenList l; l.cell(0, 0).op(2); check(l, u"=A1%"); }
  { TokenList l; l.number(1).number(2).call(u"Book1.xls", u"Sheet1", u"MyFunc", 2);
    check(l, u"=[Book1.xls]Sheet1!MyFunc(1,2)"); }
  { TokenList l; l.call(nullptr, nullptr, u"MyFunc", 0); check(l, u"=MyFunc()"); }
  { TokenList l; l.ref(kSheetCell, nullptr, u"Sheet1", nullptr, -1, -1); check(l, u"=Sheet1!#REF!"); }
  { TokenList l; l.ref(kSheetCell, nullptr, nullptr, nullptr, 0, 0); check(l, u"='#REF!'!A1"); }
  { TokenList l; l.ref(kRefKindArea | kRefHasSheet, nullptr, u"Sales", u"SALES", 0, 0, 1, 1);
    check(l, u"=Sales!A1:B2"); }
  { TokenList l; l.ref(kSheetCell | kRefOtherBook, u"C:\\dir\\Book1.xls", u"Sheet1", nullptr, 0, 0);
    check(l, u"='C:\\dir\\[Book1.xls]Sheet1'!A1"); }
  { TokenList l; l.ref(kSheetCell, nullptr, u"O'Brien", nullptr, 0, 0); check(l, u"='O''Brien'!A1"); }
  { TokenList l; l.ref(kRefKindName | kRefOtherBook, u"Book1.xls", u"", u"Total", -1, -1);
    check(l, u"=Book1.xls!Total"); }
  { TokenList l; l.str(u""); check(l, u"=\"\""); }
  {
    ExecToken* matrix = nullptr;
    CreateMatrixToken(2, 2, &matrix);
    for (LONG i = 0; i < 4; ++i) {
      ExecToken* e = nullptr;
      CreateIntToken(i + 1, &e);
      SetMatrixTokenElement(matrix, i % 2, i / 2, e);
    }
    TokenList l;
    l.add(matrix);
    check(l, u"={1,2;3,4}");
  }
  { TokenList l; EXPECT_EQ(render(l).first, E_FAIL); }
  { TokenList l; l.number(1).number(2); EXPECT_EQ(render(l).first, E_FAIL); }
  { TokenList l; l.number(1).op(0x1000); EXPECT_EQ(render(l).first, E_FAIL); }
}

TEST(Decompiler, SheetNamesInApostrophesWhereTheyCouldReadOtherwise) {
  const std::pair<std::u16string, bool> sheets[] = {
      {u"A1", true},    {u"R1C1", true},   {u"TRUE", true},  {u"Q1 Plan", true}, {u"2004", true},
      {u"1.5", true},   {u"Sales", false}, {u"Sheet1", false}, {u"\u9500\u552E", false}, {u"a-b", true},
  };
  for (const auto& [sheet, quoted] : sheets) {
    TokenList l;
    l.ref(kRefKindCell | kRefHasSheet, nullptr, sheet.c_str(), nullptr, 0, 0);
    const std::u16string expected = quoted ? u"='" + sheet + u"'!A1" : u"=" + sheet + u"!A1";
    EXPECT_EQ(render(l).second, expected) << narrow(sheet);
  }
}

// A book path may mix both slashes; it is cut after the later one.
TEST(Decompiler, BookPathWithBothSlashes) {
  const MachineArray& machines = FormulaCompiler::Instance().Machines();
  const std::pair<std::u16string, std::pair<std::u16string, std::u16string>> books[] = {
      {u"C:\\dir/x/Book1.xls", {u"C:\\dir/x/", u"Book1.xls"}},
      {u"C:/dir\\Book1.xls", {u"C:/dir\\", u"Book1.xls"}},
      {u"Book1.xls", {u"", u"Book1.xls"}},
  };
  for (const auto& [book, parts] : books) {
    TokenList l;
    l.ref(kRefKindCell | kRefHasSheet | kRefOtherBook, book.c_str(), u"S", nullptr, 0, 0);
    ExecToken* token = nullptr;
    l.get()->GetToken(0, &token);
    std::u16string path, file;
    EXPECT_EQ(SplitBookPath(token, path, file), S_OK);
    EXPECT_EQ(path, parts.first);
    EXPECT_EQ(file, parts.second);
    std::u16string text;
    EXPECT_EQ(OperandToText(machines, token, 0, text), S_OK);
  }
}

TEST(Decompiler, RoundTrips) {
  const std::pair<std::u16string, DWORD> formulas[] = {
      {u"=SUM((A1+B1)*2)", 0},
      {u"=IF(A1,,3)", 0},
      {u"=A1:B2 C1:D4", 0},
      {u"=-(A1+B1)%", 0},
      {u"='My Sheet'!$A$1:B2", 0},
      {u"=Sheet1:Sheet3!B2:C4", 0},
      {u"={1,2;3,4}", 0},
      {u"=\"a\"\"b\"", 0},
      {u"=[Book1.xls]Sheet1!A1", 0},
      {u"='C:\\dir/x/[Book1.xls]Sheet1'!A1", 0},
      {u"=R[-1]C[2]+RC", kFormulaFlagR1C1},
      {u"=SUM(R1:R4,C[-1])", kFormulaFlagR1C1},
      {u"=Book1.xls!Total+Sheet1!Total", 0},
      {u"=A1%-1", 0},
      {u"=-5+1500", 0},
  };
  for (const auto& [formula, flags] : formulas) {
    CopyingSink sink;
    ASSERT_EQ(CompileFormula(formula.c_str(), flags, &sink), S_OK);
    EXPECT_EQ(sink.status, 0) << narrow(formula);
    TextSource source;
    EXPECT_EQ(DecompileFormula(sink.list, flags, &source), S_OK) << narrow(formula);
    EXPECT_EQ(source.text, formula);
  }
}

}  // namespace
}  // namespace nyxformula
