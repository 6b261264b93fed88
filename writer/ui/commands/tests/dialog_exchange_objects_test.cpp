#include "writer/ui/commands/dialog_exchange_objects.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "writer/ui/commands/tests/command_rig.h"
#include "writer/ui/string_list.h"

namespace {

TEST(DialogExchangeObjectsTest, SymbolSelectionKeepsItsTargetAndReadsTheSymbol) {
  CommandRig rig;
  FakeAutomation range, other;
  rig.selection().objects[u"Range"] = &range;
  ISymbolSelection* symbols = CreateSymbolSelection();
  ASSERT_NE(symbols, nullptr);

  BSTR font = nullptr;
  LONG symbol = 0, found = 0;
  EXPECT_EQ(symbols->GetInitialSymbol(&font, &symbol, &found), S_FALSE);
  EXPECT_EQ(symbols->SetTarget(&rig.selection()), S_OK);
  EXPECT_EQ(symbols->SetTarget(nullptr), E_FAIL);

  // No symbol at the selection: found stays as it was.
  EXPECT_EQ(symbols->GetInitialSymbol(&font, &symbol, &found), S_FALSE);
  EXPECT_EQ(found, 0);
  range.longs[u"Symbol"] = 0x2605;
  range.texts[u"SymbolFontName"] = u"宋体";
  EXPECT_EQ(symbols->GetInitialSymbol(&font, &symbol, &found), S_OK);
  EXPECT_EQ(symbol, 0x2605);
  EXPECT_EQ(found, -1);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(std::u16string(font), u"宋体");
  SysFreeString(font);

  rig.selection().methods = {u"InsertSymbol"};
  EXPECT_EQ(symbols->InsertSymbol(u"Symbol", 0x1F0A9, 1), S_OK);
  const auto inserts = rig.selection().callsOf(u"InsertSymbol");
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].names, (std::vector<std::u16string>{u"CharacterNumber", u"Font", u"Unicode", u"Bias"}));
  EXPECT_EQ(inserts[0].numbers, (std::vector<LONG>{0xF0A9, 0}));
  EXPECT_EQ(inserts[0].texts, (std::vector<std::u16string>{u"Symbol"}));
  EXPECT_EQ(inserts[0].flags, (std::vector<VARIANT_BOOL>{VARIANT_TRUE}));

  // The object holds one reference on its target until it goes.
  const ULONG held = rig.selection().refs;
  EXPECT_EQ(symbols->SetTarget(&other), S_OK);
  EXPECT_EQ(rig.selection().refs, held - 1);
  EXPECT_EQ(symbols->Release(), 0u);
  EXPECT_EQ(other.refs, 1u);
}

TEST(DialogExchangeObjectsTest, WordArtTextEffectStoresTheEffect) {
  std::size_t before = vynuiLiveObjects();
  IWordArtTextEffect* effect = CreateWordArtTextEffect();
  EXPECT_EQ(vynuiLiveObjects(), before + 1);
  LONG value = 5;
  EXPECT_EQ(effect->GetEffect(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(effect->SetEffect(17), S_OK);
  EXPECT_EQ(effect->GetEffect(&value), S_OK);
  EXPECT_EQ(value, 17);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(effect->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown->Release(), 1u);
  EXPECT_EQ(effect->Release(), 0u);
  EXPECT_EQ(vynuiLiveObjects(), before);
}

TEST(DialogExchangeObjectsTest, TemplateFoldersListOnlyTheSubfolders) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/vynui-templates-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root(pattern);
  fs::create_directories(root / "vyn" / "Letters");
  fs::create_directories(root / "vyn" / "报告");
  std::ofstream(root / "vyn" / "normal.vyt") << "x";

  StringList list;
  const std::u16string folder = fs::path(root).u16string();
  for (int round = 0; round < 2; ++round) {
    FillTemplateFolders(folder, &list);
    LONG count = 0;
    ASSERT_EQ(list.GetCount(&count), S_OK);
    ASSERT_EQ(count, 2) << "round " << round;
    std::set<std::u16string> names;
    for (LONG i = 0; i < count; ++i) {
      BSTR item = nullptr;
      ASSERT_EQ(list.GetItem(i, &item), S_OK);
      names.insert(item);
      SysFreeString(item);
    }
    EXPECT_EQ(names, (std::set<std::u16string>{folder + u"/vyn/Letters", folder + u"/vyn/报告"}));
  }
  FillTemplateFolders(folder + u"/missing", &list);
  LONG count = -1;
  list.GetCount(&count);
  EXPECT_EQ(count, 0);
  fs::remove_all(root);
}

TEST(DialogExchangeObjectsTest, NewTemplateHandsOutTheSameListEachTime) {
  INewTemplate* templates = CreateNewTemplate();
  EXPECT_EQ(templates->SetName(u"/home/user/a.vyt"), S_OK);
  IROStrings* first = nullptr;
  IROStrings* second = nullptr;
  ASSERT_EQ(templates->GetTemplateFolders(&first), S_OK);
  LONG firstCount = 0, secondCount = 0;
  first->GetCount(&firstCount);
  ASSERT_EQ(templates->GetTemplateFolders(&second), S_OK);
  second->GetCount(&secondCount);
  EXPECT_EQ(first, second);
  EXPECT_EQ(firstCount, secondCount);
  EXPECT_EQ(templates->Release(), 0u);
}

TEST(DialogExchangeObjectsTest, FindDialogSinkFollowsTheDialog) {
  FakeAutomation key, otherKey;
  FakeDialog dialog, next;
  IGeneralEvent* sink = CreateFindDialogSink(&key, nullptr);
  dialog.AddRef();  // the reference opening the dialog returned
  EXPECT_EQ(sink->OnEvent(&dialog, kEventDialogCreated, 0, 0), S_OK);
  EXPECT_EQ(FindDialogOf(&key), static_cast<IUnknown*>(&dialog));
  EXPECT_EQ(FindDialogOf(&otherKey), nullptr);
  EXPECT_EQ(sink->OnEvent(&dialog, 790, 0, 0), S_OK);
  EXPECT_EQ(dialog.refs, 2u);
  EXPECT_EQ(sink->OnEvent(&dialog, kEventDialogClosed, 0, 0), S_OK);
  EXPECT_EQ(FindDialogOf(&key), nullptr);
  EXPECT_EQ(dialog.refs, 1u);
  next.AddRef();
  EXPECT_EQ(sink->OnEvent(&next, kEventDialogCreated, 0, 0), S_OK);
  EXPECT_EQ(FindDialogOf(&key), static_cast<IUnknown*>(&next));
  ClearFindDialogs();
  EXPECT_EQ(next.refs, 1u);
  EXPECT_EQ(sink->Release(), 0u);
}

}  // namespace
