#include "sheet/core/sheet_structure.h"

#include "sheet/core/cell_storage_follower.h"
#include "sheet/core/formula_move_follower.h"
#include "sheet/core/position_followers.h"
#include "sheet/core/rect_list_follower.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

BookSheetStructure::BookSheetStructure(IQDataLayer* layer, BookTables* tables)
    : m_layer(layer), m_tables(tables), m_spans(layer), m_watchers(m_spans), m_merged(layer) {
  if (tables == nullptr) raise(E_INVALIDARG);
}

BookSheetStructure::~BookSheetStructure() = default;

void BookSheetStructure::RegisterListeners(BookFormulaService* formulas, BookVarMgr* vars, BookCalcCtrl* ctrl) {
  if (vars == nullptr || ctrl == nullptr) raise(E_INVALIDARG);
  if (m_ops.applyCount() != 0) raise(E_UNEXPECTED);
  m_vars = vars;
  m_ctrl = ctrl;
  m_ops.SetCalc(ctrl, vars);
  m_ops.SetChangeNotice([vars] { vars->MarkStructureChanged(false); });
  m_ops.AddApplyListener(std::make_unique<CellVarPositionFollower>(*vars, *ctrl));
  m_ops.AddApplyListener(std::make_unique<SpanStateFollower>(m_spans, m_watchers, vars, ctrl));
  m_ops.AddApplyListener(std::make_unique<RegionAreaFollower>(*vars, *ctrl));
  m_ops.AddApplyListener(std::make_unique<WatcherAreaFollower>(m_watchers));
  m_ops.AddApplyListener(std::make_unique<RectListFollower>(std::vector<RectSetTable*>{&m_merged.table()}));
  m_ops.AddApplyListener(std::make_unique<CellStorageFollower>(*m_tables));
  // The formula service's conversions are the binder's; the follower binds
  // through the variable manager's own.
  (void)formulas;
  m_ops.AddApplyListener(std::make_unique<FormulaMoveFollower>(*vars));
  m_ops.AddCheckListener(std::make_unique<RegionCheck>(*vars));
  m_ops.AddCheckListener(std::make_unique<BookDataCheck>(*m_tables));
  m_ops.AddCheckListener(std::make_unique<MergedAreaCheck>(m_merged));
}

AreaWatcher* BookSheetStructure::AddWatcher(const CellArea& area, AreaWatcherCallback* callback) {
  return m_watchers.AddWatcher(SheetOperations::OperationBounds(area), callback);
}

INT BookSheetStructure::FindArrayFormulaAt(INT sheet, INT row, INT column, CellArea* out) {
  *out = CellArea{};
  if (m_vars == nullptr) return 0;
  CalcVariable* region = m_vars->regionStore().FindArrayAt(sheet, row, column);
  AreaBounds bounds{};
  if (region == nullptr || !RegionVarStore::ReadBounds(region, &bounds)) return 0;
  *out = AreaOfBounds(bounds);
  return 1;
}

void BookSheetStructure::CollectArrayFormulas(const CellArea& area, std::vector<CellArea>* out, bool partialOnly) {
  if (m_vars == nullptr) return;
  std::vector<CalcVariable*> found;
  m_vars->regions().CollectMeeting(SheetOperations::OperationBounds(area), true, partialOnly, &found);
  for (CalcVariable* region : found) {
    AreaBounds bounds{};
    if (RegionVarStore::ReadBounds(region, &bounds)) out->push_back(AreaOfBounds(bounds));
  }
}

bool BookSheetStructure::LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) {
  return m_merged.LookupAreaAt(sheet, row, column, out);
}

bool BookSheetStructure::ArrayBlockAt(INT sheet, INT row, INT column, CellArea* out) {
  return FindArrayFormulaAt(sheet, row, column, out) != 0;
}

void BookSheetStructure::ArrayBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) {
  CollectArrayFormulas(area, out, false);
}

void BookSheetStructure::MergedBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) {
  m_merged.CollectMergedAreas(area, out, false);
}

void* BookSheetStructure::TrackArea(const CellArea& area, INT privateEntry) {
  return m_watchers.AddWatcher(SheetOperations::OperationBounds(area), nullptr, privateEntry != 0);
}

void BookSheetStructure::ReleaseTrackedArea(void* entry) {
  const HRESULT hr = m_watchers.RemoveWatcher(static_cast<AreaWatcher*>(entry));
  if (FAILED(hr)) raise(hr);
}

CellArea BookSheetStructure::TrackedAreaBounds(void* entry) {
  CellArea area{};
  const HRESULT hr = m_watchers.GetWatcherArea(static_cast<AreaWatcher*>(entry), &area);
  if (FAILED(hr)) raise(hr);
  return area;
}

INT BookSheetStructure::AreaGroupCount() const {
  return m_tables->areaGroups != nullptr ? m_tables->areaGroups->Count() : 0;
}

InternalEnumerator* BookSheetStructure::EnumerateGroupAreas(INT index) const {
  return m_tables->areaGroups != nullptr ? m_tables->areaGroups->EnumerateAreas(index) : nullptr;
}

SheetOpDesc BookSheetStructure::Describe(const SheetOperation& operation) {
  SheetOpDesc desc{static_cast<INT>(operation.code), SheetOperations::OperationBounds(operation.area), -1, -1, -1, 0};
  const AreaBounds& s = desc.source;
  const INT* a = operation.arguments;
  switch (desc.code) {
    case kOpMoveSheets: desc.destSheet = a[0]; break;
    case kOpMoveRows: desc.destRow = a[0]; break;
    case kOpMoveColumns: desc.destColumn = a[0]; break;
    case kOpMoveCellsHorizontal: desc.destRow = s.firstRow, desc.destColumn = a[0]; break;
    case kOpMoveCellsVertical: desc.destRow = a[0], desc.destColumn = s.firstColumn; break;
    case kOpMoveRange: desc.destRow = a[0], desc.destColumn = a[1]; break;
    case kOpMoveBlock: desc.destSheet = a[0], desc.destRow = a[1], desc.destColumn = a[2], desc.extra = a[3]; break;
    default: break;
  }
  return desc;
}

SheetStructure* MakeSheetStructure(IQDataLayer* layer, BookTables* tables) {
  return new BookSheetStructure(layer, tables);
}

void ConnectSheetStructure(SheetStructure* structure, BookFormulaService* formulas, BookVarMgr* vars) {
  auto* own = dynamic_cast<BookSheetStructure*>(structure);
  if (own != nullptr && vars != nullptr) own->RegisterListeners(formulas, vars, &vars->controller());
}

SheetSpanTable* SpanTableOf(SheetStructure* structure) {
  auto* own = dynamic_cast<BookSheetStructure*>(structure);
  return own != nullptr ? &own->spans() : nullptr;
}

}  // namespace nyxcore
