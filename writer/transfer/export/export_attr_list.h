#pragma once

// The attribute lists of the export side. The walks build thousands of small
// lists per document, so lists come from a pool that is reset after every
// element instead of being allocated and freed one by one.
//
// Invariants:
//  1. A list is owned by its pool (or by the code that made it): AddRef and
//     Release do not count, QueryInterface answers E_NOTIMPL.
//  2. A nested list entry is VT_QATTRLIST with the whole pointer in punkVal;
//     clearing the entry never touches the nested list, which its pool owns.
//  3. The VARIANT pointers a list hands out stay valid until the list grows
//     or is cleared; acceptors read lists only during SetAttributes.

#include <array>
#include <memory>
#include <vector>

#include "transfer/element_stream.h"

class ExportAttrList final : public IQAttrList {
 public:
  ExportAttrList() = default;
  ~ExportAttrList();
  ExportAttrList(const ExportAttrList&) = delete;
  ExportAttrList& operator=(const ExportAttrList&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(m_entries.size()); }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override;
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override;

  void addI4(DWORD id, LONG value);
  void addByte(DWORD id, BYTE value) { addI4(id, value); }
  void addI2(DWORD id, SHORT value) { addI4(id, value); }
  void addU2(DWORD id, WORD value) { addI4(id, value); }
  // A copy of the zero-terminated text (null is taken as empty).
  void addText(DWORD id, const OLECHAR* text);
  // A copy of count units, zeros included.
  void addTextN(DWORD id, const OLECHAR* text, UINT count);
  // The nested list stays owned by its pool (invariant 2).
  void addList(DWORD id, IQAttrList* list);

  // Drops the plain entries with the id (a style's own "text:style").
  void removePlain(DWORD id);

  // Drops every entry and keeps the storage.
  void clear();

 private:
  struct Entry {
    DWORD id;
    VARIANT value;
  };
  VARIANT& append(DWORD id);

  std::vector<Entry> m_entries;
};

// Six lists held inline and a chain for the seventh on; every list handed
// out stays valid until the next reset.
class AttrListPool {
 public:
  static constexpr size_t kInlineLists = 6;

  // An empty list, valid until the next reset.
  ExportAttrList* newList();
  // Clears every list handed out; lists and their storage are kept for the
  // next element.
  void reset();

  size_t listsOut() const { return m_out; }

 private:
  std::array<ExportAttrList, kInlineLists> m_inline;
  std::vector<std::unique_ptr<ExportAttrList>> m_chain;
  size_t m_out = 0;
};
