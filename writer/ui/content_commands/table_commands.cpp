#include "writer/ui/content_commands/table_commands.h"

#include "writer/tables.h"
#include "writer/ui/command_table.h"
#include "writer/ui/commands/dialog_steps.h"
#include "writer/ui/commands/insert_commands.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

namespace {

constexpr HRESULT kNotHandled = CMDRES_NOT_HANDLED;
constexpr LONG kToggleValue = 9999998;

enum class TableRule : unsigned char {
  Edit,           // enabled by flags1 bit 0x1 in a table, else the default
  Delete,         // the same, and 6010 visible in a table
  InTable,        // enabled exactly in a table
  InsertTable,    // 6001
  InsertPalette,  // 6037
  Merge,          // 6015
  SplitCells,     // 6016
  HeadingRows,    // 6022
  Gridlines,      // 6023
};

DWORD flags1(IUnknown* application) { return GetSelectionCommandFlags(application, 1); }

bool isTrue(LONG value) { return value == -1 || value == 1; }

// A selected text box or shape whose text does not run horizontally.
bool objectWithVerticalText(IDispatch* selection) {
  ComPtr<IDispatch> shapes, frame;
  if (GetAutomationObject(selection, u"ShapeRange", shapes.put()) != S_OK || !shapes) return false;
  if (ReadLong(shapes.get(), u"Count") <= 0) return false;
  if (GetAutomationObject(shapes.get(), u"TextFrame", frame.put()) != S_OK || !frame) return false;
  return ReadLong(frame.get(), u"Orientation", 1) != 1;
}

HRESULT activeViewAutomation(IUnknown* application, ComPtr<IDispatch>* view) {
  ComPtr<IUnknown> object;
  HRESULT hr = coreApplication(application)->GetActiveView(object.put());
  if (FAILED(hr)) return hr;
  if (!object) return E_FAIL;
  hr = object->QueryInterface(IID_VynView, view->putVoid());
  if (SUCCEEDED(hr) && !*view) hr = E_FAIL;
  return hr;
}

HRESULT firstTable(IDispatch* selection, ComPtr<IDispatch>* table) {
  ComPtr<IDispatch> tables;
  HRESULT hr = ReadObject(selection, u"Tables", &tables);
  if (SUCCEEDED(hr)) hr = ItemAt(tables.get(), 1, table);
  return hr;
}

// Calls a method on the selection's object property (Rows.Delete, ...).
HRESULT callOn(IDispatch* selection, const OLECHAR* property, const OLECHAR* method) {
  ComPtr<IDispatch> object;
  HRESULT hr = ReadObject(selection, property, &object);
  return SUCCEEDED(hr) ? CallMethod(object.get(), method) : hr;
}

class TableCommand final : public CommandHandler {
 public:
  explicit TableCommand(TableRule rule) : m_rule(rule) {}

  HRESULT QueryState(DWORD commandId, DWORD, IUnknown* application, CommandState* state) override {
    switch (m_rule) {
      case TableRule::Edit:
      case TableRule::Delete:
        if (SelectionInTable(application)) {
          state->SetEnabled(flags1(application) & kSelOneRangeOrObject ? 1 : 0);
          if (m_rule == TableRule::Delete && commandId == kCmdDeleteCells) state->SetVisible(1);
        }
        return S_OK;
      case TableRule::InTable:
        state->SetEnabled(SelectionInTable(application) ? 1 : 0);
        return S_OK;
      case TableRule::InsertTable:
      case TableRule::InsertPalette:
        return insertRule(application, state);
      case TableRule::Merge:
        return mergeState(application, state);
      case TableRule::SplitCells:
        return splitState(application, state);
      case TableRule::HeadingRows:
        return headingState(application, state);
      case TableRule::Gridlines:
        return gridlinesState(application, state);
    }
    return S_OK;
  }

  HRESULT Execute(const GUID* group, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    // Each handler runs only the commands of its own row.
    if (TableCommandHandler(commandId) != this) return kNotHandled;
    if (commandId == kCmdShowGridlines) return toggleGridlines(application);
    ComPtr<IDispatch> selection;
    HRESULT hr = GetAutomationSelection(application, &selection);
    if (FAILED(hr)) return hr;
    IDispatch* s = selection.get();
    switch (commandId) {
      case kCmdInsertColumnsLeft:
      case kCmdInsertColumnsRight:
      case kCmdInsertRowsAbove:
      case kCmdInsertRowsBelow:
      case kCmdInsertCells:
        return insertCells(commandId, application, s);
      case kCmdDeleteTable:
      case kCmdDeleteColumns:
      case kCmdDeleteRows:
      case kCmdDeleteCells:
        return deleteCells(commandId, application, s);
      case kCmdSelectTable: {
        ComPtr<IDispatch> table;
        hr = firstTable(s, &table);
        return SUCCEEDED(hr) ? CallMethod(table.get(), u"Select") : hr;
      }
      case kCmdSelectColumn:
        return callOn(s, u"Columns", u"Select");
      case kCmdSelectRow:
        return callOn(s, u"Rows", u"Select");
      case kCmdSelectCell:
        return selectCell(s);
      case kCmdSplitTable:
        return inStep(application, u"拆分表格", [s] { return CallMethod(s, u"SplitTable"); });
      case kCmdAutoFitWindow:
      case kCmdFixedColumnWidth:
        return autoFit(commandId, application, s);
      case kCmdDistributeRows:
      case kCmdDistributeColumns:
        return distribute(commandId, application, s);
      case kCmdMergeCells:
        return merge(application, s);
      case kCmdHeadingRows:
        return headingRows(application, s);
      case kCmdInsertTable:
        return insertTableDialog(application, s);
      case kCmdSplitCells:
        return dialog(application, kSplitCellsDialog, s, nullptr, u"拆分表元");
      case kCmdTableProperties:
        return dialog(application, kTablePropertiesDialog, s, nullptr, u"表格属性");
      case kCmdDiagonalCell:
        return dialog(application, kDiagonalCellDialog, s, nullptr, u"斜线表元");
      case kCmdInsertTablePalette:
        return insertFromPalette(group, source, application, s);
      default:
        return kNotHandled;
    }
  }

 private:
  template <typename Operation>
  HRESULT inStep(IUnknown* application, const OLECHAR* stepName, Operation operation) {
    BeginHandlerUndoStep(this, application);
    const HRESULT hr = operation();
    if (pendingStep()) EndHandlerUndoStepByResult(this, stepName, hr);
    return hr;
  }

  HRESULT dialog(IUnknown* application, INT id, IUnknown* source, IUnknown* data, const OLECHAR* stepName) {
    DialogSteps steps;
    steps.dialogId = id;
    steps.source = source;
    steps.dataObject = data;
    steps.stepName = stepName;
    return RunDialogSteps(this, application, steps);
  }

  HRESULT insertRule(IUnknown* application, CommandState* state) const {
    const DWORD f1 = flags1(application);
    const DWORD f0 = GetSelectionCommandFlags(application, 0);
    const bool palette = m_rule == TableRule::InsertPalette;
    const DWORD needed = kSelOneRangeOrObject | kSelNotRowEnd | (palette ? kSelNotTableStructure : 0);
    const bool allowed = HasFlags(f1, needed) && (f0 & 0x20);
    if (palette && !allowed) return E_FAIL;
    if (allowed) {
      state->SetEnabled(1);
      ComPtr<IDispatch> selection;
      if (SUCCEEDED(GetAutomationSelection(application, &selection)) && objectWithVerticalText(selection.get()))
        state->SetEnabled(0);
    }
    if (!palette) state->SetVisible(1);
    return S_OK;
  }

  static HRESULT mergeState(IUnknown* application, CommandState* state) {
    if (!SelectionInTable(application)) {
      state->SetEnabled(0);
      state->SetVisible(0);
      return S_OK;
    }
    ComPtr<IDispatch> selection, cells;
    if (FAILED(GetAutomationSelection(application, &selection)) || FAILED(ReadObject(selection.get(), u"Cells", &cells)))
      return kNotHandled;
    LONG region = 0;
    ComPtr<IQCellRegionHelper> helper;
    if (SUCCEEDED(cells->QueryInterface(IID_IQCellRegionHelper, helper.putVoid())) && helper)
      helper->GetRegion(&region, nullptr, nullptr);
    const LONG count = ReadLong(cells.get(), u"Count");
    const LONG shown = (region == -1 && count > 1 && (flags1(application) & kSelOneRangeOrObject)) ? 1 : 0;
    state->SetEnabled(shown);
    state->SetVisible(shown);
    return S_OK;
  }

  static HRESULT splitState(IUnknown* application, CommandState* state) {
    if (!SelectionInTable(application)) return S_OK;
    state->SetEnabled(HasFlags(flags1(application), kSelOneRangeOrObject | kSelNotRowEnd) ? 1 : 0);
    ComPtr<IDispatch> selection, cells;
    LONG count = 0;
    const bool oneCell = SUCCEEDED(GetAutomationSelection(application, &selection)) &&
                         SUCCEEDED(ReadCollection(selection.get(), u"Cells", &cells, &count)) && count == 1;
    state->SetVisible((GetSelectionKind(application) & 0xFFFF) != kKindWholeTable && oneCell ? 1 : 0);
    return S_OK;
  }

  // Enabled on the first row or a row below a heading row; checked when the
  // rows are heading rows.
  static HRESULT headingState(IUnknown* application, CommandState* state) {
    if (SelectionInTable(application) && (flags1(application) & kSelOneRangeOrObject)) {
      ComPtr<IDispatch> selection, rows, row, previous;
      LONG count = 0;
      if (SUCCEEDED(GetAutomationSelection(application, &selection)) &&
          SUCCEEDED(ReadCollection(selection.get(), u"Rows", &rows, &count)) && count >= 1 &&
          SUCCEEDED(ItemAt(rows.get(), 1, &row))) {
        bool eligible = isTrue(ReadLong(row.get(), u"IsFirst"));
        if (!eligible && GetAutomationObject(row.get(), u"Previous", previous.put()) == S_OK && previous)
          eligible = isTrue(ReadLong(previous.get(), u"HeadingFormat"));
        if (eligible) {
          state->SetEnabled(1);
          state->SetChecked(isTrue(ReadLong(count == 1 ? row.get() : rows.get(), u"HeadingFormat")) ? 1 : 0);
          return S_OK;
        }
      }
    }
    state->SetChecked(0);
    state->SetEnabled(0);
    return S_OK;
  }

  static HRESULT gridlinesState(IUnknown* application, CommandState* state) {
    ActiveDocumentStateRule(application, state);
    ComPtr<IDispatch> view;
    if (SUCCEEDED(activeViewAutomation(application, &view)))
      state->SetChecked(ReadLong(view.get(), u"TableGridlines") != 0 ? 1 : 0);
    return S_OK;
  }

  HRESULT insertCells(DWORD commandId, IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> rows;
    LONG count = 0;
    HRESULT hr = ReadCollection(selection, u"Rows", &rows, &count);
    if (FAILED(hr) || count == 0) return hr;
    return inStep(application, u"插入表格单元", [&]() -> HRESULT {
      switch (commandId) {
        case kCmdInsertColumnsLeft:
          return CallMethod(selection, u"InsertColumns");
        case kCmdInsertColumnsRight:
          return CallMethod(selection, u"InsertColumnsRight");
        case kCmdInsertRowsAbove:
          return CallAutomationLongs(selection, u"InsertRowsAbove", {count});
        case kCmdInsertRowsBelow:
          return CallAutomationLongs(selection, u"InsertRowsBelow", {count});
        default: {
          ComPtr<IUnknown> viewSelection;
          HRESULT r = coreApplication(application)->GetActiveViewSelection(viewSelection.put());
          LONG modal = 0;
          if (SUCCEEDED(r)) r = RunShellDialog(application, kInsertCellsDialog, viewSelection.get(), nullptr, 0, &modal);
          return r;
        }
      }
    });
  }

  HRESULT deleteCells(DWORD commandId, IUnknown* application, IDispatch* selection) {
    return inStep(application, u"删除表格单元", [&]() -> HRESULT {
      switch (commandId) {
        case kCmdDeleteTable: {
          ComPtr<IDispatch> table;
          HRESULT r = firstTable(selection, &table);
          return SUCCEEDED(r) ? CallMethod(table.get(), u"Delete") : r;
        }
        case kCmdDeleteColumns:
          return callOn(selection, u"Columns", u"Delete");
        case kCmdDeleteRows:
          return callOn(selection, u"Rows", u"Delete");
        default: {
          ComPtr<IDispatch> cells;
          HRESULT r = ReadObject(selection, u"Cells", &cells);
          LONG modal = 0;
          if (SUCCEEDED(r)) r = RunShellDialog(application, kDeleteCellsDialog, cells.get(), nullptr, 0, &modal);
          return r;
        }
      }
    });
  }

  static HRESULT selectCell(IDispatch* selection) {
    ComPtr<IDispatch> cells, cell;
    LONG count = 0;
    HRESULT hr = ReadCollection(selection, u"Cells", &cells, &count);
    if (FAILED(hr) || count != 1) return hr;
    hr = ItemAt(cells.get(), 1, &cell);
    return SUCCEEDED(hr) ? CallMethod(cell.get(), u"Select") : hr;
  }

  HRESULT autoFit(DWORD commandId, IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> table;
    if (FAILED(firstTable(selection, &table))) return kNotHandled;
    const bool window = commandId == kCmdAutoFitWindow;
    return inStep(application, window ? u"自动调整根据窗口调整" : u"自动调整固定列宽",
                  [&] { return CallAutomationLongs(table.get(), u"AutoFitBehavior", {window ? 2 : 0}); });
  }

  HRESULT distribute(DWORD commandId, IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> cells;
    HRESULT hr = ReadObject(selection, u"Cells", &cells);
    if (FAILED(hr)) return hr;
    const bool rows = commandId == kCmdDistributeRows;
    return inStep(application, rows ? u"自动调整平均分布各行" : u"自动调整平均分布各列", [&] {
      HRESULT r = CallMethod(cells.get(), rows ? u"DistributeHeight" : u"DistributeWidth");
      if (r == S_FALSE) ShowShellMessage(application, rows ? kSelectMoreRows : kSelectMoreColumns, 0);
      return r;
    });
  }

  HRESULT merge(IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> cells;
    if (FAILED(ReadObject(selection, u"Cells", &cells))) return kNotHandled;
    return inStep(application, u"合并单元格", [&] { return CallMethod(cells.get(), u"Merge"); });
  }

  HRESULT headingRows(IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> rows;
    HRESULT hr = ReadObject(selection, u"Rows", &rows);
    if (FAILED(hr)) return hr;
    return inStep(application, u"重复标题行", [&] { return PutLong(rows.get(), u"HeadingFormat", kToggleValue); });
  }

  static HRESULT toggleGridlines(IUnknown* application) {
    ComPtr<IDispatch> view;
    LONG shown = 0;
    HRESULT hr = activeViewAutomation(application, &view);
    if (SUCCEEDED(hr)) hr = GetAutomationLong(view.get(), u"TableGridlines", &shown);
    if (SUCCEEDED(hr)) hr = PutLong(view.get(), u"TableGridlines", shown == 0 ? -1 : 0);
    return hr;
  }

  HRESULT insertTableDialog(IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> automation, document, tables;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (SUCCEEDED(hr)) hr = ReadObject(selection, u"Tables", &tables);
    if (FAILED(hr)) return hr;
    return dialog(application, kInsertTableDialog, tables.get(), selection, u"插入表格");
  }

  // The palette's value holds the rows in its low and the columns in its
  // high 16 bits; a zero half inserts nothing.
  HRESULT insertFromPalette(const GUID* group, IDataPump* source, IUnknown* application, IDispatch* selection) {
    ComPtr<IDispatch> range, tables;
    HRESULT hr = ReadObject(selection, u"Range", &range);
    if (SUCCEEDED(hr)) hr = ReadObject(selection, u"Tables", &tables);
    if (FAILED(hr)) return hr;
    const DWORD value = static_cast<DWORD>(ReadActionLong(source, group, 518, kCmdInsertTablePalette, 0));
    const LONG rows = static_cast<LONG>(value & 0xFFFF), columns = static_cast<LONG>(value >> 16);
    if (rows == 0 || columns == 0) return S_OK;
    return inStep(application, u"插入表格", [&] {
      VARIANT args[5];
      VariantInit(&args[0]);
      args[0].vt = VT_DISPATCH;
      args[0].pdispVal = range.get();
      args[1] = AutomationLong(rows);
      args[2] = AutomationLong(columns);
      args[3] = AutomationLong(0);
      args[4] = AutomationLong(0);
      return CallAutomationMethod(tables.get(), u"Add", args, 5, nullptr, nullptr, 0, nullptr);
    });
  }

  TableRule m_rule;
};

}  // namespace

ICommandHandler* TableCommandHandler(DWORD commandId) {
  static TableCommand insertTable(TableRule::InsertTable), insertCells(TableRule::Edit),
      deleteCells(TableRule::Delete), selectParts(TableRule::InTable), splitTable(TableRule::Edit),
      fit(TableRule::Edit), splitCells(TableRule::SplitCells), merge(TableRule::Merge),
      heading(TableRule::HeadingRows), properties(TableRule::InTable), diagonal(TableRule::InTable),
      gridlines(TableRule::Gridlines), palette(TableRule::InsertPalette);
  if (commandId >= kCmdInsertColumnsLeft && commandId <= kCmdInsertCells) return &insertCells;
  if (commandId >= kCmdDeleteTable && commandId <= kCmdDeleteCells) return &deleteCells;
  if (commandId >= kCmdSelectTable && commandId <= kCmdSelectCell) return &selectParts;
  if (commandId >= kCmdAutoFitWindow && commandId <= kCmdDistributeColumns) return &fit;
  switch (commandId) {
    case kCmdInsertTable:
      return &insertTable;
    case kCmdSplitTable:
      return &splitTable;
    case kCmdSplitCells:
      return &splitCells;
    case kCmdMergeCells:
      return &merge;
    case kCmdHeadingRows:
      return &heading;
    case kCmdTableProperties:
      return &properties;
    case kCmdDiagonalCell:
      return &diagonal;
    case kCmdShowGridlines:
      return &gridlines;
    case kCmdInsertTablePalette:
      return &palette;
    default:
      return nullptr;
  }
}
