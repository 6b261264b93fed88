#pragma once

// Print (42007), Page Setup (42002 from the menu, 3020 from the toolbar) and
// the drawing grid (4067): each opens a modal dialog of the shell on core
// objects. Page setup and grid are one undo step each, rolled back when the
// dialog closes without OK; printing opens no step.

#include "writer/ui/commands/command_support.h"

inline constexpr DWORD kCmdPrint = 42007;
inline constexpr DWORD kCmdPageSetup = 42002;
inline constexpr DWORD kCmdPageSetupOnToolbar = 3020;
inline constexpr DWORD kCmdDrawingGrid = 4067;

inline constexpr INT kPrintDialog = 16387;
inline constexpr INT kPageSetupDialog = 16389;
inline constexpr INT kDrawingGridDialog = 16416;

// The tab of the page setup dialog each command opens on (margins or layout).
INT PageSetupTabOf(DWORD commandId);

// The page setup the grid dialog works on: that of the first selected
// drawing object's anchor, else that of the start of the selection. E_FAIL
// when the selection holds no range.
HRESULT GridPageSetupLookup(IUnknown* application, platform::ComPtr<IDispatch>* pageSetup);

ICommandHandler* PrintCommandHandler();
ICommandHandler* PageSetupCommandHandler();
ICommandHandler* DrawingGridCommandHandler();
