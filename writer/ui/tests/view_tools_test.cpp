// The per-view control entry points, the registration of the view tools,
// the tool base (tracking, ruler answers), the hyperlink tool and scrolling
// towards a point.

#include <gtest/gtest.h>

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/ui/ruler_query.h"
#include "writer/ui/tests/counted_object.h"
#include "writer/ui/tests/view_rig.h"
#include "writer/ui/view_tools.h"

using platform::ComPtr;

namespace {

const GUID kOtherGroup = {0x00010003, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

// A service of the hook handler that records the order it is asked in.
class RecordingService final : public HandlerStub {
 public:
  RecordingService(std::vector<DWORD>* log, DWORD id) : m_log(log), m_id(id) {}
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override {
    m_log->push_back(m_id);
    return 0x20001;
  }

 private:
  std::vector<DWORD>* m_log;
  DWORD m_id;
};

TEST(UilControl, TheHookHandlerServesTheSixIdsInOrder) {
  ViewRig rig;
  ComPtr<IQUilServiceSlots> slots;
  ASSERT_EQ(rig.global->QueryService(IID_IQUilServiceSlots, slots.putVoid()), S_OK);
  std::vector<DWORD> log;
  std::vector<std::unique_ptr<RecordingService>> services;
  // Installed in another order, and one bit the handler does not serve.
  for (DWORD id : {0x40000u, 8u, 1u, 0x10000u, 0x10u, 2u, 0x20000u}) {
    services.push_back(std::make_unique<RecordingService>(&log, id));
    ASSERT_EQ(slots->SetService(id, services.back().get()), S_OK);
  }
  ASSERT_EQ(rig.createControl(), S_OK);
  rig.control->OnChar(u'x');
  EXPECT_EQ(log, (std::vector<DWORD>{0x10000, 2, 8, 0x10, 0x20000, 0x40000}));
  slots->KeepServices(0);
}

// A global object whose service-slot table cannot be had, or is empty.
class BrokenGlobal final : public IQUilGlobal {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQUilGlobal) return E_NOINTERFACE;
    *out = this;
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void** out) override {
    *out = nullptr;
    return answer;
  }
  HRESULT STDMETHODCALLTYPE GetHost(IUnknown** out) override { return *out = nullptr, E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetEntry(DWORD, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEntry(DWORD, IUnknown** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT answer = E_NOINTERFACE;
  ULONG refs = 1;
};

TEST(UilControl, FailuresLeaveTheOutParameterAndReleaseWhatWasTaken) {
  struct Case {
    HRESULT serviceAnswer;
    HRESULT expected;
  } cases[] = {{E_NOINTERFACE, E_NOINTERFACE}, {S_OK, E_INVALIDARG}};  // S_OK with no table
  for (const Case& c : cases) {
    BrokenGlobal global;
    global.answer = c.serviceAnswer;
    IQUilControl* sentinel = reinterpret_cast<IQUilControl*>(0x5A5A);
    IQUilControl* control = sentinel;
    FakeCoreView view;
    EXPECT_EQ(_TxCreateUilControl(nullptr, static_cast<IQView*>(&view), &global, &control), c.expected);
    EXPECT_EQ(control, sentinel);
    EXPECT_EQ(global.refs, 1u);
  }
  CountedObject notAGlobal;
  IQUilControl* control = nullptr;
  EXPECT_EQ(_TxCreateUilControl(nullptr, nullptr, &notAGlobal, &control), E_NOINTERFACE);
  EXPECT_EQ(control, nullptr);
  EXPECT_EQ(notAGlobal.refs, 1u);
}

TEST(UilControl, InitialisingMakesTheTextToolCurrentAndAttachesItToTheRuler) {
  ViewRig rig;
  ASSERT_EQ(rig.createControl(), S_OK);
  EXPECT_EQ(rig.control->OnChar(u'q'), S_OK);
  const auto typed = rig.selection().callsOf(u"TypeText");
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].texts, std::vector<std::u16string>{u"q"});
  ASSERT_EQ(rig.ruler.attached.size(), 1u);
  EXPECT_EQ(rig.ruler.attached[0].first, static_cast<IUnknown*>(static_cast<IQView*>(&rig.view)));
  // The current handler is the one under key 3.
  ComPtr<IQUilIdMap> map;
  ASSERT_EQ(rig.control->QueryService(IID_IQUilIdMap, map.putVoid()), S_OK);
  EXPECT_EQ(map->Add(3, rig.ruler.attached[0].second), static_cast<HRESULT>(0xFFF20001u));
  EXPECT_EQ(_TxTerminateUilControl(rig.control), S_OK);
}

TEST(ViewTools, IdsCarryTheirCursors) {
  ViewRig rig;
  ASSERT_EQ(rig.createControl(), S_OK);
  ComPtr<IQUilHandlerTable> registry;
  ASSERT_EQ(GetHitRegistry(rig.control, registry.put()), S_OK);
  struct Case {
    DWORD id;
    LONG cursor;
  } cases[] = {{0x10000, -4}, {0x10008, -4}, {0x10015, -4}, {0x10031, -2}, {0x0, -4}, {0x16, -4},
               {0x8, -4},     {0x5, 74},     {0x10, 74},    {0x3, 0},      {0x2, 0},  {0x10030, 69},
               {0x10009, -4}, {0x10010, 70}};
  for (const Case& c : cases) {
    DWORD value = 12345;
    EXPECT_EQ(registry->GetValue(c.id, &value), S_OK) << std::hex << c.id;
    EXPECT_EQ(static_cast<LONG>(value), c.cursor) << std::hex << c.id;
  }
  DWORD value = 0;
  EXPECT_EQ(registry->GetValue(0x10077, &value), E_ACCESSDENIED);
}

// An object already registered for an id.
class Squatter final : public IQUilDispatchTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Dispatch(const DWORD*, ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override {
    ++calls;
    return S_OK;
  }
  ULONG refs = 1;
  int calls = 0;
};

TEST(ViewTools, ATakenIdStopsRegistrationAndKeepsTheEarlierTools) {
  ViewRig rig;
  IQUilControl* control = nullptr;
  ASSERT_EQ(_qmx_CreateUilControl(static_cast<IQView*>(&rig.view), &control), S_OK);
  rig.view.control = control;
  ComPtr<IQUilHandlerTable> registry;
  ASSERT_EQ(GetHitRegistry(control, registry.put()), S_OK);
  Squatter squatter;
  ASSERT_EQ(registry->RegisterObject(0x10030, &squatter), S_OK);
  EXPECT_EQ(RegisterViewTools(nullptr, static_cast<IQView*>(&rig.view), registry.get()),
            static_cast<HRESULT>(0xFFF20001u));
  DWORD value = 0;
  EXPECT_EQ(registry->GetValue(0x10000, &value), S_OK);  // the text tool's ids stay
  EXPECT_EQ(static_cast<LONG>(value), -4);
  EXPECT_EQ(registry->GetValue(0x10010, &value), E_ACCESSDENIED);  // the note tool came after
  const DWORD id = 0x10030;
  registry->DispatchToObject(&id, 257, 0, 0, 0);
  EXPECT_EQ(squatter.calls, 1);
  registry.reset();  // lives inside the control
  rig.view.control = nullptr;
  control->Close();
  control->Release();
  EXPECT_EQ(squatter.refs, 1u);
}

TEST(ViewTools, EscapeEndsTrackingAndIsConsumed) {
  ViewRig rig;
  ASSERT_EQ(rig.createControl(), S_OK);
  FakeAutomation comments, comment, scope;
  scope.methods = {u"Collapse", u"Select"};
  comment.objects[u"Scope"] = &scope;
  comments.items = {&comment};
  rig.selection().objects[u"Comments"] = &comments;
  rig.selection().longs[u"StoryType"] = 4;  // Escape would leave the comment
  auto* tool = new PlainViewTool;
  ASSERT_EQ(tool->Bind(rig.control), S_OK);
  ASSERT_EQ(tool->BeginTracking(true), S_OK);
  EXPECT_EQ(rig.host.capture, VARIANT_TRUE);
  EXPECT_EQ(rig.control->OnKey(513, 65, 0), S_OK);  // another key: no effect
  EXPECT_TRUE(tool->tracking());
  EXPECT_EQ(rig.control->OnKey(513, 27, 0), S_OK);
  EXPECT_FALSE(tool->tracking());
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  EXPECT_TRUE(scope.calls.empty());  // consumed: the text tool never saw it
  EXPECT_EQ(rig.control->OnKey(513, 27, 0), S_OK);  // now it goes to the text tool
  EXPECT_EQ(scope.calls.size(), 2u);
  tool->Release();
}

TEST(ViewTools, TheRulersGroupIsTheOnlyOneAnswered) {
  ViewRig rig;
  ASSERT_EQ(rig.createControl(), S_OK);
  auto* tool = new HyperlinkTool;
  ASSERT_EQ(tool->Bind(rig.control), S_OK);
  LONG unit = 9999999;
  EXPECT_EQ(tool->OnEvent(reinterpret_cast<ULONG_PTR>(&kOtherGroup), 10101, 0, reinterpret_cast<ULONG_PTR>(&unit)),
            0x20001);
  EXPECT_EQ(unit, 9999999);
  EXPECT_EQ(tool->OnEvent(reinterpret_cast<ULONG_PTR>(&QAL_RULER), 10199, 0, reinterpret_cast<ULONG_PTR>(&unit)),
            S_OK);
  EXPECT_EQ(unit, 9999999);
  tool->Release();
}

TEST(HyperlinkTool, OnlyALeftPressClicksTheFirstHyperlinkField) {
  struct Case {
    DWORD event;
    std::vector<LONG> types;
    std::vector<int> clicks;
  } cases[] = {
      {0x10101, {88}, {0}},               // right press: nothing
      {258, {88}, {0}},                   // release: nothing
      {257, {13}, {0}},                   // no hyperlink field
      {257, {13, 88, 88}, {0, 1, 0}},     // only the first hyperlink
      {257, {}, {}},
  };
  for (const Case& c : cases) {
    ViewRig rig;
    ASSERT_EQ(rig.createControl(), S_OK);
    FakeAutomation fields;
    std::vector<std::unique_ptr<FakeAutomation>> items;
    for (LONG type : c.types) {
      items.push_back(std::make_unique<FakeAutomation>());
      items.back()->longs[u"Type"] = type;
      items.back()->methods = {u"DoClick"};
      fields.items.push_back(items.back().get());
    }
    fields.longs[u"Count"] = static_cast<LONG>(c.types.size());
    rig.fields.fields = &fields;
    auto* tool = new HyperlinkTool;
    tool->Bind(rig.control);
    const DWORD hit = 0x10030;
    EXPECT_EQ(tool->Invoke(&hit, c.event, 4, 77, 5), S_OK);
    EXPECT_EQ(rig.fields.spans.size(), c.event == 257 ? 1u : 0u);
    if (!rig.fields.spans.empty()) {
      EXPECT_EQ(rig.fields.spans[0], 77);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
      EXPECT_EQ(static_cast<int>(items[i]->callsOf(u"DoClick").size()), c.clicks[i]);
    tool->Release();
  }
}

TEST(ScrollTowards, ScrollsByTheDistanceOutsideTheVisibleArea) {
  struct Case {
    POINT point;
    HRESULT result;
    std::vector<std::pair<LONG, LONG>> scrolls;
  } cases[] = {
      {{100, 100}, S_FALSE, {}},
      {{100, 330}, S_FALSE, {{-1, 530}}},   // 30 below: down by exactly 30
      {{100, -20}, S_FALSE, {{-1, 480}}},   // 20 above
      {{450, 100}, S_OK, {{250, -1}}},      // 50 right of it
      {{-10, 310}, S_OK, {{-1, 510}, {190, -1}}},
  };
  for (const Case& c : cases) {
    ViewRig rig;
    ASSERT_EQ(rig.createControl(), S_OK);
    rig.host.vertical.position = 500;
    rig.host.horizontal.position = 200;
    ViewBinding binding;
    ASSERT_EQ(binding.bind(rig.control), S_OK);
    QViewRect out{1, 1, 1, 1};
    EXPECT_EQ(ScrollTowards(binding, c.point, &out), c.result);
    EXPECT_EQ(rig.view.geometry.scrolls, c.scrolls);
    EXPECT_EQ(out.width, 0);
    EXPECT_EQ(out.height, 0);
  }
}

}  // namespace
