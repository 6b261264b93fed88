#pragma once

// Applying compiled number formats: a value in, display text and the
// section's SectionInfo out. Cell display, field results, list numbers and
// chart labels of all three programs go through here.
//
// Values are VARIANTs. A number is read from VT_I2, VT_BOOL (true is -1),
// VT_I4, VT_INT, VT_R4, VT_R8, VT_DATE, VT_UI1, VT_UI2, VT_UI4 and VT_UINT;
// VT_UI4 values take the whole-number path in Number and General sections
// (list numbers in the section's numbering system). VT_BSTR is text; a type
// word of exactly VT_BYREF, whose payload points to a pointer to a
// zero-terminated text, is text for Text sections only. Anything else has
// neither number nor text: E_FAIL.
//
// Text comes out as a new BSTR that the caller frees; a null BSTR stands for
// a section that shows nothing. Formatting rewrites the section's scratch
// fields, so one compiled format formats on one thread at a time. There is no
// locale: '.' and ',' are fixed, month and day names are fixed words.

#include "foundation/number_format.h"
#include "platform/com/variant.h"

// Formats value with format. E_INVALIDARG for a null format (and for dates
// out of range); S_OK without work when text and info are both null; E_FAIL
// for a value without number or text; "#NUM!" for infinities and NaN. info,
// when given, receives the section's SectionInfo also after a failure.
QZ_EXPORT HRESULT _XNFFormatEx(const VARIANT* value, NumberFormat* format, BSTR* text, SectionInfo* info);

// Compiles code (E_INVALIDARG when null or not a valid code), formats with
// _XNFFormatEx and releases the compiled format.
QZ_EXPORT HRESULT _XNFFormat(const VARIANT* value, const WCHAR* code, BSTR* text, SectionInfo* info);

// The spreadsheet's form: a lone General code is fitted into width characters
// ("1E+05" in 5, "###" in 3; a null text for width 0) and the info's type
// becomes SectionTypeGeneralFitted. Other sections format as _XNFFormatEx
// (an empty text for width 0). Width -1 is exactly _XNFFormatEx.
QZ_EXPORT HRESULT _X_NYX_NFFormatEx(const VARIANT* value, NumberFormat* format, BSTR* text, SectionInfo* info,
                                    INT width);
QZ_EXPORT HRESULT _X_NYX_NFFormat(const VARIANT* value, const WCHAR* code, BSTR* text, SectionInfo* info, INT width);
