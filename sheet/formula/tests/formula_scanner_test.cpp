#include "sheet/formula/formula_scanner.h"
#include "sheet/formula/tests/services_double.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nyxformula {
namespace {

struct SeenWord {
  std::u16string text;
  int32_t kind;
  ScanCursor cursor;  // as it stood when the word was handed over
};

// Word handlers that only record what they are handed; optionally the n-th
// word fails after setting a status.
class RecordingServices final : public testing::ServicesDouble {
 public:
  std::vector<SeenWord> words;
  int failAt = -1;
  LONG failStatus = 0;
  int postPasses = 0;

  HRESULT HandleWord(WordContext& word) override {
    words.push_back({std::u16string(word.cursor.text.substr(static_cast<size_t>(word.wordStart),
                                                             static_cast<size_t>(word.cursor.pos - word.wordStart))),
                     word.wordKind, word.cursor});
    if (static_cast<int>(words.size()) - 1 == failAt) {
      word.status = failStatus;
      return E_FAIL;
    }
    return S_OK;
  }
  HRESULT PostPass(int, FormulaCompiler&) override {
    ++postPasses;
    return S_OK;
  }
  void FillFormHints(FormHintMap&) override {}
  bool EvaluateConstant(const ScanCursor&, int32_t&, double&) override { return false; }
  bool ThousandsSeparatorsValid(std::u16string_view) override { return false; }
  bool ReadErrorValue(std::u16string_view, DWORD&) override { return false; }
  bool ReadBoolean(std::u16string_view, bool&) override { return false; }
};

struct ScanOutcome {
  HRESULT hr;
  LONG status;
};

ScanOutcome scan(RecordingServices& services, std::u16string_view text) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  Machine machine;
  EXPECT_EQ(ScanMachineByIndex(compiler.Machines(), 0, machine), S_OK);
  int32_t wordKind = 0, subKind = 0;
  HRESULT hr = Scan(compiler, services, 0, text, machine, wordKind, subKind, &compiler);
  return {hr, compiler.Status()};
}

std::u16string slotText(const SeenWord& word, size_t slot) {
  const CounterSlot& s = word.cursor.slots[slot];
  if (s.first < 0) return u"<none>";
  return std::u16string(word.cursor.text.substr(static_cast<size_t>(s.first), static_cast<size_t>(s.count)));
}

struct WordCase {
  std::u16string text;
  std::vector<std::pair<std::u16string, int32_t>> words;
};

TEST(FormulaWordMachine, CutsFormulasIntoWords) {
  const WordCase cases[] = {
      {u"SUM(A1:B2)", {{u"SUM", 59}, {u"(", 60}, {u"A1:B2", 59}, {u")", 61}}},
      {u"Sheet1!A1", {{u"Sheet1!A1", 73}}},
      {u"'My Sheet'!A1:B2", {{u"'My Sheet'!A1:B2", 73}}},
      {u"[Book1]Sheet1!A1", {{u"[Book1]Sheet1!A1", 73}}},
      {u"R[1]C[-1]", {{u"R[1]C[-1]", 59}}},
      {u"\"a\"\"b\"", {{u"\"a\"\"b\"", 2}}},
      {u"{1,2;3,4}", {{u"{1,2;3,4}", 94}}},
      {u"#DIV/0!", {{u"#DIV/0!", 98}}},
      {u"#N/A", {{u"#N/A", 98}}},
      {u"#NAME?", {{u"#NAME?", 98}}},
      {u"A1<>B1", {{u"A1", 59}, {u"<", 50}, {u">", 48}, {u"B1", 59}}},
      {u"A1>=B1", {{u"A1", 59}, {u">=", 49}, {u"B1", 59}}},
      {u"A1<=B1", {{u"A1", 59}, {u"<=", 51}, {u"B1", 59}}},
      {u"1.5e+3", {{u"1.5e", 59}, {u"+", 42}, {u"3", 59}}},
      {u"A1  B1", {{u"A1", 59}, {u"  ", 78}, {u"B1", 59}}},
      {u"1-2*3/4^5&6=7%", {{u"1", 59}, {u"-", 43}, {u"2", 59}, {u"*", 44}, {u"3", 59}, {u"/", 45}, {u"4", 59},
                          {u"^", 46}, {u"5", 59}, {u"&", 52}, {u"6", 59}, {u"=", 47}, {u"7", 59}, {u"%", 55}}},
      {u"f(a,b)", {{u"f", 59}, {u"(", 60}, {u"a", 59}, {u",", 56}, {u"b", 59}, {u")", 61}}},
      {u"A1 :B1", {{u"A1", 59}, {u" ", 78}, {u":", 54}, {u"B1", 59}}},
      // Full-width operators scan as their ASCII forms, except ^ and &.
      {u"A1\uFF0BB1\uFF0A2", {{u"A1", 59}, {u"\uFF0B", 42}, {u"B1", 59}, {u"\uFF0A", 44}, {u"2", 59}}},
      {u"\uFF08A1\uFF09\uFF1E\uFF1D3", {{u"\uFF08", 60}, {u"A1", 59}, {u"\uFF09", 61}, {u"\uFF1E\uFF1D", 49},
                                        {u"3", 59}}},
      {u"A1\uFF3EB1", {{u"A1\uFF3EB1", 59}}},
      {u"A1\uFF06B1", {{u"A1\uFF06B1", 59}}},
      {u"", {}},
  };
  for (const WordCase& c : cases) {
    RecordingServices services;
    ScanOutcome outcome = scan(services, c.text);
    const std::string label(c.text.begin(), c.text.end());
    EXPECT_EQ(outcome.hr, S_OK) << label;
    EXPECT_EQ(outcome.status, 0) << label;
    EXPECT_EQ(services.postPasses, CompilerServices::kPostPassCount) << label;
    ASSERT_EQ(services.words.size(), c.words.size()) << label;
    for (size_t i = 0; i < c.words.size(); ++i) {
      EXPECT_EQ(services.words[i].text, c.words[i].first) << label << " word " << i;
      EXPECT_EQ(services.words[i].kind, c.words[i].second) << label << " word " << i;
    }
  }
}

TEST(FormulaWordMachine, SlotsMarkTheWordParts) {
  struct SlotCase {
    std::u16string text;
    size_t slot;
    std::u16string part;
    int32_t count;
  };
  const SlotCase cases[] = {
      {u"Sheet1!A1", 18, u"Sheet1", 6},
      {u"Sheet1!A1", 30, u"A1", 2},
      {u"'My Sheet'!A1:B2", 19, u"'My Sheet'", 10},
      {u"'My Sheet'!A1:B2", 30, u"A1:B2", 5},
      {u"[Book1]Sheet1!A1", 18, u"[Book1]Sheet1", 13},
      {u"\"a\"\"b\"", 26, u"\"a\"\"b\"", 6},
      {u"{1,2;3,4}", 59, u"1,2;3,4", 7},
      {u"#N/A", 61, u"#N/A", 4},
      {u"  ", 32, u"  ", 2},
  };
  for (const SlotCase& c : cases) {
    RecordingServices services;
    scan(services, c.text);
    ASSERT_EQ(services.words.size(), 1u);
    EXPECT_EQ(slotText(services.words[0], c.slot), c.part) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(services.words[0].cursor.slots[c.slot].count, c.count);
  }
}

TEST(FormulaScanner, TextsThatDoNotScanLeaveStatusOne) {
  for (const std::u16string text : {u"R[]C", u"\"ab", u"{}", u"#", u"Sheet1!", u"'abc'", u"A1)!", u"{1"}) {
    RecordingServices services;
    ScanOutcome outcome = scan(services, text);
    EXPECT_EQ(outcome.hr, S_OK) << std::string(text.begin(), text.end());
    EXPECT_EQ(outcome.status, kCompileSyntax) << std::string(text.begin(), text.end());
    EXPECT_EQ(services.postPasses, 0);
  }
}

TEST(FormulaScanner, WordEndingTheTextReachesTheHandlerOnce) {
  RecordingServices services;
  scan(services, u"A1");
  ASSERT_EQ(services.words.size(), 1u);
  EXPECT_EQ(services.words[0].text, u"A1");
}

TEST(FormulaScanner, StoppingCharacterStartsTheNextWord) {
  RecordingServices services;
  scan(services, u"A1)B");
  ASSERT_EQ(services.words.size(), 3u);
  EXPECT_EQ(services.words[0].text, u"A1");
  EXPECT_EQ(services.words[1].text, u")");
  EXPECT_EQ(services.words[2].text, u"B");
}

TEST(FormulaScanner, EmptyTextScansToNoTokens) {
  RecordingServices services;
  ScanOutcome outcome = scan(services, u"");
  EXPECT_EQ(outcome.hr, S_OK);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(services.words.empty());
  EXPECT_TRUE(FormulaCompiler::Instance().Tokens().empty());
}

TEST(FormulaScanner, HandlerStatusSurvivesTheFailure) {
  const std::pair<LONG, LONG> cases[] = {{kCompileArrayShape, kCompileArrayShape}, {0, kCompileSyntax}};
  for (auto [set, expected] : cases) {
    RecordingServices services;
    services.failAt = 1;
    services.failStatus = set;
    ScanOutcome outcome = scan(services, u"1+{1;2,3}");
    EXPECT_EQ(outcome.hr, S_OK);
    EXPECT_EQ(outcome.status, expected);
    EXPECT_EQ(services.words.size(), 2u);
  }
}

TEST(FormulaScanner, OnlyIndexZeroIsAScanMachine) {
  Machine machine;
  EXPECT_EQ(ScanMachineByIndex(FormulaCompiler::Instance().Machines(), 1, machine), E_FAIL);
  EXPECT_EQ(ScanMachineByIndex(FormulaCompiler::Instance().Machines(), 0, machine), S_OK);
  EXPECT_EQ(machine.size(), 35u);
}

TEST(CompilerTokenStack, IsValidCellBounds) {
  const struct {
    LONG row, column;
    BYTE valid;
  } cases[] = {{0, 0, 1}, {65535, 255, 1}, {65536, 0, 0}, {0, 256, 0}, {-1, 0, 0}, {0, -1, 0}};
  for (const auto& c : cases) {
    BYTE valid = 9;
    EXPECT_EQ(FormulaCompiler::Instance().IsValidCell(c.row, c.column, &valid), S_OK);
    EXPECT_EQ(valid, c.valid) << c.row << "," << c.column;
  }
}

TEST(CompilerTokenStack, PushPopTopAndBelowTop) {
  FormulaCompiler& stack = FormulaCompiler::Instance();
  stack.ClearTokens();
  ExecToken* sentinel = reinterpret_cast<ExecToken*>(0x1);
  ExecToken* out = sentinel;
  EXPECT_EQ(stack.GetTop(&out), S_OK);
  EXPECT_EQ(out, nullptr);

  ExecToken* first = nullptr;
  ASSERT_EQ(CreateDblToken(1.0, &first), S_OK);
  EXPECT_EQ(stack.Push(0, 1, first), S_OK);
  out = sentinel;
  EXPECT_EQ(stack.GetBelowTop(&out), S_OK);
  EXPECT_EQ(out, sentinel);  // one token: the caller's value stays

  ExecToken* second = nullptr;
  ASSERT_EQ(CreateDblToken(2.0, &second), S_OK);
  EXPECT_EQ(stack.Push(2, 3, second), S_OK);
  EXPECT_EQ(stack.GetBelowTop(&out), S_OK);
  EXPECT_EQ(out, first);
  EXPECT_EQ(stack.GetTop(&out), S_OK);
  EXPECT_EQ(out, second);
  LONG count = 0;
  EXPECT_EQ(stack.GetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(stack.Spans().size(), 2u);
  EXPECT_EQ(stack.Spans()[1].start, 2);
  EXPECT_EQ(stack.Spans()[1].length, 3);

  NYXTokenSpan span{7, 7};
  EXPECT_EQ(stack.Pop(&span), S_OK);
  EXPECT_EQ(span.start, 7);  // the compiler's face leaves the pair alone
  EXPECT_EQ(stack.GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);

  EXPECT_EQ(stack.Wrap(), S_OK);
  ASSERT_EQ(stack.Tokens().size(), 3u);
  DWORD code = 99;
  EXPECT_EQ(GetPropTokenCode(stack.Tokens().front(), &code), S_OK);
  EXPECT_EQ(code, kPropBoundary);
  EXPECT_EQ(stack.Tokens()[1], first);
  EXPECT_EQ(GetPropTokenCode(stack.Tokens().back(), &code), S_OK);
  EXPECT_EQ(stack.Spans().size(), 3u);
  stack.ClearTokens();

  IUnknown* unknown = &stack;
  void* object = sentinel;
  EXPECT_EQ(unknown->QueryInterface(IID_INYX_TokenStack, &object), E_NOTIMPL);
  EXPECT_EQ(unknown->AddRef(), 0u);
  EXPECT_EQ(unknown->Release(), 0u);
}

}  // namespace
}  // namespace nyxformula

namespace nyxformula {
namespace {

// A caller's token stack as word analysis hands one in: it answers S_FALSE
// and null for GetTop on an empty stack and hands the pair back on Pop.
class CallerStack final : public INYX_TokenStack {
 public:
  struct Entry {
    LONG start, length;
    ExecToken* token;
  };
  std::vector<Entry> entries;
  ~CallerStack() {
    for (Entry& e : entries) DestroyExecToken(e.token);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE* valid) override { return *valid = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE Push(LONG start, LONG length, ExecToken* token) override {
    entries.push_back({start, length, token});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Pop(NYXTokenSpan* span) override {
    if (span != nullptr) *span = {entries.back().start, entries.back().length};
    DestroyExecToken(entries.back().token);
    entries.pop_back();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTop(ExecToken** token) override {
    *token = entries.empty() ? nullptr : entries.back().token;
    return entries.empty() ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBelowTop(ExecToken** token) override {
    *token = entries.size() < 2 ? nullptr : entries[entries.size() - 2].token;
    return entries.size() < 2 ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override { return *count = static_cast<LONG>(entries.size()), S_OK; }
};

TEST(ScanFormula, WordsGoToTheCallersStackWithSpansInTheTrimmedText) {
  CallerStack stack;
  EXPECT_EQ(ScanFormula(0, u"  A1+-1 ", &stack), S_OK);
  EXPECT_EQ(FormulaCompiler::Instance().Status(), 0);
  EXPECT_TRUE(FormulaCompiler::Instance().Tokens().empty());
  const struct {
    LONG start, length;
    DWORD kind;
  } expected[] = {{0, 2, kTokenTypeFxRef}, {2, 1, kTokenTypeOpt}, {3, 1, kTokenTypeOpt}, {4, 1, kTokenTypeInt}};
  ASSERT_EQ(stack.entries.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(stack.entries[i].start, expected[i].start);
    EXPECT_EQ(stack.entries[i].length, expected[i].length);
    EXPECT_EQ(stack.entries[i].token->header & kTokenTypeMask, expected[i].kind);
  }
  DWORD code = 99;
  GetOptTokenCode(stack.entries[2].token, &code);
  EXPECT_EQ(code, 1u);  // the minus after an operator is unary
}

TEST(ScanFormula, DefaultsToTheCompilersOwnList) {
  EXPECT_EQ(ScanFormula(0, u"{1,2}"), S_OK);
  EXPECT_EQ(FormulaCompiler::Instance().Tokens().size(), 1u);
  EXPECT_EQ(ScanFormula(0, u"{1,2;3}"), S_OK);
  EXPECT_EQ(FormulaCompiler::Instance().Status(), kCompileArrayShape);
  FormulaCompiler::Instance().ClearTokens();
}

}  // namespace
}  // namespace nyxformula
