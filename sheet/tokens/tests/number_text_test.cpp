#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/base/hresult.h"
#include "sheet/tokens/number_text.h"

using namespace nyxalgo;

namespace {

struct Output {
  HRESULT result;
  std::u16string text;
  int length;
};

Output general(double v, int digits, int strip, int flags, int capacity = 64) {
  OLECHAR buffer[512];
  int length = -1;
  HRESULT hr = formatGeneral(v, digits, buffer, capacity, 0, strip, flags, &length);
  return {hr, buffer, length};
}

Output fixed(double v, int decimals, int strip, int plus = 0, int capacity = 64) {
  OLECHAR buffer[512];
  int length = -1;
  HRESULT hr = formatFixed(v, decimals, buffer, capacity, plus, strip, 0, &length);
  return {hr, buffer, length};
}

}  // namespace

TEST(NumberTextTest, FixedNotation) {
  struct Case {
    double value;
    int decimals, strip, plus;
    const char16_t* text;
  };
  const Case cases[] = {
      {0.25, 20, 1, 0, u"0.25"},
      {0.25, 3, 0, 0, u"0.250"},
      {1234.5678, 2, 0, 0, u"1234.57"},
      {-1234.5678, 0, 0, 0, u"-1235"},
      {0.1, 20, 0, 0, u"0.10000000000000000000"},  // digits after the 15th are zeros
      {1.0 / 3, 20, 1, 0, u"0.333333333333333"},
      {0.004, 2, 0, 0, u"0.00"},
      {0.006, 2, 0, 0, u"0.01"},
      {123456789012345678.0, 0, 0, 0, u"123456789012346000"},
      {0, 2, 0, 0, u"0.00"},
      {0, 2, 1, 0, u"0"},
      {5, 1, 0, 1, u"+5.0"},
      {1.2345678901234567e-15, 20, 1, 0, u"0.00000000000000123457"},
  };
  for (const Case& c : cases) {
    Output out = fixed(c.value, c.decimals, c.strip, c.plus);
    EXPECT_EQ(out.result, S_OK);
    EXPECT_EQ(out.text, c.text) << c.value;
    EXPECT_EQ(out.length, static_cast<int>(std::u16string(c.text).size()));
  }
}

TEST(NumberTextTest, GeneralNotation) {
  struct Case {
    double value;
    int digits, flags;
    const char16_t* text;
  };
  const Case cases[] = {
      {1234.5, 16, 0, u"1234.5"},
      {0.1 + 0.2, 16, 0, u"0.3"},
      {1e20, 16, 0, u"1e+20"},
      {1e-5, 16, 0, u"1e-5"},
      {1e-5, 21, 5, u"1E-05"},
      {1.5e300, 21, 5, u"1.5E+300"},
      {1e20, 21, 5, u"100000000000000000000"},
      {1e21, 21, 5, u"1E+21"},
      {0, 16, 0, u"0"},
      {-2.5, 16, 0, u"-2.5"},
      {123456789.123456789, 16, 0, u"123456789.123457"},
      {9.96, 2, 0, u"10"},
      {2.5e20, 16, 8, u"2.5e20"},  // bit 3 drops the plus sign
      {2.5e-7, 16, 8, u"2.5e-7"},  // but never the minus
  };
  for (const Case& c : cases) {
    Output out = general(c.value, c.digits, 1, c.flags);
    EXPECT_EQ(out.result, S_OK);
    EXPECT_EQ(out.text, c.text) << c.value;
  }
}

TEST(NumberTextTest, NonFiniteAndCutText) {
  double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(general(inf, 16, 1, 0).text, u"1.#INF");
  EXPECT_EQ(general(-inf, 16, 1, 0).result, E_FAIL);
  EXPECT_EQ(fixed(-inf, 2, 1).text, u"-1.#INF");
  EXPECT_EQ(fixed(nan, 2, 1).text, u"1.#QNAN");
  EXPECT_EQ(fixed(std::numeric_limits<double>::signaling_NaN(), 2, 1).text, u"1.#SNAN");
  Output cut = fixed(123456.25, 2, 0, 0, 5);
  EXPECT_EQ(cut.text, u"1234");
  EXPECT_EQ(cut.length, 9);
}
