// A stand-in formula compiler: each entry answers a code of its own so that a
// test can see which entry was called and that arguments arrived.
#include "sheet/formula.h"

QZ_EXPORT HRESULT CompileFormula(const OLECHAR* text, DWORD flags, INYX_CompileSink*) {
  return text != nullptr ? static_cast<HRESULT>(0x100 + flags) : E_POINTER;
}
QZ_EXPORT HRESULT ConstRecognize(const OLECHAR*, INYX_CompileSink*) { return 0x200; }
QZ_EXPORT HRESULT DecompileFormula(IExecTokenVector*, DWORD flags, INYX_FormulaTextSource*) {
  return static_cast<HRESULT>(0x300 + flags);
}
QZ_EXPORT HRESULT WordAnaylsis2(const OLECHAR*, DWORD flags, INYX_TokenStack* stack) {
  return static_cast<HRESULT>(0x400 + flags + (stack != nullptr ? 0x10 : 0));
}
QZ_EXPORT HRESULT CompileRange(const OLECHAR*, DWORD flags, IExecTokenVector*) { return static_cast<HRESULT>(0x500 + flags); }
QZ_EXPORT HRESULT PartCompileFormula(const OLECHAR*, DWORD flags, IExecTokenVector*) {
  return static_cast<HRESULT>(0x600 + flags);
}
QZ_EXPORT HRESULT DeCompileRange(IExecTokenVector*, DWORD flags, BSTR*) { return static_cast<HRESULT>(0x700 + flags); }
QZ_EXPORT HRESULT IsValidSheetName(const OLECHAR* name) { return name != nullptr && name[0] != 0 ? 0 : 1; }
