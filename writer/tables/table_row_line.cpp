#include "writer/tables/table_row_line.h"

#include <algorithm>

namespace vyntables {
namespace {

LONG markOf(IQLaidOutContent* content) {
  QContentDescription record{0, 0, 0};
  if (content == nullptr || FAILED(content->Describe(&record))) return 0;
  return record.mark;
}

void grow(std::vector<RowLineEntry>& entries) {
  if (entries.size() == entries.capacity()) entries.reserve(entries.size() + std::max<std::size_t>(entries.size(), 1));
}

// The line shares the entry's cell, content and shape with a reference each.
RowLineEntry held(const RowLineEntry& entry, bool withContent) {
  RowLineEntry copy = entry;
  if (!withContent) {
    copy.content = nullptr;
    copy.contentMark = 0;
  }
  if (copy.cell) copy.cell->AddRef();
  if (copy.content) copy.content->AddRef();
  if (copy.diagonal) copy.diagonal->AddRef();
  return copy;
}

const QTableModel* tableOf(const QRowLine* line) {
  if (line->entries.empty() || line->entries[0].cell == nullptr) return nullptr;
  return line->entries[0].cell->row->table;
}

}  // namespace

QRowLine* RowLineCreate() { return new QRowLine(); }

void RowLineDelete(QRowLine* line) {
  if (line == nullptr) return;
  RowLineClear(line);
  delete line;
}

void RowLineAppend(QRowLine* line, const RowLineEntry& entry) {
  RowLineEntry copy = held(entry, true);
  if (copy.content) copy.contentMark = markOf(copy.content);
  grow(line->entries);
  line->entries.push_back(copy);
}

void RowLineSetContent(QRowLine* line, std::size_t index, IQLaidOutContent* content) {
  RowLineEntry& entry = line->entries[index];
  if (content) content->AddRef();
  if (entry.content) entry.content->Release();
  entry.content = content;
  entry.contentMark = markOf(content);
}

void RowLineSetDiagonal(QRowLine* line, std::size_t index, IUnknown* shape) {
  RowLineEntry& entry = line->entries[index];
  if (shape) shape->AddRef();
  if (entry.diagonal) entry.diagonal->Release();
  entry.diagonal = shape;
}

QRowLine* RowLineCopyEmpty(const QRowLine* line) {
  QRowLine* copy = RowLineCreate();
  copy->entries.reserve(line->entries.size());
  for (const RowLineEntry& entry : line->entries) {
    RowLineEntry e = held(entry, false);
    if (e.diagonal) e.diagonal->Release();
    e.diagonal = nullptr;
    copy->entries.push_back(e);
  }
  copy->shading = line->shading;
  return copy;
}

QRowLine* RowLineClone(const QRowLine* line) {
  QRowLine* copy = RowLineCreate();
  copy->x = line->x;
  copy->y = line->y;
  copy->width = line->width;
  copy->height = line->height;
  copy->spare = line->spare;
  copy->shading = line->shading;
  copy->borderFlags |= line->borderFlags;
  if (line->copyFlag) copy->copyFlag = line->copyFlag;
  copy->entries.reserve(line->entries.size());
  for (const RowLineEntry& entry : line->entries) copy->entries.push_back(held(entry, true));
  return copy;
}

void SetRowLineOrigin(QRowLine* line, LONG x, LONG y) {
  line->x = x;
  line->y = y;
}

void SetRowLineSize(QRowLine* line, LONG width, LONG height) {
  line->width = width;
  line->height = height;
}

void SetRowLineEnd(QRowLine* line, IQLaidOutContent* rowEnd) {
  if (rowEnd) rowEnd->AddRef();
  if (line->rowEnd) line->rowEnd->Release();
  line->rowEnd = rowEnd;
}

bool RowLineIsEmpty(const QRowLine* line) {
  for (const RowLineEntry& entry : line->entries) {
    if (entry.cell && CellMergeValue(entry.cell) == 1) continue;
    if (entry.content || entry.diagonal) return false;
  }
  return true;
}

bool RowLineHasNoContent(const QRowLine* line) {
  return std::none_of(line->entries.begin(), line->entries.end(),
                      [](const RowLineEntry& entry) { return entry.content || entry.diagonal; });
}

bool RowLineHasUnmergedCell(const QRowLine* line) {
  return std::any_of(line->entries.begin(), line->entries.end(),
                     [](const RowLineEntry& entry) { return entry.cell && CellMergeValue(entry.cell) == 0; });
}

LONG RowLineRowIndex(const QRowLine* line) {
  if (line->entries.empty() || line->entries[0].cell == nullptr) return 0;
  return line->entries[0].cell->row->index;
}

LONG RowLineTopBorder(const QRowLine* line) {
  if (line->entries.empty() || line->entries[0].cell == nullptr) return 0;
  QRowRecord* row = line->entries[0].cell->row;
  const bool outer = (line->borderFlags & 1) != 0;
  if (!outer && row->topBorderCache >= 0) return row->topBorderCache;
  LONG band = 0;
  for (const RowLineEntry& entry : line->entries) {
    if (entry.cell == nullptr || CellMergeValue(entry.cell) == 2) continue;
    if (const BorderRecord* border = CellTopBorder(entry.cell, outer)) band = std::max<LONG>(band, border->width);
  }
  if (!outer) row->topBorderCache = band;
  return band;
}

LONG RowLineBottomBorder(const QRowLine* line) {
  if (line->entries.empty() || line->entries[0].cell == nullptr) return 0;
  QRowRecord* row = line->entries[0].cell->row;
  const bool outer = (line->borderFlags & 2) != 0;
  if (!outer && row->bottomBorderCache >= 0) return row->bottomBorderCache;
  LONG band = 0;
  for (const RowLineEntry& entry : line->entries) {
    if (entry.cell == nullptr) continue;
    const LONG merge = CellMergeValue(entry.cell);
    if (merge == 1 || (merge == 2 && !IsMergeBottom(entry.cell))) continue;
    if (const BorderRecord* border = CellBottomBorder(entry.cell, outer)) band = std::max<LONG>(band, border->width);
  }
  if (!outer) row->bottomBorderCache = band;
  return band;
}

LONG RowLineTextTop(const QRowLine* line, LONG* width) {
  if (width) *width = line->width;
  LONG top = RowLineTopBorder(line);
  const QTableModel* table = tableOf(line);
  CellSpacing spacing;
  if (table && readSpacingAttr(table->firstRowBag, row::kSpacing, &spacing)) {
    if (RowLineRowIndex(line) == 0) {
      top += (table->borders ? (*table->borders)[kBorderTop].width : 0) + spacing.vertical;
    } else {
      top += spacing.vertical / 2;
    }
  }
  return top;
}

void ChainRowLineContents(QRowLine* line, const QRowLine* previous) {
  IQLaidOutContent* last = nullptr;
  if (previous && previous->rowEnd) last = previous->rowEnd;
  for (const RowLineEntry& entry : line->entries) {
    if (entry.content == nullptr) continue;
    if (last) last->Link(entry.content);
    last = entry.content;
  }
  if (last && line->rowEnd && last != line->rowEnd) last->Link(line->rowEnd);
}

void RowLineClear(QRowLine* line) {
  for (RowLineEntry& entry : line->entries) {
    if (entry.content) {
      if (entry.contentMark == 0) entry.content->Finish();
      entry.content->Release();
    }
    if (entry.diagonal) entry.diagonal->Release();
    if (entry.cell) entry.cell->Release();
  }
  line->entries.clear();
  line->entries.shrink_to_fit();
  if (line->rowEnd) {
    line->rowEnd->Finish();
    line->rowEnd->Release();
    line->rowEnd = nullptr;
  }
}

}  // namespace vyntables
