#include "writer/model/formatting/units.h"

#include <cmath>

#include "writer/formatting.h"

namespace vyn {
namespace {

struct WidthPair {
  LONG automation;
  DWORD twips;
};
constexpr WidthPair kWidths[] = {{2, 5}, {4, 10}, {6, 15}, {8, 20}, {12, 30}, {18, 45}, {24, 60}, {36, 90}, {48, 120}};

constexpr DWORD kAmountMask = 0x3FFFFFFF;

}  // namespace

DWORD colorToStored(LONG color, DWORD automatic) {
  if (color == vynColorAutomatic) return automatic;
  DWORD bgr = static_cast<DWORD>(color);
  DWORD red = bgr & 0xFF, green = (bgr >> 8) & 0xFF, blue = (bgr >> 16) & 0xFF;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

LONG colorFromStored(DWORD stored) {
  if (stored <= 0x00FFFFFF) return vynColorAutomatic;
  DWORD red = (stored >> 16) & 0xFF, green = (stored >> 8) & 0xFF, blue = stored & 0xFF;
  return static_cast<LONG>(red | (green << 8) | (blue << 16));
}

DWORD lineWidthToStored(LONG width) {
  for (const WidthPair& w : kWidths)
    if (w.automation == width) return w.twips;
  return 20;
}

LONG lineWidthFromStored(DWORD twips) {
  for (const WidthPair& w : kWidths)
    if (w.twips == twips) return w.automation;
  return VYN_UNDEFINED;
}

LONG pointsToTwips(float points) {
  if (points < 0) return -static_cast<LONG>(std::trunc(-points * 20.0f + 0.01f));
  return static_cast<LONG>(std::trunc(points * 20.0f + 0.01f));
}

float twipsToPoints(LONG twips) {
  if (twips < 0) return -(static_cast<float>(-static_cast<LONGLONG>(twips)) * 0.05f);
  return static_cast<float>(twips) * 0.05f;
}

DWORD measureFromPoints(float points) {
  if (std::fabs(points) < 0.01f) return 0x80000000u;
  return 0x80000000u | (static_cast<DWORD>(pointsToTwips(points)) & kAmountMask);
}

DWORD measureFromCharacters(float characters) {
  if (std::fabs(characters) < 0.01f) return 0x80000000u;
  return static_cast<DWORD>(static_cast<LONG>(std::trunc(characters * 100.0f))) & kAmountMask;
}

DWORD measureFromLines(float lines) { return measureFromCharacters(lines); }

LONG measureAmount(DWORD measure) {
  DWORD amount = measure & kAmountMask;
  if (amount & 0x20000000u) amount |= 0xC0000000u;  // sign of the 30-bit amount
  return static_cast<LONG>(amount);
}

float measureToPoints(DWORD measure) { return twipsToPoints(measureAmount(measure)); }

float measureToUnits(DWORD measure) { return static_cast<float>(measureAmount(measure)) * 0.01f; }

DWORD lineSpacingMultiple(float lines) {
  DWORD amount = static_cast<DWORD>(std::trunc((lines + 0.004f) * 100.0f));
  return amount * 8 + 5;
}

LONG boolFromStored(LONG stored) {
  if (stored == VYN_UNDEFINED) return VYN_UNDEFINED;
  return stored != 0 ? -1 : 0;
}

}  // namespace vyn
