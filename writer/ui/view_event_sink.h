#pragma once

// The view-event sink of a document view: the shell's view control reports
// paint, mouse, key, character, scroll and timer events to it, and the
// shell's actions ask it for command states and execute commands through
// it. It paints the pages on the grey background with the overlay, zooms
// and scrolls with the wheel, tracks the scroll bars, drives the table
// tools' hover hooks, keeps the mouse cursor and the hyperlink tip, and
// hands everything else to the view's user-interface control, and commands
// the control does not take to the document dispatcher.

#include <atomic>
#include <string>

#include "shell/shell_forms.h"
#include "shell/tool_tip.h"
#include "writer/ui/view_binding.h"

// The table tools' hooks, bound by name from "vyntableui" (each may be null).
using OnEnterTableHook = HRESULT (*)(IUnknown* view, IShellControlHost* control, IQViewOverlay* overlay,
                                     QViewHit* hit, LONG x, LONG y);
using OnLeaveTableHook = HRESULT (*)(IUnknown* view, IShellControlHost* control, IQViewOverlay* overlay,
                                     QViewHit* hit);
using OnTableTimerHook = HRESULT (*)(IUnknown* view, IShellControlHost* control, IQViewOverlay* overlay,
                                     UINT timerId);

// The base name the table tools are loaded by.
std::u16string& TableToolsLibraryName();

inline constexpr DWORD kViewBackground = 0xFF808080;
inline constexpr UINT kTipDelay = 400;
inline constexpr UINT kNoTimer = 0xFFFFFFFFu;
inline constexpr OLECHAR kTipInstruction[] = u"按住 CTRL 并单击鼠标以跟踪链接";
inline constexpr OLECHAR kCurrentDocument[] = u"当前文档";

class ViewEventSink final : public IActionTarget, public IViewEvent {
 public:
  ViewEventSink();
  ViewEventSink(const ViewEventSink&) = delete;
  ViewEventSink& operator=(const ViewEventSink&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  // IActionTarget
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID* group, DWORD code, DWORD mode, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE Execute(const GUID* group, DWORD command, DWORD flags, IDataPump* sender) override;
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, DWORD* status) override;

  // IViewEvent
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR first, ULONG_PTR second) override;
  HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown* sender, DWORD eventId, INT button, BYTE shift, INT x,
                                       INT y) override;
  HRESULT STDMETHODCALLTYPE KeyEvent(IUnknown* sender, DWORD eventId, WORD key, BYTE shift) override;
  HRESULT STDMETHODCALLTYPE PaintEvent(IUnknown* sender, HDC dc) override;
  HRESULT STDMETHODCALLTYPE CharEvent(IUnknown* sender, WCHAR character) override;

  // Connects the sink to the view; on failure nothing of the sink stays on
  // the shell control.
  HRESULT Connect(IQView* view);

  // The cursor code and hyperlink tip for a point (document units).
  void UpdateCursorAndTip(LONG x, LONG y, DWORD shift);
  void OnTipTimer(UINT timerId);

  void setTableHooks(OnEnterTableHook enter, OnLeaveTableHook leave, OnTableTimerHook timer) {
    m_enterTable = enter;
    m_leaveTable = leave;
    m_tableTimer = timer;
  }
  bool inTable() const { return m_inTable != 0; }
  bool hasTableHooks() const { return m_enterTable || m_leaveTable || m_tableTimer; }
  UINT tipTimer() const { return m_tip.timer; }
  LONG tipKey() const { return m_tip.key; }
  DWORD lastCursor() const { return m_lastCursor; }

 private:
  ~ViewEventSink();

  HRESULT scrollTracking(bool horizontal, ULONG_PTR previous);
  HRESULT wheel(DWORD eventId, DWORD shift);
  HRESULT paint(HDC dc);
  HRESULT cursorCode(LONG x, LONG y, DWORD shift, DWORD* code, IUnknown** hyperlinks);
  HRESULT applyCursor(DWORD code);
  void hideTip();
  void loadTableTools();

  IQUilControl* m_control = nullptr;  // counted
  IQViewGeometry* m_geometry = nullptr;
  IShellApplication* m_shell = nullptr;
  IUnknown* m_application = nullptr;
  IQView* m_view = nullptr;
  IShellControlHost* m_shellControl = nullptr;
  IShellControlHost* m_horzRuler = nullptr;
  IShellControlHost* m_vertRuler = nullptr;
  IQViewOverlay* m_overlay = nullptr;
  LONG m_inTable = 0;
  OnEnterTableHook m_enterTable = nullptr;
  OnLeaveTableHook m_leaveTable = nullptr;
  OnTableTimerHook m_tableTimer = nullptr;
  struct TipState {
    IShellToolTip* tip = nullptr;          // counted
    IShellControlHost* control = nullptr;  // counted
    UINT timer = kNoTimer;
    LONG key = 0;
    LONG x = 0;
    LONG y = 0;
  } m_tip;
  DWORD m_lastCursor = 0xFFFFFFFFu;
  std::atomic<ULONG> m_refs{1};
};

// The tip text of a hyperlink: its screen tip, else its address, else its
// sub-address ("当前文档" for one beginning with '_'), then a line break and
// the instruction line.
std::u16string HyperlinkTipText(IDispatch* hyperlink);

QZ_EXPORT HRESULT _TxConnectViewEvent(IUnknown* view, IActionTarget** target);
QZ_EXPORT HRESULT _TxDisconnectViewEvent(IUnknown* view);
