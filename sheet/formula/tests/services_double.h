#pragma once

// A base for test doubles of the compiler services: everything the ordering
// step, the readers and the renderers would ask is refused, so a double
// overrides only what its test watches.

#include "sheet/formula/compiler_services.h"

namespace nyxformula::testing {

class ServicesDouble : public CompilerServices {
 public:
  void FillRelationMatrix(RelationMatrix& matrix) override {
    for (auto& row : matrix) row.fill(kRelationFail);
  }
  HRESULT CheckAdjacent(const ExecToken*, const ExecToken*, LONG&) override { return E_FAIL; }
  bool ReadReference(std::u16string_view, ReferenceStyle, ExecToken**) override { return false; }
  bool ReadSheetQualifier(std::u16string_view, SheetQualifier&) override { return false; }
  bool ReadArrayItem(std::u16string_view, ExecToken**) override { return false; }
  bool IsValidArrayConstant(const ExecToken*) override { return false; }
  HRESULT RenderFormula(IExecTokenVector*, DWORD, INYX_FormulaTextSource*, std::u16string&) override {
    return E_NOTIMPL;
  }
  HRESULT RenderReference(const ExecToken*, DWORD, std::u16string&) override { return E_NOTIMPL; }
};

}  // namespace nyxformula::testing
