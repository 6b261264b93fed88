#pragma once

// nyxalgo: the spreadsheet's value primitives. Execution tokens and their
// pooled allocator, token lists and regions, token/text conversions, serial
// dates, tolerant arithmetic on doubles, wildcard matching, a handle table, a
// shared wide string and the self-check report.
//
// Every spreadsheet module makes, reads and frees tokens only through these
// functions and the layout below; no module spells a header value of its own.
//
// Token layout. A token is a block from ExecAlloc. The 32-bit word at offset 0
// is the header: bits 28-31 the major type, bits 24-27 the size in 32-bit
// units (a pointer slot counts 2; 0 for vectors and matrices), bits 0-23 the
// payload (a value, a code or the reference flags). The body follows at
// offset 4 in the word order listed at each kind below. Fields wider than 4
// bytes sit at 4-byte offsets, so they are read and written with memcpy.

#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

// A token block; only the header is declared, the body is reached by offset.
struct ExecToken {
  DWORD header;
};

// --- Header fields ----------------------------------------------------------
inline constexpr DWORD kTokenTypeMask = 0xF0000000;
inline constexpr DWORD kTokenSizeMask = 0x0F000000;
inline constexpr DWORD kTokenPayloadMask = 0x00FFFFFF;

// Major types, as GetExecTokenMajorType reports them.
inline constexpr DWORD kTokenTypeEmpty = 0x00000000;
inline constexpr DWORD kTokenTypeInt = 0x10000000;
inline constexpr DWORD kTokenTypeDbl = 0x20000000;
inline constexpr DWORD kTokenTypeBool = 0x30000000;
inline constexpr DWORD kTokenTypeStr = 0x40000000;
inline constexpr DWORD kTokenTypeOpt = 0x50000000;
inline constexpr DWORD kTokenTypeRtRef = 0x60000000;
inline constexpr DWORD kTokenTypeStRef = 0x70000000;
inline constexpr DWORD kTokenTypeFxRef = 0x80000000;
inline constexpr DWORD kTokenTypeError = 0x90000000;
inline constexpr DWORD kTokenTypeFunction = 0xA0000000;
inline constexpr DWORD kTokenTypeVector = 0xB0000000;
inline constexpr DWORD kTokenTypeMatrix = 0xC0000000;
inline constexpr DWORD kTokenTypeProp = 0xD0000000;
inline constexpr DWORD kTokenTypeReserved = 0xE0000000;
inline constexpr DWORD kTokenTypeInvalid = 0xF0000000;

// Headers at creation (payload 0). The size nibble counts 32-bit units with
// every pointer slot counted as two.
inline constexpr DWORD kTokenHeaderInt = 0x12000000;       // value (int32)
inline constexpr DWORD kTokenHeaderDbl = 0x23000000;       // double
inline constexpr DWORD kTokenHeaderBool = 0x31000000;      // bit 0 the value
inline constexpr DWORD kTokenHeaderStr = 0x43000000;       // owned BSTR (may be null)
inline constexpr DWORD kTokenHeaderOpt = 0x51000000;       // bits 0-15 operator code
inline constexpr DWORD kTokenHeaderRtRef = 0x63000000;     // flags; object pointer (not owned)
inline constexpr DWORD kTokenHeaderStRef = 0x78000000;     // flags; seven int32 words
inline constexpr DWORD kTokenHeaderFxRef = 0x8B000000;     // flags; three BSTRs, four int32
inline constexpr DWORD kTokenHeaderError = 0x91000000;     // bits 0-15 error code
inline constexpr DWORD kTokenHeaderFunction = 0xA2000000;  // bits 0-7 argument count; id
inline constexpr DWORD kTokenHeaderVector = 0xB0000000;    // count; element pointers
inline constexpr DWORD kTokenHeaderMatrix = 0xC0000000;    // columns, rows; element pointers
inline constexpr DWORD kTokenHeaderProp = 0xD1000000;      // bits 0-7 property code
inline constexpr DWORD kTokenHeaderReserved = 0xE8000000;  // bits 0-7 code; three BSTRs, one word

// Body offsets in bytes from the start of the token.
inline constexpr size_t kTokenBody = 4;  // Int, Dbl, Str, RtRef object, Function id
inline constexpr size_t kStRefBook = 4;
inline constexpr size_t kStRefFirstSheet = 8;
inline constexpr size_t kStRefLastSheet = 12;  // the name index for a defined name
inline constexpr size_t kStRefFirstRow = 16;
inline constexpr size_t kStRefLastRow = 20;
inline constexpr size_t kStRefFirstColumn = 24;
inline constexpr size_t kStRefLastColumn = 28;
inline constexpr size_t kFxRefBookName = 4;
inline constexpr size_t kFxRefBeginSheet = 12;
inline constexpr size_t kFxRefEndSheet = 20;
inline constexpr size_t kFxRefFirstRow = 28;
inline constexpr size_t kFxRefLastRow = 32;
inline constexpr size_t kFxRefFirstColumn = 36;
inline constexpr size_t kFxRefLastColumn = 40;
inline constexpr size_t kReservedString1 = 4;
inline constexpr size_t kReservedString2 = 12;
inline constexpr size_t kReservedString3 = 20;
inline constexpr size_t kReservedWord = 28;
inline constexpr size_t kVectorCount = 4;
inline constexpr size_t kVectorElements = 8;
inline constexpr size_t kMatrixColumns = 4;
inline constexpr size_t kMatrixRows = 8;
inline constexpr size_t kMatrixElements = 12;  // row-major, element (c, r) at c + r * columns

inline constexpr LONG kVectorMaxCount = 65536;
inline constexpr LONG kMatrixMaxColumns = 256;
inline constexpr LONG kMatrixMaxRows = 65536;

// Error codes of Error tokens.
inline constexpr DWORD kTokenErrorNull = 1;   // #NULL!
inline constexpr DWORD kTokenErrorDiv0 = 2;   // #DIV/0!
inline constexpr DWORD kTokenErrorValue = 3;  // #VALUE!
inline constexpr DWORD kTokenErrorRef = 4;    // #REF!
inline constexpr DWORD kTokenErrorName = 5;   // #NAME?
inline constexpr DWORD kTokenErrorNum = 6;    // #NUM!
inline constexpr DWORD kTokenErrorNA = 7;     // #N/A

// Reference flags: the low 24 header bits of RtRef, StRef and FxRef tokens.
inline constexpr DWORD kRefFirstColumnAbsolute = 0x000001;
inline constexpr DWORD kRefFirstRowAbsolute = 0x000002;
inline constexpr DWORD kRefLastColumnAbsolute = 0x000004;
inline constexpr DWORD kRefLastRowAbsolute = 0x000008;
inline constexpr DWORD kRefRelative = 0x001000;
inline constexpr DWORD kRefSingleCell = 0x002000;
inline constexpr DWORD kRefWholeColumns = 0x004000;
inline constexpr DWORD kRefWholeRows = 0x008000;
inline constexpr DWORD kRefMustBeClear = 0x030000;
inline constexpr DWORD kRefHasSheet = 0x040000;
inline constexpr DWORD kRefOtherBook = 0x080000;
inline constexpr DWORD kRefKindMask = 0xC00000;
inline constexpr DWORD kRefKindCell = 0x400000;
inline constexpr DWORD kRefKindArea = 0x800000;
inline constexpr DWORD kRefKindName = 0xC00000;

// Engine codes this library returns.
inline constexpr HRESULT NYX_E_UNKNOWN_HANDLE = static_cast<HRESULT>(0x8FE31009u);
inline constexpr HRESULT NYX_E_TOKEN_KIND = static_cast<HRESULT>(0x8FE31102u);
inline constexpr HRESULT NYX_E_ELEMENT_INDEX = static_cast<HRESULT>(0x8FE31103u);
inline constexpr HRESULT NYX_E_NO_TEXT_FORM = static_cast<HRESULT>(0x8FE31104u);
inline constexpr HRESULT NYX_S_TOKEN_CREATED = 0x0FE31100;

// --- Execution tokens -------------------------------------------------------
QZ_EXPORT HRESULT CreateIntToken(LONG value, ExecToken** token);
QZ_EXPORT HRESULT CreateDblToken(double value, ExecToken** token);
QZ_EXPORT HRESULT CreateBoolToken(int flag, ExecToken** token);
QZ_EXPORT HRESULT CreateStrToken(const OLECHAR* text, ExecToken** token);
QZ_EXPORT HRESULT CreateOptToken(DWORD code, ExecToken** token);
QZ_EXPORT HRESULT CreateErrorToken(DWORD code, ExecToken** token);
QZ_EXPORT HRESULT CreatePropToken(DWORD code, ExecToken** token);
QZ_EXPORT HRESULT CreateFunctionToken(DWORD functionId, DWORD argumentCount, ExecToken** token);
QZ_EXPORT HRESULT CreateReservedToken(DWORD code, ExecToken** token);
QZ_EXPORT HRESULT CreateRtRefToken(DWORD flags, void* object, ExecToken** token);
QZ_EXPORT HRESULT CreateStRefToken(DWORD flags, ExecToken** token);
QZ_EXPORT HRESULT CreateFxRefToken(DWORD flags, ExecToken** token);
QZ_EXPORT HRESULT CreateVectorToken(LONG count, ExecToken** token);
QZ_EXPORT HRESULT CreateMatrixToken(LONG columns, LONG rows, ExecToken** token);
QZ_EXPORT HRESULT CreateExecToken(DWORD header, int flag, ExecToken** token);

QZ_EXPORT HRESULT CloneExecToken(const ExecToken* token, ExecToken** copy);
QZ_EXPORT HRESULT DestroyExecToken(ExecToken* token);
QZ_EXPORT HRESULT IsExecTokenEqual(const ExecToken* a, const ExecToken* b);

QZ_EXPORT HRESULT GetExecTokenMajorType(const ExecToken* token, DWORD* type);
QZ_EXPORT HRESULT GetBoolTokenValue(const ExecToken* token, BYTE* value);
QZ_EXPORT HRESULT SetBoolTokenValue(ExecToken* token, int flag);
QZ_EXPORT HRESULT GetIntTokenValue(const ExecToken* token, LONG* value);
QZ_EXPORT HRESULT SetIntTokenValue(ExecToken* token, LONG value);
QZ_EXPORT HRESULT GetDblTokenValue(const ExecToken* token, double* value);
QZ_EXPORT HRESULT SetDblTokenValue(ExecToken* token, double value);
QZ_EXPORT HRESULT GetStrTokenLen(const ExecToken* token, UINT* length);
QZ_EXPORT HRESULT GetStrTokenValue(const ExecToken* token, BSTR* text);
QZ_EXPORT HRESULT SetStrTokenValue(ExecToken* token, const OLECHAR* text);
QZ_EXPORT HRESULT CatStrToken(ExecToken* token, const OLECHAR* text);
QZ_EXPORT HRESULT GetReferTokenFlags(const ExecToken* token, DWORD* flags);
QZ_EXPORT HRESULT SetReferTokenFlags(ExecToken* token, DWORD flags);
QZ_EXPORT HRESULT GetOptTokenCode(const ExecToken* token, DWORD* code);
QZ_EXPORT HRESULT SetOptTokenCode(ExecToken* token, DWORD code);
QZ_EXPORT HRESULT GetErrorTokenCode(const ExecToken* token, DWORD* code);
QZ_EXPORT HRESULT SetErrorTokenCode(ExecToken* token, DWORD code);
QZ_EXPORT HRESULT GetPropTokenCode(const ExecToken* token, DWORD* code);
QZ_EXPORT HRESULT SetPropTokenCode(ExecToken* token, DWORD code);
QZ_EXPORT HRESULT GetReservedTokenCode(const ExecToken* token, DWORD* code);
QZ_EXPORT HRESULT SetReservedTokenCode(ExecToken* token, DWORD code);
QZ_EXPORT HRESULT GetReservedTokenStr(const ExecToken* token, BSTR* text);
QZ_EXPORT HRESULT SetReservedTokenStr(ExecToken* token, const OLECHAR* text);
QZ_EXPORT HRESULT SetFxRefBookName(ExecToken* token, const OLECHAR* text);
QZ_EXPORT HRESULT SetFxRefBeginSheet(ExecToken* token, const OLECHAR* text);
QZ_EXPORT HRESULT SetFxRefEndSheet(ExecToken* token, const OLECHAR* text);
// Frees the BSTR held in *slot and stores a copy of text (null stores null).
QZ_EXPORT HRESULT _AssignBSTR(BSTR* slot, const OLECHAR* text);

QZ_EXPORT HRESULT GetVectorTokenCount(const ExecToken* token, LONG* count);
QZ_EXPORT HRESULT GetVectorTokenElement(const ExecToken* token, LONG index, ExecToken** element);
QZ_EXPORT HRESULT GetVectorTokenElementDirect(const ExecToken* token, LONG index, ExecToken** element);
QZ_EXPORT HRESULT SetVectorTokenElement(ExecToken* token, LONG index, ExecToken* element);
QZ_EXPORT HRESULT GetMatrixTokenBound(const ExecToken* token, LONG* columns, LONG* rows);
QZ_EXPORT HRESULT GetMatrixTokenElement(const ExecToken* token, LONG column, LONG row, ExecToken** element);
QZ_EXPORT HRESULT GetMatrixTokenElementDirect(const ExecToken* token, LONG column, LONG row, ExecToken** element);
QZ_EXPORT HRESULT SetMatrixTokenElement(ExecToken* token, LONG column, LONG row, ExecToken* element);

// --- Token lists and regions ------------------------------------------------
// A list holds pointer-sized elements. Kind 0 keeps plain values and never
// destroys anything; kind 1 owns every element token; kind 2 marks each element
// owned (added as a token) or borrowed (added as a value).
inline constexpr LONG kTokenListValues = 0;
inline constexpr LONG kTokenListOwning = 1;
inline constexpr LONG kTokenListMixed = 2;

inline constexpr IID IID_IExecTokenVector = {
    0xFD74EB53, 0x540D, 0x4648, {0xA8, 0x8E, 0xBF, 0x44, 0xA4, 0x54, 0xCA, 0x2B}};

struct IExecTokenVector : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;                       // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetValue(LONG index, UINT_PTR* value) = 0;       // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetToken(LONG index, ExecToken** token) = 0;     // slot 5
  virtual HRESULT STDMETHODCALLTYPE AppendValue(UINT_PTR value) = 0;                 // slot 6
  virtual HRESULT STDMETHODCALLTYPE InsertValue(LONG index, UINT_PTR value) = 0;     // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetValue(LONG index, UINT_PTR value) = 0;        // slot 8
  virtual HRESULT STDMETHODCALLTYPE AppendToken(ExecToken* token) = 0;               // slot 9
  virtual HRESULT STDMETHODCALLTYPE InsertToken(LONG index, ExecToken* token) = 0;   // slot 10
  virtual HRESULT STDMETHODCALLTYPE SetToken(LONG index, ExecToken* token) = 0;      // slot 11
  virtual HRESULT STDMETHODCALLTYPE Remove(LONG index) = 0;                          // slot 12
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                     // slot 13

 protected:
  ~IExecTokenVector() = default;
};

// A fixed grid of pointer-sized elements, element (c, r) at c + r * columns.
// Kind 0 holds plain words, kind 1 owned tokens.
inline constexpr LONG kTokenRegionValues = 0;
inline constexpr LONG kTokenRegionOwning = 1;

inline constexpr IID IID_IExecTokenRegion = {
    0xED4FD1A3, 0x4D8C, 0x4EB5, {0x95, 0xDD, 0x33, 0x0E, 0x3E, 0x42, 0xD7, 0xD2}};

struct IExecTokenRegion : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetBound(LONG* columns, LONG* rows) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetValue(LONG column, LONG row, UINT_PTR* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetToken(LONG column, LONG row, ExecToken** token) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetValue(LONG column, LONG row, UINT_PTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetToken(LONG column, LONG row, ExecToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;

 protected:
  ~IExecTokenRegion() = default;
};

QZ_EXPORT HRESULT CreateExecTokenVector(LONG kind, IExecTokenVector** list);
QZ_EXPORT HRESULT CloneExecTokenVector(IExecTokenVector* list, LONG kind, IExecTokenVector** copy);
QZ_EXPORT HRESULT CreateExecTokenRegion(LONG kind, LONG columns, LONG rows, IExecTokenRegion** region);

// --- Conversions ------------------------------------------------------------
QZ_EXPORT HRESULT TokenToText(const ExecToken* token, BSTR* text);
QZ_EXPORT HRESULT V_ToText(const ExecToken* token, ExecToken** strToken);
// A value token as a VARIANT (Int VT_I4, Dbl VT_R8 or VT_ERROR 6 when not
// finite, Bool VT_BOOL, Str a VT_BSTR copy, Error VT_ERROR, empty VT_NULL);
// a null token sets VT_EMPTY and gives S_FALSE; other kinds give E_NOTIMPL
// with the VARIANT untouched. The previous content is not cleared.
QZ_EXPORT HRESULT TokenToVariant(const ExecToken* token, VARIANT* value);
// A new token for a VARIANT (numbers, dates, currency and decimals as Dbl,
// VT_BSTR as Str, VT_ERROR as Error, VT_BOOL as Bool true only for -1). Any
// other type, by reference or array gives Error 3 (#VALUE!) and S_FALSE.
QZ_EXPORT HRESULT VariantToToken(const VARIANT* value, ExecToken** token);
QZ_EXPORT HRESULT CaseNYXDouble(const ExecToken* token, double* value);
QZ_EXPORT HRESULT VDS_ToDouble(const ExecToken* token, double* value);
QZ_EXPORT HRESULT VDS_ToInt(const ExecToken* token, LONG* value);
QZ_EXPORT HRESULT VDS_TextToInt(const OLECHAR* text, LONG* value);
QZ_EXPORT HRESULT VDS_TextToDbl(const OLECHAR* text, double* value);
QZ_EXPORT HRESULT VD_TextToInt(const ExecToken* strToken, ExecToken* intToken);
QZ_EXPORT HRESULT VD_TextToDbl(const ExecToken* strToken, ExecToken* dblToken);
QZ_EXPORT HRESULT VDS_IntToText(const LONG* value, BSTR* text);
QZ_EXPORT HRESULT VD_IntToText(const ExecToken* intToken, ExecToken* strToken);
QZ_EXPORT HRESULT VDS_DblToText(const double* value, BSTR* text);
QZ_EXPORT HRESULT VD_DblToText(const ExecToken* dblToken, ExecToken* strToken);

// Serial dates: day 1 is 1 January 1900, serial 60 the 29 February 1900 that
// the calendar does not have, 2958465 is 31 December 9999.
QZ_EXPORT HRESULT VDS_BuildDate(LONG year, LONG month, LONG day, double* serial);
QZ_EXPORT HRESULT VDS_BuildTime(LONG hour, LONG minute, LONG second, double* serial);
QZ_EXPORT HRESULT VDS_BuildDateTime(LONG year, LONG month, LONG day, LONG hour, LONG minute, LONG second,
                                    double* serial);
QZ_EXPORT HRESULT VDS_ParseTime(const double* serial, LONG* year, LONG* month, LONG* day, LONG* hour,
                                LONG* minute, LONG* second);

// --- Tolerant arithmetic (relative tolerance 5e-16 of the first operand) ----
QZ_EXPORT BYTE dbl_eq(const double* a, const double* b);
QZ_EXPORT BYTE dbl_ne(const double* a, const double* b);
QZ_EXPORT BYTE dbl_lt(const double* a, const double* b);
QZ_EXPORT BYTE dbl_le(const double* a, const double* b);
QZ_EXPORT BYTE dbl_gt(const double* a, const double* b);
QZ_EXPORT BYTE dbl_ge(const double* a, const double* b);
QZ_EXPORT double dbl_add(const double* a, const double* b);
QZ_EXPORT double dbl_sub(const double* a, const double* b);
QZ_EXPORT double dbl_mul(const double* a, const double* b);
QZ_EXPORT double dbl_div(const double* a, const double* b);
QZ_EXPORT double dbl_mod(const double* a, const double* b);
QZ_EXPORT double dbl_mod2(const double* a, const double* b);
QZ_EXPORT double dbl_round(const double* x, int digits);
QZ_EXPORT double dbl_floor(const double* x);
QZ_EXPORT double dbl_ceil(const double* x);
QZ_EXPORT double dbl_rand();
QZ_EXPORT double dbl_sin(const double* x);
QZ_EXPORT double dbl_cos(const double* x);
QZ_EXPORT double dbl_tan(const double* x);

// --- Wildcards: "*" any run, "?" one unit, "~" escapes "*", "?" and "~" ------
QZ_EXPORT BYTE FindWithWildChar2(const OLECHAR* pattern, const OLECHAR* text, LONG start, LONG* position,
                                 LONG* length);
QZ_EXPORT BYTE FindWithWildChar(const OLECHAR* pattern, const OLECHAR* text, LONG start, LONG* position,
                                LONG* length);

// --- Allocator and handles --------------------------------------------------
// Blocks are 8-byte aligned; sizes up to 60 come from pools, larger ones from
// the heap. ExecFree needs no size.
QZ_EXPORT void* ExecAlloc(SIZE_T size);
QZ_EXPORT void ExecFree(void* block);

using NYXHANDLE = UINT_PTR;
using NYXHANDLECLOSEPROC = HRESULT (*)(NYXHANDLE handle, UINT_PTR userData);
QZ_EXPORT HRESULT CreateNYXHandle(void* object, UINT_PTR userData, NYXHANDLECLOSEPROC onClose, NYXHANDLE* handle);
QZ_EXPORT BOOL IsNYXHandleValidate(NYXHANDLE handle);
QZ_EXPORT HRESULT GetNYXHandleInfo(NYXHANDLE handle, void** object, UINT_PTR* userData,
                                   NYXHANDLECLOSEPROC* onClose);
QZ_EXPORT HRESULT CloseNYXHandle(NYXHANDLE handle);

// --- Shared wide string -----------------------------------------------------
// An immutable, counted text block; a new block is made for every new text.
struct IWideTextBlock {
  virtual IWideTextBlock* STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
  virtual const OLECHAR* STDMETHODCALLTYPE GetText() = 0;
  virtual LONG STDMETHODCALLTYPE GetLength() = 0;

 protected:
  ~IWideTextBlock() = default;
};

// A counted string whose assignment shares the other string's block.
struct IWideString {
  virtual IWideString* STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;
  virtual HRESULT STDMETHODCALLTYPE Assign(IWideString* other) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) = 0;
  virtual const OLECHAR* STDMETHODCALLTYPE GetText() = 0;
  virtual LONG STDMETHODCALLTYPE GetLength() = 0;
  virtual void STDMETHODCALLTYPE Clear() = 0;
  virtual HRESULT STDMETHODCALLTYPE Append(IWideString* other) = 0;
  virtual IWideTextBlock* STDMETHODCALLTYPE GetBlock() = 0;
  virtual OLECHAR STDMETHODCALLTYPE CharAt(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Mid(IWideString* source, LONG start, LONG count) = 0;
  virtual int STDMETHODCALLTYPE Compare(IWideString* other) = 0;

 protected:
  ~IWideString() = default;
};

QZ_EXPORT IWideString* _S_CreateWS();

// --- Self-check report ------------------------------------------------------
// Options of _diagnose_token: 13 bytes, each 0 or 1.
struct NYXTokenCheckOptions {
  BYTE nullIsError;         // 0: a null or empty token
  BYTE intIsError;          // 1
  BYTE optIsError;          // 2
  BYTE rtRefIsError;        // 3
  BYTE stRefIsError;        // 4
  BYTE fxRefIsError;        // 5
  BYTE functionIsError;     // 6
  BYTE vectorIsError;       // 7
  BYTE matrixIsError;       // 8
  BYTE propIsError;         // 9
  BYTE reservedIsError;     // 10
  BYTE stRefMustBeRelative; // 11
  BYTE stRefMustBeAbsolute; // 12
};
inline constexpr int kDiagnoseSeverityError = 4;

QZ_EXPORT int _diagnose_begin();
QZ_EXPORT void _diagnose_end();
QZ_EXPORT int _diagnose_report(int passed, const char* sourceFile, int line, int severity, const char* text);
QZ_EXPORT void _diagnose_result(LONG* errors, LONG* warnings);
QZ_EXPORT HRESULT _diagnose_token(const ExecToken* token, const NYXTokenCheckOptions* options);
// A failing count or element read of the list is returned as its code.
QZ_EXPORT HRESULT _diagnose_token_vector(IExecTokenVector* list, const NYXTokenCheckOptions* options);
QZ_EXPORT void _diagnose_exec(void* argument);

// Instance counters, profiling frames and logging: entry points kept for
// callers; they have no effect in this build.
QZ_EXPORT int _IC_RegisterCounter(const char* name);
QZ_EXPORT int _IC_FindCounter(const char* name);
QZ_EXPORT void _IC_InstanceCreated(int counter);
QZ_EXPORT void _IC_InstanceDestroyed(int counter);
QZ_EXPORT LONG _IC_GetCounter(int counter);
QZ_EXPORT int _PC_RegisterCounter(const char* name);
QZ_EXPORT void _PC_EnterFrame(int counter);
QZ_EXPORT void _PC_LeaveFrame(int counter);
QZ_EXPORT void _log_write(const char* format, ...);
QZ_EXPORT void _log_writew(const OLECHAR* format, ...);
QZ_EXPORT void _log_begin_sec(INT_PTR first, INT_PTR second);
QZ_EXPORT void _log_end_sec(INT_PTR first, INT_PTR second);
QZ_EXPORT void _log_enable(INT_PTR first, INT_PTR second, INT_PTR third);
QZ_EXPORT HRESULT _DBG_VerifyThis(const void* object, DWORD flags);
