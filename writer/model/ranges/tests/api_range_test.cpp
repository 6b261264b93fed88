#include "writer/model/ranges/api_range.h"

#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/model/formatting/type_library.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::NamedCollection;
using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestBookmarks;
using testing::TestDoc;
using testing::TestFields;
using testing::TestTables;

struct RangeFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;

  // A Range over [start, end) with this fixture's parent.
  QApiRange* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &range), S_OK);
    return static_cast<QApiRange*>(range);
  }
  static std::pair<LONG, LONG> ends(Range* r) {
    LONG s = -1, e = -1;
    r->get_Start(&s);
    r->get_End(&e);
    return {s, e};
  }
  QAttrBag* charBag(DWORD id, AttrValue value) {
    QAttrBag* bag = nullptr;
    AttrBagCreate(GetCharAttrDefs(), &bag);
    AttrBagSet(bag, id, value);
    return bag;
  }
};

// ---- Identity ----

TEST_F(RangeFixture, QueryInterfaceHandsOutItsFaces) {
  QApiRange* r = make(6, 11);
  Range* face = r;
  struct Case {
    const IID* iid;
    void* expected;
  } cases[] = {
      {&IID_IDispatch, face},
      {&IID_Range, face},
      {&IID_IQVynRange, static_cast<IQVynRange*>(&r->text())},
      {&IID_IQTextChangeListener, r->text().listener()},
      {&IID_IUnknown, r->identity()},
  };
  for (const Case& c : cases) {
    void* out = nullptr;
    ASSERT_EQ(r->QueryInterface(*c.iid, &out), S_OK);
    EXPECT_EQ(out, c.expected);
    static_cast<IUnknown*>(out)->Release();
  }
  // Every face leads to the same object.
  IQVynRange* embedded = nullptr;
  ASSERT_EQ(r->QueryInterface(IID_IQVynRange, reinterpret_cast<void**>(&embedded)), S_OK);
  void* back = nullptr;
  EXPECT_EQ(embedded->QueryInterface(IID_Range, &back), S_OK);
  EXPECT_EQ(back, face);
  static_cast<IUnknown*>(back)->Release();
  embedded->Release();

  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(r->QueryInterface(IID_IQAttrSource, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  r->Release();
}

TEST_F(RangeFixture, CastsByClassName) {
  QApiRange* r = make(0, 3);
  struct Case {
    const char16_t* name;
    bool answers;
  } cases[] = {{u"qvynrange", true},
               {u"QVynRange", true},
               {u"QTEXTSELECTION", true},
               {u"QVynSelectionRange", false},
               {u"QApiFont", false}};
  for (const Case& c : cases)
    EXPECT_EQ(CastObject(static_cast<Range*>(r), c.name), c.answers ? static_cast<Range*>(r) : nullptr);
  EXPECT_EQ(CastObject(nullptr, u"QVynRange"), nullptr);
  EXPECT_EQ(CastObject(&parent, u"QVynRange"), nullptr) << "an object without the cast face";
  r->Release();
}

// ---- Creation and the dispatch members ----

TEST_F(RangeFixture, CreationConfinesTheEndToTheStory) {
  struct Case {
    LONG start, end;
    std::pair<LONG, LONG> expected;
  } cases[] = {{6, 11, {6, 11}}, {6, 20, {6, 6}}, {15, 19, {15, 19}}, {15, 21, {15, 15}}, {11, 6, {6, 11}}};
  for (const Case& c : cases) {
    QApiRange* r = make(c.start, c.end);
    EXPECT_EQ(ends(r), c.expected) << c.start << "," << c.end;
    r->Release();
  }
  Range* none = nullptr;
  EXPECT_EQ(CreateApiRange(&parent, &app, &doc, 25, 25, &none), E_FAIL) << "a position in no story";
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(doc.hub.count(), 0u);
}

TEST_F(RangeFixture, AutomationMembersOfTheBase) {
  QApiRange* r = make(0, 5);
  LONG creator = -1;
  EXPECT_EQ(r->get_Creator(&creator), S_OK);
  EXPECT_EQ(creator, 0);
  IDispatch* p = nullptr;
  LONG before = parent.refs;
  EXPECT_EQ(r->get_Parent(&p), S_OK);
  EXPECT_EQ(p, &parent);
  EXPECT_EQ(parent.refs, before + 1);
  p->Release();
  EXPECT_EQ(r->Reserved1(), E_NOTIMPL);
  EXPECT_EQ(r->Reserved2(), E_NOTIMPL);
  EXPECT_EQ(r->Reserved3(), E_NOTIMPL);
  EXPECT_EQ(r->Reserved4(), E_NOTIMPL);
  EXPECT_EQ(r->Reserved5(), E_NOTIMPL);
  r->Release();
}

TEST_F(RangeFixture, DispatchReachesTheMembersByName) {
  QApiRange* r = make(6, 12);
  DISPID id = 0;
  LPOLESTR name = const_cast<LPOLESTR>(u"Text");
  ASSERT_EQ(r->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK);
  platform::Variant text;
  ASSERT_EQ(platform::invokeByDispid(r, id, DISPATCH_PROPERTYGET, nullptr, 0, text.get()), S_OK);
  ASSERT_EQ(text->vt, VT_BSTR);
  EXPECT_EQ(std::u16string(text->bstrVal), u"Second");
  platform::Variant end;
  ASSERT_EQ(invokeByName(r, u"End", DISPATCH_PROPERTYGET, nullptr, 0, end.get()), S_OK);
  EXPECT_EQ(end->lVal, 12);
  r->Release();
}

// ---- Positions ----

TEST_F(RangeFixture, DuplicateFollowsEditsOnItsOwn) {
  QApiRange* r = make(6, 12);
  IDispatch* dup = nullptr;
  ASSERT_EQ(r->get_Duplicate(&dup), S_OK);
  auto* copy = static_cast<Range*>(CastObject(dup, u"QVynRange"));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, static_cast<Range*>(r));
  EXPECT_EQ(r->SetEndPosition(8), S_OK);
  doc.type(0, u"ab");
  EXPECT_EQ(ends(r), (std::pair<LONG, LONG>{8, 10}));
  EXPECT_EQ(ends(copy), (std::pair<LONG, LONG>{8, 14}));
  EXPECT_EQ(r->get_Duplicate(nullptr), E_INVALIDARG);
  dup->Release();
  r->Release();
}

TEST_F(RangeFixture, IsEqualAndInRangeComparePositionsOnly) {
  QApiRange* r = make(6, 11);
  ScriptedDispatch foreign;  // a range of another story at the same positions
  foreign.number(u"Start", 6);
  foreign.number(u"End", 11);
  QApiRange* empty = make(6, 6);
  QApiRange* other = make(0, 5);
  struct Case {
    IDispatch* other;
    VARIANT_BOOL equal;
    VARIANT_BOOL inside;
  } cases[] = {{&foreign, VARIANT_TRUE, VARIANT_TRUE},
               {static_cast<Range*>(empty), VARIANT_FALSE, VARIANT_TRUE},
               {static_cast<Range*>(other), VARIANT_FALSE, VARIANT_FALSE}};
  for (const Case& c : cases) {
    VARIANT_BOOL result = 1;
    EXPECT_EQ(r->IsEqual(c.other, &result), S_OK);
    EXPECT_EQ(result, c.equal);
    EXPECT_EQ(r->InRange(c.other, &result), S_OK);
    EXPECT_EQ(result, c.inside);
  }
  VARIANT_BOOL result;
  EXPECT_EQ(r->IsEqual(nullptr, &result), E_INVALIDARG);
  EXPECT_EQ(r->InRange(&foreign, nullptr), E_INVALIDARG);
  other->Release();
  empty->Release();
  r->Release();
}

TEST_F(RangeFixture, SetStartAtTheStoryEndStopsBeforeIt) {
  QApiRange* r = make(6, 13);
  EXPECT_EQ(r->SetStart(13), S_OK);
  EXPECT_EQ(ends(r), (std::pair<LONG, LONG>{12, 13}));
  QApiRange* ordinary = make(0, 5);
  EXPECT_EQ(ordinary->SetStart(2), S_OK);
  EXPECT_EQ(ends(ordinary), (std::pair<LONG, LONG>{2, 5}));
  EXPECT_EQ(ordinary->SetStart(9), S_OK);
  EXPECT_EQ(ends(ordinary), (std::pair<LONG, LONG>{9, 9}));
  ordinary->Release();
  r->Release();
}

TEST_F(RangeFixture, StoryTypeAndLength) {
  QApiRange* main = make(2, 3);
  LONG type = 0, length = 0;
  EXPECT_EQ(main->get_StoryType(&type), S_OK);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(main->get_StoryLength(&length), S_OK);
  EXPECT_EQ(length, 13);
  QApiRange* header = make(15, 16);
  EXPECT_EQ(header->get_StoryLength(&length), S_OK);
  EXPECT_EQ(length, 5) << "a header's span";
  EXPECT_EQ(header->get_StoryType(&type), S_OK);
  EXPECT_EQ(type, 7) << "primary header";
  header->Release();
  QApiRange* footer = make(20, 21);
  EXPECT_EQ(footer->get_StoryType(&type), S_OK);
  EXPECT_EQ(type, 9) << "primary footer";
  footer->Release();
  main->Release();
}

TEST_F(RangeFixture, SelectSetsTheWindowsSelection) {
  ScriptedDispatch selection, window, document;
  std::vector<LONG> args;
  selection.on(u"SetRange", [&](DISPPARAMS* params, VARIANT*) {
    for (UINT i = params->cArgs; i > 0; --i) args.push_back(params->rgvarg[i - 1].lVal);
    return S_OK;
  });
  window.object(u"Selection", &selection);
  document.object(u"ActiveWindow", &window);
  QApiRange* r = make(6, 11);
  EXPECT_EQ(r->Select(), E_NOINTERFACE) << "a document without its automation face";
  doc.automation = &document;
  EXPECT_EQ(r->Select(), S_OK);
  EXPECT_EQ(args, (std::vector<LONG>{6, 11}));
  r->Release();
}

// ---- Components ----

TEST_F(RangeFixture, BookmarkIdIsTheDocumentIndex) {
  QApiRange* r = make(6, 11);
  LONG id = -1;
  EXPECT_EQ(r->get_BookmarkID(&id), S_OK) << "without the bookmarks component";
  EXPECT_EQ(id, 0);

  TestBookmarks bookmarks;
  NamedCollection atSix({u"second"});
  bookmarks.atStart[6] = &atSix;
  app.components.SetComponent(VYN_COMPONENT_BOOKMARKS, IID_IQVynBookmarks, &bookmarks);
  NamedCollection all({u"first", u"Second", u"second"});
  ScriptedDispatch document;
  document.object(u"Bookmarks", &all.collection);
  doc.automation = &document;

  EXPECT_EQ(r->get_BookmarkID(&id), S_OK);
  EXPECT_EQ(id, 3) << "names compare case-sensitively";
  EXPECT_EQ(bookmarks.starts.back(), 6) << "asked with a collapsed range at Start";
  EXPECT_EQ(r->get_PreviousBookmarkID(&id), S_OK);
  EXPECT_EQ(id, 3);

  QApiRange* elsewhere = make(0, 2);
  EXPECT_EQ(elsewhere->get_BookmarkID(&id), S_OK);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(elsewhere->get_BookmarkID(nullptr), E_INVALIDARG);
  elsewhere->Release();
  r->Release();
}

TEST_F(RangeFixture, CollectionsThroughTheComponentList) {
  QApiRange* r = make(6, 11);
  IDispatch* out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(r->get_Fields(&out), S_FALSE);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(r->get_Hyperlinks(&out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(r->get_Columns(nullptr), E_FAIL);
  EXPECT_EQ(r->get_Rows(nullptr), E_FAIL);
  EXPECT_EQ(r->get_Fields(nullptr), E_INVALIDARG);

  TestFields fields;
  TestTables tables;
  app.components.SetComponent(VYN_COMPONENT_FIELDS, IID_IQVynFields, &fields);
  app.components.SetComponent(VYN_COMPONENT_TABLES, IID_IQVynTableModel, &tables);
  ASSERT_EQ(r->get_Fields(&out), S_OK);
  out->Release();
  ASSERT_EQ(r->get_Hyperlinks(&out), S_OK);
  out->Release();
  ASSERT_EQ(fields.spans.size(), 2u);
  EXPECT_EQ(fields.spans[0].gcp, 6);
  EXPECT_EQ(fields.spans[0].ccp, 5);
  ASSERT_EQ(r->get_Columns(&out), S_OK);
  out->Release();
  ASSERT_EQ(r->get_Rows(&out), S_OK);
  out->Release();
  ASSERT_EQ(tables.calls.size(), 2u);
  EXPECT_EQ(tables.calls[0].what, u"Columns");
  EXPECT_EQ(tables.calls[0].range, static_cast<Range*>(r));
  EXPECT_EQ(tables.calls[0].count, 1);
  EXPECT_EQ(tables.calls[0].parent, &parent);
  EXPECT_EQ(tables.calls[1].what, u"Rows");
  r->Release();
}

TEST_F(RangeFixture, PageSetupOfAHeaderRangeIsNone) {
  QApiRange* header = make(15, 16);
  IDispatch* setup = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(header->get_PageSetup(&setup), S_FALSE);
  EXPECT_EQ(setup, reinterpret_cast<IDispatch*>(1)) << "the out-parameter is untouched";
  header->Release();
}

// ---- Undo steps ----

TEST_F(RangeFixture, NestedMembersLeaveOneStepNamedAfterTheOuter) {
  QApiRange* r = make(0, 5);
  testing::BStr text(u"One");
  ASSERT_EQ(r->put_Text(text.get()), S_OK);
  EXPECT_EQ(doc.text(0, 4), u"One\r");
  EXPECT_EQ(ends(r), (std::pair<LONG, LONG>{0, 3}));
  ASSERT_EQ(doc.tool->GetUndoCount(), 1u);
  BSTR* names = nullptr;
  DWORD returned = 0;
  ASSERT_EQ(doc.tool->GetUndoDescriptions(&names, 1, &returned), S_OK);
  ASSERT_EQ(returned, 1u);
  EXPECT_EQ(std::u16string(names[0]), u"VBA-Range.put_Text");
  SysFreeString(names[0]);
  CoTaskMemFree(names);
  r->Release();
}

TEST_F(RangeFixture, FailingMemberCancelsItsStep) {
  QApiRange* r = make(0, 5);
  doc.insertResult = E_FAIL;
  testing::BStr text(u"One");
  EXPECT_EQ(r->put_Text(text.get()), E_FAIL);
  EXPECT_EQ(doc.tool->GetUndoCount(), 0u);
  EXPECT_EQ(doc.text(0, 13), u"First\rSecond\r") << "the deletion was rolled back";
  r->Release();
}

TEST_F(RangeFixture, PutTextSplitsParagraphs) {
  struct Case {
    const char16_t* text;
    std::u16string main;
    std::pair<LONG, LONG> after;
  } cases[] = {
      {u"a\r\nb", u"a\rb\r", {0, 3}},
      {u"a\nb", u"a\rb\r", {0, 3}},
      {u"\n", u"\n\r", {0, 1}},
      {u"\v", u"\r\r", {0, 1}},
      {u"a\n\n", u"a\r\n\r", {0, 3}},
      {u"ab\r", u"ab\r\r", {0, 3}},
  };
  for (const Case& c : cases) {
    TestDoc d;
    Range* range = nullptr;
    ASSERT_EQ(CreateApiRange(&parent, &app, &d, 0, 5, &range), S_OK);
    testing::BStr text(c.text);
    EXPECT_EQ(range->put_Text(text.get()), S_OK);
    EXPECT_EQ(d.text(0, static_cast<LONG>(c.main.size())), c.main);
    EXPECT_EQ(ends(range), c.after);
    range->Release();
  }
}

// ---- Edit tracking and lifetime ----

TEST_F(RangeFixture, DeletionAroundReportsTheChange) {
  QApiRange* r = make(6, 11);
  ULONG before = r->rangeChangeReports();
  doc.erase(4, 9);
  EXPECT_EQ(ends(r), (std::pair<LONG, LONG>{4, 4}));
  EXPECT_GT(r->rangeChangeReports(), before);
  r->Release();
}

TEST_F(RangeFixture, PendingFormatFollowsTheFlagWord) {
  enum Notice { Change, FormatChange, Insert, Delete };
  struct Case {
    Notice notice;
    DWORD flags;
    bool survives;
  } cases[] = {{Change, 0, true},         {Change, 0x8000, false}, {FormatChange, 0, true},
               {FormatChange, 0x8000, false}, {Insert, 0, false},  {Delete, 0, false}};
  for (const Case& c : cases) {
    QApiRange* r = make(2, 2);
    QAttrBag* bold = charBag(TX_CHP_BOLD, 1);
    ASSERT_EQ(r->text().ApplyCharAttributes(bold, 0), S_OK);
    bold->Release();
    ASSERT_NE(r->pendingFormat(), nullptr);
    TxChangeRecord record{9, 1, c.flags};
    switch (c.notice) {
      case Change: doc.hub.FireChange(&record); break;
      case FormatChange: doc.hub.FireFormatChange(c.flags); break;
      case Insert: doc.type(9, u"x"); break;
      case Delete: doc.erase(9, 1); break;
    }
    EXPECT_EQ(r->pendingFormat() != nullptr, c.survives) << c.notice << " " << c.flags;
    r->Release();
  }
}

TEST_F(RangeFixture, TypingFormatBeforeAMarkFormatsTheMark) {
  for (bool listed : {false, true}) {
    TestDoc d;
    if (listed) {
      QAttrBag* list = nullptr;
      AttrBagCreate(GetParaAttrDefs(), &list);
      AttrBagSet(list, VYN_PAP_LIST, 1);
      TxSpan span{0, 0};
      ASSERT_EQ(d.stream->ApplyParaProps(&span, 1, list, 0), S_OK);
      list->Release();
    }
    Range* range = nullptr;
    ASSERT_EQ(CreateApiRange(&parent, &app, &d, 5, 5, &range), S_OK);
    auto* r = static_cast<QApiRange*>(range);
    QAttrBag* bold = charBag(TX_CHP_BOLD, 1);
    ASSERT_EQ(r->text().ApplyCharAttributes(bold, 0), S_OK);
    bold->Release();
    EXPECT_EQ(r->text().start(), 5);
    EXPECT_TRUE(r->text().collapsed());
    QAttrBag* markBag = nullptr;
    ASSERT_EQ(r->text().charBagAt(5, &markBag), S_OK);
    EXPECT_EQ(AttrBagGetInherited(markBag, TX_CHP_BOLD, nullptr), listed ? 0u : 1u) << listed;
    markBag->Release();
    // The next typed text takes the pending format.
    QAttrBag* pending[1] = {};
    LONG got = 0;
    ASSERT_EQ(r->text().GetCharAttributes(1, pending, &got), S_OK);
    EXPECT_EQ(AttrBagGetInherited(pending[0], TX_CHP_BOLD, nullptr), 1u);
    pending[0]->Release();
    range->Release();
  }
}

TEST_F(RangeFixture, ReleaseUnregistersAndCounts) {
  const LONG live = liveRangeCount();
  const LONG locks = moduleLockCount();
  QApiRange* r = make(0, 5);
  EXPECT_EQ(liveRangeCount(), live + 1);
  EXPECT_EQ(moduleLockCount(), locks + 1);
  ASSERT_TRUE(doc.hub.registered(r->text().listener()));
  EXPECT_EQ(doc.hub.masks.back(), 15u);
  IQTextChangeListener* listener = r->text().listener();
  IQVynRange* embedded = nullptr;
  ASSERT_EQ(r->QueryInterface(IID_IQVynRange, reinterpret_cast<void**>(&embedded)), S_OK);
  r->Release();
  EXPECT_TRUE(doc.hub.registered(listener)) << "still held through the embedded range";
  embedded->Release();
  EXPECT_FALSE(doc.hub.registered(listener));
  EXPECT_EQ(liveRangeCount(), live);
  EXPECT_EQ(moduleLockCount(), locks);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

TEST(RangeTypeLibrary, RegistersEverySlotOfTheDispinterfaceInOrder) {
  const platform::TypeLibDesc* library = vynTypeLibDesc();
  ASSERT_NE(library, nullptr);
  const platform::TypeDesc* range = nullptr;
  for (const platform::TypeDesc& type : library->types)
    if (type.guid == IID_Range) range = &type;
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->name, u"Range");
  ASSERT_EQ(range->members.size(), 96u);
  for (size_t i = 0; i < range->members.size(); ++i)
    EXPECT_EQ(range->members[i].vtableSlot, static_cast<int>(16 + i)) << i;
  EXPECT_EQ(range->members.front().name, u"Text");
  EXPECT_EQ(range->members.back().name, u"WordStat");
}

}  // namespace
}  // namespace vyn
