#include "writer/model/formatting/tab_stop_list.h"

#include <algorithm>

#include "office/attr_bag.h"
#include "writer/model/formatting/byte_order.h"

namespace vyn {
namespace {

constexpr DWORD kDescriptorSize = 6;

struct Leader {
  LONG automation;
  DWORD code;
  DWORD character;
};
constexpr Leader kLeaders[] = {{0, 0, 0x20}, {1, 1, 0x2E}, {2, 2, 0x2D}, {3, 3, 0x5F}, {4, 4, 0xB7}, {5, 5, 0xB7}};

}  // namespace

bool TabStopList::read(const void* payload, TabStopList* list) {
  if (payload == nullptr || list == nullptr || QCountedBufferSize(payload) < kTabStopListSize) return false;
  const BYTE* p = static_cast<const BYTE*>(payload);
  list->reserved = readLe32(p);
  // Invariant 1: files carry any count.
  SHORT count = static_cast<SHORT>(readLe16(p + kTabCountOffset));
  list->count = std::clamp<SHORT>(count, 0, kMaxTabStops);
  for (int i = 0; i < kMaxTabStops; ++i) {
    list->positions[i] = static_cast<SHORT>(readLe16(p + kTabPositionsOffset + 2 * i));
    const BYTE* d = p + kTabDescriptorsOffset + kDescriptorSize * i;
    list->descriptors[i].flags = d[0];
    list->descriptors[i].reserved1 = d[1];
    list->descriptors[i].leader = readLe24(d + 2);
    list->descriptors[i].reserved5 = d[5];
  }
  return true;
}

void* TabStopList::write() const {
  void* buffer = QCountedBufferAlloc(kTabStopListSize);
  if (buffer == nullptr) return nullptr;
  BYTE* p = static_cast<BYTE*>(buffer);
  writeLe32(p, reserved);
  writeLe16(p + kTabCountOffset, static_cast<WORD>(std::clamp<SHORT>(count, 0, kMaxTabStops)));
  for (int i = 0; i < kMaxTabStops; ++i) {
    writeLe16(p + kTabPositionsOffset + 2 * i, static_cast<WORD>(positions[i]));
    BYTE* d = p + kTabDescriptorsOffset + kDescriptorSize * i;
    d[0] = descriptors[i].flags;
    d[1] = descriptors[i].reserved1;
    writeLe24(d + 2, descriptors[i].leader);
    d[5] = descriptors[i].reserved5;
  }
  return buffer;
}

int TabStopList::insertSorted(SHORT position, const TabDescriptor& descriptor) {
  // Invariant 2.
  if (count >= kMaxTabStops) return -1;
  int g = count - 1;
  while (g >= 0 && positions[g] > position) --g;
  int at = g + 1;
  for (int i = count; i > at; --i) {
    positions[i] = positions[i - 1];
    descriptors[i] = descriptors[i - 1];
  }
  positions[at] = position;
  descriptors[at] = descriptor;
  ++count;
  return at;
}

int TabStopList::append(SHORT position, const TabDescriptor& descriptor) {
  if (count >= kMaxTabStops) return -1;
  positions[count] = position;
  descriptors[count] = descriptor;
  return count++;
}

void TabStopList::remove(int index) {
  if (index < 0 || index >= count) return;
  if (index == count - 1) {
    positions[index] = 0;
    descriptors[index] = TabDescriptor();
  } else {
    for (int i = index; i < count - 1; ++i) {
      positions[i] = positions[i + 1];
      descriptors[i] = descriptors[i + 1];
    }
  }
  --count;
}

int TabStopList::reposition(int index, SHORT position) {
  if (index < 0 || index >= count) return -1;
  TabDescriptor descriptor = descriptors[index];
  remove(index);
  return insertSorted(position, descriptor);
}

BYTE tabAlignmentToStored(LONG alignment) {
  return alignment >= 0 && alignment <= 3 ? static_cast<BYTE>(alignment) : 0;
}

LONG tabAlignmentFromStored(const TabDescriptor& descriptor) {
  LONG code = descriptor.flags & kTabAlignmentMask;
  return code <= 3 ? code : 0;
}

void tabLeaderToDescriptor(LONG leader, TabDescriptor* descriptor) {
  descriptor->flags &= kTabAlignmentMask;
  descriptor->leader = 0;
  for (const Leader& l : kLeaders) {
    if (l.automation == leader) {
      descriptor->flags |= kTabLeaderSet;
      descriptor->leader = l.code;
      return;
    }
  }
}

LONG tabLeaderFromDescriptor(const TabDescriptor& descriptor) {
  if ((descriptor.flags & kTabLeaderSet) == 0) return 0;
  bool isChar = (descriptor.flags & kTabLeaderIsChar) != 0;
  for (const Leader& l : kLeaders) {
    if ((isChar ? l.character : l.code) == descriptor.leader) return l.automation;
  }
  return 0;
}

LONG defaultTabPosition(const TabStopList* list, LONG index, LONG interval) {
  if (list == nullptr || list->count == 0) return interval * index;
  LONG last = list->positions[list->count - 1];
  return interval * (index - list->count + last / interval);
}

}  // namespace vyn
