#include "sheet/formula/state_machine.h"

// The small whole-text machines: number words, names, sheet spans, book and
// sheet qualifiers, sheet names, quoted sheet names and texts, and array
// items. Each must read the whole text; none accepts early. Slots: 14 the
// name (a doubled apostrophe counted once), 27/28 the two sheets of a span,
// 15/16/17 the text before "[", the book and the rest after "]", 26 a string
// item with its quotes, 60 a bare array item.

namespace nyxformula {
namespace {

constexpr MachineState kNumberWordStates[] = {
    {.id = 0, .transitions = {{NumberStart, 1}}},
    {.id = 1, .callSub = true, .subMachine = kNumberMachine, .transitions = {{KindI, 2}, {KindD, 3}, {KindS, 4}}},
    {.id = 2, .accepting = true, .wordKind = 39},
    {.id = 3, .accepting = true, .wordKind = 40},
    {.id = 4, .accepting = true, .wordKind = 41},
};

constexpr MachineState kNameStates[] = {
    {.id = 0, .transitions = {{NameStart, 1}}},
    {.id = 1, .accepting = true, .counterSlot = 14, .wordKind = 58, .transitions = {{NameChar, 1}}},
};

constexpr MachineState kSheetSpanStates[] = {
    {.id = 0, .transitions = {{NotColon, 1}}},
    {.id = 1, .accepting = true, .counterSlot = 27, .wordKind = 71, .transitions = {{Colon, 3}, {NotColon, 1}}},
    {.id = 2, .accepting = true, .counterSlot = 28, .wordKind = 72, .transitions = {{NotColon, 2}}},
    {.id = 3, .transitions = {{NotColon, 2}}},
};

constexpr MachineState kBookSheetStates[] = {
    {.id = 0, .transitions = {{NotOpenBracket, 4}, {OpenBracket, 1}}},
    {.id = 1, .transitions = {{NotCloseBracket, 2}}},
    {.id = 2, .counterSlot = 16, .transitions = {{NotCloseBracket, 2}, {CloseBracket, 5}}},
    {.id = 3, .accepting = true, .counterSlot = 17, .wordKind = 76, .transitions = {{AnyChar, 3}}},
    {.id = 4, .accepting = true, .counterSlot = 15, .wordKind = 75, .transitions = {{OpenBracket, 1}, {NotOpenBracket, 4}}},
    {.id = 5, .transitions = {{AnyChar, 3}}},
};

constexpr MachineState kSheetNameStates[] = {
    {.id = 0, .transitions = {{SheetNameChar, 1}}},
    {.id = 1, .accepting = true, .counterSlot = 14, .wordKind = 92, .transitions = {{SheetNameChar, 1}}},
};

constexpr MachineState kQuotedSheetNameStates[] = {
    {.id = 0, .transitions = {{SheetNameCharNoApostrophe, 1}}},
    {.id = 1, .accepting = true, .counterSlot = 14, .wordKind = 92,
     .transitions = {{SheetNameCharNoApostrophe, 1}, {Apostrophe, 2}}},
    {.id = 2, .transitions = {{Apostrophe, 1}}},
};

constexpr MachineState kQuotedTextStates[] = {
    {.id = 0, .transitions = {{NotApostrophe, 1}}},
    {.id = 1, .accepting = true, .counterSlot = 14, .wordKind = 93, .transitions = {{NotApostrophe, 1}, {Apostrophe, 2}}},
    {.id = 2, .transitions = {{Apostrophe, 1}}},
};

constexpr MachineState kArrayItemStates[] = {
    {.id = 0, .transitions = {{Quote, 1}, {ArrayItemChar, 4}, {Blank, 5}}},
    {.id = 1, .counterSlot = 26, .transitions = {{NotQuote, 3}, {Quote, 2}}},
    {.id = 2, .accepting = true, .counterSlot = 26, .wordKind = 2, .transitions = {{Quote, 1}}},
    {.id = 3, .counterSlot = 26, .transitions = {{Quote, 2}, {NotQuote, 3}}},
    {.id = 4, .accepting = true, .counterSlot = 60, .wordKind = 97, .transitions = {{ArrayItemChar, 4}}},
    {.id = 5, .transitions = {{Blank, 5}, {ArrayItemChar, 4}}},
};

}  // namespace

Machine NumberWordMachineTable() { return kNumberWordStates; }
Machine NameMachineTable() { return kNameStates; }
Machine SheetSpanMachineTable() { return kSheetSpanStates; }
Machine BookSheetMachineTable() { return kBookSheetStates; }
Machine SheetNameMachineTable() { return kSheetNameStates; }
Machine QuotedSheetNameMachineTable() { return kQuotedSheetNameStates; }
Machine QuotedTextMachineTable() { return kQuotedTextStates; }
Machine ArrayItemMachineTable() { return kArrayItemStates; }

}  // namespace nyxformula
