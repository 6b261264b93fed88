#pragma once

// The attribute lists every element-stream party uses: QPlainAttrList, a
// reference-counted list that a source fills and hands to SetAttributes, and
// QEmptyAttrList, the static empty list that an acceptor frame hands to Begin
// when a source sent no attributes.

#include <deque>

#include "transfer/element_stream.h"

// Entries keep their insertion order; Find answers the first of equal ids.
// Entries live in a deque, so the VARIANT pointers handed out stay put while
// the list grows. A nested list (VT_QATTRLIST) is held with a reference of
// its own and released with the entry.
class QPlainAttrList final : public IQAttrList {
 public:
  // A new list with one reference.
  static QPlainAttrList* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  ULONG STDMETHODCALLTYPE GetCount() override;
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override;
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override;

  // Appends a copy of value (a nested list gains a reference). E_INVALIDARG
  // for a null value, or a nested entry without a list.
  HRESULT add(DWORD id, const VARIANT* value);
  HRESULT addLong(DWORD id, LONG value);
  HRESULT addString(DWORD id, const OLECHAR* text);
  HRESULT addList(DWORD id, IQAttrList* list);

 private:
  struct Entry {
    DWORD id;
    VARIANT value;
  };
  QPlainAttrList() = default;
  ~QPlainAttrList();

  LONG m_refs = 1;
  std::deque<Entry> m_entries;
};

// Count 0, GetAt QATTRLIST_E_INDEX, Find -1; QueryInterface E_NOTIMPL and a
// static count, so it can be embedded in an acceptor.
class QEmptyAttrList final : public IQAttrList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override;
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override;
};

// Reads the nested list of an entry value: the list when the value is a
// VT_QATTRLIST, else null. Never reads the 32-bit field of another type.
inline IQAttrList* QAttrListOfValue(const VARIANT* value) {
  return value != nullptr && value->vt == VT_QATTRLIST ? reinterpret_cast<IQAttrList*>(value->punkVal) : nullptr;
}
