#pragma once

// Book and sheet qualifiers in front of "!": a sheet, a span of sheets, a
// book in brackets with a sheet or a span, a book with a path, or a book
// alone (for a book-level name).

#include <string>
#include <string_view>

#include "sheet/formula/state_machine.h"

namespace nyxformula {

// Sets 0x80000 when a book is given and 0x40000 when a sheet is. A plain
// qualifier that is no valid sheet span is taken as a book name alone.
HRESULT ParseQualifier(const MachineArray& machines, std::u16string_view text, DWORD& flags, std::u16string& book,
                       std::u16string& firstSheet, std::u16string& lastSheet);
// "first" or "first:last"; both names must pass the sheet-name check.
HRESULT ParseSheetSpan(const MachineArray& machines, std::u16string_view text, DWORD& flags,
                       std::u16string& firstSheet, std::u16string& lastSheet);

}  // namespace nyxformula
