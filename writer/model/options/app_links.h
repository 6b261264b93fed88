#pragma once

// What the options, recent files, dialogs and templates ask of the
// application object: its automation object, its shell and the main window's
// units controller.

#include <string>

#include "writer/application.h"

namespace vyn {

// The object model's view of the application's table (the same slots).
inline IQVynApplication* asObjectModelApp(IQVynApp* application) {
  return reinterpret_cast<IQVynApplication*>(application);
}

// The application's automation object with a reference; false and null
// without one.
bool appAutomation(IQVynApp* application, IDispatch** automation);
// The shell application with a reference; false and null without one.
bool appShell(IQVynApp* application, IShellApplication** shell);
// The main window's units controller with a reference; false and null
// without a main window or when it does not offer one.
bool mainWindowUnits(IQVynApp* application, IUnitsController** units);

// Replaces the first "%s" of format with argument.
std::u16string formatWithPath(std::u16string_view format, std::u16string_view argument);

}  // namespace vyn
