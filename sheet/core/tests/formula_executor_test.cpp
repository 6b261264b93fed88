#include <gtest/gtest.h>

#include <vector>

#include "sheet/core/formula_results.h"
#include "sheet/core/tests/calc_book.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

DWORD errorCode(const ExecToken* token) {
  DWORD code = 0;
  EXPECT_EQ(GetErrorTokenCode(token, &code), S_OK);
  return code;
}

double number(const ExecToken* token) {
  double value = -1.0;
  EXPECT_EQ(GetDblTokenValue(token, &value), S_OK);
  return value;
}

class ExecutorTest : public ::testing::Test {
 protected:
  void SetUp() override { m_liveAtStart = g_liveObjects; }
  void TearDown() override {
    delete book;
    EXPECT_EQ(g_liveObjects, m_liveAtStart);
  }
  // Runs the tokens at host (0, 4, 2): the token, or the code raised.
  HRESULT run(std::initializer_list<ExecToken*> tokens, ExecToken** result) {
    IExecTokenVector* list = CalcBook::vector(tokens);
    const NYXHostPosition position{0, 0, 4, 2, 4, 2};
    const HRESULT hr = thrownCode([&] { book->mgr->executor().Execute(list, result, &position); });
    list->Release();
    return hr;
  }
  static ExecToken* prop(DWORD code) {
    ExecToken* t = nullptr;
    CreatePropToken(code, &t);
    return t;
  }

  CalcBook* book = new CalcBook(2);

 private:
  long m_liveAtStart = 0;
};

TEST_F(ExecutorTest, AddingTwoNumbersCallsTheLibraryOnce) {
  ExecToken* result = nullptr;
  ASSERT_EQ(run({CalcBook::num(1), CalcBook::num(2), CalcBook::op(0)}, &result), S_OK);
  EXPECT_EQ(book->library.calls[3], 1);
  EXPECT_EQ(book->library.lastId, 3);
  EXPECT_EQ(number(result), 3.0);
  DestroyExecToken(result);
}

TEST_F(ExecutorTest, OperatorCodesMapToFunctionIds) {
  struct Case {
    DWORD code;
    bool two;
    LONG id;
  };
  const Case cases[] = {{0, false, 0},  {1, false, 1},  {2, false, 2}, {3, false, -1}, {0, true, 3},
                        {1, true, 4},   {2, true, 5},   {3, true, 6},  {4, true, 7},   {5, true, 8},
                        {6, true, 10},  {7, true, 13},  {8, true, 11}, {9, true, 14},  {10, true, 9},
                        {11, true, 12}, {12, true, 16}, {13, true, 17}, {14, true, 15}, {15, true, -1}};
  for (const Case& c : cases) EXPECT_EQ(FormulaExecutor::OperatorFunction(c.code, c.two), c.id) << c.code << c.two;
  // Through a formula: binary 9 (>=) reaches id 14, unary 1 reaches id 1.
  ExecToken* result = nullptr;
  ASSERT_EQ(run({CalcBook::num(2), CalcBook::num(1), CalcBook::op(9), CalcBook::op(1, false)}, &result), S_OK);
  EXPECT_EQ(book->library.calls[14], 1);
  EXPECT_EQ(book->library.calls[1], 1);
  DestroyExecToken(result);
}

TEST_F(ExecutorTest, FailuresAbortWithTheirCodes) {
  ExecToken* bad = nullptr;
  CreateOptToken(0x2000, &bad);  // neither one nor two operands
  struct Case {
    std::vector<ExecToken*> tokens;
    HRESULT code;
  };
  std::vector<Case> cases;
  cases.push_back({{}, NYX_E_BADEVALUATION});
  cases.push_back({{CalcBook::num(1), CalcBook::fn(kFnSum, 3)}, NYX_E_OUTOFRANGE});
  cases.push_back({{CalcBook::num(1), CalcBook::num(2)}, NYX_E_BADEVALUATION});
  cases.push_back({{CalcBook::num(1), bad}, NYX_E_BADEVALUATION});
  for (Case& c : cases) {
    IExecTokenVector* list = CalcBook::vector({});
    for (ExecToken* t : c.tokens) list->AppendToken(t);
    ExecToken* result = nullptr;
    const NYXHostPosition position{0, 0, 0, 0, 0, 0};
    EXPECT_EQ(thrownCode([&] { book->mgr->executor().Execute(list, &result, &position); }), c.code);
    EXPECT_EQ(result, nullptr);
    list->Release();
  }
  const NYXHostPosition position{};
  ExecToken* result = nullptr;
  EXPECT_EQ(thrownCode([&] { book->mgr->executor().Execute(nullptr, &result, &position); }), E_INVALIDARG);
}

TEST_F(ExecutorTest, ADeletedSheetReferenceEvaluatesToRef) {
  ExecToken* result = nullptr;
  ASSERT_EQ(run({CalcBook::staticRef(kRefKindCell, -1, -1, 0, 0, 0, 0)}, &result), S_OK);
  EXPECT_EQ(errorCode(result), kTokenErrorRef);
  DestroyExecToken(result);
}

TEST_F(ExecutorTest, AFailingCallGivesNaAndEvaluationGoesOn) {
  ExecToken* result = nullptr;
  ASSERT_EQ(run({CalcBook::fn(kFnFail, 0), CalcBook::num(5), CalcBook::op(0)}, &result), S_OK);
  EXPECT_EQ(book->library.calls[kFnFail], 1);
  EXPECT_EQ(book->library.calls[3], 1);  // the addition still ran
  EXPECT_EQ(errorCode(result), kTokenErrorNA);
  DestroyExecToken(result);
}

TEST_F(ExecutorTest, FunctionsSeeOnlyTheirFrame) {
  ExecToken* result = nullptr;
  ASSERT_EQ(run({CalcBook::num(7), CalcBook::num(1), CalcBook::num(2), CalcBook::fn(kFnProbe, 2),
                 CalcBook::op(0)},
                &result),
            S_OK);
  EXPECT_EQ(book->library.probeCodes, (std::vector<HRESULT>{NYX_E_OUTOFRANGE, NYX_E_OUTOFRANGE}));
  EXPECT_EQ(number(result), 9.0);  // 7 + the probe's argument count
  DestroyExecToken(result);
}

TEST_F(ExecutorTest, PropertiesReferencesAndRelativeParts) {
  ExecToken* result = nullptr;
  // A property of code 0 changes nothing; code 6 is an operand.
  ASSERT_EQ(run({prop(0), CalcBook::num(4)}, &result), S_OK);
  EXPECT_EQ(number(result), 4.0);
  DestroyExecToken(result);
  ASSERT_EQ(run({prop(6)}, &result), S_OK);
  EXPECT_EQ(result->header & kTokenTypeMask, kTokenTypeProp);
  DestroyExecToken(result);
  // A relative reference one row up and two columns left of host (4, 2).
  ASSERT_EQ(run({CalcBook::staticRef(kRefKindCell, 1, 1, -1, -1, -2, -2, kRefRelative)}, &result), S_OK);
  EXPECT_EQ(TokenWord(result, kStRefFirstRow), 3);
  EXPECT_EQ(TokenWord(result, kStRefFirstColumn), 0);
  EXPECT_EQ(result->header & kRefRelative, 0u);
  DestroyExecToken(result);
  // A bound reference comes out in static form.
  ASSERT_EQ(run({book->ref(1, 6, 3)}, &result), S_OK);
  EXPECT_EQ(result->header & kTokenTypeMask, kTokenTypeStRef);
  EXPECT_EQ(TokenWord(result, kStRefFirstSheet), 1);
  EXPECT_EQ(TokenWord(result, kStRefFirstRow), 6);
  EXPECT_EQ(TokenWord(result, kStRefFirstColumn), 3);
  DestroyExecToken(result);
  // Bound to a variable no cell holds: #REF!.
  ExecToken* lost = nullptr;
  CreateRtRefToken(kRefKindCell, book->mgr->GainCellVar(0, -1, 2, 2), &lost);
  ASSERT_EQ(run({lost}, &result), S_OK);
  EXPECT_EQ(errorCode(result), kTokenErrorRef);
  DestroyExecToken(result);
}

TEST_F(ExecutorTest, AKeptArgumentStackIsNotReused) {
  IExecTokenVector* kept = nullptr;
  book->library.hook = [&] {};
  ExecToken* result = nullptr;
  ASSERT_EQ(run({CalcBook::num(1), CalcBook::num(2), CalcBook::op(0)}, &result), S_OK);
  DestroyExecToken(result);
  // A function that keeps the stack it was given.
  struct Keeper final : INYX_FunctionLibrary {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Call(LONG, IExecTokenVector* arguments, ExecToken** result, const NYXHostPosition*,
                                   INYX_BookCalcContext*) override {
      if (*kept == nullptr) {
        arguments->AddRef();
        *kept = arguments;
      }
      seen.push_back(arguments);
      return CreateDblToken(1.0, result);
    }
    HRESULT STDMETHODCALLTYPE FunctionById(LONG, const NYXFunctionDescriptor**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE FindFunction(const WCHAR*, const NYXFunctionDescriptor**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE CallOverArrays(const NYXFunctionDescriptor*, IExecTokenVector*, ExecToken**,
                                             const NYXHostPosition*, INYX_BookCalcContext*) override {
      return E_NOTIMPL;
    }
    IExecTokenVector** kept;
    std::vector<IExecTokenVector*> seen;
  } keeper;
  keeper.kept = &kept;
  NameResolver* resolver = new NameResolver{book->mgr, nullptr, nullptr, 1};
  {
    FormulaExecutor executor(&keeper, &book->context, resolver);
    const NYXHostPosition position{};
    for (int i = 0; i < 2; ++i) {
      IExecTokenVector* list = CalcBook::vector({CalcBook::fn(kFnSum, 0)});
      executor.Execute(list, &result, &position);
      DestroyExecToken(result);
      list->Release();
    }
    ASSERT_EQ(keeper.seen.size(), 2u);
    EXPECT_NE(keeper.seen[0], keeper.seen[1]);
    LONG count = -1;
    EXPECT_EQ(kept->GetCount(&count), S_OK);
  }
  kept->Release();
}

// --- Results ------------------------------------------------------------------

class ResultTest : public ExecutorTest {
 protected:
  // Row 0 of sheet 0: 1, 2, 3 in columns 0 to 2; row 1: 4 in column 0.
  void SetUp() override {
    ExecutorTest::SetUp();
    for (INT column = 0; column < 3; ++column) book->putNumber(0, 0, column, column + 1.0);
    book->putNumber(0, 1, 0, 4.0);
  }
  ExecToken* convert(ExecToken* raw, DWORD policy, INT row, INT column) {
    ResultConverter converter(&book->context, policy);
    return converter.Convert(raw, NYXHostPosition{0, 0, row, column, row, column});
  }
};

TEST_F(ResultTest, ValuesBecomeCellValues) {
  ExecToken* v = nullptr;
  ExecToken* t = nullptr;
  CreateIntToken(7, &t);
  v = convert(t, 0, 0, 0);
  EXPECT_EQ(number(v), 7.0);
  DestroyExecToken(v);
  // One row: the value in the host column, #VALUE! outside it.
  v = convert(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 0, 0, 2), 0, 5, 1);
  EXPECT_EQ(number(v), 2.0);
  DestroyExecToken(v);
  v = convert(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 0, 0, 2), 0, 5, 4);
  EXPECT_EQ(errorCode(v), kTokenErrorValue);
  DestroyExecToken(v);
  // One column: the value in the host row.
  v = convert(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 1, 0, 0), 0, 1, 7);
  EXPECT_EQ(number(v), 4.0);
  DestroyExecToken(v);
  // Two dimensions, two sheets.
  v = convert(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 1, 0, 2), 0, 0, 0);
  EXPECT_EQ(errorCode(v), kTokenErrorValue);
  DestroyExecToken(v);
  v = convert(CalcBook::staticRef(kRefKindArea, 0, 1, 0, 0, 0, 2), 0, 0, 1);
  EXPECT_EQ(errorCode(v), kTokenErrorRef);
  DestroyExecToken(v);
  // A matrix gives its top-left element.
  ExecToken* matrix = nullptr;
  CreateMatrixToken(2, 2, &matrix);
  SetMatrixTokenElement(matrix, 0, 0, CalcBook::num(11));
  SetMatrixTokenElement(matrix, 1, 0, CalcBook::num(12));
  v = convert(matrix, 0, 0, 0);
  EXPECT_EQ(number(v), 11.0);
  DestroyExecToken(v);
  // A vector is #VALUE!; a cell reference its value.
  ExecToken* vector = nullptr;
  CreateVectorToken(2, &vector);
  v = convert(vector, 0, 0, 0);
  EXPECT_EQ(errorCode(v), kTokenErrorValue);
  DestroyExecToken(v);
  v = convert(CalcBook::staticRef(kRefKindCell, 0, 0, 0, 0, 2, 2), 0, 9, 9);
  EXPECT_EQ(number(v), 3.0);
  DestroyExecToken(v);
}

TEST_F(ResultTest, EmptyResultsFollowThePolicy) {
  ExecToken* v = convert(nullptr, 0x00, 0, 0);
  EXPECT_EQ(number(v), 0.0);
  DestroyExecToken(v);
  EXPECT_EQ(convert(nullptr, 0x10, 0, 0), nullptr);
  EXPECT_EQ(convert(nullptr, 0x20, 0, 0), nullptr);
  v = convert(nullptr, 0x30, 0, 0);
  BYTE flag = 1;
  EXPECT_EQ(GetBoolTokenValue(v, &flag), S_OK);
  EXPECT_EQ(flag, 0);
  DestroyExecToken(v);
  // An empty cell through a reference is empty too; 0x20 keeps references.
  v = convert(CalcBook::staticRef(kRefKindCell, 0, 0, 9, 9, 9, 9), 0x10, 0, 0);
  EXPECT_EQ(v, nullptr);
  v = convert(CalcBook::staticRef(kRefKindCell, 0, 0, 9, 9, 9, 9), 0x20, 0, 0);
  EXPECT_EQ(v->header & kTokenTypeMask, kTokenTypeStRef);
  DestroyExecToken(v);
}

TEST_F(ResultTest, AnIntegerFormulaResultIsStoredAsADouble) {
  book->enterFormula(0, 3, 3, {CalcBook::fn(kFnInteger, 0)});
  EXPECT_EQ(book->value(0, 3, 3), 42.0);
  const ExecToken* stored = book->stored(0, 3, 3);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->header & kTokenTypeMask, kTokenTypeDbl);
}

TEST_F(ResultTest, ArrayResultsSpreadOverTheRange) {
  ArrayResultAccessor accessor(&book->context);
  ExecToken* matrix = nullptr;
  CreateMatrixToken(1, 2, &matrix);
  SetMatrixTokenElement(matrix, 0, 0, CalcBook::num(5));
  SetMatrixTokenElement(matrix, 0, 1, CalcBook::num(6));
  accessor.SetSource(matrix);
  EXPECT_EQ(accessor.mode(), ArrayResultAccessor::kMatrix);
  for (INT column = 0; column < 3; ++column) {
    EXPECT_EQ(number(accessor.GetElement(column, 0)), 5.0);
    EXPECT_EQ(number(accessor.GetElement(column, 1)), 6.0);
    EXPECT_EQ(errorCode(accessor.GetElement(column, 2)), kTokenErrorNA);
  }
  DestroyExecToken(matrix);
  // An area: values, 0.0 for an empty cell, #N/A beyond it.
  ExecToken* area = CalcBook::staticRef(kRefKindArea, 0, 0, 0, 1, 0, 1);
  accessor.SetSource(area);
  EXPECT_EQ(accessor.mode(), ArrayResultAccessor::kArea);
  EXPECT_EQ(number(accessor.GetElement(1, 0)), 2.0);
  EXPECT_EQ(number(accessor.GetElement(1, 1)), 0.0);
  EXPECT_EQ(errorCode(accessor.GetElement(2, 0)), kTokenErrorNA);
  DestroyExecToken(area);
  // Single values repeat everywhere; an integer becomes a double.
  ExecToken* integer = nullptr;
  CreateIntToken(3, &integer);
  accessor.SetSource(integer);
  EXPECT_EQ(number(accessor.GetElement(4, 4)), 3.0);
  DestroyExecToken(integer);
  ExecToken* twoSheets = CalcBook::staticRef(kRefKindArea, 0, 1, 0, 1, 0, 1);
  accessor.SetSource(twoSheets);
  EXPECT_EQ(errorCode(accessor.GetElement(0, 0)), kTokenErrorRef);
  DestroyExecToken(twoSheets);
}

}  // namespace
}  // namespace nyxcore
