#pragma once

// The order in which a float list paints and hit-tests its objects: entries
// and directly registered objects are sorted by their stacking key, keeping
// the order of insertion among equal keys so that repeated paints agree; each
// paint layer takes the objects its wrap type, layer flag and kind select.

#include <vector>

#include "wrap_bands.h"

namespace textengine {

struct FloatSlot {
  WrapRecord record;
  LONG kind;  // 1 to 5; 3 a frame with its own area, 4 bound to a column
  bool own;   // an entry placed by this list's manager (objects: always false)
};

struct PaintStep {
  enum Source : LONG { kEntry = 0, kObject = 1 } source;
  size_t index;
  bool operator==(const PaintStep&) const = default;
};

// Stable sort by the stacking key of each slot's layout record.
void SortFloatsByStacking(std::vector<FloatSlot>* slots);

// What a paint of `layer` draws, in order: own entries, then objects, then for
// layer 1 the through-wrapped ones again. Mirrored entries and objects of wrap
// type 7 are never drawn.
std::vector<PaintStep> FloatPaintSteps(const std::vector<FloatSlot>& entries, const std::vector<FloatSlot>& objects,
                                       LONG layer);

// The order in which a hit test tries the objects: registered objects from
// the first, then own entries from the top (last) down.
std::vector<PaintStep> FloatHitOrder(const std::vector<FloatSlot>& entries, const std::vector<FloatSlot>& objects);

}  // namespace textengine
