#pragma once

// QTableElementReader: the import register's reader in slot 6. It turns the
// table (0x12), row (0x20), cell (0x36) and diagonal (0x33) elements into
// the text's table structure: the paragraph ending a cell gets mark 1, a
// row-end paragraph mark with the row bag is written after each row, and the
// story's container stack follows the open tables so that every paragraph
// of a table carries its nesting word.

#include <vector>

#include "transfer/word_import.h"
#include "writer/tables/counted_object.h"
#include "writer/tables/table_import_record.h"

namespace vyntables {

inline constexpr DWORD kElementTable = 0x12;
inline constexpr DWORD kElementRow = 0x20;
inline constexpr DWORD kElementCell = 0x36;
inline constexpr DWORD kElementDiagonal = 0x33;
inline constexpr DWORD kElementParagraph = 0x2000009;
inline constexpr DWORD kElementFrame = 0x200000F;

class QTableElementReader final : public CountedObject<IQImportReader> {
 public:
  static QTableElementReader* create();  // count 1

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE Attach(ImportContext* context) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG flags) override;
  IQElementHandler* STDMETHODCALLTYPE GetElementHandler(DWORD id) override;
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE EndDocument() override;

  std::size_t openTables() const { return m_tables.size(); }

  // The element steps, as the embedded handlers call them.
  HRESULT beginTable(IQAttrList* attributes);
  HRESULT endTable();
  HRESULT beginRow(IQAttrList* attributes);
  HRESULT endRow();
  HRESULT beginCell(IQAttrList* attributes);
  HRESULT endCell();
  HRESULT beginDiagonal();
  HRESULT cellChild(DWORD id, IQElementHandler** child);

 private:
  // An embedded handler: not counted, AddRef 2 and Release 1.
  class Handler final : public IQElementHandler {
   public:
    enum Kind { Table, Row, Cell, Diagonal };
    Handler(QTableElementReader* reader, Kind kind) : m_reader(reader), m_kind(kind) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      if (out) *out = nullptr;
      return E_NOTIMPL;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
    HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE End(DWORD id) override;
    HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;

   private:
    QTableElementReader* m_reader;
    Kind m_kind;
  };

  QTableElementReader() = default;
  ~QTableElementReader() override;
  StoryRecord* story();
  void closeTop();
  void flushPending(StoryRecord* current);
  void followLevel(StoryRecord* current);

  ImportContext* m_context = nullptr;
  std::vector<TableImportRecord*> m_tables;  // innermost last
  Handler m_table{this, Handler::Table};
  Handler m_row{this, Handler::Row};
  Handler m_cell{this, Handler::Cell};
  Handler m_diagonal{this, Handler::Diagonal};
};

// Creates a reader and stores it in slot 6 of the register; the register
// holds its only lasting reference. E_UNEXPECTED without a register.
HRESULT RegisterTableReader(IQImportRegister* importRegister);

}  // namespace vyntables
