// Conditional formats of the book operations: conditions are checked and
// compiled, the area is taken out of every entry, then added to an entry
// with equal conditions or to a new one. The list itself lives with the
// book's area groups.

#include <vector>

#include "sheet/core/book_ops.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_classes.h"

namespace nyxcore {
namespace {

constexpr INT kMaxConditions = 3;
constexpr INT kCompareValue = 1;
constexpr INT kFormula = 2;
// Formulas of conditions are compiled seen from the area's top-left cell.
constexpr INT kConditionContextFlags = 0x40000000;

// The formula objects made while preparing; released when the call ends.
struct PreparedConditions {
  std::vector<PreparedCondition> items;
  ~PreparedConditions() {
    for (PreparedCondition& c : items) {
      if (c.first != nullptr) c.first->Release();
      if (c.second != nullptr) c.second->Release();
    }
  }
};

bool takesSecondFormula(const NYX_Condition& c) { return c.type == kCompareValue && (c.op == 1 || c.op == 2); }

}  // namespace

AreaGroupList& BookOps::conditionalFormats() const {
  BookTables& book = tables();
  if (book.areaGroups == nullptr) raise(E_ACCESSDENIED);
  return *book.areaGroups;
}

HRESULT BookOps::SetConditions(const CellArea* area, INT count, const NYX_Condition* conditions) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    AreaGroupList& list = conditionalFormats();
    if (conditions == nullptr || count == 0) {
      list.RemoveArea(*area);
      return S_OK;
    }
    // Everything is checked before anything changes.
    if (count < 1 || count > kMaxConditions) return NYX_E_CONDITION;
    for (INT i = 0; i < count; ++i) {
      const NYX_Condition& c = conditions[i];
      if (c.type != kCompareValue && c.type != kFormula) return NYX_E_CONDITION;
      if (c.type == kCompareValue && (c.op < 1 || c.op > 8)) return NYX_E_CONDITION;
      if (c.firstFormula == nullptr || c.firstFormula[0] == u'\0') return NYX_E_CONDITION;
    }
    const INT context[4] = {kConditionContextFlags, area->firstSheet, area->firstRow,
                            static_cast<SHORT>(area->firstColumn)};
    PreparedConditions prepared;
    for (INT i = 0; i < count; ++i) {
      const NYX_Condition& c = conditions[i];
      PreparedCondition& made = prepared.items.emplace_back();
      made.type = c.type;
      made.op = c.type == kCompareValue ? c.op : 0;
      made.style = c.styleName != nullptr ? tables().styles.find(c.styleName) : nullptr;
      made.first = converter().CompileFormulaText(c.firstFormula, context);
      if (takesSecondFormula(c) && c.secondFormula != nullptr)
        made.second = converter().CompileFormulaText(c.secondFormula, context);
    }
    list.RemoveArea(*area);
    INT index = list.FindEqual(prepared.items);
    if (index < 0) index = list.Append(prepared.items);
    list.AddArea(index, *area);
    return S_OK;
  });
}

// The first entry holding the cell decides; no entry gives 0 and S_FALSE.
HRESULT BookOps::EvaluateAt(INT sheet, INT row, INT column, void** result) {
  if (result == nullptr) return E_INVALIDARG;
  *result = nullptr;
  return guarded([&] {
    AreaGroupList& list = conditionalFormats();
    const INT index = list.EntryAt(sheet, row, column);
    if (index < 0) return S_FALSE;
    return SUCCEEDED(list.Evaluate(index, sheet, row, column, result)) ? S_OK : S_FALSE;
  });
}

HRESULT BookOps::GetConditionalFormatCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  return guarded([&] {
    *count = conditionalFormats().Count();
    return S_OK;
  });
}

HRESULT BookOps::GetConditionalFormatAreas(INT index, INYX_AreaEnumerator** areas) {
  if (areas == nullptr) return E_INVALIDARG;
  *areas = nullptr;
  return guarded([&] {
    AreaGroupList& list = conditionalFormats();
    if (index < 0 || index >= list.Count()) return E_INVALIDARG;
    InternalEnumerator* walk = list.EnumerateAreas(index);
    try {
      WrapEnumerator(areas, walk);
    } catch (...) {
      walk->Delete();
      throw;
    }
    return S_OK;
  });
}

}  // namespace nyxcore
