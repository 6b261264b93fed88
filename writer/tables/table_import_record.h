#pragma once

// What the table element import keeps for one open table element: the
// table's bag, the current row's bag, the row's cell list and the cell edges,
// and how the table's level went onto the story's container stack. The row
// end turns them into the bag of the row-end paragraph mark.

#include <cstdint>
#include <vector>

#include "office/attr_bag.h"
#include "platform/base/unknown.h"
#include "writer/tables/table_levels.h"

namespace vyntables {

// {6B1E0D52-3C7A-4E55-9A0B-2F41D7C93E10}: the cell list of a row, the value
// of the row bag's 0xA0000055: the row's cell bags in column order, one
// reference each.
inline constexpr IID IID_IQTableCellList = {0x6B1E0D52, 0x3C7A, 0x4E55, {0x9A, 0x0B, 0x2F, 0x41, 0xD7, 0xC9, 0x3E, 0x10}};

class QTableCellList final : public IUnknown {
 public:
  static QTableCellList* create();  // count 1
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // Stores the bag at index (with a reference): an index equal to the count
  // appends, a smaller one replaces. E_FAIL for a null bag or an index
  // beyond the count.
  HRESULT setCell(std::size_t index, QAttrBag* bag);
  std::size_t count() const { return m_cells.size(); }
  QAttrBag* cell(std::size_t index) const { return index < m_cells.size() ? m_cells[index] : nullptr; }

 private:
  QTableCellList();
  ~QTableCellList();
  LONG volatile m_refs = 1;
  std::vector<QAttrBag*> m_cells;
};

// The cell list held in a row bag (no reference added), or null.
QTableCellList* cellListOf(QAttrBag* rowBag);

// True when no attribute is present in the bag itself.
bool bagHasNoAttributes(const QAttrBag* bag);

class TableImportRecord {
 public:
  // Takes over the table bag's reference.
  TableImportRecord(QAttrBag* tableBag, LevelPush push);
  ~TableImportRecord();
  TableImportRecord(const TableImportRecord&) = delete;
  TableImportRecord& operator=(const TableImportRecord&) = delete;

  LevelPush levelPush() const { return m_push; }
  bool inRow() const { return m_rowBag != nullptr; }

  // Starts a row: takes over the row bag's reference; the first edge is the
  // left indent. E_OUTOFMEMORY when the cell list cannot be made.
  HRESULT beginRow(QAttrBag* rowBag, LONG leftIndent);
  // Stores the cell bag (a reference is added) and appends the edge
  // (last edge + width). E_UNEXPECTED outside a row.
  HRESULT addCell(QAttrBag* cellBag, LONG width);

  // Makes the bag of the row-end mark. The table's attributes go into the
  // row bag; a row bag without attributes keeps the pending paragraph
  // formatting (less its cell-end mark), any other becomes the mark's bag
  // stamped with the nesting word (when not 0) and the two paragraph
  // references (when set). Then mark 2, the cell list, the edges and the row
  // width are set. *pending (owned, may be null) is replaced by the result,
  // a bag of the row set. The row's state is dropped. E_UNEXPECTED outside
  // a row.
  HRESULT finishRow(QAttrBag** pending, DWORD nesting, IUnknown* paragraphContext, void* paragraphBuffer);

  const std::vector<std::int32_t>& edges() const { return m_edges; }
  QAttrBag* rowBag() const { return m_rowBag; }
  QTableCellList* cells() const { return m_cells; }

 private:
  void dropRow();

  QAttrBag* m_tableBag;
  QAttrBag* m_rowBag = nullptr;
  QTableCellList* m_cells = nullptr;
  std::vector<std::int32_t> m_edges;
  LevelPush m_push;
};

}  // namespace vyntables
