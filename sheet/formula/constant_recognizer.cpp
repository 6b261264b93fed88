#include "sheet/formula/constant_recognizer.h"

#include <string>

#include "sheet/formula/char_classes.h"
#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/text_helpers.h"
#include "sheet/formula/formula_scanner.h"
#include "sheet/formula/half_width_fold.h"

namespace nyxformula {
namespace {

constexpr double kLargestConstant = 9.99999999999999e307;
constexpr LONG kPlainHint = 1;

// Forms after whose failure the run goes on in another way.
constexpr int32_t kFormNone = 0;
constexpr int32_t kFormNumber = 1;
constexpr int32_t kFormCurrency = 6;
constexpr int32_t kFormTime = 16;
constexpr int32_t kFormTimeDate = 18;
constexpr int32_t kFormMonthDate = 24;
constexpr int32_t kFormMonthDateTime = 26;
constexpr int32_t kFormDateTime = 28;

// Hints from 8 to 30 mark forms that a leading blank turns into text.
constexpr LONG kFirstBlankSensitiveHint = 8;
constexpr LONG kLastBlankSensitiveHint = 30;

// The counter slots that the restart rules read.
constexpr size_t kDateMonthSlot = 5;
constexpr size_t kTimeMarkSlot = 11;

struct RunState {
  ScanCursor cursor;
  int32_t wordKind = 0;
  int32_t subKind = 0;
};

HRESULT runFrom(const MachineArray& machines, int32_t machine, RunState& run) {
  return Run(machines, machine, run.cursor, run.wordKind, run.subKind);
}

// Runs machine again from the position that slot first recorded. A slot
// that was never entered records no position, so the run stays failed.
HRESULT restartAtSlot(const MachineArray& machines, int32_t machine, size_t slot, RunState& run) {
  const int32_t first = run.cursor.slots[slot].first;
  if (first < 0) return E_FAIL;
  run.cursor.pos = first;
  run.cursor.slots[slot] = {-1, -1};
  run.cursor.state = 0;
  return runFrom(machines, machine, run);
}

}  // namespace

HRESULT RangeCheck(double value) {
  return (value >= -kLargestConstant && value <= kLargestConstant) ? S_OK : E_FAIL;
}

HRESULT Recognise(const RecognizerParts& parts, std::u16string_view text, INYX_CompileSink* sink, int32_t* form) {
  if (form != nullptr) *form = kNotConstant;
  // The caller's text is copied once, for trimming; a text handed to the
  // sink is made zero-terminated only on the way out.
  const std::u16string_view callerText = text;
  std::u16string working(text);
  TrimBlanks(working);

  RunState run;
  InitCursor(run.cursor, working);
  HRESULT hr = runFrom(parts.machines, kConstantMachine, run);
  if (FAILED(hr)) {
    switch (run.wordKind) {
      case kFormNone:
        // The date's third number (slot 5) stays: a date followed by a
        // marked time keeps its day.
        run.cursor.state = 0;
        hr = runFrom(parts.machines, kTimeMachine, run);
        if (SUCCEEDED(hr)) run.wordKind = kFormDateTime;
        break;
      case kFormNumber:
      case kFormCurrency:
        if (parts.services.ThousandsSeparatorsValid(working)) {
          std::erase(working, u',');
          run = RunState{};
          InitCursor(run.cursor, working);
          hr = runFrom(parts.machines, kConstantMachine, run);
        }
        break;
      case kFormTime:
        hr = restartAtSlot(parts.machines, kDateMachine, kTimeMarkSlot, run);
        if (SUCCEEDED(hr)) run.wordKind = kFormTimeDate;
        break;
      case kFormMonthDate:
        hr = restartAtSlot(parts.machines, kTimeMachine, kDateMonthSlot, run);
        if (SUCCEEDED(hr)) run.wordKind = kFormMonthDateTime;
        break;
      default:
        break;
    }
  }

  if (FAILED(hr)) {
    DWORD code = 0;
    bool flag = false;
    if (parts.services.ReadErrorValue(callerText, code)) {
      if (form != nullptr) *form = kFormError;
      return sink->SetError(kPlainHint, code);
    }
    if (parts.services.ReadBoolean(callerText, flag)) {
      if (form != nullptr) *form = kFormBoolean;
      return sink->SetBoolean(kPlainHint, flag ? 1 : 0);
    }
    return E_FAIL;
  }

  if (form != nullptr) *form = run.wordKind;
  if (run.wordKind == kFormText) {
    const std::u16string rest(callerText.empty() ? callerText : callerText.substr(1));
    const auto hint = parts.hints.find(kFormText);
    return sink->SetString(hint == parts.hints.end() ? kPlainHint : hint->second, rest.c_str());
  }

  const std::u16string folded = FoldToHalfWidth(working);
  ScanCursor record = run.cursor;
  record.text = folded;
  double value = 0;
  int32_t finalForm = run.wordKind;
  const bool evaluated = parts.services.EvaluateConstant(record, finalForm, value);
  if (form != nullptr) *form = finalForm;
  const auto hint = parts.hints.find(finalForm);
  if (evaluated && hint != parts.hints.end() && RangeCheck(value) == S_OK) {
    const bool blankSensitive = hint->second >= kFirstBlankSensitiveHint && hint->second <= kLastBlankSensitiveHint;
    if (!(blankSensitive && !callerText.empty() && Blank(callerText[0]))) return sink->SetDouble(hint->second, value);
  }
  return sink->SetString(kPlainHint, std::u16string(callerText).c_str());
}

HRESULT RecogniseConstant(std::u16string_view text, INYX_CompileSink* sink, int32_t* form) {
  FormulaCompiler& compiler = FormulaCompiler::Instance();
  return Recognise({compiler.Machines(), compiler.Services(), compiler.FormHints()}, text, sink, form);
}

ConstantKind KindOfForm(int32_t form) {
  switch (form) {
    case kNotConstant: return ConstantKind::Text;
    case kFormText: return ConstantKind::Text;
    case kFormError: return ConstantKind::Error;
    case kFormBoolean: return ConstantKind::Boolean;
    case 16: case 17: case 30: return ConstantKind::Time;
    case 22: case 23: case 24: case 25: case 31: case 32: return ConstantKind::Date;
    default: break;
  }
  if (form >= 18 && form <= 38) return ConstantKind::DateTime;
  return (form >= 1 && form <= 15) ? ConstantKind::Number : ConstantKind::Text;
}

}  // namespace nyxformula
