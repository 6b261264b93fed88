#pragma once

// The book's sheet-span table: every distinct (book, first sheet, last
// sheet) that a reference, region, cell variable or watched area names is
// stored once, and holders keep its index. Sheet insertions, deletions and
// moves rewrite only the entries; a parallel vector of change marks tells the
// caller which entries now cover other sheets.
//
// Invariants:
//  1. Entries are only appended; an index never changes meaning and a
//     deleted span stays as (book, -1, -1).
//  2. Only spans of this book (book 0) with both sheets 0 or more take part
//     in InsertSheets, DeleteSheets and MoveSheets.
//  3. Marks: 0 unchanged or only shifted, 1 covers other sheets, 2 deleted.
//  4. Each entry is a record of the book's data layer (its three values
//     written under the modify protocol), so undo restores the spans with
//     the rest of the book; the vector itself only grows and is not undone.

#include <vector>

#include "sheet/core/cell_variable.h"
#include "sheet/core/sheet_op_records.h"

namespace nyxcore {

// A span atom: book, first sheet, last sheet.
class SheetSpanRecord {
 public:
  enum Word : UINT { kBook = 0, kFirst = 1, kLast = 2 };
  INT book() const { return m_record->value(kBook); }
  INT firstSheet() const { return m_record->value(kFirst); }
  INT lastSheet() const { return m_record->value(kLast); }
  OpRecord* atom() const { return m_record; }
  void set(INT first, INT last) const {
    m_record->set(kFirst, first);
    m_record->set(kLast, last);
  }

 private:
  friend class SheetSpanTable;
  OpRecord* m_record = nullptr;
};

enum SpanMark : INT {
  kSpanUnchanged = 0,
  kSpanReshaped = 1,
  kSpanDeleted = 2,
};

class SheetSpanTable final : public SheetSpanMap {
 public:
  // Maps an external book's sheet index under a renumbering.
  class SheetIndexMapper {
   public:
    virtual INT MapSheetIndex(INT book, INT sheet, INT change, INT extra) = 0;

   protected:
    ~SheetIndexMapper() = default;
  };

  // The spans' atoms are made in layer (one reference held).
  explicit SheetSpanTable(IQDataLayer* layer);
  ~SheetSpanTable();
  SheetSpanTable(const SheetSpanTable&) = delete;
  SheetSpanTable& operator=(const SheetSpanTable&) = delete;

  INT FindOrAddSpan(INT book, INT first, INT last);
  // The index or -1.
  INT FindSpan(INT book, INT first, INT last) const;
  // Null for a negative or too large index.
  const SheetSpanRecord* PtrVectorAt(INT index) const;
  INT GetSpanFirstSheet(INT index) const { return m_spans[static_cast<size_t>(index)].firstSheet(); }
  INT size() const { return static_cast<INT>(m_spans.size()); }
  IQDataLayer* layer() const { return m_layer; }

  // Sizes the marks to the spans, every new mark 0.
  void ResetChangeMarks();
  void ClearChangeMarks() { m_marks.clear(); }
  INT Mark(INT index) const;

  void InsertSheets(INT position, INT count);
  void DeleteSheets(INT first, INT last);
  // E_INVALIDARG, nothing changed, for a destination inside the block or a
  // -1 on the side of the move.
  HRESULT MoveSheets(INT first, INT last, INT destination);
  // Renumbers the spans of one external book; marks stay.
  void RemapBookSpans(INT book, SheetIndexMapper& host, INT change, INT extra);

  // SheetSpanMap: one-sheet spans of this book.
  INT SpanOfSheet(INT sheet) override { return FindOrAddSpan(0, sheet, sheet); }
  INT FirstSheetOfSpan(INT span) override;
  INT SpanOfBookSheets(INT book, INT first, INT last) override { return FindOrAddSpan(book, first, last); }
  bool BookSheetsOfSpan(INT span, INT* book, INT* first, INT* last) override;

 private:
  void SetMark(size_t index, INT mark);
  // Spans of this book with both sheets valid.
  static bool Adjustable(const SheetSpanRecord& span) {
    return span.book() == 0 && span.firstSheet() >= 0 && span.lastSheet() >= 0;
  }

  IQDataLayer* m_layer;
  std::vector<SheetSpanRecord> m_spans;
  std::vector<INT> m_marks;
};

}  // namespace nyxcore
