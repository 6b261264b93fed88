// The OLE clipboard: a data object's formats offered on the clipboard and
// rendered from the object on demand, and a data object over the clipboard.
//
// Invariants:
//  1. OleClipboard::m_current holds one reference while the object's offer
//     is the clipboard's content; it is released when the clipboard detaches
//     the renderer (emptied by anyone, replaced from the system, flushed).
//  2. The object is called without any lock held.

#include <mutex>
#include <utility>

#include "platform/base/com_ptr.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_transfer.h"

namespace {

using platform::ComPtr;

class OleClipboard final : public platform::ClipboardRenderer {
 public:
  std::optional<std::vector<BYTE>> render(UINT format) override {
    ComPtr<IDataObject> object = current();
    if (!object) return std::nullopt;
    return platform::dataObjectBytes(object.get(), format);
  }
  void detached() override {
    IDataObject* released = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      released = std::exchange(m_current, nullptr);
    }
    if (released) released->Release();  // invariant 1
  }
  ComPtr<IDataObject> current() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ComPtr<IDataObject>(m_current);
  }
  // Takes the caller's reference.
  void adopt(IDataObject* object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_current = object;
  }
  bool isCurrent(IDataObject* object) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return object != nullptr && object == m_current;
  }

 private:
  std::mutex m_mutex;
  IDataObject* m_current = nullptr;
};

OleClipboard& oleClipboard() {
  static OleClipboard* c = new OleClipboard;
  return *c;
}

// The clipboard as it is when asked: its formats, its data rendered on demand.
class ClipboardDataObject final : public platform::user::BytesDataObject {
 protected:
  std::optional<std::vector<BYTE>> bytesOf(UINT format) override { return platform::clipboardBytes(format); }
  bool hasFormat(UINT format) override { return IsClipboardFormatAvailable(format) != FALSE; }
  std::vector<UINT> formats() override { return platform::clipboardFormats(); }
};

// The formats an object offers on media we can hold.
std::vector<UINT> offeredFormats(IDataObject* object) {
  std::vector<UINT> formats;
  IEnumFORMATETC* list = nullptr;
  if (FAILED(object->EnumFormatEtc(DATADIR_GET, &list)) || list == nullptr) return formats;
  FORMATETC f{};
  ULONG fetched = 0;
  while (list->Next(1, &f, &fetched) == S_OK && fetched == 1) {
    if (f.ptd) CoTaskMemFree(f.ptd);
    if (f.cfFormat != 0 && (f.tymed & (TYMED_HGLOBAL | TYMED_ISTREAM)) &&
        (f.dwAspect == DVASPECT_CONTENT || f.dwAspect == 0))
      formats.push_back(f.cfFormat);
  }
  list->Release();
  return formats;
}

}  // namespace

HRESULT OleSetClipboard(LPDATAOBJECT object) {
  OleClipboard& ole = oleClipboard();
  if (object == nullptr) {
    // Takes our offer off, leaving another owner's contents alone.
    if (!ole.current()) return S_OK;
    if (!OpenClipboard(nullptr)) return CLIPBRD_E_CANT_OPEN;
    HRESULT hr = EmptyClipboard() ? S_OK : CLIPBRD_E_CANT_EMPTY;
    return CloseClipboard() || FAILED(hr) ? hr : CLIPBRD_E_CANT_CLOSE;
  }
  std::vector<UINT> formats = offeredFormats(object);
  if (!OpenClipboard(nullptr)) return CLIPBRD_E_CANT_OPEN;
  if (!EmptyClipboard()) {
    CloseClipboard();
    return CLIPBRD_E_CANT_EMPTY;
  }
  for (UINT f : formats) SetClipboardData(f, nullptr);  // promised; rendered from the object
  object->AddRef();
  ole.adopt(object);
  platform::setClipboardRenderer(&ole);
  return CloseClipboard() ? S_OK : CLIPBRD_E_CANT_CLOSE;
}

HRESULT OleGetClipboard(LPDATAOBJECT* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = new ClipboardDataObject;
  return S_OK;
}

HRESULT OleFlushClipboard() {
  OleClipboard& ole = oleClipboard();
  if (!ole.current()) return S_OK;
  if (!OpenClipboard(nullptr)) return CLIPBRD_E_CANT_OPEN;
  bool rendered = platform::renderPromisedFormats(&ole);
  bool closed = CloseClipboard() != FALSE;
  if (!rendered) return CLIPBRD_E_CANT_SET;
  return closed ? S_OK : CLIPBRD_E_CANT_CLOSE;
}

HRESULT OleIsCurrentClipboard(LPDATAOBJECT object) {
  return oleClipboard().isCurrent(object) ? S_OK : S_FALSE;
}
