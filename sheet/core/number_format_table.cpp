#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/number_format.h"
#include "platform/com/bstr.h"
#include "sheet/core/book_tables.h"


namespace nyxcore {

bool canonicalNumberFormatText(const WCHAR* text, std::u16string& canonical, NumberFormat** compiled) {
  *compiled = nullptr;
  if (text == nullptr || FAILED(_XNFCompile(text, compiled)) || *compiled == nullptr) return false;
  BSTR written = nullptr;
  // The canonical text is the format written back, so that two spellings of
  // one format share a record.
  if (SUCCEEDED(_XNFUnCompile(*compiled, &written)) && written != nullptr) {
    canonical.assign(written, SysStringLen(written));
    SysFreeString(written);
  } else {
    canonical = text;
  }
  if (canonical.size() > 255) canonical.resize(255);
  return true;
}

NumberFormatRecord* NumberFormatTable::add(const std::u16string& canonical, NumberFormat* compiled) {
  auto record = std::make_unique<NumberFormatRecord>();
  std::copy(canonical.begin(), canonical.end(), record->text);
  record->compiled = compiled;
  NumberFormatRecord* raw = record.get();
  if (m_map.size() < kMaxMapEntries) {
    m_order.push_back(raw);
    m_map.insert({canonical, raw});
    record.release();
  } else {
    // No room in the map: the record lives with the retired ones so that the
    // pointer handed out stays valid.
    m_retired.push_back(std::move(record));
  }
  if (m_default == nullptr) m_default = raw;
  return raw;
}

NumberFormatRecord* NumberFormatTable::Register(const WCHAR* text) {
  std::u16string canonical;
  NumberFormat* compiled = nullptr;
  if (!canonicalNumberFormatText(text, canonical, &compiled)) return nullptr;
  if (auto* node = m_map.find(canonical)) {
    _XNFRelease(compiled);
    return node->value.record;
  }
  return add(canonical, compiled);
}

NumberFormatRecord* NumberFormatTable::ImportNumberFormat(const NumberFormatRecord& foreign) {
  std::u16string text(foreign.text);
  if (auto* node = m_map.find(text)) return node->value.record;
  _XNFAddRef(foreign.compiled);
  return add(text, foreign.compiled);
}

HRESULT NumberFormatTable::Delete(const WCHAR* text) {
  std::u16string canonical;
  NumberFormat* compiled = nullptr;
  if (!canonicalNumberFormatText(text, canonical, &compiled)) return E_INVALIDARG;
  _XNFRelease(compiled);
  auto* node = m_map.find(canonical);
  if (node == nullptr) return E_INVALIDARG;
  NumberFormatRecord* record = node->value.record;
  NumberFormatRecord* fallback = m_default;
  m_pool.rebuildWhere([&](const CellFormat& f) { return f.numberFormat == record; },
                      [&](CellFormat& f) { f.numberFormat = fallback; });
  m_map.unlink(node);
  m_retired.emplace_back(record);
  m_order.erase(std::find(m_order.begin(), m_order.end(), record));
  return S_OK;
}

HRESULT NumberFormatTable::Next(NumberFormatRecord** record) {
  if (record == nullptr) return E_INVALIDARG;
  if (m_position < 0 || static_cast<std::size_t>(m_position) >= m_order.size()) {
    *record = nullptr;
    return E_FAIL;
  }
  *record = m_order[static_cast<std::size_t>(m_position++)];
  return S_OK;
}

HRESULT NumberFormatTable::Skip(INT n) {
  // Moved in 64 bits and held within the 32-bit range, so a far skip cannot
  // wrap round into a valid position.
  std::int64_t moved = std::int64_t{m_position} + n;
  m_position = static_cast<INT>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
  if (m_position < 0 || static_cast<std::size_t>(m_position) >= m_order.size()) return E_NOTIMPL;
  return S_OK;
}

void NumberFormatTable::clear() {
  m_map.clear();
  for (NumberFormatRecord* record : m_order) {
    _XNFRelease(record->compiled);
    delete record;
  }
  m_order.clear();
  for (auto& record : m_retired) _XNFRelease(record->compiled);
  m_retired.clear();
  m_default = nullptr;
  m_position = 0;
}

}  // namespace nyxcore
