#include "sheet/formula/state_machine.h"

// The two reference machines. Both read a whole candidate text (no state
// accepts early, none calls a sub-machine); the final state's wordKind names
// the shape and the counter slots locate its parts.
//
// R1C1 slots: 55/57 first/second row number; 41/42 first row offset digits
// (unsigned or "+" / after "-"), 46/47 the same for the second row; 43, 44/45
// first column number and offsets; 48, 49/50 second column; 37 the closing
// bracket of the second row's offset in an area.
// A1 slots: 51 leading "$"; 56 first column letters; 52 "$" before the first
// row; 55 first row digits; 23 the colon; 53 "$" before the second column
// letters; 58 second column letters; 54 "$" before the second row; 57 second
// row digits.

namespace nyxformula {
namespace {

constexpr MachineState kR1C1States[] = {
    {.id = 0, .transitions = {{LetterR, 1}, {LetterC, 19}}},
    {.id = 1, .accepting = true, .wordKind = 79, .transitions = {{OpenBracket, 2}, {Digit, 3}, {LetterC, 6}, {Colon, 53}}},
    {.id = 2, .transitions = {{Digit, 4}, {Minus, 11}, {Plus, 17}}},
    {.id = 3, .accepting = true, .counterSlot = 55, .wordKind = 79, .transitions = {{Digit, 3}, {LetterC, 6}, {Colon, 53}}},
    {.id = 4, .counterSlot = 41, .transitions = {{Digit, 4}, {CloseBracket, 5}}},
    {.id = 5, .accepting = true, .wordKind = 79, .transitions = {{LetterC, 6}, {Colon, 53}}},
    {.id = 6, .accepting = true, .wordKind = 81, .transitions = {{Digit, 7}, {OpenBracket, 8}, {Colon, 38}}},
    {.id = 7, .accepting = true, .counterSlot = 43, .wordKind = 81, .transitions = {{Digit, 7}, {Colon, 38}}},
    {.id = 8, .transitions = {{Digit, 9}, {Minus, 14}, {Plus, 18}}},
    {.id = 9, .counterSlot = 44, .transitions = {{Digit, 9}, {CloseBracket, 10}}},
    {.id = 10, .accepting = true, .wordKind = 81, .transitions = {{Colon, 38}}},
    {.id = 11, .transitions = {{Digit, 12}}},
    {.id = 12, .counterSlot = 42, .transitions = {{Digit, 12}, {CloseBracket, 13}}},
    {.id = 13, .accepting = true, .wordKind = 79, .transitions = {{LetterC, 6}, {Colon, 53}}},
    {.id = 14, .transitions = {{Digit, 15}}},
    {.id = 15, .counterSlot = 45, .transitions = {{Digit, 15}, {CloseBracket, 16}}},
    {.id = 16, .accepting = true, .wordKind = 81, .transitions = {{Colon, 38}}},
    {.id = 17, .transitions = {{Digit, 4}}},
    {.id = 18, .transitions = {{Digit, 9}}},
    {.id = 19, .accepting = true, .wordKind = 80, .transitions = {{Digit, 20}, {OpenBracket, 21}, {Colon, 28}}},
    {.id = 20, .accepting = true, .counterSlot = 43, .wordKind = 80, .transitions = {{Digit, 20}, {Colon, 28}}},
    {.id = 21, .transitions = {{Digit, 22}, {Minus, 24}, {Plus, 27}}},
    {.id = 22, .counterSlot = 44, .transitions = {{Digit, 22}, {CloseBracket, 23}}},
    {.id = 23, .accepting = true, .wordKind = 80, .transitions = {{Colon, 28}}},
    {.id = 24, .transitions = {{Digit, 25}}},
    {.id = 25, .counterSlot = 45, .transitions = {{Digit, 25}, {CloseBracket, 26}}},
    {.id = 26, .accepting = true, .wordKind = 80, .transitions = {{Colon, 28}}},
    {.id = 27, .transitions = {{Digit, 22}}},
    {.id = 28, .transitions = {{LetterC, 37}}},
    {.id = 29, .accepting = true, .counterSlot = 48, .wordKind = 82, .transitions = {{Digit, 29}}},
    {.id = 30, .transitions = {{Digit, 31}, {Minus, 33}, {Plus, 36}}},
    {.id = 31, .counterSlot = 49, .transitions = {{Digit, 31}, {CloseBracket, 32}}},
    {.id = 32, .accepting = true, .wordKind = 82},
    {.id = 33, .transitions = {{Digit, 34}}},
    {.id = 34, .counterSlot = 50, .transitions = {{Digit, 34}, {CloseBracket, 35}}},
    {.id = 35, .accepting = true, .wordKind = 82},
    {.id = 36, .transitions = {{Digit, 31}}},
    {.id = 37, .accepting = true, .wordKind = 82, .transitions = {{Digit, 29}, {OpenBracket, 30}}},
    {.id = 38, .transitions = {{LetterR, 63}}},
    {.id = 39, .transitions = {{Digit, 40}, {Minus, 46}, {Plus, 51}}},
    {.id = 40, .counterSlot = 46, .transitions = {{Digit, 40}, {CloseBracket, 66}}},
    {.id = 41, .accepting = true, .wordKind = 85, .transitions = {{Digit, 42}, {OpenBracket, 43}}},
    {.id = 42, .accepting = true, .counterSlot = 48, .wordKind = 85, .transitions = {{Digit, 42}}},
    {.id = 43, .transitions = {{Digit, 44}, {Minus, 48}, {Plus, 52}}},
    {.id = 44, .counterSlot = 49, .transitions = {{Digit, 44}, {CloseBracket, 45}}},
    {.id = 45, .accepting = true, .wordKind = 85},
    {.id = 46, .transitions = {{Digit, 47}}},
    {.id = 47, .counterSlot = 47, .transitions = {{Digit, 47}, {CloseBracket, 65}}},
    {.id = 48, .transitions = {{Digit, 49}}},
    {.id = 49, .counterSlot = 50, .transitions = {{Digit, 49}, {CloseBracket, 50}}},
    {.id = 50, .accepting = true, .wordKind = 85},
    {.id = 51, .transitions = {{Digit, 40}}},
    {.id = 52, .transitions = {{Digit, 44}}},
    {.id = 53, .transitions = {{LetterR, 55}, {LetterC, 75}}},
    {.id = 54, .transitions = {{Digit, 57}, {Minus, 59}, {Plus, 62}}},
    {.id = 55, .accepting = true, .wordKind = 83, .transitions = {{OpenBracket, 54}, {Digit, 56}}},
    {.id = 56, .accepting = true, .counterSlot = 57, .wordKind = 83, .transitions = {{Digit, 56}}},
    {.id = 57, .counterSlot = 46, .transitions = {{Digit, 57}, {CloseBracket, 58}}},
    {.id = 58, .accepting = true, .wordKind = 83},
    {.id = 59, .transitions = {{Digit, 60}}},
    {.id = 60, .counterSlot = 47, .transitions = {{Digit, 60}, {CloseBracket, 61}}},
    {.id = 61, .accepting = true, .wordKind = 83},
    {.id = 62, .transitions = {{Digit, 57}}},
    {.id = 63, .transitions = {{OpenBracket, 39}, {Digit, 64}, {LetterC, 41}}},
    {.id = 64, .counterSlot = 57, .transitions = {{Digit, 64}, {LetterC, 41}}},
    {.id = 65, .counterSlot = 37, .transitions = {{LetterC, 41}}},
    {.id = 66, .counterSlot = 37, .transitions = {{LetterC, 41}}},
    {.id = 67, .accepting = true, .counterSlot = 48, .wordKind = 84, .transitions = {{Digit, 67}}},
    {.id = 68, .transitions = {{Digit, 69}, {Minus, 71}, {Plus, 74}}},
    {.id = 69, .counterSlot = 49, .transitions = {{Digit, 69}, {CloseBracket, 70}}},
    {.id = 70, .accepting = true, .wordKind = 84},
    {.id = 71, .transitions = {{Digit, 72}}},
    {.id = 72, .counterSlot = 50, .transitions = {{Digit, 72}, {CloseBracket, 73}}},
    {.id = 73, .accepting = true, .wordKind = 84},
    {.id = 74, .transitions = {{Digit, 69}}},
    {.id = 75, .accepting = true, .wordKind = 84, .transitions = {{Digit, 67}, {OpenBracket, 68}}},
};

constexpr MachineState kA1States[] = {
    {.id = 0, .transitions = {{Digit, 2}, {Dollar, 1}, {LatinLetter, 3}}},
    {.id = 1, .counterSlot = 51, .transitions = {{Digit, 2}, {LatinLetter, 3}}},
    {.id = 2, .counterSlot = 55, .transitions = {{Digit, 2}, {Colon, 4}}},
    {.id = 3, .counterSlot = 56, .transitions = {{LatinLetter, 3}, {Colon, 6}, {Digit, 8}, {Dollar, 16}}},
    {.id = 4, .counterSlot = 23, .transitions = {{Digit, 13}, {Dollar, 5}}},
    {.id = 5, .counterSlot = 54, .transitions = {{Digit, 13}}},
    {.id = 6, .counterSlot = 23, .transitions = {{LatinLetter, 14}, {Dollar, 7}}},
    {.id = 7, .counterSlot = 53, .transitions = {{LatinLetter, 14}}},
    {.id = 8, .accepting = true, .counterSlot = 55, .wordKind = 88, .transitions = {{Digit, 8}, {Colon, 9}}},
    {.id = 9, .counterSlot = 23, .transitions = {{LatinLetter, 10}, {Dollar, 11}}},
    {.id = 10, .counterSlot = 58, .transitions = {{LatinLetter, 10}, {Digit, 15}, {Dollar, 12}}},
    {.id = 11, .counterSlot = 53, .transitions = {{LatinLetter, 10}}},
    {.id = 12, .counterSlot = 54, .transitions = {{Digit, 15}}},
    {.id = 13, .accepting = true, .counterSlot = 57, .wordKind = 89, .transitions = {{Digit, 13}}},
    {.id = 14, .accepting = true, .counterSlot = 58, .wordKind = 90, .transitions = {{LatinLetter, 14}}},
    {.id = 15, .accepting = true, .counterSlot = 57, .wordKind = 91, .transitions = {{Digit, 15}}},
    {.id = 16, .counterSlot = 52, .transitions = {{Digit, 8}}},
};

static_assert(std::size(kR1C1States) == 76);
static_assert(std::size(kA1States) == 17);

}  // namespace

Machine R1C1RefMachineTable() { return kR1C1States; }
Machine A1RefMachineTable() { return kA1States; }

}  // namespace nyxformula
