#include "sheet/core/format_conditions.h"

#include <memory>

#include "sheet/core/cell_format.h"
#include "sheet/core/core_object.h"
#include "sheet/core/formula_refs.h"

namespace nyxcore {
namespace {

// Evaluation places formulas at the cell; texts are written relative to it
// with the book's defaults and references as offsets.
constexpr DWORD kEvaluateOptions = 1;
constexpr DWORD kTextOptions = 0xC0000000;

struct ControlHold {
  INYX_CalcControl* control = nullptr;
  ~ControlHold() {
    if (control != nullptr) control->Release();
  }
};

std::unique_ptr<FormulaContent> loadContent(const HolderServices& services, INYX_CalcControl* source) {
  if (source == nullptr) return nullptr;
  auto content = std::make_unique<FormulaContent>(services);
  content->LoadFromHolder(source);
  return content;
}

void formulaOf(const FormulaContent* content, INYX_CalcControl** formula) {
  if (formula == nullptr) raise(E_INVALIDARG);
  *formula = nullptr;
  if (content != nullptr) *formula = content->ToHolder();
}

// The lowest bit of the truth value; an empty result is false.
bool truthOf(const ExecToken* result) {
  if (result == nullptr) return false;
  TokenHold truth{FormulaBinder::TruthValue(result)};
  BYTE value = 0;
  check(GetBoolTokenValue(truth.token, &value));
  return (value & 1) != 0;
}

BSTR textOf(const FormulaContent* content, INT sheet, INT row, INT column) {
  if (content == nullptr) return nullptr;
  ControlHold holder{content->ToHolder()};
  const INT context[4] = {static_cast<INT>(kTextOptions), sheet, row, column};
  BSTR text = nullptr;
  check(holder.control->GetText(context, &text));
  return text;
}

}  // namespace

LONG ConditionFunctionId(INT op) {
  static constexpr LONG kIds[9] = {0, 148, 149, 9, 12, 11, 10, 14, 13};
  return op >= 1 && op <= 8 ? kIds[op] : 0;
}

void InitCondition(Condition* condition, const HolderServices& services, INT kind, INT op, StyleRecord* style,
                   INYX_CalcControl* firstSource, INYX_CalcControl* secondSource) {
  if (condition == nullptr) raise(E_INVALIDARG);
  // Both contents are loaded before the record changes, so a failed load
  // leaves it as it was.
  std::unique_ptr<FormulaContent> first = loadContent(services, firstSource);
  std::unique_ptr<FormulaContent> second = loadContent(services, secondSource);
  DestroyCondition(condition);
  condition->kind = kind;
  condition->op = op;
  condition->style = style;
  condition->services = services;
  condition->first = first.release();
  condition->second = second.release();
}

void DestroyCondition(Condition* condition) {
  if (condition == nullptr) return;
  delete condition->first;
  delete condition->second;
  condition->first = nullptr;
  condition->second = nullptr;
}

void GetFirstFormula(const Condition& condition, INYX_CalcControl** formula) { formulaOf(condition.first, formula); }

void GetSecondFormula(const Condition& condition, INYX_CalcControl** formula) {
  formulaOf(condition.second, formula);
}

namespace {
bool equalContents(const FormulaContent* a, const FormulaContent* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->Equals(*b);
}
}  // namespace

bool EqualConditions(const Condition& a, const Condition& b) {
  if (a.kind != b.kind || a.op != b.op || a.style != b.style) return false;
  if (!equalContents(a.first, b.first)) return false;
  return a.second == nullptr || equalContents(a.second, b.second);
}

bool EvaluateCondition(const Condition& condition, INT sheet, INT row, INT column, const ExecToken* value,
                       StyleRecord** style) {
  if (style == nullptr) raise(E_INVALIDARG);
  *style = nullptr;
  if (condition.first == nullptr) raise(E_FAIL);
  const FormulaContext at{kEvaluateOptions, sheet, row, column};
  TokenHold first{condition.first->Value(at)};
  bool holds = false;
  if (condition.kind == kConditionFormula) {
    holds = truthOf(first.token);
  } else {
    const LONG id = ConditionFunctionId(condition.op);
    if (id == 0) raise(E_FAIL);
    if (condition.services.binder == nullptr) raise(E_NOTIMPL);
    auto* cellValue = const_cast<ExecToken*>(value);
    TokenHold result;
    if (condition.op == kConditionBetween || condition.op == kConditionNotBetween) {
      // A range test without its second bound cannot be decided.
      if (condition.second == nullptr) raise(E_FAIL);
      TokenHold second{condition.second->Value(at)};
      ExecToken* const arguments[3] = {cellValue, first.token, second.token};
      result.token = condition.services.binder->CallFunction(id, 3, arguments, at);
    } else {
      ExecToken* const arguments[2] = {cellValue, first.token};
      result.token = condition.services.binder->CallFunction(id, 2, arguments, at);
    }
    holds = truthOf(result.token);
  }
  if (holds) *style = condition.style;
  return holds;
}

ConditionList::~ConditionList() { Destroy(); }

void ConditionList::Append(Condition* condition) {
  if (condition == nullptr) raise(E_INVALIDARG);
  m_conditions.push_back(condition);
}

void ConditionList::Destroy() {
  for (Condition* condition : m_conditions) {
    DestroyCondition(condition);
    delete condition;
  }
  m_conditions.clear();
}

bool EqualLists(const ConditionList& a, const ConditionList& b) {
  if (a.Count() != b.Count()) return false;
  for (INT i = 0; i < a.Count(); ++i)
    if (!EqualConditions(a.At(i), b.At(i))) return false;
  return true;
}

StyleRecord* EvaluateList(const ConditionList& list, INT sheet, INT row, INT column, const ExecToken* value) {
  for (INT i = 0; i < list.Count(); ++i) {
    StyleRecord* style = nullptr;
    if (EvaluateCondition(list.At(i), sheet, row, column, value, &style)) return style;
  }
  return nullptr;
}

void FreeConditionArray(INT_PTR* array) {
  if (array == nullptr) return;
  const INT count = static_cast<INT>(array[0]);
  for (INT i = 0; i < count; ++i) {
    INT_PTR* words = array + 1 + kConditionArrayWords * i;
    for (int w = 2; w < kConditionArrayWords; ++w) {
      SysFreeString(reinterpret_cast<BSTR>(words[w]));
      words[w] = 0;
    }
  }
  array[0] = 0;
}

void ListToArray(const ConditionList& list, INT sheet, INT row, INT column, INT_PTR* out) {
  if (out == nullptr) raise(E_INVALIDARG);
  out[0] = 0;
  try {
    for (INT i = 0; i < list.Count(); ++i) {
      const Condition& condition = list.At(i);
      INT_PTR* words = out + 1 + kConditionArrayWords * i;
      for (int w = 0; w < kConditionArrayWords; ++w) words[w] = 0;
      // Counted first, so that a failure below frees this entry's strings.
      out[0] = i + 1;
      words[0] = condition.kind;
      words[1] = condition.op;
      if (condition.style != nullptr) {
        BSTR name = SysAllocString(condition.style->name);
        if (name == nullptr) raise(E_OUTOFMEMORY);
        words[2] = reinterpret_cast<INT_PTR>(name);
      }
      words[3] = reinterpret_cast<INT_PTR>(textOf(condition.first, sheet, row, column));
      words[4] = reinterpret_cast<INT_PTR>(textOf(condition.second, sheet, row, column));
    }
  } catch (...) {
    FreeConditionArray(out);
    throw;
  }
}

}  // namespace nyxcore
