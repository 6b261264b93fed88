#include "shell/controls/qt/qt_controls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace shell::qt {

QString toQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string fromQString(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

namespace {

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QColor systemColor(TColor color, const QPalette& palette) {
  switch (color) {
    case clWindow: return palette.color(QPalette::Base);
    case clWindowFrame: return palette.color(QPalette::WindowText);
    case clHighlight: return palette.color(QPalette::Highlight);
    case clGradientInactiveCaption: return palette.color(QPalette::Midlight);
    default: return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                           static_cast<int>((color >> 16) & 0xFF));
  }
}

}  // namespace

void SetCheckBoxStateSilently(QCheckBox& box, Qt::CheckState state) {
  QSignalBlocker block(box);
  box.setCheckState(state);
}

void SetCheckedSilently(QCheckBox& box, bool checked) {
  QSignalBlocker block(box);
  box.setChecked(checked);
}

void SetLabeledEditTextSilently(QLineEdit& edit, const QString& text) {
  QSignalBlocker block(edit);
  edit.setText(text);
}

void EnableControlTree(QWidget& control, bool enabled) {
  control.setEnabled(enabled);
  for (QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) EnableControlTree(*child, enabled);
}

void QtFramePainter::drawSunkenEdge(const RECT& rect, UINT) {
  QStyleOptionFrame option;
  option.initFrom(&m_widget);
  option.rect = toQRect(rect);
  option.lineWidth = 2;
  option.state |= QStyle::State_Sunken;
  m_widget.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &m_painter, &m_widget);
}

void QtFramePainter::drawFrameControl(const RECT& rect, UINT kind, UINT state) {
  QStyleOptionButton button;
  button.initFrom(&m_widget);
  button.rect = toQRect(rect);
  button.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
  if (state & kFramePushed) button.state |= QStyle::State_Sunken;
  if (state & kFrameHot) button.state |= QStyle::State_MouseOver;
  if (state & kFrameInactive) button.state &= ~QStyle::State_Enabled;
  else button.state |= QStyle::State_Raised;
  m_widget.style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &m_painter, &m_widget);
  if (kind == 4) return;
  QStyle::PrimitiveElement arrow = QStyle::PE_IndicatorArrowDown;
  switch (state & 0xFF) {
    case 0: arrow = QStyle::PE_IndicatorArrowUp; break;
    case 2: arrow = QStyle::PE_IndicatorArrowLeft; break;
    case 3: arrow = QStyle::PE_IndicatorArrowRight; break;
    default: break;
  }
  QStyleOption option = button;
  option.rect = toQRect(rect).adjusted(2, 2, -2, -2);
  if (state & kFramePushed) option.rect.translate(1, 1);
  m_widget.style()->drawPrimitive(arrow, &option, &m_painter, &m_widget);
}

QtComboTimers::QtComboTimers(std::function<void(unsigned)> fire) : m_fire(std::move(fire)) {}

bool QtComboTimers::startTimer(unsigned id, unsigned milliseconds) {
  auto& timer = m_timers[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { m_fire(id); });
  }
  timer->start(static_cast<int>(milliseconds));
  return true;
}

void QtComboTimers::killTimer(unsigned id) {
  auto it = m_timers.find(id);
  if (it != m_timers.end()) it->second->stop();
}

QComboEditWidget::QComboEditWidget(TComboEdit* combo, QWidget* parent)
    : QWidget(parent),
      m_owned(combo ? nullptr : std::make_unique<TComboEdit>(&m_timers)),
      m_combo(combo ? combo : m_owned.get()),
      m_timers([this](unsigned id) {
        m_combo->Timer(id);
        syncText();
        update();
      }),
      m_edit(new QLineEdit(this)) {
  m_combo->SetTimerHost(&m_timers);
  setMouseTracking(true);
  m_edit->setFrame(false);
  m_edit->installEventFilter(this);
  QObject::connect(m_edit, &QLineEdit::textEdited, [this](const QString& text) { m_combo->SetText(fromQString(text)); });
  resize(100, 22);
}

void QComboEditWidget::syncText() {
  QString text = toQString(m_combo->Text());
  if (m_edit->text() != text) m_edit->setText(text);
}

void QComboEditWidget::resizeEvent(QResizeEvent*) {
  m_combo->Layout(RECT{0, 0, width(), height()});
  RECT content = m_combo->GetPartRect(0);
  m_edit->setGeometry(toQRect(content));
}

void QComboEditWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtFramePainter frame(painter, *this);
  RECT client{0, 0, width(), height()}, first{}, second{};
  DrawFrameButton(frame, m_combo->ComboMode(), m_combo->FrameFlags(), m_combo->ButtonWidth(), &second, &first, client);
}

void QComboEditWidget::mousePressEvent(QMouseEvent* event) {
  m_combo->MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
  syncText();
  update();
}

void QComboEditWidget::mouseMoveEvent(QMouseEvent* event) {
  m_combo->MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
  update();
}

void QComboEditWidget::mouseReleaseEvent(QMouseEvent* event) {
  m_combo->MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
  syncText();
  update();
}

void QComboEditWidget::leaveEvent(QEvent*) {
  m_combo->MouseLeave();
  update();
}

bool QComboEditWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto* key = static_cast<QKeyEvent*>(event);
    ComboKey k = key->key() == Qt::Key_Up ? ComboKey::Up : key->key() == Qt::Key_Down ? ComboKey::Down : ComboKey::Other;
    if (k != ComboKey::Other) {
      if (event->type() == QEvent::KeyPress)
        m_combo->KeyDown(k, key->modifiers() & Qt::AltModifier);
      else
        m_combo->KeyUp(k);
      syncText();
      update();
      return true;  // the edit swallows Up and Down
    }
  }
  return QWidget::eventFilter(watched, event);
}

QUnitCtrlWidget::QUnitCtrlWidget(QWidget* parent)
    : QWidget(parent), m_edit(new QComboEditWidget(&m_ctrl.Edit(), this)), m_label(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  m_edit->setFixedSize(m_ctrl.EditWidth(), 21);
  layout->addWidget(m_edit);
  layout->addWidget(m_label);
  QObject::connect(&m_edit->lineEdit(), &QLineEdit::editingFinished, [this] {
    m_ctrl.EditExit();
    sync();
  });
}

void QUnitCtrlWidget::sync() {
  m_edit->syncText();
  m_label->setText(toQString(m_ctrl.Selector().Caption()));
}

QFontComboWidget::QFontComboWidget(QWidget* parent) : QComboBox(parent) {
  m_fonts.OnFindComplete = [this] { sync(); };
}

void QFontComboWidget::sync() {
  clear();
  for (const auto& item : m_fonts.Items) addItem(toQString(item.first));
}

namespace {

class QtGridCanvas final : public GridCanvas {
 public:
  QtGridCanvas(QPainter& painter, const QWidget& widget) : m_painter(painter), m_widget(widget) {}
  void fillRect(const RECT& rect, TColor color) override {
    m_painter.fillRect(toQRect(rect), systemColor(color, m_widget.palette()));
  }
  void frameRect(const RECT& rect, TColor color, int width) override {
    m_painter.setPen(QPen(systemColor(color, m_widget.palette()), width));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(toQRect(rect).adjusted(0, 0, -1, -1));
  }
  void drawCaption(const RECT& rect, const std::u16string& caption) override {
    QRect r = toQRect(rect);
    m_painter.fillRect(r, m_widget.palette().color(QPalette::Button));
    m_painter.setPen(m_widget.palette().color(QPalette::ButtonText));
    m_painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, toQString(caption));
  }

 private:
  QPainter& m_painter;
  const QWidget& m_widget;
};

}  // namespace

QVirtualGridWidget::QVirtualGridWidget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(128, 128);
  m_grid.OnDrawItem = [](GridCanvas& canvas, const TVEInfo&, const RECT& rect, bool&, unsigned) {
    // The default content: a frame of the item's aspect.
    RECT inner{rect.left + 4, rect.top + 5, rect.right - 4, rect.bottom - 5};
    canvas.frameRect(inner, clWindowFrame, 1);
  };
}

void QVirtualGridWidget::resizeEvent(QResizeEvent*) { m_grid.SetClientSize(width(), height()); }

void QVirtualGridWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtGridCanvas canvas(painter, *this);
  m_grid.Focused = hasFocus();
  m_grid.Paint(canvas);
}

void QVirtualGridWidget::mousePressEvent(QMouseEvent* event) {
  m_grid.MouseDown(event->position().toPoint().x(), event->position().toPoint().y(),
                   event->modifiers() & Qt::ControlModifier);
  update();
}

void QVirtualGridWidget::mouseMoveEvent(QMouseEvent* event) {
  m_grid.MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
  update();
}

void QVirtualGridWidget::mouseReleaseEvent(QMouseEvent* event) {
  m_grid.MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
  update();
}

void QVirtualGridWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left: m_grid.ArrowKey(GridKey::Left); break;
    case Qt::Key_Right: m_grid.ArrowKey(GridKey::Right); break;
    case Qt::Key_Up: m_grid.ArrowKey(GridKey::Up); break;
    case Qt::Key_Down: m_grid.ArrowKey(GridKey::Down); break;
    default: QWidget::keyPressEvent(event); return;
  }
  update();
}

void QVirtualGridWidget::wheelEvent(QWheelEvent* event) {
  int kind = m_grid.LayoutStyle() == vglsVertical ? 1 : 0;
  m_grid.ScrollMessage(kind, event->angleDelta().y() < 0 ? GridScrollCode::LineDown : GridScrollCode::LineUp, 0);
  update();
}

}  // namespace shell::qt
