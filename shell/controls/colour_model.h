#pragma once

// Colour values of the controls and their conversions.
//
// A TColor is 0x00BBGGRR; values with the top byte 0xFF are system
// colours (index in the low byte), resolved through the system colour
// table; clNone (0x1FFFFFFF) means "no colour". The pickers also use two
// packed forms: RGB as 0xRRGGBB and HSL as 0xHHSSLL, each part 0..255
// (hue 0..255 is one turn of the colour circle).

#include <cstdint>
#include <functional>

#include "platform/base/types.h"

namespace shell {

using TColor = uint32_t;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clScrollBar = 0xFF000000;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowFrame = 0xFF000006;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor cl3DDkShadow = 0xFF000015;
constexpr TColor cl3DLight = 0xFF000016;
constexpr TColor clGradientInactiveCaption = 0xFF00001C;

constexpr bool IsSystemColor(TColor color) { return (color & 0xFF000000u) == 0xFF000000u; }

// The table system colours are read from; the Qt binding may install one
// taken from the application palette. Null restores the platform's table.
void SetSystemColorResolver(std::function<COLORREF(int index)> resolver);
// A system colour resolved to 0x00BBGGRR; other colours as they are.
TColor ColorToRGB(TColor color);

// TColor <-> packed 0xRRGGBB (the outer bytes swapped).
constexpr uint32_t SwapRedBlue(uint32_t value) {
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}
inline uint32_t ColorToPackedRGB(TColor color) { return SwapRedBlue(ColorToRGB(color) & 0xFFFFFF); }
constexpr TColor PackedRGBToColor(uint32_t rgb) { return SwapRedBlue(rgb & 0xFFFFFF); }

constexpr uint32_t PackTriple(int a, int b, int c) {
  return (static_cast<uint32_t>(a & 0xFF) << 16) | (static_cast<uint32_t>(b & 0xFF) << 8) |
         static_cast<uint32_t>(c & 0xFF);
}
constexpr int TripleHigh(uint32_t v) { return (v >> 16) & 0xFF; }
constexpr int TripleMid(uint32_t v) { return (v >> 8) & 0xFF; }
constexpr int TripleLow(uint32_t v) { return v & 0xFF; }

// The HSL model on 0..255 parts, every result rounded to the nearest
// integer (halves to the even neighbour).
uint32_t RGBToHSL(uint32_t packedRgb);
uint32_t HSLToRGB(uint32_t packedHsl);

// [v]: v rounded to the nearest integer, halves to the even neighbour.
int RoundEven(double v);

}  // namespace shell
