#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sheet/core/cell_grid.h"

namespace nyxcore {

// The code an engine call raises, S_OK when it returns.
template <class Body>
HRESULT thrownCode(Body&& body) {
  return guarded([&] {
    body();
    return S_OK;
  });
}

// A counted content object that only counts; it lives in the fixture so that
// it outlasts the grids that hold it.
struct CountedContent final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  LONG refs = 1;
};

// Every vector, record and extent of a grid as text, atoms by address, so that
// equal dumps mean equal state made of the same atoms.
inline std::string DumpGrid(const CellGrid& grid) {
  std::string out;
  char buffer[96];
  auto words = [&](const SlotRecord& record) {
    for (UINT i = 0; i < record.slotCount(); ++i) {
      std::snprintf(buffer, sizeof buffer, " %llx", static_cast<unsigned long long>(record.word(i)));
      out += buffer;
    }
  };
  out += "extents";
  words(grid.extents());
  std::snprintf(buffer, sizeof buffer, "\nrows %d\n", grid.rows().size());
  out += buffer;
  for (INT r = 0; r < grid.rows().size(); ++r) {
    const AtomVector* cells = grid.rowCells(r);
    if (cells == nullptr) continue;
    std::snprintf(buffer, sizeof buffer, "row %d %p size %d\n", r, static_cast<const void*>(cells), cells->size());
    out += buffer;
    for (INT c = 0; c < cells->size(); ++c) {
      const auto* cell = static_cast<const CellRecord*>(cells->at(c));
      if (cell == nullptr) continue;
      std::snprintf(buffer, sizeof buffer, "  cell %d %p:", c, static_cast<const void*>(cell));
      out += buffer;
      words(*cell);
      out += "\n";
    }
  }
  for (const AtomVector* vector : {&grid.rowRecords(), &grid.columnRecords()}) {
    std::snprintf(buffer, sizeof buffer, "records %d\n", vector->size());
    out += buffer;
    for (INT i = 0; i < vector->size(); ++i) {
      const auto* record = static_cast<const RowColInfo*>(vector->at(i));
      if (record == nullptr) continue;
      std::snprintf(buffer, sizeof buffer, "  line %d %p:", i, static_cast<const void*>(record));
      out += buffer;
      words(*record);
      out += "\n";
    }
  }
  return out;
}

// A book's tables over a data layer with one worksheet grid in its sheet list.
class GridFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    tables = CreateBookTables(layer);
    grid = CellGrid::CreateCellGrid(layer, 0);
    tables->InsertSheet(grid, -3);
  }
  void TearDown() override {
    DestroyBookTables(tables);
    layer->Release();
  }

  // Sheet limits and sizes read back from the extents.
  INT extent(SheetProps::Word word) const { return grid->extents().value(word); }
  // A fake format: the grid stores format pointers and never reads them.
  static CellFormat* fakeFormat(INT n) { return reinterpret_cast<CellFormat*>(static_cast<INT_PTR>(0x1000 * n)); }

  IQDataLayer* layer = nullptr;
  BookTables* tables = nullptr;
  CellGrid* grid = nullptr;
  CountedContent contents[8];
};

}  // namespace nyxcore
