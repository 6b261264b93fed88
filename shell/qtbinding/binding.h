#pragma once

// Everything the programs need to run the platform windows over Qt, in one
// object made after QApplication on its thread: the message pump, the
// clipboard, the message box and the monitors of the real screens.

#include "shell/qtbinding/qt_clipboard.h"
#include "shell/qtbinding/qt_message_pump.h"

namespace shell::qt {

class Binding {
 public:
  Binding();
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

 private:
  QtMessagePump m_pump;
  QtClipboard m_clipboard;
};

}  // namespace shell::qt
