// The self-check over real books: consistent books pass, lazy books pass
// only without the strict flag, and each planted fault is reported once at
// its line.

#include "sheet/core/debugtools/diagnose/diagnose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "nyxalgo.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/grid_records.h"
#include "sheet/core/tests/real_book.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

CellArea Rect(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  CellArea area = CellAt(0, firstRow, firstColumn);
  area.lastRow = lastRow;
  area.lastColumn = static_cast<WORD>(lastColumn);
  area.kind = kAreaRect;
  return area;
}

struct Finding {
  std::string source;
  int line;
  int severity;
  std::string text;
};

class Findings final : public DiagnoseObserver {
 public:
  Findings() { SetDiagnoseObserver(this); }
  ~Findings() { SetDiagnoseObserver(nullptr); }
  void Failed(const char* source, int line, int severity, const char* text) override {
    found.push_back({source, line, severity, text});
  }
  int at(int line, int severity) const {
    return static_cast<int>(std::count_if(found.begin(), found.end(), [&](const Finding& f) {
      return f.line == line && f.severity == severity;
    }));
  }
  std::string dump() const {
    std::string out;
    for (const Finding& f : found) out += f.source + ":" + std::to_string(f.line) + " " + f.text + "\n";
    return out;
  }
  std::vector<Finding> found;
};

class DiagnoseTest : public RealBookTest {
 protected:
  // Runs the self-check; gives the errors and warnings it counted.
  std::pair<LONG, LONG> diagnose(BYTE strict, Findings* findings) {
    findings->found.clear();
    EXPECT_EQ(Diagnose(app, &strict), 0);
    LONG errors = -1, warnings = -1;
    _diagnose_result(&errors, &warnings);
    EXPECT_EQ(errors, std::count_if(findings->found.begin(), findings->found.end(),
                                    [](const Finding& f) { return f.severity == kSeverityError; }));
    return {errors, warnings};
  }
  void enterBook() {
    type(0, 0, u"2");
    type(0, 1, u"=A1+1");
    type(0, 2, u"=SUM(A1:B1)");
    type(1, 0, u"=C1*2");
    const CellArea block = Rect(2, 3, 3, 4);
    ASSERT_EQ(ops->SetCellText(&block, u"=A1:B2*2", 2), S_OK);
    number(1, 0);
    number(2, 4);
  }
  BookVarMgr& mgr() { return *dynamic_cast<BookVarMgr*>(book->varMgr()); }
  CellGrid& grid() { return *GridOfSheet(book->tables(), 0); }
};

TEST_F(DiagnoseTest, ACalculatedBookPassesWithAndWithoutTheStrictFlag) {
  enterBook();
  Findings findings;
  for (BYTE strict : {0, 1}) {
    SCOPED_TRACE(strict);
    const auto [errors, warnings] = diagnose(strict, &findings);
    EXPECT_EQ(errors, 0) << findings.dump();
    EXPECT_EQ(warnings, 0) << findings.dump();
  }
}

TEST_F(DiagnoseTest, ALazyBookFailsOnlyTheStrictStateCheckOncePerInvalidatedVariable) {
  enterBook();
  type(0, 0, u"5");
  // What the change left out of date: at least the three formula cells and
  // the region.
  INT invalidated = 0;
  std::unique_ptr<CellWalker, void (*)(CellWalker*)> cells(mgr().NewCellWalker(), [](CellWalker* w) { w->Delete(); });
  for (; cells->HasCurrent(); cells->MoveNext())
    if ((BookCalcCtrl::StateWord(cells->Current()) & CCM_Invalidated) != 0) ++invalidated;
  for (CalcVariable* region : mgr().regions().plain())
    if ((BookCalcCtrl::StateWord(region) & CCM_Invalidated) != 0) ++invalidated;
  EXPECT_GE(invalidated, 4);
  Findings findings;
  EXPECT_EQ(diagnose(0, &findings).first, 0) << findings.dump();
  const auto [errors, warnings] = diagnose(1, &findings);
  EXPECT_EQ(errors, invalidated) << findings.dump();
  EXPECT_EQ(findings.at(379, kSeverityError), invalidated);
  // The check changed nothing: the same run gives the same count.
  EXPECT_EQ(diagnose(1, &findings).first, invalidated);
  ASSERT_EQ(book->Calculate(), S_OK);
  EXPECT_DOUBLE_EQ(number(1, 0), 22.0);
  EXPECT_EQ(diagnose(1, &findings).first, 0) << findings.dump();
}

TEST_F(DiagnoseTest, AVolatileFormulaThatDiffersIsAWarning) {
  struct Case {
    const WCHAR* formula;
    int line;
    int severity;
  };
  const Case cases[] = {{u"=NOW()", 163, kSeverityWarning}, {u"=A1*3", 161, kSeverityError}};
  type(0, 0, u"2");
  for (const Case& c : cases) {
    type(0, 1, c.formula);
    number(0, 1);
    // A stored result no evaluation gives.
    ExecToken* planted = nullptr;
    ASSERT_EQ(CreateDblToken(-12345.0, &planted), S_OK);
    grid().FindCellRecord(0, 1)->SetResultToken(planted);
    Findings findings;
    diagnose(0, &findings);
    EXPECT_EQ(findings.at(c.line, c.severity), 1) << findings.dump();
    EXPECT_EQ(findings.found.size(), 1u) << findings.dump();
  }
}

TEST_F(DiagnoseTest, ANameReferenceAgreesWithItsNameBeingAUserFunction) {
  INT index = -1;
  ASSERT_EQ(ops->AddName(-1, u"Rate", &index), S_OK);
  IUnknown* definition = nullptr;
  const INT context[4] = {0, 0, 0, 0};
  ASSERT_EQ(ops->CompileFormula(u"=5", context, &definition), S_OK);
  ASSERT_EQ(ops->SetNameFormula(index, definition), S_OK);
  definition->Release();
  type(0, 0, u"=Rate*2");
  EXPECT_DOUBLE_EQ(number(0, 0), 10.0);
  Findings findings;
  EXPECT_EQ(diagnose(1, &findings).first, 0) << findings.dump();
  // The same name taken for a user-defined function: the plain reference
  // no longer agrees with it (and, read as a function, the name no longer
  // gives the stored result).
  NameVarStore& names = mgr().nameStore();
  CalcVariable* variable = names.FindNameVar(index);
  ASSERT_NE(variable, nullptr);
  NameRecord* record = names.RecordOf(variable);
  ASSERT_NE(record, nullptr);
  const INT kind = record->m_kind;
  record->m_kind = 1;
  diagnose(0, &findings);
  EXPECT_EQ(findings.at(140, kSeverityError), 1) << findings.dump();
  ASSERT_FALSE(findings.found.empty());
  EXPECT_EQ(findings.found[0].source, "av_calcctrl");
  EXPECT_EQ(findings.found[0].text, "LOGEOR(bIsUDF, bIsUDF2)");
  record->m_kind = kind;
  EXPECT_EQ(diagnose(0, &findings).first, 0) << findings.dump();
}

TEST_F(DiagnoseTest, AnArrayFormulaCellInsideAMergedAreaIsOneErrorPerCell) {
  // A 2 x 2 array block made through the book; a merged area registered
  // over it afterwards, past the book's own checks, covers two of its cells.
  type(0, 0, u"1");
  const CellArea block = Rect(2, 3, 3, 4);
  ASSERT_EQ(ops->SetCellText(&block, u"=A1+1", 2), S_OK);
  const CellArea merged = Rect(2, 4, 5, 6);
  Findings findings;
  EXPECT_EQ(diagnose(0, &findings).first, 0) << findings.dump();
  book->structure()->RegisterMerged(merged);
  diagnose(0, &findings);
  const int onMerged = static_cast<int>(std::count_if(findings.found.begin(), findings.found.end(), [](const Finding& f) {
    return f.source == "av_area" && f.line == 70 && f.text == "Array formula can't be applied on merged cells.";
  }));
  EXPECT_EQ(onMerged, 2) << findings.dump();
  book->structure()->RemoveMerged(merged);
  EXPECT_EQ(diagnose(0, &findings).first, 0) << findings.dump();
}

TEST_F(DiagnoseTest, AnEmptySheetMustRecordAnEmptyUsedArea) {
  struct Case {
    INT left, top, right, bottom;
    int warnings;
  };
  const Case cases[] = {{-1, -1, -2, -2, 0}, {0, 0, 3, 3, 2}, {-1, -1, -2, 5, 1}};
  SheetProps& props = const_cast<SheetProps&>(grid().extents());
  for (const Case& c : cases) {
    props.writeWord(SheetProps::kUsedFirstColumn, c.left);
    props.writeWord(SheetProps::kUsedFirstRow, c.top);
    props.writeWord(SheetProps::kUsedLastColumn, c.right);
    props.writeWord(SheetProps::kUsedLastRow, c.bottom);
    Findings findings;
    const auto [errors, warnings] = diagnose(0, &findings);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, c.warnings) << findings.dump();
    EXPECT_EQ(findings.at(166, kSeverityWarning) + findings.at(167, kSeverityWarning), c.warnings);
  }
}

class ThrowingChecker final : public BookChecker {
 public:
  void Run(CoreBook*, const BYTE*) override { throw std::runtime_error("broken"); }
};

TEST_F(DiagnoseTest, ACheckerThatThrowsIsOneErrorAndEndsTheRun) {
  enterBook();
  // A planted fault the default group would find, were it to run.
  grid().FindCellRecord(0, 0)->setFlags(0x40);
  auto& groups = diagnoseManager().groups();
  CheckerGroup failing;
  failing.push_back(std::make_unique<ThrowingChecker>());
  groups.insert(groups.begin(), std::move(failing));
  Findings findings;
  const auto [errors, warnings] = diagnose(0, &findings);
  groups.erase(groups.begin());
  EXPECT_EQ(errors, 1);
  ASSERT_EQ(findings.found.size(), 1u);
  EXPECT_EQ(findings.found[0].source, "diag_mgr");
  EXPECT_EQ(findings.found[0].line, 75);
  EXPECT_EQ(findings.found[0].text, "Error: Exception raised during self diagnosing.");
  // Without it the fault shows.
  diagnose(0, &findings);
  EXPECT_EQ(findings.at(179, kSeverityError), 1) << findings.dump();
  grid().FindCellRecord(0, 0)->setFlags(0);
}

TEST_F(DiagnoseTest, DumpDataAndDoSomethingAreNotImplemented) {
  int anything = 0;
  EXPECT_EQ(DumpData(&anything, nullptr), E_NOTIMPL);
  EXPECT_EQ(DoSomething(nullptr, &anything), E_NOTIMPL);
  EXPECT_EQ(Diagnose(nullptr, nullptr), 0);
}

TEST_F(DiagnoseTest, EditsStructureOperationsUndoAndRedoLeaveAConsistentBook) {
  Identity step;
  auto run = [&](auto&& body) {
    ASSERT_EQ(app->BeginTransaction(&step), S_OK);
    body();
    ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  };
  run([&] { enterBook(); });
  run([&] {
    const CellArea above = RowsAt(0, 0, 0);
    ASSERT_EQ(ops->InsertCells(&above, 0), S_OK);
  });
  run([&] { type(1, 0, u"7"); });
  run([&] {
    const CellArea row = RowsAt(0, 2, 2);
    ASSERT_EQ(ops->DeleteCells(&row, 0), S_OK);
  });
  run([&] {
    INYX_CoreSheet* made = nullptr;
    ASSERT_EQ(ops->InsertSheet(1, 0, &made), S_OK);
    made->Release();
  });
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  Findings findings;
  EXPECT_EQ(diagnose(0, &findings).first, 0) << findings.dump();
  ASSERT_EQ(book->Calculate(), S_OK);
  EXPECT_EQ(diagnose(1, &findings).first, 0) << findings.dump();
}

}  // namespace
}  // namespace nyxcore
