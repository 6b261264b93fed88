#pragma once

// OLE automation dates of the foundation module.
//
// A DATE is a double: whole days since 30 December 1899, the fraction the time
// of day. For negative dates the fraction still counts forward from the whole
// day (-1.25 is 29 December 1899, 06:00), so two continuous-double helpers map
// them onto a line that orders with arithmetic.
//
// Numeral styles of the date and integer formatters (any other index is 0):
//   0 Arabic digits, 1 Chinese numerals (〇一二…), 2 Chinese financial numerals
//   (零壹贰…), 3 full-width digits, 4 upper-case Roman, 5 lower-case Roman,
//   6 upper-case letters (A, B, … Z, AA), 7 lower-case letters.
//
// Text results are new BSTRs that the caller frees.

#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/com/bstr.h"

// A date broken into calendar fields. month is 1-based, year is the full year
// and weekday 0 is Sunday.
struct CalendarFields {
  INT second;     // 0-59
  INT minute;     // 0-59
  INT hour;       // 0-23
  INT day;        // 1-31
  INT month;      // 1-12
  INT year;       // 100-9999
  INT weekday;    // 0-6
  INT dayOfYear;  // 1-366
};
static_assert(sizeof(CalendarFields) == 32);

// Splits a date, rounded to the nearest second. E_INVALIDARG outside
// -657434 .. 2958465 (1 January 100 .. 31 December 9999), for NaN and for a
// null fields.
QZ_EXPORT HRESULT _XTmFromDate(DATE date, CalendarFields* fields);

// 1 when *date was written; 0 when a field is out of range (the proleptic
// Gregorian calendar, years 0..9999) or date is null.
QZ_EXPORT INT _XDateFromTm(INT year, INT month, INT day, INT hour, INT minute, INT second, DATE* date);

// C runtime time (seconds since 1970) as a local DATE: E_FAIL when it cannot be
// turned into local time, otherwise the 1 or 0 of _XDateFromTm.
QZ_EXPORT HRESULT _XDateFromTime(INT time, DATE* date);

// The current local time in whole seconds; 0 when it cannot be had.
QZ_EXPORT DATE _XGetCurrentTime();

// Continuous doubles: _XDoubleFromDate(-1.25) is -0.75, _XDateFromDouble(-0.75)
// is -1.25; non-negative values pass unchanged.
QZ_EXPORT double _XDoubleFromDate(DATE date);
QZ_EXPORT DATE _XDateFromDouble(double value);

// Formats a date by a compiled date code (a zero-terminated sequence of units,
// '%' introducing a code unit: bits 0-6 the letter, bit 7 a run of plain units
// follows, bits 8-15 a count). S_OK with an empty text for a date out of range;
// E_INVALIDARG for a null out.
QZ_EXPORT HRESULT _XFormatDateTime(DATE date, const WCHAR* code, INT numeralStyle, BSTR* out);

// Compiles a word-processor date picture such as yyyy'年'M'月'd'日' into a
// date code and formats the date with it in numeral style 0.
QZ_EXPORT HRESULT _XWordNF_FormatDateTime(DATE date, const WCHAR* picture, BSTR* out);

// Whole numbers in a numeral style, padded to width where the style has a
// zero digit. _XFormatInt writes Chinese styles digit by digit (2005 is
// 二〇〇五); _XFormatIntGen writes them as numerals with units (二千〇五).
// E_FAIL for a value the style cannot write (0 in letters or Roman, Roman
// above 65535), with the text so far (empty) still stored.
QZ_EXPORT HRESULT _XFormatInt(UINT value, INT width, INT numeralStyle, BSTR* out);
QZ_EXPORT HRESULT _XFormatIntGen(UINT value, INT width, INT numeralStyle, BSTR* out);
