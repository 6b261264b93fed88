#pragma once

// A document view put together from the stand-ins: the application with its
// fields, comments and ruler components, the shell with its tool tip, the
// view control in a document window with both rulers, the core's view, and
// the office module's real interface global and control, created and
// initialised through this library's entry points.

#include <gtest/gtest.h>

#include "office/uil.h"
#include "writer/ui/application_event_sink.h"
#include "writer/ui/command_dispatcher.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/tests/view_fakes.h"
#include "writer/ui/uil_controls.h"
#include "writer/ui/view_event_sink.h"

struct ViewRig {
  ViewRig() {
    liveBefore = vynuiLiveObjects();
    components.table[VYN_COMPONENT_FIELDS] = &fields;
    components.table[VYN_COMPONENT_COMMENTS] = &comments;
    components.table[8] = &ruler;
    app.components = &components;
    app.shell = &shell;
    horz.name = u"Horz_Ruler";
    vert.name = u"Vert_Ruler";
    form.views = {&host, &horz, &vert};
    host.parent = &form;
    view.application = static_cast<IQVynApp*>(&app);
    view.shell = &shell;
    view.host = &host;
    view.overlay = &overlay;
    view.selection.owner = static_cast<IQVynApp*>(&app);
    view.selection.automation.methods = {u"TypeText", u"TypeParagraph", u"TypeBackspace", u"InsertBreak",
                                         u"Delete", u"MoveLeft", u"MoveRight", u"MoveUp", u"MoveDown",
                                         u"HomeKey", u"EndKey", u"WholeStory", u"CopyFormat", u"PasteFormat",
                                         u"RemoveNumbers", u"SetRange", u"Expand"};
    view.selection.automation.longs = {{u"Start", 0}, {u"End", 0}, {u"Orientation", 0}, {u"StoryType", 1}};
    EXPECT_EQ(_qmx_CreateUilGlobal(static_cast<IQVynApp*>(&app), &global), S_OK);
  }
  ~ViewRig() {
    if (target) {
      _TxDisconnectViewEvent(static_cast<IQView*>(&view));
      target->Release();
    }
    if (control) {
      control->Close();
      control->Release();
    }
    if (global) global->Release();
    DestroyCmdDispatchers(static_cast<IQVynApp*>(&app));
    EXPECT_EQ(vynuiLiveObjects(), liveBefore);
  }

  // Creates and initialises the view's control.
  HRESULT createControl() {
    HRESULT hr = _TxCreateUilControl(nullptr, static_cast<IQView*>(&view), global, &control);
    if (FAILED(hr)) return hr;
    view.control = control;
    return _TxInitializeUilControl(static_cast<IQVynApp*>(&app), static_cast<IQView*>(&view), control);
  }
  // Creates the control and connects the view.
  HRESULT connect() {
    HRESULT hr = createControl();
    if (FAILED(hr)) return hr;
    return _TxConnectViewEvent(static_cast<IQView*>(&view), &target);
  }
  ViewEventSink* sink() const { return static_cast<ViewEventSink*>(host.viewEvent.object); }
  IViewEvent* events() const { return host.viewEvent.object; }
  IUnknown* sender() { return static_cast<IShellControlHost*>(&host); }
  FakeAutomation& selection() { return view.selection.automation; }
  std::vector<std::u16string> steps() const { return view.tool.allSteps(); }

  std::size_t liveBefore = 0;
  FakeApplication app;
  FakeComponents components;
  FakeFields fields;
  FakeComments comments;
  FakeRuler ruler;
  FakeShellWithTip shell;
  FakeHostControl host;
  FakeHostControl horz;
  FakeHostControl vert;
  FakeDocForm form;
  FakeOverlay overlay;
  FakeCoreView view;
  IQUilGlobal* global = nullptr;
  IQUilControl* control = nullptr;
  IActionTarget* target = nullptr;
};
