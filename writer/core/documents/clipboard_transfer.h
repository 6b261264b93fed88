#pragma once

// ClipboardTransfer: copy and paste of word-processor content through the
// clipboard filters of the registry. A copy pushes the document source once
// into the writers of every export clipboard format at the same time (a
// fan-out acceptor) and hands the result to a clipboard as one data object;
// a paste takes the first format the data object offers that an importer of
// the import list reads.
//
// Invariants:
//  1. The format lists are read from the registry once, on the first copy
//     or paste that finds the registry; a failed read leaves them unread.
//  2. A failed copy leaves the clipboard as it was: the data object is
//     built completely before the clipboard is flushed and set.
//  3. The private clipboard always holds a data object (the empty one after
//     a flush).

#include <functional>
#include <string>
#include <vector>

#include "office/filters.h"
#include "platform/base/com_ptr.h"
#include "platform/user/data_object.h"
#include "shell/core_services.h"
#include "transfer/element_stream.h"

namespace vyn::documents {

// A data object offering no format of the import list, and a copy format
// without an exporter for the medium kind.
inline constexpr HRESULT VYN_E_NO_CLIPBOARD_FORMAT = static_cast<HRESULT>(0xFFF10002u);
// The only medium a copy makes: a stream on global memory.
inline constexpr DWORD kClipboardMediumKind = 4;

// The clipboard format id of a registry pattern: a standard name ("CF_TEXT"
// ... "CF_LOCALE", exact) gives its standard id, anything else is
// registered.
UINT ClipboardFormatOf(const std::u16string& pattern);

// The core's own clipboard: holds one data object (invariant 3).
class PrivateClipboard final : public IQClipboardService {
 public:
  static PrivateClipboard* create();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetClipboard(IUnknown** dataObject) override;
  HRESULT STDMETHODCALLTYPE SetClipboard(IUnknown* dataObject) override;
  HRESULT STDMETHODCALLTYPE FlushClipboard() override;
  // 1 when the object is the one held, else 0.
  HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IUnknown* dataObject) override;

 private:
  PrivateClipboard();
  ~PrivateClipboard();
  ULONG m_refs = 1;
  IUnknown* m_held = nullptr;  // one reference
};

class ClipboardTransfer {
 public:
  using RegistrySource = std::function<HRESULT(IQFilterService** registry)>;
  struct Format {
    UINT id;
    std::u16string name;
  };

  ClipboardTransfer() = default;
  ~ClipboardTransfer() { term(); }
  ClipboardTransfer(const ClipboardTransfer&) = delete;
  ClipboardTransfer& operator=(const ClipboardTransfer&) = delete;

  // The registry and the shell's clipboard (may be null: copies to the
  // system clipboard then fail with E_FAIL).
  HRESULT init(RegistrySource registry, IQClipboardService* systemClipboard);
  void term();

  HRESULT loadFormats();
  const std::vector<Format>& importFormats() const { return m_import; }
  const std::vector<Format>& exportFormats() const { return m_export; }

  // A data object holding the source in every export clipboard format, not
  // placed anywhere (also for dragging).
  HRESULT createDataObject(DWORD mediumKind, IQSource* source, IDataObject** dataObject);
  HRESULT copyToClipboard(DWORD mediumKind, IQSource* source) { return copyTo(m_system.get(), mediumKind, source); }
  HRESULT copyToPrivateClipboard(DWORD mediumKind, IQSource* source) {
    return copyTo(m_private, mediumKind, source);
  }
  // A null acceptor only asks whether the object offers a known format.
  HRESULT pasteFromDataObject(IQAcceptor* acceptor, IDataObject* dataObject);
  HRESULT pasteFromClipboard(IQAcceptor* acceptor) { return pasteFrom(m_system.get(), acceptor); }
  HRESULT pasteFromPrivateClipboard(IQAcceptor* acceptor) { return pasteFrom(m_private, acceptor); }
  IQClipboardService* privateClipboard() const { return m_private; }

 private:
  HRESULT registry(IQFilterService** out);
  HRESULT copyTo(IQClipboardService* clipboard, DWORD mediumKind, IQSource* source);
  HRESULT pasteFrom(IQClipboardService* clipboard, IQAcceptor* acceptor);
  HRESULT readFormats(IQFilterService* registry, DWORD flags, std::vector<Format>* formats);

  RegistrySource m_registry;
  platform::ComPtr<IQClipboardService> m_system;
  PrivateClipboard* m_private = nullptr;  // one reference
  std::vector<Format> m_import, m_export;
  bool m_loaded = false;  // invariant 1
};

}  // namespace vyn::documents
