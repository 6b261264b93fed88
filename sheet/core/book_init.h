#pragma once

// The real calculation half of a book and the makers that build it: the
// sheet structure, the variable manager over its own calculation context
// (with the controller and the executor) and the formula service that reads
// typed cell input, interns formulas for cells and gives their text back.
// calcHalfMakers() starts with these; a test may install doubles instead.
//
// Order of building (CoreBook::Initialize): structure, manager, service;
// then the structure's listeners are hung on the service and the manager.

#include "sheet/core/calc_services.h"

namespace nyxcore {

// The makers of the real half. MakeBookVarMgr gives null when the book has
// no function library (a book without one keeps constants only).
VarMgr* MakeBookVarMgr(const BookCalcArgs& args);
FormulaService* MakeBookFormulaService(const BookCalcArgs& args);
CalcHalfMakers BookCalcHalfMakers();

// Hangs the structure's listeners on what Initialize made (nothing when any
// of them is missing or not the real kind).
void RegisterBookListeners(SheetStructure* structure, FormulaService* formulas, VarMgr* vars);

}  // namespace nyxcore
