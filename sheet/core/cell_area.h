#pragma once

// Cell areas: building a CellArea from a static reference token, turning the
// open shapes (whole sheets, rows, columns, one cell) into rectangles, and
// clipping an area to a sheet's used range; plus AreaBounds, the six signed
// words {first sheet, last sheet, first row, last row, first column, last
// column} that the grid walks.
//
// Invariants:
//  1. After AreaFromReference every span is ordered (first <= last); kinds 1
//     to 3 carry the placeholder span 0..-1 in the dimensions they cover
//     whole until ExpandAreaToRect gives them real values.
//  2. Columns are compared as 16-bit signed values, rows and sheets as 32-bit.

#include "nyxalgo.h"
#include "sheet/core.h"

namespace nyxcore {

inline constexpr INT kSheetRows = 65536;
inline constexpr INT kSheetColumns = 256;

enum AreaKind : INT {
  kAreaNone = 0,
  kAreaSheets = 1,
  kAreaRows = 2,
  kAreaColumns = 3,
  kAreaRect = 4,
  kAreaCell = 5,
};

struct AreaBounds {
  INT firstSheet;
  INT lastSheet;
  INT firstRow;
  INT lastRow;
  INT firstColumn;
  INT lastColumn;
};
static_assert(sizeof(AreaBounds) == 24);

// Holds one static reference token; the token stays the caller's unless the
// holder made it with Renew.
class StRefTokenHolder {
 public:
  StRefTokenHolder() = default;
  ~StRefTokenHolder();
  StRefTokenHolder(const StRefTokenHolder&) = delete;
  StRefTokenHolder& operator=(const StRefTokenHolder&) = delete;

  // Points at the token when it is a static reference, at nothing otherwise.
  void Attach(ExecToken* token);
  // Destroys the held token and holds a new one with every word -1.
  HRESULT Renew(DWORD flags);
  ExecToken* token() const { return token_; }
  INT word(size_t offset) const;

 private:
  ExecToken* token_ = nullptr;
  bool owned_ = false;
};

void OrderBounds(INT a, INT b, INT* first, INT* last);
void OrderBounds(SHORT a, SHORT b, SHORT* first, SHORT* last);
void ResetArea(CellArea* area);
CellArea AreaFromReference(const ExecToken* token);
void ExpandAreaToRect(CellArea* area, INT rows, INT columns);
void MakeColumnsArea(CellArea* area, INT book, INT sheetA, INT sheetB, SHORT columnC, SHORT columnD);
// Clips the area to a used range given as {first row, last row, first column,
// last column}; a negative bound means the sheet holds nothing.
bool ClipAreaToUsedRange(const INT used[4], CellArea* area);
void GetCellAreaBounds(const CellArea& area, AreaBounds* bounds);
bool IsAreaValid(const AreaBounds& bounds);

}  // namespace nyxcore
