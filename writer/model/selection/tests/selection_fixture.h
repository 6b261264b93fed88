#pragma once

// The Selection's tests: the real text store and range classes behind a
// stand-in document (tests/range_fixture.h), with recording stand-ins for
// the view, the application and its shell, the drawing-object component
// and the document's clipboard transfer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/segmentation.h"
#include "writer/application.h"
#include "writer/model/ranges/tests/range_fakes.h"
#include "writer/model/selection/selection.h"

namespace vyn::testing {

// The view: a position lies at x = 100 × position on page 0 (headers and
// footers on page 3); characters move by one, lines are paragraphs.
class SelectionTestView final : public SelectionViewHost {
 public:
  explicit SelectionTestView(TestDoc& doc) : m_doc(doc) {
    automation.on(u"ScrollIntoView", [this](DISPPARAMS*, VARIANT*) {
      ++scrolls;
      return S_OK;
    });
  }
  bool isActiveView() override { return false; }
  bool isLayoutMode4() override { return false; }
  bool layoutBusy() override { return false; }
  void raiseUpdateLevel(LONG) override {}
  void updatePages() override { ++pageUpdates; }
  LONG locatePosition(LONG pos, LONG flags, LONG pageKey, CaretLocation* at) override {
    locates.push_back({pos, flags, pageKey});
    if (failLocate) return 1;
    at->position = pos;
    at->flags = flags;
    at->pageKey = pos >= 14 ? 3 : 0;
    at->layoutWord = 1000 + pos;
    at->x = pos * 100;
    at->y = 0;
    at->lineStart = pos;
    at->lineLength = 1;
    return 0;
  }
  HRESULT moveCaretLocation(CaretLocation* at, LONG motion) override {
    if (motion == kNextCharacter) ++at->position;
    else if (motion == kPreviousCharacter) --at->position;
    else return E_FAIL;
    return S_OK;
  }
  HRESULT getPageStart(LONG, LONG*) override { return E_FAIL; }
  HRESULT renderEngine(IQRenderEngine** engine) override {
    *engine = nullptr;
    return E_FAIL;
  }
  IUnknown* viewObject() override { return &automation; }
  LONG hitTest(LONG x, LONG y, LONG* position) override {
    hits.push_back({x, y});
    *position = hitAnswer;
    return 0;
  }
  HRESULT clientRect(LONG* x, LONG* y, LONG* width, LONG* height) override {
    *x = 10;
    *y = 20;
    *width = 300;
    *height = 400;
    return S_OK;
  }
  HRESULT scroller(LONG* pageSize, LONG* position) override {
    *pageSize = scrollPage;
    *position = scrollPos;
    return S_OK;
  }
  HRESULT scrollTo(LONG position) override {
    ++scrollCalls;
    scrollPos = position;
    return S_OK;
  }
  HRESULT automationView(IDispatch** view) override {
    automation.AddRef();
    *view = &automation;
    return S_OK;
  }
  IQUilIdMap* idMap() override { return nullptr; }

  struct Locate {
    LONG pos, flags, pageKey;
  };
  std::vector<Locate> locates;
  std::vector<std::pair<LONG, LONG>> hits;
  bool failLocate = false;
  LONG hitAnswer = 0;
  LONG scrollPage = 0;
  LONG scrollPos = 0;
  int scrollCalls = 0;
  int scrolls = 0;
  int pageUpdates = 0;
  ScriptedDispatch automation;

 private:
  TestDoc& m_doc;
};

// The shell: records message boxes and dialogs.
class SelectionTestShell final : public Fixed<IShellApplication> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellApplication) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IShellApplication*>(this);
    return S_OK;
  }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTitle(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetState(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetState(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BringToFront() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTerminated(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Quit() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetNotifySink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetNotifySink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetReserved(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR* text, const OLECHAR* caption, UINT flags) override {
    messages.push_back({text != nullptr ? text : u"", caption != nullptr ? caption : u"(null)", flags});
    return answer;
  }
  HRESULT STDMETHODCALLTYPE RunCommonDialog(INT, IUnknown*, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ShowDialog(INT id, IUnknown*, IUnknown*, IGeneralEvent*, INT_PTR,
                                       IUnknown** dialog) override {
    dialogs.push_back(id);
    *dialog = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT, IUnknown*, IGeneralEvent*, INT_PTR, IShellWindow**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWindows(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ArrangeWindows(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryHook(INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyHook(INT, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCursor(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCursor(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlushMessages(HWND) override { return E_NOTIMPL; }

  struct Message {
    std::u16string text, caption;
    UINT flags;
  };
  std::vector<Message> messages;
  std::vector<INT> dialogs;
  HRESULT answer = 1;  // what every message box answers
};

// The application's full table: only the shell is asked of it.
class SelectionFullApp final : public Fixed<IQVynApp> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Terminate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** out) override {
    *out = shell;
    if (shell == nullptr) return E_FAIL;
    shell->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved19() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved21() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved22() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved24() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved25() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved26() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved27() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown*) override { return E_NOTIMPL; }
  IUnknown* shell = nullptr;
};

class SelectionOptions final : public Fixed<IQAttributeSet> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override { return id == VYN_OPTION_REPLACE_SELECTION ? replace : 0; }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }
  ULONG_PTR replace = 1;
};

// The application as the object model calls it.
class SelectionApp final : public Fixed<IQVynApplication> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IQVynApplication) return E_NOINTERFACE;
    full.AddRef();
    *out = static_cast<IQVynApp*>(&full);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) override {
    automation.AddRef();
    *application = &automation;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppService(REFIID iid, void** service) override {
    *service = nullptr;
    IUnknown* found = nullptr;
    if (iid == IID_IQAttributeSet) found = &options;
    if (iid == IID_IQSegmentation) found = &segmenter;
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponentList(IQVynComponentList** list) override {
    components.AddRef();
    *list = &components;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord*) override { return E_NOTIMPL; }

  ScriptedDispatch automation;
  TestComponents components;
  SpaceSegmenter segmenter;
  SelectionOptions options;
  SelectionFullApp full;
};

// The drawing-object component: no drawing object is selected unless a
// test says so; the selected shapes are a collection of `count` shapes.
class SelectionShapes final : public Fixed<IQVynShapesService> {
 public:
  SelectionShapes() {
    range.on(u"Count", [this](DISPPARAMS*, VARIANT* r) {
      r->vt = VT_I4;
      r->lVal = count;
      return S_OK;
    });
    for (const char16_t* name : {u"Delete", u"PickUp", u"Apply"})
      range.on(name, [](DISPPARAMS*, VARIANT*) { return S_OK; });
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CreateShapeRange(IDispatch*, IQVynDocument*, IDispatch*, LONG flag,
                                             IDispatch** out) override {
    calls.push_back(u"CreateShapeRange" + std::u16string(1, u'0' + flag));
    range.AddRef();
    *out = &range;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateInlineShapes(IDispatch*, IQVynDocument*, IDispatch*, IDispatch** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetShapeSelection(IDispatch*, IQVynDocument*, LONG, IUnknown** out) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE HasSelectedShapes(IQVynDocument*, LONG, VARIANT_BOOL* has) override {
    *has = count > 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LeaveShapeSelection(IQVynDocument*, LONG flag) override {
    calls.push_back(u"Leave" + std::u16string(1, u'0' + flag));
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FindShapesInSpan(IUnknown*, LONG, LONG, LONG, IDispatch** out, LONG) override {
    *out = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE SelectShape(IUnknown*, IDispatch*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SaveShapeSelection(IUnknown*) override {
    calls.push_back(u"Save");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RestoreShapeSelection(IUnknown*) override {
    calls.push_back(u"Restore");
    return S_OK;
  }
  ScriptedDispatch range;
  LONG count = 0;
  std::vector<std::u16string> calls;
};

// The document's clipboard transfer: an import writes `pasted` at the
// position; exports are recorded.
class SelectionTransfer final : public Fixed<IQVynDocTransfer> {
 public:
  explicit SelectionTransfer(TestDoc& doc) : m_doc(doc) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE CopyToClipboard(const TxSpan* spans, LONG count, IUnknown* target) override {
    exports.push_back({std::vector<TxSpan>(spans, spans + count), target});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PasteFromClipboard(LONG position, IUnknown* data) override {
    imports.push_back({position, data});
    if (FAILED(importResult)) return importResult;
    m_doc.type(position, pasted);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCopiedFormat(QAttrBag* chp, QAttrBag* pap) override {
    copiedChp = chp != nullptr;
    copiedPap = pap != nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCopiedFormat(QAttrBag** chp, QAttrBag** pap) override {
    *chp = nullptr;
    *pap = nullptr;
    return E_FAIL;
  }
  BOOL STDMETHODCALLTYPE GetMarkFlag() override { return markFlag; }

  struct Export {
    std::vector<TxSpan> spans;
    IUnknown* target;
  };
  std::vector<Export> exports;
  std::vector<std::pair<LONG, IUnknown*>> imports;
  std::u16string pasted = u"XY";
  HRESULT importResult = S_OK;
  bool copiedChp = false, copiedPap = false;
  BOOL markFlag = FALSE;

 private:
  TestDoc& m_doc;
};

struct SelectionObject : ::testing::Test {
  TestDoc doc;
  SelectionApp app;
  SelectionTestView view{doc};
  SelectionTestShell shell;
  SelectionShapes shapes;
  SelectionTransfer transfer{doc};
  ScriptedDispatch docAutomation, window;
  ScriptedDispatch parent;
  QSelection* selection = nullptr;

  SelectionObject() {
    app.full.shell = &shell;
    app.components.SetComponent(VYN_COMPONENT_SHAPES, IID_IQVynShapesService, &shapes);
    doc.services.push_back({IID_IQVynDocTransfer, &transfer});
    EXPECT_EQ(QSelection::create(&parent, &app, &doc, &view, &selection), S_OK);
    docAutomation.object(u"ActiveWindow", &window);
    window.on(u"Selection", [this](DISPPARAMS*, VARIANT* r) {
      selection->AddRef();
      r->vt = VT_DISPATCH;
      r->pdispVal = static_cast<Selection*>(selection);
      return S_OK;
    });
    doc.automation = &docAutomation;
  }
  ~SelectionObject() override {
    doc.automation = nullptr;
    if (selection != nullptr) selection->Release();
  }

  Selection* sel() { return selection; }
  IQVynSelection* face() { return selection->internalFace(); }
  LONG start() {
    LONG s = -1;
    sel()->get_Start(&s);
    return s;
  }
  LONG end() {
    LONG e = -1;
    sel()->get_End(&e);
    return e;
  }
  LONG type() {
    LONG t = -1;
    sel()->get_Type(&t);
    return t;
  }
  std::u16string mainText() { return doc.text(0, doc.story(0).ccp); }
  // Adds a list holding one piece over [s, e) to the set.
  void addList(LONG s, LONG e) {
    IQTextSelectionList* list = nullptr;
    ASSERT_EQ(selection->selectionSet()->CreateList(s, &list), S_OK);
    ASSERT_EQ(list->SetSingle(s, e), S_OK);
    ASSERT_EQ(selection->selectionSet()->Add(list), S_OK);
    list->Release();
  }
  DWORD undoCount() {
    platform::ComPtr<IQTransactionTool> tool;
    doc.GetTransactionTool(tool.put());
    return tool->GetUndoCount();
  }
};

inline VARIANT i4(LONG value) { return platform::makeI4(value); }
inline VARIANT none() { return missingArg(); }

}  // namespace vyn::testing
