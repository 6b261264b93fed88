#pragma once

// What the table element import keeps for one open table element: the
// table's bag, the current row's bag, the row's cell list and the cell edges,
// and how the table's level went onto the story's container stack. The row
// end turns them into the bag of the row-end paragraph mark.

#include <cstdint>
#include <vector>

#include "office/attr_bag.h"
#include "platform/base/unknown.h"
#include "writer/tables/table_cell_list.h"
#include "writer/tables/table_levels.h"

namespace vyntables {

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
  // left indent; the cell list goes into the layer (null: the library's
  // own). E_OUTOFMEMORY when the cell list cannot be made.
  HRESULT beginRow(QAttrBag* rowBag, LONG leftIndent, IQDataLayer* layer = nullptr);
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
