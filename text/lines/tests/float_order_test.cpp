#include <gtest/gtest.h>

#include <vector>

#include "text/lines/float_order.h"

using namespace textengine;

namespace {

FloatSlot Slot(LONG wrapType, LONG layerFlag, LONG kind, bool own = true, LONG stacking = 0, LONG tag = 0) {
  FloatSlot slot{};
  slot.record.wrapType = wrapType;
  slot.record.layerFlag = layerFlag;
  slot.record.stacking = stacking;
  slot.record.anchor = tag;
  slot.kind = kind;
  slot.own = own;
  return slot;
}

constexpr auto E = PaintStep::kEntry;
constexpr auto O = PaintStep::kObject;

TEST(FloatOrderTest, LayerTable) {
  const std::vector<FloatSlot> entries = {
      Slot(0, 0, 1),         // 0: in front of text
      Slot(2, 0, 1),         // 1: through wrap: behind, then again
      Slot(0, 1, 2),         // 2: layer flag 1: behind text
      Slot(0, 0, 3),         // 3: a frame
      Slot(2, 1, 4),         // 4: through, flagged, column-bound: not again
      Slot(0, 0, 1, false),  // 5: mirrored: never drawn
      Slot(7, 0, 1),         // 6: keeps its position: never drawn
  };
  const std::vector<FloatSlot> objects = {
      Slot(2, 0, 1, false),  // 0
      Slot(0, 0, 3, false),  // 1: frames are not taken from the objects
      Slot(1, 0, 5, false),  // 2
  };
  struct Case {
    LONG layer;
    std::vector<PaintStep> expected;
  };
  const Case cases[] = {
      {2, {{E, 0}, {O, 2}}},
      {1, {{E, 1}, {E, 2}, {E, 4}, {O, 0}, {E, 1}, {O, 0}}},
      {4, {{E, 3}, {E, 4}}},
      {3, {}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatPaintSteps(entries, objects, c.layer), c.expected) << c.layer;
}

TEST(FloatOrderTest, EqualStackingKeysKeepInsertionOrder) {
  std::vector<FloatSlot> slots;
  for (LONG i = 0; i < 200; ++i) slots.push_back(Slot(0, 0, 1, true, (i * 7) % 3, i));
  SortFloatsByStacking(&slots);
  for (size_t i = 1; i < slots.size(); ++i) {
    const WrapRecord& a = slots[i - 1].record;
    const WrapRecord& b = slots[i].record;
    ASSERT_LE(a.stacking, b.stacking);
    if (a.stacking == b.stacking) {
      EXPECT_LT(a.anchor, b.anchor) << "slot " << i;
    }
  }
  // Sorting again changes nothing, so two paints agree.
  std::vector<FloatSlot> again = slots;
  SortFloatsByStacking(&again);
  for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(again[i].record.anchor, slots[i].record.anchor);
}

TEST(FloatOrderTest, HitOrderTriesObjectsThenTopEntryFirst) {
  const std::vector<FloatSlot> entries = {Slot(0, 0, 1), Slot(0, 0, 1, false), Slot(7, 0, 1)};
  const std::vector<FloatSlot> objects = {Slot(0, 0, 1, false), Slot(0, 0, 1, false)};
  // The wrap type 7 entry is not painted but still hit.
  EXPECT_EQ(FloatHitOrder(entries, objects), (std::vector<PaintStep>{{O, 0}, {O, 1}, {E, 2}, {E, 0}}));
}

}  // namespace
