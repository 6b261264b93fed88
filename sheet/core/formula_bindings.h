#pragma once

// Late bindings to the formula compiler (nyxformula) and the worksheet
// function library (nyxfuncs). Each binding finds its module and entry on
// first use and keeps them for the life of the process.
//
// A compiler binding whose entry cannot be bound answers E_FAIL (never a
// success code: a formula must not pass as compiled when no compiler exists)
// and tries again on the next call. The function-library binding makes one
// attempt per process.

#include "platform/base/guid.h"
#include "platform/com/bstr.h"
#include "sheet/formula.h"

namespace nyxcore {

// The function library's identity (the class id is this module's own choice).
inline constexpr CLSID CLSID_NyxFunctionLibrary = {0xE44B94A1, 0x6376, 0x42BA, {0x92, 0xCF, 0xCA, 0x37, 0x00, 0x19, 0x05, 0x81}};
inline constexpr IID IID_INYX_FunctionLibrary = {0xB0103EB8, 0x7038, 0x4816, {0xA8, 0xCE, 0x9A, 0xBA, 0x49, 0x23, 0x00, 0x99}};

// The signatures are the compiler's own (include/sheet/formula.h). Tokens
// handed to a sink's AddToken are borrowed for the call: a sink copies them.
HRESULT CompileFormula(const OLECHAR* text, DWORD flags, INYX_CompileSink* sink);
HRESULT ConstRecognize(const OLECHAR* text, INYX_CompileSink* sink);
HRESULT DecompileFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source);
HRESULT WordAnaylsis2(const OLECHAR* text, DWORD flags, INYX_TokenStack* stack);
HRESULT CompileRange(const OLECHAR* text, DWORD flags, IExecTokenVector* list);
HRESULT PartCompileFormula(const OLECHAR* text, DWORD flags, IExecTokenVector* list);
HRESULT DeCompileRange(IExecTokenVector* regions, DWORD flags, BSTR* text);
// True when nyxformula accepts the name; false when it cannot be bound.
bool IsValidSheetNameBinding(const WCHAR* name);

// The function library object with one reference for the caller.
HRESULT CreateFunctionLibrary(void** library);

}  // namespace nyxcore
