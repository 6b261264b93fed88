#pragma once

// The FunctionLibrary object: call dispatch with the argument class check,
// the element-wise call over arrays, lookups and the description face.

#include <string>
#include <vector>

#include "sheet/functions.h"

namespace nyxfuncs {

// Argument classes of single tokens.
inline constexpr DWORD kClassNumber = 0x0001;
inline constexpr DWORD kClassText = 0x0002;
inline constexpr DWORD kClassBool = 0x0004;
inline constexpr DWORD kClassMatrix = 0x0008;
inline constexpr DWORD kClassReference = 0x0010;
inline constexpr DWORD kClassError = 0x0100;
inline constexpr DWORD kClassEmpty = 0x0200;
inline constexpr DWORD kClassVector = 0x0230;
inline constexpr DWORD kClassRefused = 0x8000;
inline constexpr DWORD kClassMissing = 0x10000;
inline constexpr DWORD kMaskWhole = 0x20000;
inline constexpr DWORD kMaskOptional = 0x40000;

DWORD ClassifyArgument(const ExecToken* token);

// Reduces an area to the cell of the formula's row or column (or #VALUE!).
HRESULT IntersectAreaWithPosition(const ExecToken* reference, const NYXHostPosition* position,
                                  INYX_BookCalcContext* context, ExecToken** cell);

// The live FunctionLibrary objects of this module.
long LiveObjectCount();

struct Category {
  std::u16string name;
  std::vector<std::u16string> functions;
};
// The nine categories of the insert-function dialog.
std::vector<Category> BuildCategories();

HRESULT CreateFunctionLibrary(REFIID iid, void** object);

}  // namespace nyxfuncs
