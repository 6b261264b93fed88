#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

namespace {

VARIANT i4(LONG v) { return platform::makeI4(v); }
VARIANT r8(double v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_R8;
  x.dblVal = v;
  return x;
}
VARIANT boolean(VARIANT_BOOL v) {
  VARIANT x;
  VariantInit(&x);
  x.vt = VT_BOOL;
  x.boolVal = v;
  return x;
}

// A counted object for reference checks.
struct Counted : IDispatch {
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = this;
      ++refs;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // The default property answers 42.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    if (id != DISPID_VALUE || result == nullptr) return DISP_E_MEMBERNOTFOUND;
    *result = platform::makeI4(42);
    return S_OK;
  }
};

}  // namespace

TEST(VariantTest, LayoutIsThePlatformForm) {
  EXPECT_EQ(sizeof(VARIANT), 24u);
  VARIANT v;
  EXPECT_EQ(reinterpret_cast<char*>(&v.llVal) - reinterpret_cast<char*>(&v), 8);
  EXPECT_EQ(reinterpret_cast<char*>(&v.decVal) - reinterpret_cast<char*>(&v), 0);
}

TEST(VariantTest, ChangeTypeTable) {
  struct Case {
    VARIANT source;
    VARTYPE target;
    HRESULT expected;
    LONGLONG value;
  };
  platform::Variant twelve, abc, big;
  *twelve.get() = platform::makeBstr(u" 12 ");
  *abc.get() = platform::makeBstr(u"abc");
  *big.get() = platform::makeBstr(u"9223372036854775807");
  const Case cases[] = {
      {*twelve.get(), VT_I4, S_OK, 12},
      {r8(2.5), VT_I4, S_OK, 2},
      {r8(3.5), VT_I4, S_OK, 4},
      {r8(-2.5), VT_I4, S_OK, -2},
      {r8(2.4999), VT_I4, S_OK, 2},
      {boolean(VARIANT_TRUE), VT_I4, S_OK, -1},
      {*abc.get(), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {i4(70000), VT_I2, DISP_E_OVERFLOW, 0},
      {i4(-32768), VT_I2, S_OK, -32768},
      {i4(-1), VT_UI4, DISP_E_OVERFLOW, 0},
      {i4(255), VT_UI1, S_OK, 255},
      {i4(256), VT_UI1, DISP_E_OVERFLOW, 0},
      {r8(1e20), VT_I8, DISP_E_OVERFLOW, 0},
      {*big.get(), VT_I8, S_OK, 9223372036854775807LL},
      {i4(5), VT_BOOL, S_OK, static_cast<VARIANT_BOOL>(-1)},
  };
  for (const Case& c : cases) {
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = VariantChangeType(&out, &c.source, 0, c.target);
    EXPECT_EQ(hr, c.expected) << "target " << c.target << " value " << c.value;
    if (hr != S_OK) {
      EXPECT_EQ(out.vt, VT_EMPTY);
      continue;
    }
    EXPECT_EQ(out.vt, c.target);
    LONGLONG got = 0;
    switch (c.target) {
      case VT_I2: got = out.iVal; break;
      case VT_I4: got = out.lVal; break;
      case VT_I8: got = out.llVal; break;
      case VT_UI1: got = out.bVal; break;
      case VT_BOOL: got = out.boolVal; break;
    }
    EXPECT_EQ(got, c.value);
  }
}

TEST(VariantTest, ToTextIsLocaleFree) {
  struct Case {
    VARIANT source;
    USHORT flags;
    std::u16string expected;
  };
  VARIANT cy;
  VariantInit(&cy);
  cy.vt = VT_CY;
  cy.cyVal.int64 = -12345;  // -1.2345
  VARIANT dec;
  VariantInit(&dec);
  dec.vt = VT_DECIMAL;
  dec.decVal.scale = 2;
  dec.decVal.Lo64 = 12345;
  dec.vt = VT_DECIMAL;
  const Case cases[] = {
      {r8(2.5), 0, u"2.5"},          {r8(0.1), 0, u"0.1"},   {i4(-7), 0, u"-7"},
      {boolean(VARIANT_TRUE), 0, u"-1"}, {boolean(0), VARIANT_ALPHABOOL, u"False"},
      {cy, 0, u"-1.2345"},           {dec, 0, u"123.45"},
  };
  for (const Case& c : cases) {
    platform::Variant out;
    ASSERT_EQ(VariantChangeType(out.get(), &c.source, c.flags, VT_BSTR), S_OK);
    EXPECT_EQ(std::u16string(out->bstrVal, SysStringLen(out->bstrVal)), c.expected);
  }
}

TEST(VariantTest, TextToRealAndDecimal) {
  platform::Variant text;
  *text.get() = platform::makeBstr(u"-3.25e1");
  platform::Variant real;
  ASSERT_EQ(VariantChangeType(real.get(), text.get(), 0, VT_R8), S_OK);
  EXPECT_DOUBLE_EQ(real->dblVal, -32.5);
  platform::Variant dec;
  ASSERT_EQ(VariantChangeType(dec.get(), text.get(), 0, VT_DECIMAL), S_OK);
  EXPECT_EQ(dec->decVal.sign, DECIMAL_NEG);
  EXPECT_EQ(dec->decVal.scale, 1);
  EXPECT_EQ(dec->decVal.Lo64, 325u);
  platform::Variant comma;
  *comma.get() = platform::makeBstr(u"1,5");
  EXPECT_EQ(VariantChangeType(real.get(), comma.get(), 0, VT_R8), DISP_E_TYPEMISMATCH);
}

TEST(VariantTest, InPlaceAndByReference) {
  VARIANT v = r8(7.5);
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);
  EXPECT_EQ(v.vt, VT_I4);
  EXPECT_EQ(v.lVal, 8);
  LONG target = 123;
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &target;
  platform::Variant text;
  ASSERT_EQ(VariantChangeType(text.get(), &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(text->bstrVal), u"123");
  platform::Variant copy;
  ASSERT_EQ(VariantCopyInd(copy.get(), &ref), S_OK);
  EXPECT_EQ(copy->vt, VT_I4);
  EXPECT_EQ(copy->lVal, 123);
}

TEST(VariantTest, HandlesTravelAsEightBytes) {
  int object = 0;
  VARIANT v = platform::makeHandle(&object);
  EXPECT_EQ(v.vt, VT_I8);
  EXPECT_EQ(reinterpret_cast<int*>(static_cast<std::intptr_t>(v.llVal)), &object);
  platform::Variant copy;
  ASSERT_EQ(VariantCopy(copy.get(), &v), S_OK);
  EXPECT_EQ(copy->llVal, v.llVal);
  VARIANT narrow;
  VariantInit(&narrow);
  VARIANT huge = v;
  huge.llVal = 0x7FFF00001234LL;
  EXPECT_EQ(VariantChangeType(&narrow, &huge, 0, VT_I4), DISP_E_OVERFLOW);
}

TEST(VariantTest, CopyDuplicatesStringsAndClearReleasesOnce) {
  VARIANT s = platform::makeBstr(u"text");
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &s), S_OK);
  EXPECT_NE(copy.bstrVal, s.bstrVal);
  EXPECT_EQ(std::u16string(copy.bstrVal), u"text");
  VariantClear(&s);
  VariantClear(&copy);
  EXPECT_EQ(copy.vt, VT_EMPTY);

  Counted object;
  VARIANT d;
  VariantInit(&d);
  d.vt = VT_DISPATCH;
  d.pdispVal = &object;
  object.AddRef();
  EXPECT_EQ(object.refs, 2u);
  VariantClear(&d);
  EXPECT_EQ(object.refs, 1u);
  EXPECT_EQ(d.vt, VT_EMPTY);
}

TEST(VariantTest, ObjectsConvertThroughTheirValue) {
  Counted object;
  VARIANT d;
  VariantInit(&d);
  d.vt = VT_DISPATCH;
  d.pdispVal = &object;
  platform::Variant out;
  ASSERT_EQ(VariantChangeType(out.get(), &d, 0, VT_I4), S_OK);
  EXPECT_EQ(out->lVal, 42);
  EXPECT_EQ(VariantChangeType(out.get(), &d, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(object.refs, 1u);
}

TEST(VariantTest, BadTypesAreRefused) {
  VARIANT v = i4(1);
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ(VariantChangeType(&out, &v, 0, 0x0FFF), DISP_E_BADVARTYPE);
  VARIANT null;
  VariantInit(&null);
  null.vt = VT_NULL;
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(nullptr, &v, 0, VT_I4), E_INVALIDARG);
}

TEST(VariantTest, DatesInTheirTextForm) {
  struct Case {
    std::u16string text;
    HRESULT expected;
    double date;
    std::u16string back;
  };
  const Case cases[] = {
      {u"2024-01-05", S_OK, 45296.0, u"2024-01-05"},
      {u"2024/1/5 18:00", S_OK, 45296.75, u"2024-01-05 18:00:00"},
      {u"1899-12-30", S_OK, 0.0, u"1899-12-30"},
      {u"1899-12-29 06:00:00", S_OK, -1.25, u"1899-12-29 06:00:00"},
      {u"12:00", S_OK, 0.5, u"12:00:00"},
      {u"2023-02-29", DISP_E_TYPEMISMATCH, 0, u""},
      {u"2024-13-01", DISP_E_TYPEMISMATCH, 0, u""},
      {u"25:00", DISP_E_TYPEMISMATCH, 0, u""},
  };
  for (const Case& c : cases) {
    platform::Variant text;
    *text.get() = platform::makeBstr(c.text.c_str());
    platform::Variant date;
    EXPECT_EQ(VariantChangeType(date.get(), text.get(), 0, VT_DATE), c.expected) << platform::toUtf8(c.text);
    if (c.expected != S_OK) continue;
    EXPECT_DOUBLE_EQ(date->date, c.date);
    platform::Variant back;
    ASSERT_EQ(VariantChangeType(back.get(), date.get(), 0, VT_BSTR), S_OK);
    EXPECT_EQ(std::u16string(back->bstrVal), c.back);
  }
}

TEST(VariantTest, OddTextNeverPassesForANumber) {
  struct Case {
    std::u16string text;
    HRESULT expected;
  };
  const Case cases[] = {
      {u"", DISP_E_TYPEMISMATCH},   {u"   ", DISP_E_TYPEMISMATCH}, {u"+", DISP_E_TYPEMISMATCH},
      {u"-", DISP_E_TYPEMISMATCH},  {u".", DISP_E_TYPEMISMATCH},   {u"1e", DISP_E_TYPEMISMATCH},
      {u"1e+", DISP_E_TYPEMISMATCH}, {u"0x10", DISP_E_TYPEMISMATCH}, {u"١٢", DISP_E_TYPEMISMATCH},
      {u"1 2", DISP_E_TYPEMISMATCH}, {u"99999999999999999999999", DISP_E_OVERFLOW},
      {u"-2147483648", S_OK},       {u"2147483648", DISP_E_OVERFLOW}, {u"1e400", DISP_E_OVERFLOW},
      {u".5", S_OK},                {u"TRUE", S_OK},
  };
  for (const Case& c : cases) {
    platform::Variant text;
    text->vt = VT_BSTR;
    text->bstrVal = SysAllocStringLen(c.text.data(), static_cast<UINT>(c.text.size()));
    platform::Variant out;
    EXPECT_EQ(VariantChangeType(out.get(), text.get(), 0, VT_I4), c.expected) << platform::toUtf8(c.text);
  }
  platform::Variant huge;
  *huge.get() = platform::makeBstr(u"-1e400");
  platform::Variant real;
  EXPECT_EQ(VariantChangeType(real.get(), huge.get(), 0, VT_R8), DISP_E_OVERFLOW);
  platform::Variant embedded;
  embedded->vt = VT_BSTR;
  const OLECHAR withZero[] = {u'1', 0, u'2'};
  embedded->bstrVal = SysAllocStringLen(withZero, 3);
  platform::Variant out;
  EXPECT_EQ(VariantChangeType(out.get(), embedded.get(), 0, VT_I4), DISP_E_TYPEMISMATCH);
}
