#pragma once

// The Find's tests: the real Selection over the real text store (the
// Selection's own test fixture), an application that hands out that
// document, a view and its Selection, and the Selection tests' recording
// shell.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "writer/application.h"
#include "writer/find.h"
#include "writer/model/selection/tests/selection_fixture.h"
#include "writer/view.h"

namespace vyn::testing {

// The view as the Find sees it: only its automation object is asked for.
class FindTestView final : public Fixed<IQView> {
 public:
  explicit FindTestView(IDispatch* automation) : m_automation(automation) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQView) return E_NOINTERFACE;
    AddRef();
    *out = static_cast<IQView*>(this);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationView(IDispatch** view) override {
    m_automation->AddRef();
    *view = m_automation;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryViewService(REFIID, void**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocument(IQVynDocument**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetInterfaceControl(IQUilControl**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HitTest(LONG, LONG, QViewHit*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHostControl(IShellControlHost**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetGeometry(IQViewGeometry**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCommandTarget(IActionTarget**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCharacterBox(LONG, LONG, DWORD, QCharacterBox*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PointToPosition(const POINT*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PointToStoryPosition(const POINT*, DWORD, LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetPageCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetPageRect(LONG, QViewRect*, QViewRect*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPageStartPosition(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateView() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Paint(QGpObject*, const RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFirstHeaderFooterStart(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSecondHeaderFooterStart(LONG, LONG*) override { return E_NOTIMPL; }

 private:
  IDispatch* m_automation;
};

// The application's full table as the Find and the Browser call it.
class FindTestApp final : public Fixed<IQVynApp> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IQVynApplication || objectModel == nullptr) return E_NOINTERFACE;
    objectModel->AddRef();
    *out = objectModel;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Terminate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** out) override {
    *out = shell;
    if (shell == nullptr) return E_FAIL;
    shell->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** out) override {
    automation.AddRef();
    *out = &automation;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** out) override { return QueryAppAutomation(out); }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IQAttributeSet || options == nullptr) return E_NOINTERFACE;
    options->AddRef();
    *out = options;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** out) override {
    *out = document;
    if (document == nullptr) return S_FALSE;
    document->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** out) override {
    *out = view;
    if (view == nullptr) return E_FAIL;
    view->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** out) override {
    *out = selection;
    if (selection == nullptr) return E_ACCESSDENIED;
    selection->AddRef();
    return S_OK;
  }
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

  IUnknown* objectModel = nullptr;
  IUnknown* shell = nullptr;
  IQVynDocument* document = nullptr;
  IUnknown* view = nullptr;
  IUnknown* selection = nullptr;
  IQAttributeSet* options = nullptr;
  ScriptedDispatch automation;
};

// The arguments of one Execute; unset ones are passed empty.
struct ExecuteArgs {
  std::optional<std::u16string> findText;
  std::optional<bool> matchCase, matchWholeWord, matchWildcards, forward;
  std::optional<LONG> wrap, replace;
  std::optional<std::u16string> replaceWith;
};

struct FindObject : SelectionObject {
  FindTestApp findApp;
  SelectionTestShell& findShell = shell;
  FindTestView findView{&view.automation};
  Find* find = nullptr;
  // What the application's Selection property answers instead of the real
  // Selection, when set.
  IDispatch* automationSelection = nullptr;

  FindObject() {
    findApp.objectModel = &app;
    findApp.shell = &shell;
    findApp.document = &doc;
    findApp.view = &findView;
    findApp.selection = selection->internalFace();
    findApp.automation.on(u"Selection", [this](DISPPARAMS*, VARIANT* r) {
      IDispatch* answer = automationSelection != nullptr ? automationSelection : static_cast<Selection*>(selection);
      answer->AddRef();
      r->vt = VT_DISPATCH;
      r->pdispVal = answer;
      return S_OK;
    });
    EXPECT_EQ(CreateApiFind(nullptr, &findApp, &find), S_OK);
  }
  ~FindObject() override {
    if (find != nullptr) find->Release();
  }

  // Replaces the main text (its final paragraph mark stays) by text, whose
  // '\r' become paragraph marks.
  void setMainText(const std::u16string& text) {
    doc.erase(0, doc.story(0).ccp - 1);
    LONG at = 0;
    size_t from = 0;
    while (from <= text.size()) {
      const size_t mark = text.find(u'\r', from);
      const std::u16string run = text.substr(from, mark == std::u16string::npos ? std::u16string::npos : mark - from);
      if (!run.empty()) doc.type(at, run);
      at += static_cast<LONG>(run.size());
      if (mark == std::u16string::npos) break;
      doc.mark(at, 13);
      ++at;
      from = mark + 1;
    }
    mustSucceed(doc.layer->CommitStep(QMX_COMMIT_FORGET));
  }

  void select(LONG s, LONG e) { ASSERT_EQ(sel()->SetRange(s, e), S_OK); }

  // Execute with the given arguments; the Found argument, or -2 on failure.
  VARIANT_BOOL execute(const ExecuteArgs& a = {}, HRESULT* result = nullptr) {
    std::vector<platform::Variant> args(15);
    auto text = [&](size_t i, const std::optional<std::u16string>& v) {
      if (v) *args[i].get() = platform::makeBstr(v->c_str());
    };
    auto flag = [&](size_t i, const std::optional<bool>& v) {
      if (v) {
        args[i]->vt = VT_BOOL;
        args[i]->boolVal = *v ? VARIANT_TRUE : VARIANT_FALSE;
      }
    };
    auto number = [&](size_t i, const std::optional<LONG>& v) {
      if (v) *args[i].get() = platform::makeI4(*v);
    };
    text(0, a.findText);
    flag(1, a.matchCase);
    flag(2, a.matchWholeWord);
    flag(3, a.matchWildcards);
    flag(6, a.forward);
    number(7, a.wrap);
    text(9, a.replaceWith);
    number(10, a.replace);
    VARIANT_BOOL found = -2;
    HRESULT hr = find->Execute(args[0].get(), args[1].get(), args[2].get(), args[3].get(), args[4].get(),
                               args[5].get(), args[6].get(), args[7].get(), args[8].get(), args[9].get(),
                               args[10].get(), args[11].get(), args[12].get(), args[13].get(), args[14].get(), &found);
    if (result != nullptr) *result = hr;
    return found;
  }

  std::u16string text() {
    BSTR t = nullptr;
    find->get_Text(&t);
    std::u16string out = t != nullptr ? t : u"";
    SysFreeString(t);
    return out;
  }
  void setText(const char16_t* t) {
    BSTR b = SysAllocString(t);
    find->put_Text(b);
    SysFreeString(b);
  }
  void setReplacement(const char16_t* t) {
    IDispatch* r = nullptr;
    ASSERT_EQ(find->get_Replacement(&r), S_OK);
    Replacement* replacement = nullptr;
    ASSERT_EQ(r->QueryInterface(IID_Replacement, reinterpret_cast<void**>(&replacement)), S_OK);
    BSTR b = SysAllocString(t);
    replacement->put_Text(b);
    SysFreeString(b);
    replacement->Release();
    r->Release();
  }
  // The selection's lists as (start, end), in set order.
  std::vector<std::pair<LONG, LONG>> lists() {
    std::vector<std::pair<LONG, LONG>> out;
    IQTextSelectionSet* set = selection->selectionSet();
    for (LONG i = 0; i < set->GetCount(); ++i) {
      IQTextSelectionList* list = nullptr;
      if (FAILED(set->GetAt(i, &list)) || list == nullptr) break;
      out.push_back({list->GetStart(), list->GetEnd()});
      list->Release();
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace vyn::testing
