#pragma once

// Constant recognition: classes the text typed into a cell as a number in one
// of its written forms, a date, a time, an error value, a boolean, text forced
// by a leading apostrophe, or nothing, and reports what it found through the
// caller's compile sink together with the format hint of the form.

#include <string_view>

#include "sheet/formula.h"
#include "sheet/formula/compiler_services.h"

namespace nyxformula {

// What the recogniser works with: the compiler's machines, its services and
// its form-to-hint map.
struct RecognizerParts {
  const MachineArray& machines;
  CompilerServices& services;
  const FormHintMap& hints;
};

// The form of a constant; kNotConstant when none was recognised, and
// kFormError and kFormBoolean for what the two readers found.
inline constexpr int32_t kNotConstant = -1;
inline constexpr int32_t kFormText = 2;
inline constexpr int32_t kFormError = 1000;
inline constexpr int32_t kFormBoolean = 1001;

// Answers the result of the one sink call it made, or E_FAIL when the text is
// no constant (no sink call; the caller then stores the text itself). When
// form is given it receives the form recognised, raised by one for a date
// written without a year.
HRESULT Recognise(const RecognizerParts& parts, std::u16string_view text, INYX_CompileSink* sink,
                  int32_t* form = nullptr);

// Recognise with the process-wide compiler's machines, services and hints.
HRESULT RecogniseConstant(std::u16string_view text, INYX_CompileSink* sink, int32_t* form = nullptr);

// What a form stands for: a number, a date, a time, both, an error value, a
// boolean, or text (forced by an apostrophe, or no constant at all).
enum class ConstantKind { Number, Date, Time, DateTime, Error, Boolean, Text };
ConstantKind KindOfForm(int32_t form);

// S_OK when value lies in the closed range +-9.99999999999999e307.
HRESULT RangeCheck(double value);

}  // namespace nyxformula
