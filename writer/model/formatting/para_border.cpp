#include "writer/model/formatting/para_border.h"

#include "office/attr_bag.h"
#include "writer/model/formatting/byte_order.h"

namespace vyn {

bool readParaBorder(const void* payload, ParaBorderRecord* record) {
  if (payload == nullptr || record == nullptr || QCountedBufferSize(payload) < kParaBorderRecordSize) return false;
  const BYTE* p = static_cast<const BYTE*>(payload);
  record->width = static_cast<LONG>(readLe32(p));
  record->style = static_cast<LONG>(readLe32(p + 4));
  record->color = readLe32(p + 8);
  record->distance = readLe16(p + 12);
  return true;
}

void* writeParaBorder(const ParaBorderRecord& record) {
  void* buffer = QCountedBufferAlloc(kParaBorderRecordSize);
  if (buffer == nullptr) return nullptr;
  BYTE* p = static_cast<BYTE*>(buffer);
  writeLe32(p, static_cast<DWORD>(record.width));
  writeLe32(p + 4, static_cast<DWORD>(record.style));
  writeLe32(p + 8, record.color);
  writeLe16(p + 12, record.distance);
  return buffer;
}

}  // namespace vyn
