#pragma once

// Compiled number formats of the foundation module.
//
// A format code such as `#,##0.00;[Red]-0.00;"zero";@` compiles into a
// NumberFormat: four sections (positive, negative, zero, text values), each
// with its tokens and a SectionInfo. The object is reference counted with a
// plain counter, so one format is added to and released from one thread at a
// time. All compile entry points read the same grammar; the dialect forms
// differ only when a format is written back as text.

#include <cstddef>

#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/com/bstr.h"

// Opaque to other modules.
struct NumberFormat;

enum SectionType : INT {
  SectionTypeNone = 0,
  SectionTypeGeneral = 1,
  SectionTypeNumber = 2,
  SectionTypeScientific = 3,
  SectionTypePercent = 4,
  SectionTypePerMille = 5,
  SectionTypeFraction = 6,
  SectionTypeDateTime = 7,
  SectionTypeText = 8,
  SectionTypeGeneralFitted = 9,
};

// What formatting reports about the section it used. Other modules read this
// record by offset; its layout is fixed at 32 bytes.
struct SectionInfo {
  DWORD colour = 0x00FFFFFE;  // 0xAARRGGBB; 0x00FFFFFE means none
  BYTE isText = 0;
  BYTE reserved1[3] = {};
  INT numberingSystem = 0;  // 0..19, the bracketed DBNum0 .. DBNum19
  BYTE hasGeneral = 0;
  BYTE thousands = 0;  // group separators on
  BYTE reserved2[2] = {};
  INT sectionType = SectionTypeNone;
  INT fillPosition = -2;  // last output index before the fill, -1 fill first, -2 none
  WCHAR fillCharacter = 0;
  BYTE reserved3[2] = {};
  INT dateParts = 0;  // 1 date (or neither), 2 time, 3 both
};

static_assert(sizeof(SectionInfo) == 32);
static_assert(offsetof(SectionInfo, colour) == 0);
static_assert(offsetof(SectionInfo, isText) == 4);
static_assert(offsetof(SectionInfo, numberingSystem) == 8);
static_assert(offsetof(SectionInfo, hasGeneral) == 12);
static_assert(offsetof(SectionInfo, thousands) == 13);
static_assert(offsetof(SectionInfo, sectionType) == 16);
static_assert(offsetof(SectionInfo, fillPosition) == 20);
static_assert(offsetof(SectionInfo, fillCharacter) == 24);
static_assert(offsetof(SectionInfo, dateParts) == 28);

// Compiles text (null-terminated, or null for the General format) into *out
// with one reference held by the caller. E_INVALIDARG, with *out null, for a
// null out or text that is not a valid format code; E_OUTOFMEMORY when the
// format cannot be allocated.
QZ_EXPORT HRESULT _XNFCompile(const WCHAR* text, NumberFormat** out);
QZ_EXPORT HRESULT _XNFCompileForExcel(const WCHAR* text, NumberFormat** out);
QZ_EXPORT HRESULT _XNFCompileForWord(const WCHAR* text, NumberFormat** out);
QZ_EXPORT HRESULT _XNFCompileForVyn(const WCHAR* text, NumberFormat** out);
QZ_EXPORT HRESULT _XNFCompileForNYX(const WCHAR* text, NumberFormat** out);

// Add or drop one reference; a null format is allowed. Always S_OK. The last
// release destroys the format. Both take the format alone: callers that were
// written for a form with an extra leading argument pass the format only.
QZ_EXPORT HRESULT _XNFAddRef(NumberFormat* format);
QZ_EXPORT HRESULT _XNFRelease(NumberFormat* format);

// Write a compiled format back as code text: _XNFUnCompile in the suite's own
// dialect, the others in the Word and Excel dialects. The dialects differ only
// in the General keyword ("G/通用格式" or "General"). The written text compiles
// back to the same format. Always S_OK: a null text does nothing, a null
// format gives an empty text.
QZ_EXPORT HRESULT _XNFUnCompile(NumberFormat* format, BSTR* text);
QZ_EXPORT HRESULT _XNFUnCompileForWord(NumberFormat* format, BSTR* text);
QZ_EXPORT HRESULT _XNFUnCompileForExcel(NumberFormat* format, BSTR* text);

// Stores in *result 1 when the format has exactly one section and it is a
// Text section (`@`, `"abc"@`), else 0. Always S_OK.
QZ_EXPORT HRESULT _XNF_NYX_IsSingleStringSect(NumberFormat* format, INT* result);
