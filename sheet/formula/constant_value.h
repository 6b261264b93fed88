#pragma once

// The values of recognised constants. The constant machine leaves the parts
// of a number, date or time in the counter slots of its cursor; the builders
// here read those parts back, by slot, from the cursor's text, which must be
// the half-width fold of the recognised text (the fold keeps one unit for one,
// so the slots still fit). Each builder writes its double only on success.

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/formula/compiler_services.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

// Turns the slots of a run that ended with form into the constant's value.
// The date builders raise form by one when the date has no year; a raised
// form stays raised even when the builder then fails. E_FAIL for a form
// without a value (text, and the forms that only a date builder reaches).
HRESULT ConstantValue(const ScanCursor& record, int32_t* form, double* value);

// Sign, whole part, fraction and exponent (slots 0 to 4), at most 15
// significant digits, truncated; an exponent at or below -310 fails.
HRESULT NumberValue(const ScanCursor& record, double* value);
// A zero whole part (slot 1), an optionally signed numerator (slots 0, 12)
// and a denominator other than zero (slot 13).
HRESULT FractionValue(const ScanCursor& record, double* value);
// Cuts a mantissa (optional sign, digits, at most one point) to its first 15
// significant digits: digits beyond them in the fraction are dropped, in the
// whole part they become zeros and the fraction goes.
void LimitSignificantDigits(std::u16string& mantissa);
// Hours (slot 8, else 1), minutes (9), seconds (10) and the morning or
// afternoon mark (11) as a fraction of a day.
HRESULT TimeValue(const ScanCursor& record, double* value);
// The three date families as serial days; a date without a year takes the
// current one and raises *form.
HRESULT NumericDateValue(const ScanCursor& record, int32_t* form, double* value);
HRESULT NamedMonthDateValue(const ScanCursor& record, int32_t* form, double* value);
HRESULT CjkDateValue(const ScanCursor& record, int32_t* form, double* value);
// 1 to 12 for an English month's abbreviation or full name in any case.
bool MonthFromName(std::u16string_view name, LONG* month);
HRESULT CurrentYear(LONG* year);

// The kind reported for each final form of a constant: 38 pairs, forms 1 to 38.
void BuildConstantKindMap(FormHintMap& kinds);

}  // namespace nyxformula
