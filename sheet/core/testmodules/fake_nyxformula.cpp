// A stand-in formula compiler: each entry answers a code of its own so that a
// test can see which entry was called and that arguments arrived.
#include "platform/base/hresult.h"
#include "platform/base/types.h"

QZ_EXPORT HRESULT CompileFormula(const WCHAR* text, LONG mode, void*) { return text != nullptr ? 0x100 + mode : E_POINTER; }
QZ_EXPORT HRESULT ConstRecognize(const WCHAR*, void*) { return 0x200; }
QZ_EXPORT HRESULT DecompileFormula(void*, void*, void*) { return 0x300; }
QZ_EXPORT HRESULT WordAnaylsis2(const WCHAR*, UINT_PTR a, UINT_PTR b) { return static_cast<HRESULT>(0x400 + a + b); }
QZ_EXPORT HRESULT CompileRange(const WCHAR*, LONG, void**) { return 0x500; }
QZ_EXPORT HRESULT PartCompileFormula(const WCHAR*, LONG, void**) { return 0x600; }
QZ_EXPORT HRESULT DeCompileRange(void*, DWORD, void*) { return 0x700; }
QZ_EXPORT HRESULT IsValidSheetName(const WCHAR* name) { return name != nullptr && name[0] != 0 ? 0 : 1; }
