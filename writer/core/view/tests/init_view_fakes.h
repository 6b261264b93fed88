#pragma once

// Doubles for a view's set-up: the application's internal face, the
// document's services, the selection, the interface logic's control and
// view-event sink, and the shell's task panes.

#include <string>
#include <vector>

#include "shell/shell_application.h"
#include "shell/task_pane.h"
#include "writer/application.h"
#include "writer/core/view/tests/fake_layout_engine.h"
#include "writer/ranges.h"

namespace vyn::view::testing {

#define INIT_FAKE_COUNTING                                      \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }  \
  ULONG STDMETHODCALLTYPE Release() override { return --refs; } \
  std::atomic<ULONG> refs{1};

// The selection: answers IQVynSelection with itself.
class FakeSelection final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || (iid == IID_IQVynSelection && answersSelection)) {
      AddRef();
      return *out = this, S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  INIT_FAKE_COUNTING
  bool answersSelection = true;
};

class FakeUilControl final : public IQUilControl {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  INIT_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT, WPARAM, LPARAM) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddHandler(IQHookMsgHandler*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveHandler(IQHookMsgHandler*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCapture(IQHookMsgHandler*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReleaseCapture(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void** s) override { return *s = nullptr, E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE NotifyFirst(ULONG_PTR, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved21(ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetContext(IUnknown** c) override { return *c = nullptr, E_NOTIMPL; }
};

class FakeViewEventSink final : public IActionTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  INIT_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD, DWORD, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Execute(const GUID*, DWORD, DWORD, IDataPump*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, DWORD*) override { return E_NOTIMPL; }
};

// The document's change hub: records registrations and removals.
class RecordingHub final : public IQVynDocEventHub {
 public:
  struct Entry {
    DWORD mask;
    void* key;
    IQTextChangeListener* listener;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextChangeListener* listener) override {
    added.push_back({mask, key, listener});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override {
    removed.push_back(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }

  std::vector<Entry> added;
  std::vector<IQTextChangeListener*> removed;
};

// A document of one empty main story.
class FakeStories final : public IQVynSubDocuments {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  INIT_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) override {
    *span = {index == 0 ? 0 : -1, 0};
    return index == 0 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP, LONG* index) override { return *index = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }
};

// A document with options (the parent of the view's set) and the two
// services the render engine is made from.
class FakeCoreDocument final : public IQVynDocument {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQAttributeSet) return options.QueryInterface(iid, out);
    if (iid == IID_IUnknown) {
      AddRef();
      return *out = static_cast<IUnknown*>(this), S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  INIT_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** d) override { return *d = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid == IID_IQVynDocEventHub && withHub) {
      *service = static_cast<IQVynDocEventHub*>(&hub);
    } else if (iid == IID_IQVynSubDocuments && withStories) {
      stories.AddRef();
      *service = static_cast<IQVynSubDocuments*>(&stories);
    } else {
      return E_NOINTERFACE;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** t) override { return *t = nullptr, E_NOTIMPL; }

  FakeDocument options{9, 4, 0};
  RecordingHub hub;
  FakeStories stories;
  bool withHub = true;
  bool withStories = true;
};

// The application's internal face; its notification face is the
// FakeApplication it holds.
class FakeCoreApp final : public IQVynApp {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQAppEvents) return events.QueryInterface(iid, out);
    if (iid == IID_IUnknown) {
      AddRef();
      return *out = static_cast<IUnknown*>(this), S_OK;
    }
    return *out = nullptr, E_NOINTERFACE;
  }
  INIT_FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE Terminate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** a) override { return *a = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** s) override {
    ++shellQueries;
    *s = shell;
    if (shell == nullptr) return E_FAIL;
    shell->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** a) override { return *a = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** a) override { return *a = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void** s) override { return *s = nullptr, E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** d) override { return *d = nullptr, S_FALSE; }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** v) override {
    *v = activeView;
    if (activeView == nullptr) return E_FAIL;
    activeView->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** s) override { return *s = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** s) override { return *s = nullptr, E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown** g) override {
    *g = nullptr;
    if (FAILED(globalResult)) return globalResult;
    global.AddRef();
    *g = &global;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved19() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved20() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved21() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved22() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved23() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved24() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved25() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved26() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved27() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown*) override { return E_NOTIMPL; }

  FakeApplication events;
  FakeSelection global;  // any object serves as the interface logic's global
  HRESULT globalResult = S_OK;
  IUnknown* activeView = nullptr;
  IUnknown* shell = nullptr;
  int shellQueries = 0;
};

}  // namespace vyn::view::testing
