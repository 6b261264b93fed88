#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/number_format_apply.h"
#include "foundation/number_format_model.h"
#include "foundation/tests/number_format_test_support.h"

namespace {

using qjv::testing::CompileOrFail;
using qjv::testing::FormatPtr;

VARIANT number(double value) {
  VARIANT v{};
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

std::u16string take(BSTR text) {
  if (text == nullptr) return u"<null>";
  std::u16string result(text, SysStringLen(text));
  SysFreeString(text);
  return result;
}

struct CodeCase {
  const char16_t* code;
  double value;
  const char16_t* expected;
};

// The display texts the programs rely on, through the exported entry point.
TEST(NumberFormatApplyEntryTest, FormatsThroughTheExportedEntry) {
  const CodeCase cases[] = {
      {u"0.00", -0.001, u"0.00"},
      {u"0.00", -0.006, u"-0.01"},
      {u"#,##0", 1234567, u"1,234,567"},
      {u"0", 0.5, u"1"},
      {u"0", 0.4, u"0"},
      {u"#.##", 0.5, u".5"},
      {u"0.00", 1e-20, u"0.00"},
      {u"0.00", 0.005, u"0.01"},
      {u"XX", 12345, u"45"},
      {u"0%", 0.125, u"13%"},
      {u"0.0E+00", 12345, u"1.2E+04"},
      {u"0.0e0", 0.5, u"5.0e-1"},
      {u"0.00", std::numeric_limits<double>::infinity(), u"#NUM!"},
      {u"# ?/8", 2.5, u"2 4/8"},
      {u"# ?/?", 3.5, u"3 1/2"},
      {u"# ?/?", 12.5, u"12 1/2"},
      {u"# ?/?", 3.0, u"3   "},
      {u"?/?", 0.75, u"3/4"},
      {u"# ?/100", 0.333, u" 33/100"},
      {u"yyyy-mm-dd", 38353.5, u"2005-01-01"},
      {u"h:mm AM/PM", 0.75, u"6:00 PM"},
      {u"[h]:mm", 1.5, u"36:00"},
      {u"dddd", 38353, u"Saturday"},
      {u"aaaa", 38353, u"星期六"},
      {u"[DBNum1]G", 12.5, u"十二点五"},
      {u"[DBNum2]G", -105, u"负壹佰零伍"},
      {u"[DBNum1]0.00", 12.5, u"一二.五〇"},
      {u"[DBNum1]yyyy年m月d日", 38711, u"二〇〇五年十二月二十五日"},
      {u"[DBNum1]yyyy年m月d日", 38636, u"二〇〇五年十月十一日"},
      {u"[DBNum1]yyyy年m月d日", 38361, u"二〇〇五年一月九日"},
      {u"[DBNum1]d日", 38706, u"二十日"},
      {u"[DBNum1]d日", 38691, u"五日"},
      {u"[DBNum1]H", 38711, u"〇"},
      {u"[DBNum1]H时m分", 38711 + 8.0 / 24, u"八时〇分"},
  };
  for (const CodeCase& c : cases) {
    VARIANT value = number(c.value);
    BSTR text = reinterpret_cast<BSTR>(0x1);
    EXPECT_EQ(_XNFFormat(&value, c.code, &text, nullptr), S_OK) << c.value;
    EXPECT_EQ(take(text), c.expected) << c.value;
  }
}

TEST(NumberFormatApplyEntryTest, ReadsEveryValueType) {
  struct TypeCase {
    VARTYPE vt;
    void (*fill)(VARIANT&);
    const char16_t* code;
    HRESULT result;
    const char16_t* expected;
  };
  static WCHAR referenced[] = u"by reference";
  static const WCHAR* referencedPointer = referenced;
  const TypeCase cases[] = {
      {VT_I2, [](VARIANT& v) { v.iVal = -12; }, u"0.0", S_OK, u"-12.0"},
      {VT_BOOL, [](VARIANT& v) { v.boolVal = -1; }, u"0;(0);\"zero\"", S_OK, u"(1)"},
      {VT_I4, [](VARIANT& v) { v.lVal = -2147483647 - 1; }, u"#,##0", S_OK, u"-2,147,483,648"},
      {VT_INT, [](VARIANT& v) { v.intVal = 7; }, u"00", S_OK, u"07"},
      {VT_R4, [](VARIANT& v) { v.fltVal = 0.5f; }, u"0.00", S_OK, u"0.50"},
      {VT_DATE, [](VARIANT& v) { v.date = 38711.75; }, u"yyyy/m/d HH:mm", S_OK, u"2005/12/25 18:00"},
      {VT_UI1, [](VARIANT& v) { v.bVal = 255; }, u"0", S_OK, u"255"},
      {VT_UI2, [](VARIANT& v) { v.uiVal = 65535; }, u"#,##0", S_OK, u"65,535"},
      {VT_UI4, [](VARIANT& v) { v.ulVal = 3; }, u"[DBNum13]#", S_OK, u"寅"},
      {VT_UI4, [](VARIANT& v) { v.ulVal = 4000000000u; }, u"0", S_OK, u"4000000000"},
      {VT_UINT, [](VARIANT& v) { v.uintVal = 3; }, u"[DBNum13]#", S_OK, u"卯"},
      {VT_BSTR, [](VARIANT& v) { v.bstrVal = SysAllocString(u"text"); }, u"0.00", S_OK, u"text"},
      {VT_BSTR, [](VARIANT& v) { v.bstrVal = nullptr; }, u"\"<\"@\">\"", S_OK, u"<>"},
      {VT_BYREF, [](VARIANT& v) { v.byref = &referencedPointer; }, u"@!!", S_OK, u"by reference!"},
      {VT_BYREF, [](VARIANT& v) { v.byref = &referencedPointer; }, u"0.00", E_FAIL, u"<null>"},
      {VT_BYREF, [](VARIANT& v) { v.byref = nullptr; }, u"@", E_FAIL, u"<null>"},
      {VT_EMPTY, [](VARIANT&) {}, u"0.00", E_FAIL, u"<null>"},
      {VT_I8, [](VARIANT& v) { v.llVal = 5; }, u"0.00", E_FAIL, u"<null>"},
      {static_cast<VARTYPE>(VT_BYREF | VT_R8), [](VARIANT& v) { v.byref = nullptr; }, u"@", E_FAIL, u"<null>"},
  };
  for (const TypeCase& c : cases) {
    VARIANT value{};
    value.vt = c.vt;
    c.fill(value);
    BSTR text = nullptr;
    SectionInfo info;
    EXPECT_EQ(_XNFFormat(&value, c.code, &text, &info), c.result) << c.vt;
    EXPECT_EQ(take(text), c.expected) << c.vt;
    if (c.vt == VT_BSTR) SysFreeString(value.bstrVal);
  }
}

TEST(NumberFormatApplyEntryTest, ArgumentsAndResults) {
  VARIANT value = number(1.5);
  BSTR text = reinterpret_cast<BSTR>(0x1);
  SectionInfo info;
  EXPECT_EQ(_XNFFormat(&value, nullptr, &text, &info), E_INVALIDARG);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(_XNFFormat(&value, u"0;0;0;0;0", &text, &info), E_INVALIDARG);
  EXPECT_EQ(_XNFFormatEx(&value, nullptr, &text, &info), E_INVALIDARG);
  EXPECT_EQ(_X_NYX_NFFormatEx(&value, nullptr, &text, &info, 5), E_INVALIDARG);
  FormatPtr format = CompileOrFail(u"0.0");
  EXPECT_EQ(_XNFFormatEx(&value, format.get(), nullptr, nullptr), S_OK);
  EXPECT_EQ(_XNFFormatEx(nullptr, format.get(), &text, &info), E_FAIL);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(_XNFFormatEx(&value, format.get(), &text, &info), S_OK);
  EXPECT_EQ(take(text), u"1.5");
  EXPECT_EQ(info.sectionType, SectionTypeNumber);
  // Info alone.
  SectionInfo only;
  EXPECT_EQ(_XNFFormatEx(&value, format.get(), nullptr, &only), S_OK);
  EXPECT_EQ(only.sectionType, SectionTypeNumber);
  EXPECT_EQ(format->referenceCount, 1);
}

TEST(NumberFormatApplyEntryTest, FittedGeneral) {
  struct FittedCase {
    double value;
    INT width;
    const char16_t* expected;
    INT type;
  };
  const FittedCase cases[] = {
      {123456, 5, u"1E+05", SectionTypeGeneralFitted},
      {123456, 3, u"###", SectionTypeGeneralFitted},
      {1.0 / 3, 11, u"0.333333333", SectionTypeGeneralFitted},
      {1.0 / 3, 0, u"<null>", SectionTypeGeneralFitted},
      {123456789, -1, u"1.23457e+8", SectionTypeGeneral},
  };
  for (const FittedCase& c : cases) {
    VARIANT value = number(c.value);
    BSTR text = nullptr;
    SectionInfo info;
    EXPECT_EQ(_X_NYX_NFFormat(&value, u"General", &text, &info, c.width), S_OK);
    EXPECT_EQ(take(text), c.expected) << c.width;
    EXPECT_EQ(info.sectionType, c.type) << c.width;
  }
  // -1 behaves as _XNFFormatEx for every format.
  FormatPtr format = CompileOrFail(u"#,##0.00;[Red]-#,##0.00");
  for (double v : {1234.5, -0.004, 0.0}) {
    VARIANT value = number(v);
    BSTR fitted = nullptr;
    BSTR plain = nullptr;
    SectionInfo fittedInfo;
    SectionInfo plainInfo;
    EXPECT_EQ(_X_NYX_NFFormatEx(&value, format.get(), &fitted, &fittedInfo, -1), S_OK);
    EXPECT_EQ(_XNFFormatEx(&value, format.get(), &plain, &plainInfo), S_OK);
    EXPECT_EQ(take(fitted), take(plain));
    EXPECT_EQ(fittedInfo.colour, plainInfo.colour);
  }
}

}  // namespace
