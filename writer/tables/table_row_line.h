#pragma once

// A row line: the laid-out part of one table row inside one frame. A row
// broken across frames has one line per piece. The line holds one entry per
// cell with the cell's laid-out text in this piece; the row layout fills it
// and the painter paints it.
//
// Ownership: an entry holds one reference on its cell and, when it has
// content, one on the content; a content mark of 0 means the line owns the
// content and finishes it when cleared. The row-end line is held the same
// way and always finished.

#include <optional>
#include <vector>

#include "writer/tables.h"
#include "writer/tables/table_model.h"

namespace vyntables {

struct RowLineEntry {
  IQLaidOutContent* content = nullptr;
  LONG contentMark = 0;
  QCellRecord* cell = nullptr;
  LONG leftEdge = 0;
  LONG rightEdge = 0;
  LONG contentHeight = 0;
  LONG heightFlag = 1;
  LONG finalHeight = 0;
  IUnknown* diagonal = nullptr;  // the cell's diagonal region object, one reference
};

struct QRowLine {
  std::vector<RowLineEntry> entries;
  LONG x = 0, y = 0;
  LONG width = 0, height = 0;
  LONG spare = 0;
  IQLaidOutContent* rowEnd = nullptr;
  LONG copyFlag = 0;
  std::optional<ShadingRecord> shading;
  DWORD borderFlags = 0;  // bit 0 outer top applies, bit 1 outer bottom applies
  LONG added = 0;
  LONG lastWord = -1;
};

QRowLine* RowLineCreate();
// Clears the line and frees it.
void RowLineDelete(QRowLine* line);
void RowLineAppend(QRowLine* line, const RowLineEntry& entry);
void RowLineSetContent(QRowLine* line, std::size_t index, IQLaidOutContent* content);
void RowLineSetDiagonal(QRowLine* line, std::size_t index, IUnknown* shape);
QRowLine* RowLineCopyEmpty(const QRowLine* line);
QRowLine* RowLineClone(const QRowLine* line);
void SetRowLineOrigin(QRowLine* line, LONG x, LONG y);
void SetRowLineSize(QRowLine* line, LONG width, LONG height);
void SetRowLineEnd(QRowLine* line, IQLaidOutContent* rowEnd);
bool RowLineIsEmpty(const QRowLine* line);
bool RowLineHasNoContent(const QRowLine* line);
bool RowLineHasUnmergedCell(const QRowLine* line);
LONG RowLineRowIndex(const QRowLine* line);
LONG RowLineTopBorder(const QRowLine* line);
LONG RowLineBottomBorder(const QRowLine* line);
// The vertical offset of the line's text; *width receives the line's width.
LONG RowLineTextTop(const QRowLine* line, LONG* width);
void ChainRowLineContents(QRowLine* line, const QRowLine* previous);
void RowLineClear(QRowLine* line);

}  // namespace vyntables
