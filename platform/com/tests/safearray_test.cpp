#include <gtest/gtest.h>

#include <string>

#include "platform/com/variant.h"

TEST(SafeArrayTest, VectorBoundsAndElementCopies) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 1, 3);
  ASSERT_NE(psa, nullptr);
  LONG lower = 0, upper = 0;
  EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(psa, 1, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(SafeArrayGetDim(psa), 1u);
  EXPECT_EQ(SafeArrayGetElemsize(psa), sizeof(VARIANT));

  VARIANT text = platform::makeBstr(u"two");
  LONG index = 2;
  ASSERT_EQ(SafeArrayPutElement(psa, &index, &text), S_OK);
  VARIANT got;
  ASSERT_EQ(SafeArrayGetElement(psa, &index, &got), S_OK);
  EXPECT_EQ(got.vt, VT_BSTR);
  EXPECT_NE(got.bstrVal, text.bstrVal);
  EXPECT_EQ(std::u16string(got.bstrVal), u"two");
  VariantClear(&got);
  VariantClear(&text);

  LONG outside = 4;
  EXPECT_EQ(SafeArrayGetElement(psa, &outside, &got), DISP_E_BADINDEX);
  outside = 0;
  EXPECT_EQ(SafeArrayPutElement(psa, &outside, &text), DISP_E_BADINDEX);

  ASSERT_EQ(SafeArrayLock(psa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
  ASSERT_EQ(SafeArrayUnlock(psa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArrayTest, StringArraysCopyAndRedim) {
  SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 10}};
  SAFEARRAY* psa = SafeArrayCreate(VT_BSTR, 2, bounds);
  ASSERT_NE(psa, nullptr);
  LONG at[2] = {1, 11};
  BSTR s = SysAllocString(u"corner");
  ASSERT_EQ(SafeArrayPutElement(psa, at, s), S_OK);
  SysFreeString(s);
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
  BSTR got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(copy, at, &got), S_OK);
  EXPECT_EQ(std::u16string(got), u"corner");
  SysFreeString(got);
  VARTYPE vt = 0;
  EXPECT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_BSTR);

  SAFEARRAYBOUND smaller{1, 10};
  ASSERT_EQ(SafeArrayRedim(psa, &smaller), S_OK);
  EXPECT_EQ(SafeArrayGetElement(psa, at, &got), DISP_E_BADINDEX);
  SAFEARRAYBOUND larger{3, 10};
  ASSERT_EQ(SafeArrayRedim(copy, &larger), S_OK);
  ASSERT_EQ(SafeArrayGetElement(copy, at, &got), S_OK);
  EXPECT_EQ(std::u16string(got), u"corner");
  SysFreeString(got);
  EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(SafeArrayTest, VariantHoldsArray) {
  SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 0, 4);
  LONG* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
  for (int i = 0; i < 4; ++i) data[i] = i * i;
  SafeArrayUnaccessData(psa);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_I4;
  v.parray = psa;
  VARIANT copy;
  VariantInit(&copy);
  ASSERT_EQ(VariantCopy(&copy, &v), S_OK);
  EXPECT_NE(copy.parray, psa);
  LONG index = 3, value = 0;
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &value), S_OK);
  EXPECT_EQ(value, 9);
  VariantClear(&v);
  VariantClear(&copy);
  EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
}
