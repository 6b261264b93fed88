#pragma once

// Builds property-set stream bytes for tests: one section of typed values,
// laid out little-endian field by field.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/property_set.h"

namespace platform::testing {

class PropertySetBuilder {
 public:
  void addI4(PROPID id, int32_t value) {
    std::vector<uint8_t> v;
    put16(v, 3);
    put16(v, 0);
    put32(v, static_cast<uint32_t>(value));
    m_values.emplace_back(id, v);
  }
  void addString(PROPID id, const std::string& text) {
    std::vector<uint8_t> v;
    put16(v, 30);
    put16(v, 0);
    put32(v, static_cast<uint32_t>(text.size() + 1));
    v.insert(v.end(), text.begin(), text.end());
    v.push_back(0);
    pad(v);
    m_values.emplace_back(id, v);
  }
  // VT_CF with tag -1 and the given clipboard format and data.
  void addClipboard(PROPID id, uint32_t format, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> v;
    put16(v, 71);
    put16(v, 0);
    put32(v, static_cast<uint32_t>(8 + data.size()));
    put32(v, 0xFFFFFFFFu);
    put32(v, format);
    v.insert(v.end(), data.begin(), data.end());
    pad(v);
    m_values.emplace_back(id, v);
  }
  std::vector<uint8_t> bytes(const GUID& fmtid) const {
    std::vector<uint8_t> section;
    const uint32_t count = static_cast<uint32_t>(m_values.size());
    uint32_t at = 8 + count * 8;
    std::vector<uint8_t> table, values;
    for (const auto& [id, value] : m_values) {
      put32(table, id);
      put32(table, at);
      values.insert(values.end(), value.begin(), value.end());
      at += static_cast<uint32_t>(value.size());
    }
    put32(section, at);
    put32(section, count);
    section.insert(section.end(), table.begin(), table.end());
    section.insert(section.end(), values.begin(), values.end());
    std::vector<uint8_t> out;
    put16(out, 0xFFFE);
    put16(out, 0);
    put32(out, 0x00020006);
    for (int i = 0; i < 16; ++i) out.push_back(0);
    put32(out, 1);
    put32(out, fmtid.Data1);
    put16(out, fmtid.Data2);
    put16(out, fmtid.Data3);
    out.insert(out.end(), fmtid.Data4, fmtid.Data4 + 8);
    put32(out, 48);
    out.insert(out.end(), section.begin(), section.end());
    return out;
  }

  static void put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  }
  static void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  }

 private:
  static void pad(std::vector<uint8_t>& v) {
    while (v.size() % 4) v.push_back(0);
  }
  std::vector<std::pair<PROPID, std::vector<uint8_t>>> m_values;
};

}  // namespace platform::testing
