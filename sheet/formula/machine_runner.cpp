#include <iterator>
#include <stdexcept>

#include "sheet/formula/state_machine.h"

namespace nyxformula {

void InitCursor(ScanCursor& cursor, std::u16string_view text) {
  cursor.text = text;
  cursor.spare = -1;
  ResetCursor(cursor);
}

void ResetCursor(ScanCursor& cursor) {
  cursor.state = 0;
  cursor.pos = 0;
  cursor.matched = false;
  cursor.slots.fill(CounterSlot{-1, 0});
}

char16_t CodeLetter(int32_t subKind) {
  // Indexed by subKind; 0 means "no letter". Sub-kinds 7 and 17 share a
  // letter, as do 4 and 18: the caller always knows which machine it ran.
  static constexpr char16_t kLetters[] = {0,    0x49, 0x44, 0x53, 0x4F, 0x41, 0x42, 0x4E, 0x43, 0x45, 0x46,
                                          0x47, 0x48, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51};
  if (subKind < 0 || subKind >= static_cast<int32_t>(std::size(kLetters))) return 0;
  return kLetters[subKind];
}

namespace {

// True when the state has a transition other than Blank whose class holds c.
bool takesAfterBlanks(const MachineState& state, char16_t c) {
  for (const Transition& transition : state.transitions)
    if (transition.test != &Blank && transition.test(c)) return true;
  return false;
}

// A state may list several Blank transitions, each into a state that skips
// blanks and then expects one class. The blank alone cannot tell them apart,
// so the choice looks past the run of blanks: the first Blank transition whose
// target takes the next character that is no blank wins. When none does (or
// the text ends in blanks) the first one is taken, as with any other class.
const Transition& chooseBlankTransition(Machine machine, const MachineState& state, const ScanCursor& cursor,
                                        const Transition& first) {
  size_t blanks = 0;
  for (const Transition& transition : state.transitions) blanks += transition.test == &Blank ? 1 : 0;
  if (blanks < 2) return first;
  size_t ahead = static_cast<size_t>(cursor.pos);
  while (ahead < cursor.text.size() && Blank(cursor.text[ahead])) ++ahead;
  if (ahead == cursor.text.size()) return first;
  const char16_t next = cursor.text[ahead];
  for (const Transition& transition : state.transitions) {
    if (transition.test == &Blank && takesAfterBlanks(StateAt(machine, transition.next), next)) return transition;
  }
  return first;
}

}  // namespace

const MachineState& StateAt(Machine machine, int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= machine.size()) throw std::out_of_range("machine state");
  return machine[static_cast<size_t>(id)];
}

StepResult Step(const MachineArray& machines, Machine machine, const MachineState*& state, ScanCursor& cursor,
                int32_t& wordKind, int32_t& subKind, bool& advance) {
  advance = true;
  char16_t ch = cursor.text[static_cast<size_t>(cursor.pos)];
  cursor.matched = false;
  if (state->callSub) {
    const int32_t caller = cursor.state;
    cursor.state = state->subStart;
    if (Run(machines, state->subMachine, cursor, wordKind, subKind) != S_OK) return StepResult::SubMachineFailed;
    cursor.state = caller;
    state = &StateAt(machine, caller);
    // Without a code letter the state tests the character read before the
    // sub-machine ran, although the sub-machine may have passed it.
    if (char16_t letter = CodeLetter(subKind)) ch = letter;
  }
  const Transition* chosen = nullptr;
  for (const Transition& transition : state->transitions) {
    if (transition.test(ch)) {
      chosen = &transition;
      break;
    }
  }
  if (chosen != nullptr && chosen->test == &Blank && !state->callSub)
    chosen = &chooseBlankTransition(machine, *state, cursor, *chosen);
  if (chosen != nullptr) {
    const Transition& transition = *chosen;
    cursor.matched = true;
    if (state->callSub) advance = false;
    cursor.state = transition.next;
    state = &StateAt(machine, transition.next);
    if (state->callSub) advance = false;
    if (state->counterSlot != kNoSlot) {
      CounterSlot& slot = cursor.slots.at(static_cast<size_t>(state->counterSlot));
      if (slot.first == -1) slot.first = cursor.pos;
      ++slot.count;
    }
    wordKind = state->wordKind;
    subKind = state->subKind;
    return StepResult::Moved;
  }
  return StepResult::NoTransition;
}

HRESULT Run(const MachineArray& machines, int32_t index, ScanCursor& cursor, int32_t& wordKind, int32_t& subKind) {
  const Machine machine = machines.at(static_cast<size_t>(index));
  const auto length = static_cast<int32_t>(cursor.text.size());
  const MachineState* state = &StateAt(machine, cursor.state);
  while (cursor.pos != length) {
    bool advance = true;
    if (Step(machines, machine, state, cursor, wordKind, subKind, advance) != StepResult::Moved) break;
    if (advance) ++cursor.pos;
  }
  return (state->accepting && (state->acceptEarly || cursor.pos == length)) ? S_OK : E_FAIL;
}

}  // namespace nyxformula
