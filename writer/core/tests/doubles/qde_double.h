#pragma once

// What the macro host double reports to the tests.

#include "platform/com/variant.h"
#include "writer/macro_host.h"

struct QdeDoubleReport {
  IDispatch* automation;
  LONG flags;
  WCHAR applicationName[64];
  LONG locale;
  LONG settingsCalls;
  LONG editorShows;  // last Show argument + 1; 0 before any
  LONG objectsAlive;
};

using QdeDoubleStateFunction = QdeDoubleReport* (*)();
// The project's name, whether it was closed, its items, the first item's
// name and tag, and the name the project was added under.
using QdeDoubleProjectFunction = HRESULT (*)(IQMacroProject* project, WCHAR* name, LONG* closed, LONG* items,
                                             WCHAR* itemName, VARIANT* itemTag, WCHAR* addedAs);
