#pragma once

// The word processor's automation errors: its source text, the
// word-processor table (codes 3000 to 3011) beside the general table of the
// server code, and the choice of record that ReportError raises.

#include "writer/core.h"

namespace vyn {

inline constexpr const OLECHAR* kErrorSource = u"Velmarin VYN";

// The word-processor table's text for the code, or null.
const OLECHAR* writerErrorText(LONG code);

// Codes below 1000, from 3012 to 3999 and from 4000 up raise the caller's
// record; 1000 to 1003 and 3000 to 3011 the table's text with the code as
// help context; 1004 to 2999 raise nothing and answer E_FAIL. A raised
// error answers 0x800A0000 | code for codes 1000 to 9000, else E_FAIL.
HRESULT reportApiError(const QApiErrorRecord& record, const OLECHAR* source, const OLECHAR* helpFile);

}  // namespace vyn
