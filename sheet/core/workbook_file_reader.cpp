#include "sheet/core/workbook_file_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/biff/biff_record_reader.h"
#include "formats/biff/biff_values.h"
#include "nyxalgo.h"
#include "platform/storage/storage.h"
#include "sheet/core/book_names.h"
#include "sheet/core/core_object.h"
#include "sheet/core/external_entry.h"

namespace nyxcore {
namespace {

using biff::BiffFailure;

constexpr WORD kBof = 0x0809;
constexpr WORD kEof = 0x000A;
constexpr WORD kBoundSheet = 0x0085;
constexpr WORD kExternSheet = 0x0017;
constexpr WORD kName = 0x0018;
constexpr WORD kSst = 0x00FC;
constexpr WORD kSupBook = 0x01AE;
constexpr WORD kIndex = 0x020B;
constexpr WORD kDbCell = 0x00D7;
constexpr WORD kRow = 0x0208;
constexpr WORD kFormula = 0x0006;
constexpr WORD kSharedFormula = 0x04BC;
constexpr WORD kString = 0x0207;
constexpr WORD kNumber = 0x0203;
constexpr WORD kRk = 0x027E;
constexpr WORD kMulRk = 0x00BD;
constexpr WORD kLabelSst = 0x00FD;
constexpr WORD kLabel = 0x0204;
constexpr WORD kBoolErr = 0x0205;
constexpr WORD kBlank = 0x0201;
constexpr WORD kMulBlank = 0x00BE;
constexpr WORD kDimensions = 0x0200;
constexpr WORD kTypedRecord = 0x0FFF;

WORD u16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD u32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

[[noreturn]] void fail() { throw BiffFailure{}; }

// The token error code of a BIFF error byte; a byte that is no error is #NULL!.
DWORD errorCode(BYTE error) {
  const DWORD code = biff::BiffErrorCode(error);
  return code != 0 ? code : kTokenErrorNull;
}

struct SheetEntry {
  std::u16string name;
  DWORD offset;
};

struct NameEntry {
  BYTE flags = 0;
  INT scope = -2;
  std::u16string name;
  ExecToken* definition = nullptr;
};

struct SheetReference {
  WORD supportingBook;
  SHORT firstSheet;
  SHORT lastSheet;
};

// Where a row's cell records start, and its columns.
struct RowSpot {
  DWORD cellStart;
  WORD firstColumn;
  WORD columnBound;
};

struct SheetRows {
  bool built = false;
  bool indexed = false;
  DWORD first = 0;
  DWORD bound = 0;
  std::unordered_map<DWORD, RowSpot> rows;
};

// What the cell-record parser found.
enum class Match { NotTheCell, Cell };

class WorkbookFileReader final : public ExternalEntryBase, public UsedRangeSource {
 public:
  WorkbookFileReader() = default;
  ~WorkbookFileReader() {
    DestroyEntry();
  }
  NYXCORE_COUNTED_UNKNOWN(WorkbookFileReader)

  HRESULT open(const WCHAR* path) {
    const WCHAR* name = path != nullptr ? path : u"";
    if (FAILED(StgOpenStorage(name, nullptr, STGM_READ | STGM_TRANSACTED, nullptr, 0, &m_storage)) ||
        m_storage == nullptr)
      return E_FAIL;
    IStream* file = nullptr;
    if (FAILED(m_storage->OpenStream(u"Workbook", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &file)) ||
        file == nullptr)
      return E_FAIL;
    const HRESULT opened = openStream(file);
    file->Release();
    return opened;
  }

  // Scans the globals of a "Workbook" stream. Cell lookups make many small
  // reads and seeks: they go to a copy of the stream in memory.
  HRESULT openStream(IStream* file) {
    if (FAILED(copyToMemory(file))) return E_FAIL;
    try {
      scanGlobals();
      m_rows.resize(m_sheets.size());
    } catch (const BiffFailure&) {
      return E_FAIL;
    } catch (const nyx_exception& e) {
      return e.code;
    } catch (...) {
      return E_FAIL;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetSheetCount(INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<INT>(m_sheets.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSheetName(INT index, const WCHAR** name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = nullptr;
    if (!validSheet(index)) return E_FAIL;
    *name = m_sheets[static_cast<std::size_t>(index)].name.c_str();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR* name, INT* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = -1;
    const std::u16string_view wanted = name != nullptr ? std::u16string_view(name) : std::u16string_view();
    for (std::size_t i = 0; i < m_sheets.size(); ++i)
      if (compareNamesNoCase(m_sheets[i].name, wanted) == 0) {
        *index = static_cast<INT>(i);
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetRowCount(INT sheet, INT* rows) override {
    if (rows == nullptr || !validSheet(sheet)) return E_INVALIDARG;
    *rows = 0;
    return reading([&] {
      enterSheet(sheet);
      for (;;) {
        if (!m_cursor.NextRecord() || m_cursor.id() == kEof) fail();
        if (m_cursor.id() != kIndex) continue;
        BYTE index[16];
        m_cursor.ReadRecordExact(index, 16);
        *rows = static_cast<INT>(u32(index + 8));
        return S_OK;
      }
    });
  }
  HRESULT STDMETHODCALLTYPE GetNameCount(INT* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = static_cast<INT>(m_names.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindName(INT scope, const WCHAR* name, DWORD, INT* index, INT) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = -1;
    const std::u16string_view wanted = name != nullptr ? std::u16string_view(name) : std::u16string_view();
    for (std::size_t i = 0; i < m_names.size(); ++i)
      if (m_names[i].scope == scope && compareNamesNoCase(m_names[i].name, wanted) == 0) {
        *index = static_cast<INT>(i);
        return S_OK;
      }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetNameInfo(INT index, INT* scope, const WCHAR** name, DWORD* flags) override {
    if (index < 0 || index >= static_cast<INT>(m_names.size())) return S_OK;
    const NameEntry& entry = m_names[static_cast<std::size_t>(index)];
    if (scope != nullptr) *scope = entry.scope;
    if (name != nullptr) *name = entry.name.c_str();
    if (flags != nullptr) *flags = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNameValueRaw(INT index, ExecToken** value) override {
    if (value == nullptr) return E_INVALIDARG;
    *value = nullptr;
    if (index >= 0 && index < static_cast<INT>(m_names.size()))
      *value = m_names[static_cast<std::size_t>(index)].definition;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCellValue(INT sheet, INT row, INT column, ExecToken** value) override {
    if (value == nullptr || !validSheet(sheet)) return E_INVALIDARG;
    *value = nullptr;
    dropValue();
    return reading([&] {
      m_value = findCell(sheet, static_cast<DWORD>(row), static_cast<WORD>(column));
      *value = m_value;
      return S_OK;
    });
  }
  void STDMETHODCALLTYPE DestroyEntry() override {
    dropValue();
    for (NameEntry& entry : m_names)
      if (entry.definition != nullptr) DestroyExecToken(std::exchange(entry.definition, nullptr));
    m_names.clear();
    m_sheets.clear();
    m_rows.clear();
    m_sstMarks.clear();
    if (m_stream != nullptr) std::exchange(m_stream, nullptr)->Release();
    if (m_storage != nullptr) std::exchange(m_storage, nullptr)->Release();
  }

  bool usedRange(INT sheet, UsedRange* range) override {
    if (!validSheet(sheet) || range == nullptr) return false;
    const HRESULT hr = reading([&] {
      enterSheet(sheet);
      bool haveIndex = false;
      UsedRange fromIndex;
      while (m_cursor.NextRecord() && m_cursor.id() != kEof) {
        if (m_cursor.id() == kIndex && !haveIndex) {
          BYTE index[16];
          m_cursor.ReadRecordExact(index, 16);
          haveIndex = true;
          fromIndex.firstRow = static_cast<INT>(u32(index + 4));
          fromIndex.lastRow = static_cast<INT>(u32(index + 8)) - 1;
          fromIndex.firstColumn = 0;
          fromIndex.lastColumn = 255;
        } else if (m_cursor.id() == kDimensions) {
          BYTE dimensions[12];
          m_cursor.ReadRecordExact(dimensions, 12);
          range->firstRow = static_cast<INT>(u32(dimensions));
          range->lastRow = static_cast<INT>(u32(dimensions + 4)) - 1;
          range->firstColumn = u16(dimensions + 8);
          range->lastColumn = static_cast<INT>(u16(dimensions + 10)) - 1;
          return S_OK;
        } else if (m_cursor.id() == kRow || m_cursor.id() == kDbCell) {
          break;  // cells begin: no DIMENSIONS comes
        }
      }
      if (!haveIndex) fail();
      *range = fromIndex;
      return S_OK;
    });
    if (SUCCEEDED(hr)) {
      range->lastRow = std::min(range->lastRow, 65535);
      range->lastColumn = std::min(range->lastColumn, 255);
    }
    return SUCCEEDED(hr);
  }

 private:
  HRESULT copyToMemory(IStream* file) {
    STATSTG info{};
    if (FAILED(file->Stat(&info, STATFLAG_NONAME)) || info.cbSize.QuadPart > 0x7FFFFFFF) return E_FAIL;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &m_stream)) || m_stream == nullptr) return E_FAIL;
    ULARGE_INTEGER size{};
    size.QuadPart = info.cbSize.QuadPart;
    if (FAILED(m_stream->SetSize(size))) return E_FAIL;
    std::vector<BYTE> chunk(1 << 16);
    for (;;) {
      ULONG got = 0;
      const HRESULT hr = file->Read(chunk.data(), static_cast<ULONG>(chunk.size()), &got);
      if (FAILED(hr)) return E_FAIL;
      if (got == 0) break;
      ULONG written = 0;
      if (FAILED(m_stream->Write(chunk.data(), got, &written)) || written != got) return E_FAIL;
    }
    LARGE_INTEGER zero{};
    return m_stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  }

  // Runs a reading operation: damaged data gives E_FAIL.
  template <class Body>
  HRESULT reading(Body&& body) {
    try {
      return body();
    } catch (const BiffFailure&) {
      return E_FAIL;
    } catch (const nyx_exception& e) {
      return e.code;
    } catch (...) {
      return E_FAIL;
    }
  }

  bool validSheet(INT sheet) const { return sheet >= 0 && sheet < static_cast<INT>(m_sheets.size()); }
  void dropValue() {
    if (m_value != nullptr) DestroyExecToken(std::exchange(m_value, nullptr));
  }

  void seekTo(DWORD offset) {
    m_cursor.Reset();
    if (!m_cursor.StreamSeekTo(offset)) fail();
  }
  void expectRecord(WORD id) {
    if (!m_cursor.NextRecord() || m_cursor.id() != id) fail();
  }
  // Positions the cursor after the sheet's BOF record.
  void enterSheet(INT sheet) {
    seekTo(m_sheets[static_cast<std::size_t>(sheet)].offset);
    expectRecord(kBof);
  }
  std::u16string unicodeString(UINT count, BYTE flags) {
    std::u16string text;
    if (FAILED(biff::ReadBiffUnicodeString(m_cursor, text, count, flags))) fail();
    return text;
  }

  void scanGlobals() {
    seekTo(0);
    expectRecord(kBof);
    BYTE bof[16];
    m_cursor.ReadRecordExact(bof, 16);
    while (m_cursor.NextRecord() && m_cursor.id() != kEof) {
      switch (m_cursor.id()) {
        case kBoundSheet: readBoundSheet(); break;
        case kExternSheet: readExternSheet(); break;
        case kName: readName(); break;
        case kSst: m_sstOffset = m_cursor.dataPos() != -1 ? m_cursor.dataPos() - 4 : -5; break;
        case kSupBook:
          if (m_cursor.length() <= 4) m_ownFound = true;
          else if (!m_ownFound) ++m_ownIndex;
          break;
        default: break;
      }
    }
  }

  void readBoundSheet() {
    BYTE head[8];
    m_cursor.ReadRecordExact(head, 8);
    const BYTE type = head[5];
    if (type > 2) return;  // macro modules and other kinds are not sheets here
    SheetEntry entry{unicodeString(head[6], head[7]), u32(head)};
    m_sheets.push_back(std::move(entry));
  }

  void readExternSheet() {
    BYTE count[2];
    m_cursor.ReadRecordExact(count, 2);
    const WORD n = u16(count);
    m_references.reserve(m_references.size() + n);
    for (WORD i = 0; i < n; ++i) {
      BYTE entry[6];
      m_cursor.ReadRecordExact(entry, 6);
      m_references.push_back({u16(entry), static_cast<SHORT>(u16(entry + 2)), static_cast<SHORT>(u16(entry + 4))});
    }
  }

  void readName() {
    BYTE head[15];
    m_cursor.ReadRecordExact(head, 15);
    const WORD options = u16(head);
    const WORD formulaLength = u16(head + 4);
    const WORD sheetNumber = u16(head + 8);
    NameEntry entry;
    entry.name = unicodeString(head[3], head[14]);
    entry.scope = sheetNumber == 0 ? -2 : static_cast<INT>(sheetNumber) - 1;
    if ((options & 0x20) == 0 && formulaLength > 0) entry.definition = nameDefinition();
    m_names.push_back(std::move(entry));
  }

  // The StRef token of a name whose formula is one 3-D reference into this
  // book; null for anything else.
  ExecToken* nameDefinition() {
    BYTE ptg = 0;
    m_cursor.ReadRecordExact(&ptg, 1);
    const bool cell = ptg == 0x3A || ptg == 0x5A || ptg == 0x7A;
    const bool area = ptg == 0x3B || ptg == 0x5B || ptg == 0x7B;
    if (!cell && !area) return nullptr;
    BYTE body[10];
    m_cursor.ReadRecordExact(body, cell ? 6 : 10);
    const WORD index = u16(body);
    if (index >= m_references.size() || m_references[index].supportingBook != m_ownIndex) return nullptr;
    const SheetReference& ref = m_references[index];
    ExecToken* token = nullptr;
    const HRESULT hr = cell ? biff::BuildRef3dToken(body, 0, ref.firstSheet, ref.lastSheet, &token, 1)
                            : biff::BuildArea3dToken(body, 0, ref.firstSheet, ref.lastSheet, &token, 1);
    if (FAILED(hr)) raise(hr);
    return token;
  }

  ExecToken* findCell(INT sheet, DWORD row, WORD column) {
    const SheetRows& rows = rowsOf(sheet);
    if (!rows.indexed) {
      // No index: every record of the sheet in turn.
      enterSheet(sheet);
      while (m_cursor.NextRecord() && m_cursor.id() != kEof) {
        ExecToken* token = nullptr;
        if (parseCell(row, column, &token) == Match::Cell) return token;
      }
      return nullptr;
    }
    if (row < rows.first || row >= rows.bound) return nullptr;
    const auto spot = rows.rows.find(row);
    if (spot == rows.rows.end()) return nullptr;
    if (column < spot->second.firstColumn || column >= spot->second.columnBound) return nullptr;
    seekTo(spot->second.cellStart);
    while (m_cursor.NextRecord() && m_cursor.id() != kDbCell && m_cursor.id() != kEof) {
      ExecToken* token = nullptr;
      if (parseCell(row, column, &token) == Match::Cell) return token;
    }
    return nullptr;
  }

  // The rows of a sheet as its INDEX and DBCELL records give them, read once.
  const SheetRows& rowsOf(INT sheet) {
    SheetRows& rows = m_rows[static_cast<std::size_t>(sheet)];
    if (rows.built) return rows;
    SheetRows made;
    enterSheet(sheet);
    BYTE bof[16];
    m_cursor.ReadRecordExact(bof, 16);
    BYTE next[4];
    if (m_cursor.PeekNextHeader(next) && u16(next) == kIndex) {
      expectRecord(kIndex);
      BYTE index[16];
      m_cursor.ReadRecordExact(index, 16);
      made.indexed = true;
      made.first = u32(index + 4);
      made.bound = u32(index + 8);
      const UINT blocks = m_cursor.length() >= 16 ? (m_cursor.length() - 16u) / 4u : 0u;
      std::vector<BYTE> offsets(static_cast<std::size_t>(blocks) * 4);
      if (blocks > 0) m_cursor.ReadRecordExact(offsets.data(), blocks * 4);
      for (UINT b = 0; b < blocks; ++b) indexBlock(u32(offsets.data() + 4 * b), made);
    }
    made.built = true;
    rows = std::move(made);
    return rows;
  }

  // Adds the rows of the block of one DBCELL record: where each row's first
  // cell record starts (the end of the block's first ROW record plus the
  // DBCELL offsets up to the row's own) and its column bounds.
  void indexBlock(DWORD dbcell, SheetRows& rows) {
    seekTo(dbcell);
    expectRecord(kDbCell);
    if (m_cursor.length() < 4) fail();
    BYTE back[4];
    m_cursor.ReadRecordExact(back, 4);
    const UINT count = (m_cursor.length() - 4u) / 2u;
    std::vector<BYTE> cellOffsets(static_cast<std::size_t>(count) * 2);
    if (count > 0) m_cursor.ReadRecordExact(cellOffsets.data(), count * 2);
    const DWORD header = static_cast<DWORD>(m_cursor.dataPos()) - 4;
    if (u32(back) > header) fail();
    seekTo(header - u32(back));
    DWORD cellStart = 0;
    for (UINT i = 0; i < count; ++i) {
      expectRecord(kRow);
      BYTE record[16];
      m_cursor.ReadRecordExact(record, 16);
      if (i == 0) cellStart = static_cast<DWORD>(m_cursor.dataPos()) + m_cursor.length();
      cellStart += u16(cellOffsets.data() + 2 * i);
      rows.rows.emplace(u16(record), RowSpot{cellStart, u16(record + 2), u16(record + 4)});
    }
  }

  // Reads the current record as a cell record; Cell with the value (or null)
  // when it is the wanted cell.
  Match parseCell(DWORD row, WORD column, ExecToken** token) {
    *token = nullptr;
    WORD id = m_cursor.id();
    if (id == kTypedRecord) {
      BYTE type[2];
      m_cursor.ReadRecordExact(type, 2);
      id = u16(type);
    }
    auto at = [&](const BYTE* p) { return u16(p) == row && u16(p + 2) == column; };
    switch (id) {
      case kFormula: {
        BYTE f[22];
        m_cursor.ReadRecordExact(f, 22);
        if (!at(f)) return Match::NotTheCell;
        const BYTE* result = f + 6;
        if (u16(result + 6) != 0xFFFF) {
          make(CreateDblToken(readDouble(result), token));
          return Match::Cell;
        }
        switch (result[0]) {
          case 0: *token = formulaString(); break;
          case 1: make(CreateBoolToken(result[2] != 0, token)); break;
          case 2: make(CreateErrorToken(errorCode(result[2]), token)); break;
          default: break;
        }
        return Match::Cell;
      }
      case kNumber: {
        BYTE n[14];
        m_cursor.ReadRecordExact(n, 14);
        if (!at(n)) return Match::NotTheCell;
        make(CreateDblToken(readDouble(n + 6), token));
        return Match::Cell;
      }
      case kRk: {
        BYTE r[10];
        m_cursor.ReadRecordExact(r, 10);
        if (!at(r)) return Match::NotTheCell;
        make(CreateDblToken(biff::DecodeRk(u32(r + 6)), token));
        return Match::Cell;
      }
      case kMulRk: {
        BYTE h[4];
        m_cursor.ReadRecordExact(h, 4);
        const WORD first = u16(h + 2);
        const UINT count = m_cursor.length() >= 6 ? (m_cursor.length() - 6u) / 6u : 0u;
        if (u16(h) != row || column < first || column >= first + count) return Match::NotTheCell;
        skipInRecord(static_cast<LONG>(column - first) * 6);
        BYTE entry[6];
        m_cursor.ReadRecordExact(entry, 6);
        make(CreateDblToken(biff::DecodeRk(u32(entry + 2)), token));
        return Match::Cell;
      }
      case kLabelSst: {
        BYTE l[10];
        m_cursor.ReadRecordExact(l, 10);
        if (!at(l)) return Match::NotTheCell;
        const std::u16string text = sharedString(static_cast<LONG>(u32(l + 6)));
        make(CreateStrToken(text.c_str(), token));
        return Match::Cell;
      }
      case kLabel: {
        BYTE l[9];
        m_cursor.ReadRecordExact(l, 9);
        if (!at(l)) return Match::NotTheCell;
        const std::u16string text = unicodeString(u16(l + 6), l[8]);
        make(CreateStrToken(text.c_str(), token));
        return Match::Cell;
      }
      case kBoolErr: {
        BYTE b[8];
        m_cursor.ReadRecordExact(b, 8);
        if (!at(b)) return Match::NotTheCell;
        if (b[7] == 0) make(CreateBoolToken(b[6] != 0, token));
        else make(CreateErrorToken(errorCode(b[6]), token));
        return Match::Cell;
      }
      case kBlank: {
        BYTE b[6];
        m_cursor.ReadRecordExact(b, 6);
        return at(b) ? Match::Cell : Match::NotTheCell;
      }
      case kMulBlank: {
        if (m_cursor.length() < 6) fail();
        BYTE h[4];
        m_cursor.ReadRecordExact(h, 4);
        skipInRecord(m_cursor.left() - 2);
        BYTE last[2];
        m_cursor.ReadRecordExact(last, 2);
        return u16(h) == row && column >= u16(h + 2) && column <= u16(last) ? Match::Cell : Match::NotTheCell;
      }
      default:
        return Match::NotTheCell;
    }
  }

  static double readDouble(const BYTE* p) {
    const unsigned long long bits = static_cast<unsigned long long>(u32(p)) |
                                    (static_cast<unsigned long long>(u32(p + 4)) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  static void make(HRESULT hr) {
    if (FAILED(hr)) raise(hr);
  }
  void skipInRecord(LONG count) {
    if (count < 0 || count > m_cursor.left()) fail();
    m_cursor.SkipRecordBytes(count);
  }

  // The STRING record after a formula (one SHARED FORMULA may come between).
  ExecToken* formulaString() {
    if (!m_cursor.NextRecord()) fail();
    if (m_cursor.id() == kSharedFormula && !m_cursor.NextRecord()) fail();
    if (m_cursor.id() != kString) fail();
    BYTE h[3];
    m_cursor.ReadRecordExact(h, 3);
    const std::u16string text = unicodeString(u16(h), h[2]);
    ExecToken* token = nullptr;
    make(CreateStrToken(text.c_str(), &token));
    return token;
  }

  // One string of the shared-string table; the cursor and the stream come
  // back to where they were.
  std::u16string sharedString(LONG index) {
    if (m_sstOffset <= 0) fail();
    const biff::BiffRecordReader saved = m_cursor;
    const LONG position = m_cursor.StreamTell();
    if (position == -1) fail();
    seekTo(static_cast<DWORD>(m_sstOffset));
    expectRecord(kSst);
    BYTE counts[8];
    m_cursor.ReadRecordExact(counts, 8);
    if (index < 0 || static_cast<DWORD>(index) >= u32(counts + 4)) fail();
    // Start from the nearest remembered string start at or before index.
    if (m_sstMarks.empty()) m_sstMarks.push_back({m_cursor, m_cursor.StreamTell()});
    const std::size_t mark = std::min(static_cast<std::size_t>(index / kSstStride), m_sstMarks.size() - 1);
    m_cursor = m_sstMarks[mark].cursor;
    if (m_sstMarks[mark].position == -1 || !m_cursor.StreamSeekTo(static_cast<DWORD>(m_sstMarks[mark].position)))
      fail();
    for (LONG i = static_cast<LONG>(mark) * kSstStride; i < index; ++i) {
      skipString();
      if ((i + 1) % kSstStride == 0 && static_cast<std::size_t>((i + 1) / kSstStride) == m_sstMarks.size())
        m_sstMarks.push_back({m_cursor, m_cursor.StreamTell()});
    }
    BYTE h[3];
    m_cursor.ReadRecordBytesContinued(h, 3);
    std::u16string text = unicodeString(u16(h), h[2]);
    m_cursor = saved;
    if (!m_cursor.StreamSeekTo(static_cast<DWORD>(position))) fail();
    return text;
  }

  // Skips one string of the table: header, characters (a new option byte at
  // each continuation), rich-text runs and extension.
  void skipString() {
    BYTE h[3];
    m_cursor.ReadRecordBytesContinued(h, 3);
    UINT remaining = u16(h);
    BYTE option = h[2];
    DWORD runs = 0;
    DWORD extension = 0;
    if ((option & 0x08) != 0) {
      BYTE b[2];
      m_cursor.ReadRecordBytesContinued(b, 2);
      runs = u16(b);
    }
    if ((option & 0x04) != 0) {
      BYTE b[4];
      m_cursor.ReadRecordBytesContinued(b, 4);
      extension = u32(b);
    }
    bool first = true;
    while (remaining > 0) {
      if (!first) {
        if (!m_cursor.NextRecord() || m_cursor.id() != biff::kRecordContinue) fail();
        m_cursor.ReadRecordExact(&option, 1);
      }
      first = false;
      const UINT width = (option & 0x01) != 0 ? 2 : 1;
      const UINT take = std::min(static_cast<UINT>(std::max<LONG>(m_cursor.left(), 0)) / width, remaining);
      m_cursor.SkipRecordBytes(static_cast<LONG>(take * width));
      remaining -= take;
    }
    const unsigned long long tail = static_cast<unsigned long long>(runs) * 4 + extension;
    if (tail > 0x7FFFFFFF) fail();
    if (tail > 0) m_cursor.SkipRecordBytes(static_cast<LONG>(tail));
  }

  // Where every kSstStride-th shared string starts, found while skipping, so
  // that a lookup skips fewer than kSstStride strings once the table was
  // walked up to it.
  struct SstMark {
    biff::BiffRecordReader cursor;
    LONG position;
  };
  static constexpr LONG kSstStride = 64;

  IStorage* m_storage = nullptr;
  IStream* m_stream = nullptr;
  std::vector<SstMark> m_sstMarks;
  biff::BiffRecordReader m_cursor{&m_stream};
  LONG m_sstOffset = 0;
  bool m_ownFound = false;
  WORD m_ownIndex = 0;
  ExecToken* m_value = nullptr;
  std::vector<SheetEntry> m_sheets;
  std::vector<SheetRows> m_rows;  // one per sheet
  std::vector<NameEntry> m_names;
  std::vector<SheetReference> m_references;
};

}  // namespace

namespace {

// A new reader (count 1) opened by open; nothing is handed out on failure.
template <class Open>
HRESULT makeReader(INYX_ExternalBook** reader, Open&& open) {
  *reader = nullptr;
  return guarded([&] {
    WorkbookFileReader* made = createCounted<WorkbookFileReader>();
    const HRESULT hr = open(made);
    if (FAILED(hr)) {
      made->Release();
      return hr;
    }
    *reader = made;
    return hr;
  });
}

}  // namespace

HRESULT OpenWorkbookFileReader(const WCHAR* path, INYX_ExternalBook** reader) {
  if (reader == nullptr) return E_INVALIDARG;
  return makeReader(reader, [&](WorkbookFileReader* made) { return made->open(path); });
}

HRESULT OpenWorkbookStreamReader(IStream* stream, INYX_ExternalBook** reader) {
  if (reader == nullptr || stream == nullptr) return E_INVALIDARG;
  return makeReader(reader, [&](WorkbookFileReader* made) { return made->openStream(stream); });
}

bool WorkbookFileUsedRange(INYX_ExternalBook* reader, INT sheet, UsedRange* range) {
  return dynamic_cast<WorkbookFileReader*>(reader) != nullptr && EntryUsedRange(reader, sheet, range);
}

}  // namespace nyxcore
