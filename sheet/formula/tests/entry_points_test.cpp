#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "sheet/formula.h"
#include "sheet/formula/name_checks.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/tests/recording_sink.h"

namespace nyxformula {
namespace {

using testing::RecordingSink;

std::vector<std::string> methods(const RecordingSink& sink) {
  std::vector<std::string> out;
  for (const auto& call : sink.calls) out.push_back(call.method);
  return out;
}

// A token stack that keeps every push.
class RecordingStack final : public INYX_TokenStack {
 public:
  struct Pushed {
    LONG start, length;
    std::string token;
  };
  std::vector<Pushed> pushed;
  std::vector<ExecToken*> held;
  ~RecordingStack() {
    for (ExecToken* token : held) DestroyExecToken(token);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE* valid) override {
    *valid = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Push(LONG start, LONG length, ExecToken* token) override {
    pushed.push_back({start, length, testing::describeToken(token)});
    held.push_back(token);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Pop(NYXTokenSpan*) override {
    if (held.empty()) return E_INVALIDARG;
    DestroyExecToken(held.back());
    held.pop_back();
    pushed.pop_back();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTop(ExecToken** token) override {
    *token = held.empty() ? nullptr : held.back();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBelowTop(ExecToken** token) override {
    *token = held.size() < 2 ? nullptr : held[held.size() - 2];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override {
    *count = static_cast<LONG>(held.size());
    return S_OK;
  }
};

// A text source that records the text and can fail any of its steps.
class RecordingSource final : public INYX_FormulaTextSource {
 public:
  HRESULT beginResult = S_OK, setTextResult = S_OK, endResult = S_OK;
  std::vector<std::string> calls;
  std::u16string text;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Begin() override {
    calls.push_back("Begin");
    return beginResult;
  }
  HRESULT STDMETHODCALLTYPE End() override {
    calls.push_back("End");
    return endResult;
  }
  HRESULT STDMETHODCALLTYPE PushEntry(UINT_PTR, UINT_PTR, UINT_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* value) override {
    calls.push_back("SetText");
    text = value != nullptr ? value : u"";
    return setTextResult;
  }
  HRESULT STDMETHODCALLTYPE QueryFunctionName(LONG, const OLECHAR** name, const void** descriptor) override {
    *name = u"FN";
    *descriptor = nullptr;
    return S_OK;
  }
};

struct ListHolder {
  IExecTokenVector* list = nullptr;
  ListHolder() { EXPECT_EQ(CreateExecTokenVector(kTokenListOwning, &list), S_OK); }
  ~ListHolder() { list->Release(); }
  LONG count() const {
    LONG n = -1;
    list->GetCount(&n);
    return n;
  }
  ExecToken* at(LONG i) const {
    ExecToken* token = nullptr;
    list->GetToken(i, &token);
    return token;
  }
};

TEST(CompileFormulaEntry, RefusesANullSinkAndRangeFlags) {
  EXPECT_EQ(CompileFormula(u"=1", 0, nullptr), E_FAIL);
  for (DWORD flags : {0x10u, 0x11u, 0x2u}) {
    RecordingSink sink;
    EXPECT_EQ(CompileFormula(u"=1", flags, &sink), E_FAIL) << flags;
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(sink.statusCalls, 0);
  }
}

struct PathCase {
  std::u16string text;
  std::vector<std::string> methods;
  std::vector<std::string> tokens;
  std::vector<LONG> statuses;
};

TEST(CompileFormulaEntry, ConstantAndFormulaPaths) {
  const PathCase cases[] = {
      {u"=", {"SetString"}, {}, {0}},
      {u"\uFF1D", {"SetString"}, {}, {0}},
      {u"=  1+2", {"SetFormula"}, {"1", "2", "op:4096"}, {0}},
      {u"\uFF1D1+2", {"SetFormula"}, {"1", "2", "op:4096"}, {0}},
      {u"+5", {"SetDouble"}, {}, {0}},
      {u"+A1", {"SetFormula"}, {"ref"}, {0, 0}},
      {u"-A1", {"SetFormula"}, {"ref", "op:1"}, {0, 0}},
      {u"+A1*2", {"SetFormula"}, {"ref", "2", "op:4098"}, {0, 0}},
      {u"+", {"SetString"}, {}, {0}},
      {u"+)", {"SetFormula"}, {}, {2, 2}},
      {u"-(1", {"SetFormula"}, {"1"}, {2, 2}},
      {u" =1", {"SetString"}, {}, {0}},
      {u"=1+", {"SetFormula"}, {"1"}, {1}},
  };
  for (const PathCase& c : cases) {
    RecordingSink sink;
    const std::string label(c.text.begin(), c.text.end());
    ASSERT_EQ(CompileFormula(c.text.c_str(), 0, &sink), S_OK) << label;
    EXPECT_EQ(methods(sink), c.methods) << label;
    EXPECT_EQ(sink.tokens, c.tokens) << label;
    EXPECT_EQ(sink.statuses, c.statuses) << label;
  }
  RecordingSink sink;
  ASSERT_EQ(CompileFormula(u"=", 0, &sink), S_OK);
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].hint, 1);
  EXPECT_EQ(sink.calls[0].text, u"=");
}

TEST(CompileFormulaEntry, LengthLimits) {
  std::u16string formula = u"=";
  while (formula.size() < 1024) formula += formula.size() % 2 == 1 ? u"1" : u"+";
  // "=1+1+...+1": 1024 characters, the last one a digit.
  ASSERT_EQ(formula.size(), 1024u);
  ASSERT_EQ(formula.back(), u'1');
  RecordingSink atLimit;
  ASSERT_EQ(CompileFormula(formula.c_str(), 0, &atLimit), S_OK);
  EXPECT_EQ(methods(atLimit), std::vector<std::string>{"SetFormula"});
  EXPECT_EQ(atLimit.statuses, std::vector<LONG>{0});
  EXPECT_EQ(atLimit.tokens.size(), 1023u);

  RecordingSink over;
  const std::u16string longer = formula + u"1";
  ASSERT_EQ(CompileFormula(longer.c_str(), 0, &over), S_OK);
  EXPECT_TRUE(over.calls.empty());
  EXPECT_EQ(over.statusCalls, 0);

  RecordingSink constant;
  const std::u16string text(32768, u'x');
  ASSERT_EQ(CompileFormula(text.c_str(), 0, &constant), S_OK);
  EXPECT_TRUE(constant.calls.empty());
  EXPECT_EQ(constant.statusCalls, 0);
  RecordingSink atConstantLimit;
  ASSERT_EQ(CompileFormula(text.substr(1).c_str(), 0, &atConstantLimit), S_OK);
  EXPECT_EQ(methods(atConstantLimit), std::vector<std::string>{"SetString"});
}

TEST(ConstRecognizeEntry, TextThatIsNoConstantIsStoredAsText) {
  RecordingSink sink;
  EXPECT_EQ(ConstRecognize(u"abc", &sink), S_OK);
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].method, "SetString");
  EXPECT_EQ(sink.calls[0].hint, 1);
  EXPECT_EQ(sink.calls[0].text, u"abc");
  EXPECT_EQ(sink.statuses, std::vector<LONG>{0});
  RecordingSink number;
  EXPECT_EQ(ConstRecognize(u"12", &number), S_OK);
  EXPECT_EQ(methods(number), std::vector<std::string>{"SetDouble"});
  RecordingSink formula;
  EXPECT_EQ(ConstRecognize(u"+A1", &formula), S_OK);
  EXPECT_EQ(methods(formula), std::vector<std::string>{"SetString"});
  EXPECT_EQ(ConstRecognize(nullptr, &sink), E_INVALIDARG);
  EXPECT_EQ(ConstRecognize(u"1", nullptr), E_INVALIDARG);
}

TEST(RangeEntries, CompileRangeKeepsOnlyTheReferences) {
  {
    ListHolder holder;
    EXPECT_EQ(CompileRange(u"A1,B2:C3", 0, holder.list), S_OK);
    ASSERT_EQ(holder.count(), 2);
    EXPECT_EQ(testing::describeToken(holder.at(0)), "ref");
    EXPECT_EQ(holder.at(1)->header & kRefKindMask, kRefKindArea);
  }
  struct Case {
    std::u16string text;
    DWORD flags;
    HRESULT result;
  } cases[] = {
      {u"A1", 0, S_OK},          {u"  A1  ", 0, S_OK},     {u"A1,", 0, E_FAIL},   {u"A1,B2,", 0, E_FAIL},
      {u"Rate", 0, E_FAIL},      {u"Rate", 0x10, S_OK},    {u"A1,Rate", 0, E_FAIL}, {u"A1,Rate", 0x10, S_OK},
      {u"1", 0, E_FAIL},         {u"A1+B1", 0, E_FAIL},    {u"", 0, E_FAIL},      {u"   ", 0, E_FAIL},
  };
  for (const Case& c : cases) {
    ListHolder holder;
    EXPECT_EQ(CompileRange(c.text.c_str(), c.flags, holder.list), c.result) << std::string(c.text.begin(), c.text.end());
  }
  ListHolder holder;
  EXPECT_EQ(CompileRange(nullptr, 0, holder.list), E_FAIL);
}

TEST(RangeEntries, DeCompileRangeJoinsReferenceTexts) {
  {
    ListHolder holder;
    ASSERT_EQ(CompileRange(u"A1", 0, holder.list), S_OK);
    BSTR text = nullptr;
    ASSERT_EQ(DeCompileRange(holder.list, 0, &text), S_OK);
    EXPECT_EQ(std::u16string(text), u"A1");
    SysFreeString(text);
  }
  {
    ListHolder holder;
    ASSERT_EQ(CompileRange(u"$A$1,B2:C3,'My Sheet'!D4,Sheet1:Sheet3!A1,[Book1]Sheet1!$B2", 0, holder.list), S_OK);
    BSTR text = nullptr;
    ASSERT_EQ(DeCompileRange(holder.list, 0, &text), S_OK);
    EXPECT_EQ(std::u16string(text), u"$A$1,B2:C3,'My Sheet'!D4,Sheet1:Sheet3!A1,[Book1]Sheet1!$B2");
    SysFreeString(text);
  }
  {
    ListHolder holder;
    BSTR text = nullptr;
    EXPECT_EQ(DeCompileRange(holder.list, 0, &text), E_FAIL);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"");
    SysFreeString(text);
  }
  {
    ListHolder holder;
    ASSERT_EQ(CompileRange(u"A1,Rate", 0x10, holder.list), S_OK);
    BSTR untouched = SysAllocString(u"keep");
    BSTR text = untouched;
    EXPECT_EQ(DeCompileRange(holder.list, 0, &text), E_FAIL);
    EXPECT_EQ(text, untouched);
    ASSERT_EQ(DeCompileRange(holder.list, 0x10, &text), S_OK);
    EXPECT_EQ(std::u16string(text), u"A1,Rate");
    SysFreeString(text);
    SysFreeString(untouched);
  }
}

TEST(ScanEntries, PartCompileFormulaAndIsValidConstArray) {
  {
    ListHolder holder;
    EXPECT_EQ(PartCompileFormula(u"1+2", 0, holder.list), E_FAIL);
    EXPECT_EQ(holder.count(), 0);
    EXPECT_EQ(PartCompileFormula(u"=", 0, holder.list), E_FAIL);
    EXPECT_EQ(PartCompileFormula(u"= SUM(1,2)", 0, holder.list), S_OK);
    std::vector<std::string> seen;
    for (LONG i = 0; i < holder.count(); ++i) seen.push_back(testing::describeToken(holder.at(i)));
    EXPECT_EQ(seen, (std::vector<std::string>{"call:SUM/0", "1", "prop:3", "2", "prop:2"}));
  }
  struct Case {
    std::u16string text;
    HRESULT result;
  } cases[] = {
      {u"={1,2;3,4}", S_OK}, {u"\uFF1D{1,\"a\";TRUE,#N/A}", S_OK}, {u"={1,2}+1", E_FAIL},
      {u"={1,2;3}", E_FAIL}, {u"=1", E_FAIL},                       {u"{1,2}", E_FAIL},
  };
  for (const Case& c : cases) {
    ListHolder holder;
    EXPECT_EQ(IsValidConstArray(c.text.c_str(), 0, holder.list), c.result) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ScanEntries, WordAnalysisPushesEveryWordOfTheTrimmedText) {
  RecordingStack stack;
  EXPECT_EQ(WordAnaylsis2(u"1+2", 0, &stack), S_FALSE);
  EXPECT_EQ(WordAnaylsis2(nullptr, 0, &stack), S_FALSE);
  EXPECT_TRUE(stack.pushed.empty());
  EXPECT_EQ(WordAnaylsis2(u"  = 1+A1  ", 0, &stack), S_FALSE);  // the prefix must come first
  ASSERT_EQ(WordAnaylsis2(u"= 1+A1  ", 0, &stack), S_OK);
  ASSERT_EQ(stack.pushed.size(), 5u);
  const struct {
    LONG start, length;
    std::string token;
  } expected[] = {{0, 1, "op:4106"}, {1, 1, "blank"}, {2, 1, "1"}, {3, 1, "op:4096"}, {4, 2, "ref"}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(stack.pushed[i].start, expected[i].start) << i;
    EXPECT_EQ(stack.pushed[i].length, expected[i].length) << i;
    EXPECT_EQ(stack.pushed[i].token, expected[i].token) << i;
  }
}

TEST(DecompileEntry, RendersThroughTheSource) {
  auto build = [](ListHolder& holder, std::initializer_list<ExecToken*> tokens) {
    for (ExecToken* token : tokens) ASSERT_EQ(holder.list->AppendToken(token), S_OK);
  };
  auto number = [](double value) {
    ExecToken* token = nullptr;
    CreateDblToken(value, &token);
    return token;
  };
  auto op = [](DWORD code) {
    ExecToken* token = nullptr;
    CreateOptToken(code, &token);
    return token;
  };
  auto prop = [](DWORD code) {
    ExecToken* token = nullptr;
    CreatePropToken(code, &token);
    return token;
  };
  {
    ListHolder holder;
    build(holder, {number(1), number(2), op(0x1000), prop(kPropParentheses), number(3), op(0x1002)});
    RecordingSource source;
    EXPECT_EQ(DecompileFormula(holder.list, 0, &source), S_OK);
    EXPECT_EQ(source.text, u"=(1+2)*3");
    EXPECT_EQ(source.calls, (std::vector<std::string>{"Begin", "SetText", "End"}));
  }
  {
    ListHolder holder;  // an empty list has no text
    RecordingSource source;
    EXPECT_EQ(DecompileFormula(holder.list, 0, &source), E_FAIL);
    EXPECT_EQ(source.calls, std::vector<std::string>{"Begin"});
  }
  {
    ListHolder holder;
    RecordingSource source;
    source.beginResult = E_ACCESSDENIED;
    EXPECT_EQ(DecompileFormula(holder.list, 0, &source), E_ACCESSDENIED);
    EXPECT_EQ(source.calls, std::vector<std::string>{"Begin"});
  }
  {
    ListHolder holder;
    build(holder, {number(1), number(2)});  // two values and no operator
    RecordingSource source;
    EXPECT_EQ(DecompileFormula(holder.list, 0, &source), E_FAIL);
    EXPECT_EQ(source.calls, std::vector<std::string>{"Begin"});
  }
  {
    ListHolder holder;
    build(holder, {number(7)});
    RecordingSource source;
    source.endResult = S_FALSE;
    source.setTextResult = S_OK;
    EXPECT_EQ(DecompileFormula(holder.list, 0, &source), S_FALSE);
    RecordingSource failing;
    failing.setTextResult = E_OUTOFMEMORY;
    EXPECT_EQ(DecompileFormula(holder.list, 0, &failing), E_OUTOFMEMORY);
    EXPECT_EQ(failing.calls, (std::vector<std::string>{"Begin", "SetText"}));
  }
}

TEST(DecompileEntry, CompiledFormulasRenderBack) {
  for (const std::u16string formula :
       {u"=1+2*3", u"=(1+2)*3", u"=-A1%", u"=SUM(A1:B2,$C$3)", u"=\"a\"\"b\"&TRUE", u"='My Sheet'!A1+Rate",
        u"={1,2;3,4}", u"=A1:B2,C3"}) {
    testing::CopyingSink sink;
    ASSERT_EQ(CompileFormula(formula.c_str(), 0, &sink), S_OK);
    RecordingSource source;
    ASSERT_EQ(DecompileFormula(sink.list, 0, &source), S_OK) << std::string(formula.begin(), formula.end());
    EXPECT_EQ(source.text, formula);
  }
}

TEST(NameChecks, NamesAndSheetNames) {
  const struct {
    std::u16string text;
    HRESULT result;
  } names[] = {
      {u"Rate", S_OK},  {u"  Rate  ", S_OK}, {u"_total", S_OK}, {u"Tax.Rate", S_OK}, {u"TRUE", E_FAIL},
      {u"false", E_FAIL}, {u"A1", E_FAIL},   {u"R1C1", E_FAIL}, {u"RC", E_FAIL},     {u"R", E_FAIL},
      {u"IV65536", E_FAIL}, {u"IW1", S_OK},  {u"1abc", E_FAIL}, {u"a b", E_FAIL},    {u"", E_FAIL},
  };
  for (const auto& c : names)
    EXPECT_EQ(IsValidName(c.text.c_str()), c.result) << std::string(c.text.begin(), c.text.end());
  EXPECT_EQ(IsValidName(nullptr), E_FAIL);

  const struct {
    std::u16string text;
    HRESULT result;
  } sheets[] = {
      {u"Sheet1", S_OK}, {u"Sheet 1", S_OK}, {u"a'b", S_OK},   {u"", E_FAIL},     {u"'x", E_FAIL},
      {u"x'", E_FAIL},   {u"x\u2019", E_FAIL}, {u"a/b", E_FAIL}, {u"a[1]", E_FAIL}, {u"a:b", E_FAIL},
  };
  for (const auto& c : sheets)
    EXPECT_EQ(IsValidSheetName(c.text.c_str()), c.result) << std::string(c.text.begin(), c.text.end());
  EXPECT_EQ(IsValidSheetName(nullptr), E_FAIL);

  const struct {
    std::u16string text;
    bool unquoted;
  } unquoted[] = {
      {u"Sheet1", true}, {u"Sheet 1", false}, {u"a+b", false}, {u"a#b", false},   {u"a'b", false},
      {u"a\uFF0Bb", false}, {u"a\\b", false}, {u"a!b", false}, {u"\u8868", true}, {u"", false},
  };
  for (const auto& c : unquoted)
    EXPECT_EQ(UnquotedSheetName(c.text), c.unquoted) << std::string(c.text.begin(), c.text.end());
}

TEST(NameChecks, QuotedNameReadHalvesEachRunOfApostrophes) {
  const MachineArray& machines = FormulaCompiler::Instance().Machines();
  const struct {
    std::u16string text;
    int32_t machine;
    HRESULT result;
    std::u16string after;
  } cases[] = {
      {u"Bob''s", kQuotedSheetNameMachine, S_OK, u"Bob's"},
      {u"a''''b", kQuotedSheetNameMachine, S_OK, u"a''b"},
      {u"a''''''b", kQuotedTextMachine, S_OK, u"a'''b"},
      {u"x''", kQuotedTextMachine, S_OK, u"x'"},
      {u"", kQuotedSheetNameMachine, S_OK, u""},
      {u"Bob's", kQuotedSheetNameMachine, E_FAIL, u"Bob's"},
      {u"a/b", kQuotedSheetNameMachine, E_FAIL, u"a/b"},
      {u"a/b''c", kQuotedTextMachine, S_OK, u"a/b'c"},
  };
  for (const auto& c : cases) {
    std::u16string text = c.text;
    EXPECT_EQ(QuotedNameRead(machines, text, c.machine), c.result) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(text, c.after) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(CompilerStack, PopOnAnEmptyStackIsRefused) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  compiler.ClearTokens();
  EXPECT_EQ(compiler.Pop(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace nyxformula

namespace nyxformula {
namespace {

TEST(ReferenceReader, ReadsAndRendersBack) {
  CompilerServices& services = FormulaCompiler::Instance().Services();
  const struct {
    std::u16string text;
    ReferenceStyle style;
    bool reads;
    std::u16string rendered;  // empty: no token is built
  } cases[] = {
      {u"A1", ReferenceStyle::A1, true, u"A1"},
      {u"$B$7", ReferenceStyle::A1, true, u"$B$7"},
      {u"IV65536", ReferenceStyle::A1, true, u"IV65536"},
      {u"A1:$C$3", ReferenceStyle::A1, true, u"A1:$C$3"},
      {u"1:3", ReferenceStyle::A1, true, u"1:3"},
      {u"$2:$4", ReferenceStyle::A1, true, u"$2:$4"},
      {u"A:B", ReferenceStyle::A1, true, u"A:B"},
      {u"\uFF21\uFF11", ReferenceStyle::A1, true, u"A1"},
      {u"IW1", ReferenceStyle::A1, false, u""},
      {u"A65537", ReferenceStyle::A1, false, u""},
      {u"A0", ReferenceStyle::A1, false, u""},
      {u"R1C1", ReferenceStyle::A1, false, u""},
      {u"R2C3", ReferenceStyle::R1C1, true, u"R2C3"},
      {u"R1C1:R2C2", ReferenceStyle::R1C1, true, u"R1C1:R2C2"},
      {u"R[1]C", ReferenceStyle::R1C1, true, u"R[1]C"},
      {u"R1:R3", ReferenceStyle::R1C1, true, u"R1:R3"},
      {u"R1:C1", ReferenceStyle::R1C1, false, u""},
      {u"R1C257", ReferenceStyle::R1C1, false, u""},
  };
  for (const auto& c : cases) {
    const std::string label(c.text.begin(), c.text.end());
    EXPECT_EQ(services.ReadReference(c.text, c.style, nullptr), c.reads) << label;
    ExecToken* token = nullptr;
    const bool built = services.ReadReference(c.text, c.style, &token);
    EXPECT_EQ(built, !c.rendered.empty()) << label;
    if (!built) {
      EXPECT_EQ(token, nullptr) << label;
      continue;
    }
    std::u16string text;
    const DWORD flags = c.style == ReferenceStyle::R1C1 ? kFormulaFlagR1C1 : 0;
    EXPECT_EQ(services.RenderReference(token, flags, text), S_OK) << label;
    EXPECT_EQ(text, c.rendered) << label;
    DestroyExecToken(token);
  }
}

}  // namespace
}  // namespace nyxformula
