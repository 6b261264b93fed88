#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/core/sheet_operations.h"
#include "sheet/core/tests/calc_double.h"

namespace nyxcore {
namespace {

// Writes what it receives into a shared log, in the form
// "<name> <code> s0-s1 r0-r1 c0-c1 -> ds dr dc".
class Recorder final : public SheetOpHandler {
 public:
  Recorder(std::string name, std::vector<std::string>* log, HRESULT result = S_OK)
      : m_name(std::move(name)), m_log(log), m_result(result) {}
  HRESULT Handle(const SheetOpDesc& d) override {
    char text[160];
    std::snprintf(text, sizeof text, "%s %#x %d-%d %d-%d %d-%d -> %d %d %d", m_name.c_str(), d.code,
                  d.source.firstSheet, d.source.lastSheet, d.source.firstRow, d.source.lastRow, d.source.firstColumn,
                  d.source.lastColumn, d.destSheet, d.destRow, d.destColumn);
    m_log->push_back(text);
    return m_result;
  }

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
  HRESULT m_result;
};

class SheetOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ops.SetCalc(&calc, &calc);
    calc.log.clear();
    ops.AddCheckListener(std::make_unique<Recorder>("check", &calc.log));
    ops.AddApplyListener(std::make_unique<Recorder>("first", &calc.log));
    ops.AddApplyListener(std::make_unique<Recorder>("second", &calc.log));
  }
  static CellArea Area(INT kind, INT s, INT r0, INT r1, INT c0, INT c1) {
    CellArea a{};
    a.kind = kind, a.firstSheet = s, a.lastSheet = s, a.firstRow = r0, a.lastRow = r1;
    a.firstColumn = static_cast<SHORT>(c0), a.lastColumn = static_cast<SHORT>(c1);
    return a;
  }
  HRESULT Code(void (*call)(SheetOperations&)) {
    try {
      call(ops);
    } catch (const nyx_exception& e) {
      return e.code;
    }
    return S_OK;
  }

  CalcDouble calc;
  SheetOperations ops;
};

TEST_F(SheetOperationsTest, InsertingOneRowDeletesTheLastRowFirst) {
  ops.InsertCells(Area(kAreaRows, 1, 7, 7, 0, 0), kDirDown);
  const std::vector<std::string> expected = {
      "check 0x11 1-1 7-7 0--1 -> -1 -1 -1",
      "check 0x21 1-1 65535-65535 0--1 -> -1 -1 -1",
      "begin",
      "first 0x21 1-1 65535-65535 0--1 -> -1 -1 -1",
      "second 0x21 1-1 65535-65535 0--1 -> -1 -1 -1",
      "notify",
      "recalculate",
      "end",
      "begin",
      "first 0x11 1-1 7-7 0--1 -> -1 -1 -1",
      "second 0x11 1-1 7-7 0--1 -> -1 -1 -1",
      "notify",
      "recalculate",
      "end"};
  EXPECT_EQ(calc.log, expected);
}

TEST_F(SheetOperationsTest, InsertingBlocksDeletesTheirOverflow) {
  struct Case {
    CellArea area;
    INT direction;
    const char* deletion;
  };
  const Case cases[] = {
      {Area(kAreaRect, 0, 10, 12, 2, 4), kDirDown, "first 0x220 0-0 65533-65535 2-4 -> -1 -1 -1"},
      {Area(kAreaRect, 0, 10, 12, 2, 4), kDirRight, "first 0x120 0-0 10-12 253-255 -> -1 -1 -1"},
      {Area(kAreaCell, 2, 10, 10, 3, 3), kDirDown, "first 0x220 2-2 65535-65535 3-3 -> -1 -1 -1"},
      {Area(kAreaColumns, 0, 0, -1, 2, 3), kDirRight, "first 0x22 0-0 0--1 254-255 -> -1 -1 -1"},
  };
  for (const Case& c : cases) {
    calc.log.clear();
    ops.InsertCells(c.area, c.direction);
    ASSERT_EQ(calc.log.size(), 14u);
    EXPECT_EQ(calc.log[3], c.deletion);
  }
}

TEST_F(SheetOperationsTest, RefusedShapesAndOffsets) {
  EXPECT_EQ(Code([](SheetOperations& o) { o.InsertCells(Area(kAreaRect, 0, 1, 2, 1, 2), kDirLeft); }), kErrBadOperation);
  EXPECT_EQ(Code([](SheetOperations& o) { o.InsertCells(Area(kAreaSheets, 0, 0, -1, 0, -1), kDirDown); }),
            kErrBadOperation);
  EXPECT_EQ(Code([](SheetOperations& o) { o.DeleteCells(Area(kAreaRect, 0, 1, 2, 1, 2), kDirDown); }), kErrBadOperation);
  EXPECT_EQ(Code([](SheetOperations& o) { o.MoveSheets(2, 4, 0); }), kErrBadOperation);
  EXPECT_EQ(Code([](SheetOperations& o) { o.MoveCells(Area(kAreaRect, 0, 1, 2, 1, 2), 1, 1); }), E_NOTIMPL);
  EXPECT_EQ(Code([](SheetOperations& o) { o.MoveCells(Area(kAreaSheets, 0, 0, -1, 0, -1), 1, 0); }), kErrBadOperation);
  EXPECT_TRUE(calc.log.empty());
}

TEST_F(SheetOperationsTest, DescriptorsOfMovesAndDeletions) {
  struct Case {
    void (*call)(SheetOperations&);
    const char* applied;
  };
  const Case cases[] = {
      {[](SheetOperations& o) { o.MoveSheets(2, 4, -1); }, "first 0x33 2-4 0--1 0--1 -> 1 -1 -1"},
      {[](SheetOperations& o) { o.MoveSheets(2, 4, 2); }, "first 0x33 2-4 0--1 0--1 -> 6 -1 -1"},
      {[](SheetOperations& o) { o.MoveCells(Area(kAreaRect, 0, 1, 2, 5, 6), 0, -2); },
       "first 0x130 0-0 1-2 5-6 -> -1 1 3"},
      {[](SheetOperations& o) { o.MoveCells(Area(kAreaRect, 0, 1, 2, 5, 6), 3, 0); },
       "first 0x230 0-0 1-2 5-6 -> -1 5 5"},
      {[](SheetOperations& o) { o.MoveCells(Area(kAreaRows, 0, 2, 3, 0, 0), 3, 0); },
       "first 0x31 0-0 2-3 0--1 -> -1 6 -1"},
      {[](SheetOperations& o) { o.MoveCells(Area(kAreaColumns, 0, 0, -1, 4, 5), 0, -1); },
       "first 0x32 0-0 0--1 4-5 -> -1 -1 3"},
      {[](SheetOperations& o) { o.MoveRange(Area(kAreaCell, 1, 4, 4, 2, 2), -1, 3); },
       "first 0x50 1-1 4-4 2-2 -> -1 3 5"},
      {[](SheetOperations& o) { o.DeleteCells(Area(kAreaRect, 0, 1, 2, 5, 6), kDirLeft); },
       "first 0x120 0-0 1-2 5-6 -> -1 -1 -1"},
      {[](SheetOperations& o) { o.DeleteSheets(1, 2); }, "first 0x23 1-2 0--1 0--1 -> -1 -1 -1"},
      {[](SheetOperations& o) { o.InsertSheet(3); }, "first 0x13 3-3 0--1 0--1 -> -1 -1 -1"},
  };
  for (const Case& c : cases) {
    calc.log.clear();
    c.call(ops);
    ASSERT_EQ(calc.log.size(), 7u) << c.applied;
    EXPECT_EQ(calc.log[2], c.applied);
  }
}

TEST_F(SheetOperationsTest, VetoStopsBeforeBatchAndListeners) {
  ops.AddCheckListener(std::make_unique<Recorder>("veto", &calc.log, kErrArrayCut));
  EXPECT_EQ(Code([](SheetOperations& o) { o.InsertCells(Area(kAreaRows, 0, 7, 7, 0, 0), kDirDown); }), kErrArrayCut);
  const std::vector<std::string> expected = {"check 0x11 0-0 7-7 0--1 -> -1 -1 -1",
                                             "veto 0x11 0-0 7-7 0--1 -> -1 -1 -1"};
  EXPECT_EQ(calc.log, expected);
  EXPECT_EQ(calc.depth, 0);
}

class Thrower final : public SheetOpHandler {
 public:
  HRESULT Handle(const SheetOpDesc&) override { raise(E_OUTOFMEMORY); }
};

TEST_F(SheetOperationsTest, ThrowingListenerStillLeavesTheBatch) {
  ops.AddApplyListener(std::make_unique<Thrower>());
  EXPECT_EQ(Code([](SheetOperations& o) { o.DeleteSheets(0, 0); }), E_OUTOFMEMORY);
  EXPECT_EQ(calc.depth, 0);
  EXPECT_EQ(calc.log.back(), "end");
}

}  // namespace
}  // namespace nyxcore
