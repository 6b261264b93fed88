// The border group of a paragraph bag.

#include "writer/paragraph_borders.h"

#include <cstring>

namespace writercommon {
const void* countedAttrBuffer(QAttrBag* bag, DWORD id, DWORD size) {
  if (!bag) return nullptr;
  DWORD inherited = 0;
  const void* buffer = reinterpret_cast<const void*>(AttrBagGetInherited(bag, id, &inherited));
  if (!buffer || QCountedBufferSize(buffer) < size) return nullptr;
  return buffer;
}

bool BorderGroup::operator==(const BorderGroup& other) const {
  return std::memcmp(borders, other.borders, sizeof borders) == 0;
}

std::optional<Border> readBorder(QAttrBag* paraBag, DWORD id) {
  const void* buffer = countedAttrBuffer(paraBag, id, sizeof(Border));
  if (!buffer) return std::nullopt;
  Border border;
  std::memcpy(&border, buffer, sizeof border);
  return border;
}

std::optional<BorderGroup> borderGroupOf(QAttrBag* paraBag) {
  BorderGroup group;
  std::memset(&group, 0, sizeof group);
  bool any = false;
  for (int n = 0; n < 5; ++n) {
    if (const auto border = readBorder(paraBag, kBorderGroupIds[n])) {
      group.borders[n] = *border;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return group;
}

}  // namespace writercommon
