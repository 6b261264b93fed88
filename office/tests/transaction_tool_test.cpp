#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/tests/layer_fixture.h"
#include "office/undo_item_list.h"

namespace qmx_test {
namespace {

using Strings = std::vector<std::string>;

class TransactionToolTest : public LayerFixture {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    ASSERT_EQ(_qmx_CreateTransactionToolEx(&tool, layer, nullptr, &listener), S_OK);
    atom = newAtom(0);
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  }
  void TearDown() override {
    if (tool) {
      EXPECT_EQ(tool->Release(), 0u);
    }
    EXPECT_EQ(listener.m_count, 1u);
    LayerFixture::TearDown();
  }

  // Adds an item that logs into itemLog; the tool keeps the only reference.
  void addItem(const std::string& name) {
    auto* item = new LoggingItem(name, &itemLog);
    ASSERT_EQ(tool->AddUndoItem(item), S_OK);
    item->Release();
  }

  // One outermost transaction that sets the atom's value and adds one item
  // named after the step.
  void step(const char16_t* name, int value, DWORD mode = QMX_END_NEW_STEP) {
    ASSERT_EQ(tool->BeginTransaction(), S_OK);
    ASSERT_EQ(atom->setValue(value), S_OK);
    addItem(std::string(name, name + std::char_traits<char16_t>::length(name)));
    ASSERT_EQ(tool->EndTransaction(name, mode), S_OK);
  }

  std::vector<std::u16string> descriptions(bool undo, DWORD count) {
    BSTR* names = nullptr;
    DWORD returned = 99;
    HRESULT hr = undo ? tool->GetUndoDescriptions(&names, count, &returned)
                      : tool->GetRedoDescriptions(&names, count, &returned);
    EXPECT_EQ(hr, S_OK);
    std::vector<std::u16string> result;
    for (DWORD i = 0; i < returned; ++i) {
      result.emplace_back(names[i], SysStringLen(names[i]));
      SysFreeString(names[i]);
    }
    CoTaskMemFree(names);
    return result;
  }

  void expectPaired() {
    EXPECT_EQ(tool->GetUndoCount() + tool->GetRedoCount(), layer->recordCount());
    EXPECT_EQ(tool->GetUndoCount(), layer->position());
  }

  IQTransactionTool* tool = nullptr;
  LoggingListener listener;
  TestAtom* atom = nullptr;
  Strings itemLog;
};

TEST_F(TransactionToolTest, NestedTransactionsMakeOneStep) {
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  EXPECT_EQ(tool->GetDepth(), 2);
  ASSERT_EQ(atom->setValue(1), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"A", QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(tool->GetUndoCount(), 0u);
  ASSERT_EQ(tool->EndTransaction(u"B", QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(tool->GetDepth(), 0);
  EXPECT_EQ(tool->GetUndoCount(), 1u);
  EXPECT_EQ(descriptions(true, 5), std::vector<std::u16string>{u"B"});
  EXPECT_EQ(layer->recordCount(), 1u);
}

TEST_F(TransactionToolTest, EmptyTransactionStillMakesAStep) {
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(tool->EndTransaction(nullptr, QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(tool->GetUndoCount(), 1u);
  EXPECT_EQ(descriptions(true, 1), std::vector<std::u16string>{u""});
  EXPECT_EQ(layer->recordSize(0), 0u);
  expectPaired();
}

TEST_F(TransactionToolTest, DescriptionsListTheNearestStepFirst) {
  step(u"A", 1);
  step(u"B", 2);
  step(u"C", 3);
  EXPECT_EQ(descriptions(true, 2), (std::vector<std::u16string>{u"C", u"B"}));
  EXPECT_EQ(descriptions(false, 2), std::vector<std::u16string>{});
  ASSERT_EQ(tool->Undo(2), S_OK);
  EXPECT_EQ(descriptions(true, 9), std::vector<std::u16string>{u"A"});
  EXPECT_EQ(descriptions(false, 9), (std::vector<std::u16string>{u"B", u"C"}));

  BSTR* names = reinterpret_cast<BSTR*>(1);
  EXPECT_EQ(tool->GetUndoDescriptions(nullptr, 1, nullptr), E_POINTER);
  EXPECT_EQ(tool->GetRedoDescriptions(&names, 1, nullptr), S_OK);
  SysFreeString(names[0]);
  CoTaskMemFree(names);
}

TEST_F(TransactionToolTest, UndoIsClampedAndRedoReplays) {
  step(u"A", 1);
  step(u"B", 2);
  itemLog.clear();
  EXPECT_EQ(tool->Undo(5), S_OK);
  EXPECT_EQ(atom->value(), 0);
  EXPECT_EQ(tool->GetUndoCount(), 0u);
  EXPECT_EQ(tool->GetRedoCount(), 2u);
  EXPECT_EQ(itemLog, (Strings{"B.undo", "A.undo"}));
  expectPaired();

  itemLog.clear();
  EXPECT_EQ(tool->Redo(1), S_OK);
  EXPECT_EQ(atom->value(), 1);
  EXPECT_EQ(tool->Redo(7), S_OK);
  EXPECT_EQ(atom->value(), 2);
  EXPECT_EQ(itemLog, (Strings{"A.redo", "B.redo"}));
  EXPECT_EQ(tool->GetRedoCount(), 0u);
  expectPaired();
}

TEST_F(TransactionToolTest, NewStepDropsTheRedoSteps) {
  step(u"A", 1);
  step(u"B", 2);
  ASSERT_EQ(tool->Undo(1), S_OK);
  step(u"C", 3);
  EXPECT_EQ(tool->GetRedoCount(), 0u);
  EXPECT_EQ(descriptions(true, 5), (std::vector<std::u16string>{u"C", u"A"}));
  expectPaired();
  ASSERT_EQ(tool->Undo(1), S_OK);
  EXPECT_EQ(atom->value(), 1);
}

TEST_F(TransactionToolTest, UndoLimitAtEndKeepsTheNewestSteps) {
  ASSERT_EQ(tool->SetUndoLimit(2), S_OK);
  step(u"A", 1);
  step(u"B", 2);
  step(u"C", 3);
  EXPECT_EQ(tool->GetUndoCount(), 2u);
  EXPECT_EQ(descriptions(true, 5), (std::vector<std::u16string>{u"C", u"B"}));
  expectPaired();
  ASSERT_EQ(tool->Undo(2), S_OK);
  EXPECT_EQ(atom->value(), 1);
}

TEST_F(TransactionToolTest, SetUndoLimitTrimsStepsAndRecordsTogether) {
  struct Case {
    DWORD undoFirst;
    DWORD limit;
    DWORD undoAfter;
    DWORD redoAfter;
    int valueAfterUndoAll;
  };
  // Four steps set the value to 1, 2, 3, 4.
  const Case cases[] = {
      {0, 2, 2, 0, 2},
      {1, 2, 1, 1, 2},
      {3, 2, 0, 2, 1},
      {0, 4, 4, 0, 0},
      {2, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "undo " << c.undoFirst << ", limit " << c.limit);
    ASSERT_EQ(tool->SetUndoLimit(QMX_NO_UNDO_LIMIT), S_OK);
    ASSERT_EQ(tool->BeginTransaction(), S_OK);
    ASSERT_EQ(atom->setValue(0), S_OK);
    ASSERT_EQ(tool->EndTransaction(u"reset", QMX_END_FORGET_HISTORY), S_OK);
    for (int v = 1; v <= 4; ++v) step(u"s", v);
    ASSERT_EQ(tool->Undo(c.undoFirst), S_OK);
    ASSERT_EQ(tool->SetUndoLimit(c.limit), S_OK);
    EXPECT_EQ(tool->GetUndoCount(), c.undoAfter);
    EXPECT_EQ(tool->GetRedoCount(), c.redoAfter);
    expectPaired();
    EXPECT_EQ(tool->Undo(c.undoAfter), S_OK);
    EXPECT_EQ(atom->value(), c.valueAfterUndoAll);
    EXPECT_EQ(tool->Redo(c.redoAfter + c.undoAfter), S_OK);
    expectPaired();
  }
}

TEST_F(TransactionToolTest, ItemsOutsideATransactionAreIgnored) {
  auto* item = new LoggingItem("loose", &itemLog);
  EXPECT_EQ(tool->AddUndoItem(item), S_OK);
  EXPECT_EQ(item->count(), 1u);
  EXPECT_EQ(tool->AddUndoItem(nullptr), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  EXPECT_EQ(tool->AddUndoItem(item), S_OK);
  EXPECT_EQ(item->count(), 2u);
  EXPECT_EQ(tool->AddUndoItem(nullptr), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"one", QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(item->count(), 2u);
  item->Release();
}

TEST_F(TransactionToolTest, ForgetModeEmptiesBothHistories) {
  step(u"A", 1);
  step(u"B", 2);
  ASSERT_EQ(tool->Undo(1), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(atom->setValue(5), S_OK);
  addItem("kept");
  ASSERT_EQ(tool->EndTransaction(u"F", QMX_END_FORGET_HISTORY), S_OK);
  EXPECT_EQ(tool->GetUndoCount(), 0u);
  EXPECT_EQ(tool->GetRedoCount(), 0u);
  EXPECT_EQ(layer->recordCount(), 0u);
  EXPECT_EQ(atom->value(), 5);
  // The collected item waits for the next transaction to release it.
  EXPECT_EQ(g_liveItems, 1);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  EXPECT_EQ(g_liveItems, 0);
  ASSERT_EQ(tool->CancelTransaction(), S_OK);
}

TEST_F(TransactionToolTest, ListenerHearsEveryCallFirst) {
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(tool->CancelTransaction(), S_FALSE);
  ASSERT_EQ(tool->EndTransaction(u"A", QMX_END_NEW_STEP), S_OK);
  ASSERT_EQ(tool->Undo(1), S_OK);
  ASSERT_EQ(tool->Redo(1), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(tool->CancelTransaction(), S_OK);
  EXPECT_EQ(listener.events, (std::vector<DWORD>{0, 0, 2, 1, 3, 3, 0, 2}));
  // Each event comes before the call changes the depth.
  EXPECT_EQ(listener.depths, (std::vector<LONG>{0, 1, 2, 1, 0, 0, 0, 1}));
}

TEST_F(TransactionToolTest, CancelWhileNestedKeepsTheTransactionOpen) {
  step(u"base", 1);
  itemLog.clear();
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(atom->setValue(2), S_OK);
  addItem("first");
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(atom->setText("inner"), S_OK);
  addItem("second");
  EXPECT_EQ(tool->CancelTransaction(), S_FALSE);
  EXPECT_EQ(tool->GetDepth(), 1);
  EXPECT_EQ(atom->value(), 2);
  EXPECT_TRUE(itemLog.empty());
  addItem("third");
  EXPECT_EQ(tool->CancelTransaction(), S_OK);
  EXPECT_EQ(tool->GetDepth(), 0);
  EXPECT_EQ(atom->value(), 1);
  EXPECT_EQ(atom->text(), "");
  EXPECT_EQ(itemLog, (Strings{"third.undo", "second.undo", "first.undo"}));
  EXPECT_EQ(g_liveItems, 1);  // the base step's item
  EXPECT_EQ(tool->GetUndoCount(), 1u);
  expectPaired();
}

TEST_F(TransactionToolTest, JoinKeepsTheReplacedStepsItems) {
  step(u"A", 1);
  step(u"B", 2);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(atom->setText("joined"), S_OK);
  addItem("C1");
  addItem("C2");
  ASSERT_EQ(tool->EndTransaction(u"C", QMX_END_JOIN), S_OK);
  EXPECT_EQ(descriptions(true, 5), (std::vector<std::u16string>{u"C", u"A"}));
  expectPaired();

  itemLog.clear();
  ASSERT_EQ(tool->Undo(1), S_OK);
  EXPECT_EQ(atom->value(), 1);
  EXPECT_EQ(atom->text(), "");
  EXPECT_EQ(itemLog, (Strings{"C2.undo", "C1.undo", "B.undo"}));

  itemLog.clear();
  ASSERT_EQ(tool->Redo(1), S_OK);
  EXPECT_EQ(atom->value(), 2);
  EXPECT_EQ(atom->text(), "joined");
  EXPECT_EQ(itemLog, (Strings{"B.redo", "C1.redo", "C2.redo"}));
}

TEST_F(TransactionToolTest, JoinWithoutAStepMakesANewOne) {
  step(u"J", 1, QMX_END_JOIN);
  EXPECT_EQ(tool->GetUndoCount(), 1u);
  expectPaired();
  ASSERT_EQ(tool->Undo(1), S_OK);
  // From position 0 with a redo step, a join has nothing to join either.
  step(u"K", 2, QMX_END_JOIN);
  EXPECT_EQ(descriptions(true, 5), std::vector<std::u16string>{u"K"});
  EXPECT_EQ(tool->GetRedoCount(), 0u);
  expectPaired();
}

TEST_F(TransactionToolTest, CallsOutOfOrderAreRefused) {
  struct Case {
    const char* call;
    HRESULT result;
  };
  const Case cases[] = {{"end", E_UNEXPECTED}, {"cancel", E_UNEXPECTED}, {"end", E_UNEXPECTED}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    HRESULT hr = std::string(c.call) == "end" ? tool->EndTransaction(u"x", QMX_END_NEW_STEP) : tool->CancelTransaction();
    EXPECT_EQ(hr, c.result);
    EXPECT_EQ(tool->GetDepth(), 0);
  }
  EXPECT_TRUE(listener.events.empty());
  EXPECT_EQ(tool->GetUndoCount(), 0u);
  expectPaired();

  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(atom->setValue(3), S_OK);
  for (DWORD mode : {3u, 4u, 0xFFFFFFFFu}) {
    EXPECT_EQ(tool->EndTransaction(u"bad", mode), E_INVALIDARG);
    EXPECT_EQ(tool->GetDepth(), 1);
    EXPECT_EQ(layer->openLogSize(), 1u);
  }
  ASSERT_EQ(tool->EndTransaction(u"good", QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(tool->GetUndoCount(), 1u);
  expectPaired();
}

TEST_F(TransactionToolTest, QueryInterfaceAnswersTheToolAndIUnknown) {
  void* object = nullptr;
  ASSERT_EQ(tool->QueryInterface(IID_IQTransactionTool, &object), S_OK);
  EXPECT_EQ(object, tool);
  EXPECT_EQ(tool->Release(), 1u);
  ASSERT_EQ(tool->QueryInterface(IID_IUnknown, &object), S_OK);
  EXPECT_EQ(tool->Release(), 1u);
  EXPECT_EQ(tool->QueryInterface(IID_IQDataLayer, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(tool->RemoveSteps(1, 0), E_INVALIDARG);
  EXPECT_EQ(tool->RemoveSteps(0, 1), E_INVALIDARG);
  EXPECT_EQ(tool->Attach(layer, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(TransactionToolTest, ToolKeepsItsLayerAlive) {
  // The host drops its layer first; the tool's own reference keeps it.
  step(u"A", 1);
  TestAtom* kept = atom;
  kept->AddRef();
  layer->Release();
  layer = nullptr;
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(kept->setText("after"), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"B", QMX_END_NEW_STEP), S_OK);
  ASSERT_EQ(tool->Undo(2), S_OK);
  EXPECT_EQ(kept->value(), 0);
  EXPECT_EQ(kept->text(), "");
  ASSERT_EQ(tool->Redo(2), S_OK);
  EXPECT_EQ(kept->text(), "after");
  EXPECT_EQ(tool->Release(), 0u);
  tool = nullptr;
  kept->Release();
}

TEST_F(TransactionToolTest, WithoutALayerItemsStillRun) {
  IQTransactionTool* bare = nullptr;
  ASSERT_EQ(_qmx_CreateTransactionTool(&bare, nullptr, nullptr), S_OK);
  for (const char* name : {"x", "y", "z"}) {
    ASSERT_EQ(bare->BeginTransaction(), S_OK);
    auto* item = new LoggingItem(name, &itemLog);
    ASSERT_EQ(bare->AddUndoItem(item), S_OK);
    item->Release();
    ASSERT_EQ(bare->EndTransaction(nullptr, QMX_END_NEW_STEP), S_OK);
  }
  EXPECT_EQ(bare->SetUndoLimit(2), S_OK);
  EXPECT_EQ(bare->GetUndoCount(), 2u);
  EXPECT_EQ(bare->Undo(2), E_FAIL);
  EXPECT_EQ(bare->GetRedoCount(), 2u);
  EXPECT_EQ(bare->Redo(1), E_FAIL);
  EXPECT_EQ(itemLog, (Strings{"z.undo", "y.undo", "y.redo"}));
  ASSERT_EQ(bare->BeginTransaction(), S_OK);
  EXPECT_EQ(bare->CancelTransaction(), S_OK);
  EXPECT_EQ(bare->Release(), 0u);
}

TEST_F(TransactionToolTest, CallerListIsUsedAndKeptAlive) {
  IQTransactionTool* second = nullptr;
  IQUndoItemList* list = qmx::createUndoItemList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(_qmx_CreateTransactionTool(&second, nullptr, list), S_OK);
  ASSERT_EQ(second->BeginTransaction(), S_OK);
  auto* item = new LoggingItem("mine", &itemLog);
  ASSERT_EQ(second->AddUndoItem(item), S_OK);
  item->Release();
  IQUndoItem** items = nullptr;
  DWORD count = 0;
  ASSERT_EQ(list->GetItems(&items, &count), S_OK);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
  list->Release();
  EXPECT_EQ(second->CancelTransaction(), S_OK);
  EXPECT_EQ(second->Release(), 0u);
}

}  // namespace
}  // namespace qmx_test

namespace qmx_test {
namespace {

// Other modules call these interfaces by slot number; the slots must stay
// where they are whatever the declarations look like.
template <typename Result, typename... Args>
Result callSlot(void* object, int slot, Args... args) {
  void** vtable = *static_cast<void***>(object);
  return reinterpret_cast<Result (*)(void*, Args...)>(vtable[slot])(object, args...);
}

TEST_F(TransactionToolTest, InterfacesKeepTheirSlots) {
  EXPECT_EQ(callSlot<HRESULT>(tool, 3), S_OK);  // BeginTransaction
  EXPECT_EQ(callSlot<LONG>(tool, 14), 1);       // GetDepth
  auto* item = new LoggingItem("slot", &itemLog);
  EXPECT_EQ(callSlot<HRESULT>(tool, 4, static_cast<IQUndoItem*>(item)), S_OK);  // AddUndoItem
  EXPECT_EQ(item->count(), 2u);
  item->Release();
  ASSERT_EQ(atom->setValue(6), S_OK);
  EXPECT_EQ(callSlot<BOOL>(static_cast<IQDataLayer*>(layer), 8), 1);  // HasPendingChanges
  EXPECT_EQ(callSlot<HRESULT>(tool, 5, static_cast<LPCOLESTR>(u"S"), DWORD{0}), S_OK);  // EndTransaction
  EXPECT_EQ(callSlot<DWORD>(tool, 11), 1u);                                              // GetUndoCount
  EXPECT_EQ(callSlot<BOOL>(static_cast<IQDataLayer*>(layer), 7, LONG{-1}), 1);          // CanStep
  EXPECT_EQ(callSlot<HRESULT>(tool, 7, DWORD{1}), S_OK);                                 // Undo
  EXPECT_EQ(atom->value(), 0);
  EXPECT_EQ(itemLog, Strings{"slot.undo"});
  EXPECT_EQ(callSlot<DWORD>(tool, 12), 1u);  // GetRedoCount
  EXPECT_EQ(callSlot<HRESULT>(tool, 8, DWORD{1}), S_OK);  // Redo
  EXPECT_EQ(atom->value(), 6);
  EXPECT_EQ(callSlot<HRESULT>(static_cast<IQDataLayer*>(layer), 6, DWORD{2}, DWORD{0}), E_NOTIMPL);  // SetOption
  EXPECT_EQ(callSlot<HRESULT>(static_cast<IQDataLayer*>(layer), 5, static_cast<void*>(nullptr)), E_NOTIMPL);
  AtomClassInfo info{};
  EXPECT_EQ(callSlot<HRESULT>(static_cast<IQmxAtom*>(atom), 3, &info), S_OK);  // GetAtomClassInfo
  EXPECT_EQ(info.size, sizeof(TestAtom));
  EXPECT_EQ(callSlot<HRESULT>(static_cast<IQmxAtom*>(atom), 5, static_cast<void*>(nullptr)), E_NOTIMPL);  // Dump
}

}  // namespace
}  // namespace qmx_test
