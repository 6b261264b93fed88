#include "sheet/formula/machine_walk.h"

namespace nyxformula {

MachineWalk WalkWhole(const MachineArray& machines, int32_t machine, std::u16string_view text) {
  MachineWalk result;
  InitCursor(result.cursor, text);
  int32_t subKind = 0;
  result.accepted = !text.empty() && Run(machines, machine, result.cursor, result.code, subKind) == S_OK;
  return result;
}

std::u16string_view SlotText(const ScanCursor& cursor, int slot) {
  const CounterSlot& part = cursor.slots[static_cast<size_t>(slot)];
  if (part.first < 0) return {};
  return cursor.text.substr(static_cast<size_t>(part.first), static_cast<size_t>(part.count));
}

bool SlotEntered(const ScanCursor& cursor, int slot) { return cursor.slots[static_cast<size_t>(slot)].first >= 0; }

}  // namespace nyxformula
