#include "writer/core/server/attribute_set_store.h"

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/qzxml/qzxml.h"
#include "writer/core/server/ref_object.h"

namespace comserver {
namespace {

DWORD kindOf(DWORD id) { return id >> 28; }
DWORD categoryOf(DWORD id) { return (id >> 16) & 0xF; }
DWORD indexOf(DWORD id) { return (id & 0xFFFF) | (((id >> 20) & 0xFF) << 16); }

// Eight slots; copying a group copies the strings' shared buffers and the
// interfaces' references with it.
struct Group {
  ULONG_PTR values[8] = {};
  std::shared_ptr<const std::u16string> texts[8];
  platform::ComPtr<IUnknown> objects[8];
  BYTE present = 0;
  BYTE changed = 0;
};

const std::u16string& emptyText() {
  static const std::u16string empty;
  return empty;
}

class AttributeSet final : public RefObject<IQOptionStore, IID_IQAttributeSet> {
 public:
  AttributeSet(const AttrDefinition* definition, IQOptionStore* parent, IQOptionListener* listener)
      : m_def(definition), m_parent(parent), m_listener(listener), m_groups((definition->count + 7) / 8) {}

  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override {
    if (categoryOf(id) != m_def->category) return m_parent ? m_parent->GetValue(id) : 0;
    LONG index = find(id);
    if (index < 0) return 0;
    const Group* group = m_groups[index / 8].get();
    int slot = index % 8;
    if (group != nullptr && (group->present & (1 << slot)) != 0) return read(*group, slot, id);
    // The chain of base sets: the interface kept in the table's base link.
    if (index != 0 && kindOf(m_def->entries[0].id) == kAttrKindInterface) {
      const Group* first = m_groups[0].get();
      if (first != nullptr && (first->present & 1) != 0 && first->objects[0]) {
        platform::ComPtr<IQOptionStore> base;
        if (SUCCEEDED(first->objects[0]->QueryInterface(IID_IQAttributeSet, base.putVoid())) &&
            base.get() != this)
          return base->GetValue(id);
      }
    }
    const AttrDefault& d = m_def->defaults[index];
    if (kindOf(id) == kAttrKindString) {
      return d.value != 0 ? d.value : reinterpret_cast<ULONG_PTR>(emptyText().c_str());
    }
    return d.value;
  }

  HRESULT STDMETHODCALLTYPE SetValue(DWORD id, ULONG_PTR value) override {
    if (categoryOf(id) != m_def->category) return m_parent ? m_parent->SetValue(id, value) : E_INVALIDARG;
    DWORD kind = kindOf(id);
    if (kind != kAttrKindValue && kind != kAttrKindString && kind != kAttrKindInterface) return E_INVALIDARG;
    LONG index = find(id);
    if (index < 0) return E_INVALIDARG;
    try {
      std::shared_ptr<Group>& group = m_groups[index / 8];
      if (!group)
        group = std::make_shared<Group>();
      else if (group.use_count() > 1)
        group = std::make_shared<Group>(*group);  // copy on write
      int slot = index % 8;
      if (kind == kAttrKindValue) {
        group->values[slot] = static_cast<DWORD>(value);
      } else if (kind == kAttrKindString) {
        const auto* text = reinterpret_cast<const OLECHAR*>(value);
        group->texts[slot] = std::make_shared<const std::u16string>(text != nullptr ? text : u"");
        group->values[slot] = reinterpret_cast<ULONG_PTR>(group->texts[slot]->c_str());
      } else {
        group->objects[slot] = platform::ComPtr<IUnknown>(reinterpret_cast<IUnknown*>(value));
        group->values[slot] = value;
      }
      group->present |= static_cast<BYTE>(1 << slot);
      group->changed |= static_cast<BYTE>(1 << slot);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    DWORD flags = m_def->entries[index].flags;
    if (m_listener != nullptr && (flags & kAttrNoNotify) == 0)
      return m_listener->OnOptionChanged(static_cast<LONG>((flags >> 1) & 3));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Clone(IQOptionStore** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    auto* copy = new (std::nothrow) AttributeSet(m_def, m_parent.get(), nullptr);
    if (copy == nullptr) return E_OUTOFMEMORY;
    copy->m_groups = m_groups;  // shared until either writes
    *out = copy;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown* file, const WCHAR* key) override {
    RegistrationFile* reg = nullptr;
    XREGKEY section = nullptr;
    HRESULT hr = openSection(file, key, &reg, &section);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < m_def->count && SUCCEEDED(hr); ++i) {
      const AttrDefEntry& e = m_def->entries[i];
      if (e.name == nullptr || (e.flags & kAttrPersisted) == 0) continue;
      ULONG_PTR value = GetValue(e.id);
      std::u16string text;
      if (kindOf(e.id) == kAttrKindString) {
        text = value != 0 ? reinterpret_cast<const OLECHAR*>(value) : u"";
      } else if (kindOf(e.id) == kAttrKindValue) {
        text = platform::fromUtf8(std::to_string(static_cast<LONG>(static_cast<DWORD>(value))));
      } else {
        continue;
      }
      hr = reg->SetValue(section, e.name, text.c_str());
    }
    reg->Release();
    return hr;
  }

  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown* file, const WCHAR* key) override {
    RegistrationFile* reg = nullptr;
    XREGKEY section = nullptr;
    HRESULT hr = openSection(file, key, &reg, &section);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < m_def->count; ++i) {
      const AttrDefEntry& e = m_def->entries[i];
      if (e.name == nullptr || (e.flags & kAttrPersisted) == 0) continue;
      BOOL exists = FALSE;
      const OLECHAR* text = reg->GetValue(section, e.name, &exists);
      if (!exists) continue;
      if (kindOf(e.id) == kAttrKindString) {
        std::u16string copy = text != nullptr ? text : u"";
        SetValue(e.id, reinterpret_cast<ULONG_PTR>(copy.c_str()));
      } else if (kindOf(e.id) == kAttrKindValue) {
        SetValue(e.id, static_cast<DWORD>(textToLong(text)));
      }
    }
    reg->Release();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener* listener, IQOptionListener** old) override {
    if (old != nullptr) *old = m_listener;
    m_listener = listener;
    return S_OK;
  }

 private:
  ~AttributeSet() override = default;

  // Index of the id in the table: the index bits point at it directly when
  // the table lists the ids in order, else a scan.
  LONG find(DWORD id) const {
    DWORD direct = indexOf(id);
    if (direct < static_cast<DWORD>(m_def->count) && m_def->entries[direct].id == id) return static_cast<LONG>(direct);
    for (LONG i = 0; i < m_def->count; ++i)
      if (m_def->entries[i].id == id) return i;
    return -1;
  }

  static ULONG_PTR read(const Group& group, int slot, DWORD) { return group.values[slot]; }

  static HRESULT openSection(IUnknown* file, const WCHAR* key, RegistrationFile** reg, XREGKEY* section) {
    *reg = nullptr;
    if (file == nullptr || key == nullptr) return E_INVALIDARG;
    HRESULT hr = file->QueryInterface(IID_RegistrationFile, reinterpret_cast<void**>(reg));
    if (FAILED(hr)) return hr;
    hr = (*reg)->CreateKey((*reg)->GetRootKey(), key, section);
    if (FAILED(hr)) {
      (*reg)->Release();
      *reg = nullptr;
    }
    return hr;
  }

  const AttrDefinition* m_def;
  platform::ComPtr<IQOptionStore> m_parent;
  IQOptionListener* m_listener;
  std::vector<std::shared_ptr<Group>> m_groups;
};

}  // namespace

HRESULT createAttributeSet(const AttrDefinition* definition, IQOptionStore* parent, IQOptionListener* listener,
                           IQOptionStore** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (definition == nullptr || definition->count < 0) return E_INVALIDARG;
  try {
    *out = new AttributeSet(definition, parent, listener);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

LONG textToLong(const OLECHAR* text) {
  if (text == nullptr) return 0;
  std::string bytes = platform::fromWide(text, 936);
  if (bytes.size() > 20) bytes.resize(20);
  size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || (bytes[i] >= '\t' && bytes[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
  long long value = 0;
  for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    // Saturate instead of overflowing: twenty digits exceed any 64-bit value.
    if (value < 10000000000LL) value = value * 10 + (bytes[i] - '0');
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  if (value < -0x80000000LL) value = -0x80000000LL;
  return static_cast<LONG>(value);
}

}  // namespace comserver
