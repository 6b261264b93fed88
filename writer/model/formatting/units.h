#pragma once

// Conversions between automation values and stored attribute values.
//
// Colours: automation colours are VynColor values 0x00BBGGRR or
// vynColorAutomatic; stored colours are 0xFFRRGGBB, or references at or below
// 0x00FFFFFF (8 automatic, 0x00FFFFFF no colour) that read back as automatic.
// Lengths are stored in twips; automation lengths are points. Border widths
// travel as eighths of a point (VynLineWidth) and are stored in twips.

#include "platform/base/types.h"

namespace vyn {

// vynColorAutomatic becomes `automatic`; otherwise 0x00BBGGRR -> 0xFFRRGGBB
// (the automation value's top byte is ignored).
DWORD colorToStored(LONG color, DWORD automatic = 8);
// A real colour -> 0x00BBGGRR; any reference -> vynColorAutomatic.
LONG colorFromStored(DWORD stored);

// The nine VynLineWidth values map to 5 ... 120 twips; any other automation
// value stores 20; any other stored value reads VYN_UNDEFINED.
DWORD lineWidthToStored(LONG width);
LONG lineWidthFromStored(DWORD twips);

// trunc(points * 20 + 0.01), towards zero; negative values mirror it.
LONG pointsToTwips(float points);
float twipsToPoints(LONG twips);

// Paragraph measures: absolute (twips, bit 31) or relative (hundredths of a
// character or line). A magnitude below 0.01 stores 0x80000000, absolute zero.
DWORD measureFromPoints(float points);
DWORD measureFromCharacters(float characters);
DWORD measureFromLines(float lines);
// The signed 30-bit amount and whether it is in twips.
LONG measureAmount(DWORD measure);
inline bool measureIsTwips(DWORD measure) { return (measure & 0x80000000u) != 0; }
inline bool measureIsAutomatic(DWORD measure) { return (measure & 0x40000000u) != 0; }
// Read back: an absolute measure in points (amount * 0.05), a relative one in
// characters or lines (amount * 0.01).
float measureToPoints(DWORD measure);
float measureToUnits(DWORD measure);

// Line spacing (paragraph attribute 9): amount * 8 + mode. A multiple of m
// lines stores trunc((m + 0.004) * 100) hundredths in mode 5.
DWORD lineSpacingMultiple(float lines);
inline constexpr DWORD kLineSpacingSingle = 805, kLineSpacingOneAndHalf = 1205, kLineSpacingDouble = 1605;

// Booleans: a stored 0/1 reads as 0 or -1 (VYN_UNDEFINED passes through);
// any non-zero 16-bit value stores 1.
LONG boolFromStored(LONG stored);
inline DWORD boolToStored(LONG value) { return static_cast<SHORT>(value) != 0 ? 1 : 0; }

}  // namespace vyn
