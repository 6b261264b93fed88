#include <gtest/gtest.h>

#include <string>

#include "writer/list_levels.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/tests/formatting_fixture.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

using testing::Ref;
using testing::StubDispatch;
using testing::TestApplication;

std::u16string text(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : u"<null>"; }

struct Bstr {
  BSTR p;
  explicit Bstr(const char16_t* value) : p(value ? SysAllocString(value) : nullptr) {}
  Bstr() : p(nullptr) {}
  ~Bstr() { SysFreeString(p); }
};

QAttrBag* paragraphBag(std::initializer_list<std::pair<DWORD, DWORD>> values) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(GetParaAttrDefs(), &bag), S_OK);
  for (const auto& [id, value] : values) EXPECT_EQ(AttrBagSet(bag, id, value), S_OK);
  return bag;
}

class ListLevelTest : public ::testing::Test {
 protected:
  ~ListLevelTest() override { VynFreeListLevelRecords(&record, 1); }

  ListLevel* make() {
    ListLevel* level = nullptr;
    LONG index = 3;
    EXPECT_EQ(CreateApiListLevel(&parent, &app, &index, &record, &level), S_OK);
    return level;
  }

  TestApplication app;
  StubDispatch parent;
  ListLevelRecord record{};
};

TEST_F(ListLevelTest, CreationNeedsParentApplicationAndRecord) {
  ListLevel* level = reinterpret_cast<ListLevel*>(&parent);
  EXPECT_EQ(CreateApiListLevel(nullptr, &app, nullptr, &record, &level), E_INVALIDARG);
  EXPECT_EQ(level, nullptr);
  EXPECT_EQ(CreateApiListLevel(&parent, nullptr, nullptr, &record, &level), E_INVALIDARG);
  EXPECT_EQ(CreateApiListLevel(&parent, &app, nullptr, nullptr, &level), E_INVALIDARG);
  Ref<ListLevel> made;
  made.p = make();
  LONG index = 0;
  EXPECT_EQ(made->get_Index(&index), S_OK);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(ListLevelRecordOf(made.p)->startAt, record.startAt);
  EXPECT_EQ(ListLevelRecordOf(&parent), nullptr);
}

TEST_F(ListLevelTest, NumberFormatKeepsPlaceholdersAsLevelCodes) {
  struct Case {
    const char16_t* format;
    std::u16string stored;
    std::array<BYTE, 9> placeholders;
    const char16_t* readBack;
  };
  const Case cases[] = {
      {u"%1.%2.", std::u16string{1, u'.', 2, u'.'}, {1, 3}, u"%1.%2."},
      // The second "%1" wins; the first stays its raw character.
      {u"%1-%1", std::u16string{1, u'-', 1}, {3}, nullptr},
      // "%0" and a trailing "%" are text.
      {u"%0%", u"%0%", {}, u"%0%"},
      {u"(%3)", std::u16string{u'(', 3, u')'}, {0, 0, 2}, u"(%3)"},
  };
  for (const Case& c : cases) {
    Ref<ListLevel> level;
    level.p = make();
    Bstr format(c.format);
    ASSERT_EQ(level->put_NumberFormat(format.p), S_OK);
    ListLevelRecord* stored = ListLevelRecordOf(level.p);
    EXPECT_EQ(text(stored->text), c.stored) << (&c - cases);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(stored->placeholders[i], c.placeholders[i]) << i;
    Bstr back;
    ASSERT_EQ(level->get_NumberFormat(&back.p), S_OK);
    if (c.readBack != nullptr) {
      EXPECT_EQ(text(back.p), c.readBack);
    } else {
      EXPECT_EQ(text(back.p), (std::u16string{1, u'-', u'%', u'1'}));
    }
  }
}

TEST_F(ListLevelTest, EmptyFormatDropsTextAndKeepsPlaceholders) {
  record.placeholders[0] = 1;
  record.text = SysAllocString(u"\x01.");
  Ref<ListLevel> level;
  level.p = make();
  Bstr empty(u"");
  EXPECT_EQ(level->put_NumberFormat(empty.p), S_OK);
  Bstr back(u"x");
  SysFreeString(back.p);
  EXPECT_EQ(level->get_NumberFormat(&back.p), S_OK);
  EXPECT_EQ(back.p, nullptr);
  EXPECT_EQ(ListLevelRecordOf(level.p)->placeholders[0], 1);
  // The level's copy changed, the record it came from did not.
  EXPECT_EQ(text(record.text), u"\x01.");
}

TEST_F(ListLevelTest, NumberStylesGoThroughTheCodeTable) {
  struct Case {
    LONG style;
    DWORD stored;
    LONG readBack;
  };
  const Case cases[] = {{11, 16, 10}, {253, 0, 0}, {255, 60, 255}, {13, 8, 13}, {58, 59, 58},
                        {254, 22, 22}, {249, 23, 23}, {3, 3, 3}, {999, 0, 0}};
  record.styleWord = 0x8000ABCDu;
  for (const Case& c : cases) {
    Ref<ListLevel> level;
    level.p = make();
    ASSERT_EQ(level->put_NumberStyle(c.style), S_OK);
    DWORD word = ListLevelRecordOf(level.p)->styleWord;
    EXPECT_EQ((word >> 16) & 0x7FFF, c.stored) << c.style;
    EXPECT_EQ(word & 0x8000FFFFu, 0x8000ABCDu) << c.style;
    LONG style = -1;
    EXPECT_EQ(level->get_NumberStyle(&style), S_OK);
    EXPECT_EQ(style, c.readBack) << c.style;
  }
}

TEST_F(ListLevelTest, RestartFieldsShareTheFlagsWord) {
  record.styleWord = 0x00170000u | 0x0300u;
  Ref<ListLevel> level;
  level.p = make();
  ASSERT_EQ(level->put_ResetOnHigher(200), S_OK);
  LONG reset = 0;
  EXPECT_EQ(level->get_ResetOnHigher(&reset), S_OK);
  EXPECT_EQ(reset, 72);
  ASSERT_EQ(level->put_ResetOnHigherOld(VARIANT_TRUE), S_OK);
  VARIANT_BOOL old = 0;
  EXPECT_EQ(level->get_ResetOnHigherOld(&old), S_OK);
  EXPECT_EQ(old, VARIANT_TRUE);
  EXPECT_EQ(ListLevelRecordOf(level.p)->styleWord, 0x00170000u | 0x0300u | (72u << 1) | 1u);
}

TEST_F(ListLevelTest, TrailingCharacterAndAlignmentCodes) {
  Ref<ListLevel> level;
  level.p = make();
  const std::pair<LONG, LONG> trailing[] = {{0, 0}, {1, 1}, {2, 2}, {7, 0}};
  for (const auto& [value, read] : trailing) {
    ASSERT_EQ(level->put_TrailingCharacter(value), S_OK);
    LONG back = -1;
    EXPECT_EQ(level->get_TrailingCharacter(&back), S_OK);
    EXPECT_EQ(back, read);
    ASSERT_EQ(level->put_Alignment(value), S_OK);
    EXPECT_EQ(level->get_Alignment(&back), S_OK);
    EXPECT_EQ(back, read);
  }
}

TEST_F(ListLevelTest, TabPositionNeedsATrailingTabAndAStop) {
  record.follower = 1;
  record.paraBag = paragraphBag({});
  Ref<ListLevel> level;
  level.p = make();
  FLOAT points = 0;
  EXPECT_EQ(level->get_TabPosition(&points), S_FALSE);
  EXPECT_EQ(points, static_cast<FLOAT>(VYN_UNDEFINED));
  ASSERT_EQ(level->put_TrailingCharacter(0), S_OK);
  EXPECT_EQ(level->get_TabPosition(&points), S_FALSE);
  ASSERT_EQ(level->put_TabPosition(21.0f), S_OK);
  EXPECT_EQ(level->get_TabPosition(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 21.0f);
  TabStopList list;
  DWORD inherited = 0;
  ASSERT_TRUE(TabStopList::read(
      reinterpret_cast<void*>(AttrBagGetInherited(ListLevelRecordOf(level.p)->paraBag, para::kTabStops, &inherited)),
      &list));
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.positions[0], 420);
  EXPECT_EQ(list.descriptors[0].flags, 0);
}

TEST_F(ListLevelTest, PositionsReadFromIndents) {
  struct Case {
    std::initializer_list<std::pair<DWORD, DWORD>> values;
    float number, textPosition;
  };
  const Case cases[] = {
      {{{para::kLeftIndent, absoluteTwips(420)}}, 0.0f, 21.0f},
      {{{para::kLeftIndent, absoluteTwips(420)}, {para::kFirstIndent, absoluteTwips(-420)}}, 0.0f, 21.0f},
      {{{para::kLeftIndent, absoluteTwips(840)}, {para::kFirstIndent, absoluteTwips(-420)}}, 21.0f, 42.0f},
      // Two characters of 210 twips each.
      {{{para::kLeftIndent, 200}, {para::kFirstIndent, absoluteTwips(0)}}, 21.0f, 21.0f},
      {{}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    VynFreeListLevelRecords(&record, 1);
    record.paraBag = paragraphBag(c.values);
    Ref<ListLevel> level;
    level.p = make();
    FLOAT number = -1, textAt = -1;
    EXPECT_EQ(level->get_NumberPosition(&number), S_OK);
    EXPECT_EQ(level->get_TextPosition(&textAt), S_OK);
    EXPECT_FLOAT_EQ(number, c.number);
    EXPECT_FLOAT_EQ(textAt, c.textPosition);
  }
}

TEST_F(ListLevelTest, TextPositionKeepsTheNumberWhereItWas) {
  record.paraBag = paragraphBag({{para::kLeftIndent, absoluteTwips(420)}, {para::kFirstIndent, absoluteTwips(-420)}});
  Ref<ListLevel> level;
  level.p = make();
  ASSERT_EQ(level->put_TextPosition(30.0f), S_OK);
  QAttrBag* bag = ListLevelRecordOf(level.p)->paraBag;
  EXPECT_EQ(measureAmount(static_cast<DWORD>(*AttrBagLookup(bag, para::kLeftIndent))), 600);
  EXPECT_EQ(measureAmount(static_cast<DWORD>(*AttrBagLookup(bag, para::kFirstIndent))), -600);
  EXPECT_TRUE(measureIsTwips(static_cast<DWORD>(*AttrBagLookup(bag, para::kFirstIndent))));
  // The source record's bag is untouched.
  EXPECT_EQ(measureAmount(static_cast<DWORD>(*AttrBagLookup(record.paraBag, para::kLeftIndent))), 420);
  ASSERT_EQ(level->put_NumberPosition(18.0f), S_OK);
  EXPECT_EQ(measureAmount(static_cast<DWORD>(*AttrBagLookup(bag, para::kFirstIndent))), 360 - 600);
  FLOAT number = 0;
  EXPECT_EQ(level->get_NumberPosition(&number), S_OK);
  EXPECT_FLOAT_EQ(number, 18.0f);
}

TEST_F(ListLevelTest, PositionsOnALevelWithoutBag) {
  Ref<ListLevel> level;
  level.p = make();
  ASSERT_EQ(level->put_NumberPosition(10.0f), S_OK);
  QAttrBag* bag = ListLevelRecordOf(level.p)->paraBag;
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(static_cast<DWORD>(*AttrBagLookup(bag, para::kFirstIndent)), absoluteTwips(200));
  EXPECT_EQ(AttrBagLookup(bag, para::kLeftIndent), nullptr);
}

TEST_F(ListLevelTest, LinkedStyleAndStartAt) {
  Ref<ListLevel> level;
  level.p = make();
  Bstr name(u"Heading 1");
  ASSERT_EQ(level->put_LinkedStyle(name.p), S_OK);
  Bstr back;
  EXPECT_EQ(level->get_LinkedStyle(&back.p), S_OK);
  EXPECT_EQ(text(back.p), u"Heading 1");
  ASSERT_EQ(level->put_LinkedStyle(nullptr), S_OK);
  Bstr none;
  EXPECT_EQ(level->get_LinkedStyle(&none.p), S_OK);
  EXPECT_EQ(none.p, nullptr);
  ASSERT_EQ(level->put_StartAt(-5), S_OK);
  LONG start = 0;
  EXPECT_EQ(level->get_StartAt(&start), S_OK);
  EXPECT_EQ(start, -5);
  EXPECT_EQ(level->get_StartAt(nullptr), E_ACCESSDENIED);
}

TEST_F(ListLevelTest, FontWritesTheLevelsCharacterBag) {
  QAttrBag* charBag = nullptr;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &charBag), S_OK);
  record.charBag = charBag;
  record.text = SysAllocString(u"\x01.");
  Ref<_Font> font;
  {
    Ref<ListLevel> level;
    level.p = make();
    ASSERT_EQ(level->get_Font(&font.p), S_OK);
    ASSERT_NE(font.p, nullptr);
  }
  // The font keeps its level alive after the caller lets it go.
  ASSERT_EQ(font->put_Bold(-1), S_OK);
  LONG bold = 0;
  EXPECT_EQ(font->get_Bold(&bold), S_OK);
  EXPECT_EQ(bold, -1);
  EXPECT_EQ(AttrBagLookup(charBag, chr::kBold), nullptr);  // the source record's bag is not the level's
  EXPECT_TRUE(app.raised.empty());
}

TEST_F(ListLevelTest, PutFontTakesAnotherFontsFormatting) {
  Ref<ListLevel> first, second;
  first.p = make();
  second.p = make();
  Ref<_Font> font;
  ASSERT_EQ(first->get_Font(&font.p), S_OK);
  // A level without character bag: the font's writes create one.
  ASSERT_EQ(font->put_Italic(-1), S_OK);
  ASSERT_NE(ListLevelRecordOf(first.p)->charBag, nullptr);
  EXPECT_EQ(second->put_Font(font.p), S_OK);
  QAttrBag* bag = ListLevelRecordOf(second.p)->charBag;
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(AttrBagLookup(bag, chr::kItalic), nullptr);
  EXPECT_EQ(*AttrBagLookup(bag, chr::kItalic), 1u);
  // A level given its own font keeps its bag.
  Ref<_Font> own;
  ASSERT_EQ(second->get_Font(&own.p), S_OK);
  EXPECT_EQ(second->put_Font(own.p), S_OK);
  ASSERT_EQ(ListLevelRecordOf(second.p)->charBag, bag);
  EXPECT_EQ(*AttrBagLookup(bag, chr::kItalic), 1u);
  EXPECT_EQ(second->put_Font(nullptr), S_FALSE);
  EXPECT_EQ(second->put_Font(static_cast<ListLevel*>(first.p)), S_FALSE);
}

TEST_F(ListLevelTest, ScriptsReachMembersByName) {
  record.startAt = 7;
  Ref<ListLevel> level;
  level.p = make();
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"StartAt")};
  DISPID id = 0;
  ASSERT_EQ(level->GetIDsOfNames(IID_NULL, names, 1, 0x409, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  result.vt = VT_EMPTY;
  ASSERT_EQ(level->Invoke(id, IID_NULL, 0x409, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 7);
}

TEST_F(ListLevelTest, QueryInterfaceAnswersItsFaces) {
  Ref<ListLevel> level;
  level.p = make();
  void* face = nullptr;
  EXPECT_EQ(level->QueryInterface(IID_ListLevel, &face), S_OK);
  static_cast<IUnknown*>(face)->Release();
  EXPECT_EQ(level->QueryInterface(IID_IQClassNameLookup, &face), S_OK);
  EXPECT_EQ(static_cast<IQClassNameLookup*>(face)->LookupClass("qlistlevel"), static_cast<void*>(level.p));
  static_cast<IUnknown*>(face)->Release();
  EXPECT_EQ(level->QueryInterface(IID_TabStops, &face), E_NOINTERFACE);
  EXPECT_EQ(face, nullptr);
  IDispatch* picture = &parent;
  EXPECT_EQ(level->get_PictureBullet(&picture), S_OK);
  EXPECT_EQ(picture, nullptr);
}

}  // namespace
}  // namespace vyn
