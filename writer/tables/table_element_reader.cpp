#include "writer/tables/table_element_reader.h"

#include "platform/base/sync.h"
#include "text/store.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_props_import.h"
#include "writer/tables/tables_module.h"

namespace vyntables {
namespace {

inline constexpr DWORD kCharNesting = 0xE0000007;
inline constexpr DWORD kCharSpecial = 0xE000002A;

QAttrBag* emptyBag(const AttrDefTable* table) {
  QAttrBag* bag = nullptr;
  return SUCCEEDED(AttrBagCreate(table, &bag)) ? bag : nullptr;
}

HRESULT setOwn(QAttrBag** bag, DWORD id, AttrValue value) {
  HRESULT hr = AttrBagMakeUnique(bag);
  return FAILED(hr) ? hr : AttrBagSet(*bag, id, value);
}

}  // namespace

QTableElementReader::~QTableElementReader() {
  for (TableImportRecord* record : m_tables) delete record;
}

QTableElementReader* QTableElementReader::create() { return new QTableElementReader(); }

HRESULT QTableElementReader::QueryInterface(REFIID iid, void** out) { return answer(iid, IID_IQImportReader, out); }

HRESULT QTableElementReader::Attach(ImportContext* context) {
  m_context = context;
  return S_OK;
}

HRESULT QTableElementReader::Reset() {
  for (TableImportRecord* record : m_tables) delete record;
  m_tables.clear();
  m_context = nullptr;
  return S_OK;
}

HRESULT QTableElementReader::BeginDocument(LONG) { return S_OK; }

IQElementHandler* QTableElementReader::GetElementHandler(DWORD id) {
  return id == kElementTable ? &m_table : nullptr;
}

HRESULT QTableElementReader::QueryService(REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT QTableElementReader::EndDocument() {
  while (!m_tables.empty()) closeTop();
  return S_OK;
}

StoryRecord* QTableElementReader::story() {
  if (m_context == nullptr || m_context->storyTop < 0) return nullptr;
  LONG number = m_context->storyStack[m_context->storyTop];
  if (number < 0 || number >= kImportStories) return nullptr;
  StoryRecord* record = &m_context->stories[number];
  return record->context ? record : nullptr;
}

void QTableElementReader::closeTop() {
  TableImportRecord* record = m_tables.back();
  m_tables.pop_back();
  if (StoryRecord* current = story()) {
    popTableLevel(current->context, record->levelPush());
    followLevel(current);
  }
  delete record;
}

// The text written since the pending paragraph bag was set gets it first.
void QTableElementReader::flushPending(StoryRecord* current) {
  StoryContext* context = current->context;
  if (current->runStart >= 0 && current->runStart < current->writePosition) {
    if (context->stream && context->paragraphProps) {
      TxSpan span{current->runStart, current->writePosition - current->runStart};
      context->stream->ApplyParaProps(&span, 1, context->paragraphProps, TX_PROPS_MERGE);
    }
    current->runStart = current->writePosition;
  }
}

// A paragraph element without attributes keeps the pending bag instead of
// getting a new one stamped with the container stack. After a table begins
// or ends the pending bag therefore takes the new top of the stack (after
// the text already written got the old one), so that such paragraphs carry
// the depth of the table they are in, or none after the outermost table.
void QTableElementReader::followLevel(StoryRecord* current) {
  StoryContext* context = current->context;
  if (context->paragraphProps == nullptr) return;
  flushPending(current);
  DWORD word = topNestingWord(context);
  if (word != 0) {
    setOwn(&context->paragraphProps, para::kNesting, word);
  } else if (AttrBagLookup(context->paragraphProps, para::kNesting) &&
             SUCCEEDED(AttrBagMakeUnique(&context->paragraphProps))) {
    AttrBagRemove(context->paragraphProps, para::kNesting);
  }
}

// ---- Element steps -------------------------------------------------------

HRESULT QTableElementReader::beginTable(IQAttrList* attributes) {
  QAttrBag* bag = emptyBag(rowAttrDefs());
  if (bag == nullptr) return E_OUTOFMEMORY;
  if (attributes) ImportTableProps(attributes, &bag);
  StoryRecord* current = story();
  if (current == nullptr) {
    bag->Release();
    return E_UNEXPECTED;
  }
  // The table is recorded only once its level is on the container stack,
  // so that a refused push leaves no record for a later end to pop.
  LevelPush how = LevelPush::Pushed;
  HRESULT hr = pushTableLevel(current->context, &how);
  if (FAILED(hr)) {
    bag->Release();
    return hr;
  }
  m_tables.push_back(new TableImportRecord(bag, how));
  followLevel(current);
  return S_OK;
}

HRESULT QTableElementReader::endTable() {
  if (m_tables.empty()) return E_UNEXPECTED;
  closeTop();
  return S_OK;
}

HRESULT QTableElementReader::beginRow(IQAttrList* attributes) {
  QAttrBag* bag = emptyBag(rowAttrDefs());
  if (bag == nullptr) return E_OUTOFMEMORY;
  LONG indent = 0;
  if (attributes) ImportRowProps(attributes, &bag, &indent);
  if (m_tables.empty()) {
    bag->Release();
    return E_UNEXPECTED;
  }
  return m_tables.back()->beginRow(bag, indent, m_context ? m_context->dataLayer : nullptr);
}

HRESULT QTableElementReader::beginCell(IQAttrList* attributes) {
  QAttrBag* bag = emptyBag(cellAttrDefs());
  if (bag == nullptr) return E_OUTOFMEMORY;
  LONG width = 0;
  if (attributes) ImportCellProps(attributes, &bag, &width);
  HRESULT hr = m_tables.empty() ? E_UNEXPECTED : m_tables.back()->addCell(bag, width);
  bag->Release();
  return hr;
}

HRESULT QTableElementReader::endCell() {
  StoryRecord* current = story();
  if (current && current->context->paragraphProps) setOwn(&current->context->paragraphProps, para::kTableMark, 1);
  return S_OK;
}

HRESULT QTableElementReader::beginDiagonal() {
  StoryRecord* current = story();
  if (current && current->context->paragraphProps) setOwn(&current->context->paragraphProps, para::kTableMark, 4);
  return S_OK;
}

HRESULT QTableElementReader::endRow() {
  if (m_tables.empty()) return E_UNEXPECTED;
  TableImportRecord* record = m_tables.back();
  if (!record->inRow()) return E_UNEXPECTED;
  StoryRecord* current = story();
  if (current == nullptr) return E_UNEXPECTED;
  StoryContext* context = current->context;
  flushPending(current);
  HRESULT hr = record->finishRow(&context->paragraphProps, topNestingWord(context), context->tableContext,
                                 context->tableBuffer);
  if (FAILED(hr)) return hr;
  if (context->characterProps == nullptr) {
    context->characterProps = emptyBag(charAttrDefs());
  } else if (AttrBagLookup(context->characterProps, kCharNesting)) {
    if (SUCCEEDED(AttrBagMakeUnique(&context->characterProps))) {
      AttrBagRemove(context->characterProps, kCharNesting);
      if (AttrBagLookup(context->characterProps, kCharSpecial)) AttrBagRemove(context->characterProps, kCharSpecial);
    }
  }
  if (context->stream == nullptr) return E_UNEXPECTED;
  hr = context->stream->InsertParagraphEnd(current->writePosition, 13, context->characterProps,
                                           context->paragraphProps, FALSE);
  if (FAILED(hr)) return hr;
  ++current->writePosition;
  current->runStart = current->writePosition;
  return S_OK;
}

HRESULT QTableElementReader::cellChild(DWORD id, IQElementHandler** child) {
  if (id == kElementDiagonal) {
    *child = &m_diagonal;
    return S_OK;
  }
  LONG slot = -1;
  if (id == kElementTable) {
    slot = VYN_IMPORT_TABLES;
  } else if (id == kElementParagraph) {
    slot = VYN_IMPORT_MAIN;
  } else if (id == kElementFrame) {
    slot = VYN_IMPORT_FRAMES;
  }
  // The handlers belong to their readers and are asked for afresh: keeping
  // one would outlive a reader that the register releases first.
  if (slot < 0 || m_context == nullptr || !m_context->importActive || m_context->readers[slot] == nullptr)
    return E_UNEXPECTED;
  *child = m_context->readers[slot]->GetElementHandler(id);
  if (*child == nullptr) return E_UNEXPECTED;
  (*child)->AddRef();
  return S_OK;
}

// ---- Embedded handlers ---------------------------------------------------

HRESULT QTableElementReader::Handler::Begin(DWORD, IQAttrList* attributes) {
  switch (m_kind) {
    case Table: return m_reader->beginTable(attributes);
    case Row: return m_reader->beginRow(attributes);
    case Cell: return m_reader->beginCell(attributes);
    case Diagonal: return m_reader->beginDiagonal();
  }
  return S_OK;
}

HRESULT QTableElementReader::Handler::End(DWORD) {
  switch (m_kind) {
    case Table: return m_reader->endTable();
    case Row: return m_reader->endRow();
    case Cell: return m_reader->endCell();
    case Diagonal: return S_OK;
  }
  return S_OK;
}

HRESULT QTableElementReader::Handler::GetChild(DWORD id, IQElementHandler** child) {
  if (child == nullptr) return E_INVALIDARG;
  *child = nullptr;
  switch (m_kind) {
    case Table:
      if (id != kElementRow) return E_UNEXPECTED;
      *child = &m_reader->m_row;
      return S_OK;
    case Row:
      if (id != kElementCell) return E_UNEXPECTED;
      *child = &m_reader->m_cell;
      return S_OK;
    case Cell: return m_reader->cellChild(id, child);
    case Diagonal: return E_UNEXPECTED;
  }
  return E_UNEXPECTED;
}

HRESULT RegisterTableReader(IQImportRegister* importRegister) {
  if (importRegister == nullptr) return E_UNEXPECTED;
  QTableElementReader* reader = QTableElementReader::create();
  HRESULT hr = importRegister->SetHandler(VYN_IMPORT_TABLES, reader);
  reader->Release();
  return hr;
}

}  // namespace vyntables
