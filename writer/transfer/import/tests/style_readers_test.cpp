#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/global_mem_blob.h"
#include "office/document_properties.h"
#include "transfer/ole_storage_data.h"
#include "writer/lists.h"
#include "writer/model/formatting/byte_order.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/transfer/export/tests/export_host.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/import_target.h"
#include "writer/transfer/import/main_reader.h"
#include "writer/transfer/import/style_readers.h"
#include "writer/transfer/import/tests/import_host.h"
#include "writer/transfer/import/transfer_tables.h"

namespace importtest {
namespace {

using vynimport::plain;

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E,
                kStyles = 0x01010009, kSpanStyle = 0x02000005, kParaStyle = 0x02000006, kFonts = 0x02000007,
                kFont = 0x010C0000, kLists = 0x02000008, kList = 0x03070001, kLevel = 0x03070002,
                kMeta = 0x01010003, kMediums = 0x01010008, kImages = 0x01071000, kImage = 0x01071001,
                kOleDatas = 0x01072000, kOleData = 0x01072001;
constexpr DWORD kSti = 0x0109003B, kBase = 0x01090039, kNext = 0x0109003A, kSpanProps = 0x03040099,
                kStyleRef = 6, kFontGroup = 0x0304007B, kFontLatin = 0x0304007C, kFontSize = 0x0304007F;
constexpr DWORD kParagraphStyle = 1, kCharacterStyle = 2, kHidden = 2, kInUse = 4;

// A document that also has a font table, list templates and document
// properties.
class StyleImportHost final : public ImportHost {
 public:
  StyleImportHost() {
    fonts.fonts = {u"Base"};
    EXPECT_EQ(CreateListTemplateService(classes, this, &lists), S_OK);
    EXPECT_EQ(_qmx_CreateDocumentproperties(nullptr, nullptr, TRUE, &builtIn), S_OK);
  }
  ~StyleImportHost() {
    if (lists) lists->Release();
    if (builtIn) builtIn->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    IUnknown* found = nullptr;
    if (iid == IID_IQFontTable) found = static_cast<IQFontTable*>(&fonts);
    if (iid == IID_IQVynListTemplates) found = lists;
    if (iid == IID_IQDocumentPropertiesInner2) found = builtIn;
    if (iid == IID_IQVynDocEventHub) found = &quietHub;
    if (!found) return ImportHost::QueryDocumentService(iid, service);
    found->AddRef();
    *service = found;
    return S_OK;
  }

  exporttest::QuietHub quietHub;
  vyn::testing::TestFontTable fonts;
  IQVynListTemplates* lists = nullptr;
  qmxlib::DocumentProperties* builtIn = nullptr;
};

// A whole-document transfer held open inside the document element.
class StyleImport : public ::testing::Test {
 protected:
  void SetUp() override {
    target = host.target();
    ASSERT_EQ(target->BeginImport(0, -1, nullptr), S_OK);
    reader = host.mainReader();
    s.begin(kDocument);
  }
  void TearDown() override {
    s.end(kDocument);
    target->EndImport();
  }
  // One element inside "office:styles".
  void styles(const std::vector<std::pair<DWORD, Attrs>>& elements) {
    s.begin(kStyles);
    for (const auto& [id, attributes] : elements) {
      s.begin(id, attributes);
      s.end(id);
    }
    s.end(kStyles);
  }
  IQStyle* find(const char16_t* name) {
    IQStyle* style = nullptr;
    if (FAILED(host.sheet->GetStyleByName(name, &style)) || !style) return nullptr;
    style->Release();
    return style;
  }
  static IQStyle* baseOf(IQStyle* style) {
    QAttrBag* bag = QSheetStyleLayoutOf(style)->bag;
    return bag ? static_cast<IQStyle*>(AttrBagGetBase(bag)) : nullptr;
  }
  static IQStyle* nextOf(IQStyle* style) {
    IQStyle* next = nullptr;
    style->GetNext(&next);
    if (next) next->Release();
    return next;
  }
  static IQStyle* linkOf(IQStyle* style) {
    IQStyle* link = nullptr;
    style->GetLink(&link);
    if (link) link->Release();
    return link;
  }
  // The handler of a child of the document element, and below.
  IQElementHandler* handler(std::initializer_list<DWORD> path) {
    IQElementHandler* at = reader->GetElementHandler(kDocument);
    for (DWORD id : path) {
      IQElementHandler* child = nullptr;
      if (FAILED(at->GetChild(id, &child)) || !child) return nullptr;
      child->Release();
      at = child;
    }
    return at;
  }
  HRESULT addValue(IUnknown* object) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = object;
    return host.acceptor()->AddValue(&v);
  }

  StyleImportHost host;
  IQImportTarget* target = nullptr;
  vynimport::QMainReader* reader = nullptr;
  Script s{host.acceptor()};
};

// ---- Styles ----

TEST_F(StyleImport, AStyleWithoutNameIsNamedByItsId) {
  styles({{kParaStyle, Attrs{num(2, 7), num(kSti, 4094)}}});
  IQStyle* made = find(u"_Style 7");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetType(), kParagraphStyle);
  EXPECT_EQ(QSheetStyleLayoutOf(made)->id, QMX_STYLE_USER_ID);
  EXPECT_EQ(reader->state().maps.paraStyles.at(7).style, made);
}

TEST_F(StyleImport, ABuiltInStyleIsReusedWithItsFormattingButTakesItsLinks) {
  IQStyle* header = host.headerStyle;
  QAttrBag* before = QSheetStyleLayoutOf(header)->bag;
  styles({{kParaStyle, Attrs{num(2, 1), num(kSti, 31), str(3, u"Header"), num(kBase, 2), num(kNext, 2),
                             group(0x03030071, {num(0x03FF002A, 2)})}},
          {kParaStyle, Attrs{num(2, 2), str(3, u"Body")}}});
  IQStyle* body = find(u"Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(find(u"Header"), header);  // not made a second time
  EXPECT_EQ(baseOf(header), body);
  EXPECT_EQ(nextOf(header), body);
  QAttrBag* after = QSheetStyleLayoutOf(header)->bag;
  EXPECT_EQ(own(after, plain(12)), kAbsent);  // the element's alignment is not applied
  if (before) EXPECT_EQ(own(before, plain(12)), own(after, plain(12)));
}

TEST_F(StyleImport, ANamedStyleWithSpanPropertiesGetsItsLinkedCharStyle) {
  styles({{kParaStyle, Attrs{num(2, 3), str(3, u"Quote"), group(kSpanProps, {group(kFontGroup, {num(kFontSize, 28)})})}}});
  IQStyle* quote = find(u"Quote");
  IQStyle* chars = find(u"Quote Char");
  ASSERT_NE(quote, nullptr);
  ASSERT_NE(chars, nullptr);
  EXPECT_EQ(chars->GetType(), kCharacterStyle);
  EXPECT_EQ(QSheetStyleLayoutOf(chars)->id, QMX_STYLE_USER_ID);
  EXPECT_EQ(QSheetStyleLayoutOf(chars)->flags, kHidden);
  EXPECT_EQ(linkOf(quote), chars);
  EXPECT_EQ(linkOf(chars), quote);
  EXPECT_EQ(own(QSheetStyleLayoutOf(chars)->bag, plain(11)), 28u);
}

TEST_F(StyleImport, SpansTakeDeclaredCharacterStylesAsParent) {
  styles({{kSpanStyle, Attrs{num(2, 4), str(3, u"Strong")}}, {kSpanStyle, Attrs{num(2, 5), str(3, u"Gone")}}});
  IQStyle* strong = find(u"Strong");
  IQStyle* gone = find(u"Gone");
  ASSERT_NE(strong, nullptr);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(QSheetStyleLayoutOf(strong)->flags & kInUse, 0u);
  QSheetStyleLayoutOf(gone)->flags |= QMX_STYLE_FORWARDING;
  s.begin(kBody);
  s.begin(kParagraph);
  s.span(u"ab", Attrs{num(kStyleRef, 4)});
  s.span(u"cd", Attrs{num(kStyleRef, 5)});
  s.end(kParagraph);
  s.end(kBody);
  QAttrBag* first = host.propsAt(host.story(0).gcp, TX_READ_RUN);
  QAttrBag* second = host.propsAt(host.story(0).gcp + 2, TX_READ_RUN);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(AttrBagGetBase(first), strong);
  EXPECT_EQ(AttrBagGetBase(second), gone);
  first->Release();
  second->Release();
  EXPECT_NE(QSheetStyleLayoutOf(strong)->flags & kInUse, 0u);
  EXPECT_EQ(QSheetStyleLayoutOf(gone)->flags & kInUse, 0u);
  QSheetStyleLayoutOf(gone)->flags &= ~QMX_STYLE_FORWARDING;
}

TEST_F(StyleImport, ABaseChainThatWouldLoopLeavesTheLastStyleWithoutBase) {
  styles({{kParaStyle, Attrs{num(2, 1), str(3, u"One"), num(kBase, 2)}},
          {kParaStyle, Attrs{num(2, 2), str(3, u"Two"), num(kBase, 1)}},
          {kParaStyle, Attrs{num(2, 3), str(3, u"Three"), num(kBase, 1)}}});
  IQStyle* one = find(u"One");
  IQStyle* two = find(u"Two");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(baseOf(one), two);
  EXPECT_EQ(baseOf(two), nullptr);
  EXPECT_EQ(baseOf(find(u"Three")), one);  // the import went on
}

TEST_F(StyleImport, AStyleWithoutIdFails) {
  IQElementHandler* style = handler({kStyles, kParaStyle});
  ASSERT_NE(style, nullptr);
  QPlainAttrList* list = makeList(Attrs{str(3, u"Nameless")});
  EXPECT_EQ(style->Begin(kParaStyle, list), E_FAIL);
  list->Release();
  EXPECT_EQ(find(u"Nameless"), nullptr);
}

// ---- Fonts ----

TEST(FontRecord, SignatureAndNameArea) {
  struct Case {
    size_t name, alternate;
    size_t storedName;
    WORD alternateIndex;
  } cases[] = {{10, 0, 10, 0}, {10, 5, 10, 11}, {254, 0, 254, 0}, {300, 0, 255, 0}, {200, 100, 200, 0},
               {200, 54, 200, 201}, {200, 55, 200, 0}};
  for (const Case& c : cases) {
    Attrs attributes{num(2, 1), str(3, std::u16string(c.name, u'n'))};
    if (c.alternate) attributes.push_back(str(0x010C0035, std::u16string(c.alternate, u'a')));
    QPlainAttrList* list = makeList(attributes);
    FontDescription record;
    LONG id = 0;
    ASSERT_TRUE(vynimport::BuildFontRecord(list, &record, &id));
    list->Release();
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
    EXPECT_EQ(vyn::readLe16(bytes + 4), c.alternateIndex) << c.name << "+" << c.alternate;
    size_t length = 0;
    while (length < 256 && vyn::readLe16(bytes + 40 + 2 * length) != 0) ++length;
    EXPECT_EQ(length, c.storedName) << c.name;
    if (c.alternateIndex) EXPECT_EQ(vyn::readLe16(bytes + 40 + 2 * c.alternateIndex), u'a');
  }
  // A present, all-zero signature; a family; a short PANOSE.
  QPlainAttrList* list = makeList(Attrs{num(2, 9), str(3, u"Face"), num(0x010C0032, 0x2B),
                                        str(0x010C0033, std::u16string(u"\x0201")),
                                        str(0x010C0034, std::u16string(12, u'\0'))});
  FontDescription record;
  LONG id = 0;
  ASSERT_TRUE(vynimport::BuildFontRecord(list, &record, &id));
  list->Release();
  EXPECT_EQ(id, 9);
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&record);
  EXPECT_EQ(bytes[0], 0x30);
  EXPECT_EQ(bytes[6], 0x01);
  EXPECT_EQ(bytes[7], 0x02);
  EXPECT_EQ(bytes[8], 0);
  for (int at = 16; at < 40; ++at) EXPECT_EQ(bytes[at], at == 32 ? 1 : at == 34 ? 4 : 0) << at;
  // Without a signature it stays zero.
  list = makeList(Attrs{num(2, 9), str(3, u"Face")});
  ASSERT_TRUE(vynimport::BuildFontRecord(list, &record, &id));
  list->Release();
  EXPECT_EQ(vyn::readLe32(reinterpret_cast<const BYTE*>(&record) + 32), 0u);
}

TEST_F(StyleImport, FontsEnterTheTableAndAFontWithoutNameStoresNothing) {
  s.begin(kStyles);
  s.begin(kFonts);
  s.begin(kFont, Attrs{num(2, 4), str(3, u"Serif Face")});
  s.end(kFont);
  s.end(kFonts);
  s.end(kStyles);
  auto& fonts = reader->state().maps.fonts;
  ASSERT_EQ(fonts.count(4), 1u);
  EXPECT_EQ(host.fonts.fonts.at(static_cast<size_t>(fonts.at(4))), u"Serif Face");
  IQElementHandler* font = handler({kStyles, kFonts, kFont});
  ASSERT_NE(font, nullptr);
  QPlainAttrList* nameless = makeList(Attrs{num(2, 6)});
  EXPECT_EQ(font->Begin(kFont, nameless), E_FAIL);
  nameless->Release();
  EXPECT_EQ(fonts.count(6), 0u);
  // A span naming font 6 stores no font; font 4 is stored.
  QPlainAttrList* span = makeList(Attrs{group(kFontGroup, {num(kFontLatin, 6)})});
  QAttrBag* bag = charBag();
  vynimport::TransferCharacter(span, &bag, &reader->state());
  EXPECT_EQ(own(bag, plain(8)), kAbsent);
  span->Release();
  span = makeList(Attrs{group(kFontGroup, {num(kFontLatin, 4)})});
  vynimport::TransferCharacter(span, &bag, &reader->state());
  EXPECT_EQ(own(bag, plain(8)), static_cast<AttrValue>(fonts.at(4)));
  span->Release();
  bag->Release();
}

// ---- Lists ----

TEST(LevelText, PlaceholdersGetTheirPositions) {
  struct Case {
    std::u16string text, expected;
    BYTE placeholders[9];
  } cases[] = {{u"%1.%2.", std::u16string{1, u'.', 2, u'.'}, {1, 3, 0, 0, 0, 0, 0, 0, 0}},
               {u"(%3)", std::u16string{u'(', 3, u')'}, {0, 0, 2, 0, 0, 0, 0, 0, 0}},
               {u"%0%", u"%0%", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
               {u"\u2022", u"\u2022", {0, 0, 0, 0, 0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    BYTE placeholders[9] = {};
    EXPECT_EQ(vynimport::ParseLevelText(c.text, placeholders), c.expected);
    EXPECT_EQ(std::memcmp(placeholders, c.placeholders, 9), 0);
  }
}

struct ListImport : StyleImport {
  IQVynListTemplate* importList(const Attrs& level) {
    s.begin(kStyles);
    s.begin(kLists);
    s.begin(kList, Attrs{num(2, 1)});
    s.begin(kLevel, level);
    s.end(kLevel);
    s.end(kList);
    s.end(kLists);
    s.end(kStyles);
    auto& lists = reader->state().maps.lists;
    return lists.count(1) ? lists.at(1) : nullptr;
  }
};

TEST_F(ListImport, LevelRecordFromTheElement) {
  IQVynListTemplate* list = importList(Attrs{str(0x03070004, u"%1.%2."), num(9, 4), num(0x03FF000F, 0),
                                             num(0x03FF000D, 3), num(0x03070005, 1), num(0x0303005B, 420),
                                             group(0x03FF001C, {num(0x03FF0019, 360), num(0x03FF0015, 720)})});
  ASSERT_NE(list, nullptr);
  ListLevelRecord record{};
  ASSERT_EQ(list->GetLevels(0, 1, &record), S_OK);
  EXPECT_EQ(std::u16string(record.text), (std::u16string{1, u'.', 2, u'.'}));
  EXPECT_EQ(record.placeholders[0], 1);
  EXPECT_EQ(record.placeholders[1], 3);
  EXPECT_EQ(record.styleWord, (4u << 16) | 1u);
  EXPECT_EQ(record.startAt, 3);
  EXPECT_EQ(record.follower, 1);
  ASSERT_NE(record.paraBag, nullptr);
  EXPECT_EQ(own(record.paraBag, 0xE0000019), 0x80000000u | 360u);
  EXPECT_EQ(own(record.paraBag, 0xE0000008), 0x80000000u | 720u);
  auto* tabs = reinterpret_cast<const BYTE*>(own(record.paraBag, 0x0000000F));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(vyn::readLe16(tabs + 4), 1);
  EXPECT_EQ(vyn::readLe16(tabs + 6), 420);
  VynFreeListLevelRecords(&record, 1);
}

// ---- Media ----

TEST_F(ListImport, APictureReachesTheLevelThatWaitsForIt) {
  IQVynListTemplate* list = importList(Attrs{str(0x03070004, u"\u2022"), num(0x03FF0037, 5)});
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(reader->state().maps.pendingPictures.count(5), 1u);
  const BYTE first[] = {1, 2, 3}, second[] = {4, 5};
  IQGlobalMemBlob* picture = nullptr;
  IQGlobalMemBlob* other = nullptr;
  ASSERT_EQ(_XCreateLBFromBuffer(&picture, first, 3), S_OK);
  ASSERT_EQ(_XCreateLBFromBuffer(&other, second, 2), S_OK);
  s.begin(kMediums);
  s.begin(kImages);
  s.begin(kImage, Attrs{num(2, 5), num(0x08000001, 3)});
  EXPECT_EQ(addValue(picture), S_OK);
  s.end(kImage);
  s.begin(kImage, Attrs{num(2, 5), num(0x08000001, 7)});
  addValue(other);
  s.end(kImage);
  s.end(kImages);
  s.end(kMediums);
  ListLevelRecord record{};
  ASSERT_EQ(list->GetLevels(0, 1, &record), S_OK);
  EXPECT_EQ(record.pictureBullet, picture);
  EXPECT_EQ(record.linkValue, 3u);
  VynFreeListLevelRecords(&record, 1);
  EXPECT_EQ(reader->state().maps.pendingPictures.count(5), 0u);
  IQImportLookup* lookup = nullptr;
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, reinterpret_cast<void**>(&lookup)), S_OK);
  LONG type = 0;
  IUnknown* data = nullptr;
  ASSERT_EQ(lookup->GetPicture(5, &type, &data), S_OK);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(data, picture);
  data->Release();
  lookup->Release();
  picture->Release();
  other->Release();
  // A value that is no picture is refused.
  IQElementHandler* image = handler({kMediums, kImages, kImage});
  VARIANT number;
  VariantInit(&number);
  number.vt = VT_I4;
  EXPECT_EQ(image->AddValue(&number), E_INVALIDARG);
}

// Copies one stream into the storage it is given.
class FakeOleData final : public vyn::testing::Counted<IQOleStorageData> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQOleStorageData) return E_NOINTERFACE;
    *object = static_cast<IQOleStorageData*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClassId(CLSID* id) override {
    *id = CLSID{};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(IStorage* destination) override {
    IStream* stream = nullptr;
    HRESULT hr = destination->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                           &stream);
    if (FAILED(hr)) return hr;
    ULONG written = 0;
    hr = stream->Write("payload", 7, &written);
    stream->Release();
    return hr;
  }
};

TEST_F(StyleImport, OleDataLandsInACompoundFileInMemory) {
  IQElementHandler* ole = handler({kMediums, kOleDatas, kOleData});
  ASSERT_NE(ole, nullptr);
  QPlainAttrList* none = makeList(Attrs{});
  EXPECT_EQ(ole->Begin(kOleData, none), E_ACCESSDENIED);
  none->Release();
  QPlainAttrList* wrong = makeList(Attrs{str(0x01072002, u"x")});
  EXPECT_EQ(ole->Begin(kOleData, wrong), E_INVALIDARG);
  wrong->Release();

  FakeOleData data;
  s.begin(kMediums);
  s.begin(kOleDatas);
  s.begin(kOleData, Attrs{num(0x01072002, 8)});
  EXPECT_EQ(addValue(static_cast<IQOleStorageData*>(&data)), S_OK);
  s.end(kOleData);
  s.end(kOleDatas);
  s.end(kMediums);
  IQImportLookup* lookup = nullptr;
  ASSERT_EQ(reader->QueryService(IID_IQImportLookup, reinterpret_cast<void**>(&lookup)), S_OK);
  IStorage* storage = nullptr;
  ASSERT_EQ(lookup->GetOleData(8, &storage), S_OK);
  lookup->Release();
  IStream* stream = nullptr;
  ASSERT_EQ(storage->OpenStream(u"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
  char read[8] = {};
  ULONG got = 0;
  EXPECT_EQ(stream->Read(read, 7, &got), S_OK);
  EXPECT_EQ(std::string(read, got), "payload");
  stream->Release();
  storage->Release();  // the map keeps its own; the memory goes with it at the next reset
}

TEST_F(StyleImport, MetaSkipsUnknownIdsAndAppliesTheOthers) {
  s.begin(kMeta, Attrs{num(0x01029999, 1), str(0x0102000C, u"Report")});
  s.end(kMeta);
  VARIANT key;
  VariantInit(&key);
  key.vt = VT_BSTR;
  key.bstrVal = SysAllocString(u"Title");
  IDispatch* item = nullptr;
  ASSERT_EQ(host.builtIn->get_Item(key, &item), S_OK);
  VariantClear(&key);
  VARIANT value;
  VariantInit(&value);
  ASSERT_EQ(static_cast<qmxlib::DocumentProperty*>(item)->get_Value(&value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(value.bstrVal), u"Report");
  VariantClear(&value);
  item->Release();
  IQElementHandler* meta = handler({kMeta});
  QPlainAttrList* unknown = makeList(Attrs{num(0x01029999, 1)});
  EXPECT_EQ(meta->Begin(kMeta, unknown), S_OK);
  unknown->Release();
}

}  // namespace
}  // namespace importtest
