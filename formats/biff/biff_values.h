#pragma once

// Converters from BIFF8 encodings to execution tokens: static references from
// the reference bodies of formula tokens, RK numbers and error bytes.
//
// A BIFF8 column word carries the column in its low byte, 0x4000 when the
// column is relative and 0x8000 when the row is relative. Bodies are read
// byte by byte in little-endian; the builders do not check their input.

#include "nyxalgo.h"

namespace biff {

// tRef body {row u16, column word}: a single cell on sheet.
HRESULT BuildRefToken(const BYTE* body, INT sheet, ExecToken** token, BYTE relative);
// tRef3d body {sheet-reference index u16 (skipped), row u16, column word}.
HRESULT BuildRef3dToken(const BYTE* body, INT book, INT firstSheet, INT lastSheet, ExecToken** token, BYTE relative);
// tArea body {first row u16, last row u16, first column word, last column word}.
HRESULT BuildAreaToken(const BYTE* body, INT sheet, ExecToken** token, BYTE relative);
// tArea3d body {sheet-reference index u16 (skipped), then as tArea}.
HRESULT BuildArea3dToken(const BYTE* body, INT book, INT firstSheet, INT lastSheet, ExecToken** token,
                         BYTE relative);

// Bit 1 set: the signed word shifted right by two; else the double with the
// word (two low bits cleared) as its high half. Bit 0 then multiplies by 0.01,
// taken in extended precision and rounded to double.
double DecodeRk(DWORD rk);

// The token error code of a BIFF error byte; 0 for a byte that is no error.
DWORD BiffErrorCode(BYTE error);

}  // namespace biff
