// Math and trigonometry: the functions of one number, of two numbers, RAND
// and POWER.

#include <cmath>

#include "sheet/functions/coercion.h"
#include "sheet/functions/element_rules.h"
#include "sheet/functions/function_entries.h"

namespace nyxfuncs {
namespace {

// Pi and e with fourteen decimals, as the functions use them.
constexpr double kPi14 = 3.14159265358979;
constexpr double kE14 = 2.71828182845904;
constexpr double kRadiansPerDegree = 0.017453292519943278;
constexpr double kDegreesPerRadian = 57.29577951308238;

// r or an error code.
struct Outcome {
  double value = 0.0;
  int error = 0;
};
Outcome Value(double value) { return {value, 0}; }
Outcome Error(int code) { return {0.0, code}; }

HRESULT Finish(const Outcome& outcome, ExecToken** result) {
  if (outcome.error > 0) return CreateErrorToken(static_cast<DWORD>(outcome.error), result);
  return NumberResult(outcome.value, result);
}

bool Less(double a, double b) { return dbl_lt(&a, &b) != 0; }
bool Greater(double a, double b) { return dbl_gt(&a, &b) != 0; }

Outcome OddEven(double x, bool odd) {
  double magnitude = std::fabs(x);
  double p = dbl_floor(&magnitude);
  const double two = 2.0;
  double parity = dbl_mod(&p, &two);
  double r;
  if ((parity == 0) == odd) r = p + 1;
  else if (p < magnitude) r = p + 2;
  else r = p;
  return Value(x < 0 ? -r : r);
}

Outcome Fact(double x) {
  if (x < 0) return Error(kTokenErrorNum);
  double n = dbl_floor(&x);
  double r = 1.0;
  for (double i = 1.0; i <= n; i += 1.0) {
    r = dbl_mul(&r, &i);
    if (!std::isfinite(r)) return Error(kTokenErrorNum);
  }
  return Value(r);
}

using OneNumber = Outcome (*)(double);

const OneNumber kOneNumber[] = {
    [](double x) { return Value(std::fabs(x)); },                                                   // ABS
    [](double x) { return Less(x, -1) || Greater(x, 1) ? Error(kTokenErrorNum) : Value(std::acos(x)); },  // ACOS
    [](double x) { return Less(x, -1) || Greater(x, 1) ? Error(kTokenErrorNum) : Value(std::asin(x)); },  // ASIN
    [](double x) { return Value(std::atan(x)); },                                                   // ATAN
    [](double x) { return Value(dbl_cos(&x)); },                                                    // COS
    [](double x) { return Value(std::cosh(x)); },                                                   // COSH
    [](double x) { double k = kDegreesPerRadian; return Value(dbl_mul(&x, &k)); },                  // DEGREES
    [](double x) { return OddEven(x, false); },                                                     // EVEN
    [](double x) { return Value(std::pow(kE14, x)); },                                              // EXP
    [](double x) { return Fact(x); },                                                               // FACT
    [](double x) { return Value(dbl_floor(&x)); },                                                  // INT
    [](double x) {                                                                                  // LN
      if (x <= 0) return Error(kTokenErrorNum);
      double a = std::log10(x), b = std::log10(kE14);
      return Value(dbl_div(&a, &b));
    },
    [](double x) { return x <= 0 ? Error(kTokenErrorNum) : Value(std::log10(x)); },                 // LOG10
    [](double x) { return OddEven(x, true); },                                                      // ODD
    [](double x) { double k = kRadiansPerDegree; return Value(dbl_mul(&x, &k)); },                  // RADIANS
    [](double x) { return Value(x > 0 ? 1.0 : (x == 0 ? 0.0 : -1.0)); },                            // SIGN
    [](double x) { return Value(dbl_sin(&x)); },                                                    // SIN
    [](double x) { return Value(std::sinh(x)); },                                                   // SINH
    [](double x) { return x < 0 ? Error(kTokenErrorNum) : Value(std::sqrt(x)); },                   // SQRT
    [](double x) {                                                                                  // SQRTPI
      if (x < 0) return Error(kTokenErrorNum);
      double k = kPi14;
      return Value(std::sqrt(dbl_mul(&x, &k)));
    },
    [](double x) { return Value(dbl_tan(&x)); },                                                    // TAN
    [](double x) { return Value(std::tanh(x)); },                                                   // TANH
};

enum OneNumberIndex {
  kAbs, kAcos, kAsin, kAtan, kCos, kCosh, kDegrees, kEven, kExp, kFact, kInt, kLn, kLog10, kOdd, kRadians, kSign,
  kSin, kSinh, kSqrt, kSqrtPi, kTan, kTanh
};

HRESULT RunOneNumber(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context, int which) {
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  double x = 0.0;
  int status = 0;
  HRESULT hr = ReadNumberArgument(arguments, 0, context, &x, &status);
  if (FAILED(hr)) return hr;
  if (status > 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return Finish(kOneNumber[which](x), result);
}

// Reads the numbers of a two-number function in the order given; the check
// runs as soon as its values are known.
class TwoNumbers {
 public:
  TwoNumbers(IExecTokenVector* arguments, INYX_BookCalcContext* context) : m_arguments(arguments), m_context(context) {}
  // Argument index into value; false when an error (or a failure) ends it.
  bool Read(LONG index, double* value) {
    int status = 0;
    m_hr = ReadNumberArgument(m_arguments, index, m_context, value, &status);
    if (FAILED(m_hr)) return false;
    if (status > 0) m_outcome = Error(status);
    return status <= 0;
  }
  bool Has(LONG index) const { return ArgumentCount(m_arguments) > index; }
  HRESULT Done(ExecToken** result) { return FAILED(m_hr) ? m_hr : Finish(m_outcome, result); }
  Outcome m_outcome;

 private:
  IExecTokenVector* m_arguments;
  INYX_BookCalcContext* m_context;
  HRESULT m_hr = S_OK;
};

#define TWO_NUMBER_PROLOGUE                                          \
  (void)position;                                                    \
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG; \
  TwoNumbers two(arguments, context);                                \
  Outcome& out = two.m_outcome

}  // namespace

#define ONE_NUMBER_ENTRY(name, index)                  \
  NYXFUNCS_ENTRY(name) {                               \
    (void)position;                                    \
    return RunOneNumber(arguments, result, context, index); \
  }
ONE_NUMBER_ENTRY(FunctionAbs, kAbs)
ONE_NUMBER_ENTRY(FunctionAcos, kAcos)
ONE_NUMBER_ENTRY(FunctionAsin, kAsin)
ONE_NUMBER_ENTRY(FunctionAtan, kAtan)
ONE_NUMBER_ENTRY(FunctionCos, kCos)
ONE_NUMBER_ENTRY(FunctionCosh, kCosh)
ONE_NUMBER_ENTRY(FunctionDegrees, kDegrees)
ONE_NUMBER_ENTRY(FunctionEven, kEven)
ONE_NUMBER_ENTRY(FunctionExp, kExp)
ONE_NUMBER_ENTRY(FunctionFact, kFact)
ONE_NUMBER_ENTRY(FunctionInt, kInt)
ONE_NUMBER_ENTRY(FunctionLn, kLn)
ONE_NUMBER_ENTRY(FunctionLog10, kLog10)
ONE_NUMBER_ENTRY(FunctionOdd, kOdd)
ONE_NUMBER_ENTRY(FunctionRadians, kRadians)
ONE_NUMBER_ENTRY(FunctionSign, kSign)
ONE_NUMBER_ENTRY(FunctionSin, kSin)
ONE_NUMBER_ENTRY(FunctionSinh, kSinh)
ONE_NUMBER_ENTRY(FunctionSqrt, kSqrt)
ONE_NUMBER_ENTRY(FunctionSqrtPi, kSqrtPi)
ONE_NUMBER_ENTRY(FunctionTan, kTan)
ONE_NUMBER_ENTRY(FunctionTanh, kTanh)
#undef ONE_NUMBER_ENTRY

NYXFUNCS_ENTRY(FunctionLog) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, base = 10.0;
  if (two.Read(0, &number)) {
    if (number <= 0) {
      out = Error(kTokenErrorNum);
    } else if (!two.Has(1) || two.Read(1, &base)) {
      if (base <= 0) out = Error(kTokenErrorNum);
      else if (base == 1) out = Error(kTokenErrorDiv0);
      else {
        double a = std::log10(number), b = std::log10(base);
        out = Value(dbl_div(&a, &b));
      }
    }
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionPower) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, power = 0.0;
  if (two.Read(0, &number) && two.Read(1, &power)) {
    if (number == 0 && power == 0) out = Error(kTokenErrorNum);
    else if (number == 0 && power < 0) out = Error(kTokenErrorDiv0);
    else out = Value(std::pow(number, power));
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionRound) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, digits = 0.0;
  if (two.Read(0, &number) && two.Read(1, &digits)) out = Value(dbl_round(&number, TruncateToInt(digits)));
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionMod) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, divisor = 0.0;
  if (two.Read(0, &number) && two.Read(1, &divisor))
    out = divisor == 0 ? Error(kTokenErrorDiv0) : Value(dbl_mod2(&number, &divisor));
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionDiv) {
  TWO_NUMBER_PROLOGUE;
  double dividend = 0.0, divisor = 0.0;
  if (two.Read(1, &divisor)) {
    if (divisor == 0) out = Error(kTokenErrorDiv0);
    else if (two.Read(0, &dividend)) out = Value(dbl_div(&dividend, &divisor));
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionRandBetween) {
  TWO_NUMBER_PROLOGUE;
  double bottom = 0.0, top = 0.0;
  if (two.Read(0, &bottom) && two.Read(1, &top)) {
    // Whole bounds inside the given ones, each value of them equally likely.
    double low = dbl_ceil(&bottom), high = dbl_floor(&top);
    if (low > high) {
      out = Error(kTokenErrorNum);
    } else {
      double u = dbl_rand();
      out = Value(low + std::floor(u * (high - low + 1)));
    }
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionTrunc) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, digits = 0.0;
  if (two.Read(0, &number) && (!two.Has(1) || two.Read(1, &digits))) {
    double p = std::fabs(number);
    double h = std::pow(10.0, TruncateToInt(digits));
    if (!std::isfinite(h)) {
      out = Value(number);
    } else {
      double scaled = dbl_mul(&p, &h);
      double floored = dbl_floor(&scaled);
      double r = dbl_div(&floored, &h);
      out = Value(number < 0 ? -r : r);
    }
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionAtan2) {
  TWO_NUMBER_PROLOGUE;
  double x = 0.0, y = 0.0;
  if (two.Read(0, &x) && two.Read(1, &y))
    out = x == 0 && y == 0 ? Error(kTokenErrorDiv0) : Value(std::atan2(y, x));
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionFloor) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, significance = 0.0;
  if (two.Read(0, &number) && two.Read(1, &significance)) {
    if (significance == 0 && number != 0) out = Error(kTokenErrorDiv0);
    else if (number * significance < 0) out = Error(kTokenErrorNum);
    else if (significance == 0) out = Value(0.0);
    else {
      double m = dbl_mod(&number, &significance);
      out = Value(m == 0 ? number : dbl_sub(&number, &m));
    }
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionCeiling) {
  TWO_NUMBER_PROLOGUE;
  double number = 0.0, significance = 0.0;
  if (two.Read(0, &number) && two.Read(1, &significance)) {
    if (significance == 0) out = Value(0.0);
    else if (number * significance < 0) out = Error(kTokenErrorNum);
    else {
      double m = dbl_mod(&number, &significance);
      if (m == 0) {
        out = Value(number);
      } else {
        double r = dbl_sub(&number, &m);
        out = Value(dbl_add(&r, &significance));
      }
    }
  }
  return two.Done(result);
}

NYXFUNCS_ENTRY(FunctionRand) {
  (void)arguments, (void)context, (void)position;
  if (result == nullptr) return E_INVALIDARG;
  return NumberResult(dbl_rand(), result);
}

}  // namespace nyxfuncs
