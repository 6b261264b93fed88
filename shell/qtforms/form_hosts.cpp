#include "shell/qtforms/form_hosts.h"

#include "shell/qtbinding/bound_widget.h"

namespace shell {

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
