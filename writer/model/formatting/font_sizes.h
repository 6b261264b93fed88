#pragma once

// The font size steps of Grow and Shrink, in points: 1, 2, 3, 4, 5, 5.5,
// 6.5, 7.5, 8, 9, 10, 10.5, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48,
// 72, 80; above 80 points the step is 10 points.

namespace vyn {

// Below 1: 1; below 80: the first step above size; from 80: the next ten.
float GrowFontSize(float size);
// 1 or less: 1; up to 80: the last step below size; above 80: ten less.
float ShrinkFontSize(float size);

}  // namespace vyn
