#pragma once

// Builds the "Workbook" stream of a small BIFF8 file for the reader's tests,
// with correct sheet offsets, row blocks and DBCELL offsets, and stores it in
// a compound file.

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/storage/storage.h"

namespace nyxcore::testing {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
inline void put32(Bytes& out, unsigned v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
inline void putDouble(Bytes& out, double value) {
  unsigned long long bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  put32(out, static_cast<unsigned>(bits & 0xFFFFFFFF));
  put32(out, static_cast<unsigned>(bits >> 32));
}
inline Bytes record(unsigned id, const Bytes& data) {
  Bytes out;
  put16(out, id);
  put16(out, static_cast<unsigned>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}
inline void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }
// An 8-bit string body: count, option 0, the characters.
inline Bytes text8(const std::string& text) {
  Bytes out;
  put16(out, static_cast<unsigned>(text.size()));
  out.push_back(0);
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

inline Bytes bof() {
  Bytes data;
  put16(data, 0x0600);
  put16(data, 0x0005);
  data.resize(16, 0);
  return record(0x0809, data);
}
inline Bytes eof() { return record(0x000A, {}); }

// Cell records.
inline Bytes cellHead(unsigned row, unsigned column) {
  Bytes data;
  put16(data, row);
  put16(data, column);
  put16(data, 15);
  return data;
}
inline Bytes number(unsigned row, unsigned column, double value) {
  Bytes data = cellHead(row, column);
  putDouble(data, value);
  return record(0x0203, data);
}
inline Bytes rk(unsigned row, unsigned column, unsigned value) {
  Bytes data = cellHead(row, column);
  put32(data, value);
  return record(0x027E, data);
}
inline Bytes labelSst(unsigned row, unsigned column, unsigned index) {
  Bytes data = cellHead(row, column);
  put32(data, index);
  return record(0x00FD, data);
}
inline Bytes label(unsigned row, unsigned column, const std::string& text) {
  Bytes data = cellHead(row, column);
  append(data, text8(text));
  return record(0x0204, data);
}
inline Bytes blank(unsigned row, unsigned column) { return record(0x0201, cellHead(row, column)); }
inline Bytes boolErr(unsigned row, unsigned column, unsigned value, unsigned isError) {
  Bytes data = cellHead(row, column);
  data.push_back(static_cast<unsigned char>(value));
  data.push_back(static_cast<unsigned char>(isError));
  return record(0x0205, data);
}
// A formula cell with a special result {type, value byte} (0xFFFF tail) or a
// number.
inline Bytes formulaSpecial(unsigned row, unsigned column, unsigned type, unsigned value) {
  Bytes data = cellHead(row, column);
  Bytes result{static_cast<unsigned char>(type), 0, static_cast<unsigned char>(value), 0, 0, 0, 0xFF, 0xFF};
  append(data, result);
  put16(data, 0);
  put32(data, 0);
  put16(data, 0);  // empty formula
  return record(0x0006, data);
}
inline Bytes formulaNumber(unsigned row, unsigned column, double value) {
  Bytes data = cellHead(row, column);
  putDouble(data, value);
  put16(data, 0);
  put32(data, 0);
  put16(data, 0);
  return record(0x0006, data);
}
inline Bytes stringRecord(const std::string& text) { return record(0x0207, text8(text)); }
inline Bytes mulRk(unsigned row, unsigned first, const std::vector<unsigned>& values) {
  Bytes data;
  put16(data, row);
  put16(data, first);
  for (unsigned v : values) {
    put16(data, 15);
    put32(data, v);
  }
  put16(data, first + static_cast<unsigned>(values.size()) - 1);
  return record(0x00BD, data);
}

// One sheet: cell records by row, written with an INDEX and DBCELL blocks of
// up to 32 rows (or without an index when asked).
struct SheetSpec {
  std::string name;
  unsigned type = 0;  // 0 worksheet, 2 chart, 6 module
  std::map<unsigned, Bytes> rows;  // row -> its cell records, in column order
  bool withIndex = true;
  bool withDimensions = true;
};

inline Bytes buildSheet(const SheetSpec& sheet, unsigned base) {
  Bytes out = bof();
  if (sheet.rows.empty() || !sheet.withIndex) {
    if (sheet.withDimensions && !sheet.rows.empty()) {
      Bytes dims;
      put32(dims, sheet.rows.begin()->first);
      put32(dims, sheet.rows.rbegin()->first + 1);
      put16(dims, 0);
      put16(dims, 8);
      put16(dims, 0);
      append(out, record(0x0200, dims));
    }
    for (const auto& [row, cells] : sheet.rows) append(out, cells);
    append(out, eof());
    return out;
  }
  std::vector<std::vector<unsigned>> blocks;
  for (const auto& [row, cells] : sheet.rows) {
    if (blocks.empty() || blocks.back().size() == 32) blocks.emplace_back();
    blocks.back().push_back(row);
  }
  const unsigned indexAt = static_cast<unsigned>(out.size());
  Bytes index;
  put32(index, 0);
  put32(index, sheet.rows.begin()->first);
  put32(index, sheet.rows.rbegin()->first + 1);
  put32(index, 0);
  for (std::size_t i = 0; i < blocks.size(); ++i) put32(index, 0);
  append(out, record(0x020B, index));
  if (sheet.withDimensions) {
    Bytes dims;
    put32(dims, sheet.rows.begin()->first);
    put32(dims, sheet.rows.rbegin()->first + 1);
    put16(dims, 0);
    put16(dims, 8);
    put16(dims, 0);
    append(out, record(0x0200, dims));
  }
  std::vector<unsigned> dbcells;
  for (const auto& block : blocks) {
    const unsigned firstRow = static_cast<unsigned>(out.size());
    for (unsigned row : block) {
      Bytes data;
      put16(data, row);
      put16(data, 0);
      put16(data, 8);
      data.resize(16, 0);
      append(out, record(0x0208, data));
    }
    unsigned previous = firstRow + 20;  // end of the first ROW record
    Bytes offsets;
    for (unsigned row : block) {
      const unsigned start = static_cast<unsigned>(out.size());
      put16(offsets, start - previous);
      previous = start;
      append(out, sheet.rows.at(row));
    }
    const unsigned dbcell = static_cast<unsigned>(out.size());
    Bytes data;
    put32(data, dbcell - firstRow);
    append(data, offsets);
    append(out, record(0x00D7, data));
    dbcells.push_back(base + dbcell);
  }
  for (std::size_t i = 0; i < dbcells.size(); ++i) {
    const std::size_t at = indexAt + 4 + 16 + 4 * i;
    for (int b = 0; b < 4; ++b) out[at + b] = static_cast<unsigned char>((dbcells[i] >> (8 * b)) & 0xFF);
  }
  append(out, eof());
  return out;
}

struct NameSpec {
  std::string name;
  unsigned options = 0;
  unsigned sheetNumber = 0;
  Bytes formula;
};

struct WorkbookSpec {
  std::vector<SheetSpec> sheets;
  std::vector<NameSpec> names;
  std::vector<std::string> strings;  // the shared-string table
  // {supporting book, first sheet, last sheet}
  std::vector<std::array<unsigned, 3>> references;
  unsigned foreignBooksFirst = 0;  // SUPBOOK records of other books before the own one
  Bytes sstOverride;               // replaces the SST record (and its CONTINUEs) when set
};

inline Bytes buildGlobals(const WorkbookSpec& spec, const std::vector<unsigned>& offsets) {
  Bytes out = bof();
  for (unsigned i = 0; i < spec.foreignBooksFirst; ++i) {
    Bytes data;
    put16(data, 1);
    append(data, text8("other.xls"));
    append(out, record(0x01AE, data));
  }
  Bytes self;
  put16(self, static_cast<unsigned>(spec.sheets.size()));
  put16(self, 0x0401);
  append(out, record(0x01AE, self));
  if (!spec.references.empty()) {
    Bytes data;
    put16(data, static_cast<unsigned>(spec.references.size()));
    for (const auto& r : spec.references) {
      put16(data, r[0]);
      put16(data, r[1]);
      put16(data, r[2]);
    }
    append(out, record(0x0017, data));
  }
  for (const NameSpec& n : spec.names) {
    Bytes data;
    put16(data, n.options);
    data.push_back(0);
    data.push_back(static_cast<unsigned char>(n.name.size()));
    put16(data, static_cast<unsigned>(n.formula.size()));
    put16(data, 0);
    put16(data, n.sheetNumber);
    data.insert(data.end(), {0, 0, 0, 0});
    data.push_back(0);
    data.insert(data.end(), n.name.begin(), n.name.end());
    append(data, n.formula);
    append(out, record(0x0018, data));
  }
  for (std::size_t i = 0; i < spec.sheets.size(); ++i) {
    const SheetSpec& s = spec.sheets[i];
    Bytes data;
    put32(data, offsets.empty() ? 0 : offsets[i]);
    data.push_back(0);
    data.push_back(static_cast<unsigned char>(s.type));
    data.push_back(static_cast<unsigned char>(s.name.size()));
    data.push_back(0);
    data.insert(data.end(), s.name.begin(), s.name.end());
    append(out, record(0x0085, data));
  }
  if (!spec.sstOverride.empty()) {
    append(out, spec.sstOverride);
  } else if (!spec.strings.empty()) {
    Bytes data;
    put32(data, static_cast<unsigned>(spec.strings.size()));
    put32(data, static_cast<unsigned>(spec.strings.size()));
    for (const std::string& s : spec.strings) append(data, text8(s));
    append(out, record(0x00FC, data));
  }
  append(out, eof());
  return out;
}

inline Bytes buildWorkbook(const WorkbookSpec& spec) {
  const std::size_t globalsSize = buildGlobals(spec, {}).size();
  std::vector<unsigned> offsets;
  Bytes sheets;
  for (const SheetSpec& s : spec.sheets) {
    const unsigned at = static_cast<unsigned>(globalsSize + sheets.size());
    offsets.push_back(at);
    append(sheets, buildSheet(s, at));
  }
  Bytes out = buildGlobals(spec, offsets);
  append(out, sheets);
  return out;
}

// Writes a compound file at path with the given streams.
inline bool writeCompoundFile(const std::string& path, const std::vector<std::pair<std::u16string, Bytes>>& streams,
                              const CLSID* classId = nullptr) {
  IStorage* storage = nullptr;
  const std::u16string wide = platform::fromUtf8(path);
  if (FAILED(StgCreateDocfile(wide.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage)))
    return false;
  bool ok = true;
  if (classId != nullptr) ok = SUCCEEDED(storage->SetClass(*classId));
  for (const auto& [name, bytes] : streams) {
    IStream* stream = nullptr;
    if (FAILED(storage->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     &stream))) {
      ok = false;
      continue;
    }
    ULONG written = 0;
    if (!bytes.empty()) ok = ok && SUCCEEDED(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written));
    stream->Release();
  }
  ok = ok && SUCCEEDED(storage->Commit(0));
  storage->Release();
  return ok;
}

}  // namespace nyxcore::testing
