#include "writer/ui/recent_file_command.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/ro_strings.h"
#include "writer/ui/command_table.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/core_fakes.h"

namespace {

class RecentFileCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.automation = &automation;
    automation.longs[u"DisplayRecentFiles"] = VARIANT_TRUE;
    automation.objects[u"RecentFiles"] = &recent;
    ASSERT_EQ(S_OK, RegisterAppCommandHandlers(&binding, &app, nullptr));
    dispatcher = binding.applicationDispatcher;
  }
  void TearDown() override {
    DestroyCmdDispatchers(&app);
    EXPECT_EQ(1u, automation.refs);
    EXPECT_EQ(1u, recent.refs);
    for (auto& file : files) EXPECT_EQ(1u, file->refs);
  }
  // The core's list: one RecentFile per (folder, name).
  void setFiles(std::initializer_list<std::pair<std::u16string, std::u16string>> entries) {
    recent.items.clear();
    for (const auto& [folder, name] : entries) {
      files.push_back(std::make_unique<FakeAutomation>());
      files.back()->texts[u"Path"] = folder;
      files.back()->texts[u"Name"] = name;
      files.back()->methods = {u"Open"};
      recent.items.push_back(files.back().get());
    }
    recent.longs[u"Count"] = static_cast<LONG>(entries.size());
  }
  // Refreshes the command and reads its Strings; null when unset.
  IROStrings* strings() {
    CommandState* state = dispatcher->find(kCmdRecentFiles);
    dispatcher->TransferProperty(state, kCmdRecentFiles, 0, nullptr);
    ULONG_PTR value = 0;
    dispatcher->TransferProperty(state, kPropStrings << 16 | kCmdRecentFiles, 0, &value);
    return reinterpret_cast<IROStrings*>(value);
  }
  std::vector<std::u16string> texts(IROStrings* list) {
    std::vector<std::u16string> all;
    if (!list) return {u"(unset)"};
    LONG count = 0;
    list->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
      BSTR item = nullptr;
      list->GetItem(i, &item);
      all.emplace_back(item);
      SysFreeString(item);
    }
    list->Release();
    return all;
  }
  ULONG_PTR enabled() {
    CommandState* state = dispatcher->find(kCmdRecentFiles);
    dispatcher->TransferProperty(state, kCmdRecentFiles, 0, nullptr);
    ULONG_PTR value = 0x55;
    dispatcher->TransferProperty(state, kPropEnabled << 16 | kCmdRecentFiles, 0, &value);
    return value;
  }
  HRESULT execute(FakePump* pump) {
    return dispatcher->Execute(dispatcher->find(kCmdRecentFiles)->handler(), nullptr, kCmdRecentFiles, 0, pump);
  }

  FakeAutomation automation, recent;
  std::vector<std::unique_ptr<FakeAutomation>> files;
  FakeApplication app;
  AppCommandBinding binding;
  QCmdDispatcher* dispatcher = nullptr;
};

TEST_F(RecentFileCommandTest, EnabledFollowsTheCoresDisplayFlag) {
  struct Case {
    LONG display;
    ULONG_PTR enabled;
  };
  for (const Case& c : {Case{VARIANT_TRUE, 1}, Case{VARIANT_FALSE, 0}, Case{1, 0}}) {
    automation.longs[u"DisplayRecentFiles"] = c.display;
    EXPECT_EQ(c.enabled, enabled()) << c.display;
  }
  // A failing read sets nothing: the registered default stays.
  automation.longs.erase(u"DisplayRecentFiles");
  automation.failures[u"DisplayRecentFiles"] = E_ACCESSDENIED;
  EXPECT_EQ(0u, enabled());
}

TEST_F(RecentFileCommandTest, StringsMirrorTheCoresListOnEveryRequest) {
  const std::u16string folder20 = u"/home/user/projects/";  // 20 units
  const std::u16string name35(35, u'n');
  setFiles({{u"/a/", u"report.vyn"}, {folder20, name35}});
  EXPECT_EQ((std::vector<std::u16string>{u"/a/report.vyn",
                                         folder20.substr(0, 10) + u".../" + name35.substr(0, 27) + u"..."}),
            texts(strings()));

  setFiles({{u"/b/", u"letter.vyn"}});
  EXPECT_EQ(std::vector<std::u16string>{u"/b/letter.vyn"}, texts(strings()));

  // An empty list is handed over empty.
  setFiles({});
  IROStrings* empty = strings();
  ASSERT_NE(nullptr, empty);
  EXPECT_TRUE(texts(empty).empty());
}

TEST_F(RecentFileCommandTest, StringsStayUnsetWhenHiddenOrWhenAnEntryFails) {
  setFiles({{u"/a/", u"one.vyn"}, {u"/a/", u"two.vyn"}});
  automation.longs[u"DisplayRecentFiles"] = VARIANT_FALSE;
  EXPECT_EQ(nullptr, strings());
  EXPECT_EQ(0, recent.itemReads);

  automation.longs[u"DisplayRecentFiles"] = VARIANT_TRUE;
  recent.itemAnswer = E_FAIL;
  EXPECT_EQ(nullptr, strings());
  EXPECT_EQ(1, recent.itemReads);  // the first failing entry stops the walk
}

TEST_F(RecentFileCommandTest, ExecuteOpensThePickedEntry) {
  setFiles({{u"/a/", u"one.vyn"}, {u"/a/", u"two.vyn"}});
  struct Case {
    LONG index;
    HRESULT expected;
    int opensOfFirst, opensOfSecond;
  };
  const Case cases[] = {
      {0, S_OK, 1, 0},   // entry 0 is Item(1)
      {1, S_OK, 1, 1},
      {2, E_FAIL, 1, 1},  // at Count
      {-1, E_FAIL, 1, 1},
  };
  FakePump pump;
  for (const Case& c : cases) {
    pump.index = c.index;
    EXPECT_EQ(c.expected, execute(&pump)) << c.index;
    EXPECT_EQ(static_cast<DWORD>(kPropItemIndex << 16 | kCmdRecentFiles), pump.lastCode);
    EXPECT_EQ(static_cast<std::size_t>(c.opensOfFirst), files[0]->callsOf(u"Open").size()) << c.index;
    EXPECT_EQ(static_cast<std::size_t>(c.opensOfSecond), files[1]->callsOf(u"Open").size()) << c.index;
  }
  files[0]->answers[u"Open"] = E_ACCESSDENIED;
  pump.index = 0;
  EXPECT_EQ(E_ACCESSDENIED, execute(&pump));
  pump.answer = E_UNEXPECTED;
  EXPECT_EQ(E_UNEXPECTED, execute(&pump));
  EXPECT_EQ(E_POINTER, execute(nullptr));
}

}  // namespace
