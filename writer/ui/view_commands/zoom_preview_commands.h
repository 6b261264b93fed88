#pragma once

// The zoom box (42020), print preview (42006), show/hide formatting marks
// (4050) and send e-mail (42008). Zoom changes make no undo step; showing or
// hiding the marks is one step.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdZoomBox = 42020;
inline constexpr DWORD kCmdPrintPreview = 42006;
inline constexpr DWORD kCmdShowHideMarks = 4050;
inline constexpr DWORD kCmdSendMail = 42008;

// The view type of print preview (View.Type).
inline constexpr LONG kViewTypePreview = 4;

// The active view's automation View; E_FAIL without an active view.
HRESULT GetActiveAutomationView(IUnknown* application, platform::ComPtr<IDispatch>* view);
// True when the active view shows the print preview.
bool IsInPrintPreview(IUnknown* application);

ICommandHandler* ZoomBoxCommandHandler();
ICommandHandler* PrintPreviewCommandHandler();
ICommandHandler* ShowHideMarksCommandHandler();
ICommandHandler* SendMailCommandHandler();
