#pragma once

// Which texts may serve as defined names and as sheet names, whether a sheet
// name may stand unquoted in a formula, and the reading of a quoted name's
// inside. They run the compiler's machines and readers; none keeps state.

#include <string>
#include <string_view>

#include "sheet/formula/compiler_services.h"

namespace nyxformula {

// True for an identifier the name machine takes that reads neither as a
// boolean nor as an R1C1 or A1 reference. The caller has trimmed the text.
bool NameCheck(const MachineArray& machines, CompilerServices& services, std::u16string_view text);
bool NameCheck(std::u16string_view text);

// S_OK for a non-empty sheet name the sheet-name machine takes that neither
// begins nor ends with an apostrophe; E_FAIL otherwise.
HRESULT SheetNameCheck(const MachineArray& machines, std::u16string_view text);
HRESULT SheetNameCheck(std::u16string_view text);

// True when the name holds none of the quoting characters (operators,
// apostrophes, backslashes, blanks, "#") and passes SheetNameCheck.
bool UnquotedSheetName(std::u16string_view text);

// Runs machine (the quoted sheet-name or quoted-text machine) over the text;
// on success turns every doubled apostrophe into one in one left-to-right
// pass ("''''" gives "''"). A failure leaves the text as it was.
HRESULT QuotedNameRead(const MachineArray& machines, std::u16string& text, int32_t machine);

}  // namespace nyxformula
