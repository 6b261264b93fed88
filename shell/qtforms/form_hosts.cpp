#include "shell/qtforms/form_hosts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QEvent>

#include "shell/forms/shell_form.h"
#include "platform/user/queue.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/views/view_pages.h"

namespace shell {
namespace {

// Sets the dialog window's modality each time it is shown, before the
// window system sees it: modal while the shell's modal run shows it.
class DialogModality final : public QObject {
 public:
  DialogModality(QWidget* window, HWND dialog) : QObject(window), m_dialog(dialog) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      ShellForm* form = ShellForm::fromHandle(m_dialog);
      const bool modal = form && form->modalForm().modal;
      auto* window = static_cast<QWidget*>(watched);
      const Qt::WindowModality wanted = modal ? Qt::ApplicationModal : Qt::NonModal;
      if (window->windowModality() != wanted) window->setWindowModality(wanted);
    }
    return false;
  }

 private:
  HWND m_dialog;
};

// Qt tells every widget when the pointer leaves it; the platform windows of
// views hear it as WM_MOUSELEAVE.
class ViewLeaveNotices final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Leave) return false;
    auto* widget = qobject_cast<qt::BoundWidget*>(watched);
    if (!widget) return false;
    ViewNode* node = ViewNode::of(widget->window());
    if (node && node->nodeKind() == ViewNode::Kind::View) PostMessageW(widget->window(), WM_MOUSELEAVE, 0, 0);
    return false;
  }
};

}  // namespace

void installViewLeaveNotices() {
  // The filter dies with its application; a later application gets its own.
  static QPointer<QObject> installed;
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || installed) return;
  installed = new ViewLeaveNotices(application);
  application->installEventFilter(installed);
}

QWidget* showAsDialog(QWidget* owner, HWND dialog) {
  QWidget* widget = qt::BoundWidget::bind(dialog);
  if (!widget) return nullptr;
  const QRect bounds = widget->geometry();
  // A dialog window owned by the main window: it stays above it and goes
  // with it.
  widget->setParent(owner, Qt::Dialog);
  widget->setGeometry(bounds);
  widget->installEventFilter(new DialogModality(widget, dialog));
  if (IsWindowVisible(dialog)) widget->show();
  return widget;
}

QMdiSubWindow* showInMdiArea(QMdiArea* area, HWND form) {
  QWidget* widget = qt::BoundWidget::bind(form);
  if (!widget) return nullptr;
  QMdiSubWindow* child = area->addSubWindow(widget);
  ShowWindow(form, SW_SHOW);
  child->show();
  return child;
}

QWidget* showInPaneStack(QStackedWidget* stack, HWND pane) {
  QWidget* widget = qt::BoundWidget::bind(pane);
  if (!widget) return nullptr;
  stack->addWidget(widget);
  stack->setCurrentWidget(widget);
  ShowWindow(pane, SW_SHOW);
  return widget;
}

}  // namespace shell
