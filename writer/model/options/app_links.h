#pragma once

// What the options, recent files, dialogs and templates ask of the
// application object: its automation object, its shell and the main window's
// units controller.

#include <string>

#include "writer/application.h"

namespace vyn {

// The application's automation object with a reference; false and null
// without one.
bool appAutomation(IQVynApp* application, IDispatch** automation);
// The shell application with a reference; false and null without one.
bool appShell(IQVynApp* application, IShellApplication** shell);
// The main window's units controller with a reference; false and null
// without a main window or when it does not offer one.
bool mainWindowUnits(IQVynApp* application, IUnitsController** units);

// Raises the automation error code through the application's ReportError
// (the error tables directly without one) and answers its result.
HRESULT reportAppError(IQVynApp* application, LONG code);

// Replaces the first "%s" of format with argument.
std::u16string formatWithPath(std::u16string_view format, std::u16string_view argument);

}  // namespace vyn
