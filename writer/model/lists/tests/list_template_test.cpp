#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;
using testing::TestFontTable;

std::u16string text(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : u"<null>"; }

LONG measure(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return measureAmount(static_cast<DWORD>(AttrBagGetInherited(bag, id, &inherited)));
}

std::vector<SHORT> stops(QAttrBag* bag) {
  TabStopList list;
  DWORD inherited = 0;
  if (!TabStopList::read(reinterpret_cast<void*>(AttrBagGetInherited(bag, para::kTabStops, &inherited)), &list)) {
    return {};
  }
  return {list.positions, list.positions + list.count};
}

class ListTemplateTest : public ::testing::Test {
 protected:
  ListTemplateTest() { app.fonts = &fonts; }

  // A template over count levels made by fill.
  template <class Fill>
  ListTemplate* make(LONG count, Fill fill, const OLECHAR* name = nullptr) {
    LevelBuffer buffer;
    for (LONG i = 0; i < count; ++i) fill(i, &buffer.records[i]);
    ListLevelArray array{count, buffer.records};
    ListTemplate* made = nullptr;
    EXPECT_EQ(CreateApiListTemplate(&parent, &app, name, &array, &made), S_OK);
    return made;
  }
  static void bullet(LONG, ListLevelRecord* record) {
    record->startAt = 1;
    setNumberStyleCode(record, 23);
    ASSERT_EQ(ParseNumberText(record, u"\u00d8"), S_OK);
    ASSERT_EQ(setLevelIndents(record, 360, -360, 360), S_OK);
  }
  static void number(LONG i, ListLevelRecord* record) {
    record->startAt = 1;
    std::u16string format = u"%" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u")";
    ASSERT_EQ(ParseNumberText(record, format.c_str()), S_OK);
  }
  const ListLevelRecord* level(ListTemplate* t, LONG index) {
    Ref<ListLevels> levels;
    EXPECT_EQ(t->get_ListLevels(&levels.p), S_OK);
    Ref<ListLevel> item;
    if (levels->Item(index, &item.p) != S_OK) return nullptr;
    return ListLevelRecordOf(item.p);
  }
  LONG count(ListTemplate* t) {
    Ref<ListLevels> levels;
    t->get_ListLevels(&levels.p);
    LONG n = -1;
    levels->get_Count(&n);
    return n;
  }
  std::u16string format(ListTemplate* t, LONG index) {
    BSTR f = nullptr;
    EXPECT_EQ(BuildNumberFormat(*level(t, index), &f), S_OK);
    std::u16string out = text(f);
    SysFreeString(f);
    return out;
  }

  TestFontTable fonts;
  TestApplication app;
  StubDispatch parent;
};

TEST_F(ListTemplateTest, OneBulletLevelConvertsToNine) {
  Ref<ListTemplate> one;
  one.p = make(1, bullet);
  Ref<ListTemplate> nine;
  ASSERT_EQ(one->Convert(1, &nine.p), S_OK);
  ASSERT_EQ(count(nine.p), 9);
  EXPECT_TRUE(LevelRecordsEqual(level(nine.p, 1), level(one.p, 1)));
  const char16_t* texts = u"nulnulnu";
  for (LONG i = 2; i <= 9; ++i) {
    SCOPED_TRACE(i);
    const ListLevelRecord* r = level(nine.p, i);
    EXPECT_EQ(text(r->text), std::u16string(1, texts[i - 2]));
    EXPECT_EQ(numberStyleCodeOf(*r), i <= 7 ? 23u : 0u);
    EXPECT_EQ(r->follower, vynTrailingTab);
    EXPECT_EQ(measure(r->paraBag, para::kLeftIndent), 420 * i);
    EXPECT_EQ(measure(r->paraBag, para::kFirstIndent), -420);
    EXPECT_EQ(stops(r->paraBag), std::vector<SHORT>{static_cast<SHORT>(420 * i)});
    DWORD inherited = 0;
    EXPECT_EQ(AttrBagGetInherited(r->charBag, chr::kFontAscii, &inherited),
              AttrBagGetInherited(r->charBag, chr::kFontOther, &inherited));
  }
  // The bullet font is looked up once for the process.
  LONG wingdings = bulletFontIndex(&app);
  ASSERT_GE(wingdings, 0);
  DWORD inherited = 0;
  EXPECT_EQ(AttrBagGetInherited(level(nine.p, 2)->charBag, chr::kFontAscii, &inherited), static_cast<DWORD>(wingdings));
  // The source keeps its single level.
  EXPECT_EQ(count(one.p), 1);
}

TEST_F(ListTemplateTest, NumberSetCyclesStylesAndPunctuation) {
  Ref<ListTemplate> one;
  one.p = make(1, [](LONG, ListLevelRecord* r) { ASSERT_EQ(ParseNumberText(r, u"(%1)"), S_OK); });
  Ref<ListTemplate> nine;
  ASSERT_EQ(one->Convert(1, &nine.p), S_OK);
  EXPECT_EQ(format(nine.p, 1), u"(%1)");
  const DWORD styles[] = {4, 2, 0};
  for (LONG i = 2; i <= 9; ++i) {
    SCOPED_TRACE(i);
    std::u16string expected = u"%" + std::u16string(1, static_cast<char16_t>(u'0' + i)) +
                              ((i == 2 || i == 5 || i == 8) ? u")" : u".");
    EXPECT_EQ(format(nine.p, i), expected);
    EXPECT_EQ(numberStyleCodeOf(*level(nine.p, i)), styles[(i - 2) % 3]);
  }
}

TEST_F(ListTemplateTest, NineLevelsConvertToTheChosenOne) {
  Ref<ListTemplate> nine;
  nine.p = make(9, number);
  for (LONG l = 1; l <= 9; ++l) {
    Ref<ListTemplate> one;
    ASSERT_EQ(nine->Convert(l, &one.p), S_OK);
    EXPECT_EQ(count(one.p), 1);
    EXPECT_TRUE(LevelRecordsEqual(level(one.p, 1), level(nine.p, l)));
  }
  ListTemplate* none = reinterpret_cast<ListTemplate*>(&parent);
  EXPECT_EQ(nine->Convert(0, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(nine->Convert(10, &none), E_INVALIDARG);
  Ref<ListTemplate> one;
  one.p = make(1, number);
  EXPECT_EQ(one->Convert(2, &none), E_INVALIDARG);
}

TEST_F(ListTemplateTest, OutlineNumberedAndName) {
  Ref<ListTemplate> nine;
  nine.p = make(9, number, u"Chapters");
  VARIANT_BOOL outline = VARIANT_FALSE;
  ASSERT_EQ(nine->get_OutlineNumbered(&outline), S_OK);
  EXPECT_EQ(outline, VARIANT_TRUE);
  ASSERT_EQ(nine->put_OutlineNumbered(VARIANT_TRUE), S_OK);
  EXPECT_EQ(count(nine.p), 9);
  ASSERT_EQ(nine->put_OutlineNumbered(VARIANT_FALSE), S_OK);
  EXPECT_EQ(count(nine.p), 1);
  nine->get_OutlineNumbered(&outline);
  EXPECT_EQ(outline, VARIANT_FALSE);

  BSTR name = nullptr;
  ASSERT_EQ(nine->get_Name(&name), S_OK);
  EXPECT_EQ(text(name), u"Chapters");
  SysFreeString(name);
  BSTR empty = SysAllocString(u"");
  for (BSTR value : {empty, static_cast<BSTR>(nullptr)}) {
    ASSERT_EQ(nine->put_Name(value), S_OK);
    ASSERT_EQ(nine->get_Name(&name), S_OK);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(text(name), u"");
    SysFreeString(name);
  }
  SysFreeString(empty);
}

TEST_F(ListTemplateTest, CreationNeedsParentApplicationAndLevels) {
  ListLevelArray none{0, nullptr};
  ListTemplate* out = nullptr;
  EXPECT_EQ(CreateApiListTemplate(nullptr, &app, nullptr, &none, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiListTemplate(&parent, nullptr, nullptr, &none, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiListTemplate(&parent, &app, nullptr, nullptr, &out), E_INVALIDARG);
  ListLevelArray missing{2, nullptr};
  EXPECT_EQ(CreateApiListTemplate(&parent, &app, nullptr, &missing, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
}

// ---- Collections ----

class ListTemplatesTest : public ListTemplateTest {
 protected:
  ListTemplates* collection(std::initializer_list<const char16_t*> texts) {
    std::vector<LevelBuffer> buffers(texts.size());
    std::vector<ListLevelArray> arrays;
    size_t i = 0;
    for (const char16_t* t : texts) {
      ParseNumberText(&buffers[i].records[0], t);
      arrays.push_back({1, buffers[i].records});
      ++i;
    }
    ListTemplates* made = nullptr;
    EXPECT_EQ(CreateApiListTemplates(&parent, &app, static_cast<LONG>(arrays.size()), arrays.data(), &made), S_OK);
    return made;
  }
  std::vector<std::u16string> texts(ListTemplates* c) {
    std::vector<std::u16string> out;
    LONG n = 0;
    c->get_Count(&n);
    for (LONG i = 1; i <= n; ++i) {
      Ref<ListTemplate> t;
      c->Item(i, &t.p);
      out.push_back(text(level(t.p, 1)->text));
    }
    return out;
  }
  ListTemplate* item(ListTemplates* c, LONG i) {
    ListTemplate* t = nullptr;
    c->Item(i, &t);
    return t;
  }
};

TEST_F(ListTemplatesTest, InsertMovesReplacesAndTruncates) {
  Ref<ListTemplates> c;
  c.p = collection({u"a", u"b", u"c", u"d"});
  {
    // The same object moves to the front.
    Ref<ListTemplate> third;
    third.p = item(c.p, 3);
    ASSERT_EQ(GalleryInsertTemplate(c.p, 0, third.p, 7, TRUE, FALSE), S_OK);
    EXPECT_EQ(texts(c.p), (std::vector<std::u16string>{u"c", u"a", u"b", u"d"}));
  }
  {
    // An equal but distinct template replaces the old entry.
    Ref<ListTemplate> equal;
    equal.p = make(1, [](LONG, ListLevelRecord* r) { ParseNumberText(r, u"b"); });
    ASSERT_EQ(GalleryInsertTemplate(c.p, 0, equal.p, 7, TRUE, FALSE), S_OK);
    EXPECT_EQ(texts(c.p), (std::vector<std::u16string>{u"b", u"c", u"a", u"d"}));
    Ref<ListTemplate> first;
    first.p = item(c.p, 1);
    EXPECT_EQ(first.p, equal.p);
  }
  {
    // A duplicate past the limit stays until truncation drops it.
    Ref<ListTemplate> d;
    d.p = make(1, [](LONG, ListLevelRecord* r) { ParseNumberText(r, u"d"); });
    ASSERT_EQ(GalleryInsertTemplate(c.p, 0, d.p, 3, TRUE, FALSE), S_OK);
    EXPECT_EQ(texts(c.p), (std::vector<std::u16string>{u"d", u"b", u"c"}));
  }
  {
    Ref<ListTemplate> b;
    b.p = make(1, [](LONG, ListLevelRecord* r) { ParseNumberText(r, u"b"); });
    ASSERT_EQ(GalleryInsertTemplate(c.p, 1, b.p, 7, FALSE, TRUE), S_OK);
    EXPECT_EQ(texts(c.p), (std::vector<std::u16string>{u"d", u"b", u"b", u"c"}));
  }
  EXPECT_EQ(GalleryInsertTemplate(c.p, 0, nullptr, 7, TRUE, FALSE), E_INVALIDARG);
}

TEST_F(ListTemplatesTest, ReplaceAtAndAppend) {
  Ref<ListTemplates> c;
  c.p = collection({u"a", u"b"});
  Ref<ListTemplate> x;
  x.p = make(1, [](LONG, ListLevelRecord* r) { ParseNumberText(r, u"x"); });
  EXPECT_EQ(ListTemplatesReplaceAt(c.p, 0, x.p), S_OK);
  EXPECT_EQ(texts(c.p), (std::vector<std::u16string>{u"x", u"b"}));
  EXPECT_EQ(ListTemplatesReplaceAt(c.p, 2, x.p), E_INVALIDARG);
  EXPECT_EQ(ListTemplatesReplaceAt(c.p, -1, x.p), E_INVALIDARG);
  EXPECT_EQ(ListTemplatesReplaceAt(c.p, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(ListTemplatesAppend(c.p, x.p), S_OK);
  EXPECT_EQ(texts(c.p), (std::vector<std::u16string>{u"x", u"b", u"x"}));
}

TEST_F(ListTemplatesTest, EmptyCollectionAndAdd) {
  Ref<ListTemplates> c;
  ASSERT_EQ(CreateDocumentListTemplates(&parent, &app, nullptr, &c.p), S_OK);
  LONG n = -1;
  ASSERT_EQ(c->get_Count(&n), S_OK);
  EXPECT_EQ(n, 0);
  ListTemplate* none = reinterpret_cast<ListTemplate*>(&parent);
  EXPECT_EQ(c->Item(1, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);

  Ref<ListTemplate> nine, one;
  BSTR name = SysAllocString(u"Outline");
  ASSERT_EQ(c->Add(VARIANT_TRUE, name, &nine.p), S_OK);
  ASSERT_EQ(c->Add(VARIANT_FALSE, nullptr, &one.p), S_OK);
  SysFreeString(name);
  EXPECT_EQ(count(nine.p), 9);
  EXPECT_EQ(count(one.p), 1);
  EXPECT_EQ(format(one.p, 1), u"%1.");
  EXPECT_EQ(numberStyleCodeOf(*level(one.p, 1)), 0u);
  EXPECT_EQ(format(nine.p, 2), u"%2)");
  BSTR got = nullptr;
  nine->get_Name(&got);
  EXPECT_EQ(text(got), u"Outline");
  SysFreeString(got);
  c->get_Count(&n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(c->Add(VARIANT_TRUE, nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn
