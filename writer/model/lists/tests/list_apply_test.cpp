#include <gtest/gtest.h>

#include <vector>

#include "writer/core/lists/tests/lists_host.h"
#include "writer/list_levels.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/list_level_codes.h"
#include "writer/model/lists/list_tab_stops.h"
#include "writer/pages.h"

namespace vyn {
namespace {

using liststest::Levels;
using liststest::ListHost;
using liststest::ParaSet;

// The list host's document with its style sheet offered as a service.
class SheetDocument final : public IQVynDocument {
 public:
  explicit SheetDocument(ListHost& host) : m_host(host) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    return m_host.GetAutomationDocument(document);
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    if (iid == IID_IQDocStyleSheet) {
      m_host.sheet->AddRef();
      *service = m_host.sheet.get();
      return S_OK;
    }
    return m_host.QueryDocumentService(iid, service);
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override {
    return m_host.GetTransactionTool(tool);
  }

 private:
  ListHost& m_host;
};

TabStopList tabs(std::initializer_list<std::pair<SHORT, BYTE>> stops) {
  TabStopList list;
  for (const auto& [position, flags] : stops) {
    TabDescriptor descriptor;
    descriptor.flags = flags;
    list.append(position, descriptor);
  }
  return list;
}

void setTabs(QAttrBag* bag, const TabStopList& list) {
  void* buffer = list.write();
  ASSERT_EQ(AttrBagSet(bag, para::kTabStops, reinterpret_cast<AttrValue>(buffer)), S_OK);
  QCountedBufferRelease(buffer);
}

TabStopList tabsIn(QAttrBag* bag) {
  TabStopList list;
  DWORD inherited = 0;
  TabStopList::read(reinterpret_cast<void*>(AttrBagGetInherited(bag, para::kTabStops, &inherited)), &list);
  return list;
}

std::vector<SHORT> positions(const TabStopList& list) { return {list.positions, list.positions + list.count}; }

AttrValue valueIn(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

// A level followed by a tab with a paragraph bag of left indent, first-line
// indent and tab stops.
void tabLevel(ListLevelRecord& record, LONG left, std::initializer_list<std::pair<SHORT, BYTE>> stops) {
  record.follower = vynTrailingTab;
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), &record.paraBag), S_OK);
  ASSERT_EQ(AttrBagSet(record.paraBag, para::kLeftIndent, absoluteTwips(left)), S_OK);
  ASSERT_EQ(AttrBagSet(record.paraBag, para::kFirstIndent, absoluteTwips(-left)), S_OK);
  if (stops.size() > 0) setTabs(record.paraBag, tabs(stops));
}

TEST(ApplyList, ParagraphThatTakesNoListIsLeft) {
  ListHost host(1);
  auto list = host.create(Levels(1));
  ParaSet paragraph;
  paragraph.set(plainId(7), 2);
  QAttrBag* bag = paragraph.get();
  bag->AddRef();
  EXPECT_EQ(ApplyListToParagraph(nullptr, &bag, list.get(), TRUE), S_FALSE);
  EXPECT_EQ(bag, paragraph.get());
  EXPECT_EQ(AttrBagLookup(bag, para::kList), nullptr);
  bag->Release();
  EXPECT_EQ(ApplyListToParagraph(nullptr, nullptr, list.get(), TRUE), E_INVALIDARG);
}

TEST(ApplyList, ClampsTheLevelAndNumbersTheParagraph) {
  ListHost host(2);
  SheetDocument document(host);
  Levels one(1);
  tabLevel(one[0], 420, {{420, 0}});
  auto list = host.create(one);
  struct Case {
    bool withLevel;
    LONG level;
  };
  for (const Case& c : {Case{true, 5}, Case{false, 0}}) {
    ParaSet paragraph;
    if (c.withLevel) paragraph.set(para::kListLevel, static_cast<DWORD>(c.level));
    QAttrBag* bag = paragraph.get();
    bag->AddRef();
    ASSERT_TRUE(SUCCEEDED(ApplyListToParagraph(&document, &bag, list.get(), TRUE)));
    EXPECT_EQ(valueIn(bag, para::kListLevel), 0u);
    EXPECT_EQ(valueIn(bag, para::kList), reinterpret_cast<AttrValue>(list.get()));
    EXPECT_EQ(measureAmount(static_cast<DWORD>(valueIn(bag, para::kLeftIndent))), 420);
    EXPECT_EQ(measureAmount(static_cast<DWORD>(valueIn(bag, para::kFirstIndent))), -420);
    EXPECT_EQ(positions(tabsIn(bag)), std::vector<SHORT>{420});
    // The caller's set was copied, not written.
    EXPECT_EQ(AttrBagLookup(paragraph.get(), para::kList), nullptr);
    // Written back through the text, the paragraph is numbered by the core.
    TxSpan span{0, 2};
    ASSERT_EQ(host.stream->ApplyParaProps(&span, 1, bag, TX_PROPS_MERGE), S_OK);
    EXPECT_EQ(host.shown(list.get(), 0), 1);
    bag->Release();
  }
}

TEST(ApplyList, LinkedStyleBecomesTheParagraphsBase) {
  ListHost host(1);
  SheetDocument document(host);
  IQStyle* heading = host.addStyle(u"Heading A");
  Levels one(1);
  one[0].linkedStyle = SysAllocString(u"Heading A");
  tabLevel(one[0], 360, {});
  auto list = host.create(one);
  ParaSet paragraph;
  QAttrBag* bag = paragraph.get();
  bag->AddRef();
  ASSERT_TRUE(SUCCEEDED(ApplyListToParagraph(&document, &bag, list.get(), TRUE)));
  EXPECT_EQ(AttrBagGetBase(bag), static_cast<IUnknown*>(heading));
  EXPECT_EQ(AttrBagLookup(bag, para::kList), nullptr);
  // The style itself now carries the list.
  EXPECT_EQ(valueIn(bag, para::kList), reinterpret_cast<AttrValue>(list.get()));
  bag->Release();
}

TEST(ListTabStops, LevelStopLeavesAndReturns) {
  ListHost host(1);
  Levels one(1);
  tabLevel(one[0], 840, {{840, 0}});
  auto list = host.create(one);
  ParaSet paragraph;
  paragraph.set(para::kListLevel, 0);
  setTabs(paragraph.get(), tabs({{420, 0x41}, {840, 0}, {1260, 0x02}}));
  QAttrBag* bag = paragraph.get();
  bag->AddRef();
  EXPECT_EQ(UpdateLevelTabStop(&bag, list.get(), TRUE), S_OK);
  TabStopList left = tabsIn(bag);
  EXPECT_EQ(positions(left), (std::vector<SHORT>{420, 1260}));
  EXPECT_EQ(left.descriptors[0].flags, 0x41);
  EXPECT_EQ(left.descriptors[1].flags, 0x02);
  EXPECT_EQ(UpdateLevelTabStop(&bag, list.get(), FALSE), S_OK);
  TabStopList back = tabsIn(bag);
  EXPECT_EQ(positions(back), (std::vector<SHORT>{420, 840, 1260}));
  EXPECT_EQ(back.descriptors[2].flags, 0x02);
  bag->Release();
}

TEST(ListTabStops, FullListKeepsSixtyFourStops) {
  TabStopList full;
  for (SHORT i = 1; i <= kMaxTabStops; ++i) full.append(static_cast<SHORT>(i * 10), TabDescriptor{});
  TabStopList out;
  InsertTabStop(&full, 700, TabDescriptor{}, &out);
  EXPECT_EQ(positions(out), positions(full));
  InsertTabStop(&full, 5, TabDescriptor{}, &out);
  ASSERT_EQ(out.count, kMaxTabStops);
  EXPECT_EQ(out.positions[0], 5);
  EXPECT_EQ(out.positions[63], 630);
  EXPECT_EQ(FindTabStop(&out, 630), 63);
  EXPECT_EQ(FindTabStop(&out, 640), -1);
  EXPECT_EQ(FindTabStop(nullptr, 5), -1);
}

TEST(ShiftList, MovesIndentsAndStops) {
  ListHost host;
  Levels two(2);
  tabLevel(two[0], 420, {{420, 0}, {900, 0}});
  two[1].follower = vynTrailingTab;  // no bag, no stops
  auto list = host.create(two);
  LONG last = 0;
  ASSERT_EQ(ShiftListIndents(list.get(), 420, &last), S_OK);
  EXPECT_EQ(last, 420);
  ListLevelRecord levels[2] = {};
  ASSERT_EQ(list->GetLevels(0, 2, levels), S_OK);
  EXPECT_EQ(static_cast<DWORD>(valueIn(levels[0].paraBag, para::kLeftIndent)), absoluteTwips(840));
  EXPECT_EQ(positions(tabsIn(levels[0].paraBag)), std::vector<SHORT>{840});
  ASSERT_NE(levels[1].paraBag, nullptr);
  EXPECT_EQ(positions(tabsIn(levels[1].paraBag)), std::vector<SHORT>{420});
  // The records the list was made from are untouched.
  EXPECT_EQ(static_cast<DWORD>(valueIn(two[0].paraBag, para::kLeftIndent)), absoluteTwips(420));
  VynFreeListLevelRecords(levels, 2);
  EXPECT_EQ(ShiftListIndents(list.get(), 0, &last), S_FALSE);
  EXPECT_EQ(ShiftListIndents(nullptr, 420, &last), S_FALSE);
}

class HalfInchChars final : public IQCharUnitConverter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  LONG STDMETHODCALLTYPE CharsToTwips(float characters) override { return static_cast<LONG>(characters * 200.0f); }
};

TEST(ShiftList, IndentsInCharactersAreConvertedFirst) {
  ListHost host;
  Levels one(1);
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), &one[0].paraBag), S_OK);
  ASSERT_EQ(AttrBagSet(one[0].paraBag, para::kLeftIndent, 200), S_OK);  // two characters
  one[0].follower = vynTrailingNone;
  auto list = host.create(one);
  HalfInchChars units;
  LONG last = -1;
  ASSERT_EQ(ShiftListIndents(list.get(), 420, &last, &units), S_OK);
  EXPECT_EQ(last, -1);  // no level ends in a tab
  ListLevelRecord level{};
  ASSERT_EQ(list->GetLevels(0, 1, &level), S_OK);
  EXPECT_EQ(static_cast<DWORD>(valueIn(level.paraBag, para::kLeftIndent)), absoluteTwips(820));
  VynFreeListLevelRecords(&level, 1);
}

TEST(LinkStyles, AlreadyLinkedAndMovedLinks) {
  ListHost host;
  SheetDocument document(host);
  IQStyle* style = host.addStyle(u"Chapter");
  auto first = host.create(Levels(2));
  auto second = host.create(Levels(1));
  EXPECT_EQ(LinkStyleToListLevel(&document, style, first.get(), 1), S_OK);
  ListLevelRecord level{};
  ASSERT_EQ(first->GetLevels(1, 1, &level), S_OK);
  ASSERT_NE(level.linkedStyle, nullptr);
  EXPECT_EQ(std::u16string(level.linkedStyle), u"Chapter");
  VynFreeListLevelRecords(&level, 1);
  EXPECT_EQ(LinkStyleToListLevel(&document, style, first.get(), 1), S_FALSE);
  EXPECT_EQ(LinkStyleToListLevel(&document, style, second.get(), 0), S_OK);
  ASSERT_EQ(first->GetLevels(1, 1, &level), S_OK);
  EXPECT_EQ(level.linkedStyle, nullptr);
  VynFreeListLevelRecords(&level, 1);
  EXPECT_EQ(LinkStyleToListLevel(&document, nullptr, first.get(), 0), S_OK);
  EXPECT_EQ(LinkLevelStyles(nullptr, first.get()), E_FAIL);
}

TEST(LinkStyles, MissingLevelStylesAreCreated) {
  ListHost host;
  SheetDocument document(host);
  Levels one(1);
  one[0].linkedStyle = SysAllocString(u"Made For The List");
  auto list = host.create(one);
  EXPECT_EQ(LinkLevelStyles(&document, list.get()), S_OK);
  IQStyle* made = nullptr;
  ASSERT_EQ(FindStyleByName(u"Made For The List", host.sheet.get(), &made), S_OK);
  made->Release();
  EXPECT_EQ(LinkLevelStyles(&document, list.get()), S_FALSE);
  EXPECT_EQ(FindStyleByName(u"made for the list", host.sheet.get(), &made), E_FAIL);
}

TEST(PreviousList, FoundBackwardsAndNotFromTheFirstParagraph) {
  ListHost host(3);
  auto list = host.create(Levels(2));
  host.number(0, list.get(), 1);
  platform::ComPtr<IQTextReader> reader;
  TxSpan whole{0, host.stream->GetLength()};
  ASSERT_EQ(host.stream->CreateReader(&whole, reader.put()), S_OK);
  ASSERT_EQ(reader->Seek(0), S_OK);
  IQVynListTemplate* found = nullptr;
  LONG level = 7;
  EXPECT_EQ(FindPreviousList(reader.get(), &found, &level), E_FAIL);
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(reader->Seek(5), S_OK);
  EXPECT_EQ(FindPreviousList(reader.get(), &found, &level), S_OK);
  EXPECT_EQ(found, list.get());
  EXPECT_EQ(level, 1);
  if (found != nullptr) found->Release();
  EXPECT_EQ(FindPreviousList(reader.get(), nullptr, &level), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn
