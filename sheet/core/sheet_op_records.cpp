#include "sheet/core/sheet_op_records.h"

#include <new>

namespace nyxcore {
namespace {

constexpr SlotKind kPlainKinds[5] = {};
constexpr SlotKind kCountedKinds[2] = {SlotKind::Counted, SlotKind::Counted};
constexpr INT_PTR kMinusOnes[3] = {-1, -1, -1};
constexpr INT_PTR kZeros[5] = {};

std::size_t blockSize(const SlotLayout& layout) { return sizeof(OpRecord) + sizeof(INT_PTR) * (layout.count + 1); }

OpRecord* build(void* payload, const SlotLayout& layout) {
  auto* record = new (payload) OpRecord();
  record->fillDefaults(layout, static_cast<unsigned char*>(payload) + sizeof(OpRecord));
  return record;
}

HRESULT copyOpRecord(void* destination, void* source) {
  auto* to = new (destination) OpRecord();
  return to->copyValues(*static_cast<OpRecord*>(source)) ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

const SlotLayout kSpanRecordLayout = {3, kPlainKinds, kMinusOnes};
const SlotLayout kWatcherRecordLayout = {5, kPlainKinds, kZeros};
const SlotLayout kRectAtomLayout = {4, kPlainKinds, kZeros};
const SlotLayout kSheetRectsLayout = {2, kCountedKinds, kZeros};

HRESULT OpRecord::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(OpRecord), sizeof(SlotRecord), 0, &copyOpRecord};
  return S_OK;
}

OpRecord* OpRecord::Create(IQDataLayer* layer, const SlotLayout& layout) {
  return build(AllocateAtomIn(blockSize(layout), layer), layout);
}

OpRecord* OpRecord::Create(void* owner, const SlotLayout& layout) {
  return build(AllocateAtomBeside(blockSize(layout), owner), layout);
}

}  // namespace nyxcore
