#include <functional>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "sheet/core/book_interfaces.h"
#include "sheet/core/tests/calc_double.h"
#include "sheet/core/tests/format_fixture.h"

namespace nyxcore {
namespace {

// Stands in for the book the nested interfaces forward to.
struct Owner final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown) {
      AddRef();
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }
  LONG count = 1;
};

class BookInterfacesTest : public TablesFixture {
 protected:
  void SetUp() override {
    TablesFixture::SetUp();
    styles.attach(tables);
    numberFormats.attach(tables);
    palette.attach(tables);
  }

  Owner owner;
  BookStylesInterface styles{&owner};
  BookNumberFormatsInterface numberFormats{&owner};
  BookPaletteInterface palette{&owner};
};

TEST_F(BookInterfacesTest, UnknownOperationsForwardToTheOwner) {
  IUnknown* nested[] = {&styles, &numberFormats, &palette};
  for (IUnknown* itf : nested) {
    EXPECT_EQ(itf->AddRef(), 2u);
    EXPECT_EQ(owner.count, 2);
    EXPECT_EQ(itf->Release(), 1u);
    void* out = nullptr;
    EXPECT_EQ(itf->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<IUnknown*>(&owner));
    owner.Release();
    EXPECT_EQ(itf->QueryInterface(IID_INYX_CoreUtility, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
  }
}

TEST_F(BookInterfacesTest, WithoutTablesEveryOperationIsRefused) {
  Owner bare;
  BookStylesInterface s{&bare};
  BookNumberFormatsInterface n{&bare};
  BookPaletteInterface p{&bare};
  INT count = -7;
  CellFormat* format = nullptr;
  EXPECT_EQ(s.GetCount(&count), E_UNEXPECTED);
  EXPECT_EQ(s.GetDefaultFormat(&format), E_UNEXPECTED);
  EXPECT_EQ(format, nullptr);
  EXPECT_EQ(s.Reset(), E_UNEXPECTED);
  EXPECT_EQ(n.Register(u"0.00"), nullptr);
  EXPECT_EQ(n.GetCount(&count), E_UNEXPECTED);
  EXPECT_EQ(p.SetColor(1, 5), E_UNEXPECTED);
  EXPECT_EQ(count, -7);
}

TEST_F(BookInterfacesTest, PaletteGrowsWithZerosAndCountsOnlyTheLowByte) {
  INT count = -1;
  ASSERT_EQ(palette.GetCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(palette.SetColor(10, 0xFF0000), S_OK);
  ASSERT_EQ(palette.GetCount(&count), S_OK);
  EXPECT_EQ(count, 11);
  for (BYTE i = 0; i < 10; ++i) {
    DWORD colour = 0xDEAD;
    EXPECT_EQ(palette.GetColor(i, &colour), S_OK);
    EXPECT_EQ(colour, 0u);
  }
  DWORD colour = 0;
  EXPECT_EQ(palette.GetColor(10, &colour), S_OK);
  EXPECT_EQ(colour, 0xFF0000u);
  EXPECT_EQ(palette.GetColor(11, &colour), E_INVALIDARG);

  // An index from a wider word keeps its low byte: 300 is 44.
  const int wide = 300;
  ASSERT_EQ(palette.SetColor(static_cast<BYTE>(wide), 0x00FF00), S_OK);
  ASSERT_EQ(palette.GetCount(&count), S_OK);
  EXPECT_EQ(count, 45);
  EXPECT_EQ(palette.GetColor(44, &colour), S_OK);
  EXPECT_EQ(colour, 0x00FF00u);

  // GetColors hands out the tables' own array.
  const DWORD* colours = nullptr;
  ASSERT_EQ(palette.GetColors(&colours, &count), S_OK);
  EXPECT_EQ(colours, tables->palette.colors());
  EXPECT_EQ(count, 45);
  EXPECT_EQ(colours[10], 0xFF0000u);
  ASSERT_EQ(palette.SetColor(10, 0x123456), S_OK);
  EXPECT_EQ(colours[10], 0x123456u);
}

TEST_F(BookInterfacesTest, SetColorsCopiesAndRefusesBadArguments) {
  std::vector<DWORD> source = {1, 2, 3};
  ASSERT_EQ(palette.SetColors(source.data(), 3), S_OK);
  source[0] = 99;
  DWORD colour = 0;
  EXPECT_EQ(palette.GetColor(0, &colour), S_OK);
  EXPECT_EQ(colour, 1u);

  std::vector<DWORD> full(257, 7);
  struct Case {
    const DWORD* colours;
    INT count;
    HRESULT result;
    INT countAfter;
  };
  const Case cases[] = {
      {full.data(), 256, S_OK, 256}, {full.data(), 257, E_INVALIDARG, 256}, {full.data(), -1, E_INVALIDARG, 256},
      {nullptr, 2, E_INVALIDARG, 256}, {nullptr, 0, S_OK, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(palette.SetColors(c.colours, c.count), c.result);
    INT count = -1;
    ASSERT_EQ(palette.GetCount(&count), S_OK);
    EXPECT_EQ(count, c.countAfter);
  }
  const DWORD* colours = reinterpret_cast<const DWORD*>(0x8);
  INT count = 0;
  EXPECT_EQ(palette.GetColors(nullptr, &count), E_INVALIDARG);
  EXPECT_EQ(palette.GetColors(&colours, nullptr), E_INVALIDARG);
  EXPECT_EQ(palette.GetCount(nullptr), E_INVALIDARG);
  EXPECT_EQ(palette.GetColor(0, nullptr), E_INVALIDARG);
}

// A complete description in one place: its font and number format beside it.
struct StyleDescription {
  FontFormat font;
  NumberFormatRecord number;
  StyleRecord style;
  StyleDescription(const char16_t* name, WORD height) {
    font.height = height;
    std::char_traits<char16_t>::copy(font.face, u"Arial", 5);
    std::char_traits<char16_t>::copy(number.text, u"0.00", 4);
    std::char_traits<char16_t>::copy(style.name, name, std::char_traits<char16_t>::length(name));
    style.format.font = &font;
    style.format.numberFormat = &number;
    style.format.attributeMask = kAttrAll;
    style.format.fontMask = kFontAll;
  }
};

TEST_F(BookInterfacesTest, StylesAnswerThroughTheInterface) {
  StyleDescription normal(u"normal", 240);
  ASSERT_EQ(styles.SetStyle(normal.style.name, kAttrAll, kFontAll, &normal.style.format), S_OK);
  StyleDescription heading(u"Heading", 320);
  heading.style.format.textControl = 1;
  ASSERT_EQ(styles.SetStyle(u"Heading", kAttrWrap, kFontHeight, &heading.style.format), S_OK);

  INT count = 0;
  ASSERT_EQ(styles.GetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  DWORD masks[2] = {};
  StyleRecord* record = nullptr;
  ASSERT_EQ(styles.GetStyle(u"HEADING", masks, &record), S_OK);
  EXPECT_EQ(record, tables->styles.find(u"Heading"));
  EXPECT_EQ(masks[0], kAttrWrap);
  EXPECT_EQ(masks[1], kFontHeight);
  EXPECT_EQ(record->format.font->height, 320);
  EXPECT_EQ(styles.GetStyle(u"Heading", nullptr, nullptr), S_OK);
  EXPECT_EQ(styles.GetStyle(u"Title", masks, &record), E_INVALIDARG);
  EXPECT_EQ(styles.GetStyle(nullptr, masks, &record), E_INVALIDARG);
  EXPECT_EQ(styles.DeleteStyle(u"NORMAL"), NYX_E_DEFAULTSTYLE);

  CellFormat* standard = nullptr;
  ASSERT_EQ(styles.GetDefaultFormat(&standard), S_OK);
  EXPECT_EQ(standard, &tables->formats.defaultFormat());
  EXPECT_EQ(standard->style, tables->styles.normal());
  const WCHAR* normalName = nullptr;
  ASSERT_EQ(styles.GetNormalName(&normalName), S_OK);
  EXPECT_EQ(std::u16string(normalName), u"Normal");

  // The walk gives every name as a new text, then reports its end.
  ASSERT_EQ(styles.Reset(), S_OK);
  std::vector<std::u16string> seen;
  HRESULT hr = S_OK;
  while (hr == S_OK) {
    OLECHAR* name = nullptr;
    hr = styles.Next(&name, masks, &record);
    ASSERT_NE(name, nullptr);
    seen.emplace_back(name, SysStringLen(name));
    SysFreeString(name);
  }
  EXPECT_EQ(hr, S_FALSE);
  EXPECT_EQ(seen.size(), 2u);
  OLECHAR* name = reinterpret_cast<OLECHAR*>(0x8);
  EXPECT_EQ(styles.Next(&name, masks, &record), E_FAIL);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(styles.Next(nullptr, nullptr, &record), E_INVALIDARG);
  EXPECT_EQ(styles.Skip(-1), E_NOTIMPL);
}

TEST_F(BookInterfacesTest, NumberFormatsAnswerThroughTheInterface) {
  NumberFormat* compiled = reinterpret_cast<NumberFormat*>(0x8);
  NumberFormatRecord* record = reinterpret_cast<NumberFormatRecord*>(0x8);
  ASSERT_EQ(numberFormats.GetDefault(&record, &compiled), S_OK);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(compiled, nullptr);

  NumberFormatRecord* first = numberFormats.Register(u"0.00");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(numberFormats.Register(u"0.00"), first);
  EXPECT_EQ(numberFormats.Register(u"[Red"), nullptr);
  EXPECT_EQ(numberFormats.Register(nullptr), nullptr);
  NumberFormatRecord* second = numberFormats.Register(u"0%");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(numberFormats.GetDefault(&record, &compiled), S_OK);
  EXPECT_EQ(record, first);
  EXPECT_EQ(compiled, first->compiled);
  EXPECT_EQ(numberFormats.GetDefault(nullptr, nullptr), S_OK);

  INT count = 0;
  ASSERT_EQ(numberFormats.GetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(numberFormats.Reset(), S_OK);
  ASSERT_EQ(numberFormats.Skip(1), S_OK);
  ASSERT_EQ(numberFormats.Next(&record), S_OK);
  EXPECT_EQ(record, second);
  EXPECT_EQ(numberFormats.Next(&record), E_FAIL);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(numberFormats.Next(nullptr), E_INVALIDARG);

  EXPECT_EQ(numberFormats.Delete(u"0.00"), S_OK);
  EXPECT_EQ(numberFormats.Delete(u"0.00"), E_INVALIDARG);
  EXPECT_EQ(numberFormats.Delete(nullptr), E_INVALIDARG);
  ASSERT_EQ(numberFormats.GetDefault(&record, nullptr), S_OK);
  EXPECT_EQ(record, first);
}

TEST_F(BookInterfacesTest, FindOrCreateStyleRedefinesAnExistingStyleOnlyWhenAskedToNotify) {
  struct Case {
    bool notifier;
    INT notify;
    bool redefined;
  };
  const Case cases[] = {{true, 1, true}, {true, 0, false}, {false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.notifier << "," << c.notify);
    BookTables* t = CreateBookTables(layer);
    Owner book;
    BookStylesInterface nested{&book};
    nested.attach(t);
    StyleDescription first(u"Heading", 200);
    StyleRecord* made = FindOrCreateStyle(first.style, *t, c.notifier ? &nested : nullptr, c.notify);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->format.font->height, 200);

    StyleDescription again(u"HEADING", 280);
    StyleRecord* found = FindOrCreateStyle(again.style, *t, c.notifier ? &nested : nullptr, c.notify);
    EXPECT_EQ(found, made);
    EXPECT_EQ(found->format.font->height, c.redefined ? 280 : 200);
    EXPECT_EQ(t->styles.GetCount(), 1);
    DestroyBookTables(t);
  }
}

TEST(BookTablesAuxiliaryTest, TablesMakeAndEndTheCalculationObjectsInOrder) {
  IQDataLayer* layer = nullptr;
  ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
  {
    CalcHalfMakersScope makers;
    BookTables* tables = CreateBookTables(layer);
    EXPECT_NE(tables->areaGroups, nullptr);
    EXPECT_NE(tables->names, nullptr);
    EXPECT_EQ(makers.layers, (std::vector<IQDataLayer*>{layer, layer}));
    DestroyBookTables(tables);
    const std::vector<std::string> expected = {"make area groups", "make names",   "release area groups",
                                               "delete area groups", "destroy names", "delete names"};
    EXPECT_EQ(makers.log, expected);
  }
  {
    // A maker that fails ends what was already made.
    CalcHalfMakersScope makers;
    makers.refuseNames = true;
    HRESULT code = S_OK;
    try {
      CreateBookTables(layer);
    } catch (const nyx_exception& e) {
      code = e.code;
    }
    EXPECT_EQ(code, E_OUTOFMEMORY);
    const std::vector<std::string> expected = {"make area groups", "make names", "release area groups",
                                               "delete area groups"};
    EXPECT_EQ(makers.log, expected);
  }
  // Without makers the tables go without the two objects.
  const CalcHalfMakers saved = calcHalfMakers();
  calcHalfMakers().makeAreaGroups = nullptr;
  calcHalfMakers().makeNameTable = nullptr;
  BookTables* bare = CreateBookTables(layer);
  EXPECT_EQ(bare->areaGroups, nullptr);
  EXPECT_EQ(bare->names, nullptr);
  DestroyBookTables(bare);
  calcHalfMakers() = saved;
  layer->Release();
}

TEST(BookTablesAuxiliaryTest, DeletingAStyleSwitchesItsConditionsToTheDefaultStyle) {
  IQDataLayer* layer = nullptr;
  ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
  CalcHalfMakersScope makers;
  BookTables* tables = CreateBookTables(layer);
  StyleDescription d(u"Normal", 240);
  ASSERT_EQ(tables->styles.SetStyle(u"Normal", kAttrAll, kFontAll, &d.style.format), S_OK);
  ASSERT_EQ(tables->styles.SetStyle(u"Bad", kAttrWrap, 0, &d.style.format), S_OK);
  ASSERT_EQ(tables->styles.SetStyle(u"Good", kAttrWrap, 0, &d.style.format), S_OK);
  StyleRecord* normal = tables->styles.normal();
  StyleRecord* bad = tables->styles.find(u"Bad");
  StyleRecord* good = tables->styles.find(u"Good");
  AreaGroupsDouble* groups = makers.areaGroups.at(0);
  groups->conditionStyles = {bad, good, bad, normal};

  EXPECT_EQ(tables->styles.DeleteStyle(u"NORMAL"), NYX_E_DEFAULTSTYLE);
  EXPECT_EQ(groups->conditionStyles, (std::vector<StyleRecord*>{bad, good, bad, normal}));
  ASSERT_EQ(tables->styles.DeleteStyle(u"bad"), S_OK);
  EXPECT_EQ(groups->conditionStyles, (std::vector<StyleRecord*>{normal, good, normal, normal}));
  DestroyBookTables(tables);
  layer->Release();
}

}  // namespace
}  // namespace nyxcore
