#include "writer/layout/paragraph_borders.h"

#include <algorithm>
#include <cstring>

#include "writer/layout/layout_attributes.h"

namespace vynlayout {
std::optional<Border> presentBorder(QAttrBag* paraBag, DWORD id) {
  auto border = writercommon::readBorder(paraBag, id);
  if (border && border->lineStyle == 0) return std::nullopt;
  return border;
}

std::optional<TabList> tabListOf(QAttrBag* paraBag) {
  const void* buffer = writercommon::countedAttrBuffer(paraBag, kPapTabs, sizeof(TabList));
  if (!buffer) return std::nullopt;
  TabList list;
  std::memcpy(&list, buffer, sizeof list);
  list.count = std::min<WORD>(list.count, kTabListCapacity);
  return list;
}

}  // namespace vynlayout
