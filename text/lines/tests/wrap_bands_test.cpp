#include <gtest/gtest.h>

#include <vector>

#include "text/lines/wrap_bands.h"

using namespace textengine;

namespace {

BandFloat Float(LONG wrapType, WrapRect rect, LONG sideMode = 0, std::vector<WrapPoint> polygon = {}) {
  BandFloat f{};
  f.rect = rect;
  f.record.wrapType = wrapType;
  f.record.sideMode = sideMode;
  f.polygon = std::move(polygon);
  return f;
}

// A square ring 3000 wide and tall with a 1000-wide hole, drawn as the outer
// and inner outlines one after the other.
std::vector<WrapPoint> Ring() {
  return {{0, 0}, {0, 3000}, {3000, 3000}, {3000, 0}, {0, 0},
          {1000, 1000}, {1000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}};
}

// A diamond 2000 wide whose widest point is at y 1000.
std::vector<WrapPoint> Diamond() { return {{1000, 0}, {2000, 1000}, {1000, 2000}, {0, 1000}, {1000, 0}}; }

const WrapRect kBand{0, 1200, 9000, 300};

struct BandCase {
  const char* name;
  std::vector<BandFloat> floats;
  std::vector<Interval> expected;
};

TEST(WrapBandsTest, FreeIntervalsByWrapTypeAndSide) {
  const BandCase cases[] = {
      {"square in the middle", {Float(kWrapSquare, {3000, 1000, 2000, 1000})}, {{0, 3000}, {5000, 9000}}},
      {"square at the left edge", {Float(kWrapSquare, {0, 1000, 2000, 1000})}, {{2000, 9000}}},
      {"left only at the left edge", {Float(kWrapSquare, {0, 1000, 2000, 1000}, 1)}, {}},
      {"left only in the middle", {Float(kWrapSquare, {3000, 1000, 2000, 1000}, 1)}, {{0, 3000}}},
      {"right only in the middle", {Float(kWrapSquare, {3000, 1000, 2000, 1000}, 2)}, {{5000, 9000}}},
      {"larger side", {Float(kWrapSquare, {2000, 1000, 2000, 1000}, 3)}, {{4000, 9000}}},
      {"square above the band", {Float(kWrapSquare, {3000, 0, 2000, 1000})}, {{0, 9000}}},
      {"top and bottom", {Float(kWrapTopBottom, {3000, 1000, 2000, 1000})}, {}},
      {"no wrap", {Float(kWrapNone, {3000, 1000, 2000, 1000})}, {{0, 9000}}},
      // The band 1100..1300 lies inside the polygon's height but neither of
      // its lines meets an edge of this flat shape.
      {"tight polygon not crossed",
       {Float(kWrapTight, {3000, 1000, 3000, 1000}, 0, {{0, 150}, {3000, 150}})},
       {{0, 9000}}},
      {"tight diamond", {Float(kWrapTight, {3000, 0, 2000, 2000}, 0, Diamond())}, {{0, 3200}, {4800, 9000}}},
      {"through ring keeps the hole",
       {Float(kWrapThrough, {3000, 0, 3000, 3000}, 0, Ring())},
       {{0, 3000}, {4000, 5000}, {6000, 9000}}},
      {"two squares intersect",
       {Float(kWrapSquare, {1000, 1000, 1000, 1000}), Float(kWrapSquare, {6000, 1000, 1000, 1000})},
       {{0, 1000}, {2000, 6000}, {7000, 9000}}},
      // The first object closes the band left of it; the second, right only
      // and flush with the band's right end, closes what is left.
      {"blocked parts empty the band",
       {Float(kWrapSquare, {4000, 1000, 1000, 1000}, 2), Float(kWrapSquare, {7000, 1000, 2000, 1000}, 2)},
       {}},
  };
  for (const BandCase& c : cases) {
    std::vector<Interval> got{{1, 2}};
    FreeSegmentsInBand(c.floats, false, kBand, &got);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(WrapBandsTest, DistancesPullIntervalsAwayFromTightObjects) {
  BandFloat f = Float(kWrapTight, {3000, 0, 2000, 2000}, 0, Diamond());
  f.record.distanceLeft = 100;
  f.record.distanceRight = 50;
  std::vector<Interval> got;
  FreeSegmentsInBand({f}, false, kBand, &got);
  EXPECT_EQ(got, (std::vector<Interval>{{0, 3100}, {4850, 9000}}));
  FreeSegmentsInBand({f}, true, kBand, &got);
  EXPECT_EQ(got, (std::vector<Interval>{{0, 9000}}));
}

TEST(WrapBandsTest, HundredFloatsInOneBandAllCount) {
  std::vector<BandFloat> floats;
  for (LONG i = 0; i < 100; ++i) floats.push_back(Float(kWrapSquare, {100 + i * 200, 1000, 100, 1000}));
  WrapRect band{0, 1200, 100 * 200 + 100, 300};
  std::vector<Interval> got;
  FreeSegmentsInBand(floats, false, band, &got);
  ASSERT_EQ(got.size(), 101u);
  for (LONG i = 0; i < 101; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], (Interval{i * 200, i * 200 + 100}));
}

TEST(WrapBandsTest, ThroughWrapAroundManyEdges) {
  // A comb of 80 teeth: each tooth is crossed twice by the band's lines.
  std::vector<WrapPoint> comb;
  for (LONG i = 0; i < 80; ++i) {
    comb.push_back({i * 100, 0});
    comb.push_back({i * 100, 2000});
    comb.push_back({i * 100 + 50, 2000});
    comb.push_back({i * 100 + 50, 0});
  }
  std::vector<Interval> got;
  FreeSegmentsInBand({Float(kWrapThrough, {0, 0, 8000, 2000}, 0, comb)}, false, {-100, 1200, 8300, 300}, &got);
  ASSERT_EQ(got.size(), 81u);
  EXPECT_EQ(got.front(), (Interval{-100, 0}));
  EXPECT_EQ(got[1], (Interval{50, 100}));
  EXPECT_EQ(got.back(), (Interval{7950, 8200}));
}

TEST(WrapBandsTest, IntersectSegmentsTable) {
  struct Case {
    std::vector<Interval> first, second, expected;
  };
  const Case cases[] = {
      {{{0, 100}}, {{50, 150}}, {{50, 100}}},
      {{{0, 100}, {200, 300}}, {{50, 250}}, {{50, 100}, {200, 250}}},
      {{{0, 100}}, {{100, 200}}, {}},
      {{{0, 1000}}, {{10, 20}, {30, 40}, {50, 60}}, {{10, 20}, {30, 40}, {50, 60}}},
      {{}, {{0, 10}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<Interval> first = c.first;
    IntersectSegments(&first, c.second);
    EXPECT_EQ(first, c.expected);
  }
}

}  // namespace
