#pragma once

// The inline-object tool (hit id 0x5FFFF): a press selects the object under
// the pointer and keeps the control's capture while the pointer stays on
// it; a double click opens an embedded object or formats the object (or
// edits decorative text); a drag query drags the object out as one step.

#include "writer/ui/application_event_sink.h"
#include "writer/ui/view_tools.h"

inline constexpr DWORD kFormatObjectCommand = 41117;
inline constexpr DWORD kEditWordArtTextCommand = 41086;
// The application's command target in the interface global's entries.
inline constexpr DWORD kAppCommandTargetEntry = 1000;

class InlineObjectTool final : public ViewTool {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) override;
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) override;
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR character) override;
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR group, ULONG_PTR command, ULONG_PTR flags, ULONG_PTR extra) override;
  HRESULT STDMETHODCALLTYPE OnMessage(UINT code, WPARAM first, LPARAM second) override;
  HRESULT Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) override;

 protected:
  bool answersHandler() const override { return true; }

 private:
  HRESULT releaseCapture(DWORD consume);
  HRESULT openOrFormat();
};

// The application's command target (entry 1000 of its interface global)
// with a reference.
HRESULT GetAppCommandTarget(IUnknown* application, IActionTarget** target);
