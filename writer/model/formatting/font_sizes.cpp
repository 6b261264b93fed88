#include "writer/model/formatting/font_sizes.h"

#include <cmath>

namespace vyn {
namespace {

constexpr float kFontSizeSteps[] = {1,  2,  3,  4,  5,  5.5f, 6.5f, 7.5f, 8,  9,  10, 10.5f, 11,
                                    12, 14, 16, 18, 20, 22,   24,   26,   28, 36, 48, 72,    80};
constexpr float kLastStep = 80;

}  // namespace

float GrowFontSize(float size) {
  if (size < 1) return 1;
  if (size >= kLastStep) return std::trunc((size + 10) * 0.1f) * 10;
  for (float step : kFontSizeSteps) {
    if (step > size) return step;
  }
  return kLastStep;
}

float ShrinkFontSize(float size) {
  if (size <= 1) return 1;
  if (size > kLastStep) return std::trunc((size - 10) * 0.1f) * 10;
  float below = 1;
  for (float step : kFontSizeSteps) {
    if (step >= size) break;
    below = step;
  }
  return below;
}

}  // namespace vyn
