#include "writer/tables/table_cell_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "writer/tables/table_attrs.h"

namespace vyntables {
namespace {

// Lists made without a document live in this layer; it keeps no undo.
IQDataLayer* detachedLayer() {
  static IQDataLayer* layer = [] {
    IQDataLayer* made = nullptr;
    if (SUCCEEDED(_qmx_CreateDataLayer(&made)) && made) made->SetOption(QMX_OPTION_UNDO_LIMIT, 0);
    return made;
  }();
  return layer;
}

}  // namespace

QTableCellList* QTableCellList::create(IQDataLayer* layer) {
  const bool detached = layer == nullptr;
  if (detached) layer = detachedLayer();
  void* payload = nullptr;
  if (layer == nullptr || FAILED(_qmx_AllocAtom(sizeof(QTableCellList), layer, &payload)) || payload == nullptr)
    return nullptr;
  auto* list = new (payload) QTableCellList();
  // A layer holds its new atoms until its step is committed; the library's
  // own layer has no transactions, so it lets go of the list at once.
  if (detached) layer->CommitStep(QMX_COMMIT);
  return list;
}

QTableCellList* QTableCellList::createNear(void* sibling) {
  void* payload = nullptr;
  if (sibling == nullptr || FAILED(_qmx_AllocAtom2(sizeof(QTableCellList), sibling, &payload)) || payload == nullptr)
    return nullptr;
  return new (payload) QTableCellList();
}

HRESULT QTableCellList::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQmxAtom || iid == IID_IQTableCellList) {
    *out = static_cast<IQmxAtom*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT QTableCellList::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(QTableCellList), sizeof(QTableCellList), 0, &QTableCellList::copy};
  return S_OK;
}

HRESULT QTableCellList::DestroyAtom() {
  for (LONG i = 0; i < m_size; ++i) m_data[i]->Release();
  std::free(m_data);
  m_data = nullptr;
  m_size = m_capacity = 0;
  return S_OK;
}

HRESULT QTableCellList::copy(void* destination, void* source) {
  auto* from = static_cast<QTableCellList*>(source);
  auto* to = new (destination) QTableCellList();
  if (from->m_size == 0) return S_OK;
  to->m_data = static_cast<QAttrBag**>(std::malloc(sizeof(QAttrBag*) * static_cast<std::size_t>(from->m_size)));
  if (to->m_data == nullptr) return E_OUTOFMEMORY;
  std::memcpy(to->m_data, from->m_data, sizeof(QAttrBag*) * static_cast<std::size_t>(from->m_size));
  for (LONG i = 0; i < from->m_size; ++i) to->m_data[i]->AddRef();
  to->m_size = to->m_capacity = from->m_size;
  return S_OK;
}

// Room for extra more: a full array grows to its size plus the larger of
// its size and extra.
void QTableCellList::reserveFor(std::size_t extra) {
  const std::size_t size = count();
  if (size + extra <= static_cast<std::size_t>(m_capacity)) return;
  const std::size_t capacity = size + std::max(size, extra);
  void* grown = std::realloc(m_data, sizeof(QAttrBag*) * capacity);
  if (grown == nullptr) office::fail(E_OUTOFMEMORY);
  m_data = static_cast<QAttrBag**>(grown);
  m_capacity = static_cast<LONG>(capacity);
}

HRESULT QTableCellList::insert(std::size_t index, QAttrBag* bag) {
  if (bag == nullptr || index > count()) return E_FAIL;
  office::requestWrite(this);
  reserveFor(1);
  std::memmove(m_data + index + 1, m_data + index, sizeof(QAttrBag*) * (count() - index));
  bag->AddRef();
  m_data[index] = bag;
  ++m_size;
  return S_OK;
}

void QTableCellList::erase(std::size_t first, std::size_t n) {
  if (first >= count() || n == 0) return;
  const std::size_t last = std::min(count(), first + n);
  office::requestWrite(this);
  for (std::size_t i = first; i < last; ++i) m_data[i]->Release();
  std::memmove(m_data + first, m_data + last, sizeof(QAttrBag*) * (count() - last));
  m_size -= static_cast<LONG>(last - first);
}

HRESULT QTableCellList::replace(std::size_t index, QAttrBag* bag) {
  if (bag == nullptr || index >= count()) return E_FAIL;
  // Write access first: a refusal then leaves the list as it was.
  office::requestWrite(this);
  bag->AddRef();
  m_data[index]->Release();
  m_data[index] = bag;
  return S_OK;
}

HRESULT QTableCellList::setCell(std::size_t index, QAttrBag* bag) {
  if (bag == nullptr || index > count()) return E_FAIL;
  return office::guarded([&] { return index == count() ? insert(index, bag) : replace(index, bag); });
}

QTableCellList* cellListOf(QAttrBag* rowBag) {
  if (rowBag == nullptr) return nullptr;
  DWORD inherited = 0;
  auto* object = reinterpret_cast<IUnknown*>(AttrBagGetInherited(rowBag, row::kCellList, &inherited));
  if (object == nullptr) return nullptr;
  void* list = nullptr;
  if (FAILED(object->QueryInterface(IID_IQTableCellList, &list)) || list == nullptr) return nullptr;
  auto* found = static_cast<QTableCellList*>(static_cast<IQmxAtom*>(list));
  found->Release();  // the bag keeps it alive
  return found;
}

}  // namespace vyntables
