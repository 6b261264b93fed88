// Typed formulas compiled by the real compiler and evaluated by the core's
// executor through this library, bound as the core binds it.

#include "sheet/functions/tests/library_book.h"

namespace nyxcore {
namespace {

class FormulaEvaluationTest : public LibraryBookTest {
 protected:
  void SetUp() override { StartBook({{u"Sheet1", 0}}); }
  ExecToken* evaluate(const WCHAR* text) { return LibraryBookTest::evaluate(text, 0, 5, 5); }
};

TEST_F(FormulaEvaluationTest, OperatorsAndLogicalFunctions) {
  book->enterNumber(0, 0, 0, 3.0);  // A1
  book->enterNumber(0, 1, 0, 4.0);  // A2
  const struct {
    const WCHAR* text;
    DWORD kind;
    double number;
    int boolean;
    DWORD error;
  } rows[] = {
      {u"=IF(TRUE(),1,2)", kTokenTypeDbl, 1, 0, 0},
      {u"=IF(FALSE(),1)", kTokenTypeBool, 0, 0, 0},
      {u"=A1+A2*2", kTokenTypeDbl, 11, 0, 0},
      {u"=\"12\"+1", kTokenTypeDbl, 13, 0, 0},
      {u"=5/0", kTokenTypeError, 0, 0, kTokenErrorDiv0},
      {u"=A9=0", kTokenTypeBool, 0, 1, 0},
      {u"=AND(A1>2,NOT(A2<1))", kTokenTypeBool, 0, 1, 0},
      // Outside an array formula the area meets row 6 in no cell.
      {u"=OR(A1:A2>5)", kTokenTypeError, 0, 0, kTokenErrorValue},
      {u"=OR(A1:A2)", kTokenTypeBool, 0, 1, 0},
      {u"=AND(A1:A2,\"x\")", kTokenTypeError, 0, 0, kTokenErrorValue},
      {u"=IF(A2>3,A1)", kTokenTypeDbl, 3, 0, 0},
      {u"=50%", kTokenTypeDbl, 0.5, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text, row.text + std::char_traits<WCHAR>::length(row.text)));
    ExecToken* value = evaluate(row.text);
    ASSERT_NE(value, nullptr);
    DWORD kind = value->header & kTokenTypeMask;
    if (kind == kTokenTypeInt) {
      LONG i = 0;
      GetIntTokenValue(value, &i);
      EXPECT_EQ(row.kind, kTokenTypeDbl);
      EXPECT_EQ(i, row.number);
    } else {
      EXPECT_EQ(kind, row.kind);
      if (kind == kTokenTypeDbl) {
        double d = 0;
        GetDblTokenValue(value, &d);
        EXPECT_EQ(d, row.number);
      } else if (kind == kTokenTypeBool) {
        BYTE b = 9;
        GetBoolTokenValue(value, &b);
        EXPECT_EQ(b != 0, row.boolean != 0);
      } else if (kind == kTokenTypeError) {
        DWORD code = 0;
        GetErrorTokenCode(value, &code);
        EXPECT_EQ(code, row.error);
      }
    }
    DestroyExecToken(value);
  }
  // IF(FALSE(),1,) chooses the omitted argument: the evaluator makes it an
  // empty value, which a cell shows as 0.
  ExecToken* omitted = evaluate(u"=IF(FALSE(),1,)");
  double number = -1;
  if (omitted != nullptr) GetDblTokenValue(omitted, &number);
  EXPECT_TRUE(omitted == nullptr || number == 0.0);
  DestroyExecToken(omitted);
}

// Everyday formulas over typed cells: sums, counts, dates and text dates.
TEST_F(FormulaEvaluationTest, EverydayNumericFormulas) {
  book->enterNumber(0, 0, 0, 1.0);  // A1:A3 1, 2, 3
  book->enterNumber(0, 1, 0, 2.0);
  book->enterNumber(0, 2, 0, 3.0);
  const struct {
    const WCHAR* text;
    double number;
    DWORD error;
  } rows[] = {
      {u"=SUM(A1:A3)", 6, 0},
      {u"=SUM(A1:A3,10)", 16, 0},
      {u"=SUMIF(A1:A3,\">1\")", 5, 0},
      {u"=AVERAGE(A1:A3)", 2, 0},
      {u"=COUNT(A1:A4)", 3, 0},
      {u"=MAX(A1:A3)-MIN(A1:A3)", 2, 0},
      {u"=SUMPRODUCT(A1:A3,A1:A3)", 14, 0},
      {u"=DATE(2004,3,15)", 38061, 0},
      {u"=DATEVALUE(5)", 0, kTokenErrorValue},
      {u"=DATEVALUE(B9)", 0, kTokenErrorValue},
      {u"=WEEKDAY(DATE(2004,3,15))", 2, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.text, row.text + std::char_traits<WCHAR>::length(row.text)));
    ExecToken* value = evaluate(row.text);
    ASSERT_NE(value, nullptr);
    DWORD kind = value->header & kTokenTypeMask;
    if (row.error != 0) {
      DWORD code = 0;
      EXPECT_EQ(kind, kTokenTypeError);
      GetErrorTokenCode(value, &code);
      EXPECT_EQ(code, row.error);
    } else if (kind == kTokenTypeInt) {
      LONG i = 0;
      GetIntTokenValue(value, &i);
      EXPECT_EQ(i, row.number);
    } else {
      double d = -1;
      EXPECT_EQ(kind, kTokenTypeDbl);
      GetDblTokenValue(value, &d);
      EXPECT_EQ(d, row.number);
    }
    DestroyExecToken(value);
  }
}

}  // namespace
}  // namespace nyxcore
