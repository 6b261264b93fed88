#include "shell/controls/qt/dialog_block_widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QPointer>
#include <QSignalBlocker>

#include <map>

#include "shell/controls/qt/drawn_widgets.h"
#include "shell/controls/qt/qt_controls.h"

namespace shell::qt {
namespace {

QPoint at(QMouseEvent* event) { return event->position().toPoint(); }

}  // namespace

// ---- group header ----

QGroupHeaderWidget::QGroupHeaderWidget(const QString& caption, QWidget* parent) : QWidget(parent) {
  m_header.Caption = fromQString(caption);
  resize(200, 17);
}

void QGroupHeaderWidget::SetFocusControl(QWidget* control) {
  if (!control) {
    m_header.FocusControl = nullptr;
    return;
  }
  QPointer<QWidget> target(control);
  m_header.FocusControl = [target] {
    if (!target || !target->isEnabled()) return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
  };
  const int amp = toQString(m_header.Caption).indexOf('&');
  if (amp >= 0 && amp + 1 < static_cast<int>(m_header.Caption.size())) {
    const QChar key = toQString(m_header.Caption).at(amp + 1);
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), this);
    QObject::connect(shortcut, &QShortcut::activated, this,
                     [this, key] { m_header.Accelerator(key.unicode()); });
  }
}

void QGroupHeaderWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_header.Enabled = isEnabled();
  m_header.Paint(canvas);
}

void QGroupHeaderWidget::resizeEvent(QResizeEvent*) {
  m_header.Width = width();
  m_header.Height = height();
}

void QGroupHeaderWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
  QWidget::changeEvent(event);
}

// ---- header tabs ----

QHeaderTabWidget::QHeaderTabWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  m_tabs.OnRepaint = [this] { update(); };
  m_tabs.TextWidth = [this](const std::u16string& text) {
    return fontMetrics().horizontalAdvance(toQString(text));
  };
  QFont bold = font();
  bold.setBold(true);
  m_tabs.ActiveTextWidth = [bold](const std::u16string& text) {
    return QFontMetrics(bold).horizontalAdvance(toQString(text));
  };
  m_tabs.ActiveTextHeight = QFontMetrics(bold).height();
  m_tabs.DrawCloseButton = [this](ControlCanvas&, const RECT& r, bool hot, bool pushed) {
    // The canvas paints on this widget; the icon goes straight through a
    // painter of its own after the canvas's painter ends (see paintEvent).
    m_closeRect = QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    m_closeState = hot ? (pushed ? QIcon::Selected : QIcon::Active) : QIcon::Normal;
  };
  resize(185, 21);
}

void QHeaderTabWidget::paintEvent(QPaintEvent*) {
  m_closeRect = QRect();
  {
    QPainter painter(this);
    QtControlCanvas canvas(painter);
    m_tabs.Paint(canvas);
  }
  if (m_closeRect.isValid()) {
    QPainter painter(this);
    style()->standardIcon(QStyle::SP_TitleBarCloseButton).paint(&painter, m_closeRect, Qt::AlignCenter, m_closeState);
  }
}

void QHeaderTabWidget::resizeEvent(QResizeEvent*) { m_tabs.SetBounds(width(), height()); }

void QHeaderTabWidget::mousePressEvent(QMouseEvent* event) {
  m_tabs.MouseDown(event->button() == Qt::LeftButton ? THeaderTabCtrl::Button::Left : THeaderTabCtrl::Button::Right,
                   at(event).x(), at(event).y());
}

void QHeaderTabWidget::mouseReleaseEvent(QMouseEvent* event) {
  m_tabs.MouseUp(event->button() == Qt::LeftButton ? THeaderTabCtrl::Button::Left : THeaderTabCtrl::Button::Right,
                 at(event).x(), at(event).y());
}

void QHeaderTabWidget::mouseMoveEvent(QMouseEvent* event) { m_tabs.MouseMove(at(event).x(), at(event).y()); }

void QHeaderTabWidget::leaveEvent(QEvent*) { m_tabs.MouseLeave(); }

// ---- cell grid ----

QGridControlWidget::QGridControlWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  m_grid.OnRepaint = [this] {
    syncBar();
    update();
  };
  m_grid.OnInvalidate = [this](const RECT&) { update(); };
  m_grid.OnTakeFocus = [this] { setFocus(Qt::OtherFocusReason); };
}

void QGridControlWidget::SetScrollBar(QScrollBar* bar) {
  if (m_qtBar) QObject::disconnect(m_qtBar, nullptr, this, nullptr);
  m_qtBar = bar;
  m_grid.SetScrollBar(bar ? &m_bar : nullptr);
  if (bar) QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int value) { m_bar.Scroll(value); });
  syncBar();
}

void QGridControlWidget::syncBar() {
  if (!m_qtBar) return;
  const QSignalBlocker block(m_qtBar);
  m_qtBar->setEnabled(m_bar.Enabled);
  m_qtBar->setRange(m_bar.Min, m_bar.Max);
  m_qtBar->setValue(m_bar.Position);
}

void QGridControlWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_grid.Focused = hasFocus();
  m_grid.Paint(canvas);
}

void QGridControlWidget::resizeEvent(QResizeEvent*) { m_grid.SetBounds(width(), height()); }

void QGridControlWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_grid.MouseDown(at(event).x(), at(event).y());
}

void QGridControlWidget::mouseMoveEvent(QMouseEvent* event) {
  m_grid.MouseMove(at(event).x(), at(event).y(), event->buttons() & Qt::LeftButton);
}

void QGridControlWidget::keyPressEvent(QKeyEvent* event) {
  GridKey2 key = GridKey2::Other;
  switch (event->key()) {
    case Qt::Key_Left: key = GridKey2::Left; break;
    case Qt::Key_Right: key = GridKey2::Right; break;
    case Qt::Key_Up: key = GridKey2::Up; break;
    case Qt::Key_Down: key = GridKey2::Down; break;
    default: break;
  }
  if (!m_grid.KeyDown(key, event->modifiers() & Qt::AltModifier)) QWidget::keyPressEvent(event);
}

void QGridControlWidget::focusInEvent(QFocusEvent*) { m_grid.FocusChanged(true); }
void QGridControlWidget::focusOutEvent(QFocusEvent*) { m_grid.FocusChanged(false); }

// ---- picture radio control ----

namespace {

// A parent widget's radio group: a QObject child, so it lives as long as
// the parent; it knows each control's widget to move the focus to.
class RadioGroupHolder final : public QObject {
 public:
  RadioGroupHolder() {
    setObjectName(QStringLiteral("radioParent"));
    group.OnFocus = [this](TRadioControl* control) {
      const auto it = widgets.find(control);
      if (it != widgets.end()) it->second->setFocus(Qt::TabFocusReason);
    };
  }
  TRadioParent group;
  std::map<TRadioControl*, QWidget*> widgets;
};

RadioGroupHolder& holderOf(QWidget& parent) {
  QObject* found = parent.findChild<QObject*>(QStringLiteral("radioParent"), Qt::FindDirectChildrenOnly);
  if (!found) {
    found = new RadioGroupHolder;
    found->setParent(&parent);
  }
  return *static_cast<RadioGroupHolder*>(found);
}

}  // namespace

TRadioParent& RadioParentOf(QWidget& parent) { return holderOf(parent).group; }

QRadioControlWidget::QRadioControlWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  RadioGroupHolder& holder = holderOf(*parent);
  m_control = std::make_unique<TRadioControl>(&holder.group);
  holder.widgets[m_control.get()] = this;
  resize(m_control->Width, m_control->Height);
}

QRadioControlWidget::~QRadioControlWidget() {
  if (parentWidget()) holderOf(*parentWidget()).widgets.erase(m_control.get());
}

void QRadioControlWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_control->Enabled = isEnabled();
  m_control->Paint(canvas, hasFocus());
}

void QRadioControlWidget::resizeEvent(QResizeEvent*) {
  m_control->Width = width();
  m_control->Height = height();
}

void QRadioControlWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  m_control->Click();
  parentWidget()->update();
}

void QRadioControlWidget::keyPressEvent(QKeyEvent* event) {
  RadioKey key;
  switch (event->key()) {
    case Qt::Key_Left: key = RadioKey::Left; break;
    case Qt::Key_Right: key = RadioKey::Right; break;
    case Qt::Key_Up: key = RadioKey::Up; break;
    case Qt::Key_Down: key = RadioKey::Down; break;
    default: return QWidget::keyPressEvent(event);
  }
  if (!m_control->KeyDown(key)) return QWidget::keyPressEvent(event);
  parentWidget()->update();
}

void QRadioControlWidget::focusInEvent(QFocusEvent*) {
  m_control->FocusReceived();
  parentWidget()->update();
}

// ---- framed panel ----

QFramedPanelWidget::QFramedPanelWidget(QWidget* parent) : QWidget(parent) {
  m_panel.OnRepaint = [this] {
    syncMargins();
    update();
  };
  syncMargins();
}

void QFramedPanelWidget::syncMargins() {
  m_panel.Width = width();
  m_panel.Height = height();
  const RECT client = m_panel.ClientRect();
  setContentsMargins(client.left, client.top, width() - client.right, height() - client.bottom);
}

void QFramedPanelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_panel.Paint(canvas);
}

void QFramedPanelWidget::resizeEvent(QResizeEvent*) { syncMargins(); }

// ---- position keeper ----

QtPosSizeKeeper::QtPosSizeKeeper(QWidget& dialog) : QObject(&dialog), m_dialog(dialog) {
  KeeperOwner& owner = *this;
  m_keeper = std::make_unique<TPosSizeKeeper>(owner);
  dialog.installEventFilter(this);
}

QtPosSizeKeeper::~QtPosSizeKeeper() { record(); }

void QtPosSizeKeeper::record() {
  if (!m_keeper) return;
  m_keeper->OwnerRemoving();
  m_keeper.reset();
}

bool QtPosSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
  // A dialog is done with once it hides: its last bounds are kept.
  if (watched == &m_dialog && event->type() == QEvent::Hide) record();
  return false;
}

std::u16string QtPosSizeKeeper::Name() const { return fromQString(m_dialog.objectName()); }

void QtPosSizeKeeper::GetBounds(int32_t& left, int32_t& top, int32_t& width, int32_t& height) const {
  const QRect r = m_dialog.geometry();
  left = r.x();
  top = r.y();
  width = r.width();
  height = r.height();
}

void QtPosSizeKeeper::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  m_dialog.setGeometry(left, top, width, height);
}

}  // namespace shell::qt
