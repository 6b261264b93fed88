#pragma once

// The answers to the rulers' queries (ids 10101 to 10115 in the low 16 bits
// of the code): unit, page and text rectangles, indents, columns, tab stops,
// the table grid, orientation, selection kind, grid pitches and the objects
// the ruler changes. Lengths are twips (points times 20, truncated).

#include <cstddef>

#include "writer/view.h"

// The columns record of query 10106 (188 bytes) and the tab-stop record of
// query 10107 (520 bytes), little-endian at fixed offsets.
inline constexpr std::size_t RULER_COLUMNS_SIZE = 188;
inline constexpr std::size_t RULER_TABS_SIZE = 520;
inline constexpr int RULER_MAX_COLUMNS = 44;
inline constexpr int RULER_MAX_TABS = 64;

// The table grid the ruler keeps between queries 10108. Freed only through
// its destructor; the arrays belong to it.
struct TableGrid {
  TableGrid(LONG rowCount, LONG cellCount);
  virtual ~TableGrid();
  TableGrid(const TableGrid&) = delete;
  TableGrid& operator=(const TableGrid&) = delete;

  RECT bounds{};
  LONG rows = 0;
  LONG cells = 0;
  LONG* rowHeights = nullptr;  // rows
  LONG* cellWidths = nullptr;  // cells
  LONG* cellEdges = nullptr;   // cells + 1
  RECT* cellRects = nullptr;   // cells
  LONG* rowSpans = nullptr;    // 4 per row: -, top, -, bottom
};

// Answers one query on the view's main interface into the record at out.
// S_OK and nothing written for an id outside 10101 to 10115.
HRESULT AnswerRulerQuery(IQView* view, DWORD code, DWORD mode, void* out);
