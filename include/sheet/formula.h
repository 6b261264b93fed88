#pragma once

// nyxformula: the spreadsheet's formula compiler. It turns cell text into a
// constant or into execution tokens and reports what it found through objects
// that its caller (the spreadsheet core) hands in for one call. This header
// declares those caller-side interfaces and the compiler's flags, statuses
// and word kinds; the tokens themselves are the ones of include/nyxalgo.h.

#include "nyxalgo.h"

// --- Compiler flags ---------------------------------------------------------
inline constexpr DWORD kFormulaFlagR1C1 = 0x01;          // references in R1C1 style (0 = A1)
inline constexpr DWORD kFormulaFlagNamesInRanges = 0x10;  // names admitted in range lists

// --- Compile statuses (the value a compile sink's SetStatus receives) -------
inline constexpr LONG kCompileOk = 0;
inline constexpr LONG kCompileSyntax = 1;             // the text does not scan or parse
inline constexpr LONG kCompileParentheses = 2;        // unbalanced parentheses
inline constexpr LONG kCompileOperandParen = 3;       // an operand followed by "("
inline constexpr LONG kCompileAdjacency = 4;          // neighbours that may not meet
inline constexpr LONG kCompileCall = 5;               // unknown call or unfit arguments
inline constexpr LONG kCompileArrayShape = 6;         // array rows empty or unequal
inline constexpr LONG kCompileFormulaTooLong = 8;     // formula over 1024 characters
inline constexpr LONG kCompileConstantTooLong = 9;    // constant over 32767 characters

// --- Property codes of the compiler's punctuation tokens ---------------------
inline constexpr DWORD kPropBoundary = 0;
inline constexpr DWORD kPropOpenParen = 1;
inline constexpr DWORD kPropCloseParen = 2;
inline constexpr DWORD kPropSeparator = 3;
inline constexpr DWORD kPropMissingArgument = 6;
inline constexpr DWORD kPropCallResult = 7;
inline constexpr DWORD kPropParentheses = 8;

// --- Word kinds: one numbering shared by every recogniser --------------------
inline constexpr int kWordString = 2;
inline constexpr int kWordPlus = 42;
inline constexpr int kWordMinus = 43;
inline constexpr int kWordStar = 44;
inline constexpr int kWordSlash = 45;
inline constexpr int kWordCaret = 46;
inline constexpr int kWordEquals = 47;
inline constexpr int kWordGreater = 48;
inline constexpr int kWordGreaterEquals = 49;
inline constexpr int kWordLess = 50;
inline constexpr int kWordLessEquals = 51;
inline constexpr int kWordAmpersand = 52;
inline constexpr int kWordColon = 54;
inline constexpr int kWordPercent = 55;
inline constexpr int kWordComma = 56;
inline constexpr int kWordPlain = 59;
inline constexpr int kWordOpenParen = 60;
inline constexpr int kWordCloseParen = 61;
inline constexpr int kWordQualified = 73;
inline constexpr int kWordBlanks = 78;
inline constexpr int kWordArray = 94;
inline constexpr int kWordError = 98;

// --- Interfaces the caller hands in ------------------------------------------

// A stretch of the scanned text: the start position and the length, in
// UTF-16 units of the trimmed text.
struct NYXTokenSpan {
  LONG start;
  LONG length;
};

// What a compile sink answers for a function called by name.
struct NYXCallDescription {
  DWORD flags;              // 0x1 a repeating last group; 0x8 with 0x1 admits no arguments
  LONG classCount;          // number of entries in classMasks
  const DWORD* classMasks;  // 0x10000 admits a missing argument, 0x40000 may be left out
  LONG repeatMinimum;
  LONG repeatMaximum;
};

inline constexpr IID IID_INYX_CompileSink = {
    0x83271EC8, 0x99E9, 0x4972, {0x9D, 0x79, 0x41, 0xF0, 0xE9, 0xE2, 0x0B, 0x8C}};
inline constexpr IID IID_INYX_TokenStack = {
    0x75C1B379, 0x1C3D, 0x4B76, {0xA9, 0xF2, 0x79, 0x23, 0xDC, 0x45, 0x57, 0xB7}};
inline constexpr IID IID_INYX_TokenStackView = {
    0x2603F684, 0x3738, 0x44DD, {0xA9, 0x5E, 0xE6, 0x75, 0x9D, 0x5B, 0xAC, 0xF2}};
inline constexpr IID IID_INYX_FormulaTextSource = {
    0x06D0E576, 0xFF04, 0x4828, {0x8A, 0x36, 0x01, 0x29, 0x46, 0xBC, 0xDB, 0xAC}};

// Receives the outcome of one compilation: a constant (one of the four
// setters, with the format hint of the written form) or a formula (SetFormula,
// then its tokens in postfix order), and finally the status. AddToken borrows
// the token for the call: the sink keeps a copy or a conversion of it, and the
// compiler destroys the token afterwards.
struct INYX_CompileSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetDouble(LONG hint, double value) = 0;                  // 3
  virtual HRESULT STDMETHODCALLTYPE SetString(LONG hint, const OLECHAR* text) = 0;           // 4
  virtual HRESULT STDMETHODCALLTYPE SetError(LONG hint, DWORD code) = 0;                     // 5
  virtual HRESULT STDMETHODCALLTYPE SetBoolean(LONG hint, BOOL value) = 0;                   // 6
  virtual HRESULT STDMETHODCALLTYPE SetFormula() = 0;                                        // 7
  virtual HRESULT STDMETHODCALLTYPE SetStatus(const LONG* status) = 0;                       // 8
  virtual HRESULT STDMETHODCALLTYPE AddToken(ExecToken* token) = 0;                          // 9
  virtual HRESULT STDMETHODCALLTYPE IsValidCell(LONG row, LONG column, BYTE* valid) = 0;     // 10
  virtual HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR* book, const OLECHAR* sheet,
                                                  const OLECHAR* name,
                                                  const NYXCallDescription** description) = 0;  // 11

 protected:
  ~INYX_CompileSink() = default;
};

// The object through which formula text comes back from DecompileFormula.
// The compiler calls Begin, SetText and End; the renderer may also record
// entries and ask for a worksheet function's name by its id.
struct INYX_FormulaTextSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Begin() = 0;                                                // 3
  virtual HRESULT STDMETHODCALLTYPE End() = 0;                                                  // 4
  virtual HRESULT STDMETHODCALLTYPE PushEntry(UINT_PTR a, UINT_PTR b, UINT_PTR c) = 0;          // 5
  virtual HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) = 0;                           // 6
  virtual HRESULT STDMETHODCALLTYPE QueryFunctionName(LONG id, const OLECHAR** name,
                                                      const void** descriptor) = 0;             // 7

 protected:
  ~INYX_FormulaTextSource() = default;
};

// The stack onto which the scanner pushes every word's tokens with the span
// of text they came from. The stack owns a token once Push has it.
struct INYX_TokenStack : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE IsValidCell(LONG row, LONG column, BYTE* valid) = 0;        // 3
  virtual HRESULT STDMETHODCALLTYPE Push(LONG start, LONG length, ExecToken* token) = 0;       // 4
  virtual HRESULT STDMETHODCALLTYPE Pop(NYXTokenSpan* span) = 0;                               // 5
  virtual HRESULT STDMETHODCALLTYPE GetTop(ExecToken** token) = 0;                             // 6
  virtual HRESULT STDMETHODCALLTYPE GetBelowTop(ExecToken** token) = 0;                        // 7
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;                                 // 8

 protected:
  ~INYX_TokenStack() = default;
};

// --- Entry points -------------------------------------------------------------
// Every entry point uses the one process-wide compiler; none may be entered
// from two threads at once. Texts are zero-terminated UTF-16.

// Compiles text typed into a cell. The outcome is what the sink receives
// (a constant, or SetFormula, tokens and SetStatus); E_FAIL only for a null
// sink or flags other than 0 and 0x01, with no sink call.
QZ_EXPORT HRESULT CompileFormula(const OLECHAR* text, DWORD flags, INYX_CompileSink* sink);
// Renders a formula's tokens as "=" and text through the source's SetText.
QZ_EXPORT HRESULT DecompileFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source);
// Joins the texts of a list of references with ",".
QZ_EXPORT HRESULT DeCompileRange(IExecTokenVector* regions, DWORD flags, BSTR* text);
// Pushes every word of a formula text (beginning with "=") onto the stack.
QZ_EXPORT HRESULT WordAnaylsis2(const OLECHAR* text, DWORD flags, INYX_TokenStack* stack);
// Reads a list of references separated by "," into the list.
QZ_EXPORT HRESULT CompileRange(const OLECHAR* text, DWORD flags, IExecTokenVector* list);
// Appends the tokens of a formula text (beginning with "=") in text order.
QZ_EXPORT HRESULT PartCompileFormula(const OLECHAR* text, DWORD flags, IExecTokenVector* list);
QZ_EXPORT HRESULT IsValidName(const OLECHAR* text);
QZ_EXPORT HRESULT IsValidSheetName(const OLECHAR* text);
// S_OK when the text after "=" is exactly one valid array constant.
QZ_EXPORT HRESULT IsValidConstArray(const OLECHAR* text, DWORD flags, IExecTokenVector* list);
// Reports a constant, or the text itself, through the sink.
QZ_EXPORT HRESULT ConstRecognize(const OLECHAR* text, INYX_CompileSink* sink);
