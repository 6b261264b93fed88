#pragma once

// Lets the platform queue of the user-interface thread drive Qt's event
// loop: PeekMessageW runs the Qt events that are ready, WaitMessage waits in
// Qt's dispatcher (so Qt timers, sockets and window events are served), and a
// message posted from another thread wakes that dispatcher.


#include "platform/user/queue.h"

class QAbstractEventDispatcher;

namespace shell::qt {

class QtMessagePump final : public platform::MessagePump {
 public:
  // Installs itself for the calling thread, which must be Qt's main thread.
  QtMessagePump();
  ~QtMessagePump() override;
  void processPending() override;
  void waitForMore(DWORD timeoutMs) override;
  void wake() override;

 private:
  QAbstractEventDispatcher* m_dispatcher = nullptr;  // lives as long as the thread
};

}  // namespace shell::qt
