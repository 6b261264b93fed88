#include "sheet/tokens/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/base/hresult.h"

namespace nyxalgo {
namespace {

constexpr int kSignificantDigits = 15;
// Decimals beyond this many are zeros for every double.
constexpr int kMostDecimals = 400;

struct Scientific {
  std::string digits;  // significant digits, no point
  int exponent;        // value = d.ddd x 10^exponent
};

// The magnitude rounded to `count` significant digits (count >= 1).
Scientific scientific(double magnitude, int count) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1);
  std::string text(buffer, result.ptr);
  size_t e = text.find('e');
  Scientific s;
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') s.digits.push_back(text[i]);
  s.exponent = std::stoi(text.substr(e + 1));
  return s;
}

// Fixed notation of a finite magnitude with `decimals` decimals and at most
// 15 significant digits.
std::string fixedDigits(double magnitude, int decimals) {
  decimals = std::clamp(decimals, 0, kMostDecimals);
  if (magnitude == 0) return decimals > 0 ? "0." + std::string(decimals, '0') : "0";
  Scientific s = scientific(magnitude, kSignificantDigits);
  long wanted = static_cast<long>(s.exponent) + 1 + decimals;
  if (wanted < kSignificantDigits) {
    // Rounding at the last decimal keeps the digit count within 15.
    std::string text(static_cast<size_t>(std::max(s.exponent, 0)) + decimals + 32, '\0');
    auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed, decimals);
    text.resize(static_cast<size_t>(result.ptr - text.data()));
    return text;
  }
  std::string integer, fraction;
  if (s.exponent >= 0) {
    size_t integerDigits = static_cast<size_t>(s.exponent) + 1;
    integer = s.digits.substr(0, std::min(integerDigits, s.digits.size()));
    if (integerDigits > s.digits.size()) integer.append(integerDigits - s.digits.size(), '0');
    if (integerDigits < s.digits.size()) fraction = s.digits.substr(integerDigits);
  } else {
    integer = "0";
    fraction = std::string(static_cast<size_t>(-s.exponent - 1), '0') + s.digits;
  }
  fraction.resize(static_cast<size_t>(decimals), '0');
  return decimals > 0 ? integer + "." + fraction : integer;
}

void stripZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

std::string signOf(double value, int plus) {
  if (std::signbit(value) && value != 0) return "-";
  if (std::isnan(value) && std::signbit(value)) return "-";
  return plus ? "+" : "";
}

std::string nonFinite(double value, int plus) {
  if (std::isinf(value)) return signOf(value, plus) + "1.#INF";
  bool quiet = (std::bit_cast<std::uint64_t>(value) & 0x0008000000000000ull) != 0;
  return signOf(value, plus) + (quiet ? "1.#QNAN" : "1.#SNAN");
}

HRESULT deliver(const std::string& text, OLECHAR* buffer, int capacity, int* length, HRESULT result) {
  if (buffer != nullptr && capacity > 0) {
    size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
    for (size_t i = 0; i < n; ++i) buffer[i] = static_cast<OLECHAR>(text[i]);
    buffer[n] = 0;
  }
  if (length != nullptr) *length = static_cast<int>(text.size());
  return result;
}

}  // namespace

HRESULT formatFixed(double value, int decimals, OLECHAR* buffer, int capacity, int plus, int strip,
                    int /*exponentFlags*/, int* length) {
  if (!std::isfinite(value)) return deliver(nonFinite(value, plus), buffer, capacity, length, E_FAIL);
  std::string text = fixedDigits(std::fabs(value), decimals);
  if (strip) stripZeros(text);
  return deliver(signOf(value, plus) + text, buffer, capacity, length, S_OK);
}

HRESULT formatGeneral(double value, int digits, OLECHAR* buffer, int capacity, int plus, int strip,
                      int exponentFlags, int* length) {
  if (!std::isfinite(value)) return deliver(nonFinite(value, plus), buffer, capacity, length, E_FAIL);
  digits = std::clamp(digits, 1, kMostDecimals);
  double magnitude = std::fabs(value);
  int produced = std::min(digits, kSignificantDigits);
  Scientific s = magnitude == 0 ? Scientific{std::string(static_cast<size_t>(produced), '0'), 0}
                                : scientific(magnitude, produced);
  std::string text;
  if (s.exponent < -4 || s.exponent >= digits) {
    std::string mantissa = s.digits.substr(0, 1);
    if (digits > 1) mantissa += "." + s.digits.substr(1) + std::string(static_cast<size_t>(digits - produced), '0');
    if (strip) stripZeros(mantissa);
    std::string exponent = std::to_string(std::abs(s.exponent));
    if ((exponentFlags & 4) != 0 && exponent.size() < 2) exponent.insert(0, "0");
    const char* expSign = s.exponent < 0 ? "-" : ((exponentFlags & 8) != 0 ? "" : "+");
    text = mantissa + ((exponentFlags & 1) != 0 ? "E" : "e") + expSign + exponent;
  } else {
    text = fixedDigits(magnitude, digits - (s.exponent + 1));
    if (strip) stripZeros(text);
  }
  return deliver(signOf(value, plus) + text, buffer, capacity, length, S_OK);
}

}  // namespace nyxalgo
