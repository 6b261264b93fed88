#pragma once

// The format painter: after the command copied the selection's format, the
// tool shows the painter cursor over text and pastes the copied format
// when the button is let go over the text dragged across. A single painter
// paints once and ends; a staying one paints on every release until a key,
// a command or the painter command itself ends it. It is the service 0x10000
// of the interface global's service slots; ending it releases that service.

#include "writer/ui/selection_tools/hook_handler_base.h"

inline constexpr DWORD kFormatPainterService = 0x10000;
inline constexpr DWORD kFormatPainterCommand = 42028;
inline constexpr DWORD kRepeatCommandFlag = 0x10000000;

enum class PainterMode { Single, Stay };

class FormatPainterTool final : public HookHandlerBase {
 public:
  FormatPainterTool(PainterMode mode, IQUilServiceSlots* slots) : m_mode(mode), m_slots(slots) {}

  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR group, ULONG_PTR command, ULONG_PTR flags, ULONG_PTR extra) override;
  // The view the hook handler passes on before an event.
  HRESULT STDMETHODCALLTYPE SetContext(IUnknown* view) override;

 private:
  ~FormatPainterTool() override;
  void end();

  IQUilControl* m_control = nullptr;  // no references held: all live with the view
  IUnknown* m_boundView = nullptr;
  IQView* m_view = nullptr;
  IShellMouse* m_mouse = nullptr;
  PainterMode m_mode;
  IQUilServiceSlots* m_slots;
};

HRESULT CreateFormatPainterTool(PainterMode mode, IQUilServiceSlots* slots, IQHookMsgHandler** tool);
