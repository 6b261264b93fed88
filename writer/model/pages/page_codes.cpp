// The paper table and the mappings between stored section codes and the
// automation values of the page setup.

#include <atomic>
#include <cmath>

#include "writer/model/pages/page_setup.h"

namespace vyn {

const PaperSizeRow kPaperSizeTable[kPaperSizeRows] = {
    {720, 1008},       {792, 1224},       {612, 792},        {612, 792},       {612, 1008},
    {522, 756},        {841.95, 1190.7},  {595.35, 841.95},  {595.35, 841.95}, {419.55, 595.35},
    {708.75, 1003.55}, {515.95, 728.55},  {1224, 1584},      {612, 936},       {612, 864},
    {792, 1071},       {612, 936},        {792, 1224},       {612, 792},       {609.5, 779.6},
    {396, 612},        {792, 1224},       {279, 639},        {297, 684},       {324, 747},
    {360, 828},        {708.75, 1000.7},  {498.95, 708.75},  {354.35, 498.95}, {918.5, 1298.4},
    {649.2, 918.5},    {459.25, 649.2},   {323.15, 459.25},  {323.15, 649.2},  {311.85, 623.7},
    {311.85, 652.05},  {279, 540},        {261, 468},        {-1, -1},
};

LONG paperSizeOf(double widthPoints, double heightPoints) {
  constexpr double kTolerance = 12.0;
  for (int row = 0; row < kPaperSizeRows; ++row) {
    if (std::fabs(kPaperSizeTable[row].width - widthPoints) <= kTolerance &&
        std::fabs(kPaperSizeTable[row].height - heightPoints) <= kTolerance)
      return row;
  }
  return vynPaperCustom;
}

LONG gutterPosFromStored(LONG stored) {
  switch (stored) {
    case 1: return vynGutterPosLeft;
    case 0:
    case 3: return vynGutterPosTop;
    case 2: return vynGutterPosRight;
    case VYN_UNDEFINED: return VYN_UNDEFINED;
    default: return vynGutterPosLeft;
  }
}

bool gutterPosToStored(LONG position, LONG* stored) {
  switch (position) {
    case vynGutterPosLeft: *stored = 1; return true;
    case vynGutterPosTop: *stored = 0; return true;
    case vynGutterPosRight: *stored = 2; return true;
    default: return false;
  }
}

LONG layoutModeFromStored(LONG stored) {
  switch (stored) {
    case 3: return vynLayoutModeGrid;
    case 1: return vynLayoutModeLineGrid;
    case 7: return vynLayoutModeGenko;
    case VYN_UNDEFINED: return VYN_UNDEFINED;
    default: return vynLayoutModeDefault;
  }
}

bool layoutModeToStored(LONG mode, LONG* stored) {
  static constexpr LONG kStored[] = {0, 3, 1, 7};
  if (mode < 0 || mode > 3) return false;
  *stored = kStored[mode];
  return true;
}

namespace {
struct FlowPair {
  LONG orientation;
  LONG stored;
};
constexpr FlowPair kFlowPairs[] = {{0, 0}, {2, 3}, {3, 5}, {1, 13}, {4, 8}};
}  // namespace

LONG textOrientationFromStored(LONG stored) {
  if (stored == VYN_UNDEFINED) return VYN_UNDEFINED;
  for (const FlowPair& pair : kFlowPairs)
    if (pair.stored == stored) return pair.orientation;
  return vynTextOrientationHorizontal;
}

LONG textOrientationToStored(LONG orientation) {
  for (const FlowPair& pair : kFlowPairs)
    if (pair.orientation == orientation) return pair.stored;
  return 0;
}

bool textFlowIsHorizontal(LONG stored) { return stored == 0 || stored == 2 || stored == 8 || stored == 10; }

namespace {
std::atomic<SelectionFactsProvider> g_selectionFacts{nullptr};
}  // namespace

void setSelectionFactsProvider(SelectionFactsProvider provider) { g_selectionFacts.store(provider); }

SelectionFacts selectionFactsOf(IQVynDocument* document) {
  SelectionFactsProvider provider = g_selectionFacts.load();
  return provider != nullptr ? provider(document) : SelectionFacts{};
}

bool textFlowRestricted(const SelectionFacts& facts) {
  if (!facts.known) return true;
  if (facts.kind < 0x30000 || facts.kind > 0x3FFFF) return true;
  switch (facts.kind & 0xFFFF) {
    case 256:
    case 257:
    case 258:
    case 259:
    case 262:
    case 4356:
    case 1024: return false;
    case 512:
    case 4608: return !facts.frameOrShapeAtCaret;
    default: return true;
  }
}

namespace {
// trunc(points * 20 + 0.01), the twips of a text extent.
DWORD extentTwips(float points) {
  double twips = std::trunc(static_cast<double>(points) * 20.0 + 0.01);
  return twips > 0 ? static_cast<DWORD>(twips) : 0;
}

LONG gridMaximum(float extentPoints, double divisor) {
  DWORD m = divisor > 0 ? static_cast<DWORD>(std::trunc(divisor)) : 0;
  if (m == 0) m = 1;  // a base character size of 0 would divide by zero
  DWORD count = extentTwips(extentPoints) / m;
  return count == 0 ? 1 : static_cast<LONG>(count);
}
}  // namespace

LONG maxCharsLine(float textWidthPoints, LONG baseTwips) { return gridMaximum(textWidthPoints, baseTwips * 0.9); }

LONG maxLinesPage(float textHeightPoints, LONG baseTwips) { return gridMaximum(textHeightPoints, baseTwips * 1.36); }

}  // namespace vyn
