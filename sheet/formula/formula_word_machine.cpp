#include "sheet/formula/state_machine.h"

// The formula word machine cuts formula text into words: operators,
// parentheses, commas, colons, blank runs, string literals, array constants,
// error literals and plain words (numbers, names, function names and
// references), the last possibly qualified by a sheet and book part before
// "!". No state calls a sub-machine or accepts early: the scanner, not the
// machine, starts again after each word. The accepting states' wordKind is the
// kind of word; the counter slots mark its parts (18 plain word or unquoted
// qualifier, 19 quoted qualifier, 30 the part after "!", 26 string literal,
// 32 blank run, 59 inside of an array constant, 61 error literal).

namespace nyxformula {
namespace {

constexpr MachineState kStates[] = {
    {.id = 0, .transitions = {{Plus, 1},       {Minus, 2},      {Star, 3},   {Slash, 4},       {OpenParen, 5},
                              {CloseParen, 6}, {Greater, 7},    {Less, 9},   {Ampersand, 11},  {WordStart, 15},
                              {Percent, 12},   {Comma, 13},     {Quote, 19}, {Apostrophe, 20}, {Colon, 21},
                              {Blank, 22},     {OpenBrace, 25}, {Hash, 27},  {Equals, 28},     {Caret, 29}}},
    {.id = 1, .accepting = true, .wordKind = 42},
    {.id = 2, .accepting = true, .wordKind = 43},
    {.id = 3, .accepting = true, .wordKind = 44},
    {.id = 4, .accepting = true, .wordKind = 45},
    {.id = 5, .accepting = true, .wordKind = 60},
    {.id = 6, .accepting = true, .wordKind = 61},
    {.id = 7, .accepting = true, .wordKind = 48, .transitions = {{Equals, 8}}},
    {.id = 8, .accepting = true, .wordKind = 49},
    {.id = 9, .accepting = true, .wordKind = 50, .transitions = {{Equals, 10}}},
    {.id = 10, .accepting = true, .wordKind = 51},
    {.id = 11, .accepting = true, .wordKind = 52},
    {.id = 12, .accepting = true, .wordKind = 55},
    {.id = 13, .accepting = true, .wordKind = 56},
    {.id = 14,
     .accepting = true,
     .counterSlot = 30,
     .wordKind = 73,
     .transitions = {{QualifiedWordChar, 14}, {OpenBracket, 31}}},
    {.id = 15,
     .accepting = true,
     .counterSlot = 18,
     .wordKind = 59,
     .transitions = {{Exclamation, 16}, {WordChar, 15}, {OpenBracket, 33}}},
    {.id = 16, .transitions = {{WordStart, 14}}},
    {.id = 17, .accepting = true, .counterSlot = 26, .wordKind = 2, .transitions = {{Quote, 19}}},
    {.id = 18, .counterSlot = 26, .transitions = {{Quote, 17}, {NotQuote, 18}}},
    {.id = 19, .counterSlot = 26, .transitions = {{NotQuote, 18}, {Quote, 17}}},
    {.id = 20, .counterSlot = 19, .transitions = {{NotApostrophe, 20}, {Apostrophe, 30}}},
    {.id = 21, .accepting = true, .wordKind = 54},
    {.id = 22, .accepting = true, .counterSlot = 32, .wordKind = 78, .transitions = {{Blank, 22}}},
    {.id = 23, .counterSlot = 59, .transitions = {{NotCloseBrace, 23}, {CloseBrace, 24}}},
    {.id = 24, .accepting = true, .wordKind = 94},
    {.id = 25, .transitions = {{NotCloseBrace, 23}}},
    {.id = 26, .accepting = true, .counterSlot = 61, .wordKind = 98, .transitions = {{ErrorNameChar, 26}}},
    {.id = 27, .counterSlot = 61, .transitions = {{ErrorNameChar, 26}}},
    {.id = 28, .accepting = true, .wordKind = 47},
    {.id = 29, .accepting = true, .wordKind = 46},
    {.id = 30, .counterSlot = 19, .transitions = {{Exclamation, 16}, {Apostrophe, 20}}},
    {.id = 31, .counterSlot = 30, .transitions = {{NotBracket, 32}}},
    {.id = 32, .counterSlot = 30, .transitions = {{CloseBracket, 14}, {NotBracket, 32}}},
    {.id = 33, .counterSlot = 18, .transitions = {{NotBracket, 34}}},
    {.id = 34, .counterSlot = 18, .transitions = {{CloseBracket, 15}, {NotBracket, 34}}},
};

}  // namespace

Machine FormulaWordMachineTable() { return kStates; }

}  // namespace nyxformula
