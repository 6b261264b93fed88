#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer/core/lists/list_template.h"
#include "writer/core/lists/tests/lists_host.h"

namespace liststest {
namespace {

std::u16string textOf(BSTR text) { return text ? std::u16string(text, SysStringLen(text)) : std::u16string(); }

bool allComputed(ListHost& host, int paragraphs) {
  for (int i = 0; i < paragraphs; ++i) {
    vynlists::ListEntry* entry = host.entryAt(i);
    if (!entry || !entry->computed()) return false;
  }
  return true;
}

TEST(ListTemplate, WithoutLevelsGetLevelsAnswersFalse) {
  ListHost host;
  platform::ComPtr<IQVynListTemplate> list;
  ASSERT_EQ(host.service->CreateTemplate(nullptr, 0, 0, nullptr, list.put()), S_OK);
  ListLevelRecord out[2] = {};
  EXPECT_EQ(list->GetLevelCount(), 0u);
  EXPECT_EQ(list->GetLevels(0, 2, out), S_FALSE);
  EXPECT_EQ(out[0].text, nullptr);
  EXPECT_EQ(list->GetLevels(0, 0, out), E_FAIL);
  EXPECT_EQ(list->GetLevels(0, 1, nullptr), E_FAIL);
}

TEST(ListTemplate, LevelsPastTheLastComeBackAsDeepCopiesOfIt) {
  ListHost host;
  Levels levels(3);
  levels[2].startAt = 7;
  ParaSet font;
  levels[2].charBag = font.get();
  font.get()->AddRef();
  const LONG bagRefs = QCountedHeaderOf(font.get())->count;
  auto list = host.create(levels);

  ListLevelRecord out[5] = {};
  ASSERT_EQ(list->GetLevels(0, 5, out), S_OK);
  struct Case {
    int index;
    LONG startAt;
    std::u16string text;
  } cases[] = {{0, 1, u"%1."}, {1, 1, u"%2."}, {2, 7, u"%3."}, {3, 7, u"%3."}, {4, 7, u"%3."}};
  for (const Case& c : cases) {
    EXPECT_EQ(out[c.index].startAt, c.startAt) << c.index;
    EXPECT_EQ(textOf(out[c.index].text), c.text) << c.index;
    // A copy of its own, not the template's string.
    EXPECT_NE(out[c.index].text, levels[c.index < 3 ? c.index : 2].text) << c.index;
  }
  EXPECT_EQ(out[4].charBag, font.get());
  // The template's copy and the three handed out hold references.
  EXPECT_EQ(QCountedHeaderOf(font.get())->count, bagRefs + 4);
  VynFreeListLevelRecords(out, 5);
  EXPECT_EQ(out[4].charBag, nullptr);
  EXPECT_EQ(QCountedHeaderOf(font.get())->count, bagRefs + 1);
}

TEST(ListTemplate, SetLevelsPastLevelEightStoresWhatFitsAndAnswersFalse) {
  ListHost host;
  platform::ComPtr<IQVynListTemplate> list;
  ASSERT_EQ(host.service->CreateTemplate(nullptr, 0, 0, nullptr, list.put()), S_OK);
  Levels levels(4);
  for (int i = 0; i < 4; ++i) levels[i].startAt = 10 + i;
  EXPECT_EQ(list->SetLevels(7, 4, levels.data()), S_FALSE);
  EXPECT_EQ(list->GetLevelCount(), 9u);
  ListLevelRecord out[9] = {};
  ASSERT_EQ(list->GetLevels(0, 9, out), S_OK);
  // The levels below 7 were filled with the first record given.
  const LONG expected[9] = {10, 10, 10, 10, 10, 10, 10, 10, 11};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i].startAt, expected[i]) << i;
  VynFreeListLevelRecords(out, 9);
}

TEST(ListTemplate, EqualRecordsKeepNumbersValidAndChangedOnesInvalidateThem) {
  ListHost host(4);
  Levels levels(2);
  auto list = host.create(levels);
  for (int i = 0; i < 4; ++i) host.number(i, list.get(), 0);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, 2, 3, 4}));
  ASSERT_TRUE(allComputed(host, 4));

  // Equal by content: texts are other strings with the same characters.
  Levels same(2);
  EXPECT_EQ(list->SetLevels(0, 2, same.data()), S_OK);
  EXPECT_TRUE(allComputed(host, 4));

  Levels changed(2, 5);
  EXPECT_EQ(list->SetLevels(0, 2, changed.data()), S_OK);
  EXPECT_FALSE(host.entryAt(0)->computed());
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{5, 6, 7, 8}));
}

TEST(ListTemplate, AnotherLinkedObjectIsAChange) {
  ListHost host(2);
  Levels levels(1);
  auto list = host.create(levels);
  host.number(0, list.get(), 0);
  host.number(1, list.get(), 0);
  host.shownAll(list.get(), 2);
  ParaSet bag;
  Levels other(1);
  other[0].paraBag = bag.get();
  bag.get()->AddRef();
  EXPECT_EQ(list->SetLevels(0, 1, other.data()), S_OK);
  EXPECT_FALSE(host.entryAt(1)->computed());
}

TEST(ListTemplate, RestartLevelNotAboveItsLevelIsRefused) {
  ListHost host;
  Levels levels(3);
  levels.restartAfter(1, 2);
  platform::ComPtr<IQVynListTemplate> list;
  EXPECT_EQ(host.service->CreateTemplate(levels.data(), 3, 0, nullptr, list.put()), E_FAIL);
  EXPECT_EQ(list.get(), nullptr);
  EXPECT_EQ(host.service->GetTemplateCount(), 0);
}

struct Paragraph {
  LONG level;
  LONG start;  // VYN_LIST_CONTINUE, VYN_LIST_RESTART_LIST or a value
};

struct NumberCase {
  const char* name;
  std::vector<Paragraph> paragraphs;
  std::vector<LONG> expected;
  LONG level1Start = 1;
  bool level2AfterLevel0 = false;
};

TEST(ListTemplate, NumbersFollowLevelsModesAndRestarts) {
  const NumberCase cases[] = {
      {"continue", {{0, -1}, {0, -1}, {0, -1}}, {1, 2, 3}},
      {"start value", {{0, -1}, {0, 5}, {0, -1}}, {1, 5, 6}},
      {"restart list", {{0, -1}, {0, -1}, {0, -2}, {0, -1}}, {1, 2, 1, 2}},
      {"level 0 restarts level 1", {{0, -1}, {1, -1}, {1, -1}, {0, -1}, {1, -1}}, {1, 1, 2, 2, 1}},
      {"level start value", {{0, -1}, {1, -1}, {1, -1}, {0, -1}, {1, -1}}, {1, 3, 4, 2, 3}, 3},
      // The first level-1 paragraph starts level 0 as well, so the next level-0
      // paragraph continues it.
      {"first paragraph at level 1", {{1, -1}, {1, -1}, {0, -1}}, {1, 2, 2}},
      {"named restart level",
       {{0, -1}, {1, -1}, {2, -1}, {1, -1}, {2, -1}, {0, -1}, {1, -1}, {2, -1}},
       {1, 1, 1, 2, 2, 2, 1, 1},
       1,
       true},
  };
  for (const NumberCase& c : cases) {
    const int count = static_cast<int>(c.paragraphs.size());
    ListHost host(count);
    Levels levels(3);
    levels[1].startAt = c.level1Start;
    if (c.level2AfterLevel0) levels.restartAfter(2, 0);
    auto list = host.create(levels);
    for (int i = 0; i < count; ++i) host.number(i, list.get(), c.paragraphs[i].level, c.paragraphs[i].start);
    EXPECT_EQ(host.shownAll(list.get(), count), c.expected) << c.name;
    // Asked again in reverse order, from the numbers kept.
    std::vector<LONG> reversed;
    for (int i = count - 1; i >= 0; --i) reversed.insert(reversed.begin(), host.shown(list.get(), i));
    EXPECT_EQ(reversed, c.expected) << c.name << " (reverse)";
  }
}

TEST(ListTemplate, ANumberAfterAChangeContinuesEveryLevelsCounter) {
  // Level 2 restarts after level 0 only, so it counts on across level 1.
  ListHost host(6);
  Levels levels(3);
  levels.restartAfter(2, 0);
  auto list = host.create(levels);
  const LONG at[] = {0, 1, 2, 1, 2, 2};
  for (int i = 0; i < 6; ++i) host.number(i, list.get(), at[i]);
  EXPECT_EQ(host.shownAll(list.get(), 6), (std::vector<LONG>{1, 1, 1, 2, 2, 3}));
  // Paragraph 4 is numbered again: the counters after paragraph 3 must
  // still know level 2's count.
  ASSERT_EQ(list->AddEntry(markOf(4), 2, VYN_LIST_CONTINUE, 0), S_OK);
  EXPECT_EQ(host.shown(list.get(), 5), 3);
  EXPECT_EQ(host.shownAll(list.get(), 6), (std::vector<LONG>{1, 1, 1, 2, 2, 3}));
  ASSERT_EQ(list->AddEntry(markOf(3), 1, VYN_LIST_START_AT, 5), S_OK);
  EXPECT_EQ(host.shownAll(list.get(), 6), (std::vector<LONG>{1, 1, 1, 5, 2, 3}));
}

TEST(ListTemplate, EntriesAddedOutOfOrderNumberInDocumentOrder) {
  ListHost host(5);
  Levels levels(1);
  auto list = host.create(levels);
  for (int i : {3, 0, 4, 1, 2}) host.number(i, list.get(), 0);
  EXPECT_EQ(host.shownAll(list.get(), 5), (std::vector<LONG>{1, 2, 3, 4, 5}));
}

TEST(ListTemplate, NumberInfoCarriesLevelCountersAndRecords) {
  ListHost host(3);
  Levels levels(2);
  auto list = host.create(levels);
  host.number(0, list.get(), 0);
  host.number(1, list.get(), 1);
  host.number(2, list.get(), 1);
  ListNumberInfo info{};
  ASSERT_EQ(list->GetEntryNumber(markOf(2), &info), S_OK);
  EXPECT_EQ(info.level, 1);
  EXPECT_EQ(info.counters[0], 1);
  EXPECT_EQ(info.counters[1], 2);
  EXPECT_EQ(info.counters[2], -1);
  ASSERT_NE(info.levels, nullptr);
  EXPECT_EQ(textOf(info.levels[1].text), u"%2.");

  ListNumberInfo untouched{};
  untouched.level = 77;
  EXPECT_EQ(list->GetEntryNumber(0, &untouched), S_FALSE);
  EXPECT_EQ(untouched.level, 77);
}

TEST(ListTemplate, AddEntryAtAnEntryReplacesIt) {
  ListHost host(3);
  Levels levels(2);
  auto list = host.create(levels);
  for (int i = 0; i < 3; ++i) host.number(i, list.get(), 0);
  EXPECT_EQ(host.shownAll(list.get(), 3), (std::vector<LONG>{1, 2, 3}));
  vynlists::ListEntry* old = host.entryAt(1);
  old->AddRef();
  ASSERT_EQ(list->AddEntry(markOf(1), 1, VYN_LIST_CONTINUE, 0), S_OK);
  vynlists::ListEntry* replaced = host.entryAt(1);
  EXPECT_NE(replaced, old);
  EXPECT_EQ(replaced->level, 1);
  // The old entry is out of the chain: its neighbours name the new one.
  EXPECT_EQ(host.entryAt(0)->next, replaced);
  EXPECT_EQ(host.entryAt(2)->prev, replaced);
  LONG count = 0;
  ASSERT_EQ(list->CollectEntries(&count, nullptr, nullptr), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(host.shownAll(list.get(), 3), (std::vector<LONG>{1, 1, 2}));
  old->Release();
}

TEST(ListTemplate, CollectEntriesNeverCountsTheClosingEntry) {
  ListHost host(4);
  Levels levels(2);
  auto list = host.create(levels);
  LONG count = -1;
  ASSERT_EQ(list->CollectEntries(&count, nullptr, nullptr), S_OK);
  EXPECT_EQ(count, 0);
  host.number(0, list.get(), 0);
  host.number(1, list.get(), 1);
  host.number(3, list.get(), 1);
  ItemCollector all;
  ASSERT_EQ(list->CollectEntries(&count, &all, nullptr), S_OK);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(all.items.size(), 3u);
  const LONG level = 1;
  ItemCollector second;
  ASSERT_EQ(list->CollectEntries(&count, &second, &level), S_OK);
  EXPECT_EQ(count, 2);
  TxSpan span{};
  static_cast<IQRangeClass*>(second.items[1])->GetSpan(&span);
  EXPECT_EQ(span.gcp, markOf(3));
  EXPECT_EQ(list->CollectEntries(nullptr, nullptr, nullptr), E_INVALIDARG);
}

TEST(ListTemplate, RemovingAnEntryRenumbersTheRest) {
  ListHost host(4);
  Levels levels(1);
  auto list = host.create(levels);
  for (int i = 0; i < 4; ++i) host.number(i, list.get(), 0);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, 2, 3, 4}));
  ASSERT_EQ(list->RemoveEntry(markOf(1)), S_OK);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, -2, 2, 3}));
  EXPECT_EQ(list->RemoveEntry(markOf(1)), S_FALSE);
}

TEST(ListTemplate, DeletedParagraphLeavesTheChainAndUndoBringsItBack) {
  ListHost host(4);
  Levels levels(1);
  auto list = host.create(levels);
  for (int i = 0; i < 4; ++i) host.number(i, list.get(), 0);
  host.commit();
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, 2, 3, 4}));
  host.commit();
  host.erase(1);
  EXPECT_EQ(host.shownAll(list.get(), 3), (std::vector<LONG>{1, 2, 3}));
  LONG count = 0;
  list->CollectEntries(&count, nullptr, nullptr);
  EXPECT_EQ(count, 3);
  host.commit();
  ASSERT_EQ(host.layer->Step(-1), S_OK);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, 2, 3, 4}));
  list->CollectEntries(&count, nullptr, nullptr);
  EXPECT_EQ(count, 4);
}

TEST(ListTemplate, RefusedWriteAccessToAnEntryComesBackAsCode) {
  ListHost host(3);
  Levels levels(1);
  auto list = host.create(levels);
  for (int i = 0; i < 3; ++i) host.number(i, list.get(), 0);
  EXPECT_EQ(host.shownAll(list.get(), 3), (std::vector<LONG>{1, 2, 3}));
  host.commit();
  // An entry that has lost its layer but asks for a back-up is refused.
  QmxAtomHeader* header = QmxAtomHeaderOf(host.entryAt(2));
  const DWORD saved = header->flags;
  header->flags = (saved & ~QMX_ATOM_OWNED) | QMX_ATOM_BACKUP_PENDING;
  EXPECT_EQ(list->RemoveEntry(markOf(1)), E_ACCESSDENIED);
  header->flags = saved;
  // The caller cancels its transaction, which puts everything back.
  ASSERT_EQ(host.layer->CommitStep(QMX_COMMIT_ROLLBACK), S_OK);
  EXPECT_EQ(host.shownAll(list.get(), 3), (std::vector<LONG>{1, 2, 3}));
}

TEST(ListTemplate, ArgumentsOutsideTheLevelsAreRefused) {
  ListHost host(1);
  Levels levels(1);
  auto list = host.create(levels);
  EXPECT_EQ(list->AddEntry(markOf(0), 9, VYN_LIST_CONTINUE, 0), E_FAIL);
  EXPECT_EQ(list->SetLevelLink(9, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(list->GetId(nullptr), E_INVALIDARG);
  EXPECT_EQ(list->RefreshLinkedStyle(1, nullptr), S_FALSE);
  EXPECT_EQ(list->SetLevels(0, 0, levels.data()), E_FAIL);
  EXPECT_EQ(list->SetLevels(0, 1, nullptr), E_FAIL);
  platform::ComPtr<IUnknown> other;
  EXPECT_EQ(list->QueryInterface(IID_IQVynListTemplates, other.putVoid()), E_NOINTERFACE);
}

TEST(ListTemplate, SetLevelLinkHoldsAReference) {
  ListHost host;
  Levels levels(1);
  auto list = host.create(levels);
  CountingHub object;
  ASSERT_EQ(list->SetLevelLink(0, 42, &object), S_OK);
  EXPECT_EQ(object.refs, 2u);
  ListLevelRecord out{};
  ASSERT_EQ(list->GetLevels(0, 1, &out), S_OK);
  EXPECT_EQ(out.pictureBullet, &object);
  EXPECT_EQ(out.linkValue, 42u);
  VynFreeListLevelRecords(&out, 1);
  ASSERT_EQ(list->SetLevelLink(0, 0, nullptr), S_OK);
  EXPECT_EQ(object.refs, 1u);
}

class StyleNamer final : public StackCallback<IQVynLinkedStyleSource> {
 public:
  HRESULT STDMETHODCALLTYPE StoreLinkedStyle(BSTR* field) override {
    sawNull = *field == nullptr;
    *field = SysAllocString(u"Heading 1");
    return S_OK;
  }
  bool sawNull = false;
};

TEST(ListTemplate, RefreshLinkedStyleLetsTheSourceStoreANewName) {
  ListHost host;
  Levels levels(2);
  levels[1].linkedStyle = SysAllocString(u"Old");
  auto list = host.create(levels);
  StyleNamer namer;
  ASSERT_EQ(list->RefreshLinkedStyle(1, &namer), S_OK);
  EXPECT_TRUE(namer.sawNull);
  ListLevelRecord out[2] = {};
  ASSERT_EQ(list->GetLevels(0, 2, out), S_OK);
  EXPECT_EQ(textOf(out[1].linkedStyle), u"Heading 1");
  VynFreeListLevelRecords(out, 2);
}

TEST(ListLevelRecords, EqualityReadsTextsByContentAndReferencesByIdentity) {
  Levels a(1), b(1);
  EXPECT_TRUE(VynListLevelRecordsEqual(&a[0], &b[0]));
  CountingHub object;
  b[0].pictureBullet = &object;
  EXPECT_FALSE(VynListLevelRecordsEqual(&a[0], &b[0]));
  b[0].pictureBullet = nullptr;
  SysFreeString(b[0].text);
  b[0].text = SysAllocString(u"%1)");
  EXPECT_FALSE(VynListLevelRecordsEqual(&a[0], &b[0]));
  SysFreeString(b[0].text);
  b[0].text = nullptr;
  SysFreeString(a[0].text);
  a[0].text = SysAllocString(u"");
  EXPECT_TRUE(VynListLevelRecordsEqual(&a[0], &b[0]));  // an empty text and none say the same
}

TEST(ListDependants, FollowTheLevelAboveOrTheNamedLevel) {
  Levels levels(4);
  levels.restartAfter(3, 1);
  WORD dependants[kListLevelCount];
  ASSERT_EQ(vynlists::ComputeListDependants(levels.data(), 0, 4, dependants), S_OK);
  EXPECT_EQ(dependants[0], 0x2);
  EXPECT_EQ(dependants[1], 0x4 | 0x8);
  EXPECT_EQ(dependants[2], 0);
  levels.restartAfter(2, 2);
  EXPECT_EQ(vynlists::ComputeListDependants(levels.data(), 0, 4, dependants), E_FAIL);
}

}  // namespace
}  // namespace liststest
