#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "writer/core/lists/tests/lists_host.h"

namespace liststest {
namespace {

DWORD idOf(IQVynListTemplate* list) {
  DWORD id = 0;
  list->GetId(&id);
  return id;
}

std::u16string nameOf(IQVynListTemplates* service, IQVynListTemplate* list) {
  BSTR name = nullptr;
  if (service->GetTemplateName(list, &name) != S_OK) return u"<none>";
  std::u16string text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

TEST(ListTemplateService, AnExistingIdGivesTheSameTemplateUnchanged) {
  ListHost host;
  Levels levels(2, 4);
  platform::ComPtr<IQVynListTemplate> first;
  ASSERT_EQ(host.service->CreateTemplateWithId(levels.data(), 2, 0, u"Outline", 1234, first.put()), S_OK);
  Levels other(5, 9);
  platform::ComPtr<IQVynListTemplate> again;
  ASSERT_EQ(host.service->CreateTemplateWithId(other.data(), 5, 0, u"Other", 1234, again.put()), S_OK);
  EXPECT_EQ(again.get(), first.get());
  EXPECT_EQ(again->GetLevelCount(), 2u);
  ListLevelRecord out{};
  ASSERT_EQ(again->GetLevels(0, 1, &out), S_OK);
  EXPECT_EQ(out.startAt, 4);
  VynFreeListLevelRecords(&out, 1);
  EXPECT_EQ(nameOf(host.service.get(), again.get()), u"Outline");
  EXPECT_EQ(host.service->GetTemplateCount(), 1);
}

TEST(ListTemplateService, TemplatesMadeTogetherGetDifferentIds) {
  ListHost host;
  Levels levels(1);
  auto a = host.create(levels);
  auto b = host.create(levels);
  EXPECT_NE(a.get(), b.get());
  EXPECT_NE(idOf(a.get()), idOf(b.get()));
  EXPECT_EQ(host.service->GetTemplateCount(), 2);
}

TEST(ListTemplateService, AFreshIdIsDrawnAgainUntilItIsUnused) {
  ListHost host;
  Levels levels(1);
  auto first = host.create(levels);
  const DWORD base = idOf(first.get());
  // Take the ids the next draws would give, within a few seconds of now.
  std::vector<platform::ComPtr<IQVynListTemplate>> loaded;
  std::set<DWORD> taken{base};
  for (DWORD step = 1; step <= 4; ++step)
    for (DWORD second = 0; second <= 3; ++second) {
      DWORD id = base + 11 * step + second;
      platform::ComPtr<IQVynListTemplate> list;
      ASSERT_EQ(host.service->CreateTemplateWithId(levels.data(), 1, 0, nullptr, id, list.put()), S_OK);
      loaded.push_back(list);
      taken.insert(id);
    }
  const LONG before = host.service->GetTemplateCount();
  auto fresh = host.create(levels);
  EXPECT_EQ(taken.count(idOf(fresh.get())), 0u);
  EXPECT_EQ(host.service->GetTemplateCount(), before + 1);
  for (const auto& list : loaded) EXPECT_NE(list.get(), fresh.get());
}

TEST(ListTemplateService, ADuplicateNameGivesNoTemplate) {
  ListHost host;
  Levels levels(1);
  auto named = host.create(levels, u"Bullets");
  platform::ComPtr<IQVynListTemplate> twin;
  EXPECT_EQ(host.service->CreateTemplate(levels.data(), 1, 0, u"Bullets", twin.put()), S_FALSE);
  EXPECT_EQ(twin.get(), nullptr);
  EXPECT_EQ(host.service->GetTemplateCount(), 1);
}

TEST(ListTemplateService, NamesOfTemplates) {
  ListHost host;
  ListHost elsewhere;
  Levels levels(1);
  auto named = host.create(levels, u"Steps");
  auto unnamed = host.create(levels);
  auto foreign = elsewhere.create(levels);
  EXPECT_EQ(nameOf(host.service.get(), named.get()), u"Steps");
  EXPECT_EQ(nameOf(host.service.get(), unnamed.get()), u"");
  BSTR name = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(host.service->GetTemplateName(foreign.get(), &name), S_FALSE);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(host.service->GetTemplateName(nullptr, &name), E_FAIL);
}

TEST(ListTemplateService, EnumeratorHandsOutTheRestAndReportsHowMany) {
  ListHost host;
  Levels levels(1);
  std::set<IQVynListTemplate*> made;
  std::vector<platform::ComPtr<IQVynListTemplate>> held;
  for (int i = 0; i < 3; ++i) {
    held.push_back(host.create(levels));
    made.insert(held.back().get());
  }
  platform::ComPtr<IQVynListTemplateEnum> walk;
  ASSERT_EQ(host.service->EnumTemplates(walk.put()), S_OK);
  IQVynListTemplate* got[5] = {};
  ULONG fetched = 99;
  struct Step {
    ULONG asked;
    HRESULT answer;
    ULONG fetched;
  } steps[] = {{2, S_OK, 2}, {5, S_OK, 1}, {1, S_FALSE, 0}};
  std::set<IQVynListTemplate*> seen;
  for (const Step& s : steps) {
    EXPECT_EQ(walk->Next(s.asked, got, &fetched), s.answer) << s.asked;
    EXPECT_EQ(fetched, s.fetched) << s.asked;
    for (ULONG i = 0; i < fetched; ++i) {
      seen.insert(got[i]);
      got[i]->Release();
    }
  }
  EXPECT_EQ(seen, made);
  EXPECT_EQ(walk->Skip(1), S_FALSE);
  ASSERT_EQ(walk->Reset(), S_OK);
  EXPECT_EQ(walk->Skip(2), S_OK);
  platform::ComPtr<IQVynListTemplateEnum> copy;
  ASSERT_EQ(walk->Clone(copy.put()), S_OK);
  EXPECT_EQ(copy->Next(5, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 3u);  // a clone starts at the beginning
  for (ULONG i = 0; i < fetched; ++i) got[i]->Release();
}

TEST(ListTemplateService, TemplatesInUseAreCollectedOnce) {
  ListHost host(4);
  Levels levels(1);
  auto used = host.create(levels);
  auto unused = host.create(levels);
  auto other = host.create(levels);
  host.number(0, used.get(), 0);
  host.number(1, other.get(), 0);
  host.number(2, used.get(), 0);
  ItemCollector collector;
  LONG count = 0;
  ASSERT_EQ(host.service->CollectUsedTemplates(&count, &collector), S_OK);
  EXPECT_EQ(count, 2);
  std::set<IUnknown*> got(collector.items.begin(), collector.items.end());
  EXPECT_EQ(got, (std::set<IUnknown*>{used.get(), other.get()}));
}

TEST(ListTemplateService, TwoTemplatesNumberTheirOwnParagraphs) {
  ListHost host(5);
  Levels levels(1);
  auto a = host.create(levels);
  auto b = host.create(levels);
  for (int i : {0, 2, 4}) host.number(i, a.get(), 0);
  for (int i : {1, 3}) host.number(i, b.get(), 0);
  EXPECT_EQ(host.shownAll(a.get(), 5), (std::vector<LONG>{1, 1, 2, 2, 3}));
  LONG count = 0;
  a->CollectEntries(&count, nullptr, nullptr);
  EXPECT_EQ(count, 3);
  b->CollectEntries(&count, nullptr, nullptr);
  EXPECT_EQ(count, 2);
}

TEST(ListTemplateService, OnlyTemplatesWithoutParagraphsAreRemoved) {
  ListHost host(3);
  Levels levels(1);
  auto numbering = host.create(levels, u"Numbering");
  auto idle = host.create(levels, u"Idle");
  host.number(1, numbering.get(), 0);
  const DWORD id = idOf(numbering.get());

  EXPECT_EQ(host.service->RemoveTemplate(numbering.get()), E_FAIL);
  EXPECT_EQ(host.service->RemoveTemplate(nullptr), E_FAIL);
  // A template that never numbered anything holds no range of the class.
  EXPECT_EQ(host.service->RemoveTemplate(idle.get()), S_OK);
  EXPECT_EQ(host.service->RemoveTemplate(idle.get()), S_FALSE);

  host.erase(1);
  EXPECT_EQ(host.service->RemoveTemplate(numbering.get()), S_OK);
  EXPECT_EQ(host.service->GetTemplateCount(), 0);
  // Its id and name are free again.
  platform::ComPtr<IQVynListTemplate> again;
  ASSERT_EQ(host.service->CreateTemplateWithId(levels.data(), 1, 0, u"Numbering", id, again.put()), S_OK);
  EXPECT_NE(again.get(), numbering.get());
}

TEST(ListTemplateService, UndoBringsBackParagraphsOfARemovedTemplate) {
  ListHost host(2);
  Levels levels(1);
  auto list = host.create(levels);
  host.number(0, list.get(), 0);
  host.number(1, list.get(), 0);
  host.commit();
  host.erase(0);
  host.commit();
  ASSERT_EQ(host.service->RemoveTemplate(list.get()), E_FAIL);
  host.erase(0);
  host.commit();
  ASSERT_EQ(host.service->RemoveTemplate(list.get()), S_OK);
  ASSERT_EQ(host.layer->Step(-2), S_OK);
  // The entries name the template, which is still alive.
  EXPECT_EQ(host.shownAll(list.get(), 2), (std::vector<LONG>{1, 2}));
}

TEST(ListTemplateService, CreationNeedsTheDocumentsHub) {
  ListHost host;
  platform::ComPtr<IQVynListTemplates> service;
  host.withoutHub = true;
  EXPECT_EQ(CreateListTemplateService(host.classes.get(), &host, service.put()), E_NOINTERFACE);
  EXPECT_EQ(service.get(), nullptr);
  EXPECT_EQ(CreateListTemplateService(nullptr, &host, service.put()), E_INVALIDARG);
  EXPECT_EQ(CreateListTemplateService(host.classes.get(), &host, nullptr), E_POINTER);
}

TEST(ListTemplateService, AnswersItsTwoFaces) {
  ListHost host;
  platform::ComPtr<IUnknown> owner;
  ASSERT_EQ(host.service->QueryInterface(IID_IQVynListRangeOwner, owner.putVoid()), S_OK);
  auto* listener = static_cast<IQRangeClassListener*>(owner.get());
  // A range without an entry is not the service's.
  platform::ComPtr<IQRangeClass> bare;
  ASSERT_EQ(host.entries->AddRange(100, 1, nullptr, bare.put()), S_OK);
  EXPECT_EQ(listener->OnRangeRemoved(bare.get()), E_FAIL);
  platform::ComPtr<IUnknown> other;
  EXPECT_EQ(host.service->QueryInterface(IID_IQVynListTemplate, other.putVoid()), E_NOINTERFACE);
}

}  // namespace
}  // namespace liststest
