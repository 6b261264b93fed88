#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <string>

#include "foundation/number_text.h"
#include "foundation/number_text_conversion.h"

namespace {

using ConvertFn = HRESULT (*)(double, INT, WCHAR*, INT, BYTE, BYTE, INT, INT*);

struct Case {
  const char* name;
  ConvertFn convert;
  double value;
  INT precision;
  BYTE forceSign;
  BYTE trim;
  INT flags;
  const char16_t* expected;
};

std::u16string run(const Case& c, INT* length, HRESULT* hr) {
  WCHAR buffer[512];
  *hr = c.convert(c.value, c.precision, buffer, 512, c.forceSign, c.trim, c.flags, length);
  return buffer;
}

TEST(NumberTextTest, WritesTheDocumentedTexts) {
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"fixed rounds", _ftot, 1234.5678, 2, 0, 0, 0, u"1234.57"},
      {"fixed rounds up into a new place", _ftot, 0.006, 2, 0, 0, 0, u"0.01"},
      {"fixed rounds down to zero", _ftot, 0.004, 2, 0, 0, 0, u"0.00"},
      {"trim removes zeros and point", _ftot, 0.004, 2, 0, 1, 0, u"0"},
      {"negative zero is zero", _ftot, -0.0, 0, 0, 0, 0, u"0"},
      {"negative zero with decimals", _ftot, -0.0, 2, 0, 0, 0, u"0.00"},
      {"carry adds an integer digit", _ftot, 9.96, 1, 0, 0, 0, u"10.0"},
      {"half rounds away from zero", _ftot, 2.5, 0, 0, 0, 0, u"3"},
      {"negative half", _ftot, -2.5, 0, 0, 0, 0, u"-3"},
      {"fifteen significant digits", _ftot, 123456789012345678.0, 0, 0, 0, 0, u"123456789012346000"},
      {"the 15-digit value rounds", _ftot, 0.15, 1, 0, 0, 0, u"0.2"},
      {"forced sign", _ftot, 1.5, 1, 1, 0, 0, u"+1.5"},
      {"negative precision is 0", _ftot, 7.25, -3, 0, 0, 0, u"7"},
      {"zero with decimals", _ftot, 0.0, 3, 0, 0, 0, u"0.000"},
      {"small value keeps its zeros", _ftot, 0.000123, 6, 0, 0, 0, u"0.000123"},
      {"carry to one", _ftot, 0.96, 0, 0, 0, 0, u"1"},
      {"carry inside fraction", _ftot, 0.096, 2, 0, 0, 0, u"0.10"},
      {"trim keeps integer zeros", _ftot, 100.0, 2, 0, 1, 0, u"100"},
      {"beyond 15 digits the fraction is zero", _ftot, 0.1, 20, 0, 0, 0, u"0.10000000000000000000"},
      {"exponent", _ftoe, 12345, 2, 0, 0, 0, u"1.23e+4"},
      {"exponent upper case", _ftoe, 12345, 2, 0, 0, 1, u"1.23E+4"},
      {"exponent two digits", _ftoe, 12345, 2, 0, 0, 4, u"1.23e+04"},
      {"exponent three digits", _ftoe, 12345, 2, 0, 0, 6, u"1.23e+004"},
      {"exponent without plus", _ftoe, 12345, 2, 0, 0, 8, u"1.23e4"},
      {"negative exponent", _ftoe, 1e-5, 0, 0, 0, 0, u"1e-5"},
      {"three-digit exponent", _ftoe, 1e150, 0, 0, 0, 0, u"1e+150"},
      {"exponent carry", _ftoe, 9.99, 1, 0, 0, 0, u"1.0e+1"},
      {"exponent of zero", _ftoe, 0.0, 2, 0, 0, 0, u"0.00e+0"},
      {"exponent trimmed", _ftoe, 1.5, 4, 0, 1, 0, u"1.5e+0"},
      {"smallest subnormal", _ftoe, 4.9406564584124654e-324, 2, 0, 0, 0, u"4.94e-324"},
      {"largest double", _ftoe, 1.7976931348623157e308, 3, 0, 0, 0, u"1.798e+308"},
      {"general exponent", _ftog, 123456789, -1, 0, 0, 0, u"1.23457e+8"},
      {"general small fixed", _ftog, 0.0001, -1, 0, 0, 0, u"0.0001"},
      {"general small exponent", _ftog, 0.00001, -1, 0, 0, 0, u"1e-5"},
      {"general whole", _ftog, 100000, -1, 0, 0, 0, u"100000"},
      {"general large", _ftog, 1000000, -1, 0, 0, 0, u"1e+6"},
      {"general zero", _ftog, 0, -1, 0, 0, 0, u"0"},
      {"general sixteen digits", _ftog, 0.1, 16, 0, 0, 0, u"0.1"},
      {"general negative", _ftog, -1.0 / 3.0, -1, 0, 0, 0, u"-0.333333"},
      {"general with flags", _ftog, 1e20, 6, 0, 0, 5, u"1E+20"},
      {"infinity with sign", _ftot, inf, 2, 1, 0, 0, u"+1.#INF"},
      {"negative infinity", _ftoe, -inf, 2, 0, 0, 0, u"-1.#INF"},
      {"quiet NaN", _ftog, std::numeric_limits<double>::quiet_NaN(), 2, 0, 0, 0, u"1.#QNAN"},
      {"signalling NaN", _ftog, std::numeric_limits<double>::signaling_NaN(), 2, 0, 0, 0, u"1.#SNAN"},
  };
  for (const Case& c : cases) {
    INT length = -7;
    HRESULT hr;
    std::u16string text = run(c, &length, &hr);
    EXPECT_TRUE(text == c.expected) << c.name;
    bool finite = std::isfinite(c.value);
    EXPECT_EQ(length, finite ? static_cast<INT>(text.size()) : -1) << c.name;
    EXPECT_EQ(hr, finite ? S_OK : E_FAIL) << c.name;
  }
}

TEST(NumberTextTest, CutsToCapacityAndReportsTheFullLength) {
  struct Cut {
    double value;
    INT precision;
    INT capacity;
    const char16_t* expected;
    INT length;
  };
  const Cut cuts[] = {
      {123456, 0, 5, u"1234", 6},
      {123456, 0, 7, u"123456", 6},
      {-1.25, 2, 3, u"-1", 5},
      {1e300, 2, 4, u"100", 304},
      {0.5, 1'000'000'000, 6, u"0.500", 1'000'000'002},
      {5, 0, 1, u"", 0},
  };
  for (const Cut& c : cuts) {
    WCHAR buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    INT length = -7;
    EXPECT_EQ(_ftot(c.value, c.precision, buffer, c.capacity, 0, 0, 0, &length), S_OK);
    EXPECT_TRUE(std::u16string(buffer) == c.expected) << c.value;
    EXPECT_EQ(length, c.length) << c.value;
    EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the capacity";
  }
}

TEST(NumberTextTest, RefusesMissingBuffers) {
  WCHAR buffer[4] = {u'x', 0, 0, 0};
  INT length = 0;
  EXPECT_EQ(_ftot(1.0, 0, nullptr, 10, 0, 0, 0, &length), E_FAIL);
  EXPECT_EQ(length, -1);
  EXPECT_EQ(_ftot(1.0, 0, buffer, 0, 0, 0, 0, &length), E_FAIL);
  EXPECT_EQ(buffer[0], u'x');
  EXPECT_EQ(_ftot(1.0, 0, buffer, -5, 0, 0, 0, nullptr), E_FAIL);
  EXPECT_EQ(_ftoe(2.0, 0, buffer, 4, 0, 0, 0, nullptr), S_OK);
}

TEST(NumberTextTest, RoundsFromTheExactValue) {
  // Each double lies just above or below the halfway point of its 15-digit
  // neighbours; the written digits follow the exact value.
  struct Exact {
    double value;
    int precision;
    const char16_t* expected;
  };
  const Exact cases[] = {
      {0.1 + 0.2, 20, u"0.30000000000000000000"},
      {1.0000000000000002, 16, u"1.0000000000000000"},
      {999999999999999.4, 0, u"999999999999999"},
      {999999999999999.6, 0, u"1000000000000000"},
      {4503599627370497.0, 0, u"4503599627370500"},
      {1e23, 0, u"100000000000000000000000"},
      {5e-324, 330, nullptr},
  };
  for (const Exact& c : cases) {
    std::u16string text = qjv::NumberToText(c.value, c.precision, qjv::Sign::NegativeOnly, qjv::Notation::Fixed,
                                            qjv::Trim::Keep);
    if (c.expected != nullptr) {
      EXPECT_TRUE(text == c.expected) << c.value;
    } else {
      ASSERT_EQ(text.size(), 332u);
      EXPECT_TRUE(text.substr(320) == u"000004940656") << c.value;
    }
  }
}

TEST(NumberTextTest, LongTextsComeWhole) {
  std::u16string text =
      qjv::NumberToText(1e300, 2, qjv::Sign::Forced, qjv::Notation::Fixed, qjv::Trim::Keep);
  ASSERT_EQ(text.size(), 305u);
  EXPECT_TRUE(text.substr(0, 4) == u"+100");
  EXPECT_TRUE(text.substr(302) == u".00");
}

}  // namespace

namespace {

// Compares our 15 significant digits with an exact formatter (the C
// library's, used here only as an independent reference). Exact ties, which it
// breaks to even and we round up, are left out. Returns how many compared.
int compareWithReference(double value) {
  if (!std::isfinite(value) || value == 0.0) return 0;  // the reference writes "-0"
  char exact[800];
  std::snprintf(exact, sizeof exact, "%.770e", value);
  std::string tail(exact + (exact[0] == '-' ? 1 : 0) + 16, std::strchr(exact, 'e'));
  if (tail.find_first_not_of('0', 1) == std::string::npos && tail[0] == '5') return 0;
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.14e", value);
  WCHAR buffer[64];
  INT length = 0;
  EXPECT_EQ(_ftoe(value, 14, buffer, 64, 0, 0, 4, &length), S_OK);
  std::string actual(buffer, buffer + std::max(length, 0));
  EXPECT_EQ(actual, expected);
  return actual == expected ? 1 : 0;
}

uint64_t nextRandom(uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

TEST(NumberTextTest, SignificantDigitsMatchAnExactReferenceAtEveryMagnitude) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  int compared = 0;
  for (int i = 0; i < 5000; ++i) {
    uint64_t bits = nextRandom(state);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    compared += compareWithReference(value);
  }
  EXPECT_GT(compared, 4900);
}

TEST(NumberTextTest, SignificantDigitsMatchAnExactReferenceForEverydayValues) {
  uint64_t state = 0x2545F4914F6CDD1Dull;
  int compared = 0;
  for (int i = 0; i < 20000; ++i) {
    double mantissa = static_cast<double>(nextRandom(state) >> 11) / 9007199254740992.0;
    int power = static_cast<int>(nextRandom(state) % 41) - 20;
    double value = mantissa * std::pow(10.0, power);
    if (i % 3 == 0 && power >= 0) value = std::round(value * 1000.0) / 1000.0;  // prices, measures
    if (i % 5 == 0) value = static_cast<double>(nextRandom(state) >> (nextRandom(state) % 64));  // whole numbers
    compared += compareWithReference(i % 2 == 0 ? value : -value);
  }
  EXPECT_GT(compared, 19000);
}

}  // namespace
