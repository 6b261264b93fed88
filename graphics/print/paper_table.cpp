#include "graphics/print/paper_table.h"

#include <cmath>

namespace qprint {

namespace {

constexpr double kMmPerInch = 25.38;
constexpr double kNone = -1;

constexpr PaperSize mm(double w, double l) { return {w, l}; }
constexpr PaperSize in(double w, double l) { return {w * kMmPerInch, l * kMmPerInch}; }
constexpr PaperSize none() { return {kNone, kNone}; }

// Upright papers by code; rotated codes are filled from their upright paper below.
constexpr PaperSize kUpright[kPaperCodes] = {
    none(),                 // 0
    in(8.5, 11),            // 1 Letter
    in(8.5, 11),            // 2 Letter small
    in(11, 17),             // 3 Tabloid
    in(17, 11),             // 4 Ledger
    in(8.5, 14),            // 5 Legal
    in(5.5, 8.5),           // 6 Statement
    in(7.25, 10.5),         // 7 Executive
    mm(297, 420),           // 8 A3
    mm(210, 297),           // 9 A4
    mm(210, 297),           // 10 A4 small
    mm(148, 210),           // 11 A5
    mm(250, 354),           // 12 B4 (JIS)
    mm(182, 257),           // 13 B5 (JIS)
    in(8.5, 13),            // 14 Folio
    mm(215, 275),           // 15 Quarto
    in(10, 14),             // 16
    in(11, 17),             // 17
    in(8.5, 11),            // 18 Note
    in(3.875, 8.875),       // 19 Envelope #9
    in(4.125, 9.5),         // 20 Envelope #10
    in(4.5, 10.375),        // 21 Envelope #11
    in(4.75, 11),           // 22 Envelope #12
    in(5, 11.5),            // 23 Envelope #14
    in(17, 22),             // 24 C sheet
    in(22, 34),             // 25 D sheet
    in(34, 44),             // 26 E sheet
    mm(110, 220),           // 27 Envelope DL
    mm(162, 229),           // 28 Envelope C5
    mm(324, 458),           // 29 Envelope C3
    mm(229, 324),           // 30 Envelope C4
    mm(114, 162),           // 31 Envelope C6
    mm(114, 229),           // 32 Envelope C65
    mm(250, 353),           // 33 Envelope B4
    mm(176, 250),           // 34 Envelope B5
    mm(176, 125),           // 35 Envelope B6
    mm(110, 230),           // 36 Envelope Italy
    in(3.875, 7.5),         // 37 Envelope Monarch
    in(3.625, 6.5),         // 38 6 3/4 Envelope
    in(14.875, 11),         // 39 US standard fanfold
    in(8.5, 12),            // 40 German standard fanfold
    in(8.5, 13),            // 41 German legal fanfold
    mm(250, 353),           // 42 B4 (ISO)
    mm(100, 148),           // 43 Japanese postcard
    in(9, 11),              // 44
    in(10, 11),             // 45
    in(15, 11),             // 46
    mm(220, 220),           // 47 Envelope invite
    none(),                 // 48
    none(),                 // 49
    in(9.275, 12),          // 50 Letter extra
    in(9.275, 15),          // 51 Legal extra
    in(11.69, 18),          // 52 Tabloid extra
    in(9.27, 12.69),        // 53 A4 extra
    in(8.275, 11),          // 54 Letter transverse
    mm(210, 297),           // 55 A4 transverse
    in(9.275, 12),          // 56 Letter extra transverse
    mm(227, 356),           // 57 Super A
    mm(305, 487),           // 58 Super B
    in(8.5, 12.69),         // 59 Letter plus
    mm(210, 330),           // 60 A4 plus
    mm(148, 210),           // 61 A5 transverse
    mm(182, 257),           // 62 B5 (JIS) transverse
    mm(322, 445),           // 63 A3 extra
    mm(174, 235),           // 64 A5 extra
    mm(201, 276),           // 65 B5 (ISO) extra
    mm(420, 594),           // 66 A2
    mm(297, 420),           // 67 A3 transverse
    mm(322, 445),           // 68 A3 extra transverse
    mm(200, 148),           // 69 Japanese double postcard
    mm(105, 148),           // 70 A6
    none(), none(), none(), none(),  // 71-74 Japanese envelopes
    none(), none(), none(), none(), none(), none(), none(), none(), none(),  // 75-83 rotated
    none(), none(), none(), none(),  // 84-87 Japanese envelopes rotated
    mm(128, 182),           // 88 B6 (JIS)
    none(),                 // 89 rotated
    in(12, 11),             // 90
    none(), none(),         // 91-92 Japanese envelope You #4
    mm(146, 215),           // 93 PRC 16K
    mm(97, 151),            // 94 PRC 32K
    mm(97, 151),            // 95 PRC 32K big
    mm(102, 165),           // 96 PRC envelope #1
    mm(102, 176),           // 97 #2
    mm(125, 176),           // 98 #3
    mm(110, 208),           // 99 #4
    mm(110, 220),           // 100 #5
    mm(120, 230),           // 101 #6
    mm(160, 230),           // 102 #7
    mm(120, 309),           // 103 #8
    mm(229, 324),           // 104 #9
    mm(324, 458),           // 105 #10
};

struct Rotation {
  LONG rotated, upright;
};
constexpr Rotation kRotations[] = {{75, 1},  {76, 8},  {77, 9},  {78, 11}, {79, 12}, {80, 13}, {81, 43},
                                   {82, 69}, {83, 70}, {89, 88}, {106, 93}, {107, 94}, {108, 95}, {109, 96},
                                   {110, 97}, {111, 98}, {112, 99}, {113, 100}, {114, 101}, {115, 102},
                                   {116, 103}, {117, 104}, {118, 105}};

struct Table {
  PaperSize rows[kPaperCodes];
  Table() {
    for (LONG i = 0; i < kPaperCodes; ++i) rows[i] = kUpright[i];
    for (const Rotation& r : kRotations) rows[r.rotated] = {kUpright[r.upright].length, kUpright[r.upright].width};
  }
};

const Table& table() {
  static const Table t;
  return t;
}

}  // namespace

const PaperSize* paperRow(LONG code) {
  if (code < 0 || code >= kPaperCodes) return nullptr;
  return &table().rows[code];
}

LONG paperFromSize(LONG width, LONG length) {
  constexpr double kTwipsPerMm = 56.736;
  constexpr double kTolerance = 180;
  for (LONG code = 0; code < kPaperCodes; ++code) {
    const PaperSize& p = table().rows[code];
    if (p.width < 0 || p.length < 0) continue;
    if (std::fabs(width - p.width * kTwipsPerMm) <= kTolerance && std::fabs(length - p.length * kTwipsPerMm) <= kTolerance)
      return code;
  }
  return 256;
}

LONG paperTwips(double millimetres) {
  return tenthMmToTwips(static_cast<LONG>(std::trunc(millimetres)) * 10);
}

LONG tenthMmToTwips(LONG tenths) { return static_cast<LONG>(tenths * kTenthMmToTwips); }
LONG twipsToTenthMm(LONG twips) { return static_cast<LONG>(twips * kTwipsToTenthMm); }

}  // namespace qprint
