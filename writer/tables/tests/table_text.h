#pragma once

// Writes tables into a real text stream as the import leaves them: cell
// paragraphs with mark 1, a row-end mark whose row bag holds the edges, the
// cell list and whatever else a test sets, every paragraph with its nesting
// word. The stream's own final paragraph mark stays last.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text/store.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_import_record.h"

namespace vyntables::testing {

using Ints = std::vector<std::pair<DWORD, LONG>>;

inline QAttrBag* bagOf(const AttrDefTable* table, const Ints& values) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(table, &bag), S_OK);
  for (const auto& [id, value] : values) AttrBagSet(bag, id, static_cast<AttrValue>(static_cast<DWORD>(value)));
  return bag;
}

// Stores a counted buffer and drops the caller's reference.
inline void setBuffer(QAttrBag* bag, DWORD id, void* buffer) {
  AttrBagSet(bag, id, reinterpret_cast<AttrValue>(buffer));
  QCountedBufferRelease(buffer);
}

inline void* edgesBuffer(const std::vector<std::int32_t>& edges) {
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(static_cast<DWORD>(4 * edges.size())));
  for (std::size_t i = 0; i < edges.size(); ++i) writeU32(bytes + 4 * i, static_cast<std::uint32_t>(edges[i]));
  return bytes;
}

inline void* borderSetBuffer(const std::vector<BorderRecord>& six) {
  auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(kRowBorderSetBytes));
  for (std::size_t i = 0; i < 6; ++i) writeBorder(bytes + kBorderRecordBytes * i, i < six.size() ? six[i] : BorderRecord{});
  return bytes;
}

struct Cell {
  std::u16string text = u"c";
  Ints ints;                                           // cell bag values
  std::vector<std::pair<DWORD, BorderRecord>> borders;  // cell bag borders
};

class TableText {
 public:
  explicit TableText(IQTextStream* stream) : m_stream(stream) {}

  // An ordinary or table paragraph with its mark; returns its start.
  LONG paragraph(const std::u16string& text, DWORD nesting = 0, LONG mark = 0, const Ints& more = {}) {
    LONG start = m_position;
    if (!text.empty()) {
      EXPECT_EQ(m_stream->ReplaceText(m_position, 0, text.data(), static_cast<LONG>(text.size()), nullptr), S_OK);
      m_position += static_cast<LONG>(text.size());
    }
    Ints values = more;
    if (nesting) values.emplace_back(para::kNesting, static_cast<LONG>(nesting));
    if (mark) values.emplace_back(para::kTableMark, mark);
    QAttrBag* bag = bagOf(paraAttrDefs(), values);
    EXPECT_EQ(m_stream->InsertParagraphEnd(m_position, 13, nullptr, bag, FALSE), S_OK);
    AttrBagRelease(bag);
    ++m_position;
    return start;
  }

  // A row of the cells at the depth; rowInts go into the row bag, and
  // borderSet (when given) becomes its 0x4B.
  void row(DWORD depth, const std::vector<Cell>& cells, const std::vector<std::int32_t>& edges,
           const Ints& rowInts = {}, const std::vector<BorderRecord>& borderSet = {}, const Ints& firstParagraph = {}) {
    QTableCellList* list = QTableCellList::create(nullptr);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      paragraph(cells[i].text, nestingWord(depth), 1, i == 0 ? firstParagraph : Ints{});
      QAttrBag* cellBag = bagOf(cellAttrDefs(), cells[i].ints);
      for (const auto& [id, border] : cells[i].borders) setBuffer(cellBag, id, makeBorderBuffer(border));
      list->setCell(i, cellBag);
      AttrBagRelease(cellBag);
    }
    Ints values = rowInts;
    values.emplace_back(para::kNesting, static_cast<LONG>(nestingWord(depth)));
    values.emplace_back(para::kTableMark, 2);
    QAttrBag* rowBag = bagOf(rowAttrDefs(), values);
    setBuffer(rowBag, row::kEdges, edgesBuffer(edges));
    if (!borderSet.empty()) setBuffer(rowBag, row::kBorders, borderSetBuffer(borderSet));
    AttrBagSet(rowBag, row::kCellList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(static_cast<IQmxAtom*>(list))));
    list->Release();
    EXPECT_EQ(m_stream->InsertParagraphEnd(m_position, 13, nullptr, rowBag, FALSE), S_OK);
    AttrBagRelease(rowBag);
    ++m_position;
  }

  // Only the row-end mark, for a row whose cells were written by hand;
  // its cell list holds cellCount empty cell bags.
  void rowMark(DWORD depth, std::size_t cellCount, const std::vector<std::int32_t>& edges) {
    QTableCellList* list = QTableCellList::create(nullptr);
    for (std::size_t i = 0; i < cellCount; ++i) {
      QAttrBag* cellBag = bagOf(cellAttrDefs(), {});
      list->setCell(i, cellBag);
      AttrBagRelease(cellBag);
    }
    QAttrBag* rowBag = bagOf(rowAttrDefs(), {{para::kNesting, static_cast<LONG>(nestingWord(depth))},
                                            {para::kTableMark, 2}});
    setBuffer(rowBag, row::kEdges, edgesBuffer(edges));
    AttrBagSet(rowBag, row::kCellList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(static_cast<IQmxAtom*>(list))));
    list->Release();
    EXPECT_EQ(m_stream->InsertParagraphEnd(m_position, 13, nullptr, rowBag, FALSE), S_OK);
    AttrBagRelease(rowBag);
    ++m_position;
  }

  LONG position() const { return m_position; }

 private:
  IQTextStream* m_stream;
  LONG m_position = 0;
};

// A paragraph cursor over the whole stream, at the paragraph holding at.
inline IQTextReader* cursorAt(IQTextStream* stream, LONG at) {
  TxSpan whole{0, stream->GetLength() + 1};
  IQTextReader* reader = nullptr;
  EXPECT_EQ(stream->CreateReader(&whole, &reader), S_OK);
  if (reader) EXPECT_EQ(reader->Seek(at), S_OK);
  return reader;
}

}  // namespace vyntables::testing
