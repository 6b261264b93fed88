// Arithmetic and comparisons on doubles under one relative tolerance, EPS,
// taken of the FIRST operand's magnitude (of the candidate integer for floor
// and ceiling), so that 0.1 + 0.2 - 0.3 is exactly 0 and MOD, INT and ROUND
// are not pushed to a neighbouring integer by a last-bit difference.

#include <bit>
#include <cmath>
#include <cstdint>

#include "nyxalgo.h"

namespace nyxalgo {
namespace {

constexpr double kEps = 5e-16;
// Sine, cosine and tangent refuse arguments above 2^63.
constexpr double kTrigLimit = 9223372036854775808.0;

bool near(double x, double y) {
  if (!(x < y) && !(x > y)) return true;  // equal, or unordered (a NaN)
  return std::fabs(x - y) < std::fabs(x) * kEps;
}

bool oppositeSigns(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }
bool sameSigns(double a, double b) { return (a < 0 && b < 0) || (a > 0 && b > 0); }

// A finite value divided by an infinity: NaN whose sign bit tells whether
// the operands' signs differ.
double finiteOverInfinity(double a, double b) {
  bool negative = std::signbit(a) != std::signbit(b);
  return std::bit_cast<double>(negative ? 0xFFF8000000000000ull : 0x7FF8000000000000ull);
}

// floor(q), or the next integer when q is within EPS of it.
double tolerantFloor(double q) {
  double f = std::floor(q);
  double g = f + 1;
  if (g != q && std::fabs(g - q) >= std::fabs(g) * kEps) return f;
  return g;
}

// The remainder shared by both MOD flavours; `sign` picks whose sign
// the result takes.
enum class RemainderSign { Dividend, Divisor };

double remainder(double a, double b, RemainderSign sign) {
  if (b == 0) return std::bit_cast<double>(0xFFF8000000000000ull);
  double q = std::isfinite(a) && std::isinf(b) ? finiteOverInfinity(a, b) : a / b;
  double p = tolerantFloor(q) * b;
  if (sameSigns(a, p) && (p == a || std::fabs(a - p) < std::fabs(a) * kEps)) return 0.0;
  double r = a - p;
  double s = sign == RemainderSign::Dividend ? a : b;
  if (r == 0 || sameSigns(r, s)) return r;
  double magnitude = std::fabs(b);
  if (s > 0) {
    if (oppositeSigns(r, magnitude) && (r == -magnitude || std::fabs(r + magnitude) < std::fabs(r) * kEps))
      return 0.0;
    return r + magnitude;
  }
  if (sameSigns(r, magnitude) && (r == magnitude || std::fabs(r - magnitude) < std::fabs(r) * kEps)) return 0.0;
  return r - magnitude;
}

// The generator behind dbl_rand: a linear congruential generator per
// thread, started from seed 1, 15 bits per draw, so RAND() stays below 1
// and a thread's sequence is the same in every run.
class RandomSource {
 public:
  int next15() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
  }

 private:
  std::uint32_t m_state = 1;
};

RandomSource& randomSource() {
  thread_local RandomSource source;
  return source;
}

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

BYTE dbl_eq(const double* a, const double* b) { return near(*a, *b) ? 1 : 0; }
BYTE dbl_ne(const double* a, const double* b) { return near(*a, *b) ? 0 : 1; }
BYTE dbl_lt(const double* a, const double* b) { return *a < *b && !near(*a, *b) ? 1 : 0; }
BYTE dbl_le(const double* a, const double* b) { return *a > *b && !near(*a, *b) ? 0 : 1; }
BYTE dbl_gt(const double* a, const double* b) { return *a > *b && !near(*a, *b) ? 1 : 0; }
BYTE dbl_ge(const double* a, const double* b) { return *a < *b && !near(*a, *b) ? 0 : 1; }

double dbl_add(const double* a, const double* b) {
  double x = *a, y = *b;
  if (oppositeSigns(x, y) && (x == -y || std::fabs(x + y) < std::fabs(x) * kEps)) return 0.0;
  return x + y;
}

double dbl_sub(const double* a, const double* b) {
  if (sameSigns(*a, *b) && near(*a, *b)) return 0.0;
  return *a - *b;
}

double dbl_mul(const double* a, const double* b) { return *a * *b; }

double dbl_div(const double* a, const double* b) {
  if (std::isfinite(*a) && std::isinf(*b)) return finiteOverInfinity(*a, *b);
  return *a / *b;
}

double dbl_mod(const double* a, const double* b) { return remainder(*a, *b, RemainderSign::Dividend); }
double dbl_mod2(const double* a, const double* b) { return remainder(*a, *b, RemainderSign::Divisor); }

double dbl_round(const double* value, int digits) {
  double x = *value;
  if (x == 0 || digits < -308) return 0.0;
  if (!std::isfinite(x)) return x;
  // The guard and the exponent use |x|, so rounding is symmetric about 0.
  double magnitude = std::fabs(x);
  if (digits >= 0 && magnitude > 1e16) return x;
  int e = static_cast<int>(std::floor(std::log10(magnitude)));
  if (magnitude / std::pow(10.0, e) > 10) ++e;
  if (digits > 307 - e) digits = 307 - e;
  // The tolerant floor keeps 1.005 and 0.285 (scaled 100.49999999999999 and
  // 28.499999999999996) from rounding down.
  double p = std::pow(10.0, digits);
  double rounded = tolerantFloor(magnitude * p + 0.5) / p;
  return x < 0 ? -rounded : rounded;
}

double dbl_floor(const double* x) { return tolerantFloor(*x); }

double dbl_ceil(const double* x) {
  double c = std::ceil(*x);
  double g = c - 1;
  if (g != *x && std::fabs(g - *x) >= std::fabs(g) * kEps) return c;
  return g;
}

double dbl_rand() { return randomSource().next15() * (1.0 / 32768.0); }

double dbl_sin(const double* x) {
  if (*x > kTrigLimit) return std::bit_cast<double>(0x7FFFFFFFFFFFFFFFull);
  return std::sin(*x);
}

double dbl_cos(const double* x) {
  if (*x > kTrigLimit) return std::bit_cast<double>(0x7FFFFFFFFFFFFFFFull);
  return std::cos(*x);
}

double dbl_tan(const double* x) {
  if (*x > kTrigLimit) return *x;
  return std::tan(*x);
}
