#include "foundation/cleanup_list_set.h"

namespace qjv {

HRESULT CleanupListSet::addTermFunction(QJVTermFunction callback, ULONG_PTR argument) {
  if (callback == nullptr) return E_INVALIDARG;
  auto* entry = allocateEntry<TermEntry>();
  if (entry == nullptr) return E_OUTOFMEMORY;
  *entry = {callback, argument, m_terms};
  m_terms = entry;
  return S_OK;
}

HRESULT CleanupListSet::addString(BSTR text) {
  if (text == nullptr) return S_FALSE;
  auto* entry = allocateEntry<StringEntry>();
  if (entry == nullptr) return E_OUTOFMEMORY;
  *entry = {text, m_strings};
  m_strings = entry;
  return S_OK;
}

HRESULT CleanupListSet::addUnknown(IUnknown* object) {
  if (object == nullptr) return S_FALSE;
  auto* entry = allocateEntry<UnknownEntry>();
  if (entry == nullptr) return E_OUTOFMEMORY;
  *entry = {object, m_unknowns};
  m_unknowns = entry;
  return S_OK;
}

void CleanupListSet::run() {
  // Each list is re-read after every action (invariant 1): a callback that
  // registers another callback gets it run in this same pass.
  while (TermEntry* entry = m_terms) {
    m_terms = entry->next;
    QJVTermFunction callback = entry->callback;
    ULONG_PTR argument = entry->argument;
    m_free(entry, sizeof *entry);
    callback(argument);
  }
  while (StringEntry* entry = m_strings) {
    m_strings = entry->next;
    BSTR text = entry->text;
    m_free(entry, sizeof *entry);
    SysFreeString(text);
  }
  while (UnknownEntry* entry = m_unknowns) {
    m_unknowns = entry->next;
    IUnknown* object = entry->object;
    m_free(entry, sizeof *entry);
    object->Release();
  }
}

CleanupListSet& moduleCleanupLists() {
  static constinit CleanupListSet lists;
  return lists;
}

}  // namespace qjv

HRESULT _XAddTermFunction(QJVTermFunction callback, ULONG_PTR argument) {
  return qjv::moduleCleanupLists().addTermFunction(callback, argument);
}

HRESULT _XAddRecycleBSTR(BSTR text) { return qjv::moduleCleanupLists().addString(text); }

HRESULT _XAddRecycleUnknown(IUnknown* object) { return qjv::moduleCleanupLists().addUnknown(object); }
