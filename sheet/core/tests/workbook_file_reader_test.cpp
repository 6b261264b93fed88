#include "sheet/core/workbook_file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "nyxalgo.h"
#include "platform/base/codepage.h"
#include "sheet/core/tests/biff_workbook_builder.h"

namespace nyxcore {
namespace {

using namespace testing;

// A scratch folder removed with the test.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/nyxcore-reader-XXXXXX";
    m_path = ::mkdtemp(pattern);
  }
  ~ScratchFolder() { std::filesystem::remove_all(m_path); }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

struct Reader {
  INYX_ExternalBook* book = nullptr;
  HRESULT opened = E_FAIL;
  explicit Reader(const std::string& path) {
    const std::u16string wide = platform::fromUtf8(path);
    opened = OpenWorkbookFileReader(wide.c_str(), &book);
  }
  ~Reader() {
    if (book != nullptr) book->Release();
  }
};

std::string write(const ScratchFolder& folder, const std::string& name, const Bytes& workbook) {
  const std::string path = folder.file(name);
  EXPECT_TRUE(writeCompoundFile(path, {{u"Workbook", workbook}}));
  return path;
}

INT wordAt(const ExecToken* token, size_t offset) {
  INT value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(token) + offset, sizeof value);
  return value;
}

double numberOf(const ExecToken* token) {
  double value = -12345;
  EXPECT_EQ(token->header & kTokenTypeMask, kTokenTypeDbl);
  GetDblTokenValue(token, &value);
  return value;
}

std::u16string text(const ExecToken* token) {
  EXPECT_EQ(token->header & kTokenTypeMask, kTokenTypeStr);
  BSTR value = nullptr;
  GetStrTokenValue(token, &value);
  return value != nullptr ? std::u16string(value) : std::u16string();  // borrowed
}

Bytes threeD(unsigned ptg, unsigned index, unsigned row, unsigned column) {
  Bytes f{static_cast<unsigned char>(ptg)};
  put16(f, index);
  put16(f, row);
  put16(f, column);
  return f;
}

TEST(WorkbookFileReader, StreamNotStartingWithBofDoesNotOpen) {
  ScratchFolder folder;
  Bytes bytes = eof();
  append(bytes, bof());
  Reader reader(write(folder, "x.xls", bytes));
  EXPECT_EQ(reader.opened, E_FAIL);
  EXPECT_EQ(reader.book, nullptr);
  Reader missing(folder.file("missing.xls"));
  EXPECT_EQ(missing.opened, E_FAIL);
  const std::string noStream = folder.file("other.xls");
  ASSERT_TRUE(writeCompoundFile(noStream, {{u"Book", bof()}}));
  EXPECT_EQ(Reader(noStream).opened, E_FAIL);
}

TEST(WorkbookFileReader, ListsWorksheetsAndChartsNotModules) {
  ScratchFolder folder;
  WorkbookSpec spec;
  spec.sheets = {{"Sheet1"}, {"Chart1", 2}, {"Module1", 6}, {"Last"}};
  Reader reader(write(folder, "x.xls", buildWorkbook(spec)));
  ASSERT_EQ(reader.opened, S_OK);
  INT count = 0;
  reader.book->GetSheetCount(&count);
  EXPECT_EQ(count, 3);
  const WCHAR* name = nullptr;
  EXPECT_EQ(reader.book->GetSheetName(1, &name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Chart1");
  EXPECT_EQ(reader.book->GetSheetName(3, &name), E_FAIL);
  EXPECT_EQ(name, nullptr);
  INT index = 7;
  EXPECT_EQ(reader.book->FindSheet(u"SHEET1", &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(reader.book->FindSheet(u"Module1", &index), E_FAIL);
  EXPECT_EQ(index, -1);
  // Slots a reader does not answer.
  EXPECT_EQ(reader.book->Lock(), E_ACCESSDENIED);
  EXPECT_EQ(reader.book->SetCellValue(0, 0, 0, nullptr), E_ACCESSDENIED);
}

TEST(WorkbookFileReader, NamesBecomeReferencesIntoTheOwnBook) {
  ScratchFolder folder;
  WorkbookSpec spec;
  spec.sheets = {{"Sheet1"}, {"Sheet2"}, {"Sheet3"}};
  spec.foreignBooksFirst = 1;                       // the own book is SUPBOOK 1
  spec.references = {{1, 0, 2}, {0, 0, 0}, {1, 1, 1}};
  Bytes area{0x3B};
  put16(area, 2);
  put16(area, 0);
  put16(area, 9);
  put16(area, 0x0002);
  put16(area, 0x0003);
  spec.names = {
      {"Across", 0, 0, threeD(0x3A, 0, 1, 0x0001)},   // Sheet1:Sheet3!$B$2
      {"Local", 0, 3, threeD(0x5A, 2, 4, 0xC002)},    // Sheet2!C5, relative
      {"Foreign", 0, 0, threeD(0x3A, 1, 0, 0)},       // another book
      {"Builtin", 0x20, 1, threeD(0x3A, 0, 0, 0)},
      {"Empty", 0, 0, {}},
      {"Block", 0, 0, area},
      {"Outside", 0, 0, threeD(0x3A, 9, 0, 0)},       // index past the references
  };
  Reader reader(write(folder, "x.xls", buildWorkbook(spec)));
  ASSERT_EQ(reader.opened, S_OK);
  INT count = 0;
  reader.book->GetNameCount(&count);
  ASSERT_EQ(count, 7);

  struct Case {
    INT index;
    INT scope;
    bool defined;
  } cases[] = {{0, -2, true}, {1, 2, true}, {2, -2, false}, {3, 0, false}, {4, -2, false}, {5, -2, true}, {6, -2, false}};
  for (const Case& c : cases) {
    INT scope = 99;
    const WCHAR* name = nullptr;
    DWORD flags = 7;
    EXPECT_EQ(reader.book->GetNameInfo(c.index, &scope, &name, &flags), S_OK);
    EXPECT_EQ(scope, c.scope) << c.index;
    EXPECT_EQ(flags, 0u);
    ExecToken* value = nullptr;
    EXPECT_EQ(reader.book->GetNameValueRaw(c.index, &value), S_OK);
    EXPECT_EQ(value != nullptr, c.defined) << c.index;
  }
  ExecToken* across = nullptr;
  reader.book->GetNameValueRaw(0, &across);
  EXPECT_EQ(across->header & kTokenPayloadMask, 0x842000u | 0xF);
  const size_t words[] = {kStRefBook, kStRefFirstSheet, kStRefLastSheet, kStRefFirstRow,
                          kStRefLastRow, kStRefFirstColumn, kStRefLastColumn};
  const INT expected[] = {0, 0, 2, 1, 1, 1, 1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(wordAt(across, words[i]), expected[i]) << i;
  ExecToken* local = nullptr;
  reader.book->GetNameValueRaw(1, &local);
  EXPECT_EQ(local->header & kTokenPayloadMask, 0x440000u | 0x1000);
  ExecToken* block = nullptr;
  reader.book->GetNameValueRaw(5, &block);
  EXPECT_EQ(block->header & kTokenPayloadMask, 0x840000u | 0xF);
  EXPECT_EQ(wordAt(block, kStRefFirstSheet), 1);

  INT found = 5;
  EXPECT_EQ(reader.book->FindName(2, u"LOCAL", 0, &found, 0), S_OK);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(reader.book->FindName(-2, u"Local", 0, &found, 0), E_FAIL);
  EXPECT_EQ(found, -1);
}

// A sheet whose cells cover every record kind the reader answers.
WorkbookSpec cellBook() {
  WorkbookSpec spec;
  spec.strings = {"zero", "one", "two"};
  SheetSpec sheet{"Sheet1"};
  Bytes row0 = rk(0, 0, 0xF06);
  append(row0, rk(0, 1, 0x405EC001));
  append(row0, number(0, 2, 3.5));
  append(row0, labelSst(0, 3, 2));
  append(row0, blank(0, 4));
  append(row0, label(0, 5, "caf\xe9"));
  sheet.rows[0] = row0;
  Bytes row1 = formulaSpecial(1, 0, 0, 0);
  append(row1, stringRecord("direct"));
  append(row1, formulaSpecial(1, 1, 0, 0));
  append(row1, record(0x04BC, {1, 2, 3, 4}));
  append(row1, stringRecord("shared"));
  append(row1, formulaSpecial(1, 2, 1, 1));
  append(row1, formulaSpecial(1, 3, 2, 0x07));
  append(row1, formulaSpecial(1, 4, 3, 0));
  append(row1, formulaNumber(1, 5, 84));
  sheet.rows[1] = row1;
  Bytes row2 = boolErr(2, 0, 1, 0);
  append(row2, boolErr(2, 1, 0x2A, 1));
  append(row2, boolErr(2, 2, 0x99, 1));
  append(row2, mulRk(2, 3, {0x00000012, 0x3FF00000}));
  sheet.rows[2] = row2;
  for (unsigned r = 5; r < 80; ++r) sheet.rows[r] = rk(r, 7, (r * 10) << 2 | 2);
  spec.sheets = {sheet};
  return spec;
}

TEST(WorkbookFileReader, CellValuesOfEveryKind) {
  ScratchFolder folder;
  Reader reader(write(folder, "cells.xls", buildWorkbook(cellBook())));
  ASSERT_EQ(reader.opened, S_OK);
  auto cell = [&](INT row, INT column) {
    ExecToken* value = nullptr;
    EXPECT_EQ(reader.book->GetCellValue(0, row, column, &value), S_OK) << row << "," << column;
    return value;
  };
  EXPECT_EQ(numberOf(cell(0, 0)), 961.0);
  EXPECT_EQ(numberOf(cell(0, 1)), 1.23);
  EXPECT_EQ(numberOf(cell(0, 2)), 3.5);
  EXPECT_EQ(text(cell(0, 3)), u"two");
  EXPECT_EQ(cell(0, 4), nullptr);                 // BLANK
  EXPECT_EQ(text(cell(0, 5)), u"caf\u00e9");      // 8-bit 0xE9
  EXPECT_EQ(text(cell(1, 0)), u"direct");
  EXPECT_EQ(text(cell(1, 1)), u"shared");          // SHRFMLA between
  ExecToken* boolean = cell(1, 2);
  EXPECT_EQ(boolean->header & kTokenTypeMask, kTokenTypeBool);
  ExecToken* error = cell(1, 3);
  DWORD code = 0;
  GetErrorTokenCode(error, &code);
  EXPECT_EQ(code, kTokenErrorDiv0);
  EXPECT_EQ(cell(1, 4), nullptr);                 // empty text result
  EXPECT_EQ(numberOf(cell(1, 5)), 84.0);
  BYTE flag = 0;
  GetBoolTokenValue(cell(2, 0), &flag);
  EXPECT_EQ(flag, 1);
  GetErrorTokenCode(cell(2, 1), &code);
  EXPECT_EQ(code, kTokenErrorNA);
  GetErrorTokenCode(cell(2, 2), &code);
  EXPECT_EQ(code, kTokenErrorNull);               // no BIFF error: #NULL!
  EXPECT_EQ(numberOf(cell(2, 3)), 4.0);
  EXPECT_EQ(numberOf(cell(2, 4)), 1.0);
  EXPECT_EQ(cell(2, 5), nullptr);                 // past the MULRK
  EXPECT_EQ(numberOf(cell(50, 7)), 500.0);          // second row block
  EXPECT_EQ(numberOf(cell(79, 7)), 790.0);          // third row block
  EXPECT_EQ(cell(79, 6), nullptr);
  EXPECT_EQ(cell(3, 0), nullptr);                 // no such row in the block
  EXPECT_EQ(cell(80, 7), nullptr);                // past the INDEX bound
  EXPECT_EQ(cell(70000, 7), nullptr);
  EXPECT_EQ(cell(0, 300), nullptr);               // past the row's column bound
  ExecToken* value = nullptr;
  EXPECT_EQ(reader.book->GetCellValue(1, 0, 0, &value), E_INVALIDARG);
  INT rows = 0;
  EXPECT_EQ(reader.book->GetRowCount(0, &rows), S_OK);
  EXPECT_EQ(rows, 80);
  UsedRange used;
  ASSERT_TRUE(WorkbookFileUsedRange(reader.book, 0, &used));
  EXPECT_EQ(used.firstRow, 0);
  EXPECT_EQ(used.lastRow, 79);
  EXPECT_EQ(used.lastColumn, 7);
}

TEST(WorkbookFileReader, SheetWithoutIndexIsReadRecordByRecord) {
  ScratchFolder folder;
  WorkbookSpec spec = cellBook();
  spec.sheets[0].withIndex = false;
  Reader reader(write(folder, "plain.xls", buildWorkbook(spec)));
  ASSERT_EQ(reader.opened, S_OK);
  ExecToken* value = nullptr;
  ASSERT_EQ(reader.book->GetCellValue(0, 50, 7, &value), S_OK);
  EXPECT_EQ(numberOf(value), 500.0);
  ASSERT_EQ(reader.book->GetCellValue(0, 1, 1, &value), S_OK);
  EXPECT_EQ(text(value), u"shared");
  ASSERT_EQ(reader.book->GetCellValue(0, 4, 4, &value), S_OK);
  EXPECT_EQ(value, nullptr);
  INT rows = 0;
  EXPECT_EQ(reader.book->GetRowCount(0, &rows), E_FAIL);
}

TEST(WorkbookFileReader, SharedStringSplitOverContinueChangesWidth) {
  ScratchFolder folder;
  WorkbookSpec spec;
  Bytes sst;
  put32(sst, 2);
  put32(sst, 2);
  append(sst, text8("first"));
  put16(sst, 5);
  sst.push_back(0);
  sst.insert(sst.end(), {'a', 'b'});
  Bytes more{1};
  for (char16_t c : std::u16string(u"\u4e2d\u6587z")) put16(more, c);
  spec.sstOverride = record(0x00FC, sst);
  append(spec.sstOverride, record(0x003C, more));
  SheetSpec sheet{"Sheet1"};
  sheet.rows[0] = labelSst(0, 0, 1);
  Bytes second = labelSst(1, 0, 0);
  sheet.rows[1] = second;
  spec.sheets = {sheet};
  Reader reader(write(folder, "sst.xls", buildWorkbook(spec)));
  ASSERT_EQ(reader.opened, S_OK);
  ExecToken* value = nullptr;
  ASSERT_EQ(reader.book->GetCellValue(0, 0, 0, &value), S_OK);
  EXPECT_EQ(text(value), u"ab\u4e2d\u6587z");
  ASSERT_EQ(reader.book->GetCellValue(0, 1, 0, &value), S_OK);
  EXPECT_EQ(text(value), u"first");
}

TEST(WorkbookFileReader, ManySharedStringsInAnyOrder) {
  ScratchFolder folder;
  WorkbookSpec spec;
  SheetSpec sheet{"Sheet1"};
  for (unsigned i = 0; i < 300; ++i) {
    spec.strings.push_back("s" + std::to_string(i));
    sheet.rows[i] = labelSst(i, 0, i);
  }
  spec.sheets = {sheet};
  Reader reader(write(folder, "strings.xls", buildWorkbook(spec)));
  ASSERT_EQ(reader.opened, S_OK);
  for (INT row : {299, 0, 64, 63, 65, 200, 128, 7, 299, 191}) {
    ExecToken* value = nullptr;
    ASSERT_EQ(reader.book->GetCellValue(0, row, 0, &value), S_OK) << row;
    EXPECT_EQ(text(value), platform::fromUtf8("s" + std::to_string(row))) << row;
  }
}

// Damaged streams end the one operation with E_FAIL or give no value; the
// reader stays usable.
TEST(WorkbookFileReader, DamagedStreams) {
  struct Case {
    const char* what;
    WorkbookSpec spec;
    INT row, column;
    bool opens;
  };
  std::vector<Case> cases;
  {
    WorkbookSpec s = cellBook();
    Bytes cut = record(0x0203, {0, 0, 0, 0, 15, 0});  // a NUMBER cut short
    s.sheets[0].rows[0] = cut;
    cases.push_back({"truncated record", s, 0, 0, true});
  }
  {
    WorkbookSpec s = cellBook();
    Bytes sst;
    put32(sst, 1);
    put32(sst, 1);
    put16(sst, 9);
    sst.push_back(0);
    sst.insert(sst.end(), {'a', 'b'});
    s.sstOverride = record(0x00FC, sst);  // the rest of the text never comes
    s.sheets[0].rows[0] = labelSst(0, 0, 0);
    cases.push_back({"missing CONTINUE", s, 0, 0, true});
  }
  {
    WorkbookSpec s = cellBook();
    s.sheets[0].rows[0] = labelSst(0, 0, 3);
    cases.push_back({"SST index past the count", s, 0, 0, true});
  }
  {
    WorkbookSpec s = cellBook();
    Bytes sst;
    put32(sst, 5);
    put32(sst, 5);
    append(sst, text8("only"));
    s.sstOverride = record(0x00FC, sst);
    s.sheets[0].rows[0] = labelSst(0, 0, 4);
    cases.push_back({"string count past the data", s, 0, 0, true});
  }
  ScratchFolder folder;
  int n = 0;
  for (Case& c : cases) {
    Reader reader(write(folder, "damaged" + std::to_string(n++) + ".xls", buildWorkbook(c.spec)));
    ASSERT_EQ(reader.opened, S_OK) << c.what;
    ExecToken* value = reinterpret_cast<ExecToken*>(1);
    const HRESULT hr = reader.book->GetCellValue(0, c.row, c.column, &value);
    EXPECT_TRUE(hr == E_FAIL || (hr == S_OK && value == nullptr)) << c.what << " " << std::hex << hr;
    // Still usable afterwards.
    ASSERT_EQ(reader.book->GetCellValue(0, 50, 7, &value), S_OK) << c.what;
    EXPECT_EQ(numberOf(value), 500.0) << c.what;
  }
}

TEST(WorkbookFileReader, DbcellOffsetPastTheEnd) {
  ScratchFolder folder;
  Bytes bytes = buildWorkbook(cellBook());
  // The first DBCELL offset of the INDEX: find the INDEX record and point its
  // first offset far past the stream.
  for (std::size_t i = 0; i + 4 < bytes.size(); ++i)
    if (bytes[i] == 0x0B && bytes[i + 1] == 0x02 && bytes[i + 2] == 28) {
      bytes[i + 4 + 16 + 3] = 0x70;
      break;
    }
  Reader reader(write(folder, "dbcell.xls", bytes));
  ASSERT_EQ(reader.opened, S_OK);
  ExecToken* value = nullptr;
  EXPECT_EQ(reader.book->GetCellValue(0, 0, 0, &value), E_FAIL);
  EXPECT_EQ(value, nullptr);
  // A truncated stream: the globals stay, the sheet is gone.
  Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(buildGlobals(cellBook(), {}).size()) + 30);
  Reader shortened(write(folder, "cut.xls", cut));
  ASSERT_EQ(shortened.opened, S_OK);
  EXPECT_EQ(shortened.book->GetCellValue(0, 50, 7, &value), E_FAIL);
}

// A file written by LibreOffice Calc ("MS Excel 97"): see data/README.md.
TEST(WorkbookFileReader, ReadsAFileWrittenByAnotherProgram) {
  Reader reader(std::string(OFFICE_SOURCE_DIR) + "/sheet/core/tests/data/linked.xls");
  ASSERT_EQ(reader.opened, S_OK);
  INT count = 0;
  reader.book->GetSheetCount(&count);
  ASSERT_EQ(count, 3);
  const char16_t* names[] = {u"Sheet1", u"Data", u"Third"};
  for (INT i = 0; i < 3; ++i) {
    const WCHAR* name = nullptr;
    reader.book->GetSheetName(i, &name);
    EXPECT_EQ(std::u16string(name), names[i]);
  }
  auto cell = [&](INT sheet, INT row, INT column) {
    ExecToken* value = nullptr;
    EXPECT_EQ(reader.book->GetCellValue(sheet, row, column, &value), S_OK) << row << "," << column;
    EXPECT_NE(value, nullptr) << row << "," << column;
    return value;
  };
  EXPECT_EQ(numberOf(cell(0, 0, 0)), 42.0);
  EXPECT_EQ(numberOf(cell(0, 1, 0)), 1.23);
  EXPECT_EQ(numberOf(cell(0, 2, 0)), 3.14159265358979);
  EXPECT_EQ(numberOf(cell(0, 3, 0)), -7.0);
  EXPECT_EQ(text(cell(0, 0, 1)), u"hello");
  EXPECT_EQ(text(cell(0, 1, 1)), u"caf\u00e9");
  EXPECT_EQ(text(cell(0, 3, 1)), u"\u00dcn\u00efc\u00f6d\u00e9 \u2713");
  // LibreOffice writes booleans as the numbers 1 and 0 (shown TRUE, FALSE).
  EXPECT_EQ(numberOf(cell(0, 0, 2)), 1.0);
  EXPECT_EQ(numberOf(cell(0, 2, 2)), 0.0);
  DWORD code = 0;
  GetErrorTokenCode(cell(0, 1, 2), &code);
  EXPECT_EQ(code, kTokenErrorDiv0);
  EXPECT_EQ(text(cell(0, 0, 3)), u"hello world");
  EXPECT_EQ(numberOf(cell(0, 1, 3)), 84.0);
  for (INT row : {0, 31, 32, 45, 69}) EXPECT_EQ(numberOf(cell(0, row, 4)), row * 10.0 + 1) << row;
  EXPECT_EQ(text(cell(1, 0, 0)), u"second");
  EXPECT_EQ(numberOf(cell(1, 0, 1)), 7.0);
  EXPECT_EQ(numberOf(cell(2, 0, 0)), 0.5);
  ExecToken* none = nullptr;
  EXPECT_EQ(reader.book->GetCellValue(0, 200, 0, &none), S_OK);
  EXPECT_EQ(none, nullptr);

  INT index = -1;
  ASSERT_EQ(reader.book->FindName(-2, u"TheCell", 0, &index, 0), S_OK);
  ExecToken* definition = nullptr;
  reader.book->GetNameValueRaw(index, &definition);
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->header & kTokenPayloadMask, 0x44000Fu);
  EXPECT_EQ(wordAt(definition, kStRefFirstRow), 1);
  EXPECT_EQ(wordAt(definition, kStRefFirstColumn), 1);
  ASSERT_EQ(reader.book->FindName(-2, u"theblock", 0, &index, 0), S_OK);
  reader.book->GetNameValueRaw(index, &definition);
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->header & kTokenPayloadMask, 0x84000Fu);
  EXPECT_EQ(wordAt(definition, kStRefLastRow), 2);
  EXPECT_EQ(wordAt(definition, kStRefLastColumn), 1);
  UsedRange used;
  ASSERT_TRUE(WorkbookFileUsedRange(reader.book, 0, &used));
  EXPECT_EQ(used.lastRow, 69);
  EXPECT_EQ(used.lastColumn, 4);
}

}  // namespace
}  // namespace nyxcore
