#include "shell/toolbars/pack/pack_extensions.h"

#include <QChildEvent>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shell::toolbars {

void DrawInTwoStages(const TTBXEXDrawEvent& handler, QWidget* sender, QPainter& canvas, const QRect& rect,
                     const std::function<void()>& paintDefault) {
  bool paint = true;
  if (handler) handler(sender, canvas, rect, TTBXEXPaintStage::pstPrePaint, paint);
  if (paint) paintDefault();
  if (handler) {
    paint = true;
    handler(sender, canvas, rect, TTBXEXPaintStage::pstPostPaint, paint);
  }
}

// ---- Dock ----

TTBXEXDock::TTBXEXDock(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

void TTBXEXDock::AddToolbar(TTBXEXToolbar* toolbar) {
  if (!toolbar) return;
  toolbar->setParent(this);
  toolbars_.emplace_back(toolbar);
  toolbar->show();
  Reflow();
}

void TTBXEXDock::Reflow() {
  ++reflows_;
  int x = 0, y = 0, rowHeight = 0;
  const int width = std::max(1, this->width());
  for (const auto& t : toolbars_) {
    if (!t || t->isHidden()) continue;
    const QSize hint = t->sizeHint();
    if (x > 0 && x + hint.width() > width) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    // A dock with one toolbar stretches it over its width.
    const int w = toolbars_.size() == 1 ? std::max(hint.width(), width) : hint.width();
    t->setGeometry(x, y, w, hint.height());
    x += t->width();
    rowHeight = std::max(rowHeight, hint.height());
  }
  setMinimumHeight(y + rowHeight);
}

void TTBXEXDock::DrawBackground(QPainter& canvas, const QRect& rect) {
  DrawInTwoStages(OnDrawBackground, this, canvas, rect,
                  [&] { canvas.fillRect(rect, palette().brush(QPalette::Window)); });
}

void TTBXEXDock::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawBackground(painter, rect());
}

void TTBXEXDock::resizeEvent(QResizeEvent* event) {
  const QSize before = lastSize_;
  lastSize_ = event->size();
  QWidget::resizeEvent(event);
  // Narrower: wrapped toolbars flow again. Wider keeps the layout.
  if (before.isValid() && event->size().width() < before.width()) {
    Reflow();
  } else if (toolbars_.size() == 1 && toolbars_[0]) {
    // A stretched toolbar follows the dock's width.
    TTBXEXToolbar* t = toolbars_[0];
    t->resize(std::max(t->sizeHint().width(), width()), t->height());
  }
  emit Resized();
}

// ---- Control item ----

void TTBControlItem::SetControl(QWidget* control) {
  control_ = control;
  if (qtAction_) {
    if (auto* a = qobject_cast<QWidgetAction*>(qtAction_.data())) a->setDefaultWidget(control);
  }
}

QAction* TTBControlItem::CreateQtAction() {
  auto* a = new QWidgetAction(nullptr);
  if (control_) a->setDefaultWidget(control_);
  return a;
}

// ---- Toolbar ----

TTBXEXToolbar::TTBXEXToolbar(const QString& name, const QString& caption, QWidget* parent)
    : TTBXToolbar(name, caption, parent) {}

TTBXEXDock* TTBXEXToolbar::ExDock() const { return qobject_cast<TTBXEXDock*>(parentWidget()); }

void TTBXEXToolbar::paintEvent(QPaintEvent* event) {
  TTBXEXDock* dock = ExDock();
  if (dock && dock->OnDrawBackground) {
    // The dock's picture, in the toolbar's coordinates.
    QPainter painter(this);
    dock->DrawBackground(painter, dock->rect().translated(-pos()));
    return;
  }
  if (OnDrawBackground) {
    QPainter painter(this);
    const QRect area = dock ? dock->rect().translated(-pos()) : rect();
    DrawInTwoStages(OnDrawBackground, this, painter, area, [&] {
      QStyleOptionToolBar option;
      initStyleOption(&option);
      style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
    });
    return;
  }
  TTBXToolbar::paintEvent(event);
}

void TTBXEXToolbar::resizeEvent(QResizeEvent* event) {
  TTBXToolbar::resizeEvent(event);
  repaint();
}

void TTBXEXToolbar::childEvent(QChildEvent* event) {
  TTBXToolbar::childEvent(event);
  if (!wrapInsertedControls_ || event->type() != QEvent::ChildAdded || !event->child()->isWidgetType()) return;
  // The child is not complete yet: look at it once the event loop runs.
  QPointer<QObject> child = event->child();
  QTimer::singleShot(0, this, [this, child] {
    if (auto* w = qobject_cast<QWidget*>(child.data()); w && w->parentWidget() == this) WrapControl(w);
  });
}

void TTBXEXToolbar::WrapControl(QWidget* control) {
  // Buttons and widgets the toolbar shows for its own actions, and its
  // extension button, are not inserted controls.
  if (control->objectName().startsWith(QLatin1String("qt_"))) return;
  for (QAction* a : actions())
    if (widgetForAction(a) == control) return;
  TTBCustomItem* root = Items();
  for (int k = 0; k < root->Count(); ++k)
    if (auto* item = qobject_cast<TTBControlItem*>(root->Items(k)); item && item->Control() == control) return;
  if (qobject_cast<QToolButton*>(control) && control->inherits("QToolBarExtension")) return;
  auto* item = new TTBControlItem(parent() ? parent() : root);
  item->SetControl(control);
  root->Add(item);
}

// ---- Caption toolbar ----

TTBXEXDockablePanelToolbar::TTBXEXDockablePanelToolbar(TTBXEXDockablePanel* panel, QWidget* parent)
    : TTBXEXToolbar(QStringLiteral("CaptionToolbar"), QString(), parent), panel_(panel) {
  SetWrapInsertedControls(true);
  setMovable(false);
  setFloatable(false);
}

void TTBXEXDockablePanelToolbar::mouseDoubleClickEvent(QMouseEvent* event) {
  // Empty space only: not on an item's button.
  QAction* under = actionAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton && !under && panel_) {
    panel_->ToggleFloating();
    return;
  }
  TTBXEXToolbar::mouseDoubleClickEvent(event);
}

// ---- Panel ----

TTBXEXDockablePanel::TTBXEXDockablePanel(const QString& title, QWidget* parent)
    : QDockWidget(title, parent),
      captionPanel_(new QWidget(this)),
      dock_(new TTBXEXDock(captionPanel_)),
      toolbar_(new TTBXEXDockablePanelToolbar(this, nullptr)) {
  captionPanel_->setObjectName("CaptionPanel");
  auto* layout = new QVBoxLayout(captionPanel_);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(dock_);
  dock_->AddToolbar(toolbar_);
  dock_->OnDrawBackground = [this](QWidget*, QPainter& canvas, const QRect& rect, TTBXEXPaintStage stage,
                                   bool& paintDefault) {
    if (stage != TTBXEXPaintStage::pstPrePaint) return;
    paintDefault = false;
    DrawCaption(canvas, rect);
  };
  const auto fitCaption = [this] {
    const int h = std::max(dock_->minimumHeight(), toolbar_->sizeHint().height());
    captionPanel_->setFixedHeight(h + 2);
  };
  fitCaption();
  connect(dock_, &TTBXEXDock::Resized, this, fitCaption);
  connect(toolbar_->Items(), &TTBCustomItem::ItemsChanged, this, [this, fitCaption] {
    dock_->Reflow();
    fitCaption();
  });
  setTitleBarWidget(captionPanel_);
  connect(this, &QDockWidget::topLevelChanged, this, [this] { UpdateLimits(); });
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  UpdateLimits();
}

TTBCustomItem* TTBXEXDockablePanel::Items() const { return toolbar_->Items(); }

QSize TTBXEXDockablePanel::CaptionSize() const {
  const int h = toolbar_->sizeHint().height();
  return isFloating() ? QSize(width() + 4, h + 4) : QSize(width(), h + 2);
}

void TTBXEXDockablePanel::ToggleFloating() { setFloating(!isFloating()); }

void TTBXEXDockablePanel::SetFixedDockedSize(bool value) {
  fixedDockedSize_ = value;
  UpdateLimits();
}

void TTBXEXDockablePanel::SetShowCaption(bool value) {
  showCaption_ = value;
  UpdateLimits();
}

void TTBXEXDockablePanel::SetShowCaptionWhenDocked(bool value) {
  showCaptionWhenDocked_ = value;
  UpdateLimits();
}

void TTBXEXDockablePanel::UpdateLimits() {
  captionPanel_->setVisible(isFloating() ? showCaption_ : showCaptionWhenDocked_);
  if (isFloating()) {
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    return;
  }
  if (fixedDockedSize_) {
    const int h = height();
    setMinimumHeight(h);
    setMaximumHeight(h);
  } else {
    setMaximumHeight(QWIDGETSIZE_MAX);
    setMinimumHeight(std::max(CaptionSize().height(), minClientHeight_));
  }
}

void TTBXEXDockablePanel::DrawCaption(QPainter& canvas, const QRect& rect) {
  DrawInTwoStages(OnDrawCaptionPanel, this, canvas, rect, [&] {
    // The small caption of a floating tool window, in the theme's toolbar
    // colours.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, QColor(0x59, 0x87, 0xD6));
    gradient.setColorAt(1.0, QColor(0x03, 0x38, 0x9A));
    canvas.fillRect(rect, gradient);
  });
}

}  // namespace shell::toolbars
