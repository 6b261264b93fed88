// The calculation-control checks: each formula against its links and a fresh
// evaluation, and every cell and plain region variable for its links both
// ways and its calculation state word.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "nyxalgo.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/calc_walkers.h"
#include "sheet/core/cell_variable.h"
#include "sheet/core/core_book.h"
#include "sheet/core/debugtools/diagnose/diagnose.h"
#include "sheet/core/debugtools/diagnose/formula_check.h"
#include "sheet/core/formula_binding.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_results.h"
#include "sheet/core/grid_records.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

constexpr const char* kSource = "av_calcctrl";
// Functions whose result may differ from one evaluation to the next.
constexpr DWORD kVolatileFunctions[] = {97, 103, 104, 134};  // NOW, RAND, RANDBETWEEN, TODAY
constexpr DWORD kNameCalledWithArguments = 0x8000;

struct EnumDelete {
  void operator()(VarEnum* e) const { e->Delete(); }
};
using EnumHold = std::unique_ptr<VarEnum, EnumDelete>;

struct TokenDelete {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};

bool listsVariable(VarEnum* walk, CalcVariable* wanted) {
  EnumHold held(walk);
  for (; held->HasCurrent(); held->MoveNext())
    if (held->Current() == wanted) return true;
  return false;
}

DWORD functionId(const ExecToken* token) {
  DWORD id = 0;
  std::memcpy(&id, reinterpret_cast<const BYTE*>(token) + kTokenBody, sizeof id);
  return id;
}

void checkLinks(CalcVariable* variable) {
  if (variable->GetVarType() == CVT_CBR) return;
  VarOperator* op = variable->GetOperator();
  VarEnum* raw = nullptr;
  op->EnumUprivers(variable, &raw);
  EnumHold up(raw);
  for (; up->HasCurrent(); up->MoveNext()) {
    CalcVariable* precedent = up->Current();
    if (precedent == nullptr) continue;
    VarEnum* theirs = nullptr;
    precedent->GetOperator()->EnumDownrivers(precedent, &theirs);
    report(listsVariable(theirs, variable), kSource, 345, kSeverityError, "i2 < n2");
  }
  raw = nullptr;
  op->EnumDownrivers(variable, &raw);
  EnumHold down(raw);
  for (; down->HasCurrent(); down->MoveNext()) {
    CalcVariable* dependent = down->Current();
    if (dependent == nullptr) continue;
    VarEnum* theirs = nullptr;
    dependent->GetOperator()->EnumUprivers(dependent, &theirs);
    report(listsVariable(theirs, variable), kSource, 364, kSeverityError, "i2 < n2");
  }
}

void checkState(CalcVariable* variable, const BYTE* strict) {
  const DWORD word = BookCalcCtrl::StateWord(variable);
  report((word & ~CCM_Invalidated) == 0, kSource, 376, kSeverityError, "!nyxexec::GetBit(dwCCM, ~CCM_Invalidated)");
  if (*strict != 0)
    report((word & CCM_Invalidated) == 0, kSource, 379, kSeverityError, "!nyxexec::GetBit(dwCCM, CCM_Invalidated)");
}

class CalcCtrlChecker final : public BookChecker {
 public:
  void Run(CoreBook* book, const BYTE* strict) override {
    auto* mgr = dynamic_cast<BookVarMgr*>(book->varMgr());
    if (mgr == nullptr) return;
    std::unique_ptr<CellWalker, void (*)(CellWalker*)> cells(mgr->NewCellWalker(), [](CellWalker* w) { w->Delete(); });
    for (; cells->HasCurrent(); cells->MoveNext()) {
      CalcVariable* variable = cells->Current();
      report(variable->GetVarType() == CVT_Cell, kSource, 210, kSeverityError, "hVar->GetVarType() == CVT_Cell");
      checkLinks(variable);
      checkState(variable, strict);
    }
    mgr->regions().Sync();
    const std::vector<CalcVariable*> plain = mgr->regions().plain();
    for (std::size_t i = 0; i < plain.size(); ++i) {
      CalcVariable* variable = plain[i];
      for (std::size_t j = i + 1; j < plain.size(); ++j)
        report(plain[j] != variable, kSource, 227, kSeverityError, "pVec->at(j) != hVar");
      report(variable->GetVarType() == CVT_Region, kSource, 234, kSeverityError, "hVar->GetVarType() == CVT_Region");
      checkLinks(variable);
      checkState(variable, strict);
    }
  }
};

}  // namespace

void CheckFormula(BookVarMgr& mgr, const BYTE* strict, CalcVariable* variable, IExecTokenVector* tokens,
                  CellRecord* cell, INT sheet, INT row, INT column) {
  (void)strict;
  static const NYXTokenCheckOptions kVectorChecks{};
  _diagnose_token_vector(tokens, &kVectorChecks);

  std::vector<CalcVariable*> uprivers;
  if (auto* cellVar = CellVariable::Of(variable); cellVar != nullptr && cellVar->uprivers() != nullptr)
    uprivers.assign(cellVar->uprivers()->begin(), cellVar->uprivers()->end());
  const DWORD state = BookCalcCtrl::StateWord(variable);
  const DWORD linkFlags = variable->GetOperator()->GetFlags(variable);
  bool strictCompare = (state & CCM_Invalidated) == 0 && (linkFlags & kVarInCycle) == 0;
  LONG count = 0;
  tokens->GetCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (FAILED(tokens->GetToken(i, &token)) || token == nullptr) continue;
    const DWORD type = token->header & kTokenTypeMask;
    if (type == kTokenTypeFunction) {
      const DWORD id = functionId(token);
      if (std::find(std::begin(kVolatileFunctions), std::end(kVolatileFunctions), id) != std::end(kVolatileFunctions))
        strictCompare = false;
      continue;
    }
    if (type != kTokenTypeRtRef) continue;
    const DWORD flags = token->header & kTokenPayloadMask;
    CalcVariable* bound = boundVariable(token);
    if (bound == nullptr) continue;
    const INT kind = bound->GetVarType();
    if ((flags & kRefOtherBook) != 0) {
      report(kind == CVT_CBR, kSource, 72, kSeverityError, "vartype == CVT_CBR");
    } else if ((flags & kRefKindMask) == kRefKindCell) {
      report(kind == CVT_Cell, kSource, 65, kSeverityError, "vartype == CVT_Cell");
    } else if ((flags & kRefKindMask) == kRefKindArea) {
      report(kind == CVT_Region, kSource, 67, kSeverityError, "vartype == CVT_Region");
    } else if ((flags & kRefKindMask) == kRefKindName) {
      report(kind == CVT_Name, kSource, 69, kSeverityError, "vartype == CVT_Name");
      // A name called with arguments is a user-defined function, and only
      // such a name is called so.
      const bool calledWithArguments = (flags & kNameCalledWithArguments) != 0;
      if (calledWithArguments) strictCompare = false;
      if (kind == CVT_Name)
        report(calledWithArguments == mgr.nameStore().IsUserFunctionName(bound), kSource, 140, kSeverityError,
               "LOGEOR(bIsUDF, bIsUDF2)");
    }
    auto it = std::find(uprivers.begin(), uprivers.end(), bound);
    if (report(it != uprivers.end(), kSource, 77, kSeverityError, "it != uprivers.end()")) uprivers.erase(it);
  }
  report(uprivers.empty(), kSource, 82, kSeverityError, "uprivers.empty()");

  // A fresh evaluation at the cell, converted as the cell's own calculation
  // converts it. It reads the stored results of its precedents, as the
  // controller's own pass does, so the check brings no variable up to date
  // and the state checks after it see the book as it was.
  const NYXHostPosition position{0, sheet, row, column, row, column};
  ExecToken* raw = nullptr;
  {
    BookCalcContextBase* context = mgr.context();
    const LONG saved = context->calculating;
    context->calculating = 1;
    try {
      mgr.executor().Execute(tokens, &raw, &position);
    } catch (...) {
      context->calculating = saved;
      throw;
    }
    context->calculating = saved;
  }
  ResultConverter converter(mgr.context(), kResultEmptyAsZero);
  std::unique_ptr<ExecToken, TokenDelete> fresh(converter.Convert(raw, position));
  const bool equal = fresh != nullptr && cell->m_pResValue != nullptr
                         ? IsExecTokenEqual(fresh.get(), cell->m_pResValue) == S_OK
                         : fresh == nullptr && cell->m_pResValue == nullptr;
  if (strictCompare)
    report(equal, kSource, 161, kSeverityError, "Checking formula failed.");
  else
    report(equal, kSource, 163, kSeverityWarning, "Checking formula failed.");
}

std::unique_ptr<BookChecker> MakeCalcCtrlChecker() { return std::make_unique<CalcCtrlChecker>(); }

}  // namespace nyxcore
