#pragma once

// Runs work on the user-interface thread and waits for it. A caller on that
// thread runs the work directly; any other thread hands it over with a sent
// message to a hidden window of the interface thread, which serves it while
// it pumps, and gets the work's exception raised again on its own side.

#include <functional>

#include "platform/user/window.h"

namespace shell {

// Makes the calling thread the user-interface thread (the program's main
// block and the tests call it once, before other threads ask).
void setShellMainThread();
bool onShellMainThread();
// Raises what the work raised, on the calling thread.
void runOnShellMainThread(const std::function<void()>& work);

}  // namespace shell
