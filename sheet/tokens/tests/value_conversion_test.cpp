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
      {makeDbl(1000000000000005.0), S_OK, u"1000000000000010"},  // 15 digits, half up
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

TEST(ValueConversionTest, TokenToVariant) {
  constexpr LONG kUntouched = 77;
  double inf = std::numeric_limits<double>::infinity();
  ExecToken* boolTrue = nullptr;
  ExecToken* boolFalse = nullptr;
  CreateBoolToken(1, &boolTrue);
  CreateBoolToken(0, &boolFalse);
  // The empty kind cannot be created through the API; it is a bare header.
  auto* empty = static_cast<ExecToken*>(ExecAlloc(sizeof(ExecToken)));
  empty->header = kTokenTypeEmpty;
  struct Case {
    const ExecToken* token;
    HRESULT result;
    VARTYPE type;
    double number;  // lVal, dblVal, boolVal or scode by type
  };
  TokenPtr integer = makeInt(-7), real = makeDbl(2.5), infinite = makeDbl(inf), negInfinite = makeDbl(-inf),
           notANumber = makeDbl(std::nan("")), error = makeToken(CreateErrorToken, 7),
           opt = makeToken(CreateOptToken, 3), ref = makeStRef(0x400000), t(boolTrue), f(boolFalse);
  const Case cases[] = {
      {nullptr, S_FALSE, VT_EMPTY, kUntouched},
      {empty, S_OK, VT_NULL, kUntouched},
      {integer.get(), S_OK, VT_I4, -7},
      {real.get(), S_OK, VT_R8, 2.5},
      {infinite.get(), S_OK, VT_ERROR, 6},
      {negInfinite.get(), S_OK, VT_ERROR, 6},
      {notANumber.get(), S_OK, VT_ERROR, 6},
      {t.get(), S_OK, VT_BOOL, -1},
      {f.get(), S_OK, VT_BOOL, 0},
      {error.get(), S_OK, VT_ERROR, 7},
      {opt.get(), E_NOTIMPL, VT_UI4, kUntouched},
      {ref.get(), E_NOTIMPL, VT_UI4, kUntouched},
  };
  for (const Case& c : cases) {
    VARIANT v;
    v.vt = VT_UI4;  // earlier content is overwritten, never cleared
    v.lVal = kUntouched;
    EXPECT_EQ(TokenToVariant(c.token, &v), c.result);
    EXPECT_EQ(v.vt, c.type);
    double got = v.vt == VT_R8 ? v.dblVal : v.vt == VT_BOOL ? v.boolVal : v.vt == VT_ERROR ? v.scode : v.lVal;
    EXPECT_EQ(got, c.number) << "type " << c.type;
  }
  ExecFree(empty);

  // Strings are copied with their exact length; a null string is the empty text.
  const char16_t withZero[] = u"a\0b";
  struct TextCase {
    TokenPtr token;
    std::u16string text;
  };
  TextCase texts[] = {{makeStr(u"abc"), u"abc"}, {makeStr(nullptr), u""}};
  for (TextCase& c : texts) {
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(TokenToVariant(c.token.get(), &v), S_OK);
    ASSERT_EQ(v.vt, VT_BSTR);
    ASSERT_NE(v.bstrVal, nullptr);
    EXPECT_EQ(textOf(v.bstrVal), c.text);
    VariantClear(&v);
  }
  BSTR embedded = SysAllocStringLen(withZero, 3);
  VARIANT in;
  in.vt = VT_BSTR;
  in.bstrVal = embedded;
  ExecToken* fromVariant = nullptr;
  ASSERT_EQ(VariantToToken(&in, &fromVariant), S_OK);
  TokenPtr fromHolder(fromVariant);
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(TokenToVariant(fromVariant, &out), S_OK);
  EXPECT_EQ(textOf(out.bstrVal), std::u16string(withZero, 3));
  EXPECT_NE(out.bstrVal, embedded);
  VariantClear(&out);
  VariantClear(&in);

  EXPECT_EQ(TokenToVariant(integer.get(), nullptr), E_INVALIDARG);
}

TEST(ValueConversionTest, VariantToToken) {
  auto make = [](VARTYPE type, auto setter) {
    VARIANT v;
    VariantInit(&v);
    v.vt = type;
    setter(v);
    return v;
  };
  auto decimal = [](ULONGLONG digits, BYTE scale, BYTE sign) {
    VARIANT v;
    VariantInit(&v);
    v.decVal.scale = scale;
    v.decVal.sign = sign;
    v.decVal.Hi32 = 0;
    v.decVal.Lo64 = digits;
    v.vt = VT_DECIMAL;  // overlays the decimal's reserved word
    return v;
  };
  struct Case {
    VARIANT value;
    HRESULT result;
    DWORD type;
    double number;  // Dbl value, Bool 0/1 or Error code
  };
  const Case cases[] = {
      {make(VT_I2, [](VARIANT& v) { v.iVal = -3; }), S_OK, kTokenTypeDbl, -3},
      {make(VT_I4, [](VARIANT& v) { v.lVal = 123456; }), S_OK, kTokenTypeDbl, 123456},
      {make(VT_INT, [](VARIANT& v) { v.intVal = -9; }), S_OK, kTokenTypeDbl, -9},
      {make(VT_UI4, [](VARIANT& v) { v.ulVal = 4000000000u; }), S_OK, kTokenTypeDbl, 4000000000.0},
      {make(VT_UINT, [](VARIANT& v) { v.uintVal = 7; }), S_OK, kTokenTypeDbl, 7},
      {make(VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }), S_OK, kTokenTypeDbl, 2.5},
      {make(VT_DATE, [](VARIANT& v) { v.date = 45000.25; }), S_OK, kTokenTypeDbl, 45000.25},
      {make(VT_CY, [](VARIANT& v) { v.cyVal.int64 = 12345; }), S_OK, kTokenTypeDbl, 1.2345},
      {make(VT_CY, [](VARIANT& v) { v.cyVal.int64 = -50000; }), S_OK, kTokenTypeDbl, -5},
      {make(VT_CY, [](VARIANT& v) { v.cyVal.int64 = 3; }), S_OK, kTokenTypeDbl, 0.0003},
      {decimal(125, 1, 0), S_OK, kTokenTypeDbl, 12.5},
      {decimal(3, 2, DECIMAL_NEG), S_OK, kTokenTypeDbl, -0.03},
      {make(VT_ERROR, [](VARIANT& v) { v.scode = 7; }), S_OK, kTokenTypeError, 7},
      {make(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }), S_OK, kTokenTypeBool, 1},
      {make(VT_BOOL, [](VARIANT& v) { v.boolVal = 1; }), S_OK, kTokenTypeBool, 0},
      {make(VT_BOOL, [](VARIANT& v) { v.boolVal = 0; }), S_OK, kTokenTypeBool, 0},
      {make(VT_R4, [](VARIANT& v) { v.fltVal = 1.5f; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_EMPTY, [](VARIANT&) {}), S_FALSE, kTokenTypeError, 3},
      {make(VT_NULL, [](VARIANT&) {}), S_FALSE, kTokenTypeError, 3},
      {make(VT_I1, [](VARIANT& v) { v.cVal = 1; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_UI1, [](VARIANT& v) { v.bVal = 1; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_UI2, [](VARIANT& v) { v.uiVal = 1; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_I8, [](VARIANT& v) { v.llVal = 1; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_UI8, [](VARIANT& v) { v.ullVal = 1; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_UNKNOWN, [](VARIANT& v) { v.punkVal = nullptr; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_DISPATCH, [](VARIANT& v) { v.pdispVal = nullptr; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_I4 | VT_BYREF, [](VARIANT& v) { v.plVal = nullptr; }), S_FALSE, kTokenTypeError, 3},
      {make(VT_R8 | VT_ARRAY, [](VARIANT& v) { v.parray = nullptr; }), S_FALSE, kTokenTypeError, 3},
  };
  for (const Case& c : cases) {
    ExecToken* token = reinterpret_cast<ExecToken*>(1);
    EXPECT_EQ(VariantToToken(&c.value, &token), c.result) << "type " << c.value.vt;
    TokenPtr holder(token);
    ASSERT_NE(token, nullptr);
    DWORD type = 0;
    GetExecTokenMajorType(token, &type);
    EXPECT_EQ(type, c.type) << "type " << c.value.vt;
    double got = -1;
    if (type == kTokenTypeDbl) {
      GetDblTokenValue(token, &got);
    } else if (type == kTokenTypeBool) {
      BYTE flag = 0;
      GetBoolTokenValue(token, &flag);
      got = flag;
    } else if (type == kTokenTypeError) {
      DWORD code = 0;
      GetErrorTokenCode(token, &code);
      got = code;
    }
    EXPECT_EQ(got, c.number) << "type " << c.value.vt;
  }

  // Texts: a copy of the BSTR; a null BSTR is the empty text.
  for (const char16_t* text : {u"xyz", static_cast<const char16_t*>(nullptr)}) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = text == nullptr ? nullptr : SysAllocString(text);
    ExecToken* token = nullptr;
    ASSERT_EQ(VariantToToken(&v, &token), S_OK);
    TokenPtr holder(token);
    BSTR stored = nullptr;
    ASSERT_EQ(GetStrTokenValue(token, &stored), S_OK);
    EXPECT_EQ(textOf(stored), text == nullptr ? u"" : text);
    if (text != nullptr) {
      EXPECT_NE(stored, v.bstrVal);
    }
    TokenPtr expected = makeStr(text == nullptr ? u"" : text);
    EXPECT_EQ(IsExecTokenEqual(token, expected.get()), S_OK);
    VariantClear(&v);
  }

  ExecToken* token = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(VariantToToken(nullptr, &token), E_INVALIDARG);
  EXPECT_EQ(token, nullptr);
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(VariantToToken(&v, nullptr), E_INVALIDARG);
}
