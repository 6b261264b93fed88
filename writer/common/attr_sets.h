#pragma once

// The word processor's three attribute sets: the definition tables of its
// character (51 attributes), paragraph (56) and section (54) bags. An id is
// the kind in bits 28-31 and the index below; every component that exchanges
// these bags reads a value with one meaning per index.
//
// Paragraph measures (indents, spacing): bit 31 set means twips, clear means
// hundredths of a character (indents) or of a line (spacing); bit 30 marks
// automatic spacing; bits 0-29 hold a signed amount. Line spacing (paragraph
// attribute 9) is amount * 8 + mode.

#include "office/attr_bag.h"

namespace vyn {

inline constexpr DWORD kKindInterface = 0xA0000000;
inline constexpr DWORD kKindPlain = 0xE0000000;
inline constexpr DWORD kKindBuffer = 0x00000000;

constexpr DWORD plainId(DWORD index) { return kKindPlain | index; }
constexpr DWORD bufferId(DWORD index) { return kKindBuffer | index; }

// Character attributes.
namespace chr {
inline constexpr DWORD kCount = 51;
inline constexpr DWORD kFontAscii = plainId(8), kFontFarEast = plainId(9), kFontOther = plainId(10),
                       kSize = plainId(11), kColor = plainId(12), kBold = plainId(13), kItalic = plainId(14),
                       kUnderline = plainId(15), kSpacing = plainId(27), kPosition = plainId(28),
                       kScaling = plainId(26), kHighlight = plainId(36), kLanguage = plainId(49),
                       kLanguageFarEast = plainId(50);
}  // namespace chr

// Paragraph attributes.
namespace para {
inline constexpr DWORD kCount = 56;
inline constexpr DWORD kLeftIndent = plainId(8), kLineSpacing = plainId(9), kSpaceBefore = plainId(10),
                       kSpaceAfter = plainId(11), kAlignment = plainId(12), kGridFlag = plainId(13),
                       kSnapToGrid = plainId(14), kTabStops = bufferId(15), kRightIndent = plainId(20),
                       kWidowControl = plainId(21), kFirstIndent = plainId(25), kOutlineLevel = plainId(26),
                       kFontAlignment = plainId(27), kHangingPunctuation = plainId(31), kList = plainId(36),
                       kListLevel = plainId(37), kListRestart = plainId(38), kBorderTop = bufferId(51),
                       kBorderBottom = bufferId(52), kBorderLeft = bufferId(53), kBorderRight = bufferId(54),
                       kBorderBetween = bufferId(55);
}  // namespace para

// Section attributes.
namespace sect {
inline constexpr DWORD kCount = 54;
inline constexpr DWORD kStart = plainId(8), kPageWidth = plainId(11), kPageHeight = plainId(12),
                       kTopMargin = plainId(13), kBottomMargin = plainId(14), kLeftMargin = plainId(15),
                       kRightMargin = plainId(16), kHeaderDistance = plainId(19), kFooterDistance = plainId(20),
                       kLinePitch = plainId(30);
}  // namespace sect

// The tables, filled once on first use and never changed or freed.
const AttrDefTable* GetCharAttrDefs();
const AttrDefTable* GetParaAttrDefs();
const AttrDefTable* GetSectAttrDefs();

}  // namespace vyn
