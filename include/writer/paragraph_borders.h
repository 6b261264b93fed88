#pragma once

// Paragraph borders as a paragraph bag holds them (attributes 51 to 55), and
// the border group that both the layout's border filter and the core's
// paragraph-change span handler compare: paragraphs with equal groups are
// drawn as one bordered block. Code: writer/common (a static library that
// libvynlayout.so and libvyncore.so both link).

#include <optional>

#include "office/attr_bag.h"
#include "platform/base/types.h"

#pragma pack(push, 1)
// A paragraph border as a bag holds it (attributes 51 to 55): 14 bytes.
struct Border {
  LONG width;      // twips, default 10
  LONG lineStyle;  // 0 none
  LONG colour;     // default 8
  WORD spacing;    // twips to the text
};
static_assert(sizeof(Border) == 14);
#pragma pack(pop)

namespace writercommon {

// The five borders of a paragraph (top, bottom, left, right, between) as
// they are stored, 70 bytes compared as a whole; an absent one reads as
// zeros.
struct BorderGroup {
  Border borders[5];
  bool operator==(const BorderGroup& other) const;
};
inline constexpr DWORD kBorderGroupIds[5] = {51, 52, 53, 54, 55};

// The payload of the counted buffer of attribute id (in the bag, along its
// based-on chain or in the table's defaults) when it holds at least size
// bytes; null otherwise, so a damaged bag is never read past its end.
const void* countedAttrBuffer(QAttrBag* bag, DWORD id, DWORD size);

// The border of attribute id as found in the bag, along its based-on chain
// or in the table's defaults, whatever its line style; none when it is
// absent or its buffer is too short for a border.
std::optional<Border> readBorder(QAttrBag* paraBag, DWORD id);

// The group when at least one of the five attributes is present (whatever
// its line style), else none.
std::optional<BorderGroup> borderGroupOf(QAttrBag* paraBag);

}  // namespace writercommon
