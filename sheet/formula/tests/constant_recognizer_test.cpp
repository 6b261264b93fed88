#include "sheet/formula/constant_recognizer.h"

#include <gtest/gtest.h>

#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/half_width_fold.h"
#include "sheet/formula/tests/recording_sink.h"
#include "sheet/formula/tests/services_double.h"

namespace nyxformula {
namespace {

using testing::RecordingSink;

struct ConstantCase {
  std::u16string text;
  int32_t form;         // kNotConstant when nothing is recognised
  std::string method;   // the one sink call, empty for none
  LONG hint;
  double number;        // for SetDouble
  std::u16string text2; // for SetString
  DWORD code;           // for SetError and SetBoolean
};

RecognizerParts compilerParts() {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  return {compiler.Machines(), compiler.Services(), compiler.FormHints()};
}

TEST(ConstantRecognizer, FormsAndSinkCalls) {
  const ConstantCase cases[] = {
      {u"12", 1, "SetDouble", 1, 12, {}, 0},
      {u"1.", 1, "SetDouble", 1, 1, {}, 0},
      {u".5", 1, "SetDouble", 1, 0.5, {}, 0},
      {u"+.5e-1", 5, "SetDouble", 7, 0.05, {}, 0},
      {u"1,234", 1, "SetDouble", 1, 1234, {}, 0},
      {u"$1,234.5", 6, "SetDouble", 6, 1234.5, {}, 0},
      {u"1,23", kNotConstant, "", 0, 0, {}, 0},
      {u"(5)", 3, "SetDouble", 1, -5, {}, 0},
      {u"$-5", 6, "SetDouble", 6, -5, {}, 0},
      {u"-$5", 6, "SetDouble", 6, -5, {}, 0},
      {u"$5", 6, "SetDouble", 6, 5, {}, 0},
      {u"5%", 4, "SetDouble", 4, 0.05, {}, 0},
      {u"%5", 4, "SetDouble", 4, 0.05, {}, 0},
      {u"(5)%", 14, "SetDouble", 4, -0.05, {}, 0},
      {u"(5%)", 14, "SetDouble", 4, -0.05, {}, 0},
      {u"1E5", 5, "SetDouble", 7, 100000, {}, 0},
      {u"-1.5", 1, "SetDouble", 1, -1.5, {}, 0},
      {u"1 1/2", 7, "SetString", 1, 0, u"1 1/2", 0},
      {u"1E5%", 8, "SetDouble", 7, 1000, {}, 0},
      {u" 1E5%", 8, "SetDouble", 7, 1000, {}, 0},
      {u" 12 ", 1, "SetDouble", 1, 12, {}, 0},
      {u"\uFF11\uFF12", 1, "SetDouble", 1, 12, {}, 0},
      {u"1E309", 5, "SetString", 1, 0, u"1E309", 0},
      {u"- 5", 1, "SetDouble", 1, -5, {}, 0},
      {u"$ 12", 6, "SetDouble", 6, 12, {}, 0},
      {u"( $ 5 )", kNotConstant, "", 0, 0, {}, 0},
      {u"( $ 5.5 )", 15, "SetDouble", 6, -5.5, {}, 0},
      {u"5 %", kNotConstant, "", 0, 0, {}, 0},
      {u"'abc", 2, "SetString", 2, 0, u"abc", 0},
      {u"'", 2, "SetString", 2, 0, u"", 0},
      {u"#N/A", kFormError, "SetError", 1, 0, {}, 7},
      {u"#div/0!", kFormError, "SetError", 1, 0, {}, 2},
      {u"TRUE", kFormBoolean, "SetBoolean", 1, 0, {}, 1},
      {u"false", kFormBoolean, "SetBoolean", 1, 0, {}, 0},
      {u"abc", kNotConstant, "", 0, 0, {}, 0},
      {u"", kNotConstant, "", 0, 0, {}, 0},
  };
  for (const ConstantCase& c : cases) {
    RecordingSink sink;
    int32_t form = 0;
    const HRESULT hr = Recognise(compilerParts(), c.text, &sink, &form);
    const std::string label(c.text.begin(), c.text.end());
    EXPECT_EQ(form, c.form) << label;
    if (c.method.empty()) {
      EXPECT_EQ(hr, E_FAIL) << label;
      EXPECT_TRUE(sink.calls.empty()) << label;
      continue;
    }
    EXPECT_EQ(hr, S_OK) << label;
    ASSERT_EQ(sink.calls.size(), 1u) << label;
    const auto& call = sink.calls.front();
    EXPECT_EQ(call.method, c.method) << label;
    EXPECT_EQ(call.hint, c.hint) << label;
    if (c.method == "SetDouble") {
      EXPECT_DOUBLE_EQ(call.number, c.number) << label;
    } else if (c.method == "SetString") {
      EXPECT_EQ(call.text, c.text2) << label;
    } else {
      EXPECT_EQ(call.code, c.code) << label;
    }
  }
}

TEST(ConstantRecognizer, DatesAndTimesAreClassedByForm) {
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"9:30", 16},
      {u"9:30:15", 16},
      {u"9:30 AM", 16},
      {u"9:30 \u4E0A\u5348", 17},
      {u"3-15", 23},
      {u"2004-3-15", 22},
      {u"2004/3/15 9:30", 28},
      {u"15-Mar", 25},
      {u"Mar-15", 25},
      {u"15-Mar-2004 9:30", 26},
      {u"2004\u5E743\u670815\u65E5", 31},
      {u"9\u65F630\u5206", 30},
      {u"\u4E0A\u53489\u65F630\u5206", 30},
      {u"9:30 2004-3-15", 20},
      {u"9:30 15-Mar", 19},
      // Restarts: a failed month-name date retries a time where its third
      // number began; a failed time retries a date where its letters began.
      {u"Mar-15 9:30", 27},
      {u"9:30 Mar-15", 19},
  };
  for (const auto& [text, expected] : cases) {
    RecordingSink sink;
    int32_t form = 0;
    Recognise(compilerParts(), text, &sink, &form);
    EXPECT_EQ(form, expected) << std::string(text.begin(), text.end());
    EXPECT_EQ(sink.calls.size(), 1u);
  }
}

// A restart whose counter slot was never entered has no position to go back
// to: the run stays failed instead of reading before the text.
TEST(ConstantRecognizer, RestartWithoutRecordedPositionStaysFailed) {
  for (const std::u16string text : {u"15-Mar+", u"9:30 +"}) {
    RecordingSink sink;
    int32_t form = 0;
    EXPECT_EQ(Recognise(compilerParts(), text, &sink, &form), E_FAIL);
    EXPECT_EQ(form, kNotConstant);
    EXPECT_TRUE(sink.calls.empty());
  }
}

// Records which readers were asked, to show that they come last.
class ReaderSpy final : public testing::ServicesDouble {
 public:
  explicit ReaderSpy(CompilerServices& inner) : m_inner(inner) {}
  int readerCalls = 0;
  HRESULT HandleWord(WordContext& word) override { return m_inner.HandleWord(word); }
  HRESULT PostPass(int pass, FormulaCompiler& compiler) override { return m_inner.PostPass(pass, compiler); }
  void FillFormHints(FormHintMap& hints) override { m_inner.FillFormHints(hints); }
  bool EvaluateConstant(const ScanCursor& record, int32_t& form, double& value) override {
    return m_inner.EvaluateConstant(record, form, value);
  }
  bool ThousandsSeparatorsValid(std::u16string_view text) override { return m_inner.ThousandsSeparatorsValid(text); }
  bool ReadErrorValue(std::u16string_view text, DWORD& code) override {
    ++readerCalls;
    return m_inner.ReadErrorValue(text, code);
  }
  bool ReadBoolean(std::u16string_view text, bool& value) override {
    ++readerCalls;
    return m_inner.ReadBoolean(text, value);
  }

 private:
  CompilerServices& m_inner;
};

TEST(ConstantRecognizer, ReadersAreAskedOnlyAfterEveryFormFailed) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  ReaderSpy spy(compiler.Services());
  const RecognizerParts parts{compiler.Machines(), spy, compiler.FormHints()};
  const std::pair<std::u16string, int> cases[] = {
      {u"12", 0}, {u"9:30", 0}, {u"'TRUE", 0}, {u"#N/A", 1}, {u"TRUE", 2}, {u"text", 2}};
  for (const auto& [text, readerCalls] : cases) {
    RecordingSink sink;
    spy.readerCalls = 0;
    Recognise(parts, text, &sink);
    EXPECT_EQ(spy.readerCalls, readerCalls) << std::string(text.begin(), text.end());
  }
}

TEST(ConstantRecognizer, RangeCheckIsClosed) {
  EXPECT_EQ(RangeCheck(9.99999999999999e307), S_OK);
  EXPECT_EQ(RangeCheck(-9.99999999999999e307), S_OK);
  EXPECT_EQ(RangeCheck(1e308), E_FAIL);
  EXPECT_EQ(RangeCheck(-1e308), E_FAIL);
}

TEST(HalfWidthFold, FoldsTheListedRanges) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"\uFF11", u"1"},
      {u"\u3000", u" "},
      {u"\u3131", u"\uFFA1"},
      {u"\u314F", u"\uFFC2"},
      {u"\u3164", u"\uFFA0"},
      {u"\uFFE5", u"\u00A5"},
      {u"\uFFE6", u"\u20A9"},
      {u"\u30AB\u30AC", u"\uFF76\uFF76\uFF9E"},
      {u"\u30D1", u"\uFF8A\uFF9F"},
      {u"\u3002", u"\uFF61"},
      {u"\u4E00a", u"\u4E00a"},
  };
  for (const auto& [text, folded] : cases) EXPECT_EQ(FoldToHalfWidth(text), folded);
}

}  // namespace
}  // namespace nyxformula

namespace nyxformula {
namespace {

TEST(ConstantRecognizer, FormsNameTheirKind) {
  const std::pair<std::u16string, ConstantKind> cases[] = {
      {u"12", ConstantKind::Number},         {u"(5%)", ConstantKind::Number},
      {u"1 1/2", ConstantKind::Number},      {u"9:30", ConstantKind::Time},
      {u"9:30 \u4E0A\u5348", ConstantKind::Time}, {u"3-15", ConstantKind::Date},
      {u"15-Mar", ConstantKind::Date},       {u"2004-3-15 9:30", ConstantKind::DateTime},
      {u"9:30 Mar-15", ConstantKind::DateTime}, {u"#REF!", ConstantKind::Error},
      {u"false", ConstantKind::Boolean},     {u"'12", ConstantKind::Text},
      {u"hello", ConstantKind::Text},
  };
  for (const auto& [text, kind] : cases) {
    testing::RecordingSink sink;
    int32_t form = 0;
    Recognise(compilerParts(), text, &sink, &form);
    EXPECT_EQ(KindOfForm(form), kind) << std::string(text.begin(), text.end());
  }
}

}  // namespace
}  // namespace nyxformula

namespace nyxformula {
namespace {

// A walk that ends in a code the kind map has no pair for reports the text
// itself as text.
TEST(ConstantRecognizer, CodeWithoutKindIsText) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  FormHintMap partial = compiler.FormHints();
  partial.erase(1);
  partial.erase(16);
  const RecognizerParts parts{compiler.Machines(), compiler.Services(), partial};
  for (const std::u16string text : {u"12", u"9:30"}) {
    testing::RecordingSink sink;
    EXPECT_EQ(Recognise(parts, text, &sink), S_OK);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].method, "SetString");
    EXPECT_EQ(sink.calls[0].hint, 1);
    EXPECT_EQ(sink.calls[0].text, text);
  }
  testing::RecordingSink sink;
  EXPECT_EQ(Recognise(parts, u"12%", &sink), S_OK);
  ASSERT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(sink.calls[0].method, "SetDouble");
}

}  // namespace
}  // namespace nyxformula
