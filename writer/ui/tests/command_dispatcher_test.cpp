#include "writer/ui/command_dispatcher.h"

#include <gtest/gtest.h>

#include <functional>

#include "writer/ui/tests/counted_object.h"

namespace {

// A handler whose answers are set by each test; it counts its calls.
struct FakeHandler final : ICommandHandler {
  HRESULT Execute(const GUID*, DWORD commandId, DWORD flags, IDataPump*, IUnknown* application) override {
    ++executes;
    lastCommand = commandId;
    lastFlags = flags;
    lastApplication = application;
    return executeAnswer;
  }
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState* state) override {
    ++stateQueries;
    if (onState) onState(state);
    return E_FAIL;  // ignored by the dispatcher
  }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState* state) override {
    ++objectQueries;
    if (onObject) onObject(state);
    return E_FAIL;
  }
  std::function<void(CommandState*)> onState;
  std::function<void(CommandState*)> onObject;
  int executes = 0, stateQueries = 0, objectQueries = 0;
  DWORD lastCommand = 0, lastFlags = 0;
  IUnknown* lastApplication = nullptr;
  HRESULT executeAnswer = S_OK;
};

DWORD code(DWORD propertyId, DWORD commandId) { return propertyId << 16 | commandId; }

class DispatcherTest : public ::testing::Test {
 protected:
  CountedObject app;
  CommandDispatcher dispatcher{&app};
  FakeHandler handler;

  ULONG_PTR read(DWORD commandId, DWORD propertyId, ULONG_PTR preset = 0x55) {
    ULONG_PTR out = preset;
    EXPECT_EQ(S_OK, dispatcher.TransferProperty(dispatcher.find(commandId), code(propertyId, commandId), 0, &out));
    return out;
  }
  void refresh(DWORD commandId) {
    EXPECT_EQ(S_OK, dispatcher.TransferProperty(dispatcher.find(commandId), commandId, 0, nullptr));
  }
  void release(DWORD commandId) {
    EXPECT_EQ(S_OK, dispatcher.TransferProperty(dispatcher.find(commandId), code(0xFFFF, commandId), 0, nullptr));
  }
};

TEST_F(DispatcherTest, RefreshGivesDefaultOnceThenZero) {
  ASSERT_EQ(S_OK, dispatcher.RegisterCommand(42024, 518, &handler, 240));
  refresh(42024);
  EXPECT_EQ(1, handler.stateQueries);
  EXPECT_EQ(240u, read(42024, 518));
  EXPECT_EQ(0u, read(42024, 518));
}

TEST_F(DispatcherTest, HandlerAnswersOverrideDefaults) {
  struct Case {
    DWORD propertyId;
    std::function<void(CommandState*)> set;
    ULONG_PTR expected;
  };
  const Case cases[] = {
      {514, [](CommandState* s) { s->SetVisible(1); }, 1},
      {515, [](CommandState* s) { s->SetEnabled(0); }, 0},
      {516, [](CommandState* s) { s->SetChecked(1); }, 1},
      {518, [](CommandState* s) { s->SetValue(-1); }, static_cast<ULONG_PTR>(-1)},
      {517, [](CommandState* s) { s->SetItemIndex(3); }, 3},
  };
  for (const Case& c : cases) {
    CommandDispatcher d(&app);
    FakeHandler h;
    h.onState = c.set;
    d.RegisterCommand(7, c.propertyId, &h, 77);
    ULONG_PTR out = 0x55;
    d.TransferProperty(d.find(7), 7, 0, nullptr);
    d.TransferProperty(d.find(7), code(c.propertyId, 7), 0, &out);
    EXPECT_EQ(c.expected, out) << c.propertyId;
  }
}

TEST_F(DispatcherTest, FirstRegistrationWins) {
  FakeHandler second;
  EXPECT_EQ(S_OK, dispatcher.RegisterCommand(100, 518, &handler, 5));
  EXPECT_EQ(S_OK, dispatcher.RegisterCommand(100, 518, &second, 9));
  EXPECT_EQ(S_OK, dispatcher.RegisterCommand(100, 515, &second, 1));
  const CommandState* state = dispatcher.find(100);
  ASSERT_NE(nullptr, state);
  EXPECT_EQ(&handler, state->handler());
  EXPECT_EQ(2u, state->slotCount());
  refresh(100);
  EXPECT_EQ(5u, read(100, 518));
  EXPECT_EQ(1u, read(100, 515));
  EXPECT_EQ(1, handler.stateQueries);
  EXPECT_EQ(0, second.stateQueries);
}

TEST_F(DispatcherTest, NinthPropertyIsRefused) {
  const DWORD ids[] = {257, 260, 513, 514, 515, 516, 517, 518};
  for (DWORD id : ids) EXPECT_EQ(S_OK, dispatcher.RegisterCommand(9, id, &handler, 0));
  EXPECT_EQ(S_FALSE, dispatcher.RegisterCommand(9, 519, &handler, 0));
  EXPECT_EQ(8u, dispatcher.find(9)->slotCount());
  EXPECT_EQ(nullptr, dispatcher.find(9)->findSlot(519));
}

TEST_F(DispatcherTest, UnregisteredPropertyLeavesCallerValue) {
  dispatcher.RegisterCommand(11, 515, &handler, 1);
  refresh(11);
  EXPECT_EQ(0x55u, read(11, 516, 0x55));
  EXPECT_EQ(1u, read(11, 515));
}

TEST_F(DispatcherTest, StringsSlotIsAskedOnItsReadOnce) {
  CountedObject list;
  handler.onObject = [&](CommandState* s) { s->SetStrings(&list); };
  dispatcher.RegisterCommand(42010, 515, &handler, 0);
  dispatcher.RegisterCommand(42010, 1025, &handler, 0);
  refresh(42010);
  EXPECT_EQ(0, handler.objectQueries);
  ULONG_PTR out = read(42010, 1025);
  EXPECT_EQ(1, handler.objectQueries);
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(&list), out);
  EXPECT_EQ(2u, list.refs);  // the reference passed to the caller
  list.Release();
  release(42010);
  EXPECT_EQ(1u, list.refs);
}

TEST_F(DispatcherTest, StringsSlotWithoutAnswerReadsDefault) {
  dispatcher.RegisterCommand(20, 1025, &handler, 0);
  refresh(20);
  EXPECT_EQ(0u, read(20, 1025));
  EXPECT_EQ(1, handler.objectQueries);
}

TEST_F(DispatcherTest, ReleaseFreesUnreadCaptionAndInterface) {
  CountedObject map;
  handler.onState = [&](CommandState* s) {
    s->SetCaption(u"撤销(&U)");
    s->SetMapValues(&map);  // refresh may set interfaces too
  };
  dispatcher.RegisterCommand(42012, 257, &handler, 0);
  dispatcher.RegisterCommand(42012, 1026, &handler, 0);
  refresh(42012);
  EXPECT_EQ(2u, map.refs);
  release(42012);  // ASan reports the caption when it is not freed
  EXPECT_EQ(1u, map.refs);
  EXPECT_EQ(0u, dispatcher.find(42012)->slot(0).isSet);
}

TEST_F(DispatcherTest, CaptionReadPassesOwnership) {
  handler.onState = [](CommandState* s) { s->SetCaption(u"恢复(&R)"); };
  dispatcher.RegisterCommand(42013, 257, &handler, 0);
  refresh(42013);
  BSTR caption = reinterpret_cast<BSTR>(read(42013, 257));
  ASSERT_NE(nullptr, caption);
  EXPECT_EQ(std::u16string(u"恢复(&R)"), std::u16string(reinterpret_cast<const char16_t*>(caption)));
  SysFreeString(caption);
}

TEST_F(DispatcherTest, SettersWithoutSlotKeepNothing) {
  CountedObject list;
  handler.onState = [&](CommandState* s) {
    s->SetCaption(u"x");   // no 257 slot: the copy is freed
    s->SetStrings(&list);  // no 1025 slot: the reference is dropped
    s->SetEnabled(0);
  };
  dispatcher.RegisterCommand(30, 515, &handler, 1);
  refresh(30);
  EXPECT_EQ(1u, list.refs);
  EXPECT_EQ(0u, read(30, 515));
}

TEST_F(DispatcherTest, ExecutePassesApplicationAndAnswer) {
  handler.executeAnswer = E_NOTIMPL;
  dispatcher.RegisterCommand(42038, 518, &handler, 0);
  EXPECT_EQ(E_NOTIMPL, dispatcher.Execute(dispatcher.find(42038)->handler(), nullptr, 42038, 0x10000000, nullptr));
  EXPECT_EQ(42038u, handler.lastCommand);
  EXPECT_EQ(0x10000000u, handler.lastFlags);
  EXPECT_EQ(&app, handler.lastApplication);
}

TEST_F(DispatcherTest, FindUsesLowWordOfCode) {
  dispatcher.RegisterCommand(4030, 518, &handler, -1);
  EXPECT_NE(nullptr, dispatcher.find(code(518, 4030)));
  EXPECT_EQ(nullptr, dispatcher.find(4031));
}

TEST(DispatcherRegistry, PairPerApplicationStaysTheSame) {
  CountedObject appA, appB;
  QCmdDispatcher* a1 = _TxGetCmdDispatcher(&appA, 1);
  QCmdDispatcher* a0 = _TxGetCmdDispatcher(&appA, 0);
  ASSERT_NE(nullptr, a1);
  ASSERT_NE(nullptr, a0);
  EXPECT_NE(a1, a0);
  EXPECT_EQ(a1, _TxGetCmdDispatcher(&appA, 7));
  EXPECT_EQ(a0, _TxGetCmdDispatcher(&appA, 0));
  EXPECT_EQ(&appA, a1->application());
  EXPECT_NE(a1, _TxGetCmdDispatcher(&appB, 1));
  EXPECT_EQ(1u, appA.refs);  // the registry holds no reference
  DestroyCmdDispatchers(&appA);
  DestroyCmdDispatchers(&appB);
}

TEST(DispatcherRegistry, PointersEqualInLowWordsDoNotCollide) {
  // Two keys that agree in their low 32 bits: the registry tells them apart.
  auto* first = reinterpret_cast<IUnknown*>(static_cast<ULONG_PTR>(0x0000000100001000ull));
  auto* second = reinterpret_cast<IUnknown*>(static_cast<ULONG_PTR>(0x0000000200001000ull));
  QCmdDispatcher* d1 = _TxGetCmdDispatcher(first, 1);
  QCmdDispatcher* d2 = _TxGetCmdDispatcher(second, 1);
  EXPECT_NE(d1, d2);
  EXPECT_EQ(first, d1->application());
  EXPECT_EQ(second, d2->application());
  DestroyCmdDispatchers(first);
  DestroyCmdDispatchers(second);
}

}  // namespace
