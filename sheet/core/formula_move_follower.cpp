#include "sheet/core/formula_move_follower.h"

#include "sheet/core/area_adjuster.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/position_followers.h"

namespace nyxcore {
namespace {

DWORD& StateOf(CalcVariable* variable) { return *variable->GetOperator()->StateWordPtr(variable); }

// Clears the collection marks and empties the list on every way out
// (invariant 2).
class CollectedScope {
 public:
  explicit CollectedScope(std::vector<CalcVariable*>& list) : m_list(list) {}
  ~CollectedScope() {
    for (CalcVariable* variable : m_list) StateOf(variable) &= ~kCollectedMark;
    m_list.clear();
  }
  CollectedScope(const CollectedScope&) = delete;
  CollectedScope& operator=(const CollectedScope&) = delete;

 private:
  std::vector<CalcVariable*>& m_list;
};

struct TokensRelease {
  void operator()(IExecTokenVector* tokens) const { tokens->Release(); }
};
using TokensHold = std::unique_ptr<IExecTokenVector, TokensRelease>;

}  // namespace

FormulaMoveFollower::FormulaMoveFollower(BookVarMgr& vars)
    : m_vars(vars), m_binder(vars, vars.library(), vars.context()) {}

void FormulaMoveFollower::collectFrom(CalcVariable* variable) {
  LinkVector* down = variable->GetOperator()->GainDownriver(variable);
  if (down == nullptr) return;
  for (CalcVariable* dependent : *down) {
    DWORD& state = StateOf(dependent);
    if (state & kCollectedMark) continue;
    m_collected.push_back(dependent);
    state |= kCollectedMark;
  }
}

void FormulaMoveFollower::collectCells(const AreaBounds& area) {
  m_found.clear();
  CollectCellVars(m_vars, area, &m_found);
  for (CalcVariable* cell : m_found) collectFrom(cell);
}

void FormulaMoveFollower::collectRegions(const AreaBounds& area) {
  m_found.clear();
  m_vars.regions().CollectMeeting(area, false, false, &m_found);
  for (CalcVariable* region : m_found) collectFrom(region);
}

void FormulaMoveFollower::AdjustReferences(const SheetOpDesc& desc, IExecTokenVector* tokens, INT ownSheet) {
  SheetOpDesc range = desc;
  range.code = kOpMoveRange;
  SingleAreaAdjuster adjuster;
  adjuster.Prepare(range, false);
  LONG count = 0;
  if (FAILED(tokens->GetCount(&count))) raise(E_UNEXPECTED);
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (FAILED(tokens->GetToken(i, &token)) || token == nullptr) continue;
    if ((token->header & kTokenTypeMask) != kTokenTypeStRef) continue;
    const DWORD kind = token->header & kRefKindMask;
    if (kind != kRefKindCell && kind != kRefKindArea) continue;
    const bool cell = kind == kRefKindCell;
    AreaBounds area{};
    area.firstSheet = TokenWord(token, kStRefFirstSheet);
    area.lastSheet = cell ? area.firstSheet : TokenWord(token, kStRefLastSheet);
    area.firstRow = TokenWord(token, kStRefFirstRow);
    area.lastRow = cell ? area.firstRow : TokenWord(token, kStRefLastRow);
    area.firstColumn = TokenWord(token, kStRefFirstColumn);
    area.lastColumn = cell ? area.firstColumn : TokenWord(token, kStRefLastColumn);
    AreaBounds out{};
    const DWORD flags = adjuster.Adjust(area, &out);
    if (flags & kAdjustChanged) {
      SetTokenWord(token, kStRefBook, desc.extra);
      token->header = desc.extra != 0 ? token->header | kRefOtherBook : token->header & ~kRefOtherBook;
      const bool sheetFollows = cell ? area.firstSheet == desc.source.firstSheet
                                     : area.firstSheet == desc.source.firstSheet &&
                                           area.lastSheet == desc.source.lastSheet;
      if (sheetFollows) {
        SetTokenWord(token, kStRefFirstSheet, desc.destSheet);
        if (!cell) SetTokenWord(token, kStRefLastSheet, desc.destSheet);
        const bool qualify = desc.extra != 0 || desc.destSheet != ownSheet;
        token->header = qualify ? token->header | kRefHasSheet : token->header & ~kRefHasSheet;
      }
    }
    SetTokenWord(token, kStRefFirstRow, out.firstRow);
    SetTokenWord(token, kStRefFirstColumn, out.firstColumn);
    if (!cell) {
      SetTokenWord(token, kStRefLastRow, out.lastRow);
      SetTokenWord(token, kStRefLastColumn, out.lastColumn);
    }
  }
}

void FormulaMoveFollower::rewrite(CalcVariable* variable) {
  switch (variable->GetVarType()) {
    case CVT_Cell: break;
    case CVT_ArrayRegion:
    case CVT_Name:
    case CVT_CBR: return;
    default: raise(E_UNEXPECTED);
  }
  CellVariable* cellVar = CellVariable::Of(variable);
  CellRecord* cell = m_vars.cellStore().FindCell(cellVar);
  if (cell == nullptr || (cell->flags() & frCell_HasFormula) == 0) return;
  IExecTokenVector* bound = FormulaTokensOf(cell->content());
  if (bound == nullptr) return;
  TokensHold unbound(m_binder.UnbindVector(bound));
  AdjustReferences(m_desc, unbound.get(), m_vars.cellStore().sheetOfSpan(cellVar->span()));
  bool otherBook = false;
  TokensHold rebound(m_binder.BindVector(unbound.get(), &otherBook));
  m_binder.DetachFormula(variable, bound);
  m_binder.AttachFormula(variable, rebound.get());
  BoundFormula* content = createCounted<BoundFormula>(rebound.get());
  cell->setFlags(cell->flags() | frCell_HasFormula);
  cell->setContent(content);
  content->Release();
}

HRESULT FormulaMoveFollower::Handle(const SheetOpDesc& desc) {
  m_desc = desc;
  if (desc.code != kOpMoveBlock) return S_OK;
  const AreaBounds& s = desc.source;
  const INT dr = desc.destRow - s.firstRow, dc = desc.destColumn - s.firstColumn;
  const AreaBounds dest{desc.destSheet, desc.destSheet, desc.destRow, s.lastRow == -1 ? -1 : s.lastRow + dr,
                        desc.destColumn, s.lastColumn == -1 ? -1 : s.lastColumn + dc};
  CollectedScope scope(m_collected);
  collectCells(s);
  collectRegions(s);
  if (desc.extra == 0) {
    collectRegions(dest);
    collectCells(dest);
  }
  for (CalcVariable* variable : m_collected) rewrite(variable);
  return S_OK;
}

}  // namespace nyxcore
