#include <gtest/gtest.h>

#include "office/module_state.h"
#include "office/tests/recording_handler.h"
#include "office/uil.h"

namespace qmx_test {
namespace {

using Log = std::vector<std::string>;

// Fires one event of the given kind at a control.
HRESULT fire(IQUilControl* control, Op op) {
  switch (op) {
    case Op::Paint: return control->OnPaint(1, 2);
    case Op::Mouse: return control->OnMouse(0x201, 0, 10, 20);
    case Op::Key: return control->OnKey(0, 0x41, 0);
    case Op::Char: return control->OnChar(u'a');
    case Op::Command: return control->OnCommand(0, 100, 0, 0);
    case Op::Message: return control->OnMessage(0x0400, 1, 2);
    case Op::Event: return control->OnEvent(1, 2, 3, 4);
    case Op::Context: break;
  }
  return E_FAIL;
}

HRESULT fire(IQHookMsgHandler* handler, Op op) {
  switch (op) {
    case Op::Paint: return handler->OnPaint(1, 2);
    case Op::Mouse: return handler->OnMouse(0x201, 0, 10, 20);
    case Op::Key: return handler->OnKey(0, 0x41, 0);
    case Op::Char: return handler->OnChar(u'a');
    case Op::Command: return handler->OnCommand(0, 100, 0, 0);
    case Op::Message: return handler->OnMessage(0x0400, 1, 2);
    case Op::Event: return handler->OnEvent(1, 2, 3, 4);
    case Op::Context: return handler->SetContext(nullptr);
  }
  return E_FAIL;
}

const char* nameOf(Op op) {
  static const char* const names[] = {"paint", "mouse", "key", "char", "command", "message", "event", "context"};
  return names[static_cast<int>(op)];
}

constexpr Op kEvents[] = {Op::Paint, Op::Mouse, Op::Key, Op::Char, Op::Command, Op::Message, Op::Event};

template <typename T>
T* service(IQUilControl* control, DWORD firstWord, REFIID family) {
  IID id = family;
  id.Data1 = firstWord;
  void* found = nullptr;
  EXPECT_EQ(control->QueryService(id, &found), S_OK);
  return static_cast<T*>(found);
}

class UilTest : public ::testing::Test {
 protected:
  void SetUp() override { m_liveAtStart = qmx::liveObjectCount(); }
  void TearDown() override { EXPECT_EQ(qmx::liveObjectCount(), m_liveAtStart); }
  LONG m_liveAtStart = 0;
};

TEST_F(UilTest, EveryEventReachesTheSelectedHandlerAlone) {
  Log log;
  RecordingHandler selected("sel", &log);
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControl(nullptr, &control), S_OK);
  auto* ids = service<IQUilIdMap>(control, 2, IID_IQUilIdMap);
  ASSERT_EQ(ids->Add(3, &selected), S_OK);
  ASSERT_EQ(ids->Select(0x30005, 0), S_OK);
  for (Op op : kEvents) {
    log.clear();
    selected.answer(op, 7);
    // A paint request goes to the selected handler first and ignores its answer.
    EXPECT_EQ(fire(control, op), op == Op::Paint ? QUIL_E_NOTHANDLED : 7) << nameOf(op);
    EXPECT_EQ(log, Log{std::string("sel:") + nameOf(op)});
  }
  ids->Release();
  EXPECT_EQ(selected.refs(), 1u);  // the id map's
  control->Release();
  EXPECT_EQ(selected.refs(), 0u);
}

TEST_F(UilTest, IdMapSelectsByHighHalfAndRefusesTakenKeys) {
  Log log;
  RecordingHandler three("three", &log), other("other", &log);
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControl(nullptr, &control), S_OK);
  auto* ids = service<IQUilIdMap>(control, 2, IID_IQUilIdMap);
  EXPECT_EQ(ids->Add(3, nullptr), E_INVALIDARG);
  EXPECT_EQ(ids->Add(3, &three), S_OK);
  EXPECT_EQ(ids->Add(3, &other), QUIL_E_KEYTAKEN);
  EXPECT_EQ(other.refs(), 0u);
  // Nothing selected yet: the event is not handled.
  EXPECT_EQ(control->OnChar(1), QUIL_E_NOTHANDLED);
  EXPECT_TRUE(log.empty());
  ids->Select(0x30005, 0);
  ids->Select(0x40000, 0);  // no key 4: the selection stays
  control->OnChar(1);
  EXPECT_EQ(log, Log{"three:char"});
  ids->Release();
  control->Release();
  EXPECT_EQ(three.refs(), 0u);
}

TEST_F(UilTest, EventsVisitCaptureLogicAttachedThenSelected) {
  Log log;
  RecordingHandler capture("cap", &log), logic("logic", &log), first("a", &log), second("b", &log),
      selected("sel", &log);
  RecordingHandler context("ctx", nullptr);
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControlEx(&control, &logic, &context), S_OK);
  EXPECT_EQ(logic.refs(), 1u);
  EXPECT_EQ(context.refs(), 0u);  // held without a reference
  auto* ids = service<IQUilIdMap>(control, 2, IID_IQUilIdMap);
  ids->Add(1, &selected);
  ids->Select(0x10000, 0);
  ids->Release();
  control->AddHandler(&first);
  control->AddHandler(&second);
  EXPECT_EQ(control->AddHandler(nullptr), E_INVALIDARG);

  // The capture handler passes by releasing the capture with 0.
  control->SetCapture(&capture);
  capture.onEvent([&] { control->ReleaseCapture(0); });
  EXPECT_EQ(control->OnKey(0, 0x41, 0), QUIL_E_NOTHANDLED);
  EXPECT_EQ(log, (Log{"cap:key", "logic:context", "logic:key", "a:key", "b:key", "sel:key"}));
  EXPECT_EQ(logic.lastContext(), &context);
  EXPECT_EQ(capture.refs(), 0u);

  // A capture handler that does not release decides, even with 0x20001.
  log.clear();
  capture.onEvent(nullptr);
  control->SetCapture(&capture);
  EXPECT_EQ(control->OnMouse(0, 0, 0, 0), QUIL_E_NOTHANDLED);
  EXPECT_EQ(log, Log{"cap:mouse"});
  // The seventh event returns the capture handler's answer even when released.
  log.clear();
  capture.onEvent([&] { control->ReleaseCapture(0); });
  capture.answer(Op::Event, 5);
  EXPECT_EQ(control->OnEvent(0, 0, 0, 0), 5);
  EXPECT_EQ(log, Log{"cap:event"});

  // An attached handler that answers stops the walk.
  log.clear();
  first.answer(Op::Command, 0);
  EXPECT_EQ(control->OnCommand(0, 1, 0, 0), 0);
  EXPECT_EQ(log, (Log{"logic:context", "logic:command", "a:command"}));

  // Paint: selected, attached newest first, logic, then the capture handler.
  log.clear();
  control->SetCapture(&capture);
  capture.onEvent(nullptr);
  capture.answer(Op::Paint, 9);
  EXPECT_EQ(control->OnPaint(0, 0), 9);
  EXPECT_EQ(log, (Log{"sel:paint", "b:paint", "a:paint", "logic:context", "logic:paint", "cap:paint"}));

  // NotifyFirst: the capture handler first, its answer ignored.
  log.clear();
  EXPECT_EQ(control->NotifyFirst(0, 0), QUIL_E_NOTHANDLED);
  EXPECT_EQ(log, (Log{"cap:paint", "logic:context", "logic:paint", "a:paint", "b:paint", "sel:paint"}));

  EXPECT_EQ(control->RemoveHandler(&first), S_OK);
  EXPECT_EQ(control->RemoveHandler(&first), S_FALSE);
  EXPECT_EQ(first.refs(), 0u);
  control->Release();
  for (RecordingHandler* h : {&capture, &logic, &second, &selected}) EXPECT_EQ(h->refs(), 0u);
}

TEST_F(UilTest, HandlerMayDetachItselfDuringAnEvent) {
  Log log;
  RecordingHandler first("a", &log), second("b", &log);
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControl(nullptr, &control), S_OK);
  control->AddHandler(&first);
  control->AddHandler(&second);
  first.onEvent([&] { control->Close(); });
  EXPECT_EQ(control->OnChar(1), QUIL_E_NOTHANDLED);
  EXPECT_EQ(log, (Log{"a:char", "b:char"}));
  EXPECT_EQ(first.refs(), 0u);
  EXPECT_EQ(second.refs(), 0u);
  control->Release();
}

TEST_F(UilTest, ControlServicesByFirstWord) {
  struct Case {
    DWORD firstWord;
    HRESULT expected;
  };
  const Case cases[] = {{0, S_OK}, {1, E_NOINTERFACE}, {2, S_OK}, {3, E_NOINTERFACE}};
  RecordingHandler context("ctx", nullptr);
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControl(&context, &control), S_OK);
  for (const Case& c : cases) {
    IID id = IID_IQUilHandlerTable;
    id.Data1 = c.firstWord;
    void* found = nullptr;
    EXPECT_EQ(control->QueryService(id, &found), c.expected) << c.firstWord;
    EXPECT_EQ(found != nullptr, c.expected == S_OK);
  }
  IUnknown* gotContext = nullptr;
  EXPECT_EQ(control->GetContext(&gotContext), S_OK);
  EXPECT_EQ(gotContext, &context);
  gotContext->Release();
  control->Close();
  void* found = nullptr;
  EXPECT_EQ(control->QueryService(IID_IQUilHandlerTable, &found), E_NOINTERFACE);
  EXPECT_EQ(control->QueryService(IID_IQUilIdMap, &found), E_NOINTERFACE);
  control->Release();

  ASSERT_EQ(_qmx_CreateUilControl(nullptr, &control), S_OK);
  EXPECT_EQ(control->GetContext(&gotContext), E_NOINTERFACE);
  control->Release();
}

HRESULT echoIndex(const DWORD* message, ULONG_PTR a, ULONG_PTR b) {
  return static_cast<HRESULT>((*message >> 16) + a + b);
}

struct CountingTarget final : IQUilDispatchTarget {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Dispatch(const DWORD* key, ULONG_PTR a, ULONG_PTR, ULONG_PTR, ULONG_PTR d) override {
    return static_cast<HRESULT>(*key + a + d);
  }
  ULONG refs = 0;
};

TEST_F(UilTest, HandlerTableFunctionsObjectsAndValues) {
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControl(nullptr, &control), S_OK);
  auto* table = service<IQUilHandlerTable>(control, 0, IID_IQUilHandlerTable);
  EXPECT_EQ(table->AssignFunction(32, echoIndex), QUIL_E_OUTOFRANGE);
  EXPECT_EQ(table->AssignFunction(31, echoIndex), S_OK);
  struct Case {
    DWORD message;
    HRESULT expected;
  };
  const Case cases[] = {{0x001F0000, 31 + 3}, {0x00200000, QUIL_E_OUTOFRANGE}, {0x00050001, E_UNEXPECTED}};
  for (const Case& c : cases) EXPECT_EQ(table->Invoke(&c.message, 1, 2), c.expected) << std::hex << c.message;

  CountingTarget target, other;
  EXPECT_EQ(table->RegisterObject(7, nullptr), E_INVALIDARG);
  EXPECT_EQ(table->RegisterObject(7, &target), S_OK);
  EXPECT_EQ(table->RegisterObject(7, &other), QUIL_E_KEYTAKEN);
  DWORD key = 7, missing = 8;
  EXPECT_EQ(table->DispatchToObject(&key, 10, 0, 0, 100), 117);
  EXPECT_EQ(table->DispatchToObject(&missing, 0, 0, 0, 0), E_ACCESSDENIED);

  DWORD value = 0;
  EXPECT_EQ(table->GetValue(9, &value), E_ACCESSDENIED);
  EXPECT_EQ(table->SetValue(9, 44), S_OK);
  EXPECT_EQ(table->GetValue(9, &value), S_OK);
  EXPECT_EQ(value, 44u);
  // A value beside an object keeps the object.
  EXPECT_EQ(table->SetValue(7, 1), S_OK);
  EXPECT_EQ(table->DispatchToObject(&key, 0, 0, 0, 0), 7);
  table->Release();
  EXPECT_EQ(target.refs, 1u);
  control->Release();
  EXPECT_EQ(target.refs, 0u);
  EXPECT_EQ(other.refs, 0u);
}

// ---- Global object ----------------------------------------------------------

template <typename T>
T* globalService(IQUilGlobal* global, DWORD firstWord) {
  IID id = IID_IQUilCommands;
  id.Data1 = firstWord;
  void* found = nullptr;
  EXPECT_EQ(global->QueryService(id, &found), S_OK);
  return static_cast<T*>(found);
}

TEST_F(UilTest, ServiceSlotsTakeOneBitIds) {
  IQUilGlobal* global = nullptr;
  ASSERT_EQ(_qmx_CreateUilGlobal(nullptr, &global), S_OK);
  auto* slots = globalService<IQUilServiceSlots>(global, 1);
  RecordingHandler s1("1", nullptr), s2("2", nullptr), s4("4", nullptr), top("top", nullptr);
  struct Case {
    DWORD id;
    IQHookMsgHandler* service;
    HRESULT expected;
  };
  const Case cases[] = {{6, &s1, E_INVALIDARG}, {0, &s1, E_INVALIDARG}, {1, nullptr, E_NOINTERFACE},
                        {1, &s1, S_OK},         {2, &s2, S_OK},         {4, &s4, S_OK},
                        {0x80000000u, &top, S_OK}};
  for (const Case& c : cases) EXPECT_EQ(slots->SetService(c.id, c.service), c.expected) << c.id;
  EXPECT_EQ(slots->GetMask(), 0x80000007u);
  EXPECT_EQ(slots->GetService(0x80000000u), &top);
  EXPECT_EQ(slots->GetService(3), nullptr);
  EXPECT_EQ(slots->GetService(8), nullptr);
  EXPECT_EQ(top.refs(), 1u);

  EXPECT_EQ(slots->KeepServices(5), S_OK);
  EXPECT_EQ(slots->GetMask(), 5u);
  EXPECT_EQ(s1.refs(), 1u);
  EXPECT_EQ(s2.refs(), 0u);
  EXPECT_EQ(s4.refs(), 1u);
  EXPECT_EQ(top.refs(), 0u);
  EXPECT_EQ(slots->GetService(2), nullptr);

  // Replacing a slot releases the old service.
  EXPECT_EQ(slots->SetService(1, &s2), S_OK);
  EXPECT_EQ(s1.refs(), 0u);
  slots->Release();
  global->Release();
  EXPECT_EQ(s2.refs(), 0u);
  EXPECT_EQ(s4.refs(), 0u);
}

HRESULT addValues(DWORD key, ULONG_PTR a, ULONG_PTR b, IUnknown* host) {
  return static_cast<HRESULT>(key + a + b + (host != nullptr ? 1000 : 0));
}

HRESULT answerQuery(const DWORD* key, IUnknown*, DWORD* value) {
  *value = *key * 2;
  return 3;
}

TEST_F(UilTest, CommandsEntriesAndHost) {
  RecordingHandler host("host", nullptr);
  IQUilGlobal* global = nullptr;
  ASSERT_EQ(_qmx_CreateUilGlobal(&host, &global), S_OK);
  EXPECT_EQ(host.refs(), 0u);
  void* found = nullptr;
  IID other = IID_IQUilCommands;
  other.Data1 = 2;
  EXPECT_EQ(global->QueryService(other, &found), E_NOINTERFACE);

  auto* commands = globalService<IQUilCommands>(global, 0);
  EXPECT_EQ(commands->DispatchCommand(0, 40, 0, 0), QUIL_E_NOTHANDLED);
  EXPECT_EQ(commands->RegisterCommand(0, 40, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(commands->RegisterCommand(0, 40, 0, addValues), S_OK);
  EXPECT_EQ(commands->DispatchCommand(0, 40, 1, 2), 1043);

  DWORD key = 21;
  DWORD value = 99;
  EXPECT_EQ(commands->QueryCommand(&key, &value), S_OK);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(commands->RegisterQuery(&key, nullptr), E_INVALIDARG);
  EXPECT_EQ(commands->RegisterQuery(&key, answerQuery), S_OK);
  EXPECT_EQ(commands->QueryCommand(&key, &value), 3);
  EXPECT_EQ(value, 42u);
  commands->Release();

  IUnknown* entry = &host;
  EXPECT_EQ(global->GetEntry(5, nullptr), E_INVALIDARG);
  EXPECT_EQ(global->GetEntry(5, &entry), S_FALSE);
  EXPECT_EQ(entry, nullptr);
  RecordingHandler a("a", nullptr), b("b", nullptr);
  EXPECT_EQ(global->SetEntry(5, &a), S_OK);
  EXPECT_EQ(global->SetEntry(5, &b), S_OK);
  EXPECT_EQ(a.refs(), 0u);
  EXPECT_EQ(global->GetEntry(5, &entry), S_OK);
  EXPECT_EQ(entry, &b);
  entry->Release();

  IUnknown* gotHost = nullptr;
  EXPECT_EQ(global->GetHost(&gotHost), S_OK);
  EXPECT_EQ(gotHost, &host);
  gotHost->Release();
  global->Release();
  EXPECT_EQ(b.refs(), 0u);
}

// ---- Message hook handler ---------------------------------------------------

class HookTest : public UilTest {
 protected:
  void SetUp() override {
    UilTest::SetUp();
    ASSERT_EQ(_qmx_CreateUilGlobal(nullptr, &m_global), S_OK);
    m_slots = globalService<IQUilServiceSlots>(m_global, 1);
  }
  void TearDown() override {
    m_slots->Release();
    m_global->Release();
    UilTest::TearDown();
  }
  IQUilGlobal* m_global = nullptr;
  IQUilServiceSlots* m_slots = nullptr;
};

constexpr DWORD kIds[] = {1, 2, 4};

TEST_F(HookTest, PaintWalksBackwardOtherEventsForward) {
  Log log;
  RecordingHandler s1("1", &log), s2("2", &log), s4("4", &log);
  m_slots->SetService(1, &s1);
  m_slots->SetService(2, &s2);
  m_slots->SetService(4, &s4);
  IQHookMsgHandler* hook = nullptr;
  ASSERT_EQ(_qmx_CreateHookMsgHandler(m_slots, kIds, 3, &hook), S_OK);
  for (Op op : kEvents) {
    log.clear();
    EXPECT_EQ(fire(hook, op), QUIL_E_NOTHANDLED);
    const std::string n = nameOf(op);
    const Log expected = op == Op::Paint ? Log{"4:" + n, "2:" + n, "1:" + n} : Log{"1:" + n, "2:" + n, "4:" + n};
    EXPECT_EQ(log, expected) << n;
  }
  log.clear();
  EXPECT_EQ(hook->SetContext(nullptr), S_OK);
  EXPECT_EQ(log, (Log{"1:context", "2:context", "4:context"}));

  // A service answering 0 to a key event stops the walk.
  log.clear();
  s2.answer(Op::Key, 0);
  EXPECT_EQ(hook->OnKey(0, 0x41, 0), 0);
  EXPECT_EQ(log, (Log{"1:key", "2:key"}));
  hook->Release();
  m_slots->KeepServices(0);
  EXPECT_EQ(s1.refs() + s2.refs() + s4.refs(), 0u);
}

TEST_F(HookTest, WithoutServicesNothingIsHandled) {
  IQHookMsgHandler* hook = nullptr;
  ASSERT_EQ(_qmx_CreateHookMsgHandler(m_slots, kIds, 3, &hook), S_OK);
  for (Op op : kEvents) EXPECT_EQ(fire(hook, op), QUIL_E_NOTHANDLED) << nameOf(op);
  EXPECT_EQ(hook->SetContext(nullptr), 0);

  // Services added after the handler was made are reached.
  Log log;
  RecordingHandler s4("4", &log);
  m_slots->SetService(4, &s4);
  s4.answer(Op::Char, 11);
  EXPECT_EQ(hook->OnChar(1), 11);
  EXPECT_EQ(log, Log{"4:char"});
  hook->Release();
  m_slots->KeepServices(0);
  EXPECT_EQ(s4.refs(), 0u);
}

TEST_F(HookTest, RefusesIdsWithMoreThanOneBit) {
  struct Case {
    std::vector<DWORD> ids;
    IQUilServiceSlots* slots;
    HRESULT expected;
  };
  const Case cases[] = {{{1, 3}, m_slots, E_INVALIDARG},
                        {{0, 0x80000000u}, m_slots, S_OK},
                        {{}, m_slots, S_OK},
                        {{1}, nullptr, E_INVALIDARG}};
  for (const Case& c : cases) {
    IQHookMsgHandler* hook = nullptr;
    EXPECT_EQ(_qmx_CreateHookMsgHandler(c.slots, c.ids.data(), static_cast<UINT>(c.ids.size()), &hook),
              c.expected);
    EXPECT_EQ(hook != nullptr, c.expected == S_OK);
    if (hook != nullptr) {
      QUIL_E_NOTHANDLED == hook->OnChar(0) ? void() : ADD_FAILURE();
      EXPECT_EQ(hook->Release(), 0u);
    }
  }
}

TEST_F(HookTest, ControlWithHookAsLogicReachesServices) {
  Log log;
  RecordingHandler s2("2", &log), context("ctx", nullptr);
  m_slots->SetService(2, &s2);
  IQHookMsgHandler* hook = nullptr;
  ASSERT_EQ(_qmx_CreateHookMsgHandler(m_slots, kIds, 3, &hook), S_OK);
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControlEx(&control, hook, &context), S_OK);
  hook->Release();  // the control keeps it
  s2.answer(Op::Message, 0);
  EXPECT_EQ(control->OnMessage(0x100, 0, 0), 0);
  EXPECT_EQ(log, (Log{"2:context", "2:message"}));
  EXPECT_EQ(s2.lastContext(), &context);
  control->Release();
  m_slots->KeepServices(0);
}

}  // namespace
}  // namespace qmx_test
