#pragma once

// ParaBorderRecord: the 14-byte payload of a paragraph border buffer
// (paragraph attributes 51 to 55), read and written field by field in
// little-endian: int32 width (twips), int32 line style, uint32 colour
// (stored colour, 8 automatic), uint16 distance from the text (twips).

#include "platform/base/types.h"

namespace vyn {

inline constexpr DWORD kParaBorderRecordSize = 14;

struct ParaBorderRecord {
  LONG width = 0;
  LONG style = 0;
  DWORD color = 8;
  WORD distance = 0;
};

// False (record untouched) for a null or short buffer.
bool readParaBorder(const void* payload, ParaBorderRecord* record);
// A new counted buffer with one reference, or null when memory runs out.
void* writeParaBorder(const ParaBorderRecord& record);

}  // namespace vyn
