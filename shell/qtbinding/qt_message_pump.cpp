#include "shell/qtbinding/qt_message_pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace shell::qt {

QtMessagePump::QtMessagePump() : m_dispatcher(QAbstractEventDispatcher::instance(QThread::currentThread())) {
  platform::setThreadMessagePump(this);
}

QtMessagePump::~QtMessagePump() { platform::setThreadMessagePump(nullptr); }

void QtMessagePump::processPending() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtMessagePump::waitForMore(DWORD timeoutMs) {
  // A timer bounds the wait when the platform queue has a timer of its own.
  QTimer bound;
  if (timeoutMs != INFINITE) {
    bound.setSingleShot(true);
    bound.start(static_cast<int>(std::min<DWORD>(timeoutMs, 0x7FFFFFFF)));
  }
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtMessagePump::wake() {
  // The dispatcher's wakeUp may be called from any thread.
  if (m_dispatcher != nullptr) m_dispatcher->wakeUp();
}

}  // namespace shell::qt
