#include "shell/forms/shell_dialog.h"

#include <algorithm>
#include <array>

#include "platform/com/bstr.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"
#include "platform/user/metrics.h"
#include "shell/app/application.h"
#include "shell/forms/form_interface.h"
#include "shell/forms/shell_window.h"

namespace shell {
namespace {

using forms_detail::guarded;
using forms_detail::readBool;
using forms_detail::readReference;
using forms_detail::replaceReference;

IShellLoopHook* loopHook() {
  Application* application = currentApplication();
  return application ? application->loop().loopHook() : nullptr;
}

void tellHook(INT state) {
  if (IShellLoopHook* hook = loopHook()) hook->OnModalState(state);
}

}  // namespace

std::optional<POINT> placeOffRect(const RECT& dialog, const RECT& avoid, SIZE screen) {
  RECT overlap{};
  if (!IntersectRect(&overlap, &dialog, &avoid)) return std::nullopt;
  const LONG width = dialog.right - dialog.left, height = dialog.bottom - dialog.top;
  struct Placement {
    bool fits;
    LONG distance;
    POINT origin;
  };
  const std::array<Placement, 4> placements{{
      {avoid.left - width >= 0, dialog.left - (avoid.left - width), {avoid.left - width, dialog.top}},
      {avoid.top - height >= 0, dialog.top - (avoid.top - height), {dialog.left, avoid.top - height}},
      {avoid.right + width <= screen.cx, avoid.right - dialog.left, {avoid.right, dialog.top}},
      {avoid.bottom + height <= screen.cy, avoid.bottom - dialog.top, {dialog.left, avoid.bottom}},
  }};
  const Placement* best = nullptr;
  for (const Placement& placement : placements) {
    if (placement.fits && (!best || placement.distance < best->distance)) best = &placement;
  }
  if (!best) return std::nullopt;
  return best->origin;
}

HRESULT TShellTabs::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IShellTabs) return E_NOINTERFACE;
  *object = static_cast<IShellTabs*>(this);
  AddRef();
  return S_OK;
}

ShellPageControl::Page* TShellTabs::page(INT index, std::shared_ptr<ShellPageControl>& pages) {
  pages = m_pages.lock();
  if (!pages || index < 0 || index >= static_cast<INT>(pages->pages.size())) return nullptr;
  return &pages->pages[index];
}

HRESULT TShellTabs::SetActiveTab(INT index) {
  return guarded([&] {
    std::shared_ptr<ShellPageControl> pages;
    if (page(index, pages)) {
      pages->activePage = index;
      if (pages->onChange) pages->onChange();
    }
    return S_OK;
  });
}

HRESULT TShellTabs::SetTabEnabled(INT index, VARIANT_BOOL enabled) {
  return guarded([&] {
    std::shared_ptr<ShellPageControl> pages;
    if (auto* tab = page(index, pages)) {
      tab->enabled = enabled != VARIANT_FALSE;
      if (tab->sheet) EnableWindow(tab->sheet, tab->enabled ? TRUE : FALSE);
    }
    return S_OK;
  });
}

HRESULT TShellTabs::SetTabVisible(INT index, VARIANT_BOOL visible) {
  return guarded([&] {
    std::shared_ptr<ShellPageControl> pages;
    if (auto* tab = page(index, pages)) tab->tabVisible = visible != VARIANT_FALSE;
    return S_OK;
  });
}

TShellDialogRefLess::~TShellDialogRefLess() { clearCoreLinks(); }

void TShellDialogRefLess::clearCoreLinks() {
  replaceReference<IUnknown>(m_source, nullptr);
  replaceReference<IUnknown>(m_dataObject, nullptr);
  replaceReference<IGeneralEvent>(m_sink, nullptr);
  m_userData = 0;
}

HRESULT TShellDialogRefLess::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid == IID_IShellDialogHost) {
    *object = static_cast<IShellDialogHost*>(this);
  } else if (iid == IID_IShellTimer) {
    *object = static_cast<IShellTimer*>(this);
  } else if (iid == IID_IShellDialogModal) {
    *object = static_cast<IShellDialogModal*>(this);
  } else if (iid == IID_IShellDialogInit) {
    *object = static_cast<IShellDialogInit*>(this);
  } else if (iid == IID_IShellDialog || iid == IID_IShellBaseCtrl || iid == IID_IUnknown) {
    *object = static_cast<IShellDialog*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

DWORD TShellDialogRefLess::windowStyle() const { return WS_POPUP | WS_CAPTION | WS_SYSMENU; }

HRESULT TShellDialogRefLess::Init(IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink, INT_PTR userData) {
  replaceReference(m_source, source);
  replaceReference(m_dataObject, dataObject);
  replaceReference(m_sink, sink);
  m_userData = userData;
  return S_OK;
}

LONG TShellDialogRefLess::sendEvent(DWORD id, ULONG_PTR argument1, ULONG_PTR argument2) {
  if (!m_sink) return S_OK;
  IGeneralEvent* sink = m_sink;
  sink->AddRef();
  const HRESULT answer = sink->OnEvent(static_cast<IUnknown*>(self()), id, argument1, argument2);
  sink->Release();
  return answer;
}

void TShellDialogRefLess::AfterConstruction() {
  if (m_source) OnSourceChanged();
  if (m_dataObject) OnDataChanged();
  if (m_source || m_dataObject) DoRefresh();
  sendEvent(kEventShellConstructed);
}

void TShellDialogRefLess::BeforeDestruction() {
  sendEvent(kEventShellDestroying);
  clearCoreLinks();
}

bool TShellDialogRefLess::CloseQuery() {
  bool mayClose = ShellForm::CloseQuery();
  const LONG answer = sendEvent(kEventShellCloseQuery, mayClose ? 2 : 1);
  if (answer == 1) mayClose = false;
  if (answer == 2) mayClose = true;
  return mayClose;
}

void TShellDialogRefLess::DoClose(CloseAction& action) {
  ShellForm::DoClose(action);
  sendEvent(kEventShellClose, closeActionCode(action));
}

LRESULT TShellDialogRefLess::formMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
  switch (message) {
    case WM_ACTIVATE: sendEvent(LOWORD(wParam) != WA_INACTIVE ? kEventShellActivated : kEventShellDeactivated); break;
    case WM_ENABLE: sendEvent(wParam ? kEventShellEnabled : kEventShellDisabled); break;
    case WM_SHOWWINDOW: sendEvent(wParam ? kEventShellShown : kEventShellHidden); break;
    case WM_TIMER:
      // The id of the timer that fired.
      sendEvent(kEventShellTimer, wParam, 0);
      handled = true;
      break;
    default: break;
  }
  return 0;
}

HRESULT TShellDialogRefLess::GetTabs(IShellTabs** tabs) {
  if (!tabs) return E_POINTER;
  *tabs = nullptr;
  return guarded([&] {
    *tabs = new TShellTabs(m_pages);
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::SuspendModal(INT first, INT second) {
  return guarded([&]() -> HRESULT {
    tellHook(0);
    if (!EnableModalWindows(m_modalList)) return E_FAIL;
    return sendEvent(kEventModalSuspended, static_cast<ULONG_PTR>(first), static_cast<ULONG_PTR>(second));
  });
}

HRESULT TShellDialogRefLess::ResumeModal(INT first, INT second) {
  struct TellHookAtEnd {
    ~TellHookAtEnd() { tellHook(-1); }
  } atEnd;
  return guarded([&]() -> HRESULT {
    if (!DisableModalWindows(m_modalList)) return E_FAIL;
    return sendEvent(kEventModalResumed, static_cast<ULONG_PTR>(first), static_cast<ULONG_PTR>(second));
  });
}

HRESULT TShellDialogRefLess::SignalModal(INT first, INT second) {
  return guarded([&]() -> HRESULT {
    return sendEvent(kEventModalSignalled, static_cast<ULONG_PTR>(first), static_cast<ULONG_PTR>(second));
  });
}

HRESULT TShellDialogRefLess::GetName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return guarded([&] {
    *name = SysAllocStringLen(this->name().data(), static_cast<UINT>(this->name().size()));
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::GetActive(VARIANT_BOOL* active) { return readBool(GetActiveWindow() == handle(), active); }

HRESULT TShellDialogRefLess::GetUserData(INT_PTR* data) {
  if (!data) return E_POINTER;
  *data = m_userData;
  return S_OK;
}

HRESULT TShellDialogRefLess::SetUserData(INT_PTR data) {
  m_userData = data;
  return S_OK;
}

HRESULT TShellDialogRefLess::GetId(INT* id) {
  if (!id) return E_POINTER;
  *id = dialogId();
  return S_OK;
}

HRESULT TShellDialogRefLess::GetCaption(BSTR* caption) {
  if (!caption) return E_POINTER;
  *caption = nullptr;
  return guarded([&] {
    const std::u16string text = this->caption();
    *caption = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::SetCaption(const OLECHAR* caption) {
  return guarded([&] {
    setCaption(caption ? std::u16string_view(caption) : std::u16string_view());
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::GetVisible(VARIANT_BOOL* visible) { return readBool(this->visible(), visible); }

HRESULT TShellDialogRefLess::SetVisible(VARIANT_BOOL visible) {
  return guarded([&] {
    setVisible(visible != VARIANT_FALSE);
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::Activate() {
  return guarded([&] { return activateForm() ? S_OK : S_FALSE; });
}

HRESULT TShellDialogRefLess::Refresh() {
  return guarded([&] { return DoRefresh(); });
}

HRESULT TShellDialogRefLess::ShowModal() {
  tellHook(-1);
  struct TellHookAtEnd {
    ~TellHookAtEnd() { tellHook(0); }
  } atEnd;
  return guarded([&] { return RunShellDialogModal(modalForm(), m_modalList); });
}

HRESULT TShellDialogRefLess::Close() {
  return guarded([&] {
    ShellForm::Close();
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::GetSource(IUnknown** source) { return readReference(m_source, source); }

HRESULT TShellDialogRefLess::SetSource(IUnknown* source) {
  return guarded([&] {
    replaceReference(m_source, source);
    OnSourceChanged();
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::GetDataObject(IUnknown** data) { return readReference(m_dataObject, data); }

HRESULT TShellDialogRefLess::SetDataObject(IUnknown* data) {
  return guarded([&] {
    replaceReference(m_dataObject, data);
    OnDataChanged();
    return S_OK;
  });
}

HRESULT TShellDialogRefLess::GetEventSink(IGeneralEvent** sink) { return readReference(m_sink, sink); }

HRESULT TShellDialogRefLess::SetEventSink(IGeneralEvent* sink) {
  replaceReference(m_sink, sink);
  return S_OK;
}

HRESULT TShellDialogRefLess::MoveDialogOffRect(const RECT* rect) {
  if (!rect) return S_OK;
  guarded([&] {
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT now = bounds();
    if (const auto origin = placeOffRect(now, *rect, screen)) {
      setBounds(origin->x, origin->y, now.right - now.left, now.bottom - now.top);
    }
    return S_OK;
  });
  return S_OK;
}

HRESULT TShellDialog::QueryInterface(REFIID iid, void** object) {
  if (object && iid == IID_IShellRefCounted) {
    *object = static_cast<IShellRefCounted*>(this);
    AddRef();
    return S_OK;
  }
  return TShellDialogRefLess::QueryInterface(iid, object);
}

ULONG TShellDialog::ShellAddRef() { return m_count.add(); }

ULONG TShellDialog::ShellRelease() { return m_count.release(*this); }

void TShellDialog::AfterConstruction() {
  TShellDialogRefLess::AfterConstruction();
  m_count.finishConstruction();
}

void TShellDialog::BeforeDestruction() {
  m_count.checkBeforeDestruction();
  TShellDialogRefLess::BeforeDestruction();
}

void TShellDialog::AddWatchedControl(HWND control) { m_watched.push_back(control); }

void TShellDialog::RemoveWatchedControl(HWND control) {
  const auto it = std::find(m_watched.begin(), m_watched.end(), control);
  if (it != m_watched.end()) m_watched.erase(it);
}

bool TShellDialog::IsWatchedControl(HWND control) const {
  return std::find(m_watched.begin(), m_watched.end(), control) != m_watched.end();
}

void TShellDialog::SetControlError(HWND control, std::u16string_view message) {
  for (auto& entry : m_errors) {
    if (entry.first == control) {
      entry.second.assign(message);
      return;
    }
  }
  m_errors.emplace_back(control, std::u16string(message));
}

void TShellDialog::ClearControlError(HWND control) {
  m_errors.erase(std::remove_if(m_errors.begin(), m_errors.end(), [&](const auto& e) { return e.first == control; }),
                 m_errors.end());
}

bool TShellDialog::ValidateShellDialog() {
  if (m_errors.empty()) return true;
  const auto [control, message] = m_errors.front();
  if (const auto& pages = tabsControl()) {
    for (HWND window = control; window && window != handle(); window = GetParent(window)) {
      for (size_t i = 0; i < pages->pages.size(); ++i) {
        if (pages->pages[i].sheet == window && pages->activePage != static_cast<int>(i)) {
          pages->activePage = static_cast<int>(i);
          if (pages->onChange) pages->onChange();
        }
      }
    }
  }
  ShellMessageBox(message, u"", MB_ICONWARNING);
  if (control && IsWindowVisible(control) && IsWindowEnabled(control)) SetFocus(control);
  return false;
}

}  // namespace shell
