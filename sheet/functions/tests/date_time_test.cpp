// Dates, times and weekdays.

#include <time.h>

#include <string>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kDate = 42, kDateValue = 43, kDay = 44, kHour = 57, kMinute = 89, kMonth = 92, kNow = 97,
               kSecond = 115, kTime = 132, kTimeValue = 133, kToday = 134, kYear = 146, kWeekday = 144, kWeekNum = 145,
               kNetworkDays = 95;
constexpr DWORD kNum = kTokenErrorNum, kValue = kTokenErrorValue, kNa = kTokenErrorNA;

TEST_F(FunctionFixture, DateSerials) {
  CheckCases({
      {kDate, {Int(1900), Int(2), Int(29)}, 60},
      {kDate, {Int(1900), Int(3), Int(1)}, 61},
      {kDate, {Int(1900), Int(3), Int(0)}, 60},
      {kDate, {Int(1900), Int(1), Int(0)}, 0, kNum},
      {kDate, {Int(2004), Int(14), Int(1)}, 38384},
      {kDate, {Int(2004), Int(0), Int(1)}, 37956},
      {kDate, {Int(2004), Int(-12), Int(1)}, 37591},
      {kDate, {Int(2004), Int(1), Int(-1)}, 37985},
      {kDate, {Int(99), Int(1), Int(1)}, 36161},
      {kDate, {Int(1899), Int(1), Int(1)}, 693598},
      {kDate, {Int(-1), Int(1), Int(1)}, 0, kNum},
      {kDate, {Int(10000), Int(1), Int(1)}, 0, kNum},
      {kDate, {Dbl(2004.9), Dbl(1.9), Dbl(1.9)}, 37987},
      {kDate, {Int(2004), Dbl(-0.5), Int(1)}, 37926},
      {kDate, {Str(u"x"), Int(1), Int(1)}, 0, kValue},
      {kYear, {Int(0)}, 1900},
      {kMonth, {Int(0)}, 1},
      {kDay, {Int(0)}, 0},
      {kDay, {Int(60)}, 29},
      {kMonth, {Int(60)}, 2},
      {kYear, {Int(2958465)}, 9999},
      {kYear, {Int(2958466)}, 0, kNum},
      {kYear, {Int(-1)}, 0, kNum},
      {kHour, {Dbl(0.5)}, 12},
      {kMinute, {Dbl(0.5208333333333334)}, 30},
      {kSecond, {Dbl(0.99999999)}, 0},
      {kDay, {Dbl(0.99999999)}, 1},
      {kTime, {Int(12), Int(30), Int(0)}, 0.5208333333333334},
      {kTime, {Int(24), Int(0), Int(0)}, 0},
      {kTime, {Int(25), Int(0), Int(0)}, 0, kNum},
      {kTime, {Int(0), Int(61), Int(0)}, 0, kNum},
      {kTime, {Int(-1), Int(0), Int(0)}, 0, kNum},
      {kTime, {Dbl(1.9), Int(0), Int(0)}, 0.041666666666666664},
      {kDateValue, {Int(5)}, 0, kValue},
      {kDateValue, {Cell(40, 40)}, 0, kValue},
  });
  // The fields come as Int tokens.
  ASSERT_EQ(Run(kSecond, {Dbl(0.99999999)}), S_OK);
  EXPECT_EQ(Kind(), kTokenTypeInt);
  ASSERT_EQ(Run(kDay, {Dbl(0.99999999)}), S_OK);
  EXPECT_EQ(Kind(), kTokenTypeInt);
}

// A context whose constant recognition knows one date and one time.
class RecognisingContext final : public CellContext {
 public:
  HRESULT STDMETHODCALLTYPE RecogniseConstant(const WCHAR* text, LONG* hint, ExecToken** value) override {
    std::u16string seen(text);
    if (seen == u"2004-3-15") *hint = 8;
    else if (seen == u"12:30") *hint = 20;
    else if (seen == u"5") *hint = 6;
    else return CellContext::RecogniseConstant(text, hint, value);
    return CreateDblToken(*hint == 8 ? 38061.0 : (*hint == 20 ? 0.5208333333333334 : 5.0), value);
  }
};

TEST_F(FunctionFixture, DateAndTimeTexts) {
  RecognisingContext texts;
  texts.Set(0, 0, 0, Str(u"2004-3-15"));
  const struct {
    LONG id;
    ExecToken* text;
    double number;
    DWORD error;
    DWORD kind;
  } rows[] = {
      {kDateValue, Str(u" 2004-3-15 "), 38061, 0, kTokenTypeInt},
      {kDateValue, Cell(0, 0), 38061, 0, kTokenTypeInt},
      {kDateValue, Str(u"12:30"), 0, 0, kTokenTypeInt},
      {kTimeValue, Str(u"12:30"), 0.5208333333333334, 0, kTokenTypeDbl},
      {kTimeValue, Str(u"2004-3-15"), 0, 0, kTokenTypeDbl},
      {kDateValue, Str(u"abc"), 0, kValue, 0},
      {kDateValue, Str(u"5"), 0, kValue, 0},
      {kTimeValue, Err(kNa), 0, kNa, 0},
  };
  for (const auto& row : rows) {
    Args args({row.text});
    ExecToken* out = nullptr;
    ASSERT_EQ(library->Call(row.id, args.get(), &out, &position, &texts), S_OK);
    if (row.error != 0) {
      EXPECT_EQ(KindOf(out), kTokenTypeError);
      EXPECT_EQ(ErrorOf(out), row.error);
    } else {
      ASSERT_EQ(KindOf(out), row.kind);
      EXPECT_EQ(row.kind == kTokenTypeInt ? IntOf(out) : DblOf(out), row.number);
    }
    DestroyExecToken(out);
  }
}

TEST_F(FunctionFixture, TodayAndNowFollowTheLocalClock) {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  double expected = 0.0;
  ASSERT_EQ(VDS_BuildDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, &expected), S_OK);
  ASSERT_EQ(Run(kToday, {}), S_OK);
  // Around midnight the clock may have moved on by a day.
  EXPECT_GE(Number(), expected);
  EXPECT_LE(Number(), expected + 1);
  double today = Number();
  ASSERT_EQ(Run(kNow, {}), S_OK);
  EXPECT_GE(Number(), today);
  EXPECT_LT(Number(), today + 1.001);
}

TEST_F(FunctionFixture, Weekdays) {
  context.Set(0, 0, 0, Bool(true));
  CheckCases({
      {kWeekday, {Int(1)}, 1},
      {kWeekday, {Int(1), Int(2)}, 7},
      {kWeekday, {Int(2), Int(3)}, 7},
      {kWeekday, {Int(3), Int(3)}, 1},
      {kWeekday, {Int(1), Int(0)}, 0, kNum},
      {kWeekday, {Int(1), Int(4)}, 0, kNum},
      {kWeekday, {Int(1), Dbl(2.9999999)}, 6},
      {kWeekday, {Int(-1)}, 0, kNum},
      {kWeekday, {Int(38061)}, 2},  // a Monday
      {kWeekday, {Int(0)}, 7},      // day 0 is a Saturday
      {kWeekNum, {Int(37987)}, 1},
      {kWeekNum, {Int(38061)}, 12},
      {kWeekNum, {Int(37990)}, 2},  // the first Sunday of 2004
      {kWeekNum, {Int(37990), Int(2)}, 1},
      {kWeekNum, {Int(38061), Int(3)}, 0, kNum},
      {kWeekNum, {Missing()}, 0, kNa},
      {kNetworkDays, {Int(38061), Int(38065)}, 5},
      {kNetworkDays, {Int(38060), Int(38066)}, 5},
      {kNetworkDays, {Int(38060), Int(38066), Int(38066)}, 5},
      {kNetworkDays, {Int(38060), Int(38066), Int(38063)}, 4},
      {kNetworkDays, {Int(38060), Int(38066), Matrix(2, 1, {Int(38063), Int(38064)})}, 3},
      {kNetworkDays, {Int(38066), Int(38067)}, 0},
      {kNetworkDays, {Int(38065), Int(38061)}, -5},
      {kNetworkDays, {Int(38061), Int(38075)}, 11},
      {kNetworkDays, {Int(38061)}, 0, kNa},
      {kNetworkDays, {Bool(true), Int(38061)}, 0, kValue},
      {kNetworkDays, {Cell(0, 0), Int(38061)}, 0, kValue},
      {kNetworkDays, {Int(38061), Int(38065), Int(-1)}, 0, kNum},
  });
}

}  // namespace
}  // namespace nyxfuncs::testing
