#pragma once

// Automation errors with a text. Objects raise them by code through their
// application reference (RaiseApiError); the application takes the text of
// codes 1000 to 1003 and 3000 to 3011 from the core's tables, sets the thread's
// error information and answers 0x800A0000 + code.

#include "writer/core.h"

namespace vyn {

inline constexpr LONG kErrNoSuchItem = 1000;     // the collection item does not exist
inline constexpr LONG kErrDeleted = 1001;
inline constexpr LONG kErrOutOfRange = 1002;     // the value is out of range
inline constexpr LONG kErrBadArgument = 1003;
inline constexpr LONG kErrMeasure1584 = 3000;
inline constexpr LONG kErrSignedMeasure1584 = 3001;
inline constexpr LONG kErrLineSpacing = 3007;

// The text a code takes from the tables, or null.
const OLECHAR* apiErrorText(LONG code);

// What the application's RaiseApiError does (the core's ReportError rules):
// the tables' text for their codes, the record's own otherwise; answers
// 0x800A0000 + code for codes 1000 to 9000, else E_FAIL.
HRESULT raiseApiErrorFromTables(QApiErrorRecord* record);

// Raises code through the application (the tables directly when there is none).
HRESULT raiseApiError(IQVynApplication* application, LONG code);

}  // namespace vyn
