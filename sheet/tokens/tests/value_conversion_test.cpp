#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sheet/tokens/tests/token_holder.h"

namespace {

TokenPtr makeToken(HRESULT (*create)(DWORD, ExecToken**), DWORD code) {
  ExecToken* t = nullptr;
  create(code, &t);
  return TokenPtr(t);
}

}  // namespace

TEST(ValueConversionTest, TokenToText) {
  ExecToken* boolToken = nullptr;
  CreateBoolToken(1, &boolToken);
  struct Case {
    TokenPtr token;
    HRESULT result;
    const char16_t* text;
  };
  Case cases[] = {
      {nullptr, S_OK, u""},
      {makeInt(-42), S_OK, u"-42"},
      {makeDbl(1234.5), S_OK, u"1234.5"},
      {makeDbl(0.1 + 0.2), S_OK, u"0.3"},
      {makeDbl(1e20), S_OK, u"1e+20"},
      {makeDbl(std::numeric_limits<double>::infinity()), S_OK, u"1.#INF"},
      {TokenPtr(boolToken), S_OK, u"TRUE"},
      {makeStr(u"text"), S_OK, u"text"},
      {makeToken(CreateErrorToken, 2), S_OK, u"#DIV/0!"},
      {makeToken(CreateErrorToken, 7), S_OK, u"#N/A"},
      {makeToken(CreateErrorToken, 8), NYX_E_NO_TEXT_FORM, nullptr},
      {makeToken(CreateOptToken, 3), NYX_E_NO_TEXT_FORM, nullptr},
      {makeStRef(0x400000), NYX_E_NO_TEXT_FORM, nullptr},
  };
  for (Case& c : cases) {
    BSTR text = reinterpret_cast<BSTR>(1);
    HRESULT hr = TokenToText(c.token.get(), &text);
    EXPECT_EQ(hr, c.result);
    if (c.text != nullptr) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(textOf(text), c.text);
      SysFreeString(text);
    } else {
      EXPECT_EQ(text, reinterpret_cast<BSTR>(1));  // out is not written
    }
    ExecToken* str = nullptr;
    EXPECT_EQ(V_ToText(c.token.get(), &str), c.result);
    TokenPtr holder(str);
    if (c.text != nullptr) {
      BSTR value = nullptr;
      GetStrTokenValue(str, &value);
      EXPECT_EQ(textOf(value), c.text);
    }
  }
  EXPECT_EQ(TokenToText(nullptr, nullptr), E_INVALIDARG);
}

TEST(ValueConversionTest, NumericValueOfTokens) {
  ExecToken* boolToken = nullptr;
  CreateBoolToken(1, &boolToken);
  struct Case {
    TokenPtr token;
    double caseDouble;
    double toDouble;
    HRESULT toDoubleResult;
    LONG toInt;
    HRESULT toIntResult;
  };
  Case cases[] = {
      {makeInt(7), 7, 7, S_OK, 7, S_OK},
      {makeDbl(-2.75), -2.75, -2.75, S_OK, -2, S_OK},
      {makeDbl(4294967301.0), 4294967301.0, 4294967301.0, S_OK, 5, S_OK},  // low 32 bits
      {makeDbl(std::nan("")), std::nan(""), std::nan(""), S_OK, 0, S_OK},
      {makeDbl(1e19), 1e19, 1e19, S_OK, 0, S_OK},
      {TokenPtr(boolToken), 1, 1, S_OK, 0, S_FALSE},
      {makeStr(u" 12.5x"), 0, 12.5, S_FALSE, 12, S_FALSE},
      {makeStr(u"99999999999"), 0, 99999999999.0, S_FALSE, 2147483647, S_FALSE},
      {nullptr, 0, 0, S_FALSE, 0, S_FALSE},
      {makeToken(CreateErrorToken, 3), 0, 0, S_FALSE, 0, S_FALSE},
  };
  for (Case& c : cases) {
    double value = -1;
    EXPECT_EQ(CaseNYXDouble(c.token.get(), &value), S_OK);
    if (std::isnan(c.caseDouble)) {
      EXPECT_TRUE(std::isnan(value));
    } else {
      EXPECT_EQ(value, c.caseDouble);
    }
    EXPECT_EQ(VDS_ToDouble(c.token.get(), &value), c.toDoubleResult);
    if (!std::isnan(c.toDouble)) {
      EXPECT_EQ(value, c.toDouble);
    }
    LONG integer = -1;
    EXPECT_EQ(VDS_ToInt(c.token.get(), &integer), c.toIntResult);
    EXPECT_EQ(integer, c.toInt);
  }
}

TEST(ValueConversionTest, TextToInt) {
  struct Case {
    const char16_t* text;
    HRESULT result;
    LONG value;
  };
  const Case cases[] = {
      {u"12abc", S_OK, 12},
      {u"abc", E_FAIL, 0},
      {u"", E_FAIL, 0},
      {nullptr, E_FAIL, 0},
      {u"  -17", S_OK, -17},
      {u"+5", S_OK, 5},
      {u"2147483646", S_OK, 2147483646},
      {u"2147483647", E_FAIL, 2147483647},
      {u"-2147483648", E_FAIL, -2147483647 - 1},
      {u"4294967297", E_FAIL, 2147483647},
      {u"-99999999999999999999999", E_FAIL, -2147483647 - 1},
      {u"-", E_FAIL, 0},
  };
  for (const Case& c : cases) {
    LONG value = 55;
    EXPECT_EQ(VDS_TextToInt(c.text, &value), c.result) << (c.text ? c.text[0] : 0);
    EXPECT_EQ(value, c.value);
  }
}

TEST(ValueConversionTest, TextToDbl) {
  struct Case {
    const char16_t* text;
    HRESULT result;
    double value;
  };
  const Case cases[] = {
      {u"1.5", S_OK, 1.5},        {u" -2e3xyz", S_OK, -2000}, {u"abc", E_FAIL, 0}, {u"1e400", E_FAIL, HUGE_VAL},
      {u".25", S_OK, 0.25},       {u"3,5", S_OK, 3},          {u"", E_FAIL, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(VDS_TextToDbl(c.text, &value), c.result);
    EXPECT_EQ(value, c.value);
  }
  TokenPtr str = makeStr(u"abc"), dbl = makeDbl(9), integer = makeInt(9);
  EXPECT_EQ(VD_TextToDbl(str.get(), dbl.get()), E_FAIL);
  double stored = -1;
  GetDblTokenValue(dbl.get(), &stored);
  EXPECT_EQ(stored, 0.0);  // stored even on failure
  EXPECT_EQ(VD_TextToDbl(str.get(), integer.get()), E_INVALIDARG);
  SetStrTokenValue(str.get(), u"31");
  EXPECT_EQ(VD_TextToInt(str.get(), integer.get()), S_OK);
  LONG value = 0;
  GetIntTokenValue(integer.get(), &value);
  EXPECT_EQ(value, 31);
  EXPECT_EQ(VD_TextToInt(integer.get(), integer.get()), E_INVALIDARG);
}

TEST(ValueConversionTest, NumbersToText) {
  struct Case {
    double value;
    const char16_t* text;
  };
  const Case cases[] = {
      {0.25, u"0.25"},
      {1234.5, u"1234.5"},
      {0, u"0"},
      {-0.25, u"-0.25"},
      {1.0 / 3, u"0.333333333333333"},
      {1e-10, u"0.0000000001"},
      {1.2345678901234567e-15, u"1.23456789012346E-15"},
      {1e21, u"1E+21"},
      {1e20, u"100000000000000000000"},
      {123456789012345678.0, u"123456789012346000"},
      {-1e-300, u"-1E-300"},
  };
  for (const Case& c : cases) {
    BSTR text = nullptr;
    EXPECT_EQ(VDS_DblToText(&c.value, &text), S_OK) << c.value;
    EXPECT_EQ(textOf(text), c.text) << c.value;
    SysFreeString(text);
  }
  double inf = std::numeric_limits<double>::infinity();
  BSTR text = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(VDS_DblToText(&inf, &text), E_FAIL);
  EXPECT_EQ(text, nullptr);

  LONG integer = -2147483647 - 1;
  EXPECT_EQ(VDS_IntToText(&integer, &text), S_OK);
  EXPECT_EQ(textOf(text), u"-2147483648");
  SysFreeString(text);
  EXPECT_EQ(VDS_IntToText(&integer, nullptr), E_INVALIDARG);

  TokenPtr str = makeStr(nullptr), dbl = makeDbl(0.5), number = makeInt(12);
  EXPECT_EQ(VD_DblToText(dbl.get(), str.get()), S_OK);
  BSTR value = nullptr;
  GetStrTokenValue(str.get(), &value);
  EXPECT_EQ(textOf(value), u"0.5");
  EXPECT_EQ(VD_IntToText(number.get(), str.get()), S_OK);
  GetStrTokenValue(str.get(), &value);
  EXPECT_EQ(textOf(value), u"12");
  EXPECT_EQ(VD_IntToText(dbl.get(), str.get()), E_INVALIDARG);
  EXPECT_EQ(VD_DblToText(dbl.get(), number.get()), E_INVALIDARG);
}
