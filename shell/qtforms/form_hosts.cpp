#include "shell/qtforms/form_hosts.h"

#include <QEvent>

#include "shell/forms/shell_form.h"
#include "shell/qtbinding/bound_widget.h"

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

}  // namespace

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
