#include "writer/transfer/export/export_attr_list.h"

ExportAttrList::~ExportAttrList() { clear(); }

HRESULT ExportAttrList::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_NOTIMPL;
}

HRESULT ExportAttrList::GetAt(ULONG index, LONG* id, VARIANT** value) {
  if (index >= m_entries.size()) return QATTRLIST_E_INDEX;
  Entry& entry = m_entries[index];
  if (id != nullptr) *id = static_cast<LONG>(entry.id);
  if (value != nullptr) *value = &entry.value;
  return S_OK;
}

LONG ExportAttrList::Find(DWORD id, VARIANT** value) {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].id == id) {
      if (value != nullptr) *value = &m_entries[i].value;
      return static_cast<LONG>(i);
    }
  }
  return -1;
}

VARIANT& ExportAttrList::append(DWORD id) {
  // Grows to twice the old capacity plus 13, so a small list reaches its
  // final size in one or two steps and the block is then reused (the pool
  // keeps it across resets).
  if (m_entries.size() == m_entries.capacity()) m_entries.reserve(2 * m_entries.capacity() + 13);
  Entry& entry = m_entries.emplace_back();
  entry.id = id;
  VariantInit(&entry.value);
  return entry.value;
}

void ExportAttrList::addI4(DWORD id, LONG value) {
  VARIANT& v = append(id);
  v.vt = VT_I4;
  v.lVal = value;
}

void ExportAttrList::addText(DWORD id, const OLECHAR* text) {
  VARIANT& v = append(id);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(text != nullptr ? text : u"");
}

void ExportAttrList::addTextN(DWORD id, const OLECHAR* text, UINT count) {
  VARIANT& v = append(id);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(text, count);
}

void ExportAttrList::addList(DWORD id, IQAttrList* list) {
  VARIANT& v = append(id);
  v.vt = VT_QATTRLIST;
  v.punkVal = list;
}

void ExportAttrList::removePlain(DWORD id) {
  std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id && entry.value.vt < VT_BSTR; });
}

void ExportAttrList::clear() {
  for (Entry& entry : m_entries) {
    // Invariant 2: a nested list is not ours to release.
    if (entry.value.vt == VT_QATTRLIST)
      VariantInit(&entry.value);
    else if (entry.value.vt >= VT_BSTR)
      VariantClear(&entry.value);
  }
  m_entries.clear();
}

ExportAttrList* AttrListPool::newList() {
  ExportAttrList* list;
  if (m_out < kInlineLists) {
    list = &m_inline[m_out];
  } else {
    // Chained lists are kept across resets, so a walk whose elements need
    // more than six lists stops allocating after the first of them.
    const size_t chained = m_out - kInlineLists;
    if (chained == m_chain.size()) m_chain.push_back(std::make_unique<ExportAttrList>());
    list = m_chain[chained].get();
  }
  ++m_out;
  return list;
}

void AttrListPool::reset() {
  for (ExportAttrList& list : m_inline) list.clear();
  for (size_t i = 0; i + kInlineLists < m_out && i < m_chain.size(); ++i) m_chain[i]->clear();
  m_out = 0;
}
