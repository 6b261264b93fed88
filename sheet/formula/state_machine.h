#pragma once

// The record layout, cursor and runner shared by every recogniser of the
// formula compiler.
//
// Invariants the runner relies on:
//  1. A machine's states are stored at the index equal to their id, and every
//     transition's next state and every sub-machine start lies inside its
//     machine (the table tests check this for the built-in tables).
//  2. Machines are constant data; a run keeps all of its state in the cursor
//     and the two out values, so one machine serves any number of runs.
//  3. A run allocates nothing: the cursor's counter slots are a fixed array.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/base/hresult.h"
#include "sheet/formula/char_classes.h"

namespace nyxformula {

struct Transition {
  CharPredicate test;
  int32_t next;
};

// The compiler's machines, by their place in its fixed array.
enum MachineIndex : int32_t {
  kConstantMachine = 0,
  kNumberMachine = 1,
  kTimeMachine = 2,
  kDateMachine = 3,
  kFormulaWordMachine = 4,
  kNumberWordMachine = 5,
  kNameMachine = 6,
  kSheetSpanMachine = 7,
  kBookSheetMachine = 8,
  kR1C1RefMachine = 9,
  kA1RefMachine = 10,
  kSheetNameMachine = 11,
  kQuotedSheetNameMachine = 12,
  kQuotedTextMachine = 13,
  kArrayItemMachine = 14,
  kMachineCount = 15,
};

inline constexpr int32_t kNoSlot = -1;
inline constexpr int32_t kNoMachine = -1;

// One state of a machine. Tables give the fields they need by designated
// initialisers; the defaults describe a plain, non-accepting state.
struct MachineState {
  int32_t id = 0;
  bool accepting = false;
  int32_t counterSlot = kNoSlot;   // or 0..61
  bool callSub = false;            // run subMachine before reading a character here
  bool acceptEarly = false;        // an accepting run may stop before the end of the text
  int32_t subMachine = kNoMachine; // a MachineIndex
  int32_t subStart = 0;
  int32_t subKind = 0;             // second result handed to the run's caller
  int32_t wordKind = 0;            // first result handed to the run's caller
  std::initializer_list<Transition> transitions = {};  // tried in stored order
};

using Machine = std::span<const MachineState>;

// The compiler's fifteen machine slots; a slot not yet built is empty.
using MachineArray = std::array<Machine, kMachineCount>;

inline constexpr int kCounterSlots = 62;

struct CounterSlot {
  int32_t first;  // position of the first entry, -1 when never entered
  int32_t count;
};

// A run's position, shared by a machine and the sub-machines it calls. The
// text is borrowed and must outlive the cursor.
struct ScanCursor {
  std::u16string_view text;
  int32_t state = 0;
  int32_t pos = 0;
  int32_t spare = -1;  // left alone by the runner
  bool matched = false;
  std::array<CounterSlot, kCounterSlots> slots{};
};

// State 0, position 0, spare word -1, every slot {-1, 0}.
void InitCursor(ScanCursor& cursor, std::u16string_view text);
// Like InitCursor but keeps the text and the spare word.
void ResetCursor(ScanCursor& cursor);

// The capital letter a calling machine tests for a sub-machine's subKind, or
// 0 when the subKind has none.
char16_t CodeLetter(int32_t subKind);

// Runs machines[index] from cursor.state at cursor.pos. Answers S_OK when the
// state it stops in is accepting and either accepts early or the whole text
// was read, else E_FAIL. wordKind and subKind are written only when a
// transition is taken; the caller sets them first.
HRESULT Run(const MachineArray& machines, int32_t index, ScanCursor& cursor, int32_t& wordKind, int32_t& subKind);

// What one step of a run did.
enum class StepResult { Moved, NoTransition, SubMachineFailed };

// One step of a run at cursor.pos (which must lie inside the text): runs the
// state's sub-machine when it has one, then takes the first transition whose
// class holds the character (or the sub-machine's code letter). On Moved,
// state is the state entered and advance tells whether the character is
// consumed; the caller moves the position. Shared by the runner and the
// scanner, which differ only in what they do between steps.
StepResult Step(const MachineArray& machines, Machine machine, const MachineState*& state, ScanCursor& cursor,
                int32_t& wordKind, int32_t& subKind, bool& advance);

// The state numbered id of machine; throws std::out_of_range outside it.
const MachineState& StateAt(Machine machine, int32_t id);

// The tables, one group per source file.
Machine ConstantMachineTable();
Machine NumberMachineTable();
Machine TimeMachineTable();
Machine DateMachineTable();
Machine FormulaWordMachineTable();
Machine NumberWordMachineTable();
Machine NameMachineTable();
Machine SheetSpanMachineTable();
Machine BookSheetMachineTable();
Machine R1C1RefMachineTable();
Machine A1RefMachineTable();
Machine SheetNameMachineTable();
Machine QuotedSheetNameMachineTable();
Machine QuotedTextMachineTable();
Machine ArrayItemMachineTable();

}  // namespace nyxformula
