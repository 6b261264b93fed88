#pragma once

// ClipDataObject: the OLE data object a copy hands to a clipboard. It owns
// a cache of entries, each a clipboard format with its medium, and answers
// IDataObject from that cache. ClipFormatEnum is the format enumerator it
// hands out. EmptyDataObject is the process-wide data object that offers
// nothing (what a flushed private clipboard holds).
//
// Invariants:
//  1. Each entry owns its target device (task memory) and its medium (freed
//     with ReleaseStgMedium); a medium stored by cacheData takes its own
//     references on the stream or storage it carries and on its release
//     object.
//  2. Entries keep the order in which they were first cached; caching a
//     format again reuses its entry.
//  3. GetData hands out copies: a stream or storage with a new reference
//     (readers share it and its seek position), global memory as a new
//     block, a file name as a new task-memory string.

#include <atomic>
#include <vector>

#include "platform/user/data_object.h"

namespace vyn::documents {

class ClipDataObject final : public IDataObject {
 public:
  // Growth of the entry array when it is full.
  static constexpr size_t kGrowth = 10;

  static ClipDataObject* create();

  // IUnknown and IDataObject
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD* connection) override;
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advise) override;

  // Stores the medium under the clipboard format (the format given, or the
  // content aspect without target device, with the medium's type); the
  // medium is copied shallowly and the entry takes its own references
  // (invariant 1). S_OK.
  HRESULT cacheData(CLIPFORMAT clipFormat, const STGMEDIUM& medium, const FORMATETC* format = nullptr);

  size_t entryCount() const { return m_entries.size(); }
  size_t capacity() const { return m_entries.capacity(); }

 private:
  struct Entry {
    FORMATETC format{};
    STGMEDIUM medium{};
    DWORD direction = DATADIR_GET;
  };

  ClipDataObject() = default;
  ~ClipDataObject();
  Entry* findEntry(const FORMATETC& format, DWORD direction);
  Entry& entryFor(const FORMATETC& format, DWORD direction);
  static void clear(Entry& entry);

  std::atomic<ULONG> m_refs{1};
  std::vector<Entry> m_entries;  // invariant 2
};

// A format enumerator over copies of the formats given (target devices
// duplicated); starts at the first.
HRESULT CreateClipFormatEnum(const std::vector<FORMATETC>& formats, IEnumFORMATETC** out);

// Copies source into destination (see invariant 3); false when the medium
// type cannot be copied.
bool CopyStgMedium(CLIPFORMAT clipFormat, STGMEDIUM* destination, const STGMEDIUM& source);

// The process-wide empty data object, with a reference.
IDataObject* EmptyDataObject();

}  // namespace vyn::documents
