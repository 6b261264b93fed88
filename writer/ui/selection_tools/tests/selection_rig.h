#pragma once

// A view over the text model with the office module's real interface
// control, created and initialised through this library's entry points, so
// that presses reach the registered tools through the view's main text tool
// and captures behave as in the program.

#include "writer/ui/selection_tools/tests/selection_model.h"

namespace selection_test {

// The core's view over the model. Hits: hitAt (text 0x10008 by default);
// positions and boxes from the story's layout.
class ModelView final : public IQView {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQView && iid != IID_IQAppEvents) return E_NOINTERFACE;
    *out = static_cast<IQView*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** out) override {
    *out = application;
    if (!application) return E_FAIL;
    application->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication** out) override {
    *out = shell;
    if (!shell) return E_FAIL;
    shell->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** out) override {
    return automationApplication.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE GetAutomationView(IDispatch** out) override {
    return automationView.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE QueryViewService(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_VynSelection) return automation.QueryInterface(IID_IDispatch, out);
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE QueryDocument(IQVynDocument** out) override {
    *out = &document;
    document.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelection(IUnknown** out) override {
    *out = static_cast<IQVynSelection*>(&selection);
    selection.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetInterfaceControl(IQUilControl** out) override {
    *out = control;
    if (!control) return E_FAIL;
    control->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, QViewHit* hit) override {
    *hit = hitAt ? hitAt(x, y) : QViewHit{0x10008, 0, nullptr};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHostControl(IShellControlHost** out) override {
    *out = host;
    host->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetGeometry(IQViewGeometry** out) override {
    *out = &geometry;
    geometry.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCommandTarget(IActionTarget** out) override { return *out = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCharacterBox(LONG position, LONG, DWORD, QCharacterBox* out) override {
    if (position < 0 || position > story.length()) return E_FAIL;
    *out = story.boxAt(position);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PointToPosition(const POINT* point, LONG* position) override {
    *position = story.positionAt(point->x, point->y);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PointToStoryPosition(const POINT* point, DWORD flags, LONG* page,
                                                 LONG* position) override {
    storyFlags.push_back(flags);
    if (page) *page = pageAt ? pageAt(point->x, point->y) : 0;
    *position = story.positionAt(point->x, point->y);
    return outsideStory ? S_FALSE : S_OK;
  }
  LONG STDMETHODCALLTYPE GetPageCount() override { return 2; }
  HRESULT STDMETHODCALLTYPE GetPageRect(LONG, QViewRect* rect, QViewRect*) override {
    *rect = QViewRect{0, 0, 400, 1000};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageStartPosition(LONG page, LONG* position) override {
    *position = page * 1000;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateView() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Paint(QGpObject*, const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetFirstHeaderFooterStart(LONG, LONG* position) override {
    *position = headerStart;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSecondHeaderFooterStart(LONG, LONG* position) override {
    *position = footerStart;
    return S_OK;
  }

  TextStory story;
  RangeSet set;
  ScriptObject automation;
  ModelSelection selection{&story, &set, &automation};
  FakeMergeTool tool;
  FakeDocument document{&tool};
  FakeGeometry geometry;
  ScriptObject automationApplication;
  ScriptObject automationView;
  IUnknown* application = nullptr;
  IShellApplication* shell = nullptr;
  IQUilControl* control = nullptr;
  IShellControlHost* host = nullptr;
  std::function<QViewHit(LONG, LONG)> hitAt;
  std::function<LONG(LONG, LONG)> pageAt;
  bool outsideStory = false;
  LONG headerStart = -1, footerStart = -1;
  std::vector<DWORD> storyFlags;
  ULONG refs = 1;
};

// The view, its control and the automation Selection over the model.
struct SelectionRig {
  // The view's shell control is the rig's own unless one is given.
  explicit SelectionRig(std::u16string text = u"", IShellControlHost* shellControl = nullptr) {
    liveBefore = vynuiLiveObjects();
    view.story.text = std::move(text);
    view.application = static_cast<IQVynApp*>(&app);
    view.shell = &shell;
    view.host = shellControl ? shellControl : static_cast<IShellControlHost*>(&host);
    view.tool.mergeable = false;
    view.selection.tool = &view.tool;
    app.shell = &shell;
    wireSelection();
    EXPECT_EQ(_qmx_CreateUilGlobal(static_cast<IQVynApp*>(&app), &global), S_OK);
    EXPECT_EQ(_TxCreateUilControl(nullptr, static_cast<IQView*>(&view), global, &control), S_OK);
    view.control = control;
    EXPECT_EQ(_TxInitializeUilControl(static_cast<IQVynApp*>(&app), static_cast<IQView*>(&view), control), S_OK);
  }
  ~SelectionRig() {
    if (control) {
      control->Close();
      control->Release();
    }
    host.SetDropTarget(nullptr);
    if (global) global->Release();
    DestroyCmdDispatchers(static_cast<IQVynApp*>(&app));
    EXPECT_EQ(vynuiLiveObjects(), liveBefore);
  }

  // Selection members over the model's main range.
  void wireSelection() {
    ScriptObject& s = view.automation;
    RangeSet& set = view.set;
    TextStory& story = view.story;
    auto main = [&set]() { return set.items.front(); };
    s.longProperty(u"Start", [main] { return main()->GetStart(); });
    s.longProperty(u"End", [main] { return main()->GetEnd(); });
    s.longProperty(u"StoryType", [this] { return storyType; });
    // SetRange keeps the main range and drops the others.
    s.method(u"SetRange", [&set, main](const ScriptObject::Args& a) {
      RangeItem* item = main();
      set.items = {item};
      return item->range.SetRange(argLong(a, 0), argLong(a, 1));
    });
    s.method(u"Expand", [&set, &story, main](const ScriptObject::Args& a) {
      const LONG at = main()->GetStart();
      const auto span = argLong(a, 0) == 4 ? story.paragraphAt(at) : story.wordAt(at);
      set.setRanges({{std::min(span.first, at), std::max(span.second, main()->GetEnd())}});
      return S_OK;
    });
    s.method(u"MoveEnd", [main](const ScriptObject::Args& a) {
      main()->range.end = std::max(main()->GetStart(), main()->GetEnd() + argLong(a, 1));
      return S_OK;
    });
    s.method(u"StartOf", [&story, main](const ScriptObject::Args&) {
      const LONG start = story.paragraphAt(main()->GetStart()).first;
      main()->range.start = main()->range.end = start;
      return S_OK;
    });
    s.method(u"EndOf", [&story, main](const ScriptObject::Args& a) {
      const LONG end = story.paragraphAt(main()->GetEnd()).second;
      if (argLong(a, 1) == 0) main()->range.start = end;
      main()->range.end = end;
      return S_OK;
    });
    s.method(u"WholeStory", [&set, &story](const ScriptObject::Args&) {
      set.setRanges({{0, story.length()}});
      return S_OK;
    });
    s.method(u"CopyFormat", [](const ScriptObject::Args&) { return S_OK; });
    s.method(u"PasteFormat", [this](const ScriptObject::Args&) { return pasteFormatAnswer; });
    s.objectProperty(u"Paragraphs", [this] { return paragraphs(); });
  }

  // Paragraphs(1).Range of the selection, made when read.
  IDispatch* paragraphs() {
    const auto span = view.story.paragraphAt(view.set.items.front()->GetStart());
    paragraphRange.longProperty(u"Start", [span] { return span.first; });
    paragraphRange.longProperty(u"End", [span] { return span.second; });
    paragraph.objectProperty(u"Range", [this] { return static_cast<IDispatch*>(&paragraphRange); });
    paragraphList.members[u"Item"] = [this](const ScriptObject::Args&, VARIANT* out) {
      out->vt = VT_DISPATCH;
      out->pdispVal = &paragraph;
      paragraph.AddRef();
      return S_OK;
    };
    return &paragraphList;
  }

  // Events as the view's shell control sends them through the control.
  HRESULT mouse(DWORD code, DWORD shift, LONG x, LONG y) { return control->OnMouse(code, shift, x, y); }
  HRESULT press(DWORD shift, LONG x, LONG y) { return mouse(257, shift | 8, x, y); }
  HRESULT move(LONG x, LONG y, DWORD shift = 8) { return mouse(0xFFFF0103, shift, x, y); }
  HRESULT release(LONG x, LONG y, DWORD shift = 0) { return mouse(258, shift, x, y); }
  HRESULT key(DWORD key, DWORD shift = 0) { return control->OnKey(513, key, shift); }
  std::vector<std::pair<LONG, LONG>> ranges() const { return view.set.ranges(); }
  std::vector<std::u16string> steps() const { return view.tool.allSteps(); }
  // The point of a position on its line (the left half of its box).
  POINT at(LONG position) const {
    const QCharacterBox box = view.story.boxAt(position);
    return POINT{box.x + 2, box.y + 5};
  }

  std::size_t liveBefore = 0;
  FakeApplication app;
  MessageShell shell;
  ModelHost host;
  ModelView view;
  ScriptObject paragraphList, paragraph, paragraphRange;
  LONG storyType = 1;
  HRESULT pasteFormatAnswer = S_OK;
  IQUilGlobal* global = nullptr;
  IQUilControl* control = nullptr;
};

}  // namespace selection_test
