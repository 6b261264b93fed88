#pragma once

// One walk of a whole-text machine over a text, for the recognisers that read
// the walk's code and counter slots afterwards.

#include <string_view>

#include "sheet/formula/state_machine.h"

namespace nyxformula {

struct MachineWalk {
  bool accepted = false;  // the whole text was read into an accepting state
  int32_t code = 0;       // the last state's wordKind
  ScanCursor cursor;      // stop position and counter slots; borrows the text
};

// Walks machines[machine] over the text from state 0; an empty text is never
// accepted. The text must outlive the result.
MachineWalk WalkWhole(const MachineArray& machines, int32_t machine, std::u16string_view text);

// The text a counter slot covers, empty when the slot was never entered.
std::u16string_view SlotText(const ScanCursor& cursor, int slot);
bool SlotEntered(const ScanCursor& cursor, int slot);

}  // namespace nyxformula
