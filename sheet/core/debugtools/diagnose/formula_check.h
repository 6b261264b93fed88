#pragma once

// The check of one formula cell: its token vector, its bound references
// against the variable's precedents, and its stored result against a fresh
// evaluation at the cell.

#include "sheet/core/calc_services.h"

namespace nyxcore {

class BookVarMgr;
class CalcVariable;
class CellRecord;

void CheckFormula(BookVarMgr& mgr, const BYTE* strict, CalcVariable* variable, IExecTokenVector* tokens,
                  CellRecord* cell, INT sheet, INT row, INT column);

}  // namespace nyxcore
