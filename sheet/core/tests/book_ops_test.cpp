#include <string>
#include <vector>

#include "sheet/core/tests/book_ops_fixture.h"

namespace nyxcore {
namespace {

// --- Shims ----------------------------------------------------------------------------

TEST_F(BookOpsCalcTest, RefusedOperationsLeaveTheBatchLevelAsItWas) {
  const CellArea block = rect(0, 2, 2, 4, 4);
  const CellArea wholeRows = rows(0, 2, 4);
  struct Case {
    const char* what;
    HRESULT expected;
    HRESULT got;
  };
  ASSERT_EQ(ops->BeginBatch(), S_OK);  // an outer batch the failures must not close
  const Case cases[] = {
      {"move sheets by 0", NYX_E_STRUCTURE, ops->MoveSheets(0, 0, 0)},
      {"move both ways", E_NOTIMPL, ops->MoveCells(&block, 1, 1, 0)},
      {"insert upwards", NYX_E_STRUCTURE, ops->InsertCells(&block, kShiftUp)},
      {"delete downwards", NYX_E_STRUCTURE, ops->DeleteCells(&block, kShiftDown)},
      {"move rows by 0", NYX_E_STRUCTURE, ops->MoveCells(&wholeRows, 0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(calcOf().depth, 1);
  registry().veto = E_OUTOFMEMORY;
  EXPECT_EQ(ops->InsertCells(&wholeRows, kShiftDown), E_OUTOFMEMORY);
  EXPECT_EQ(calcOf().depth, 1);
  EXPECT_EQ(ops->EndBatch(), S_OK);
  EXPECT_EQ(calcOf().depth, 0);
  EXPECT_EQ(ops->EndBatch(), NYX_E_CALCSTATE);
  EXPECT_EQ(ops->InsertCells(nullptr, kShiftDown), E_INVALIDARG);
}

TEST_F(BookOpsTest, OperationsObjectOutlivesItsBookWithoutReachingIt) {
  INYX_CoreBook* got = nullptr;
  EXPECT_EQ(ops->GetBook(&got), S_OK);
  EXPECT_EQ(got, static_cast<INYX_CoreBook*>(book));
  got->Release();
  EXPECT_EQ(book->Close(), S_OK);
  EXPECT_EQ(ops->GetBook(&got), E_ACCESSDENIED);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(ops->DeleteSheets(0, 0), E_ACCESSDENIED);
  ExecToken* value = nullptr;
  EXPECT_EQ(ops->GetCellValue(0, 0, 0, &value), E_ACCESSDENIED);
  EXPECT_EQ(ops->GetBook(nullptr), E_INVALIDARG);
}

TEST_F(BookOpsCalcTest, SharedTrackedAreasCountTheirUsers) {
  const CellArea area = rect(0, 1, 1, 3, 3);
  void* first = nullptr;
  void* second = nullptr;
  void* own = nullptr;
  ASSERT_EQ(ops->TrackArea(&area, &first, 0), S_OK);
  ASSERT_EQ(ops->TrackArea(&area, &second, 0), S_OK);
  ASSERT_EQ(ops->TrackArea(&area, &own, 1), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, own);
  CellArea bounds{};
  EXPECT_EQ(ops->GetTrackedArea(first, &bounds), S_OK);
  EXPECT_EQ(std::memcmp(&bounds, &area, sizeof area), 0);
  EXPECT_EQ(ops->GetTrackedArea(first, nullptr), E_INVALIDARG);
  EXPECT_EQ(ops->ReleaseTrackedArea(first), S_OK);
  EXPECT_EQ(registry().tracked.size(), 2u);
  EXPECT_EQ(ops->ReleaseTrackedArea(second), S_OK);
  EXPECT_EQ(registry().tracked.size(), 1u);
  EXPECT_EQ(ops->ReleaseTrackedArea(own), S_OK);
  EXPECT_TRUE(registry().tracked.empty());
}

TEST_F(BookOpsCalcTest, StructureOperationsSendTheirCodesAndTargets) {
  struct Case {
    const char* what;
    HRESULT result;
    DWORD code;
    INT firstRow;
    INT lastRow;
    INT target;
  };
  const CellArea wholeSheets = sheets(0, 0);
  const CellArea block = rect(0, 4, 2, 6, 3);
  const CellArea someRows = rows(0, 4, 6);
  const CellArea someColumns = columns(0, 2, 3);
  const Case cases[] = {
      {"delete whole sheets", ops->DeleteCells(&wholeSheets, 0), 0x21, 0, 0xFFFF, -1},
      {"delete rows", ops->DeleteCells(&someRows, 0), 0x21, 4, 6, -1},
      {"delete columns", ops->DeleteCells(&someColumns, 0), 0x22, 0, -1, -1},
      {"delete cells up", ops->DeleteCells(&block, kShiftUp), 0x220, 4, 6, -1},
      {"delete cells left", ops->DeleteCells(&block, kShiftLeft), 0x120, 4, 6, -1},
      {"move rows down", ops->MoveCells(&someRows, 2, 0, 0), 0x31, 4, 6, 8},
      {"move rows up", ops->MoveCells(&someRows, -2, 0, 0), 0x31, 4, 6, 2},
      {"move columns right", ops->MoveCells(&someColumns, 0, 1, 0), 0x32, 0, -1, 4},
      {"move block right", ops->MoveCells(&block, 0, 3, 0), 0x130, 4, 6, 6},
      {"move block up", ops->MoveCells(&block, -1, 0, 0), 0x230, 4, 6, 3},
      {"move sheets", ops->MoveSheets(0, 0, 1), 0x33, 0, -1, 1},
      {"area operation", ops->AreaOperation80(&block, 2, 5), 0x50, 4, 6, 6},
  };
  ASSERT_EQ(registry().applied.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const SheetOperation& sent = registry().applied[i];
    EXPECT_EQ(c.result, S_OK) << c.what;
    EXPECT_EQ(sent.code, c.code) << c.what;
    EXPECT_EQ(sent.area.firstRow, c.firstRow) << c.what;
    EXPECT_EQ(sent.area.lastRow, c.lastRow) << c.what;
    EXPECT_EQ(sent.arguments[0], c.target) << c.what;
  }
  EXPECT_EQ(registry().applied[0].area.kind, kAreaRows);
  EXPECT_EQ(registry().applied.back().arguments[1], 7);  // column 2 + 5
  EXPECT_EQ(calcOf().depth, 0);
}

TEST_F(BookOpsCalcTest, AreaOperation96ClearsTheAreaThenSendsItsWords) {
  putInt(2, 2, 5);
  const CellArea area = rect(0, 1, 1, 3, 3);
  ASSERT_EQ(ops->AreaOperation96(&area, 7, 8, 9, 10), S_OK);
  EXPECT_EQ(intAt(2, 2), -1);
  ASSERT_EQ(registry().applied.size(), 1u);
  EXPECT_EQ(registry().applied[0].code, 0x60u);
  EXPECT_EQ(registry().applied[0].arguments[3], 10);
  // An area cutting an array block is refused before anything is sent.
  registry().arrays.push_back(rect(0, 3, 3, 4, 4));
  putInt(3, 3, 1);
  EXPECT_EQ(ops->AreaOperation96(&area, 7, 8, 9, 10), NYX_E_ARRAYBLOCK);
  EXPECT_EQ(registry().applied.size(), 1u);
  EXPECT_EQ(intAt(3, 3), 1);
}

TEST_F(BookOpsTest, ACellWithoutALastSheetLiesOnItsFirstSheet) {
  addArrayBlock(rect(0, 5, 5, 6, 6));
  CellArea single = cell(0, 5, 5);
  single.lastSheet = -1;
  INYX_CoreUtility* list = CreateCoreUtility();
  list->Append(&single);
  EXPECT_EQ(ops->CheckAreas(list), NYX_E_ARRAYBLOCK);
  list->Release();
  ExecToken* token = nullptr;
  ASSERT_EQ(CreateIntToken(3, &token), S_OK);
  single.firstRow = single.lastRow = 1;
  EXPECT_EQ(ops->SetCellContent(&single, token, 0), S_OK);
  DestroyExecToken(token);
  EXPECT_EQ(intAt(1, 5), 3);
}

// --- Insertion on a full sheet ------------------------------------------------------------

TEST_F(BookOpsCalcTest, InsertionDropsTheEmptyFarEdgeBetweenCheckAndInsert) {
  const CellArea someRows = rows(0, 10, 12);
  ASSERT_EQ(ops->InsertCells(&someRows, kShiftDown), S_OK);
  EXPECT_EQ(registry().sent, (std::vector<std::string>{"check 0x11", "apply 0x21", "apply 0x11"}));
  EXPECT_EQ(registry().applied[0].area.firstRow, 65533);
  EXPECT_EQ(registry().applied[0].area.lastRow, 65535);

  registry().sent.clear();
  registry().applied.clear();
  const CellArea block = rect(0, 3, 4, 5, 5);
  ASSERT_EQ(ops->InsertCells(&block, kShiftRight), S_OK);
  EXPECT_EQ(registry().sent, (std::vector<std::string>{"check 0x110", "apply 0x120", "apply 0x110"}));
  EXPECT_EQ(registry().applied[0].area.firstColumn, 254);
  EXPECT_EQ(registry().applied[0].area.lastColumn, 255);
  EXPECT_EQ(registry().applied[0].area.firstRow, 3);
}

TEST_F(BookOpsCalcTest, InsertionThatWouldPushCellsOffIsRefused) {
  const CellArea someRows = rows(0, 10, 12);
  registry().veto = NYX_E_CELLSPUSHEDOFF;
  EXPECT_EQ(ops->InsertCells(&someRows, kShiftDown), NYX_E_CELLSPUSHEDOFF);
  EXPECT_EQ(registry().sent, (std::vector<std::string>{"check 0x11"}));

  // The book's own check holds even when the registry lets it pass.
  registry().veto = S_OK;
  registry().sent.clear();
  putInt(65534, 7, 1);
  EXPECT_EQ(ops->InsertCells(&someRows, kShiftDown), NYX_E_CELLSPUSHEDOFF);
  EXPECT_EQ(registry().sent, (std::vector<std::string>{"check 0x11"}));
  EXPECT_EQ(intAt(65534, 7), 1);
  putInt(65000, 255, 2);
  registry().sent.clear();
  const CellArea someColumns = columns(0, 0, 0);
  EXPECT_EQ(ops->InsertCells(&someColumns, kShiftRight), NYX_E_CELLSPUSHEDOFF);
  // A block shift only looks at its own rows.
  const CellArea block = rect(0, 0, 0, 5, 1);
  EXPECT_EQ(ops->InsertCells(&block, kShiftRight), S_OK);
  EXPECT_EQ(calcOf().depth, 0);
}

// --- Contents ----------------------------------------------------------------------------------

TEST_F(BookOpsTest, EmptyTextClearsCellsAndKeepsTheirFormats) {
  putInt(2, 2, 5);
  putInt(2, 3, 6);
  CellFormat* format = pooled(3);
  grid->SetFormat(2, 3, format);
  const CellArea area = rect(0, 0, 0, 10, 10);
  for (const WCHAR* empty : {static_cast<const WCHAR*>(u""), static_cast<const WCHAR*>(nullptr)}) {
    putInt(2, 2, 5);
    EXPECT_EQ(ops->SetCellText(&area, empty, 0), S_OK);
    EXPECT_EQ(intAt(2, 2), -1);
    EXPECT_EQ(intAt(2, 3), -1);
    ASSERT_NE(grid->FindCellRecord(2, 3), nullptr);
    EXPECT_EQ(grid->FindCellRecord(2, 3)->format(), format);
  }
}

TEST_F(BookOpsTest, TextWithTheConstantFlagIsStoredAsAString) {
  const CellArea target = cell(0, 1, 1);
  EXPECT_EQ(ops->SetCellText(&target, u"plain", 1), S_OK);
  ExecToken* value = nullptr;
  ASSERT_EQ(ops->GetCellValue(0, 1, 1, &value), S_OK);
  ASSERT_NE(value, nullptr);
  BSTR text = nullptr;
  ASSERT_EQ(GetStrTokenValue(value, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"plain");  // borrowed from the token
}

TEST_F(BookOpsCalcTest, OneConstantOverABlockIsOneSharedHolder) {
  ExecToken* token = nullptr;
  ASSERT_EQ(CreateIntToken(9, &token), S_OK);
  const CellArea block = rect(0, 1, 1, 3, 3);
  calcOf().log.clear();
  EXPECT_EQ(ops->SetCellContent(&block, token, 0), S_OK);
  IUnknown* holder = grid->FindCellRecord(1, 1)->content();
  ASSERT_NE(holder, nullptr);
  for (INT row = 1; row <= 3; ++row)
    for (INT column = 1; column <= 3; ++column) EXPECT_EQ(grid->FindCellRecord(row, column)->content(), holder);
  EXPECT_EQ(intAt(3, 3), 9);
  EXPECT_NE(std::find(calcOf().log.begin(), calcOf().log.end(), "area 4"), calcOf().log.end());
  calcOf().log.clear();
  const CellArea single = cell(0, 7, 7);
  EXPECT_EQ(ops->SetCellContent(&single, token, 0), S_OK);
  EXPECT_NE(std::find(calcOf().log.begin(), calcOf().log.end(), "cell 7,7"), calcOf().log.end());
  DestroyExecToken(token);
  EXPECT_EQ(calcOf().depth, 0);
}

TEST_F(BookOpsTest, AnEmptyStringLeavesTheCellsEmpty) {
  putInt(4, 4, 3);
  for (const OLECHAR* text : {u"", u"\0x"}) {
    ExecToken* token = nullptr;
    ASSERT_EQ(CreateStrToken(text, &token), S_OK);
    const CellArea target = cell(0, 4, 4);
    EXPECT_EQ(ops->SetCellContent(&target, token, 0), S_OK);
    EXPECT_EQ(intAt(4, 4), -1);
    ExecToken* value = reinterpret_cast<ExecToken*>(1);
    EXPECT_EQ(ops->GetCellValue(0, 4, 4, &value), S_OK);
    EXPECT_EQ(value, nullptr);
    DestroyExecToken(token);
  }
}

TEST_F(BookOpsTest, AMergedBlockKeepsItsValueInTheTopLeftCell) {
  addMerged(rect(0, 2, 2, 3, 3));
  ExecToken* token = nullptr;
  ASSERT_EQ(CreateIntToken(4, &token), S_OK);
  const CellArea area = rect(0, 1, 1, 4, 4);
  EXPECT_EQ(ops->SetCellContent(&area, token, 0), S_OK);
  DestroyExecToken(token);
  EXPECT_EQ(intAt(2, 2), 4);
  EXPECT_EQ(intAt(2, 3), -1);
  EXPECT_EQ(intAt(3, 2), -1);
  EXPECT_EQ(intAt(3, 3), -1);
  EXPECT_EQ(intAt(1, 1), 4);
  EXPECT_EQ(intAt(4, 4), 4);
}

TEST_F(BookOpsCalcTest, ContentsThatCutAnArrayBlockAreRefusedAndNothingChanges) {
  putInt(5, 5, 1);
  putInt(5, 6, 2);
  registry().arrays.push_back(rect(0, 5, 5, 5, 6));
  ExecToken* token = nullptr;
  ASSERT_EQ(CreateIntToken(8, &token), S_OK);
  const CellArea cutting = rect(0, 4, 4, 5, 5);
  EXPECT_EQ(ops->SetCellContent(&cutting, token, 0), NYX_E_ARRAYBLOCK);
  EXPECT_EQ(intAt(5, 5), 1);
  EXPECT_EQ(intAt(4, 4), -1);
  // The whole block may go.
  const CellArea whole = rect(0, 5, 5, 5, 6);
  EXPECT_EQ(ops->SetCellContent(&whole, token, 0), S_OK);
  EXPECT_EQ(intAt(5, 6), 8);
  DestroyExecToken(token);
  EXPECT_EQ(calcOf().depth, 0);
}

TEST_F(BookOpsTest, ArrayFormulasNeedOneSheetAndAnArea) {
  Counted source;
  CellArea none{};
  const CellArea twoSheets = rect(0, 1, 1, 2, 2, 1);
  EXPECT_EQ(ops->SetCellFormula(&none, &source, 2), E_INVALIDARG);
  EXPECT_EQ(ops->SetCellFormula(&twoSheets, &source, 2), E_INVALIDARG);
  addMerged(rect(0, 2, 2, 3, 3));
  const CellArea meeting = rect(0, 1, 1, 2, 2);
  EXPECT_EQ(ops->SetCellFormula(&meeting, &source, 2), NYX_E_MERGEDBLOCK);
}

TEST_F(BookOpsTest, ReadingCellsWithoutFormulasOrStorage) {
  putInt(1, 1, 3);
  BSTR text = reinterpret_cast<BSTR>(1);
  INT inArray = 7;
  EXPECT_EQ(ops->GetCellFormulaText(0, 1, 1, &text, &inArray), S_FALSE);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(inArray, 0);
  ExecToken* value = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(ops->GetCellValue(3, 0, 0, &value), NYX_E_NOTFOUND);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(ops->GetCellValue(0, 100, 100, &value), S_OK);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(ops->GetCellValue(0, 0, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(ops->GetCellFormulaText(3, 0, 0, &text, nullptr), NYX_E_NOTFOUND);
}

// --- Blocks and references -----------------------------------------------------------------------

TEST_F(BookOpsTest, ArrayBlocksAndAreaChecks) {
  addArrayBlock(rect(0, 5, 5, 6, 6));
  addMerged(rect(0, 10, 1, 11, 2));
  CellArea found{};
  EXPECT_EQ(ops->FindArrayBlock(0, 6, 5, &found), S_OK);
  EXPECT_EQ(found.firstRow, 5);
  EXPECT_EQ(ops->FindArrayBlock(0, 7, 5, &found), S_FALSE);
  EXPECT_EQ(found.kind, kAreaNone);
  INYX_CoreUtility* list = CreateCoreUtility();
  struct Case {
    CellArea area;
    HRESULT expected;
  };
  for (const Case& c : {Case{rect(0, 6, 6, 8, 8), NYX_E_ARRAYBLOCK}, Case{rect(0, 11, 0, 12, 1), NYX_E_MERGEDBLOCK},
                        Case{rect(0, 0, 0, 20, 20), S_OK}, Case{rows(0, 5, 6), S_OK}, Case{cell(0, 5, 5), NYX_E_ARRAYBLOCK}}) {
    list->Clear();
    list->Append(&c.area);
    EXPECT_EQ(ops->CheckAreas(list), c.expected) << c.area.firstRow;
  }
  INYX_CoreUtility* blocks = nullptr;
  const CellArea wide = rect(0, 0, 0, 5, 5);
  ASSERT_EQ(ops->GetArrayBlocksIn(&wide, &blocks), S_OK);
  INT count = 0;
  blocks->GetCount(&count);
  EXPECT_EQ(count, 1);
  blocks->Release();
  list->Release();
}

TEST_F(BookOpsTest, ReferenceTokensFromAreas) {
  struct Case {
    CellArea area;
    DWORD flags;
    INT words[7];  // book, sheets, rows, columns
  };
  CellArea other = rect(1, 2, 3, 4, 5, 2);
  other.book = 2;
  const Case cases[] = {
      {cell(2, 4, 3), 0x440000, {0, 2, -1, 4, -1, 3, -1}},
      {rows(1, 5, 7), 0x848005, {0, 1, 1, 5, 7, 0, -1}},
      {columns(0, 2, 4), 0x84400A, {0, 0, 0, 0, -1, 2, 4}},
      {rect(0, 1, 2, 3, 4), 0x840000, {0, 0, 0, 1, 3, 2, 4}},
      {other, 0x8C0000, {2, 1, 2, 2, 4, 3, 5}},
      {sheets(1, 3), 0x848005, {0, 1, 3, 0, -1, 0, -1}},
      {CellArea{}, 0x040000, {0, 0, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    ExecToken* token = nullptr;
    ASSERT_EQ(ops->MakeReferenceToken(&c.area, &token), S_OK);
    DWORD type = 0;
    GetExecTokenMajorType(token, &type);
    EXPECT_EQ(type, kTokenTypeStRef);
    EXPECT_EQ(token->header & 0xFFFFFF, c.flags) << c.area.kind;
    for (int w = 0; w < 7; ++w) EXPECT_EQ(readWord(token, kStRefBook + 4 * w), c.words[w]) << c.area.kind << " word " << w;
    DestroyExecToken(token);
  }
}

// --- Format readers ----------------------------------------------------------------------------

TEST_F(BookOpsTest, CellFormatsFallBackToRowColumnAndDefault) {
  CellFormat* rowFormat = pooled(1);
  CellFormat* columnFormat = pooled(2);
  CellFormat* own = pooled(3);
  grid->SetFormat(5, -1, rowFormat);
  grid->SetFormat(-1, 4, columnFormat);
  grid->SetFormat(7, 6, own);
  CellFormat* defaultRecord = &book->tables()->formats.defaultFormat();
  struct Case {
    INT row;
    INT column;
    CellFormat* format;
    UINT_PTR word;
  };
  for (const Case& c : {Case{5, 4, rowFormat, 0}, Case{6, 4, columnFormat, 0}, Case{6, 5, defaultRecord, 0},
                        Case{7, 6, own, reinterpret_cast<UINT_PTR>(own)},
                        Case{5, -1, rowFormat, reinterpret_cast<UINT_PTR>(rowFormat)},
                        Case{-1, 4, columnFormat, reinterpret_cast<UINT_PTR>(columnFormat)}}) {
    CellFormat* format = nullptr;
    DWORD masks[2] = {};
    EXPECT_EQ(ops->GetCellFormat(0, c.row, c.column, &format, masks), S_OK);
    EXPECT_EQ(format, c.format) << c.row << "," << c.column;
    EXPECT_EQ(masks[0], c.format->attributeMask);
    UINT_PTR word = 1;
    EXPECT_EQ(ops->GetFormatWord(0, c.row, c.column, &word), S_OK);
    EXPECT_EQ(word, c.word) << c.row << "," << c.column;
  }
  CellFormat* format = nullptr;
  EXPECT_EQ(ops->GetEffectiveFormat(0, -1, 4, &format), E_ACCESSDENIED);
  EXPECT_EQ(ops->GetEffectiveFormat(0, 4, -1, &format), E_ACCESSDENIED);
  EXPECT_EQ(ops->GetEffectiveFormat(0, 7, 6, &format), S_OK);
  EXPECT_EQ(format, own);
  EXPECT_EQ(ops->GetCellFormat(3, 0, 0, &format, nullptr), E_ACCESSDENIED);
  EXPECT_EQ(format, nullptr);
  UINT_PTR word = 0;
  EXPECT_EQ(ops->GetFormatWord(3, 0, 0, &word), E_ACCESSDENIED);
}

TEST_F(BookOpsTest, StyleNameFallsBackToTheDefaultStyle) {
  const WCHAR* name = nullptr;
  setNormalStyle();
  EXPECT_EQ(ops->GetStyleName(0, 9, 9, &name), S_OK);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::u16string(name), u"Normal");
  EXPECT_EQ(ops->GetStyleName(3, 0, 0, &name), E_FAIL);
  EXPECT_EQ(name, nullptr);
}

TEST_F(BookOpsCalcTest, InsertSheetAddsAWorksheetAndTellsTheRegistry) {
  INYX_CoreSheet* made = nullptr;
  ASSERT_EQ(ops->InsertSheet(-3, 0, &made), S_OK);
  ASSERT_NE(made, nullptr);
  INT index = -1;
  made->GetSheetIndex(&index);
  EXPECT_EQ(index, 1);
  made->Release();
  ASSERT_EQ(ops->InsertSheet(-2, 0, &made), S_OK);
  made->GetSheetIndex(&index);
  EXPECT_EQ(index, 0);
  made->Release();
  ASSERT_EQ(registry().applied.size(), 2u);
  EXPECT_EQ(registry().applied[0].code, 0x13u);
  EXPECT_EQ(registry().applied[0].area.firstSheet, 1);
  EXPECT_EQ(registry().applied[1].area.firstSheet, 0);
  EXPECT_EQ(ops->InsertSheet(-3, 0, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace nyxcore
