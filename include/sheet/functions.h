#pragma once

// nyxfuncs: the worksheet function library. CreateNYXObject makes the
// FunctionLibrary (INYX_FunctionLibrary of sheet/core.h, and the description
// face below); _CountIfCriteria tests one value against a criterion.

#include "nyxalgo.h"
#include "platform/com/bstr.h"
#include "sheet/core.h"

inline constexpr CLSID CLSID_NyxFunctionLibrary = {
    0xE44B94A1, 0x6376, 0x42BA, {0x92, 0xCF, 0xCA, 0x37, 0x00, 0x19, 0x05, 0x81}};
inline constexpr IID IID_INYX_FunctionLibrary = {
    0xB0103EB8, 0x7038, 0x4816, {0xA8, 0xCE, 0x9A, 0xBA, 0x49, 0x23, 0x00, 0x99}};
inline constexpr IID IID_IFunctionDescription = {
    0x6F154C22, 0xEB64, 0x4625, {0x98, 0xAE, 0xE9, 0x13, 0x6B, 0xE2, 0x6E, 0xBC}};

// The insert-function dialog's view: categories, their function names and
// each function's syntax and description.
struct IFunctionDescription : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CategoryCount(INT* count) = 0;                                   // 3
  virtual HRESULT STDMETHODCALLTYPE CategoryName(INT index, BSTR* name) = 0;                         // 4
  virtual HRESULT STDMETHODCALLTYPE FunctionCount(INT category, INT* count) = 0;                     // 5
  virtual HRESULT STDMETHODCALLTYPE FunctionName(INT category, INT index, BSTR* name) = 0;           // 6
  virtual HRESULT STDMETHODCALLTYPE FunctionHelp(const WCHAR* name, BSTR* syntax, BSTR* description) = 0;  // 7

 protected:
  ~IFunctionDescription() = default;
};

// Tests a value against a criterion (a number, a text with wildcards or a
// comparison written as text). status may be null.
QZ_EXPORT HRESULT _CountIfCriteria(const ExecToken* test, const ExecToken* criterion, INYX_BookCalcContext* context,
                                   LONG* matched, LONG* status);
