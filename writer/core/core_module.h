#pragma once

// The word-processor core's module state: the shared server module with
// this library's type library, the class objects registered with COM, the
// running-object cookie, the owned and the served application, and the
// user-control flag that decides what happens when the last automation
// client lets go.

#include "writer/core/server/com_server_module.h"

namespace vyn {

class QVynApplication;

comserver::ServerModule& coreModule();

// 1 when the user started the program (mode 0).
bool userControl();
void setUserControl(bool on);
// The document class object and the running object leave COM (shut-down
// steps 1 and 2); harmless when already gone.
void revokeServerRegistrations();
// The class objects answer E_FAIL from now on.
void clearServedApplication();
QVynApplication* servedApplication();

// The text of registry script 101 or 102 (UTF-8), or null.
const char* registryScript(UINT id, DWORD* size);

// The executable's path in the system code page, widened; what the scripts
// put before " /Automation".
std::u16string executablePath();

}  // namespace vyn
