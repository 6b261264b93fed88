#pragma once

// The paper table: paper codes 0 to 118 with their width and length in
// millimetres (-1 where a code has no size), and the conversions between
// tenths of a millimetre and twips the printer settings use.

#include "platform/base/types.h"

namespace qprint {

struct PaperSize {
  double width;
  double length;
};

constexpr LONG kPaperCodes = 119;
constexpr double kTenthMmToTwips = 5.673758865248226;  // 1 / 0.17625
constexpr double kTwipsToTenthMm = 0.17625;

// The row of a code, or null outside the table.
const PaperSize* paperRow(LONG code);
// The first code whose size lies within 180 twips of the size in both
// directions (56.736 twips per millimetre); 256 when none does. Rows
// without a size never match.
LONG paperFromSize(LONG width, LONG length);
// A dimension in twips: whole millimetres, in tenths, converted.
LONG paperTwips(double millimetres);
LONG tenthMmToTwips(LONG tenths);
LONG twipsToTenthMm(LONG twips);

}  // namespace qprint
