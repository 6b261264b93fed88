#pragma once

// The command table: every command id the word processor's interface logic
// answers, bound to its static handler object and its property ids in the
// application or the document dispatcher.

#include <cstddef>
#include <vector>

#include "writer/ui/command_dispatcher.h"

// What the table sets up in the application event sink of a connection: the
// two dispatchers, the task-pane sink (one reference held) and the filter
// that answers the listed commands' property while print preview is on.
struct AppCommandBinding {
  AppCommandBinding() = default;
  AppCommandBinding(const AppCommandBinding&) = delete;
  AppCommandBinding& operator=(const AppCommandBinding&) = delete;
  ~AppCommandBinding() { setTaskPaneSink(nullptr); }

  void setTaskPaneSink(IUnknown* sink) {
    if (sink) sink->AddRef();
    if (taskPaneSink) taskPaneSink->Release();
    taskPaneSink = sink;
  }

  IUnknown* taskPaneSink = nullptr;
  QCmdDispatcher* applicationDispatcher = nullptr;
  QCmdDispatcher* documentDispatcher = nullptr;
  DWORD previewFilterProperty = 0;
  LONG previewFilterAnswer = 0;
  std::vector<DWORD> previewCommands;
};

enum class Dispatcher : unsigned char { Application, Document };

// One command of the table: its handler row (1 to 129), its dispatcher, its
// property ids in registration order (0 ends a shorter list) and their
// defaults.
struct CommandRow {
  unsigned short row;
  Dispatcher dispatcher;
  DWORD commandId;
  DWORD properties[4];
  LONG defaults[4] = {};
};

inline constexpr std::size_t kHandlerRowCount = 129;

// The rows of the table, in registration order.
const CommandRow* commandRows(std::size_t* count);

// The static handler object of a row (1 to 129); null outside that range.
ICommandHandler* handlerOfRow(std::size_t row);

// The state rule most file and document commands share: Enabled = the
// application has an active document. Answers 0.
HRESULT ActiveDocumentStateRule(IUnknown* application, CommandState* state);

// Fills both dispatchers of the application and sets up the binding's
// print-preview filter and list. Answers 0; E_INVALIDARG without a binding.
HRESULT RegisterAppCommandHandlers(AppCommandBinding* sink, IUnknown* application, IUnknown* taskPaneSink);

// ---- Printing, views, header and footer, styles, drawing objects and help ----
// True when a row (1 to 129) has a handler of its own rather than the
// pass-through default that reports state by rule and executes nothing.
bool RowHasOwnHandler(std::size_t row);
