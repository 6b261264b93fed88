#include "shell/toolbars/dialogs/dialog_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStyleOptionSizeGrip>

#include "shell/toolbars/link_target.h"

namespace shell::toolbars {

namespace {

// Enter on the dialog: its default button acts.
void sendEnterToDialog(QWidget* control) {
  QWidget* window = control->window();
  if (!window) return;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
}

}  // namespace

// ---- Grip ----

TGrip::TGrip(QWidget* parent) : QWidget(parent) {
  resize(16, 16);
  UpdateCursor();
}

void TGrip::SetLeftDirection(bool value) {
  if (leftDirection_ == value) return;
  leftDirection_ = value;
  UpdateCursor();
  update();
}

void TGrip::SetSizeGripValid(bool value) {
  if (sizeGripValid_ == value) return;
  sizeGripValid_ = value;
  UpdateCursor();
  update();
}

void TGrip::SetDrawHandler(bool value) {
  if (drawHandler_ == value) return;
  drawHandler_ = value;
  update();
}

void TGrip::UpdateCursor() {
  if (!sizeGripValid_)
    unsetCursor();
  else
    setCursor(leftDirection_ ? Qt::SizeBDiagCursor : Qt::SizeFDiagCursor);
}

bool TGrip::WindowInNormalState() const {
  const QWidget* w = window();
  return w && w != this &&
         !(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

void TGrip::paintEvent(QPaintEvent*) {
  if (!sizeGripValid_ || !drawHandler_) return;
  QPainter painter(this);
  QStyleOptionSizeGrip option;
  option.initFrom(this);
  option.corner = leftDirection_ ? Qt::BottomLeftCorner : Qt::BottomRightCorner;
  style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, this);
}

void TGrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && sizeGripValid_ && WindowInNormalState()) {
    dragging_ = true;
    pressAt_ = event->position().toPoint();
  }
  QWidget::mousePressEvent(event);
}

void TGrip::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && WindowInNormalState()) {
    const QPoint delta = event->position().toPoint() - pressAt_;
    QWidget* w = window();
    w->resize(w->width() + delta.x(), w->height() + delta.y());
  }
  QWidget::mouseMoveEvent(event);
}

void TGrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

// ---- Link label ----

void OpenWithDesktop(const std::string& target) {
  QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(target)});
}

TUrlLabel::TUrlLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent), opener_(OpenWithDesktop) {
  setCursor(Qt::PointingHandCursor);
  SetFontColor(linkColor_);
  SetUnderline(!hideLink_);
}

QColor TUrlLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TUrlLabel::SetFontColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

void TUrlLabel::SetUnderline(bool value) {
  QFont f = font();
  f.setUnderline(value);
  setFont(f);
}

void TUrlLabel::SetLinkColor(const QColor& color) {
  linkColor_ = color;
  if (!visited_ && !pressed_ && !hot_) SetFontColor(color);
}

void TUrlLabel::SetVLinkColor(const QColor& color) {
  vLinkColor_ = color;
  if (visited_ && !pressed_ && !hot_) SetFontColor(color);
}

void TUrlLabel::SetHideLink(bool value) {
  hideLink_ = value;
  SetUnderline(!value);
  update();
}

void TUrlLabel::enterEvent(QEnterEvent* event) {
  hot_ = true;
  SetUnderline(true);
  SetFontColor(pressed_ ? aLinkColor_ : hotColor_);
  QLabel::enterEvent(event);
}

void TUrlLabel::leaveEvent(QEvent* event) {
  SetUnderline(!hideLink_);
  SetFontColor(visited_ ? vLinkColor_ : linkColor_);
  hot_ = false;
  QLabel::leaveEvent(event);
}

void TUrlLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  SetFontColor(aLinkColor_);
  QLabel::mousePressEvent(event);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool outside = at.x() < 0 || at.y() < 0 || at.x() > width() || at.y() > height();
  if (outside) {
    SetFontColor(visited_ ? vLinkColor_ : linkColor_);
  } else if (pressed_) {
    visited_ = true;
    SetFontColor(vLinkColor_);
    if (!disableHyperLink_ && opener_) {
      if (auto target = OpenableLinkTarget(url_.toStdString(), text().toStdString())) opener_(*target);
    }
  }
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
}

// ---- Dialog controls ----

void TQDialogRadioButton::mouseDoubleClickEvent(QMouseEvent* event) {
  QRadioButton::mouseDoubleClickEvent(event);
  sendEnterToDialog(this);
}

void TQDialogListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  sendEnterToDialog(this);
}

TQDialogOKButton::TQDialogOKButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setDefault(true);
}

void TQDialogOKButton::Click() {
  if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
  click();
}

// ---- Combo box keys ----

namespace {

class ComboBoxKeyRule final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Backspace) return false;
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (!combo || combo->isEditable()) return false;
    combo->showPopup();
    return true;
  }
};

QPointer<QObject> g_comboRule;

}  // namespace

QObject* InstallComboBoxKeyRule() {
  if (!g_comboRule && qApp) {
    g_comboRule = new ComboBoxKeyRule(qApp);
    qApp->installEventFilter(g_comboRule);
  }
  return g_comboRule;
}

void RemoveComboBoxKeyRule() {
  if (g_comboRule && qApp) qApp->removeEventFilter(g_comboRule);
  delete g_comboRule.data();
}

}  // namespace shell::toolbars
