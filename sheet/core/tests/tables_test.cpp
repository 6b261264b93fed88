#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sheet/core/tests/format_fixture.h"

namespace nyxcore {
namespace {

using NumberFormatTableTest = TablesFixture;
using StyleTableTest = TablesFixture;
using SheetListTest = TablesFixture;

TEST_F(NumberFormatTableTest, EqualTextsShareOneRecordAndTheFirstStaysDefault) {
  NumberFormatTable& table = tables->numberFormats;
  NumberFormatRecord* first = table.Register(u"0.00");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(table.Register(u"0.00"), first);
  EXPECT_EQ(table.defaultRecord(), first);
  NumberFormatRecord* percent = table.Register(u"0%");
  ASSERT_NE(percent, nullptr);
  EXPECT_NE(percent, first);
  EXPECT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.Register(u"[Red"), nullptr);

  // Texts with one canonical text meet in one record.
  std::u16string canonical;
  NumberFormat* compiled = nullptr;
  ASSERT_TRUE(canonicalNumberFormatText(u"0%", canonical, &compiled));
  _XNFRelease(compiled);
  EXPECT_EQ(table.Register(canonical.c_str()), percent);

  EXPECT_EQ(table.Delete(u"0.00"), S_OK);
  EXPECT_EQ(table.defaultRecord(), first);
  EXPECT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.Delete(u"0.00"), E_INVALIDARG);
  EXPECT_EQ(table.Delete(u"[Red"), E_INVALIDARG);
}

TEST_F(NumberFormatTableTest, DeletingAFormatInUseRepointsItsRecordsToTheDefault) {
  NumberFormatTable& table = tables->numberFormats;
  NumberFormatRecord* general = table.Register(kGeneralFormatText);
  NumberFormatRecord* money = table.Register(u"#,##0.00");
  CellFormat f;
  f.numberFormat = money;
  f.attributeMask = kAttrNumberFormat;
  CellFormat* pooled = tables->formats.InternFormat(f);
  ASSERT_EQ(table.Delete(u"#,##0.00"), S_OK);
  EXPECT_EQ(pooled->numberFormat, general);
  CellFormat again = f;
  again.numberFormat = general;
  EXPECT_EQ(tables->formats.InternFormat(again), pooled);
}

TEST_F(NumberFormatTableTest, EnumerationAndSkip) {
  NumberFormatTable& table = tables->numberFormats;
  NumberFormatRecord* a = table.Register(u"0");
  NumberFormatRecord* b = table.Register(u"0.0");
  NumberFormatRecord* got = nullptr;
  EXPECT_EQ(table.Next(&got), S_OK);
  EXPECT_EQ(got, a);
  EXPECT_EQ(table.Next(&got), S_OK);
  EXPECT_EQ(got, b);
  EXPECT_EQ(table.Next(&got), E_FAIL);
  EXPECT_EQ(got, nullptr);
  table.Reset();
  EXPECT_EQ(table.Skip(-1), E_NOTIMPL);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(table.Next(&got), E_FAIL);
  table.Reset();
  EXPECT_EQ(table.Skip(1), S_OK);
  EXPECT_EQ(table.Next(&got), S_OK);
  EXPECT_EQ(got, b);

  // Far skips stay at the ends of the range instead of wrapping round.
  table.Reset();
  EXPECT_EQ(table.Skip(INT32_MAX), E_NOTIMPL);
  EXPECT_EQ(table.Skip(INT32_MAX), E_NOTIMPL);
  EXPECT_EQ(table.Skip(2), E_NOTIMPL);
  EXPECT_EQ(table.Next(&got), E_FAIL);
  table.Reset();
  EXPECT_EQ(table.Skip(INT32_MIN), E_NOTIMPL);
  EXPECT_EQ(table.Skip(INT32_MIN), E_NOTIMPL);
  EXPECT_EQ(table.Skip(INT32_MAX), E_NOTIMPL);
  EXPECT_EQ(table.Next(&got), E_FAIL);
}

// A complete description: every attribute, a font and a number format.
struct Description {
  FontFormat font;
  NumberFormatRecord number;
  CellFormat format;
  Description(const char16_t* face, WORD height, const char16_t* numberText) {
    font.height = height;
    std::char_traits<char16_t>::copy(font.face, face, std::char_traits<char16_t>::length(face));
    std::char_traits<char16_t>::copy(number.text, numberText, std::char_traits<char16_t>::length(numberText));
    format.font = &font;
    format.numberFormat = &number;
  }
};

TEST_F(StyleTableTest, NormalInAnyCaseMakesTheDefaultStyleAndFormat) {
  StyleTable& styles = tables->styles;
  Description d(u"Arial", 200, u"0.00");
  d.format.textControl = 1;
  EXPECT_EQ(styles.SetStyle(u"Heading", kAttrWrap, kFontBold, &d.format), E_FAIL);
  EXPECT_EQ(styles.GetCount(), 0);
  ASSERT_EQ(styles.SetStyle(u"normal", kAttrAll, kFontAll, &d.format), S_OK);
  StyleRecord* normal = styles.normal();
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(styles.find(u"NORMAL"), normal);
  const CellFormat& standard = tables->formats.defaultFormat();
  EXPECT_EQ(standard.attributeMask, 0u);
  EXPECT_EQ(standard.fontMask, 0u);
  EXPECT_EQ(standard.style, normal);
  EXPECT_EQ(standard.textControl, 1);
  ASSERT_NE(standard.font, nullptr);
  EXPECT_EQ(standard.font->height, 200);
  EXPECT_EQ(std::u16string(standard.numberFormat->text), std::u16string(normal->format.numberFormat->text));
  EXPECT_EQ(styles.DeleteStyle(u"NORMAL"), NYX_E_DEFAULTSTYLE);
  EXPECT_EQ(styles.DeleteStyle(u"missing"), E_INVALIDARG);
  EXPECT_EQ(styles.GetCount(), 1);
}

TEST_F(StyleTableTest, RedefiningAStyleReachesTheRecordsBuiltOnIt) {
  StyleTable& styles = tables->styles;
  Description d(u"Arial", 200, u"0.00");
  ASSERT_EQ(styles.SetStyle(u"Normal", kAttrAll, kFontAll, &d.format), S_OK);
  d.format.textControl = 1;
  d.font.style = 1;
  ASSERT_EQ(styles.SetStyle(u"Heading", kAttrWrap, kFontBold, &d.format), S_OK);
  StyleRecord* heading = styles.find(u"heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->format.attributeMask, kAttrWrap);
  EXPECT_EQ(heading->format.font->height, 200);  // from Normal

  // One record takes the style; another carries its own wrap flag off.
  CellFormat* plain = ApplyStyleToFormat(tables->formats.defaultFormat(), *heading, *tables);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->textControl & 1, 1);
  CellFormat ownWrap = *plain;
  ownWrap.textControl = 0;
  ownWrap.attributeMask = kAttrWrap;
  CellFormat* own = tables->formats.InternFormat(ownWrap);

  d.format.textControl = 0;
  d.format.protection = 2 << 2;  // centred
  ASSERT_EQ(styles.SetStyle(u"HEADING", kAttrWrap | kAttrHorizontal, kFontBold, &d.format), S_OK);
  EXPECT_EQ(styles.find(u"Heading"), heading);  // redefined in place
  EXPECT_EQ(plain->textControl & 1, 0);
  EXPECT_EQ(plain->protection, 2 << 2);
  EXPECT_EQ(own->textControl & 1, 0);
  EXPECT_EQ(own->protection, 2 << 2);
  EXPECT_EQ(tables->formats.FindFormat(*plain)->value, plain);

  // Deleting the style rebuilds its records on the default style.
  ASSERT_EQ(styles.DeleteStyle(u"Heading"), S_OK);
  EXPECT_EQ(plain->style, styles.normal());
  EXPECT_EQ(styles.find(u"Heading"), nullptr);
}

TEST_F(StyleTableTest, LongNamesAreFoundWholeAndStoredCut) {
  StyleTable& styles = tables->styles;
  Description d(u"Arial", 200, u"0");
  ASSERT_EQ(styles.SetStyle(u"Normal", kAttrAll, kFontAll, &d.format), S_OK);
  std::u16string longName(300, u'x');
  longName[299] = u'y';
  ASSERT_EQ(styles.SetStyle(longName.c_str(), kAttrWrap, 0, &d.format), S_OK);
  StyleRecord* style = styles.find(longName.c_str());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(std::u16string(style->name), longName.substr(0, 255));
  EXPECT_EQ(styles.find(longName.substr(0, 255).c_str()), nullptr);
}

TEST_F(StyleTableTest, EnumerationFollowsTheBuckets) {
  StyleTable& styles = tables->styles;
  Description d(u"Arial", 200, u"0");
  ASSERT_EQ(styles.SetStyle(u"B", kAttrAll, kFontAll, &d.format), S_OK);
  ASSERT_EQ(styles.SetStyle(u"A", kAttrAll, kFontAll, &d.format), S_OK);
  ASSERT_EQ(styles.SetStyle(u"a", kAttrAll, kFontAll, &d.format), S_OK);
  EXPECT_EQ(styles.GetCount(), 2);
  EXPECT_EQ(styles.bucketCount(), 193u);
  styles.Reset();
  std::u16string name;
  DWORD masks[2];
  StyleRecord* record = nullptr;
  EXPECT_EQ(styles.Next(&name, masks, &record), S_OK);
  EXPECT_EQ(name, u"A");
  EXPECT_EQ(masks[0], kAttrAll);
  EXPECT_EQ(masks[1], kFontAll);
  EXPECT_EQ(styles.Next(&name, masks, &record), S_FALSE);
  EXPECT_EQ(name, u"B");
  EXPECT_EQ(styles.Next(&name, masks, &record), E_FAIL);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(styles.Next(&name, nullptr, &record), E_INVALIDARG);
  styles.Reset();
  EXPECT_EQ(styles.Skip(-1), E_NOTIMPL);
  EXPECT_EQ(styles.Skip(0), S_OK);
  EXPECT_EQ(styles.Skip(1), S_OK);
  EXPECT_EQ(styles.Skip(1), E_FAIL);
}

TEST(ChainedHashTest, GrowsThroughThePrimesAndKeepsEveryEntry) {
  StyleTable::Map map;
  for (int i = 0; i < 1000; ++i) map.insert({u"s" + std::u16string(1, static_cast<char16_t>(0x100 + i)), nullptr});
  EXPECT_EQ(map.bucketCount(), 1543u);
  std::size_t seen = 0;
  for (auto* n = map.first(); n != nullptr; n = map.next(n)) ++seen;
  EXPECT_EQ(seen, 1000u);
  EXPECT_NE(map.find(u"S" + std::u16string(1, static_cast<char16_t>(0x100 + 999))), nullptr);
}

std::vector<SheetData*> makeSheets(int n) {
  std::vector<SheetData*> sheets;
  for (int i = 0; i < n; ++i) sheets.push_back(new SheetData(1));
  return sheets;
}

std::vector<SheetData*> listed(const BookTables& t) {
  std::vector<SheetData*> out;
  for (INT i = 0; i < t.sheetCount(); ++i) out.push_back(t.sheetEntry(i).sheet);
  return out;
}

HRESULT caught(const std::function<void()>& f) {
  try {
    f();
    return S_OK;
  } catch (const nyx_exception& e) {
    return e.code;
  }
}

TEST_F(SheetListTest, InsertAppendsOrPlacesAndRefusesBadIndexes) {
  auto sheets = makeSheets(2);
  SheetData* s = sheets[0];
  SheetData* t = sheets[1];
  tables->InsertSheet(s, -3);
  SheetEntry entry = tables->sheetEntry(0);
  EXPECT_EQ(entry.kind, 1);
  EXPECT_EQ(entry.sheet, s);
  EXPECT_EQ(entry.cells, s);
  EXPECT_EQ(s->position, 0);
  EXPECT_EQ(s->owner, tables);
  tables->InsertSheet(t, 0);
  EXPECT_EQ(s->position, 1);
  EXPECT_EQ(t->position, 0);
  SheetData* u = new SheetData(2);
  tables->InsertSheet(u, -3);
  EXPECT_EQ(tables->sheetEntry(2).cells, nullptr);
  SheetData stranger(1);
  EXPECT_EQ(tables->FindSheet(&stranger), -1);
  EXPECT_EQ(caught([&] { tables->InsertSheet(&stranger, 5); }), NYX_E_OUTOFRANGE);
  EXPECT_EQ(caught([&] { tables->InsertSheet(&stranger, -1); }), NYX_E_OUTOFRANGE);
  EXPECT_EQ(caught([&] { tables->InsertSheet(nullptr, 0); }), E_INVALIDARG);
  EXPECT_EQ(tables->sheetCount(), 3);
}

TEST_F(SheetListTest, MovesAndRemovals) {
  struct Case {
    INT first, last, offset;
    HRESULT result;
    const char* order;
  };
  const Case cases[] = {
      {0, 0, 2, S_OK, "BCA"},  {1, 2, -1, S_OK, "BCA"}, {0, 2, 1, E_INVALIDARG, "ABC"},
      {0, 1, -1, E_INVALIDARG, "ABC"}, {2, 2, -2, S_OK, "CAB"}, {0, 0, 0, E_INVALIDARG, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << "," << c.last << "," << c.offset);
    BookTables* t = CreateBookTables(layer);
    auto sheets = makeSheets(3);
    for (SheetData* s : sheets) t->InsertSheet(s, -3);
    EXPECT_EQ(caught([&] { t->MoveSheets(c.first, c.last, c.offset); }), c.result);
    std::string order;
    for (SheetData* s : listed(*t)) order += static_cast<char>('A' + (std::find(sheets.begin(), sheets.end(), s) - sheets.begin()));
    EXPECT_EQ(order, c.order);
    for (INT i = 0; i < 3; ++i) EXPECT_EQ(t->sheetEntry(i).sheet->position, i);
    DestroyBookTables(t);
  }
  auto sheets = makeSheets(3);
  for (SheetData* s : sheets) tables->InsertSheet(s, -3);
  tables->RemoveSheets(1, 10);
  EXPECT_EQ(listed(*tables), std::vector<SheetData*>{sheets[0]});
  EXPECT_EQ(sheets[1]->position, -1);
  // The removed sheets stay the tables' own and go with them.
  EXPECT_EQ(tables->ownedSheets, sheets);
}

TEST_F(SheetListTest, AnInsertInsideAStepIsUndone) {
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  auto sheets = makeSheets(2);
  tables->InsertSheet(sheets[0], -3);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  tables->InsertSheet(sheets[1], -3);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(tables->sheetCount(), 2);
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(listed(*tables), std::vector<SheetData*>{sheets[0]});
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(tables->sheetCount(), 2);
  ASSERT_EQ(layer->Step(-1), S_OK);
  // The sheet whose insertion was undone is still freed with the tables.
  EXPECT_EQ(tables->ownedSheets, sheets);
}

}  // namespace
}  // namespace nyxcore

namespace nyxcore {
namespace {

TEST_F(StyleTableTest, ImportingAFormatBringsItsFontNumberFormatAndStyle) {
  IQDataLayer* otherLayer = nullptr;
  ASSERT_EQ(_qmx_CreateDataLayer(&otherLayer), S_OK);
  BookTables* other = CreateBookTables(otherLayer);
  Description d(u"Arial", 260, u"0.0%");
  ASSERT_EQ(other->styles.SetStyle(u"NORMAL", kAttrAll, kFontAll, &d.format), S_OK);
  CellFormat* foreign = ApplyStyleToFormat(other->formats.defaultFormat(), *other->styles.normal(), *other);
  ASSERT_NE(foreign, nullptr);

  CellFormat* imported = ImportFormat(*foreign, *tables);
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->font->height, 260);
  EXPECT_EQ(std::u16string(imported->numberFormat->text), std::u16string(foreign->numberFormat->text));
  ASSERT_NE(imported->style, nullptr);
  EXPECT_EQ(tables->styles.normal(), imported->style);  // made under NORMAL, it becomes the Normal style
  EXPECT_EQ(ImportFormat(*foreign, *tables), imported);
  DestroyBookTables(other);
  otherLayer->Release();
}

}  // namespace
}  // namespace nyxcore
