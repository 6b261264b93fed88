#include "writer/tables/table_import_record.h"

#include "platform/base/sync.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/tables_module.h"

namespace vyntables {

bool bagHasNoAttributes(const QAttrBag* bag) {
  DWORD groups = bag->groupCount();
  for (DWORD g = 0; g < groups; ++g) {
    if (bag->groups[g] && (bag->groups[g]->flags & kAttrPresentBits) != 0) return false;
  }
  return true;
}

// ---- TableImportRecord ---------------------------------------------------

TableImportRecord::TableImportRecord(QAttrBag* tableBag, LevelPush push) : m_tableBag(tableBag), m_push(push) {}

TableImportRecord::~TableImportRecord() {
  dropRow();
  if (m_tableBag) m_tableBag->Release();
}

void TableImportRecord::dropRow() {
  if (m_rowBag) m_rowBag->Release();
  if (m_cells) m_cells->Release();
  m_rowBag = nullptr;
  m_cells = nullptr;
  m_edges.clear();
}

HRESULT TableImportRecord::beginRow(QAttrBag* rowBag, LONG leftIndent, IQDataLayer* layer) {
  dropRow();
  m_rowBag = rowBag;
  m_cells = QTableCellList::create(layer);
  if (m_cells == nullptr) return E_OUTOFMEMORY;
  m_edges.push_back(leftIndent);
  return S_OK;
}

HRESULT TableImportRecord::addCell(QAttrBag* cellBag, LONG width) {
  if (!inRow()) return E_UNEXPECTED;
  HRESULT hr = m_cells->setCell(m_edges.size() - 1, cellBag);
  if (FAILED(hr)) return hr;
  m_edges.push_back(static_cast<std::int32_t>(static_cast<DWORD>(m_edges.back()) + static_cast<DWORD>(width)));
  return S_OK;
}

namespace {

HRESULT setOn(QAttrBag** bag, DWORD id, AttrValue value) {
  HRESULT hr = AttrBagMakeUnique(bag);
  return FAILED(hr) ? hr : AttrBagSet(*bag, id, value);
}

}  // namespace

HRESULT TableImportRecord::finishRow(QAttrBag** pending, DWORD nesting, IUnknown* paragraphContext,
                                     void* paragraphBuffer) {
  if (!inRow()) return E_UNEXPECTED;
  HRESULT hr = S_OK;
  if (m_tableBag) {
    hr = AttrBagMakeUnique(&m_rowBag);
    if (SUCCEEDED(hr)) hr = AttrBagCopyInto(m_tableBag, m_rowBag);
    if (FAILED(hr)) return hr;
  }
  QAttrBag* mark = nullptr;
  if (*pending && bagHasNoAttributes(m_rowBag)) {
    // The pending formatting stays, carried over into a bag of the row set.
    hr = AttrBagCreate(rowAttrDefs(), &mark);
    if (FAILED(hr)) return hr;
    if ((*pending)->table->count <= rowAttrDefs()->count) hr = AttrBagCopyInto(*pending, mark);
    if (SUCCEEDED(hr)) hr = AttrBagRemove(mark, para::kTableMark);
  } else {
    mark = m_rowBag;
    mark->AddRef();
    if (nesting != 0) hr = setOn(&mark, para::kNesting, nesting);
    if (SUCCEEDED(hr) && paragraphContext)
      hr = setOn(&mark, 0xA0000004, reinterpret_cast<AttrValue>(paragraphContext));
    if (SUCCEEDED(hr) && paragraphBuffer)
      hr = setOn(&mark, 0x00000005, reinterpret_cast<AttrValue>(paragraphBuffer));
  }
  if (SUCCEEDED(hr)) hr = setOn(&mark, para::kTableMark, 2);
  if (SUCCEEDED(hr)) hr = setOn(&mark, row::kCellList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(static_cast<IQmxAtom*>(m_cells))));
  if (SUCCEEDED(hr)) {
    auto* bytes = static_cast<std::uint8_t*>(QCountedBufferAlloc(static_cast<DWORD>(4 * m_edges.size())));
    if (bytes == nullptr) {
      hr = E_OUTOFMEMORY;
    } else {
      for (std::size_t i = 0; i < m_edges.size(); ++i) writeU32(bytes + 4 * i, static_cast<std::uint32_t>(m_edges[i]));
      hr = setOn(&mark, row::kEdges, reinterpret_cast<AttrValue>(bytes));
      QCountedBufferRelease(bytes);
    }
  }
  if (SUCCEEDED(hr)) {
    LONG width = static_cast<LONG>(static_cast<DWORD>(m_edges.back()) - static_cast<DWORD>(m_edges.front()));
    hr = setOn(&mark, row::kPreferredWidth, static_cast<DWORD>(width));
  }
  if (FAILED(hr)) {
    mark->Release();
    return hr;
  }
  if (*pending) (*pending)->Release();
  *pending = mark;
  dropRow();
  return S_OK;
}

}  // namespace vyntables
