#pragma once

// A book for the sheet-operation tests and benchmark: tables with worksheet
// grids, the book's sheet structure, and a variable manager that keeps its
// spans in the structure's span table, with the listeners registered. No
// GoogleTest here.

#include <cstdio>
#include <string>
#include <vector>

#include "sheet/core/formula_binding.h"
#include "sheet/core/sheet_structure.h"
#include "sheet/core/tests/calc_book.h"

namespace nyxcore {

class OpsBook {
 public:
  explicit OpsBook(INT sheets) {
    _qmx_CreateDataLayer(&layer);
    tables = CreateBookTables(layer);
    for (INT i = 0; i < sheets; ++i) {
      CellGrid* grid = CellGrid::CreateCellGrid(layer, 0);
      tables->InsertSheet(grid, -3);
      grids.push_back(grid);
    }
    structure = new BookSheetStructure(layer, tables);
    BookVarMgr::Args args;
    args.listener = &listener;
    args.tables = tables;
    args.layer = layer;
    args.library = &library;
    args.context = &context;
    args.spans = &structure->spans();
    mgr = new BookVarMgr(args);
    context.SetVarMgr(mgr);
    ConnectSheetStructure(structure, nullptr, mgr);
  }
  ~OpsBook() {
    for (CalcVariable* v : held) v->GetAtom()->Release();
    // In the book's order: the structure first, then the manager (which
    // reads no span while it ends).
    delete structure;
    delete mgr;
    context.Release();
    // A deleted sheet leaves the list, not the tables, which end it.
    DestroyBookTables(tables);
    layer->Release();
  }
  OpsBook(const OpsBook&) = delete;
  OpsBook& operator=(const OpsBook&) = delete;

  CellGrid* grid(INT sheet) const { return static_cast<CellGrid*>(tables->sheetEntry(sheet).cells); }
  // A number in the cell.
  void put(INT sheet, INT row, INT column, double value) {
    CoreWordHolder* holder = createCounted<CoreWordHolder>();
    holder->SetToken(CalcBook::num(value));
    grid(sheet)->SetCellValue(row, column, holder);
    holder->Release();
  }
  // The cell's variable, made when missing and held by the test.
  CellVariable* var(INT sheet, INT row, INT column) {
    CalcVariable* v = mgr->GainCellVar(0, sheet, row, column);
    v->GetAtom()->AddRef();
    held.push_back(v);
    return CellVariable::Of(v);
  }
  // A reference bound to the cell's variable (made when missing).
  ExecToken* ref(INT sheet, INT row, INT column) {
    ExecToken* t = nullptr;
    CreateRtRefToken(kRefKindCell, mgr->GainCellVar(0, sheet, row, column), &t);
    return t;
  }
  // A bound formula in the cell, linked to what it refers to; held.
  CellVariable* formula(INT sheet, INT row, INT column, std::initializer_list<ExecToken*> tokens) {
    CellVariable* v = var(sheet, row, column);
    for (ExecToken* t : tokens) {
      if ((t->header & kTokenTypeMask) == kTokenTypeRtRef) mgr->LinkVars(v, boundVariable(t));
    }
    IExecTokenVector* list = CalcBook::vector(tokens);
    BoundFormula* content = createCounted<BoundFormula>(list);
    list->Release();
    grid(sheet)->SetCellFormula(row, column, content);
    content->Release();
    return v;
  }
  // The positions (sheet:row:column) of the cells a formula cell refers to.
  std::vector<std::string> refs(INT sheet, INT row, INT column) {
    std::vector<std::string> out;
    const CellRecord* cell = grid(sheet)->FindCellRecord(row, column);
    IExecTokenVector* tokens = cell != nullptr ? FormulaTokensOf(cell->content()) : nullptr;
    LONG count = 0;
    if (tokens == nullptr || FAILED(tokens->GetCount(&count))) return out;
    for (LONG i = 0; i < count; ++i) {
      ExecToken* t = nullptr;
      tokens->GetToken(i, &t);
      if ((t->header & kTokenTypeMask) != kTokenTypeRtRef) continue;
      INT b = 0, s = 0, r = 0, c = 0;
      mgr->GetCellVarPos(boundVariable(t), &b, &s, &r, &c);
      out.push_back(std::to_string(s) + ":" + std::to_string(r) + ":" + std::to_string(c));
    }
    return out;
  }
  RegionVariable* region(INT s0, INT s1, INT r0, INT r1, INT c0, INT c1, bool isArray = false) {
    CellArea area{};
    MakeCellArea(AreaBounds{s0, s1, r0, r1, c0, c1}, 0, &area);
    CalcVariable* v = mgr->GainRegionVar(area, isArray);
    v->GetAtom()->AddRef();
    held.push_back(v);
    return RegionVariable::Of(v);
  }
  static std::string pos(const CellVariable* v) {
    char text[64];
    std::snprintf(text, sizeof text, "%d:%d:%d:%x", v->span(), v->row(), v->column(), static_cast<unsigned>(v->flags()));
    return text;
  }
  IQDataLayer* layer = nullptr;
  BookTables* tables = nullptr;
  BookSheetStructure* structure = nullptr;
  RecordingListener listener;
  FunctionLibraryDouble library;
  BookCalcContext& context = *new BookCalcContext();
  BookVarMgr* mgr = nullptr;
  std::vector<CalcVariable*> held;
  std::vector<CellGrid*> grids;
};

inline CellArea Rows(INT sheet, INT r0, INT r1) {
  CellArea a{};
  a.kind = kAreaRows, a.firstSheet = sheet, a.lastSheet = sheet, a.firstRow = r0, a.lastRow = r1;
  a.firstColumn = 0, a.lastColumn = static_cast<SHORT>(kSheetColumns - 1);
  return a;
}

inline CellArea Block(INT sheet, INT r0, INT r1, INT c0, INT c1) {
  CellArea a{};
  a.kind = kAreaRect, a.firstSheet = sheet, a.lastSheet = sheet, a.firstRow = r0, a.lastRow = r1;
  a.firstColumn = static_cast<SHORT>(c0), a.lastColumn = static_cast<SHORT>(c1);
  return a;
}

}  // namespace nyxcore
