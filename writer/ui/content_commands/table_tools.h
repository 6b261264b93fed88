#pragma once

// The mouse modes of the document view: "Draw Table" (6000) and "Eraser"
// (6025) hand the mouse to the table tools' pencil and eraser filters, bound
// by name from the table tools library; "Format Painter" (42028) copies the
// selection's format and installs the painter tool. Each mode is a service
// of the interface global's service slots; the command shows checked while
// its service is installed and a second click on the pencil or eraser
// removes it.

#include "office/uil.h"
#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdDrawTable = 6000;
inline constexpr DWORD kCmdEraser = 6025;
inline constexpr DWORD kCmdFormatPainter = 42028;

inline constexpr DWORD kPencilService = 0x20000;
inline constexpr DWORD kEraserService = 0x40000;
inline constexpr DWORD kDrawingPainterService = 0x2;
inline constexpr INT kPencilCursor = 30;
inline constexpr INT kEraserCursor = 31;

// The table tools' filter factories: (interface control, service slots,
// out filter).
using TableToolFactory = HRESULT (*)(IQUilControl* control, IQUilServiceSlots* slots, IUnknown** filter);
// Binds an entry of the table tools library by name; null when the library
// or the entry is missing.
using TableToolLookup = TableToolFactory (*)(const OLECHAR* entryName);

// Loads the library by the base name TableToolsLibraryName() and binds the
// entry.
TableToolFactory LookUpTableToolEntry(const OLECHAR* entryName);

// The pencil or the eraser command. The factory and the service slots are
// cached on first use, for the life of the handler.
class TableToolCommand final : public CommandHandler {
 public:
  explicit TableToolCommand(DWORD commandId, TableToolLookup lookup = LookUpTableToolEntry);
  HRESULT QueryState(DWORD commandId, DWORD context, IUnknown* application, CommandState* state) override;
  HRESULT Execute(const GUID* group, DWORD commandId, DWORD flags, IDataPump* source, IUnknown* application) override;

 private:
  IQUilServiceSlots* serviceSlots(IUnknown* application);

  DWORD m_service;
  INT m_cursor;
  const OLECHAR* m_entryName;
  TableToolLookup m_lookup;
  TableToolFactory m_factory = nullptr;
  IQUilServiceSlots* m_slots = nullptr;  // no reference: the interface global keeps it
};

// The service slots of the application's interface global, with a
// reference; the failure of reaching them.
HRESULT GetUilServiceSlots(IUnknown* application, IQUilServiceSlots** slots);

// 6000 and 6025, one static handler each; null for another command.
ICommandHandler* TableToolCommandHandler(DWORD commandId);
ICommandHandler* FormatPainterCommandHandler();
