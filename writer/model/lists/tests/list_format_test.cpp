#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_level_codes.h"
#include "writer/model/lists/tests/list_document.h"

namespace vyn {
namespace {

using liststest::ListApp;
using liststest::ListDocument;
using liststest::must;
using liststest::Ref;
using liststest::StubDispatch;

std::u16string text(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : u"<null>"; }

// Level records: level i has the format given, in the style given.
struct LevelDef {
  const char16_t* format;
  DWORD style;
  bool legal = false;
};
void fill(LevelBuffer& buffer, std::initializer_list<LevelDef> defs) {
  int i = 0;
  for (const LevelDef& def : defs) {
    ListLevelRecord& r = buffer.records[i++];
    r.startAt = 1;
    r.styleWord = 3;
    setNumberStyleCode(&r, def.style);
    if (def.legal) r.styleWord |= 0x80000000u;
    must(ParseNumberText(&r, def.format));
  }
}

class ListFormatTest : public ::testing::Test {
 protected:
  explicit ListFormatTest(std::vector<std::u16string> paragraphs = {u"a", u"b", u"c", u"d", u"e", u"f"})
      : doc(paragraphs) {}

  platform::ComPtr<IQVynListTemplate> numbered(std::initializer_list<LevelDef> defs) {
    LevelBuffer buffer;
    fill(buffer, defs);
    return doc.create(buffer.records, static_cast<UINT>(defs.size()));
  }
  platform::ComPtr<IQVynListTemplate> bullets() { return numbered({{u"\u00b7", 23}}); }
  platform::ComPtr<IQVynListTemplate> outline() {
    return numbered({{u"%1.", 0}, {u"%1.%2.", 0}, {u"%1.%2.%3.", 0}, {u"%4.", 0}, {u"%5.", 0}, {u"%6.", 0},
                     {u"%7.", 0}, {u"%8.", 0}, {u"%9.", 0}});
  }
  // The ListFormat of paragraphs first..last.
  ListFormat* format(size_t first, size_t last) {
    Ref<Range> range;
    range.p = doc.range(first, last, &parent, &app);
    IDispatch* made = nullptr;
    must(CreateApiListFormat(range.p, &app, &doc, range.p, &made));
    ListFormat* typed = nullptr;
    must(made->QueryInterface(IID_ListFormat, reinterpret_cast<void**>(&typed)));
    made->Release();
    return typed;
  }
  LONG customCount() {
    Ref<ListTemplates> custom;
    custom.p = app.custom();
    LONG n = -1;
    custom->get_Count(&n);
    return n;
  }

  ListApp app;
  StubDispatch parent;
  ListDocument doc;
};

TEST_F(ListFormatTest, LevelsAndListOfARange) {
  auto list = outline();
  doc.number(0, list.get(), 1);
  doc.number(1, list.get(), 1);
  doc.number(2, list.get(), 2);
  Ref<ListFormat> f;
  f.p = format(0, 2);
  LONG level = 0;
  ASSERT_EQ(f->get_ListLevelNumber(&level), S_OK);
  EXPECT_EQ(level, 9999999);
  VARIANT_BOOL single = VARIANT_FALSE;
  ASSERT_EQ(f->get_SingleList(&single), S_OK);
  EXPECT_EQ(single, VARIANT_TRUE);
  LONG type = 0;
  ASSERT_EQ(f->get_ListType(&type), S_OK);
  EXPECT_EQ(type, vynListOutlineNumbering);
  Ref<ListFormat> two;
  two.p = format(0, 1);
  two->get_ListLevelNumber(&level);
  EXPECT_EQ(level, 2);
  // The template of the common list is a copy of its levels.
  Ref<ListTemplate> copy;
  ASSERT_EQ(f->get_ListTemplate(&copy.p), S_OK);
  Ref<ListLevels> levels;
  copy->get_ListLevels(&levels.p);
  EXPECT_TRUE(TemplateMatchesList(levels.p, list.get()));
}

TEST_F(ListFormatTest, UnlistedBesideBulletedIsMixedInEitherOrder) {
  auto list = bullets();
  doc.number(1, list.get(), 0);
  doc.number(2, list.get(), 0);
  struct Case {
    size_t first, last;
    LONG type;
  };
  for (const Case& c : {Case{0, 1, vynListMixedNumbering}, Case{1, 3, vynListMixedNumbering},
                        Case{1, 2, vynListBullet}, Case{3, 4, vynListNoNumbering}}) {
    Ref<ListFormat> f;
    f.p = format(c.first, c.last);
    LONG type = -1;
    ASSERT_EQ(f->get_ListType(&type), S_OK);
    EXPECT_EQ(type, c.type) << c.first << ".." << c.last;
  }
  Ref<ListFormat> none;
  none.p = format(3, 4);
  VARIANT_BOOL single = VARIANT_TRUE;
  none->get_SingleList(&single);
  EXPECT_EQ(single, VARIANT_FALSE);
  IDispatch* object = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(none->get_List(&object), S_FALSE);
  EXPECT_EQ(object, nullptr);
}

TEST_F(ListFormatTest, ListStringAndValue) {
  auto list = numbered({{u"%1.", 0}, {u"%1.%2.", 0}, {u"(%2)", 2, true}});
  for (size_t i = 0; i < 3; ++i) doc.number(i, list.get(), 0);
  doc.number(3, list.get(), 1);
  doc.number(4, list.get(), 1);
  doc.number(5, list.get(), 2);
  struct Case {
    size_t paragraph;
    const char16_t* shown;
    LONG value;
  };
  for (const Case& c : {Case{0, u"1.", 1}, Case{2, u"3.", 3}, Case{4, u"3.2.", 2}, Case{5, u"(2)", 1}}) {
    Ref<ListFormat> f;
    f.p = format(c.paragraph, c.paragraph);
    BSTR shown = nullptr;
    ASSERT_EQ(f->get_ListString(&shown), S_OK);
    EXPECT_EQ(text(shown), c.shown);
    SysFreeString(shown);
    LONG value = 0;
    ASSERT_EQ(f->get_ListValue(&value), S_OK);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(ListFormatTest, ListLevelNumberWritesLevelsWithinOneToNine) {
  auto list = outline();
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 0);
  Ref<ListFormat> f;
  f.p = format(0, 2);
  EXPECT_EQ(f->put_ListLevelNumber(0), E_INVALIDARG);
  EXPECT_EQ(f->put_ListLevelNumber(10), E_INVALIDARG);
  ASSERT_EQ(f->put_ListLevelNumber(3), S_OK);
  EXPECT_EQ(doc.levelOf(0), 2);
  EXPECT_EQ(doc.levelOf(1), 2);
  EXPECT_EQ(doc.listOf(2), nullptr);  // unlisted paragraphs stay so
}

TEST_F(ListFormatTest, IndentStopsAtTheLastLevel) {
  auto list = outline();
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 8);
  doc.number(2, list.get(), 7);
  Ref<ListFormat> f;
  f.p = format(1, 2);
  ASSERT_EQ(f->ListIndent(), S_OK);
  EXPECT_EQ(doc.levelOf(1), 8);
  EXPECT_EQ(doc.levelOf(2), 8);
  ASSERT_EQ(f->ListOutdent(), S_OK);
  EXPECT_EQ(doc.levelOf(1), 7);
  EXPECT_EQ(doc.levelOf(2), 7);
}

TEST_F(ListFormatTest, IndentReturnsTheWalksFailureAndKeepsTheLevels) {
  auto list = outline();
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 1);
  doc.number(2, list.get(), 1);
  must(doc.layer->CommitStep(QMX_COMMIT_FORGET));
  Ref<ListFormat> f;
  f.p = format(1, 2);
  doc.withoutHub = true;
  EXPECT_TRUE(FAILED(f->ListIndent()));
  EXPECT_TRUE(FAILED(f->ListOutdent()));
  doc.withoutHub = false;
  EXPECT_EQ(doc.levelOf(1), 1);
  EXPECT_EQ(doc.levelOf(2), 1);
}

TEST_F(ListFormatTest, IndentOfAOneLevelListWidensIt) {
  auto list = numbered({{u"%1)", 0}});
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 0);
  Ref<ListFormat> f;
  f.p = format(1, 1);
  ASSERT_EQ(f->ListIndent(), S_OK);
  EXPECT_EQ(doc.levelOf(1), 1);
  EXPECT_EQ(list->GetLevelCount(), 9u);
}

TEST_F(ListFormatTest, CountNumberedItems) {
  auto list = outline();
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 1);
  doc.number(2, list.get(), 1);
  Ref<ListFormat> f;
  f.p = format(0, 3);
  struct Case {
    LONG type, level, count;
  };
  for (const Case& c : {Case{2, 0, 0}, Case{2, 2, 0}, Case{1, 0, 3}, Case{3, 2, 2}, Case{1, 1, 1}, Case{1, 12, 3}}) {
    LONG count = -1;
    ASSERT_EQ(f->CountNumberedItems(c.type, c.level, &count), S_OK);
    EXPECT_EQ(count, c.count) << c.type << "/" << c.level;
  }
}

TEST_F(ListFormatTest, BulletDefaultTogglesBullets) {
  Ref<ListFormat> f;
  f.p = format(0, 1);
  ASSERT_EQ(f->ApplyBulletDefaultOld(), S_OK);
  IQVynListTemplate* added = doc.listOf(0);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(doc.listOf(1), added);
  ListLevelRecord level{};
  ASSERT_EQ(added->GetLevels(0, 1, &level), S_OK);
  EXPECT_EQ(text(level.text), u"\u006c");
  VynFreeListLevelRecords(&level, 1);
  ASSERT_EQ(f->ApplyBulletDefaultOld(), S_OK);
  EXPECT_EQ(doc.listOf(0), nullptr);
  EXPECT_EQ(doc.listOf(1), nullptr);
}

TEST_F(ListFormatTest, RemoveNumbersTakesParagraphsOutAndUndoBringsThemBack) {
  auto list = bullets();
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 0);
  must(doc.layer->CommitStep(QMX_COMMIT_FORGET));
  Ref<ListFormat> f;
  f.p = format(0, 1);
  ASSERT_EQ(f->RemoveNumbers(1), S_OK);
  EXPECT_EQ(doc.listOf(0), nullptr);
  EXPECT_EQ(doc.listOf(1), nullptr);
  LONG count = -1;
  list->CollectEntries(&count, nullptr, nullptr);
  EXPECT_EQ(count, 0);
  // One undo step brings both paragraphs back.
  ASSERT_EQ(doc.tool->Undo(1), S_OK);
  EXPECT_EQ(doc.listOf(0), list.get());
  EXPECT_EQ(doc.listOf(1), list.get());
}

TEST_F(ListFormatTest, RangesHandOutTheirListFormatAndParagraphs) {
  auto list = bullets();
  doc.number(1, list.get(), 0);
  Ref<Range> range;
  range.p = doc.range(0, 2, &parent, &app);
  Ref<IDispatch> object;
  ASSERT_EQ(range->get_ListFormat(&object.p), S_OK);
  Ref<ListFormat> f;
  ASSERT_EQ(object->QueryInterface(IID_ListFormat, reinterpret_cast<void**>(&f.p)), S_OK);
  LONG type = 0;
  f->get_ListType(&type);
  EXPECT_EQ(type, vynListMixedNumbering);
  Ref<IDispatch> paragraphs;
  ASSERT_EQ(range->get_ListParagraphs(&paragraphs.p), S_OK);
  Ref<ListParagraphs> typed;
  paragraphs->QueryInterface(IID_ListParagraphs, reinterpret_cast<void**>(&typed.p));
  LONG count = 0;
  typed->get_Count(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(ListFormatTest, DocumentTemplatesCopyTheDocumentLists) {
  auto a = bullets();
  auto b = outline();
  Ref<ListTemplates> templates;
  ASSERT_EQ(CreateDocumentListTemplates(&parent, &app, &doc, &templates.p), S_OK);
  LONG count = 0;
  templates->get_Count(&count);
  ASSERT_EQ(count, 2);
  // The service keeps its lists in no particular order: take the outline.
  Ref<ListTemplate> second;
  Ref<ListLevels> levels;
  for (LONG i = 1; i <= 2 && levels.p == nullptr; ++i) {
    Ref<ListTemplate> t;
    templates->Item(i, &t.p);
    VARIANT_BOOL outlined = VARIANT_FALSE;
    t->get_OutlineNumbered(&outlined);
    if (outlined) t->get_ListLevels(&levels.p);
  }
  ASSERT_NE(levels.p, nullptr);
  EXPECT_TRUE(TemplateMatchesList(levels.p, b.get()));
  // The template is detached: changing it leaves the list alone.
  Ref<ListLevel> first;
  levels->Item(1, &first.p);
  BSTR format = SysAllocString(u"<%1>");
  ASSERT_EQ(first->put_NumberFormat(format), S_OK);
  SysFreeString(format);
  EXPECT_FALSE(TemplateMatchesList(levels.p, b.get()));
}

TEST_F(ListFormatTest, IndentOfUnlistedParagraphsMovesTheirIndent) {
  Ref<ListFormat> f;
  f.p = format(0, 1);
  HRESULT hr = f->ListIndent();
  ASSERT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
  DWORD inherited = 0;
  DWORD left = static_cast<DWORD>(AttrBagGetInherited(doc.props(0).get(), para::kLeftIndent, &inherited));
  EXPECT_NE(left & 0x3FFFFFFFu, 0u);
  EXPECT_EQ(doc.listOf(0), nullptr);
}

TEST_F(ListFormatTest, ApplyFromTheEndOfTheStoryChangesNothing) {
  auto list = bullets();
  doc.number(5, list.get(), 0);
  // The story's own end mark is numbered too, so the range there is listed.
  TxSpan story{};
  doc.subdocs->GetSubDocInfo(0, &story);
  GCP end = story.gcp + story.ccp;
  {
    platform::ComPtr<QAttrBag> bag;
    must(AttrBagCreate(GetParaAttrDefs(), bag.put()));
    AttrBagSet(bag.get(), para::kList, reinterpret_cast<AttrValue>(list.get()));
    AttrBagSet(bag.get(), para::kListLevel, 0);
    TxSpan mark{end, 1};
    must(doc.stream->ApplyParaProps(&mark, 1, bag.get(), TX_PROPS_REPLACE));
  }
  Ref<Range> atEnd;
  must(CreateApiRange(&parent, &app, &doc, end, end, &atEnd.p));
  IDispatch* made = nullptr;
  must(CreateApiListFormat(atEnd.p, &app, &doc, atEnd.p, &made));
  Ref<ListFormat> f;
  made->QueryInterface(IID_ListFormat, reinterpret_cast<void**>(&f.p));
  made->Release();
  LONG type = 0;
  f->get_ListType(&type);
  ASSERT_EQ(type, vynListBullet);
  auto other = numbered({{u"%1.", 0}});
  Ref<ListTemplate> t;
  must(CreateTemplateFromList(&parent, &app, nullptr, other.get(), &t.p));
  EXPECT_EQ(f->ApplyListTemplate(t.p, 0, vynListApplyToThisPointForward, 0), S_FALSE);
  EXPECT_EQ(doc.listOf(5), list.get());
  LONG count = -1;
  other->CollectEntries(&count, nullptr, nullptr);
  EXPECT_EQ(count, 0);
  // From paragraph 5 forward the paragraphs of that list and level change.
  Ref<ListFormat> from;
  from.p = format(5, 5);
  ASSERT_TRUE(SUCCEEDED(from->ApplyListTemplate(t.p, 0, vynListApplyToThisPointForward, 0)));
  EXPECT_NE(doc.listOf(5), list.get());
  EXPECT_EQ(doc.listOf(4), nullptr);
}

TEST_F(ListFormatTest, ContinueOnlyWithTwo) {
  auto list = numbered({{u"%1.", 0}});
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 0);
  Ref<ListTemplate> t;
  must(CreateTemplateFromList(&parent, &app, nullptr, list.get(), &t.p));
  struct Case {
    LONG continuePrevious;
    bool continues;
  };
  size_t paragraph = 3;
  for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, false}, Case{2, true}}) {
    Ref<ListFormat> f;
    f.p = format(paragraph, paragraph);
    ASSERT_TRUE(SUCCEEDED(f->ApplyListTemplate(t.p, c.continuePrevious, vynListApplyToSelection, 0)));
    IQVynListTemplate* got = doc.listOf(paragraph);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got == list.get(), c.continues) << c.continuePrevious;
    if (got != list.get()) {
      // Back out, so that the next case sees the first list before it.
      Ref<ListFormat> undo;
      undo.p = format(paragraph, paragraph);
      undo->RemoveNumbers(1);
    }
  }
  Ref<ListFormat> f;
  f.p = format(3, 3);
  LONG can = -1;
  ASSERT_EQ(f->CanContinuePreviousList(t.p, &can), S_OK);
  EXPECT_EQ(can, vynContinueList);
}

TEST_F(ListFormatTest, DefaultListBehaviorValuesLeaveTheCustomGalleryAlone) {
  auto list = numbered({{u"%1:", 0}});
  Ref<ListTemplate> t;
  must(CreateTemplateFromList(&parent, &app, nullptr, list.get(), &t.p));
  for (LONG behavior : {65536L, 131072L, 196608L, 262144L}) {
    Ref<ListFormat> f;
    f.p = format(0, 0);
    ASSERT_TRUE(SUCCEEDED(f->ApplyListTemplate(t.p, 0, vynListApplyToSelection, behavior)));
    EXPECT_EQ(customCount(), 0) << behavior;
  }
  Ref<ListFormat> f;
  f.p = format(0, 0);
  ASSERT_TRUE(SUCCEEDED(f->ApplyListTemplate(t.p, 0, vynListApplyToSelection, 1)));
  EXPECT_EQ(customCount(), 1);
}

TEST_F(ListFormatTest, ConvertNumbersToTextWritesTheShownNumbers) {
  LevelBuffer buffer;
  fill(buffer, {{u"%1.", 0}, {u"%1.%2.", 0}});
  // The second level's number is bold.
  must(ownCharacterBag(&buffer.records[1]));
  must(AttrBagSet(buffer.records[1].charBag, chr::kBold, 1));
  auto list = doc.create(buffer.records, 2);
  for (size_t i = 0; i < 3; ++i) doc.number(i, list.get(), 0);
  doc.number(3, list.get(), 1);
  doc.number(4, list.get(), 1);
  // The last character of paragraph 4 is underlined.
  {
    platform::ComPtr<QAttrBag> underline;
    must(AttrBagCreate(GetCharAttrDefs(), underline.put()));
    must(AttrBagSet(underline.get(), chr::kUnderline, 1));
    TxSpan span = doc.paragraph(4);
    must(doc.stream->ApplyCharProps(&span, 1, underline.get(), TX_PROPS_MERGE));
  }
  Ref<ListFormat> f;
  f.p = format(3, 4);
  ASSERT_EQ(f->ConvertNumbersToText(1), S_OK);
  EXPECT_EQ(doc.text(3), u"3.1.d");
  EXPECT_EQ(doc.text(4), u"3.2.e");
  EXPECT_EQ(doc.listOf(3), nullptr);
  EXPECT_EQ(doc.listOf(4), nullptr);
  EXPECT_EQ(doc.text(2), u"c");
  // The inserted text does not take the underline.
  platform::ComPtr<IQTextReader> reader;
  TxSpan at{doc.start(4), 1};
  doc.stream->CreateReader(&at, reader.put());
  reader->Seek(at.gcp);
  platform::ComPtr<QAttrBag> bag;
  reader->GetProps(bag.put(), TX_READ_RUN, FALSE);
  ASSERT_NE(bag.get(), nullptr);
  EXPECT_EQ(AttrBagLookup(bag.get(), chr::kUnderline), nullptr);
  DWORD inherited = 0;
  EXPECT_EQ(AttrBagGetInherited(bag.get(), chr::kBold, &inherited), 1u);
  // The paragraph's own text keeps its underline.
  platform::ComPtr<IQTextReader> tail;
  TxSpan last{doc.start(4) + 4, 1};
  doc.stream->CreateReader(&last, tail.put());
  tail->Seek(last.gcp);
  platform::ComPtr<QAttrBag> own;
  tail->GetProps(own.put(), TX_READ_RUN, FALSE);
  EXPECT_EQ(AttrBagGetInherited(own.get(), chr::kUnderline, &inherited), 1u);
}

TEST(ListNumbers, FormatListNumberStyles) {
  struct Case {
    unsigned number;
    LONG style;
    HRESULT result;
    const char16_t* text;
  };
  const Case cases[] = {
      {3, 0, S_OK, u"3"},  {4, 2, S_OK, u"iv"},     {2, 4, S_OK, u"b"}, {2, 22, S_OK, u"02"},
      {5, 23, S_FALSE, nullptr}, {5, 60, S_FALSE, nullptr},
  };
  for (const Case& c : cases) {
    BSTR out = nullptr;
    EXPECT_EQ(FormatListNumber(c.number, c.style, &out), c.result) << c.style;
    if (c.text != nullptr) {
      EXPECT_EQ(text(out), c.text) << c.style;
    } else {
      EXPECT_EQ(out, nullptr);
    }
    SysFreeString(out);
  }
  EXPECT_EQ(FormatListNumber(1, 0, nullptr), E_FAIL);
}

TEST_F(ListFormatTest, NumberTextRules) {
  // Legal roman level writes arabic digits; style 22 keeps its zero; a
  // bullet level's placeholder is the bullet; style 60 writes nothing.
  auto list = numbered({{u"%1", 1, true}, {u"%1-%2", 22}, {u"\u2022", 23}, {u"[%1|%4]", 60}});
  struct Case {
    LONG level;
    const char16_t* shown;
  };
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 1);
  doc.number(2, list.get(), 2);
  doc.number(3, list.get(), 3);
  for (const Case& c : {Case{0, u"1"}, Case{1, u"1-01"}, Case{2, u"\u2022"}, Case{3, u"[1|]"}}) {
    Ref<ListFormat> f;
    f.p = format(static_cast<size_t>(c.level), static_cast<size_t>(c.level));
    BSTR shown = nullptr;
    ASSERT_EQ(f->get_ListString(&shown), S_OK);
    EXPECT_EQ(text(shown), c.shown) << c.level;
    SysFreeString(shown);
  }
}

// ---- List paragraphs ----

TEST_F(ListFormatTest, ListParagraphsFollowTheText) {
  auto list = bullets();
  IQStyle* style = nullptr;
  must(doc.sheet->AddStyle(QMX_STYLE_USER_ID, u"Listed", 1, 0, &style));
  {
    platform::ComPtr<QAttrBag> set;
    must(AttrBagCreate(GetParaAttrDefs(), set.put()));
    must(AttrBagSet(set.get(), para::kList, reinterpret_cast<AttrValue>(list.get())));
    must(AttrBagSet(set.get(), para::kListLevel, 0));
    must(_qmx_BeforeModifyAtom(style));
    QSheetStyleLayout* fields = QSheetStyleLayoutOf(style);
    set.get()->AddRef();
    if (fields->bag) fields->bag->Release();
    fields->bag = set.get();
  }
  // Paragraph 1 takes the list from its style; paragraph 2 has the style
  // but its own attribute 36 says none; paragraph 4 is numbered itself.
  auto styled = [&](size_t i, bool none) {
    platform::ComPtr<QAttrBag> bag;
    must(AttrBagCreate(GetParaAttrDefs(), bag.put()));
    must(AttrBagSet(bag.get(), kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(style))));
    if (none) must(AttrBagSet(bag.get(), para::kList, 0));
    TxSpan span = doc.paragraph(i);
    must(doc.stream->ApplyParaProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  };
  styled(1, false);
  styled(2, true);
  doc.number(4, list.get(), 0);
  style->Release();

  auto paragraphs = [&](std::initializer_list<std::pair<size_t, size_t>> spans) {
    std::vector<Range*> ranges;
    for (auto [first, last] : spans) ranges.push_back(doc.range(first, last, &parent, &app));
    IDispatch* made = nullptr;
    must(CreateApiListParagraphs(&parent, &app, &doc, static_cast<LONG>(ranges.size()),
                                 reinterpret_cast<IDispatch* const*>(ranges.data()), &made));
    for (Range* r : ranges) r->Release();
    ListParagraphs* typed = nullptr;
    made->QueryInterface(IID_ListParagraphs, reinterpret_cast<void**>(&typed));
    made->Release();
    return typed;
  };
  struct Case {
    std::initializer_list<std::pair<size_t, size_t>> spans;
    LONG count;
  };
  const Case cases[] = {
      {{{0, 0}}, 0}, {{{2, 3}}, 0}, {{{0, 2}}, 1}, {{{0, 5}}, 2}, {{{4, 4}, {3, 4}}, 2},
  };
  for (const Case& c : cases) {
    Ref<ListParagraphs> p;
    p.p = paragraphs(c.spans);
    LONG count = -1;
    ASSERT_EQ(p->get_Count(&count), S_OK);
    EXPECT_EQ(count, c.count);
  }
  Ref<ListParagraphs> all;
  all.p = paragraphs({{0, 5}});
  Ref<IDispatch> second;
  ASSERT_EQ(all->Item(2, &second.p), S_OK);
  Ref<Range> range;
  second->QueryInterface(IID_Range, reinterpret_cast<void**>(&range.p));
  LONG start = -1;
  range->get_Start(&start);
  EXPECT_EQ(start, doc.start(4));
  IDispatch* none = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(all->Item(3, &none), S_OK);
  EXPECT_EQ(none, nullptr);
  // Taking paragraph 4 out shows at the next count.
  Ref<ListFormat> f;
  f.p = format(4, 4);
  f->RemoveNumbers(1);
  LONG count = -1;
  all->get_Count(&count);
  EXPECT_EQ(count, 1);
}

// ---- List and Lists ----

TEST_F(ListFormatTest, ListCountsAndRange) {
  auto list = outline();
  doc.number(0, list.get(), 0);
  doc.number(1, list.get(), 1);
  doc.number(3, list.get(), 1);
  doc.number(5, list.get(), 2);
  Ref<List> object;
  ASSERT_EQ(CreateApiList(&parent, &app, &doc, nullptr, list.get(), &object.p), S_OK);
  struct Case {
    LONG level, count;
  };
  for (const Case& c : {Case{2, 2}, Case{0, 4}, Case{-3, 4}, Case{1, 1}, Case{3, 1}, Case{4, 0}}) {
    LONG count = -1;
    ASSERT_EQ(object->CountNumberedItems(1, c.level, &count), S_OK);
    EXPECT_EQ(count, c.count) << c.level;
  }
  Ref<IDispatch> range;
  ASSERT_EQ(object->get_Range(&range.p), S_OK);
  Ref<Range> typed;
  range->QueryInterface(IID_Range, reinterpret_cast<void**>(&typed.p));
  LONG start = -1, end = -1;
  typed->get_Start(&start);
  typed->get_End(&end);
  TxSpan last = doc.paragraph(5);
  EXPECT_EQ(start, doc.start(0));
  EXPECT_EQ(end, last.gcp + last.ccp);
  LONG can = -1;
  EXPECT_EQ(object->CanContinuePreviousList(nullptr, &can), S_OK);
  EXPECT_EQ(can, 0);
  EXPECT_EQ(object->ApplyListTemplate(nullptr, 2, 0), S_OK);
  EXPECT_EQ(doc.listOf(0), list.get());
  Ref<ListParagraphs> paragraphs;
  ASSERT_EQ(object->get_ListParagraphs(&paragraphs.p), S_OK);
  LONG count = 0;
  paragraphs->get_Count(&count);
  EXPECT_EQ(count, 4);
}

TEST_F(ListFormatTest, ListAppliesATemplateAndRemovesNumbers) {
  auto list = bullets();
  doc.number(1, list.get(), 0);
  doc.number(2, list.get(), 0);
  Ref<List> object;
  ASSERT_EQ(CreateApiList(&parent, &app, &doc, nullptr, list.get(), &object.p), S_OK);
  auto other = numbered({{u"%1.", 0}});
  Ref<ListTemplate> t;
  must(CreateTemplateFromList(&parent, &app, nullptr, other.get(), &t.p));
  ASSERT_TRUE(SUCCEEDED(object->ApplyListTemplate(t.p, 0, 0)));
  IQVynListTemplate* applied = doc.listOf(1);
  ASSERT_NE(applied, nullptr);
  EXPECT_NE(applied, list.get());
  EXPECT_EQ(doc.listOf(2), applied);
  Ref<ListLevels> levels;
  t->get_ListLevels(&levels.p);
  EXPECT_TRUE(TemplateMatchesList(levels.p, applied));
  Ref<List> second;
  ASSERT_EQ(CreateApiList(&parent, &app, &doc, nullptr, applied, &second.p), S_OK);
  ASSERT_EQ(second->RemoveNumbers(1), S_OK);
  EXPECT_EQ(doc.listOf(1), nullptr);
  EXPECT_EQ(doc.listOf(2), nullptr);
}

TEST_F(ListFormatTest, ListsOfADocument) {
  Ref<Lists> empty;
  ASSERT_EQ(CreateDocumentLists(&parent, &app, &doc, &empty.p), S_OK);
  LONG count = -1;
  ASSERT_EQ(empty->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);
  List* none = reinterpret_cast<List*>(&parent);
  EXPECT_EQ(empty->Item(1, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(empty->get_Count(nullptr), E_FAIL);

  auto a = bullets();
  auto b = outline();
  doc.number(0, a.get(), 0);
  doc.number(2, b.get(), 0);
  doc.number(3, b.get(), 1);
  Ref<Lists> first, second;
  ASSERT_EQ(CreateDocumentLists(&parent, &app, &doc, &first.p), S_OK);
  ASSERT_EQ(CreateDocumentLists(&parent, &app, &doc, &second.p), S_OK);
  EXPECT_NE(first.p, second.p);
  LONG n1 = 0, n2 = 0;
  first->get_Count(&n1);
  second->get_Count(&n2);
  EXPECT_EQ(n1, 2);
  EXPECT_EQ(n2, 2);
  for (LONG i = 1; i <= n1; ++i) {
    Ref<List> x, y;
    ASSERT_EQ(first->Item(i, &x.p), S_OK);
    ASSERT_EQ(second->Item(i, &y.p), S_OK);
    EXPECT_NE(x.p, y.p);
    LONG cx = 0, cy = 0;
    x->CountNumberedItems(1, 0, &cx);
    y->CountNumberedItems(1, 0, &cy);
    EXPECT_EQ(cx, cy);
  }
}

}  // namespace
}  // namespace vyn
