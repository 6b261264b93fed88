// Conditions of conditional formats over a real book: evaluation through the
// function library, comparison of conditions and lists, and the array of
// texts a list hands out.

#include "sheet/core/format_conditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sheet/core/book_tables.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/formula_service.h"
#include "sheet/core/tests/real_book.h"

namespace nyxcore {
namespace {

// Formulas of conditions are compiled seen from their host cell, relative
// parts as offsets.
constexpr INT kCompileOptions = 0x40000000;

// The book's function library with the two range tests, which the library
// leaves to its host: 148 holds when the first argument lies between the
// other two, 149 when it lies outside them. Records the calls it answers.
class RangeTestLibrary final : public INYX_FunctionLibrary {
 public:
  explicit RangeTestLibrary(INYX_FunctionLibrary* real) : m_real(real) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_real->QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Call(LONG id, IExecTokenVector* arguments, ExecToken** result,
                                 const NYXHostPosition* position, INYX_BookCalcContext* context) override {
    if (id != 148 && id != 149) return m_real->Call(id, arguments, result, position, context);
    LONG count = 0;
    arguments->GetCount(&count);
    calls.push_back({id, count});
    if (count != 3) return E_INVALIDARG;
    double v[3] = {};
    for (LONG i = 0; i < 3; ++i) {
      ExecToken* token = nullptr;
      if (FAILED(arguments->GetToken(i, &token)) || FAILED(GetDblTokenValue(token, &v[i]))) return E_INVALIDARG;
    }
    const double low = std::min(v[1], v[2]), high = std::max(v[1], v[2]);
    const bool inside = low <= v[0] && v[0] <= high;
    return CreateBoolToken((id == 148) == inside ? 1 : 0, result);
  }
  HRESULT STDMETHODCALLTYPE FindFunction(const WCHAR* name, const NYXFunctionDescriptor** descriptor) override {
    return m_real->FindFunction(name, descriptor);
  }
  HRESULT STDMETHODCALLTYPE FunctionById(LONG id, const NYXFunctionDescriptor** descriptor) override {
    return m_real->FunctionById(id, descriptor);
  }
  HRESULT STDMETHODCALLTYPE CallOverArrays(const NYXFunctionDescriptor* descriptor, IExecTokenVector* arguments,
                                           ExecToken** result, const NYXHostPosition* position,
                                           INYX_BookCalcContext* context) override {
    return m_real->CallOverArrays(descriptor, arguments, result, position, context);
  }

  struct Seen {
    LONG id, count;
  };
  std::vector<Seen> calls;

 private:
  INYX_FunctionLibrary* m_real;
};

class FormatConditionsTest : public RealBookTest {
 protected:
  void SetUp() override {
    RealBookTest::SetUp();
    if (HasFatalFailure()) return;
    mgr = dynamic_cast<BookVarMgr*>(book->varMgr());
    ASSERT_NE(mgr, nullptr);
    directory = std::make_unique<BookReferenceDirectory>(book, mgr->library());
    compiler = std::make_unique<FormulaCompiler>(directory.get(), 0);
    library = std::make_unique<RangeTestLibrary>(mgr->library());
    binder = std::make_unique<FormulaBinder>(*mgr, library.get(), mgr->context());
    services = HolderServices{directory.get(), compiler.get(), binder.get()};
    FontFormat font = defaultFont();
    NumberFormatRecord number;
    std::char_traits<char16_t>::copy(number.text, u"0.00", 4);
    CellFormat description{};
    description.font = &font;
    description.numberFormat = &number;
    description.attributeMask = kAttrAll;
    description.fontMask = kFontAll;
    ASSERT_EQ(book->tables()->styles.SetStyle(u"Cool", kAttrAll, kFontAll, &description), S_OK);
    ASSERT_EQ(book->tables()->styles.SetStyle(u"Hot", kAttrAll, kFontAll, &description), S_OK);
    cool = book->tables()->styles.find(u"Cool");
    ASSERT_NE(cool, nullptr);
    hot = book->tables()->styles.find(u"Hot");
    ASSERT_NE(hot, nullptr);
  }
  void TearDown() override {
    binder.reset();
    library.reset();
    compiler.reset();
    directory.reset();
    RealBookTest::TearDown();
  }

  // A formula object compiled at the host cell; null for a null text.
  INYX_CalcControl* source(const WCHAR* text, INT row = 0, INT column = 0) {
    if (text == nullptr) return nullptr;
    CoreRefService* holder = CreateHolder(services, nullptr);
    const INT context[4] = {kCompileOptions, 0, row, column};
    EXPECT_EQ(holder->Compile(text, context, nullptr), S_OK);
    return holder;
  }
  // A new condition (for a list to own).
  Condition* make(INT kind, INT op, StyleRecord* style, const WCHAR* first, const WCHAR* second = nullptr,
                  INT row = 0, INT column = 0) {
    INYX_CalcControl* a = source(first, row, column);
    INYX_CalcControl* b = source(second, row, column);
    auto* condition = new Condition;
    const HRESULT hr = guarded([&] {
      InitCondition(condition, services, kind, op, style, a, b);
      return S_OK;
    });
    EXPECT_EQ(hr, S_OK);
    if (a != nullptr) a->Release();
    if (b != nullptr) b->Release();
    return condition;
  }
  static void end(Condition* condition) {
    DestroyCondition(condition);
    delete condition;
  }
  // Evaluates for a cell of the number; the code, holds and style out.
  HRESULT evaluate(const Condition& condition, double number, bool* holds, StyleRecord** style, INT row = 0,
                   INT column = 0) {
    ExecToken* value = nullptr;
    EXPECT_EQ(CreateDblToken(number, &value), S_OK);
    const HRESULT hr = guarded([&] {
      *holds = EvaluateCondition(condition, 0, row, column, value, style);
      return S_OK;
    });
    DestroyExecToken(value);
    return hr;
  }

  BookVarMgr* mgr = nullptr;
  std::unique_ptr<BookReferenceDirectory> directory;
  std::unique_ptr<FormulaCompiler> compiler;
  std::unique_ptr<RangeTestLibrary> library;
  std::unique_ptr<FormulaBinder> binder;
  HolderServices services;
  StyleRecord* cool = nullptr;
  StyleRecord* hot = nullptr;
};

TEST_F(FormatConditionsTest, CellValueOperators) {
  struct Case {
    INT op;
    const WCHAR* first;
    const WCHAR* second;
    double value;
    bool holds;
  };
  const Case cases[] = {
      {3, u"5", nullptr, 5, true},      {3, u"5", nullptr, 6, false},   {4, u"5", nullptr, 5, false},
      {4, u"5", nullptr, 4, true},      {5, u"3", nullptr, 5, true},    {5, u"5", nullptr, 5, false},
      {6, u"3", nullptr, 5, false},     {6, u"6", nullptr, 5, true},    {7, u"5", nullptr, 5, true},
      {7, u"6", nullptr, 5, false},     {8, u"5", nullptr, 5, true},    {8, u"4", nullptr, 5, false},
      {1, u"1", u"10", 5, true},        {1, u"1", u"10", 11, false},    {1, u"1", u"10", 10, true},
      {2, u"1", u"10", 11, true},       {2, u"1", u"10", 5, false},     {2, u"1", u"10", 0, true},
      {3, u"=2+3", nullptr, 5, true},   {5, u"=2*3", nullptr, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " value " << c.value);
    Condition* condition = make(kConditionCellValue, c.op, hot, c.first, c.second);
    bool holds = !c.holds;
    StyleRecord* style = reinterpret_cast<StyleRecord*>(1);
    EXPECT_EQ(evaluate(*condition, c.value, &holds, &style), S_OK);
    EXPECT_EQ(holds, c.holds);
    EXPECT_EQ(style, c.holds ? hot : nullptr);
    end(condition);
    // The range tests reach the library's two internal functions with the
    // cell's value and both bounds.
    if (c.op <= 2) {
      ASSERT_FALSE(library->calls.empty());
      EXPECT_EQ(library->calls.back().id, c.op == 1 ? 148 : 149);
      EXPECT_EQ(library->calls.back().count, 3);
    }
  }
  EXPECT_EQ(library->calls.size(), 6u);
}

// A formula condition is evaluated at each cell: its relative references
// move with the cell.
TEST_F(FormatConditionsTest, FormulaConditionFollowsTheCell) {
  type(0, 0, u"2");
  type(1, 0, u"7");
  type(2, 0, u"=A2*2");
  type(3, 0, u"abc");
  Condition* condition = make(kConditionFormula, 0, hot, u"=A1>3", nullptr, 0, 1);
  struct Case {
    INT row;
    bool holds;
  };
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE(c.row);
    bool holds = !c.holds;
    StyleRecord* style = nullptr;
    EXPECT_EQ(evaluate(*condition, 0, &holds, &style, c.row, 1), S_OK);
    EXPECT_EQ(holds, c.holds);
    EXPECT_EQ(style, c.holds ? hot : nullptr);
  }
  end(condition);
}

TEST_F(FormatConditionsTest, RefusedEvaluations) {
  Condition* empty = make(kConditionCellValue, 3, hot, nullptr);
  Condition* fine = make(kConditionCellValue, 3, hot, u"5");
  Condition* halfRange = make(kConditionCellValue, 1, hot, u"1");
  bool holds = true;
  StyleRecord* style = hot;
  EXPECT_EQ(evaluate(*empty, 5, &holds, &style), E_FAIL);
  EXPECT_EQ(style, nullptr);
  EXPECT_EQ(evaluate(*halfRange, 5, &holds, &style), E_FAIL);
  EXPECT_EQ(evaluate(*fine, 5, &holds, nullptr), E_INVALIDARG);
  // The refusals left the conditions usable.
  EXPECT_EQ(evaluate(*fine, 5, &holds, &style), S_OK);
  EXPECT_TRUE(holds);
  EXPECT_EQ(guarded([&] {
              GetFirstFormula(*fine, nullptr);
              return S_OK;
            }),
            E_INVALIDARG);
  for (Condition* c : {empty, fine, halfRange}) end(c);
}

// A load that fails leaves the condition as it was.
TEST_F(FormatConditionsTest, FailedInitKeepsTheCondition) {
  Condition* condition = make(kConditionCellValue, 3, hot, u"5");
  HolderServices unbound = services;
  unbound.binder = nullptr;
  INYX_CalcControl* formula = source(u"=A1+1");
  EXPECT_EQ(guarded([&] {
              InitCondition(condition, unbound, kConditionFormula, 0, cool, formula, nullptr);
              return S_OK;
            }),
            E_INVALIDARG);
  formula->Release();
  EXPECT_EQ(condition->kind, kConditionCellValue);
  EXPECT_EQ(condition->op, 3);
  EXPECT_EQ(condition->style, hot);
  bool holds = false;
  StyleRecord* style = nullptr;
  EXPECT_EQ(evaluate(*condition, 5, &holds, &style), S_OK);
  EXPECT_TRUE(holds);
  end(condition);
}

TEST_F(FormatConditionsTest, FormulasHandedBack) {
  Condition* condition = make(kConditionCellValue, 3, hot, u"=1+2");
  INYX_CalcControl* first = reinterpret_cast<INYX_CalcControl*>(1);
  INYX_CalcControl* second = reinterpret_cast<INYX_CalcControl*>(1);
  ASSERT_EQ(guarded([&] {
              GetFirstFormula(*condition, &first);
              GetSecondFormula(*condition, &second);
              return S_OK;
            }),
            S_OK);
  EXPECT_EQ(second, nullptr);
  ASSERT_NE(first, nullptr);
  INYX_CalcControl* original = source(u"=1+2");
  EXPECT_EQ(first->IsEqual(original), S_OK);
  original->Release();
  first->Release();
  end(condition);
}

TEST_F(FormatConditionsTest, EqualConditionsAndLists) {
  struct Case {
    INT kind, op;
    bool hotStyle;
    const WCHAR* first;
    const WCHAR* second;
    bool equal;
  };
  // Each compared with kind 1, operator 1, Hot, 1 and 10.
  const Case cases[] = {
      {1, 1, true, u"1", u"10", true},     {2, 0, true, u"1", u"10", false},  {1, 2, true, u"1", u"10", false},
      {1, 1, false, u"1", u"10", false},   {1, 1, true, u"2", u"10", false},  {1, 1, true, u"1", u"11", false},
      {1, 1, true, u"=1", u"10", false},   {1, 1, true, u"1", nullptr, false},
  };
  Condition* base = make(1, 1, hot, u"1", u"10");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " op " << c.op);
    Condition* other = make(c.kind, c.op, c.hotStyle ? hot : cool, c.first, c.second);
    EXPECT_EQ(EqualConditions(*base, *other), c.equal);
    end(other);
  }
  end(base);

  ConditionList a, b, c;
  a.Append(make(1, 3, hot, u"5"));
  a.Append(make(2, 0, cool, u"=A1>3"));
  b.Append(make(2, 0, cool, u"=A1>3"));
  b.Append(make(1, 3, hot, u"5"));
  c.Append(make(1, 3, hot, u"5"));
  c.Append(make(2, 0, cool, u"=A1>3"));
  EXPECT_FALSE(EqualLists(a, b));  // the same conditions in another order
  EXPECT_TRUE(EqualLists(a, c));
  c.Append(make(1, 5, hot, u"0"));
  EXPECT_FALSE(EqualLists(a, c));
  c.Destroy();
  EXPECT_EQ(c.Count(), 0);
}

TEST_F(FormatConditionsTest, FirstConditionThatHoldsDecides) {
  ConditionList list;
  list.Append(make(1, 5, hot, u"10"));
  list.Append(make(1, 5, cool, u"5"));
  struct Case {
    double value;
    StyleRecord* style;
  };
  for (const Case& c : {Case{20, hot}, Case{7, cool}, Case{3, nullptr}}) {
    SCOPED_TRACE(c.value);
    ExecToken* value = nullptr;
    ASSERT_EQ(CreateDblToken(c.value, &value), S_OK);
    StyleRecord* style = reinterpret_cast<StyleRecord*>(1);
    EXPECT_EQ(guarded([&] {
                style = EvaluateList(list, 0, 0, 0, value);
                return S_OK;
              }),
              S_OK);
    EXPECT_EQ(style, c.style);
    DestroyExecToken(value);
  }
}

std::u16string wordText(INT_PTR word) {
  const auto* text = reinterpret_cast<const WCHAR*>(word);
  return text != nullptr ? std::u16string(text) : u"<null>";
}

TEST_F(FormatConditionsTest, ListToArrayWritesTextsAtTheCell) {
  ConditionList list;
  list.Append(make(1, 1, hot, u"1", u"=B1*2", 0, 0));
  list.Append(make(2, 0, nullptr, u"=A1>3", nullptr, 0, 1));
  struct Case {
    INT row, column;
    const char16_t* first[2];
    const char16_t* second[2];
  };
  const Case cases[] = {
      {0, 1, {u"1", u"=A1>3"}, {u"=C1*2", u"<null>"}},
      {0, 2, {u"1", u"=B1>3"}, {u"=D1*2", u"<null>"}},
      {2, 1, {u"1", u"=A3>3"}, {u"=C3*2", u"<null>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    INT_PTR words[1 + 3 * kConditionArrayWords] = {};
    ASSERT_EQ(guarded([&] {
                ListToArray(list, 0, c.row, c.column, words);
                return S_OK;
              }),
              S_OK);
    ASSERT_EQ(words[0], 2);
    EXPECT_EQ(words[1], 1);
    EXPECT_EQ(words[2], 1);
    EXPECT_EQ(wordText(words[3]), u"Hot");
    EXPECT_EQ(words[6], 2);
    EXPECT_EQ(words[7], 0);
    EXPECT_EQ(words[8], 0);  // no style: a null name
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(wordText(words[4 + 5 * i]), c.first[i]);
      EXPECT_EQ(wordText(words[5 + 5 * i]), c.second[i]);
    }
    FreeConditionArray(words);
    EXPECT_EQ(words[0], 0);
  }
  EXPECT_EQ(guarded([&] {
              ListToArray(list, 0, 0, 0, nullptr);
              return S_OK;
            }),
            E_INVALIDARG);

  // A formula whose text cannot be written: the error comes through, the
  // strings already made are freed and the count is 0.
  HolderServices textless = services;
  textless.compiler = nullptr;
  INYX_CalcControl* formula = source(u"=A1*3");
  auto* broken = new Condition;
  ASSERT_EQ(guarded([&] {
              InitCondition(broken, textless, kConditionFormula, 0, hot, formula, nullptr);
              return S_OK;
            }),
            S_OK);
  formula->Release();
  list.Append(broken);
  INT_PTR words[1 + 3 * kConditionArrayWords] = {};
  EXPECT_EQ(guarded([&] {
              ListToArray(list, 0, 0, 1, words);
              return S_OK;
            }),
            E_INVALIDARG);
  EXPECT_EQ(words[0], 0);
  for (INT_PTR word : words) EXPECT_EQ(word == 0 || word == 1 || word == 2, true);
}

}  // namespace
}  // namespace nyxcore
