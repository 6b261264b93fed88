#pragma once

// Attribute ids the measuring objects read, and the arithmetic rules they
// share: percent factors multiply by the single-precision value nearest 0.01
// in extended precision and truncate toward zero (200 per cent of 210 twips
// gives 419).

#include <cmath>

#include "office/attr_bag.h"

namespace vynlayout {

// Character attributes.
inline constexpr DWORD kChpFontAscii = 0xE0000008;
inline constexpr DWORD kChpFontEastAsian = 0xE0000009;
inline constexpr DWORD kChpFontOther = 0xE000000A;
inline constexpr DWORD kChpSize = 0xE000000B;
inline constexpr DWORD kChpBold = 0xE000000D;
inline constexpr DWORD kChpItalic = 0xE000000E;
inline constexpr DWORD kChpSuperSub = 0xE0000016;
inline constexpr DWORD kChpCaps = 0xE0000018;
inline constexpr DWORD kChpSnapToCharGrid = 0xE0000019;
inline constexpr DWORD kChpScaling = 0xE000001A;
inline constexpr DWORD kChpSpacing = 0xE000001B;
inline constexpr DWORD kChpRaise = 0xE000001C;
inline constexpr DWORD kChpKerning = 0xE000001E;
inline constexpr DWORD kChpBorder = 0xE000001F;
inline constexpr DWORD kChpBorderType = 0xE0000020;
inline constexpr DWORD kChpBorderWidth = 0xE0000021;
inline constexpr DWORD kChpBorderColour = 0xE0000022;
inline constexpr DWORD kChpEastAsianHint = 0xE000002C;
inline constexpr DWORD kChpEastAsianLanguage = 0xE0000032;

// Paragraph attributes.
inline constexpr DWORD kPapLeftIndent = 0xE0000008;
inline constexpr DWORD kPapLineSpacing = 0xE0000009;
inline constexpr DWORD kPapSpaceBefore = 0xE000000A;
inline constexpr DWORD kPapSpaceAfter = 0xE000000B;
inline constexpr DWORD kPapAlignment = 0xE000000C;
inline constexpr DWORD kPapKeptD = 0xE000000D;
inline constexpr DWORD kPapSnapToLineGrid = 0xE000000E;
inline constexpr DWORD kPapTabs = 0x0000000F;
inline constexpr DWORD kPapSpaceDigits = 0xE0000010;
inline constexpr DWORD kPapSpaceLatin = 0xE0000011;
inline constexpr DWORD kPapFlag12 = 0xE0000012;
inline constexpr DWORD kPapRightIndent = 0xE0000014;
inline constexpr DWORD kPapWidowControl = 0xE0000015;
inline constexpr DWORD kPapKeepWithNext = 0xE0000016;
inline constexpr DWORD kPapKeepTogether = 0xE0000017;
inline constexpr DWORD kPapPageBreakBefore = 0xE0000018;
inline constexpr DWORD kPapFirstIndent = 0xE0000019;
inline constexpr DWORD kPapBaseline = 0xE000001B;
inline constexpr DWORD kPapWordWrap = 0xE000001E;
inline constexpr DWORD kPapHangingPunctuation = 0xE000001F;
inline constexpr DWORD kPapEastAsianBreak = 0xE0000021;
inline constexpr DWORD kPapList = 0xE0000024;
inline constexpr DWORD kPapListLevel = 0xE0000025;
inline constexpr DWORD kPapAutoRightIndent = 0xE0000028;
inline constexpr DWORD kPapBorderTop = 0x00000033;
inline constexpr DWORD kPapBorderBottom = 0x00000034;
inline constexpr DWORD kPapBorderLeft = 0x00000035;
inline constexpr DWORD kPapBorderRight = 0x00000036;
inline constexpr DWORD kPapBorderBetween = 0x00000037;

// Section attributes.
inline constexpr DWORD kSepGridType = 0xE000001C;
inline constexpr DWORD kSepGridCharSpacing = 0xE000001D;
inline constexpr DWORD kSepLinePitch = 0xE000001E;
inline constexpr DWORD kSepStartKind = 0xE0000008;

// Application options.
inline constexpr DWORD kOptionDefaultTab = 0xE0020001;
inline constexpr DWORD kOptionNarrowAllSpaces = 0xE0020008;
inline constexpr DWORD kOptionCompressPunctuation = 0xE0020017;

// Packed paragraph lengths: bit 31 twips, bit 30 automatic spacing.
inline constexpr DWORD kPackedTwips = 0x80000000;
inline constexpr DWORD kPackedAuto = 0x40000000;
inline constexpr LONG kAutoSpacing = 275;

// The value of an attribute in the bag, along its based-on chain, else the
// table default; 0 for a null bag.
inline AttrValue readAttr(QAttrBag* bag, DWORD id) {
  if (!bag) return 0;
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}
inline LONG readLong(QAttrBag* bag, DWORD id) { return static_cast<LONG>(readAttr(bag, id)); }
inline DWORD readDword(QAttrBag* bag, DWORD id) { return static_cast<DWORD>(readAttr(bag, id)); }

// The signed 30-bit value of a packed length.
inline LONG packedValue(DWORD packed) { return static_cast<LONG>(packed << 2) >> 2; }
inline bool packedIsTwips(DWORD packed) { return (packed & kPackedTwips) != 0; }

// value × 0.01 as the layout computes percent factors.
inline long double percentOf(long double value) { return value * static_cast<long double>(0.01f); }
inline LONG truncToLong(long double value) { return static_cast<LONG>(std::trunc(value)); }

// ceilTo(v, p) = (v / p + (v % p != 0)) × p; a pitch of 0 or less leaves v.
inline LONG ceilTo(LONG value, LONG pitch) {
  if (pitch <= 0) return value;
  return (value / pitch + (value % pitch != 0 ? 1 : 0)) * pitch;
}

}  // namespace vynlayout
