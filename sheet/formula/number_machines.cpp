#include "sheet/formula/state_machine.h"

// The number, time and date machines. They only classify and measure: each
// reports the shape it found as its subKind and fills counter slots with
// where each field lies. Every state accepts early, so a run stops at the
// first character it cannot take and its caller goes on from there.
//
// Several states list more than one Blank transition (time state 1; date
// states 1 and 16). Only the first is ever taken, so a blank right after the
// first number leads on only towards a colon (time) or a date separator
// (date). The later targets are kept as they stand.

namespace nyxformula {
namespace {

// Number: 14 states.
constexpr MachineState kNumberStates[] = {
    {.id = 0, .acceptEarly = true, .transitions = {{Digit, 1}, {DecimalPoint, 5}}},
    {.id = 1, .accepting = true, .counterSlot = 1, .acceptEarly = true, .subKind = 1, .transitions = {{DecimalPoint, 2}, {ExponentMark, 6}, {Digit, 1}, {Blank, 12}}},
    {.id = 2, .accepting = true, .acceptEarly = true, .subKind = 2, .transitions = {{ExponentMark, 6}, {Digit, 3}, {Blank, 13}}},
    {.id = 3, .accepting = true, .counterSlot = 2, .acceptEarly = true, .subKind = 2, .transitions = {{ExponentMark, 6}, {Digit, 3}}},
    {.id = 4, .accepting = true, .counterSlot = 4, .acceptEarly = true, .subKind = 3, .transitions = {{Digit, 4}}},
    {.id = 5, .acceptEarly = true, .transitions = {{Digit, 3}}},
    {.id = 6, .acceptEarly = true, .transitions = {{Sign, 7}, {Digit, 4}}},
    {.id = 7, .counterSlot = 3, .acceptEarly = true, .transitions = {{Digit, 4}}},
    {.id = 8, .counterSlot = 12, .acceptEarly = true, .transitions = {{Digit, 8}, {Slash, 9}}},
    {.id = 9, .acceptEarly = true, .transitions = {{Digit, 10}}},
    {.id = 10, .accepting = true, .counterSlot = 13, .acceptEarly = true, .subKind = 4, .transitions = {{Digit, 10}}},
    {.id = 11, .acceptEarly = true, .transitions = {{Blank, 11}, {DecimalPoint, 2}}},
    {.id = 12, .acceptEarly = true, .transitions = {{Digit, 8}, {Blank, 11}}},
    {.id = 13, .acceptEarly = true, .transitions = {{Blank, 13}, {Digit, 3}}},
};

// Time: 39 states.
constexpr MachineState kTimeStates[] = {
    {.id = 0, .acceptEarly = true, .transitions = {{Digit, 1}, {AmPmMark, 6}}},
    {.id = 1, .counterSlot = 8, .acceptEarly = true, .transitions = {{Colon, 15}, {Blank, 26}, {HourMark, 12}, {Blank, 27}, {Digit, 1}}},
    {.id = 2, .accepting = true, .acceptEarly = true, .subKind = 10, .transitions = {{Digit, 14}, {Blank, 28}}},
    {.id = 3, .accepting = true, .acceptEarly = true, .subKind = 11},
    {.id = 4, .accepting = true, .acceptEarly = true, .subKind = 13},
    {.id = 5, .accepting = true, .acceptEarly = true, .subKind = 12, .transitions = {{Digit, 11}, {Blank, 29}}},
    {.id = 6, .counterSlot = 11, .acceptEarly = true, .transitions = {{NoonMark, 7}}},
    {.id = 7, .counterSlot = 11, .acceptEarly = true, .transitions = {{Digit, 8}, {Blank, 30}}},
    {.id = 8, .counterSlot = 8, .acceptEarly = true, .transitions = {{HourMark, 9}, {Blank, 31}, {Digit, 8}}},
    {.id = 9, .acceptEarly = true, .transitions = {{Digit, 10}, {Blank, 32}}},
    {.id = 10, .counterSlot = 9, .acceptEarly = true, .transitions = {{MinuteMark, 5}, {Blank, 33}, {Digit, 10}}},
    {.id = 11, .counterSlot = 10, .acceptEarly = true, .transitions = {{SecondMark, 4}, {Digit, 11}}},
    {.id = 12, .acceptEarly = true, .transitions = {{Digit, 13}, {Blank, 34}}},
    {.id = 13, .counterSlot = 9, .acceptEarly = true, .transitions = {{MinuteMark, 2}, {Blank, 35}, {Digit, 13}}},
    {.id = 14, .counterSlot = 10, .acceptEarly = true, .transitions = {{SecondMark, 3}, {Blank, 36}, {Digit, 14}}},
    {.id = 15, .acceptEarly = true, .transitions = {{Digit, 20}, {Blank, 37}}},
    {.id = 16, .acceptEarly = true, .transitions = {{Digit, 18}, {Blank, 38}}},
    {.id = 17, .accepting = true, .counterSlot = 11, .acceptEarly = true, .subKind = 9, .transitions = {{Letter, 17}}},
    {.id = 18, .accepting = true, .counterSlot = 10, .acceptEarly = true, .subKind = 6, .transitions = {{Digit, 18}, {Blank, 22}}},
    {.id = 19, .accepting = true, .counterSlot = 11, .acceptEarly = true, .subKind = 8, .transitions = {{Letter, 19}, {Blank, 25}}},
    {.id = 20, .accepting = true, .counterSlot = 9, .acceptEarly = true, .subKind = 5, .transitions = {{Blank, 21}, {Digit, 20}, {Colon, 16}}},
    {.id = 21, .accepting = true, .acceptEarly = true, .subKind = 5, .transitions = {{Colon, 16}, {Blank, 21}, {LatinLetter, 19}, {AmPmMark, 23}}},
    {.id = 22, .accepting = true, .acceptEarly = true, .subKind = 6, .transitions = {{Letter, 17}, {Blank, 22}}},
    {.id = 23, .counterSlot = 11, .acceptEarly = true, .transitions = {{NoonMark, 24}}},
    {.id = 24, .accepting = true, .counterSlot = 11, .acceptEarly = true, .subKind = 7},
    {.id = 25, .accepting = true, .acceptEarly = true, .subKind = 8},
    {.id = 26, .acceptEarly = true, .transitions = {{Blank, 26}, {Colon, 15}}},
    {.id = 27, .acceptEarly = true, .transitions = {{Blank, 27}, {HourMark, 12}}},
    {.id = 28, .acceptEarly = true, .transitions = {{Blank, 28}, {Digit, 14}}},
    {.id = 29, .acceptEarly = true, .transitions = {{Blank, 29}, {Digit, 11}}},
    {.id = 30, .acceptEarly = true, .transitions = {{Blank, 30}, {Digit, 8}}},
    {.id = 31, .acceptEarly = true, .transitions = {{Blank, 31}, {HourMark, 9}}},
    {.id = 32, .acceptEarly = true, .transitions = {{Blank, 32}, {Digit, 10}}},
    {.id = 33, .acceptEarly = true, .transitions = {{Blank, 33}, {MinuteMark, 5}}},
    {.id = 34, .acceptEarly = true, .transitions = {{Blank, 34}, {Digit, 13}}},
    {.id = 35, .acceptEarly = true, .transitions = {{Blank, 35}, {MinuteMark, 2}}},
    {.id = 36, .acceptEarly = true, .transitions = {{Blank, 36}, {SecondMark, 3}}},
    {.id = 37, .acceptEarly = true, .transitions = {{Blank, 37}, {Digit, 20}}},
    {.id = 38, .acceptEarly = true, .transitions = {{Blank, 38}, {Digit, 18}}},
};

// Date: 40 states.
constexpr MachineState kDateStates[] = {
    {.id = 0, .acceptEarly = true, .transitions = {{Digit, 1}, {Letter, 19}}},
    {.id = 1, .counterSlot = 6, .acceptEarly = true, .transitions = {{DateSeparator, 16}, {Blank, 24}, {YearMark, 11}, {Blank, 25}, {MonthMark, 14}, {Blank, 26}, {Digit, 1}}},
    {.id = 2, .accepting = true, .acceptEarly = true, .subKind = 15},
    {.id = 3, .accepting = true, .acceptEarly = true, .subKind = 14, .transitions = {{Digit, 13}, {Blank, 27}}},
    {.id = 4, .accepting = true, .acceptEarly = true, .subKind = 16},
    {.id = 5, .accepting = true, .counterSlot = 5, .acceptEarly = true, .subKind = 18, .transitions = {{Digit, 5}}},
    {.id = 6, .accepting = true, .counterSlot = 5, .acceptEarly = true, .subKind = 20, .transitions = {{Digit, 6}}},
    {.id = 7, .accepting = true, .counterSlot = 7, .acceptEarly = true, .subKind = 19, .transitions = {{Digit, 7}, {Blank, 21}}},
    {.id = 8, .accepting = true, .counterSlot = 7, .acceptEarly = true, .subKind = 19, .transitions = {{Blank, 18}, {Letter, 8}, {DateSeparator, 23}}},
    {.id = 9, .accepting = true, .counterSlot = 7, .acceptEarly = true, .subKind = 17, .transitions = {{DateSeparator, 17}, {Blank, 28}, {Digit, 9}}},
    {.id = 10, .accepting = true, .counterSlot = 5, .acceptEarly = true, .subKind = 20, .transitions = {{Digit, 10}}},
    {.id = 11, .acceptEarly = true, .transitions = {{Digit, 12}, {Blank, 29}}},
    {.id = 12, .counterSlot = 5, .acceptEarly = true, .transitions = {{MonthMark, 3}, {Blank, 30}, {Digit, 12}}},
    {.id = 13, .counterSlot = 7, .acceptEarly = true, .transitions = {{DayMark, 2}, {Blank, 31}, {Digit, 13}}},
    {.id = 14, .acceptEarly = true, .transitions = {{Digit, 15}, {Blank, 32}}},
    {.id = 15, .counterSlot = 7, .acceptEarly = true, .transitions = {{DayMark, 4}, {Blank, 33}, {Digit, 15}}},
    {.id = 16, .acceptEarly = true, .transitions = {{Digit, 9}, {Blank, 34}, {Letter, 8}, {Blank, 35}}},
    {.id = 17, .acceptEarly = true, .transitions = {{Digit, 5}, {Blank, 36}}},
    {.id = 18, .acceptEarly = true, .transitions = {{DateSeparator, 23}, {Digit, 6}, {Blank, 18}}},
    {.id = 19, .counterSlot = 6, .acceptEarly = true, .transitions = {{DateSeparator, 20}, {Blank, 37}, {Letter, 19}}},
    {.id = 20, .acceptEarly = true, .transitions = {{Digit, 7}, {Blank, 38}}},
    {.id = 21, .acceptEarly = true, .transitions = {{Digit, 10}, {Blank, 21}}},
    {.id = 22, .accepting = true, .counterSlot = 5, .acceptEarly = true, .subKind = 20, .transitions = {{Digit, 22}}},
    {.id = 23, .acceptEarly = true, .transitions = {{Digit, 22}, {Blank, 39}}},
    {.id = 24, .acceptEarly = true, .transitions = {{Blank, 24}, {DateSeparator, 16}}},
    {.id = 25, .acceptEarly = true, .transitions = {{Blank, 25}, {YearMark, 11}}},
    {.id = 26, .acceptEarly = true, .transitions = {{Blank, 26}, {MonthMark, 14}}},
    {.id = 27, .acceptEarly = true, .transitions = {{Blank, 27}, {Digit, 13}}},
    {.id = 28, .acceptEarly = true, .transitions = {{Blank, 28}, {DateSeparator, 17}}},
    {.id = 29, .acceptEarly = true, .transitions = {{Blank, 29}, {Digit, 12}}},
    {.id = 30, .acceptEarly = true, .transitions = {{Blank, 30}, {MonthMark, 3}}},
    {.id = 31, .acceptEarly = true, .transitions = {{Blank, 31}, {DayMark, 2}}},
    {.id = 32, .acceptEarly = true, .transitions = {{Blank, 32}, {Digit, 15}}},
    {.id = 33, .acceptEarly = true, .transitions = {{Blank, 33}, {DayMark, 4}}},
    {.id = 34, .acceptEarly = true, .transitions = {{Blank, 34}, {Digit, 9}}},
    {.id = 35, .acceptEarly = true, .transitions = {{Blank, 35}, {Letter, 8}}},
    {.id = 36, .acceptEarly = true, .transitions = {{Blank, 36}, {Digit, 5}}},
    {.id = 37, .acceptEarly = true, .transitions = {{Blank, 37}, {DateSeparator, 20}}},
    {.id = 38, .acceptEarly = true, .transitions = {{Blank, 38}, {Digit, 7}}},
    {.id = 39, .acceptEarly = true, .transitions = {{Blank, 39}, {Digit, 22}}},
};

}  // namespace

Machine NumberMachineTable() { return kNumberStates; }
Machine TimeMachineTable() { return kTimeStates; }
Machine DateMachineTable() { return kDateStates; }

}  // namespace nyxformula
