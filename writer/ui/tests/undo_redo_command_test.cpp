#include "writer/ui/undo_redo_command.h"

#include <gtest/gtest.h>

#include "platform/com/variant.h"
#include "writer/ui/command_table.h"
#include "writer/ui/string_list.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/counted_object.h"

namespace {

class UndoRedoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.document = &document;
    app.selection = &selection;
    ASSERT_EQ(S_OK, RegisterAppCommandHandlers(&sink, &app, nullptr));
  }
  void TearDown() override {
    DestroyCmdDispatchers(&app);
    EXPECT_EQ(1u, tool.refs);
    EXPECT_EQ(1u, selection.refs);
  }
  QCmdDispatcher* dispatcherOf(DWORD id) {
    return sink.applicationDispatcher->find(id) ? sink.applicationDispatcher : sink.documentDispatcher;
  }
  ULONG_PTR read(DWORD id, DWORD property) {
    QCmdDispatcher* d = dispatcherOf(id);
    CommandState* state = d->find(id);
    ULONG_PTR out = 0;
    d->TransferProperty(state, property << 16 | id, 0, &out);
    return out;
  }
  void refresh(DWORD id) { dispatcherOf(id)->TransferProperty(dispatcherOf(id)->find(id), id, 0, nullptr); }
  std::u16string caption(DWORD id) {
    refresh(id);
    read(id, kPropEnabled);
    BSTR text = reinterpret_cast<BSTR>(read(id, kPropCaption));
    std::u16string result = text ? std::u16string(text, SysStringLen(text)) : u"<none>";
    SysFreeString(text);
    return result;
  }
  ULONG_PTR enabled(DWORD id) {
    refresh(id);
    return read(id, kPropEnabled);
  }
  HRESULT execute(DWORD id, IDataPump* pump = nullptr) {
    QCmdDispatcher* d = dispatcherOf(id);
    return d->Execute(d->find(id)->handler(), nullptr, id, 0, pump);
  }
  std::vector<std::u16string> list(DWORD id) {
    refresh(id);
    auto* strings = reinterpret_cast<IROStrings*>(read(id, kPropStrings));
    std::vector<std::u16string> items;
    if (!strings) return items;
    LONG count = 0;
    strings->GetCount(&count);
    for (LONG i = 0; i < count; ++i) {
      BSTR item = nullptr;
      strings->GetItem(i, &item);
      items.emplace_back(item, SysStringLen(item));
      SysFreeString(item);
    }
    strings->Release();
    return items;
  }
  void addStep(const char16_t* name) {
    tool.BeginTransaction();
    tool.EndTransaction(name, 0);
  }

  FakeTool tool;
  FakeDocument document{&tool};
  CountedObject selection;
  FakeApplication app;
  AppCommandBinding sink;
};

TEST_F(UndoRedoTest, CaptionsFollowTheHistory) {
  EXPECT_EQ(u"无法撤销(&U)", caption(kCmdUndo));
  EXPECT_EQ(0u, enabled(kCmdUndo));
  EXPECT_EQ(u"无法恢复(&R)", caption(kCmdRedo));
  addStep(u"键入");
  EXPECT_EQ(u"撤销(&U)", caption(kCmdUndo));
  EXPECT_EQ(1u, enabled(kCmdUndo));
  EXPECT_EQ(S_OK, execute(kCmdUndo));
  EXPECT_EQ(u"恢复(&R)", caption(kCmdRedo));
  EXPECT_EQ(u"无法撤销(&U)", caption(kCmdUndo));
  EXPECT_EQ(S_FALSE, execute(kCmdUndo));  // nothing to undo
  EXPECT_EQ(S_OK, execute(kCmdRedo));
  EXPECT_EQ(S_FALSE, execute(kCmdRedo));
  app.selection = nullptr;  // no view: disabled with the "cannot" captions
  EXPECT_EQ(u"无法撤销(&U)", caption(kCmdUndo));
  EXPECT_EQ(0u, enabled(kCmdUndo));
  EXPECT_EQ(u"无法恢复(&R)", caption(kCmdRedo));
}

TEST_F(UndoRedoTest, ListsAreRebuiltAndUndoSeveralSteps) {
  EXPECT_TRUE(list(kCmdUndoList).empty());
  for (const char16_t* name : {u"一", u"二", u"三", u"四"}) addStep(name);
  EXPECT_EQ((std::vector<std::u16string>{u"四", u"三", u"二", u"一"}), list(kCmdUndoList));
  EXPECT_EQ(1u, enabled(kCmdUndoList));
  FakePump pump;
  pump.index = 2;
  EXPECT_EQ(S_OK, execute(kCmdUndoList, &pump));
  EXPECT_EQ(static_cast<DWORD>(517u << 16 | kCmdUndoList), pump.lastCode);
  EXPECT_EQ(1u, tool.steps.size());
  EXPECT_EQ((std::vector<std::u16string>{u"一"}), list(kCmdUndoList));
  EXPECT_EQ((std::vector<std::u16string>{u"二", u"三", u"四"}), list(kCmdRedoList));
  pump.index = 0;
  EXPECT_EQ(S_OK, execute(kCmdRedoList, &pump));
  EXPECT_EQ((std::vector<std::u16string>{u"二", u"一"}), list(kCmdUndoList));
  EXPECT_EQ(S_OK, execute(kCmdUndoList, nullptr));  // no pump: one step
  EXPECT_EQ(1u, tool.steps.size());
}

TEST_F(UndoRedoTest, NoDocumentFails) {
  app.document = nullptr;
  EXPECT_EQ(E_FAIL, execute(kCmdUndo));
  EXPECT_EQ(E_FAIL, execute(kCmdRedoList));
}

}  // namespace
