#pragma once

// Stand-ins for the core's application, document and transaction tool, as
// the interface logic calls them.

#include <algorithm>
#include <string>
#include <vector>

#include "writer/core.h"
#include "writer/ui/core_application.h"

// A transaction tool over one integer "document": steps nest, the outermost
// end records a named step, the outermost cancel rolls the value back.
class FakeTool final : public IQTransactionTool {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE BeginTransaction() override {
    if (failBegin) return E_FAIL;
    if (depth++ == 0) snapshot = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddUndoItem(IQUndoItem*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD) override {
    if (depth == 0) return E_UNEXPECTED;
    if (--depth == 0) steps.emplace_back(name ? name : u"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CancelTransaction() override {
    if (depth == 0) return E_UNEXPECTED;
    if (--depth == 0) value = snapshot;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Undo(DWORD count) override {
    if (count > steps.size()) return E_INVALIDARG;
    for (DWORD i = 0; i < count; ++i) {
      redoSteps.push_back(steps.back());
      steps.pop_back();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Redo(DWORD count) override {
    if (count > redoSteps.size()) return E_INVALIDARG;
    for (DWORD i = 0; i < count; ++i) {
      steps.push_back(redoSteps.back());
      redoSteps.pop_back();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR** names, DWORD count, DWORD* returned) override {
    return describe(steps, names, count, returned);
  }
  HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR** names, DWORD count, DWORD* returned) override {
    return describe(redoSteps, names, count, returned);
  }
  DWORD STDMETHODCALLTYPE GetUndoCount() override { return static_cast<DWORD>(steps.size()); }
  DWORD STDMETHODCALLTYPE GetRedoCount() override { return static_cast<DWORD>(redoSteps.size()); }
  HRESULT STDMETHODCALLTYPE SetUndoLimit(DWORD) override { return S_OK; }
  LONG STDMETHODCALLTYPE GetDepth() override { return depth; }
  HRESULT STDMETHODCALLTYPE Attach(IQDataLayer*, IQUndoItemList*, IQTransactionListener*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE RemoveSteps(DWORD, DWORD) override { return E_NOTIMPL; }

  ULONG refs = 1;
  LONG depth = 0;
  int value = 0, snapshot = 0;
  bool failBegin = false;
  std::vector<std::u16string> steps;      // oldest first
  std::vector<std::u16string> redoSteps;  // next redo last

 private:
  // Newest first, in a task-memory array of BSTRs.
  static HRESULT describe(const std::vector<std::u16string>& list, BSTR** names, DWORD count, DWORD* returned) {
    const DWORD n = std::min<DWORD>(count, static_cast<DWORD>(list.size()));
    *names = static_cast<BSTR*>(CoTaskMemAlloc(sizeof(BSTR) * (n ? n : 1)));
    for (DWORD i = 0; i < n; ++i) (*names)[i] = SysAllocString(list[list.size() - 1 - i].c_str());
    *returned = n;
    return S_OK;
  }
};

class FakeDocument final : public IQVynDocument {
 public:
  explicit FakeDocument(IQTransactionTool* t) : tool(t) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** out) override {
    *out = automation;
    if (!automation) return E_NOTIMPL;
    automation->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** out) override {
    *out = nullptr;
    if (!service || !(iid == serviceIid)) return E_NOINTERFACE;
    service->AddRef();
    *out = service;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** out) override {
    tool->AddRef();
    *out = tool;
    return S_OK;
  }
  IQTransactionTool* tool;
  ULONG refs = 1;
  IDispatch* automation = nullptr;  // the automation _Document, when set
  // The one document service it hands out.
  IID serviceIid{};
  IUnknown* service = nullptr;
};

class FakeApplication final : public IQVynApp {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IQVynPasteCheck && pasteCheck) {
      pasteCheck->AddRef();
      *out = pasteCheck;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // The application's paste check, when a test gives it one.
  IQVynPasteCheck* pasteCheck = nullptr;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Terminate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** out) override {
    *out = shell;
    if (!shell) return E_FAIL;
    shell->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** out) override {
    *out = automation;
    if (!automation) return E_NOTIMPL;
    automation->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** out) override { return QueryAppAutomation(out); }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** out) override {
    *out = nullptr;
    if (!options || !(iid == IID_IQAttributeSet)) return E_NOINTERFACE;
    options->AddRef();
    *out = options;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** out) override {
    *out = document;
    if (!document) return S_FALSE;
    document->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** out) override {
    *out = view;
    if (!view) return viewAnswer;
    view->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** out) override {
    *out = components;
    if (!components) return E_NOTIMPL;
    components->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** out) override {
    *out = selection;
    if (!selection) return E_ACCESSDENIED;
    selection->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown** out) override {
    *out = uilGlobal;
    if (!uilGlobal) return E_ACCESSDENIED;
    uilGlobal->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord*) override { return E_FAIL; }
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
  IDispatch* automation = nullptr;
  IUnknown* view = nullptr;
  HRESULT viewAnswer = E_FAIL;
  FakeDocument* document = nullptr;
  IUnknown* shell = nullptr;
  IUnknown* selection = nullptr;
  IQVynServiceTable* components = nullptr;
  IUnknown* options = nullptr;  // answered for IID_IQAttributeSet
  IUnknown* uilGlobal = nullptr;  // the interface global, when set
};
