#include "shell/qtbinding/binding.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include "platform/user/message_box.h"
#include "platform/user/metrics.h"

namespace shell::qt {

namespace {

QString buttonText(int id) {
  switch (id) {
    case IDOK: return QObject::tr("OK");
    case IDCANCEL: return QObject::tr("Cancel");
    case IDABORT: return QObject::tr("&Abort");
    case IDRETRY: return QObject::tr("&Retry");
    case IDIGNORE: return QObject::tr("&Ignore");
    case IDYES: return QObject::tr("&Yes");
    case IDNO: return QObject::tr("&No");
    case IDTRYAGAIN: return QObject::tr("&Try Again");
    case IDCONTINUE: return QObject::tr("&Continue");
    default: return QString::number(id);
  }
}

QMessageBox::Icon iconOf(platform::MessageBoxIcon icon) {
  switch (icon) {
    case platform::MessageBoxIcon::Error: return QMessageBox::Critical;
    case platform::MessageBoxIcon::Question: return QMessageBox::Question;
    case platform::MessageBoxIcon::Warning: return QMessageBox::Warning;
    case platform::MessageBoxIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int showOnThisThread(const platform::MessageBoxCall& call, const platform::MessageBoxLayout& layout) {
  QMessageBox box;
  box.setWindowTitle(QString::fromUtf16(call.caption.data(), static_cast<qsizetype>(call.caption.size())));
  box.setText(QString::fromUtf16(call.text.data(), static_cast<qsizetype>(call.text.size())));
  box.setIcon(iconOf(layout.icon));
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int id : layout.buttons) {
    QPushButton* b = box.addButton(buttonText(id), id == IDCANCEL ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    buttons.emplace_back(b, id);
    if (id == layout.defaultButton) box.setDefaultButton(b);
  }
  box.exec();
  for (auto& [button, id] : buttons)
    if (box.clickedButton() == button) return id;
  // Closed without a button: Cancel when offered, else the only button.
  for (int id : layout.buttons)
    if (id == IDCANCEL) return IDCANCEL;
  return layout.buttons.size() == 1 ? layout.buttons.front() : IDCANCEL;
}

// Widgets live on Qt's main thread: a box asked for elsewhere is shown there
// while the asking thread waits.
int showMessageBox(const platform::MessageBoxCall& call, const platform::MessageBoxLayout& layout) {
  if (QThread::currentThread() == qApp->thread()) return showOnThisThread(call, layout);
  int answer = 0;
  QMetaObject::invokeMethod(qApp, [&] { answer = showOnThisThread(call, layout); }, Qt::BlockingQueuedConnection);
  return answer;
}

void takeScreens() {
  std::vector<platform::MonitorDescription> monitors;
  QScreen* primary = QGuiApplication::primaryScreen();
  auto add = [&](QScreen* s) {
    QRect g = s->geometry(), a = s->availableGeometry();
    monitors.push_back({RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()},
                        RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()}});
  };
  if (primary) add(primary);
  for (QScreen* s : QGuiApplication::screens())
    if (s != primary) add(s);
  platform::setMonitors(monitors);
}

}  // namespace

Binding::Binding() {
  takeScreens();
  platform::setMessageBoxPresenter(showMessageBox);
}

Binding::~Binding() {
  platform::setMessageBoxPresenter(nullptr);
  platform::setMonitors({});
}

}  // namespace shell::qt
