#pragma once

// What the view, print and drawing-object command tests add to the command
// rig: a modal dialog with tab pages that records the tab it was opened on.

#include "shell/shell_forms.h"
#include "writer/ui/commands/tests/command_rig.h"

class FakeTabbedDialog final : public IShellDialog, public IShellDialogHost, public IShellTabs {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellDialog) {
      *out = static_cast<IShellDialog*>(this);
    } else if (iid == IID_IShellDialogHost) {
      *out = static_cast<IShellDialogHost*>(this);
    } else {
      return E_NOINTERFACE;
    }
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetId(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Activate() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Refresh() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ShowModal() override {
    ++runs;
    tabWhenRun = activeTab;
    if (edit) edit();
    return result;
  }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveDialogOffRect(const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTabs(IShellTabs** tabs) override {
    *tabs = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetActiveTab(INT index) override {
    activeTab = index;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetTabEnabled(INT, VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTabVisible(INT, VARIANT_BOOL) override { return S_OK; }

  std::function<void()> edit;
  HRESULT result = 1;
  int runs = 0;
  INT activeTab = -1;
  INT tabWhenRun = -1;
  ULONG refs = 1;
};
