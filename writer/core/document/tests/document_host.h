#pragma once

// What the document tests share: an application double with the real
// option store and font table, an automation double whose Options object
// serves the grid options (and can be told to fail on one), and recording
// listeners for the three hubs.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "shell/shell_application.h"
#include "shell/shell_forms.h"
#include "writer/core/document/document_init.h"
#include "writer/model/options/file_dialogs.h"

namespace doctest {

// An IDispatch that serves named properties (VT_R4 or VT_I4 values, or
// another object) and fails the ones listed.
class FakeAutomation final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override;

  ULONG refs = 1;
  std::vector<std::u16string> names;  // by dispid - 1
  std::map<std::u16string, float> floats;
  std::map<std::u16string, LONG> longs;
  std::map<std::u16string, IDispatch*> objects;
  std::vector<std::u16string> failing;
  std::vector<std::u16string> asked;  // in order
  // Method calls: the name, then each argument shown as text, first
  // argument first.
  std::vector<std::vector<std::u16string>> calls;
};

// A document window of the shell: records the captions it is given.
class FakeShellWindow final : public IShellWindow {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellWindow) return E_NOINTERFACE;
    *o = static_cast<IShellWindow*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* d) override {
    *d = userData;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR d) override {
    userData = d;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override {
    *id = formId;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLeft(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetLeft(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTop(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetTop(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWidth(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWidth(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHeight(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetHeight(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override {
    captions.emplace_back(reinterpret_cast<const char16_t*>(caption));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetWindowState(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetWindowState(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }

  std::u16string shown() const { return captions.empty() ? std::u16string() : captions.back(); }
  ULONG refs = 1;
  INT formId = 0;
  INT_PTR userData = 0;
  std::vector<std::u16string> captions;
};

// The shell as loading uses it: records every message box and answers
// them from a script (the last answer repeats; 1 = OK without a script).
class MessageShell final : public IShellApplication {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    if (iid == IID_IUnknown || iid == IID_IShellApplication) {
      *o = static_cast<IShellApplication*>(this);
      AddRef();
      return S_OK;
    }
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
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
    messages.push_back({reinterpret_cast<const char16_t*>(text), caption == nullptr, flags});
    if (answers.empty()) return 1;
    HRESULT answer = answers.front();
    if (answers.size() > 1) answers.erase(answers.begin());
    return answer;
  }
  // Records the id and the "PathFileName" handed in; answers dialogAnswer
  // with dialogResult as the answer map when it is 1.
  HRESULT STDMETHODCALLTYPE RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) override;
  HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE ShowDialog(INT, IUnknown*, IUnknown*, IGeneralEvent*, INT_PTR, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT) override { return E_NOTIMPL; }
  // With makeWindows, a new FakeShellWindow for each call.
  HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT id, IUnknown*, IGeneralEvent*, INT_PTR userData,
                                                 IShellWindow** window) override;
  // The window set as active, with a reference.
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow** w) override {
    *w = active;
    if (active == nullptr) return S_FALSE;
    active->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetWindows(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ArrangeWindows(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryHook(INT, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE NotifyHook(INT, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCursor(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCursor(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FlushMessages(HWND) override { return S_OK; }

  struct Message {
    std::u16string text;
    bool noCaption;
    UINT flags;
  };
  ULONG refs = 1;
  std::vector<Message> messages;
  std::vector<HRESULT> answers;
  std::vector<INT> dialogs;
  std::vector<std::u16string> dialogPaths;
  HRESULT dialogAnswer = E_NOTIMPL;
  vyn::QDialogPropertyBag dialogResult;
  bool makeWindows = false;
  std::vector<std::unique_ptr<FakeShellWindow>> windows;
  IShellWindow* active = nullptr;
};

class FakeApplication final : public IQVynApp, public IQAppEvents {
 public:
  FakeApplication();
  ~FakeApplication();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // IQCoreObject
  HRESULT STDMETHODCALLTYPE Terminate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** a) override {
    *a = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** s) override {
    *s = &shell;
    shell.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** a) override { return QueryAppAutomation(a); }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  // IQVynApp
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) override;
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** d) override {
    *d = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** v) override {
    *v = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** s) override {
    *s = serviceSlots;
    if (serviceSlots == nullptr) return E_NOTIMPL;
    serviceSlots->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** s) override {
    *s = nullptr;
    return E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown** g) override {
    *g = nullptr;
    return E_ACCESSDENIED;
  }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord* record) override {
    reported.push_back(record ? record->code : 0);
    return E_FAIL;
  }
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
  // IQAppEvents
  HRESULT STDMETHODCALLTYPE Initialize(IUnknown*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown* d) override {
    events.push_back("created");
    (void)d;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG, IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG, IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown*) override {
    events.push_back("closing");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Terminate(IUnknown*) override { return E_ACCESSDENIED; }

  ULONG refs = 1;
  IQFontTable* fonts = nullptr;
  IQAttributeSet* options = nullptr;
  FakeAutomation automation;
  MessageShell shell;
  FakeAutomation optionsObject;
  FakeAutomation recentFiles;
  IQVynServiceTable* serviceSlots = nullptr;  // not owned
  std::vector<std::string> events;
  std::vector<LONG> reported;
};

// The counters of the module double that stands in for vynio, xmlin,
// xmlout and vynui.
struct DocIoState {
  LONG importCreated, importBegins, importEnds, exportCreated, exportPrepares, exportResets;
  LONG importRegisters, exportRegisters, textReaders, textWriters, xmlReaders, xmlWriters, formatChecks;
  LONG windowConnects;
  DWORD lastBeginFlags, lastTextFlag;
  LONG lastBeginPosition, texts;
  HRESULT exportAnswer;
};
std::string docIoDoublePath();
// Binds the double under vynio, xmlin, xmlout and vynui.
void bindDocumentModules();
// The double's counters (the double is loaded by this call when needed).
DocIoState* docIoState();

// A document made and initialised over a fake application; released (after
// Terminate) when the fixture goes.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  HRESULT init();

  FakeApplication app;
  vyn::document::QVynDocument* doc = nullptr;
  LONG liveBefore = 0;
};

}  // namespace doctest
