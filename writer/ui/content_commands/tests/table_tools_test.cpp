#include "writer/ui/content_commands/table_tools.h"

#include <gtest/gtest.h>

#include "writer/ui/content_commands/tests/content_rig.h"
#include "writer/ui/selection_tools/format_painter_tool.h"
#include "writer/ui/view_event_sink.h"

namespace {

// A filter of the table tools: a handler that answers for itself.
class FakeFilter final : public HandlerStub {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IQHookMsgHandler) {
      *out = static_cast<IQHookMsgHandler*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
};

// What the fake entries of the table tools saw.
struct EntryLog {
  std::vector<std::u16string> lookups;
  std::vector<IQUilControl*> controls;
  std::vector<IQUilServiceSlots*> slots;
  HRESULT answer = S_OK;
  FakeFilter pencil, eraser;
};
EntryLog* entryLog = nullptr;

HRESULT createPencil(IQUilControl* control, IQUilServiceSlots* slots, IUnknown** filter) {
  entryLog->controls.push_back(control);
  entryLog->slots.push_back(slots);
  *filter = nullptr;
  if (FAILED(entryLog->answer)) return entryLog->answer;
  entryLog->pencil.AddRef();
  *filter = static_cast<IQHookMsgHandler*>(&entryLog->pencil);
  return S_OK;
}

HRESULT createEraser(IQUilControl*, IQUilServiceSlots*, IUnknown** filter) {
  entryLog->eraser.AddRef();
  *filter = static_cast<IQHookMsgHandler*>(&entryLog->eraser);
  return S_OK;
}

TableToolFactory lookUp(const OLECHAR* name) {
  entryLog->lookups.push_back(name);
  const std::u16string entry = name;
  if (entry == u"_TxCreatePencilFilterUil") return &createPencil;
  if (entry == u"_TxCreateEraserFilterUil") return &createEraser;
  return nullptr;
}

struct ToolRig : CommandRig {
  ToolRig() {
    entryLog = &log;
    EXPECT_EQ(_qmx_CreateUilGlobal(static_cast<IQVynApp*>(&app), &global), S_OK);
    app.uilGlobal = global;
    EXPECT_EQ(global->QueryService(IID_IQUilServiceSlots, slots.putVoid()), S_OK);
    EXPECT_EQ(_qmx_CreateUilControl(nullptr, &control), S_OK);
    view.control = control;
    automation.objects[u"ActiveWindow"] = &window;
    window.objects[u"Selection"] = &windowSelection;
    windowSelection.longs[u"Type"] = 2;
    windowSelection.methods = {u"CopyFormat"};
  }
  ~ToolRig() {
    slots->KeepServices(0);
    slots.reset();
    if (control) {
      control->Close();
      control->Release();
    }
    global->Release();
    entryLog = nullptr;
  }
  bool installed(DWORD service) { return slots->GetService(service) != nullptr; }
  LONG_PTR checked(ICommandHandler* handler, DWORD command) {
    ReportedState s = state(handler, command, {516});
    return s.count(516) ? s[516] : -100;
  }
  EntryLog log;
  IQUilGlobal* global = nullptr;
  IQUilControl* control = nullptr;
  platform::ComPtr<IQUilServiceSlots> slots;
  FakeAutomation window, windowSelection;
};

TEST(TableTools, DrawTableTogglesThePencil) {
  ToolRig rig;
  TableToolCommand pencil(kCmdDrawTable, &lookUp);
  EXPECT_EQ(rig.state(&pencil, kCmdDrawTable, {515, 516, 514}), (ReportedState{{515, 1}, {516, 0}, {514, 1}}));
  EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), S_OK);
  EXPECT_EQ(rig.log.lookups, (std::vector<std::u16string>{u"_TxCreatePencilFilterUil"}));
  ASSERT_EQ(rig.log.controls.size(), 1u);
  EXPECT_EQ(rig.log.controls[0], rig.control);
  EXPECT_EQ(rig.log.slots[0], rig.slots.get());
  EXPECT_EQ(rig.slots->GetService(kPencilService), static_cast<IQHookMsgHandler*>(&rig.log.pencil));
  EXPECT_EQ(rig.checked(&pencil, kCmdDrawTable), 1);
  ASSERT_FALSE(rig.host.cursors.empty());
  EXPECT_EQ(rig.host.cursors.back(), kPencilCursor);

  // The second click removes it and answers that it did.
  EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), S_OK);
  EXPECT_FALSE(rig.installed(kPencilService));
  EXPECT_EQ(rig.checked(&pencil, kCmdDrawTable), 0);
  EXPECT_EQ(rig.log.pencil.refs, 1u);
  // The entry is looked up once.
  EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), S_OK);
  EXPECT_EQ(rig.log.lookups.size(), 1u);
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(TableTools, ASecondEraserClickLeavesThePencil) {
  ToolRig rig;
  TableToolCommand pencil(kCmdDrawTable, &lookUp), eraser(kCmdEraser, &lookUp);
  EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), S_OK);
  EXPECT_EQ(rig.execute(&eraser, kCmdEraser), S_OK);
  EXPECT_TRUE(rig.installed(kEraserService));
  EXPECT_EQ(rig.host.cursors.back(), kEraserCursor);
  EXPECT_EQ(rig.checked(&eraser, kCmdEraser), 1);
  EXPECT_EQ(rig.execute(&eraser, kCmdEraser), S_OK);
  EXPECT_FALSE(rig.installed(kEraserService));
  EXPECT_TRUE(rig.installed(kPencilService));
  EXPECT_EQ(rig.checked(&eraser, kCmdEraser), 0);
  EXPECT_EQ(rig.checked(&pencil, kCmdDrawTable), 1);
}

TEST(TableTools, FailuresInstallNothing) {
  {
    const std::u16string saved = TableToolsLibraryName();
    TableToolsLibraryName() = u"vyntableui_not_installed";
    ToolRig rig;
    TableToolCommand pencil(kCmdDrawTable), eraser(kCmdEraser);
    EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), E_FAIL);
    EXPECT_EQ(rig.execute(&eraser, kCmdEraser), E_FAIL);
    EXPECT_FALSE(rig.installed(kPencilService));
    EXPECT_TRUE(rig.host.cursors.empty());
    TableToolsLibraryName() = saved;
  }
  {
    ToolRig rig;
    rig.log.answer = E_OUTOFMEMORY;
    TableToolCommand pencil(kCmdDrawTable, &lookUp);
    EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), E_OUTOFMEMORY);
    EXPECT_FALSE(rig.installed(kPencilService));
    EXPECT_TRUE(rig.host.cursors.empty());
  }
  {
    ToolRig rig;
    rig.view.control = nullptr;
    TableToolCommand pencil(kCmdDrawTable, &lookUp);
    EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), E_FAIL);
    EXPECT_TRUE(rig.log.controls.empty());
  }
  {
    // Without a host control the mode is installed all the same.
    ToolRig rig;
    rig.view.host = nullptr;
    TableToolCommand pencil(kCmdDrawTable, &lookUp);
    EXPECT_EQ(rig.execute(&pencil, kCmdDrawTable), S_OK);
    EXPECT_TRUE(rig.installed(kPencilService));
  }
}

TEST(TableTools, FormatPainterSkipsDrawingObjects) {
  for (LONG type : {7, 8}) {
    ToolRig rig;
    rig.windowSelection.longs[u"Type"] = type;
    EXPECT_EQ(rig.execute(FormatPainterCommandHandler(), kCmdFormatPainter), CMDRES_NOT_HANDLED);
    EXPECT_TRUE(rig.windowSelection.calls.empty());
    EXPECT_FALSE(rig.installed(kFormatPainterService));
  }
  ToolRig noWindow;
  noWindow.automation.objects[u"ActiveWindow"] = nullptr;
  EXPECT_EQ(noWindow.execute(FormatPainterCommandHandler(), kCmdFormatPainter), S_OK);
  EXPECT_FALSE(noWindow.installed(kFormatPainterService));
}

TEST(TableTools, ADoubleClickInstallsAStayingPainter) {
  struct Case {
    DWORD flags;
    bool staysAfterAPress;
  } cases[] = {{0, false}, {kRepeatCommandFlag, true}};
  for (const Case& c : cases) {
    ToolRig rig;
    EXPECT_EQ(rig.checked(FormatPainterCommandHandler(), kCmdFormatPainter), 0);
    EXPECT_EQ(rig.execute(FormatPainterCommandHandler(), kCmdFormatPainter), S_OK);
    EXPECT_EQ(FormatPainterCommandHandler()->Execute(&CommandRig::kWordGroup, kCmdFormatPainter, c.flags, nullptr,
                                                     rig.application()),
              S_OK);
    EXPECT_EQ(rig.windowSelection.callsOf(u"CopyFormat").size(), 2u);
    EXPECT_EQ(rig.checked(FormatPainterCommandHandler(), kCmdFormatPainter), 1);
    // A press off the text ends a single painter, not a staying one.
    IQHookMsgHandler* painter = rig.slots->GetService(kFormatPainterService);
    ASSERT_NE(painter, nullptr);
    painter->OnMouse(VIEW_MOUSE_DOWN, 0, 5, 5);
    EXPECT_EQ(rig.installed(kFormatPainterService), c.staysAfterAPress);
    EXPECT_EQ(rig.checked(FormatPainterCommandHandler(), kCmdFormatPainter), c.staysAfterAPress ? 1 : 0);
    if (c.staysAfterAPress) {
      painter->OnKey(0, 27, 0);  // Escape ends it
      EXPECT_FALSE(rig.installed(kFormatPainterService));
      EXPECT_EQ(rig.checked(FormatPainterCommandHandler(), kCmdFormatPainter), 0);
    }
  }
}

TEST(TableTools, TheDrawingObjectPainterShowsChecked) {
  ToolRig rig;
  FakeFilter drawingPainter;
  EXPECT_EQ(rig.slots->SetService(kDrawingPainterService, &drawingPainter), S_OK);
  EXPECT_EQ(rig.state(FormatPainterCommandHandler(), kCmdFormatPainter, {515, 516}),
            (ReportedState{{515, 1}, {516, 1}}));
  rig.slots->KeepServices(0);
  EXPECT_EQ(drawingPainter.refs, 1u);
}

}  // namespace
