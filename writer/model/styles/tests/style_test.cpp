#include <gtest/gtest.h>

#include <string>

#include "writer/model/styles/tests/style_fixture.h"

namespace vyn {
namespace styletest {
namespace {

TEST_F(StyleFixture, CreationChecksEveryArgument) {
  IQStyle* normal = add(0, u"Normal", kParagraph);
  IDispatch* out = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(CreateApiStyle(nullptr, &app, &doc, normal, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CreateApiStyle(&parent, nullptr, &doc, normal, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiStyle(&parent, &app, nullptr, normal, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, normal, nullptr), E_INVALIDARG);
  doc.withSheet = false;
  EXPECT_EQ(CreateApiStyle(&parent, &app, &doc, normal, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(StyleFixture, FacesAndTheDump) {
  Ref<Style> style;
  style.p = make(add(0, u"Normal", kParagraph));
  void* face = nullptr;
  EXPECT_EQ(style->QueryInterface(IID_Style, &face), S_OK);
  EXPECT_EQ(face, static_cast<void*>(style.p));
  style->Release();
  EXPECT_EQ(style->QueryInterface(IID_IQDocChangeSink, &face), E_NOINTERFACE);
  BSTR dump = nullptr;
  ASSERT_EQ(style->get_Description(&dump), S_OK);
  EXPECT_EQ(std::u16string(dump), u"Style(type:CLASS)\nNameLocal(Normal) Type(1) ");
  SysFreeString(dump);
  EXPECT_EQ(style->DetachApiStyle(), S_OK);
  ASSERT_EQ(style->get_Description(&dump), S_OK);
  EXPECT_EQ(std::u16string(dump), u"Style(type:CLASS)\nNameLocal(error) Type(error) ");
  SysFreeString(dump);
}

TEST_F(StyleFixture, TypeAndBuiltIn) {
  struct Row {
    DWORD id;
    const char16_t* name;
    DWORD type;
    VARIANT_BOOL builtIn;
  } rows[] = {{0, u"Normal", kParagraph, VARIANT_TRUE},
              {65, u"Default Paragraph Font", kCharacter, VARIANT_TRUE},
              {4093, u"Last", kTable, VARIANT_TRUE},
              {QMX_STYLE_USER_ID, u"Mine", kCharacter, VARIANT_FALSE}};
  for (const Row& row : rows) {
    Ref<Style> style;
    style.p = make(add(row.id, row.name, row.type));
    LONG type = 0;
    VARIANT_BOOL builtIn = 7;
    EXPECT_EQ(style->get_Type(&type), S_OK);
    EXPECT_EQ(type, static_cast<LONG>(row.type)) << std::string(row.name, row.name + 2);
    EXPECT_EQ(style->get_BuiltIn(&builtIn), S_OK);
    EXPECT_EQ(builtIn, row.builtIn);
    EXPECT_EQ(style->get_Type(nullptr), E_INVALIDARG);
  }
}

TEST_F(StyleFixture, RenamingALinkedUserPairRenamesBoth) {
  IQStyle* a = add(QMX_STYLE_USER_ID, u"A", kParagraph);
  IQStyle* aChar = add(QMX_STYLE_USER_ID, u"A Char", kCharacter);
  ASSERT_EQ(a->SetLink(aChar), S_OK);
  // From either side of the pair.
  Ref<Style> paragraph, character;
  paragraph.p = make(a);
  character.p = make(aChar);
  EXPECT_EQ(paragraph->put_NameLocal(const_cast<BSTR>(u"B")), S_OK);
  EXPECT_EQ(name(paragraph.p), u"B");
  EXPECT_EQ(name(character.p), u"B Char");
  EXPECT_EQ(character->put_NameLocal(const_cast<BSTR>(u"C")), S_OK);
  EXPECT_EQ(name(paragraph.p), u"C");
  EXPECT_EQ(name(character.p), u"C Char");
  EXPECT_EQ(find(u"C"), a);
  EXPECT_EQ(find(u"C Char"), aChar);
  EXPECT_GT(doc.sink.changes, 0);
}

TEST_F(StyleFixture, RenamingOthers) {
  // Built-in names come from the sheet's base sheet.
  IQStyleSheet* base = nullptr;
  ASSERT_EQ(_qmx_CreateStyleSheet(doc.layer.get(), &base), S_OK);
  IQStyle* model = nullptr;
  ASSERT_EQ(base->AddStyle(0, u"Normal", kParagraph, 0, &model), S_OK);
  model->Release();
  ASSERT_EQ(doc.sheet->CopyFrom(base), S_OK);
  base->Release();
  Ref<Style> normal, user;
  ASSERT_NE(find(u"Normal"), nullptr);
  normal.p = make(find(u"Normal"));
  user.p = make(add(QMX_STYLE_USER_ID, u"Mine", kParagraph));
  add(QMX_STYLE_USER_ID, u"Taken", kParagraph);
  EXPECT_EQ(normal->put_NameLocal(const_cast<BSTR>(u"X")), S_OK);
  EXPECT_EQ(name(normal.p), u"Normal,X");
  // An empty name changes nothing.
  EXPECT_EQ(user->put_NameLocal(const_cast<BSTR>(u"")), S_OK);
  EXPECT_EQ(name(user.p), u"Mine");
  // A used name is refused and the refusal answered.
  HRESULT hr = user->put_NameLocal(const_cast<BSTR>(u"Taken"));
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(name(user.p), u"Mine");
}

TEST_F(StyleFixture, Flags) {
  IQStyle* raw = add(QMX_STYLE_USER_ID, u"Mine", kParagraph);
  Ref<Style> style;
  style.p = make(raw);
  VARIANT_BOOL value = 5;
  EXPECT_EQ(style->get_Hidden(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  EXPECT_EQ(style->put_Hidden(0), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleHidden, 0u);
  EXPECT_EQ(style->put_Hidden(1), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleHidden, kStyleHidden);
  EXPECT_EQ(style->get_Hidden(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  EXPECT_EQ(style->put_AutomaticallyUpdate(1), S_OK);  // only -1 sets it
  EXPECT_EQ(style->get_AutomaticallyUpdate(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  EXPECT_EQ(style->put_AutomaticallyUpdate(VARIANT_TRUE), S_OK);
  EXPECT_EQ(style->get_AutomaticallyUpdate(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  EXPECT_EQ(style->get_InUse(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  QSheetStyleLayoutOf(raw)->flags |= kStyleInUse;
  EXPECT_EQ(style->get_InUse(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  // Detached: S_OK, getters leave the value, InUse reads 0.
  EXPECT_EQ(style->DetachApiStyle(), S_OK);
  value = 5;
  EXPECT_EQ(style->get_Hidden(&value), S_OK);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(style->put_Hidden(0), S_OK);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleHidden, kStyleHidden);
  EXPECT_EQ(style->get_InUse(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
}

TEST_F(StyleFixture, ForwardingStyleRefusesAutomaticUpdate) {
  IQStyle* raw = add(QMX_STYLE_USER_ID, u"Mine", kParagraph);
  QSheetStyleLayoutOf(raw)->flags |= QMX_STYLE_FORWARDING;
  Ref<Style> style;
  style.p = make(raw);
  EXPECT_EQ(style->put_AutomaticallyUpdate(VARIANT_TRUE), E_ACCESSDENIED);
  EXPECT_EQ(QSheetStyleLayoutOf(raw)->flags & kStyleAutoUpdate, 0u);
}

TEST_F(StyleFixture, LinkStyleOfUnlinkedStyles) {
  IQStyle* normal = add(0, u"Normal", kParagraph);
  IQStyle* font = add(65, u"Default Paragraph Font", kCharacter);
  IQStyle* user = add(QMX_STYLE_USER_ID, u"U", kParagraph);
  IQStyle* userChar = add(QMX_STYLE_USER_ID, u"U Char", kCharacter);
  ASSERT_EQ(user->SetLink(userChar), S_OK);
  struct Row {
    IQStyle* style;
    IQStyle* expected;
  } rows[] = {{normal, font}, {font, normal}, {user, userChar}, {userChar, user}};
  for (const Row& row : rows) {
    Ref<Style> style;
    style.p = make(row.style);
    VARIANT link;
    ASSERT_EQ(style->get_LinkStyle(&link), S_OK);
    ASSERT_EQ(link.vt, VT_DISPATCH);
    ASSERT_NE(link.pdispVal, nullptr);
    Ref<Style> expected;
    expected.p = make(row.expected);
    EXPECT_EQ(name(static_cast<Style*>(link.pdispVal)), name(expected.p));
    VariantClear(&link);
  }
}

TEST_F(StyleFixture, DeleteRemovesTheLinkedUserStyle) {
  IQStyle* a = add(QMX_STYLE_USER_ID, u"A", kParagraph);
  IQStyle* aChar = add(QMX_STYLE_USER_ID, u"A Char", kCharacter);
  ASSERT_EQ(a->SetLink(aChar), S_OK);
  DWORD before = doc.sheet->GetCount();
  Ref<Style> style;
  style.p = make(a);
  EXPECT_EQ(style->Delete(), S_OK);
  EXPECT_EQ(doc.sheet->GetCount(), before - 2);
  EXPECT_EQ(find(u"A"), nullptr);
  EXPECT_EQ(find(u"A Char"), nullptr);
  BSTR text = nullptr;
  EXPECT_EQ(style->get_NameLocal(&text), E_ACCESSDENIED);
  EXPECT_EQ(style->Delete(), E_ACCESSDENIED);
  LONG type = 0;
  EXPECT_EQ(style->get_Type(&type), E_ACCESSDENIED);
}


// Two VARIANT helpers for the setters.
struct Arg {
  VARIANT v;
  explicit Arg(const char16_t* text) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
  }
  explicit Arg(LONG number) {
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = number;
  }
  ~Arg() { VariantClear(&v); }
  VARIANT* operator&() { return &v; }
};

TEST_F(StyleFixture, BaseStyleErrorsAndRemoval) {
  IQStyle* normal = withBag(add(0, u"Normal", kParagraph));
  withBag(add(65, u"Default Paragraph Font", kCharacter));
  IQStyle* a = withBag(add(QMX_STYLE_USER_ID, u"A", kParagraph), normal);
  IQStyle* b = withBag(add(QMX_STYLE_USER_ID, u"B", kParagraph), a);
  withBag(add(QMX_STYLE_USER_ID, u"C", kCharacter));
  Ref<Style> style, top;
  style.p = make(a);
  top.p = make(normal);
  VARIANT base;
  ASSERT_EQ(style->get_BaseStyle(&base), S_OK);
  ASSERT_EQ(base.vt, VT_DISPATCH);
  ASSERT_NE(base.pdispVal, nullptr);
  EXPECT_EQ(name(static_cast<Style*>(base.pdispVal)), u"Normal");
  VariantClear(&base);
  struct Row {
    const char16_t* target;
    HRESULT expected;
    LONG raised;
  } rows[] = {{u"A", static_cast<HRESULT>(0x800A0BC0), 3008},   // itself
              {u"B", static_cast<HRESULT>(0x800A0BC0), 3008},   // B is based on A: a loop
              {u"C", static_cast<HRESULT>(0x800A0BC1), 3009},   // a character style
              {u"Nope", static_cast<HRESULT>(0x800A0BC1), 3009}};
  for (const Row& row : rows) {
    app.raised.clear();
    Arg arg(row.target);
    EXPECT_EQ(style->put_BaseStyle(&arg), row.expected) << std::string(row.target, row.target + 1);
    ASSERT_EQ(app.raised.size(), 1u);
    EXPECT_EQ(app.raised[0], row.raised);
    EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(a)->bag), normal);  // unchanged
  }
  // "" removes the base; naming a style of the right type sets it again.
  Arg empty(u"");
  EXPECT_EQ(style->put_BaseStyle(&empty), S_OK);
  EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(a)->bag), nullptr);
  ASSERT_EQ(style->get_BaseStyle(&base), S_OK);
  EXPECT_EQ(base.vt, VT_DISPATCH);
  EXPECT_EQ(base.pdispVal, nullptr);
  Arg normalName(u"Normal");
  EXPECT_EQ(style->put_BaseStyle(&normalName), S_OK);
  EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(a)->bag), normal);
  // A built-in constant names a style too (-1 is style 0).
  Arg builtIn(-1);
  Ref<Style> second;
  second.p = make(b);
  EXPECT_EQ(second->put_BaseStyle(&builtIn), S_OK);
  EXPECT_EQ(AttrBagGetBase(QSheetStyleLayoutOf(b)->bag), normal);
}

TEST_F(StyleFixture, NextParagraphStyle) {
  IQStyle* normal = withBag(add(0, u"Normal", kParagraph));
  IQStyle* body = withBag(add(QMX_STYLE_USER_ID, u"Body", kParagraph), normal);
  IQStyle* chars = withBag(add(QMX_STYLE_USER_ID, u"Chars", kCharacter));
  Ref<Style> character, paragraph;
  character.p = make(chars);
  paragraph.p = make(normal);
  Arg bodyName(u"Body");
  EXPECT_EQ(character->put_NextParagraphStyle(&bodyName), S_FALSE);
  IQStyle* next = nullptr;
  ASSERT_EQ(chars->GetNext(&next), S_OK);
  EXPECT_EQ(next, chars);  // unchanged: its own next style
  next->Release();
  EXPECT_EQ(paragraph->put_NextParagraphStyle(&bodyName), S_OK);
  ASSERT_EQ(normal->GetNext(&next), S_OK);
  EXPECT_EQ(next, body);
  next->Release();
  EXPECT_NE(QSheetStyleLayoutOf(body)->flags & kStyleInUse, 0u);
  VARIANT got;
  ASSERT_EQ(paragraph->get_NextParagraphStyle(&got), S_OK);
  EXPECT_EQ(name(static_cast<Style*>(got.pdispVal)), u"Body");
  VariantClear(&got);
  // A character style is not taken as next style.
  Arg charName(u"Chars");
  EXPECT_EQ(paragraph->put_NextParagraphStyle(&charName), S_OK);
  ASSERT_EQ(normal->GetNext(&next), S_OK);
  EXPECT_EQ(next, body);
  next->Release();
}

TEST_F(StyleFixture, ListLevelAndSpacingOfAParagraphStyle) {
  IQStyle* normal = withBag(add(0, u"Normal", kParagraph));
  withBag(add(65, u"Default Paragraph Font", kCharacter));
  IQStyle* table = add(QMX_STYLE_USER_ID, u"Grid", kTable);
  Ref<Style> style, grid;
  style.p = make(normal);
  grid.p = make(table);
  LONG level = 7;
  EXPECT_EQ(style->get_ListLevelNumber(&level), S_OK);
  EXPECT_EQ(level, 0);
  IDispatch* list = reinterpret_cast<IDispatch*>(&parent);
  EXPECT_EQ(style->get_ListTemplate(&list), S_OK);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(grid->get_ListLevelNumber(&level), E_ACCESSDENIED);
  // LinkToListTemplate without a template sets the level only.
  VARIANT three;
  VariantInit(&three);
  three.vt = VT_I4;
  three.lVal = 3;
  EXPECT_EQ(style->LinkToListTemplate(nullptr, &three), S_OK);
  EXPECT_EQ(style->get_ListLevelNumber(&level), S_OK);
  EXPECT_EQ(level, 3);
  VARIANT_BOOL value = 5;
  EXPECT_EQ(style->get_NoSpaceBetweenParagraphsOfSameStyle(&value), S_OK);
  EXPECT_EQ(value, VARIANT_FALSE);
  EXPECT_EQ(style->put_NoSpaceBetweenParagraphsOfSameStyle(VARIANT_TRUE), S_OK);
  EXPECT_EQ(style->get_NoSpaceBetweenParagraphsOfSameStyle(&value), S_OK);
  EXPECT_EQ(value, VARIANT_TRUE);
  EXPECT_EQ(grid->get_NoSpaceBetweenParagraphsOfSameStyle(&value), E_ACCESSDENIED);
}

TEST_F(StyleFixture, FontAndParagraphFormatByType) {
  IQStyle* normal = withBag(add(0, u"Normal", kParagraph));
  IQStyle* font = withBag(add(65, u"Default Paragraph Font", kCharacter));
  IQStyle* table = add(QMX_STYLE_USER_ID, u"Grid", kTable);
  Ref<Style> paragraph, character, grid;
  paragraph.p = make(normal);
  character.p = make(font);
  grid.p = make(table);
  IDispatch* object = nullptr;
  ASSERT_EQ(paragraph->get_ParagraphFormat(&object), S_OK);
  ASSERT_NE(object, nullptr);
  object->Release();
  ASSERT_EQ(character->get_Font(&object), S_OK);
  ASSERT_NE(object, nullptr);
  // Setting the size through the character style's Font writes its own bag.
  EXPECT_EQ(static_cast<_Font*>(object)->put_Size(14.0f), S_OK);
  object->Release();
  AttrValue* size = AttrBagLookup(QSheetStyleLayoutOf(font)->bag, chr::kSize);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(*size, 280u);
  // The paragraph style's Font is its linked style's (style 65 here).
  ASSERT_EQ(paragraph->get_Font(&object), S_OK);
  ASSERT_NE(object, nullptr);
  float points = 0;
  EXPECT_EQ(static_cast<_Font*>(object)->get_Size(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 14.0f);
  // put_Font of a paragraph style writes its linked style.
  EXPECT_EQ(static_cast<_Font*>(object)->put_Size(12.0f), S_OK);
  EXPECT_EQ(paragraph->put_Font(object), S_OK);
  object->Release();
  EXPECT_EQ(grid->get_Font(&object), E_ACCESSDENIED);
  EXPECT_EQ(grid->get_ParagraphFormat(&object), E_ACCESSDENIED);
  EXPECT_EQ(grid->put_ParagraphFormat(nullptr), E_ACCESSDENIED);
  EXPECT_EQ(paragraph->put_ParagraphFormat(nullptr), E_FAIL);
  EXPECT_EQ(paragraph->put_Font(reinterpret_cast<IDispatch*>(&parent)), E_FAIL);
  Borders* borders = nullptr;
  EXPECT_EQ(grid->get_Borders(&borders), E_ACCESSDENIED);
  EXPECT_EQ(grid->put_Borders(nullptr), E_FAIL);  // the failure is answered
}

TEST_F(StyleFixture, DuplicateOfACharacterStyleSharesItsFormatting) {
  IQStyle* chars = withBag(add(QMX_STYLE_USER_ID, u"Chars", kCharacter));
  ASSERT_EQ(AttrBagSet(QSheetStyleLayoutOf(chars)->bag, chr::kBold, 1), S_OK);
  IQStyle* lonely = withBag(add(QMX_STYLE_USER_ID, u"Lonely", kParagraph));
  Ref<Style> style, paragraph;
  style.p = make(chars);
  paragraph.p = make(lonely);
  DWORD count = doc.sheet->GetCount();
  Style* copy = nullptr;
  ASSERT_EQ(style->Duplicate(&copy), S_OK);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(name(copy), u"");
  EXPECT_EQ(doc.sheet->GetCount(), count);  // not in the sheet
  IQStyle* made = StyleOfObject(copy);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(QSheetStyleLayoutOf(made)->bag, QSheetStyleLayoutOf(chars)->bag);
  EXPECT_NE(QSheetStyleLayoutOf(made)->flags & QMX_STYLE_FREE_STANDING, 0u);
  LONG type = 0;
  EXPECT_EQ(copy->get_Type(&type), S_OK);
  EXPECT_EQ(type, kCharacter);
  // Delete of a free-standing copy only detaches it.
  EXPECT_EQ(copy->Delete(), S_OK);
  EXPECT_EQ(doc.sheet->GetCount(), count);
  copy->Release();
  // A paragraph style without a linked style gives nothing.
  copy = reinterpret_cast<Style*>(&parent);
  EXPECT_EQ(paragraph->Duplicate(&copy), S_OK);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(paragraph->Duplicate(nullptr), E_INVALIDARG);
}

TEST_F(StyleFixture, DuplicateOfALinkedParagraphStyleCopiesThePair) {
  IQStyle* a = withBag(add(QMX_STYLE_USER_ID, u"A", kParagraph));
  IQStyle* aChar = withBag(add(QMX_STYLE_USER_ID, u"A Char", kCharacter));
  ASSERT_EQ(a->SetLink(aChar), S_OK);
  Ref<Style> style;
  style.p = make(a);
  Style* copy = nullptr;
  ASSERT_EQ(style->Duplicate(&copy), S_OK);
  ASSERT_NE(copy, nullptr);
  IQStyle* made = StyleOfObject(copy);
  EXPECT_EQ(QSheetStyleLayoutOf(made)->bag, QSheetStyleLayoutOf(a)->bag);
  IQStyle* link = nullptr;
  ASSERT_EQ(made->GetLink(&link), S_OK);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(QSheetStyleLayoutOf(link)->bag, QSheetStyleLayoutOf(aChar)->bag);
  link->Release();
  copy->Release();
  // A free-standing paragraph style needs its linked style.
  IQStyle* bare = nullptr;
  ASSERT_EQ(_qmx_CreateDissociativeStyle(doc.layer.get(), &bare, kParagraph, FALSE), S_OK);
  IDispatch* object = nullptr;
  EXPECT_EQ(CreateApiDissociativeStyle(&parent, &app, &doc, bare, &object), E_INVALIDARG);
  EXPECT_EQ(object, nullptr);
  bare->Release();
}

TEST_F(StyleFixture, LinkStyleTakesAStyleObject) {
  IQStyle* p = withBag(add(QMX_STYLE_USER_ID, u"P", kParagraph));
  IQStyle* c = withBag(add(QMX_STYLE_USER_ID, u"C", kCharacter));
  Ref<Style> paragraph, character;
  paragraph.p = make(p);
  character.p = make(c);
  VARIANT link;
  VariantInit(&link);
  link.vt = VT_UNKNOWN;
  link.punkVal = character.p;
  EXPECT_EQ(paragraph->put_LinkStyle(&link), S_OK);
  IQStyle* got = nullptr;
  ASSERT_EQ(p->GetLink(&got), S_OK);
  EXPECT_EQ(got, c);
  got->Release();
  ASSERT_EQ(c->GetLink(&got), S_OK);
  EXPECT_EQ(got, p);
  got->Release();
  // A table style has no style to re-link.
  Ref<Style> grid;
  grid.p = make(add(QMX_STYLE_USER_ID, u"Grid", kTable));
  EXPECT_EQ(grid->put_LinkStyle(&link), E_FAIL);
}

TEST_F(StyleFixture, CallsThroughIDispatch) {
  Ref<Style> style;
  style.p = make(add(0, u"Normal", kParagraph));
  OLECHAR* names[] = {const_cast<OLECHAR*>(u"NameLocal"), const_cast<OLECHAR*>(u"Type")};
  DISPID ids[1] = {0};
  ASSERT_EQ(style->GetIDsOfNames(IID_NULL, &names[1], 1, 0, ids), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(style->Invoke(ids[0], IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 1);
  ASSERT_EQ(style->GetIDsOfNames(IID_NULL, &names[0], 1, 0, ids), S_OK);
  ASSERT_EQ(style->Invoke(ids[0], IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(result.bstrVal), u"Normal");
  VariantClear(&result);
}

}  // namespace
}  // namespace styletest
}  // namespace vyn
