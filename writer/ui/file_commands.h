#pragma once

// The file and window commands that need no view: Open (42001), Save
// (42004), Save As (42005), Close (42003), Exit (42011), Properties (42009)
// and New Window (42039). They keep no state: every call starts again from
// the application the dispatcher passes in and answers the core's or the
// shell's result. Open and Exit are always enabled; the others while the
// application has an active document.
//
// Save and Save As refresh the new-document task pane whatever the save
// answered; Open refreshes it only after a successful open. Save As answers
// the save's result (a failed save is never reported as success).

#include "writer/ui/handler_undo_step.h"

inline constexpr DWORD kCmdOpenFile = 42001;
inline constexpr DWORD kCmdCloseFile = 42003;
inline constexpr DWORD kCmdSaveFile = 42004;
inline constexpr DWORD kCmdSaveAs = 42005;
inline constexpr DWORD kCmdProperties = 42009;
inline constexpr DWORD kCmdExit = 42011;
inline constexpr DWORD kCmdNewWindow = 42039;

// The shell's document-properties dialog.
inline constexpr INT kDocumentPropertiesDialog = 20497;
// Window.Close's SaveChanges value that lets the core ask about changes.
inline constexpr LONG kPromptToSaveChanges = -2;

ICommandHandler* OpenFileCommandHandler();
ICommandHandler* SaveFileCommandHandler();
ICommandHandler* SaveAsCommandHandler();
ICommandHandler* CloseFileCommandHandler();
ICommandHandler* ExitCommandHandler();
ICommandHandler* PropertiesCommandHandler();
ICommandHandler* NewWindowCommandHandler();
