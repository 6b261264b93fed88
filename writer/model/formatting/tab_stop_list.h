#pragma once

// TabStopList: the custom tab stops of a paragraph (paragraph attribute 15),
// the 518-byte payload of a counted buffer shared by the readers, writers,
// layout and automation. Byte layout, little-endian:
//
//   0    4    reserved, zero
//   4    2    count, signed; 0 to 64 entries in use
//   6    128  64 positions, signed 16-bit twips
//   134  384  64 descriptors of 6 bytes:
//               +0 bits 0-5 alignment (0 left, 1 centre, 2 right, 3 decimal,
//                  4 bar), bit 6 a leader is set, bit 7 the leader is a
//                  character (else a leader code)
//               +1 reserved; +2 24-bit leader; +5 reserved
//
// Invariants:
//  1. count is within 0 to 64 in memory whatever a buffer carried: every
//     reader clamps it.
//  2. A full list takes no new stop.

#include "platform/base/types.h"

namespace vyn {

inline constexpr DWORD kTabStopListSize = 518;
inline constexpr int kMaxTabStops = 64;
inline constexpr DWORD kTabCountOffset = 4, kTabPositionsOffset = 6, kTabDescriptorsOffset = 134;
inline constexpr BYTE kTabLeaderSet = 0x40, kTabLeaderIsChar = 0x80, kTabAlignmentMask = 0x3F;

struct TabDescriptor {
  BYTE flags = 0;  // alignment and leader bits
  BYTE reserved1 = 0;
  DWORD leader = 0;  // 24 bits
  BYTE reserved5 = 0;
};

struct TabStopList {
  DWORD reserved = 0;
  SHORT count = 0;
  SHORT positions[kMaxTabStops] = {};
  TabDescriptor descriptors[kMaxTabStops];

  // Reads a counted buffer's payload; false for a null buffer or one shorter
  // than 518 bytes (the list then counts as absent). The count is clamped.
  static bool read(const void* payload, TabStopList* list);
  // A new 518-byte counted buffer with one reference; null without memory.
  void* write() const;

  // Inserts after the last stop at or before position; the 0-based index,
  // or -1 when the list is full (nothing changes).
  int insertSorted(SHORT position, const TabDescriptor& descriptor);
  // Appends at the end; -1 when full.
  int append(SHORT position, const TabDescriptor& descriptor);
  // Removes entry index, moving the later ones down.
  void remove(int index);
  // Moves entry index to position and back to its ascending place; the new index.
  int reposition(int index, SHORT position);
};

// Automation alignment 0 to 3 store as is, anything else as left (0);
// stored codes above 3 read as left.
BYTE tabAlignmentToStored(LONG alignment);
LONG tabAlignmentFromStored(const TabDescriptor& descriptor);
// Writes the leader bits and value of an automation leader (no leader for a
// value outside 0 to 5); reads a descriptor's leader as the automation value.
void tabLeaderToDescriptor(LONG leader, TabDescriptor* descriptor);
LONG tabLeaderFromDescriptor(const TabDescriptor& descriptor);

// The position in twips of 1-based item index beyond the custom stops of list
// (null: none), with default interval D (twips, > 0).
LONG defaultTabPosition(const TabStopList* list, LONG index, LONG interval);

}  // namespace vyn
