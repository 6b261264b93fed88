// SheetStyle: the style atom of sheets and the free-standing styles.

#include <cstring>
#include <new>

#include "office/module_memory.h"
#include "office/style_objects.h"

namespace qmx {

static_assert(sizeof(SheetStyle) == sizeof(QSheetStyleLayout), "the style payload is shared between modules");

DWORD textLength(const WCHAR* text) {
  DWORD length = 0;
  if (text)
    while (text[length]) ++length;
  return length;
}

bool sameName(const WCHAR* counted, const WCHAR* text, DWORD length) {
  return QCountedStringLength(counted) == length && std::memcmp(counted, text, std::size_t{length} * sizeof(WCHAR)) == 0;
}

SheetStyle::SheetStyle(WCHAR* name, DWORD id, DWORD type, DWORD flags)
    : m_flags(flags), m_id(id), m_type(type), m_name(name), m_next(this) {}

SheetStyle::SheetStyle(const SheetStyle& other)
    : IQStyle(),
      m_bag(other.m_bag),
      m_flags(other.m_flags),
      m_id(other.m_id),
      m_type(other.m_type),
      m_name(other.m_name),
      m_next(other.m_next),
      m_link(other.m_link) {
  if (m_bag) m_bag->AddRef();
  QCountedBufferAddRef(m_name);
}

HRESULT SheetStyle::create(IQDataLayer* layer, void* sibling, const WCHAR* name, DWORD nameLength, DWORD id,
                           DWORD type, DWORD flags, SheetStyle** style) {
  *style = nullptr;
  WCHAR* copy = name ? QCountedStringCreateLen(name, nameLength) : QSharedEmptyString();
  if (!copy) return E_OUTOFMEMORY;
  void* payload = nullptr;
  HRESULT hr = sibling ? _qmx_AllocAtom2(sizeof(SheetStyle), sibling, &payload)
                       : _qmx_AllocAtom(sizeof(SheetStyle), layer, &payload);
  if (FAILED(hr)) {
    QCountedBufferRelease(copy);
    return hr;
  }
  *style = new (payload) SheetStyle(copy, id, type, flags);
  return S_OK;
}

HRESULT SheetStyle::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IQmxAtom || iid == IID_IUnknown) {
    *object = static_cast<IQmxAtom*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG SheetStyle::AddRef() { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
ULONG SheetStyle::Release() { return QmxReleaseAtom(this); }

HRESULT SheetStyle::GetAtomClassInfo(AtomClassInfo* info) {
  if (!info) return E_POINTER;
  *info = {sizeof(SheetStyle), sizeof(SheetStyle), 0, &SheetStyle::copy};
  return S_OK;
}

HRESULT SheetStyle::copy(void* destination, void* source) {
  new (destination) SheetStyle(*static_cast<SheetStyle*>(source));
  return S_OK;
}

HRESULT SheetStyle::DestroyAtom() {
  if (m_bag) m_bag->Release();
  QCountedBufferRelease(m_name);
  m_bag = nullptr;
  m_name = nullptr;
  return S_OK;
}

HRESULT SheetStyle::Dump(void*) { return E_NOTIMPL; }

void SheetStyle::setBag(QAttrBag* bag) {
  if (m_bag) m_bag->Release();
  m_bag = bag;
}

void SheetStyle::setName(WCHAR* name) {
  QCountedBufferRelease(m_name);
  m_name = name;
}

IQStyle* resolveForwarding(IQStyle* style) {
  for (int depth = 0; style && depth < kAttrMaxChainDepth; ++depth) {
    QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
    if (!(layout->flags & QMX_STYLE_FORWARDING)) return style;
    // Attribute 0 holds the based-on style as its IUnknown, which shares the
    // style's address.
    auto* base = static_cast<IQStyle*>(reinterpret_cast<IQmxAtom*>(AttrBagGetBase(layout->bag)));
    if (base == style) return nullptr;
    style = base;
  }
  return nullptr;
}

DWORD SheetStyle::GetId() {
  if (!(m_flags & QMX_STYLE_FORWARDING)) return m_id;
  IQStyle* target = resolveForwarding(this);
  return target ? QSheetStyleLayoutOf(target)->id : QMX_STYLE_NO_ID;
}

HRESULT SheetStyle::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocStringLen(m_name, QCountedStringLength(m_name));
  return *name ? S_OK : E_OUTOFMEMORY;
}

DWORD SheetStyle::GetType() { return m_type; }

HRESULT SheetStyle::SetNext(IQStyle* next) {
  if (m_flags & QMX_STYLE_FORWARDING) {
    IQStyle* target = resolveForwarding(this);
    return target ? target->SetNext(next) : E_ACCESSDENIED;
  }
  backUpOrThrow(this);
  setNextField(next);
  return S_OK;
}

HRESULT SheetStyle::GetNext(IQStyle** next) {
  if (!next) return E_POINTER;
  *next = nullptr;
  if (m_flags & QMX_STYLE_FORWARDING) {
    IQStyle* target = resolveForwarding(this);
    return target ? target->GetNext(next) : E_ACCESSDENIED;
  }
  *next = m_next;
  m_next->AddRef();
  return S_OK;
}

HRESULT SheetStyle::SetLink(IQStyle* link) {
  if (m_flags & QMX_STYLE_FORWARDING) {
    IQStyle* target = resolveForwarding(this);
    return target ? target->SetLink(link) : E_FAIL;
  }
  if (link == this) return QMX_E_STYLE_SELF_LINK;
  if (link) {
    backUpOrThrow(this);
    m_link = link;
    IQStyle* partnersLink = nullptr;
    link->GetLink(&partnersLink);
    HRESULT hr = S_OK;
    if (partnersLink != this) hr = link->SetLink(this);
    if (partnersLink) partnersLink->Release();
    return FAILED(hr) ? hr : S_OK;
  }
  if (!m_link) return S_OK;
  backUpOrThrow(this);
  IQStyle* former = m_link;
  m_link = nullptr;
  IQStyle* formersLink = nullptr;
  HRESULT hr = S_OK;
  if (SUCCEEDED(former->GetLink(&formersLink)) && formersLink) {
    formersLink->Release();
    hr = former->SetLink(nullptr);
  }
  return FAILED(hr) ? hr : S_OK;
}

HRESULT SheetStyle::GetLink(IQStyle** link) {
  if (!link) return E_POINTER;
  *link = nullptr;
  if (m_flags & QMX_STYLE_FORWARDING) {
    IQStyle* target = resolveForwarding(this);
    return target ? target->GetLink(link) : E_FAIL;
  }
  if (!m_link) return E_FAIL;
  *link = m_link;
  m_link->AddRef();
  return S_OK;
}

}  // namespace qmx

HRESULT _qmx_CreateDissociativeStyle(IQDataLayer* layer, IQStyle** style, DWORD type, BOOL forwarding) {
  if (!style) return E_POINTER;
  *style = nullptr;
  if (!layer) return E_INVALIDARG;
  DWORD flags = QMX_STYLE_FREE_STANDING | (forwarding ? QMX_STYLE_FORWARDING : 0);
  qmx::SheetStyle* created = nullptr;
  HRESULT hr = qmx::SheetStyle::create(layer, nullptr, nullptr, 0, QMX_STYLE_USER_ID, type, flags, &created);
  if (FAILED(hr)) return hr;
  *style = created;
  return S_OK;
}
