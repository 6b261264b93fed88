#include "float_order.h"

#include <algorithm>

namespace textengine {
namespace {

bool IsAreaKind(LONG kind) { return kind == 3 || kind == 4; }

bool Drawable(const FloatSlot& slot, PaintStep::Source source) {
  if (slot.record.wrapType == kWrapKeepPosition) return false;
  if (source == PaintStep::kEntry) return slot.own;
  return !IsAreaKind(slot.kind);  // frames and column-bound objects come only as entries
}

bool InLayer(const FloatSlot& slot, LONG layer) {
  const LONG w = slot.record.wrapType, f = slot.record.layerFlag;
  switch (layer) {
    case 2:
      return f == 0 && w != kWrapThrough && !IsAreaKind(slot.kind);
    case 1:
      return w == kWrapThrough || (f == 1 && !IsAreaKind(slot.kind));
    case 4:
      return IsAreaKind(slot.kind);
    default:
      return false;
  }
}

}  // namespace

void SortFloatsByStacking(std::vector<FloatSlot>* slots) {
  std::stable_sort(slots->begin(), slots->end(),
                   [](const FloatSlot& a, const FloatSlot& b) { return a.record.stacking < b.record.stacking; });
}

std::vector<PaintStep> FloatPaintSteps(const std::vector<FloatSlot>& entries, const std::vector<FloatSlot>& objects,
                                       LONG layer) {
  std::vector<PaintStep> steps;
  auto pass = [&](const std::vector<FloatSlot>& slots, PaintStep::Source source, auto&& select) {
    for (size_t i = 0; i < slots.size(); ++i) {
      if (Drawable(slots[i], source) && select(slots[i])) steps.push_back({source, i});
    }
  };
  auto inLayer = [layer](const FloatSlot& slot) { return InLayer(slot, layer); };
  pass(entries, PaintStep::kEntry, inLayer);
  pass(objects, PaintStep::kObject, inLayer);
  if (layer == 1) {
    auto throughAgain = [](const FloatSlot& slot) {
      return slot.record.wrapType == kWrapThrough && !(slot.record.layerFlag == 1 && IsAreaKind(slot.kind));
    };
    pass(entries, PaintStep::kEntry, throughAgain);
    pass(objects, PaintStep::kObject, throughAgain);
  }
  return steps;
}

std::vector<PaintStep> FloatHitOrder(const std::vector<FloatSlot>& entries, const std::vector<FloatSlot>& objects) {
  std::vector<PaintStep> order;
  for (size_t i = 0; i < objects.size(); ++i) order.push_back({PaintStep::kObject, i});
  for (size_t i = entries.size(); i-- > 0;) {
    if (entries[i].own) order.push_back({PaintStep::kEntry, i});
  }
  return order;
}

}  // namespace textengine
