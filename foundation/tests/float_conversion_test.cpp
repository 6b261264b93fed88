#include <gtest/gtest.h>

#include <string>

#include "foundation/float_conversion.h"

namespace {

struct DigitCase {
  double value;
  long long count;
  qjv::DigitCount kind;
  std::string digits;
  int exponent;
};

TEST(FloatConversionTest, GeneratesRoundedDigitsAndThePointPosition) {
  using qjv::DigitCount;
  const DigitCase cases[] = {
      {1234.5, 3, DigitCount::Total, "123", 4},
      {1234.5, 5, DigitCount::Total, "12345", 4},  // the 0 after the last digit rounds nothing
      {0.05, 2, DigitCount::Total, "50", -1},
      {0.0625, 2, DigitCount::AfterPoint, "6", -1},  // 0.06|25: one digit after the leading zero
      {9.96, 1, DigitCount::AfterPoint, "100", 2},   // carry: one more digit, point moves
      {0.6, 0, DigitCount::AfterPoint, "1", 1},
      {0.04, 0, DigitCount::AfterPoint, "", -1},  // fewer than zero digits asked for
      {999.9, 3, DigitCount::Total, "100", 4},
      {0.0, 3, DigitCount::Total, "000", 0},
      {1048576.0, 6, DigitCount::Total, "104858", 7},
      {18446744073709551616.0, 20, DigitCount::Total, "18446744073709551616", 20},  // 2^64, exact
  };
  for (const DigitCase& c : cases) {
    qjv::DecimalDigits out;
    qjv::generateDigits(c.value, c.count, c.kind, out);
    EXPECT_EQ(std::string(out.digits, static_cast<size_t>(out.length)), c.digits) << c.value;
    EXPECT_EQ(out.exponent, c.exponent) << c.value;
  }
}

TEST(FloatConversionTest, DigitsPastTheLimitAreZeros) {
  qjv::DecimalDigits out;
  qjv::generateDigits(1.0 / 3.0, 500, qjv::DigitCount::Total, out);
  EXPECT_EQ(out.length, qjv::kMaxGeneratedDigits);
  EXPECT_EQ(out.at(0), '3');
  EXPECT_EQ(out.at(qjv::kMaxGeneratedDigits), '0');
  EXPECT_EQ(out.at(499), '0');
}

}  // namespace
