#include "writer/layout/paragraph_borders.h"

#include <algorithm>
#include <cstring>

#include "writer/layout/layout_attributes.h"

namespace vynlayout {
namespace {

// The payload of a counted buffer of at least size bytes, else null.
const void* bufferOf(QAttrBag* bag, DWORD id, DWORD size) {
  const void* buffer = reinterpret_cast<const void*>(readAttr(bag, id));
  if (!buffer || QCountedBufferSize(buffer) < size) return nullptr;
  return buffer;
}

}  // namespace

std::optional<Border> presentBorder(QAttrBag* paraBag, DWORD id) {
  const void* buffer = bufferOf(paraBag, id, sizeof(Border));
  if (!buffer) return std::nullopt;
  Border border;
  std::memcpy(&border, buffer, sizeof border);
  if (border.lineStyle == 0) return std::nullopt;
  return border;
}

bool BorderGroup::operator==(const BorderGroup& other) const {
  return std::memcmp(borders, other.borders, sizeof borders) == 0;
}

std::optional<BorderGroup> borderGroupOf(QAttrBag* paraBag) {
  BorderGroup group;
  std::memset(&group, 0, sizeof group);
  bool any = false;
  for (int n = 0; n < 5; ++n) {
    const void* buffer = bufferOf(paraBag, kBorderGroupIds[n], sizeof(Border));
    if (!buffer) continue;
    std::memcpy(&group.borders[n], buffer, sizeof(Border));
    any = true;
  }
  if (!any) return std::nullopt;
  return group;
}

std::optional<TabList> tabListOf(QAttrBag* paraBag) {
  const void* buffer = bufferOf(paraBag, kPapTabs, sizeof(TabList));
  if (!buffer) return std::nullopt;
  TabList list;
  std::memcpy(&list, buffer, sizeof list);
  list.count = std::min<WORD>(list.count, kTabListCapacity);
  return list;
}

}  // namespace vynlayout
