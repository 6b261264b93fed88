#include "writer/core/documents/file_converters.h"

#include <algorithm>
#include <set>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/core/documents/documents.h"

namespace vyn::documents {

namespace {

// Takes ownership of a BSTR out value.
std::u16string take(BSTR text) {
  std::u16string out = text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text))
                            : std::u16string();
  SysFreeString(text);
  return out;
}

// File names are medium kind 2, so the registry's category bit 2.
constexpr DWORD kFileNameCategory = 2;

}  // namespace

HRESULT FileConverter::OpenFormat(LONG* value) const {
  if (value == nullptr) return E_INVALIDARG;
  if (!CanOpen()) return E_FAIL;
  *value = openFormat;
  return S_OK;
}

HRESULT FileConverter::SaveFormat(LONG* value) const {
  if (value == nullptr) return E_INVALIDARG;
  if (!CanSave()) return E_FAIL;
  *value = saveFormat;
  return S_OK;
}

HRESULT ItemPosition(const VARIANT& index, LONG* position) {
  if (index.vt == VT_I4) {
    *position = index.lVal;
    return S_OK;
  }
  if (index.vt == VT_BSTR) return E_FAIL;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &index, 0, VT_I4))) return E_FAIL;
  *position = converted.lVal;
  return S_OK;
}

LONG wellKnownFormat(const std::u16string& name) {
  if (name.empty()) return kNoFormat;
  LONG index = 0;
  for (const char16_t* known : kWellKnownFormats) {
    if (name == known) return index;
    ++index;
  }
  return kNoFormat;
}

HRESULT FileConverters::pass(IQFilterService* registry, DWORD direction, std::vector<FileConverter>* records) {
  platform::ComPtr<IQFilterEnum> formats;
  HRESULT hr = registry->EnumFilters(kFileNameCategory, direction, formats.put());
  if (FAILED(hr) || !formats) return FAILED(hr) ? hr : E_FAIL;
  formats->Reset();
  LONG counter = kFirstOtherFormat;
  // The registry lists registrations; a format registered more than once in
  // one direction (plain and clipboard) counts once.
  std::set<std::u16string> seen;
  for (;;) {
    IQFilterEntry* entry = nullptr;
    if (formats->Next(1, &entry, nullptr) != S_OK || entry == nullptr) break;
    BSTR name = nullptr, pattern = nullptr, description = nullptr;
    entry->GetName(&name);
    entry->GetPattern(&pattern);
    entry->GetDescription(&description);
    entry->Release();
    FileConverter record;
    record.formatName = take(name);
    record.extensions = take(pattern);
    std::u16string text = take(description);
    if (!seen.insert(record.formatName).second) continue;
    record.className = text + u" (" + record.extensions + u")";
    LONG number = wellKnownFormat(record.formatName);
    if (number == kNoFormat) number = counter++;
    if (direction == QFILTER_IMPORT) {
      record.openFormat = number;
      record.capabilities = kCanOpen;
      records->push_back(std::move(record));
      continue;
    }
    auto same = std::find_if(records->begin(), records->end(),
                             [&](const FileConverter& r) { return r.formatName == record.formatName; });
    if (same != records->end()) {
      same->capabilities |= kCanSave;
      same->saveFormat = number;
    } else {
      record.saveFormat = number;
      record.capabilities = kCanSave;
      records->push_back(std::move(record));
    }
  }
  return S_OK;
}

bool FileConverters::EnsureConverters() {
  if (m_loaded) return true;
  platform::ComPtr<IQFilterService> registry;
  if (!m_source || FAILED(m_source(registry.put())) || !registry) return false;
  std::vector<FileConverter> records;
  if (FAILED(pass(registry.get(), QFILTER_IMPORT, &records))) return false;
  if (FAILED(pass(registry.get(), QFILTER_EXPORT, &records))) return false;
  for (FileConverter& record : records) {
    if (record.formatName == kAnyFormat) continue;
    m_openNames.emplace(record.openFormat, record.formatName);
    m_converters.push_back(std::move(record));
  }
  m_loaded = true;
  return true;
}

HRESULT FileConverters::Count(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  if (!EnsureConverters()) return E_FAIL;
  *count = static_cast<LONG>(m_converters.size());
  return S_OK;
}

HRESULT FileConverters::Item(const VARIANT& index, const FileConverter** converter) {
  if (converter == nullptr) return E_INVALIDARG;
  *converter = nullptr;
  if (!EnsureConverters()) return E_FAIL;
  LONG at = 0;
  if (FAILED(ItemPosition(index, &at))) return E_FAIL;
  if (at < 1 || at > static_cast<LONG>(m_converters.size())) return VYN_E_INDEX_OUT_OF_RANGE;
  *converter = &m_converters[at - 1];
  return S_OK;
}

bool FileConverters::GetOpenFilterName(LONG openFormat, std::u16string* name) {
  if (openFormat == kNoFormat || name == nullptr) return false;
  if (!EnsureConverters()) return false;
  auto it = m_openNames.find(openFormat);
  *name = it == m_openNames.end() ? std::u16string() : it->second;
  return !name->empty();
}

}  // namespace vyn::documents
