#include <algorithm>
#include <cstring>

#include "sheet/core/book_tables.h"

namespace nyxcore {
namespace {

constexpr char16_t kNormalName[] = u"Normal";

bool isNormal(const std::u16string& name) { return CaselessTextTraits::equal(name, kNormalName); }

void copyName(StyleRecord& record, const std::u16string& name) {
  std::fill(std::begin(record.name), std::end(record.name), 0);
  std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 255), record.name);
}

}  // namespace

StyleRecord* StyleTable::find(const WCHAR* name) const {
  if (name == nullptr) return nullptr;
  auto* node = m_map.find(std::u16string(name));
  return node != nullptr ? node->value.record : nullptr;
}

StyleRecord* StyleTable::add(const std::u16string& name, const StyleRecord& record) {
  if (m_map.size() >= kMaxMapEntries) return nullptr;
  auto owned = std::make_unique<StyleRecord>(record);
  StyleRecord* raw = owned.get();
  m_map.insert({name, raw});
  owned.release();
  return raw;
}

HRESULT StyleTable::SetStyle(const WCHAR* name, DWORD attributeMask, DWORD fontMask, const CellFormat* description) {
  if (name == nullptr || description == nullptr) return E_INVALIDARG;
  std::u16string key(name);
  StyleRecord* old = find(name);
  const bool complete = attributeMask == kAttrAll && fontMask == kFontAll;
  StyleRecord record;
  if (!complete) {
    if (old != nullptr)
      record = *old;
    else if (m_normal != nullptr)
      record = *m_normal;
    else
      return E_FAIL;
  }
  HRESULT hr = MergeFormatMasked(attributeMask, fontMask, *description, record.format, &m_tables.numberFormats,
                                 m_tables.fonts);
  if (FAILED(hr)) return hr;
  NormaliseFill(record.format);
  copyName(record, key);

  StyleRecord* defaultAtEntry = m_normal;
  StyleRecord* stored = old;
  if (stored != nullptr) {
    *stored = record;
  } else if ((stored = add(key, record)) == nullptr) {
    return E_FAIL;
  }
  if (isNormal(key)) m_normal = stored;

  if (old != nullptr) {
    m_tables.formats.rebuildWhere([&](const CellFormat& f) { return f.style == stored; },
                                  [&](CellFormat& f) { InheritMissingAttributes(f, stored->format, m_tables.fonts); });
  }
  if (stored == defaultAtEntry || (defaultAtEntry == nullptr && stored == m_normal)) {
    CellFormat& standard = m_tables.formats.defaultFormat();
    standard = stored->format;
    standard.attributeMask = 0;
    standard.fontMask = 0;
    standard.style = stored;
  }
  return S_OK;
}

HRESULT StyleTable::DeleteStyle(const WCHAR* name) {
  if (name == nullptr) return E_INVALIDARG;
  auto* node = m_map.find(std::u16string(name));
  if (node == nullptr) return E_INVALIDARG;
  StyleRecord* style = node->value.record;
  if (style == m_normal) return NYX_E_DEFAULTSTYLE;
  StyleRecord* fallback = m_normal;
  m_tables.formats.rebuildWhere([&](const CellFormat& f) { return f.style == style; },
                                [&](CellFormat& f) {
                                  f.style = fallback;
                                  if (fallback != nullptr) InheritMissingAttributes(f, fallback->format, m_tables.fonts);
                                });
  if (m_tables.areaGroups != nullptr) m_tables.areaGroups->ReplaceConditionStyle(style, fallback);
  if (m_current == node) m_current = m_map.next(node);
  m_map.unlink(node);
  m_retired.emplace_back(style);
  return S_OK;
}

HRESULT StyleTable::Next(std::u16string* name, DWORD masks[2], StyleRecord** record) {
  if (masks == nullptr || record == nullptr) return E_INVALIDARG;
  if (m_current == nullptr) {
    if (name != nullptr) name->clear();
    masks[0] = masks[1] = 0;
    *record = nullptr;
    return E_FAIL;
  }
  if (name != nullptr) *name = m_current->value.key;
  *record = m_current->value.record;
  masks[0] = (*record)->format.attributeMask;
  masks[1] = (*record)->format.fontMask;
  m_current = m_map.next(m_current);
  return m_current != nullptr ? S_OK : S_FALSE;
}

HRESULT StyleTable::Skip(INT n) {
  if (n < 0) return E_NOTIMPL;
  for (INT i = 0; i < n; ++i) {
    if (m_current == nullptr) return E_FAIL;
    m_current = m_map.next(m_current);
  }
  return m_current != nullptr ? S_OK : E_FAIL;
}

void StyleTable::clear() {
  for (auto* n = m_map.first(); n != nullptr; n = m_map.next(n)) delete n->value.record;
  m_map.clear();
  m_retired.clear();
  m_normal = nullptr;
  m_current = nullptr;
}

}  // namespace nyxcore
