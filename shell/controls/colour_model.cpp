#include "shell/controls/colour_model.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"

namespace shell {
namespace {

std::function<COLORREF(int)>& resolver() {
  static std::function<COLORREF(int)> value;
  return value;
}

double hueToChannel(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

// num / den (both not negative, den above 0) rounded half to even.
int roundRatio(int64_t num, int64_t den) {
  int64_t q = num / den;
  const int64_t twice = 2 * (num % den);
  if (twice > den || (twice == den && (q & 1))) ++q;
  return static_cast<int>(q);
}

int toByte(double v) { return std::clamp(RoundEven(v), 0, 255); }

}  // namespace

int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void SetSystemColorResolver(std::function<COLORREF(int)> value) { resolver() = std::move(value); }

TColor ColorToRGB(TColor color) {
  if (!IsSystemColor(color)) return color;
  const int index = static_cast<int>(color & 0xFF);
  const COLORREF resolved = resolver() ? resolver()(index) : GetSysColor(index);
  return resolved & 0xFFFFFF;
}

uint32_t RGBToHSL(uint32_t packedRgb) {
  // Exact rational arithmetic on the 0..255 parts, so that halves round
  // to the even neighbour as they should and never by a float's error.
  const int64_t r = TripleHigh(packedRgb), g = TripleMid(packedRgb), b = TripleLow(packedRgb);
  const int64_t maxC = std::max({r, g, b}), minC = std::min({r, g, b});
  const int64_t sum = maxC + minC, d = maxC - minC;
  const int lightness = roundRatio(sum, 2);
  if (d == 0) return PackTriple(0, 0, lightness);
  const int saturation = roundRatio(255 * d, sum <= 255 ? sum : 510 - sum);
  int64_t segment = 0;  // hue x 6d
  if (maxC == r) {
    segment = (g - b) + (g < b ? 6 * d : 0);
  } else if (maxC == g) {
    segment = (b - r) + 2 * d;
  } else {
    segment = (r - g) + 4 * d;
  }
  return PackTriple(std::clamp(roundRatio(255 * segment, 6 * d), 0, 255), std::clamp(saturation, 0, 255), lightness);
}

uint32_t HSLToRGB(uint32_t packedHsl) {
  const double h = TripleHigh(packedHsl) / 255.0, s = TripleMid(packedHsl) / 255.0, l = TripleLow(packedHsl) / 255.0;
  if (s == 0) {
    const int grey = toByte(l * 255);
    return PackTriple(grey, grey, grey);
  }
  const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const double p = 2 * l - q;
  return PackTriple(toByte(hueToChannel(p, q, h + 1.0 / 3) * 255), toByte(hueToChannel(p, q, h) * 255),
                    toByte(hueToChannel(p, q, h - 1.0 / 3) * 255));
}

}  // namespace shell
