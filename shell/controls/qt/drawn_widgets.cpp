#include "shell/controls/qt/drawn_widgets.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include <type_traits>

#include "shell/controls/qt/qt_controls.h"

namespace shell::qt {
namespace {

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QPen makePen(TColor color, int width) {
  if (color == clNone || width <= 0) return QPen(Qt::NoPen);
  QPen pen(toQColor(color), width);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

QBrush makeBrush(TColor color) { return color == clNone ? QBrush(Qt::NoBrush) : QBrush(toQColor(color)); }

unsigned pickerShift(Qt::KeyboardModifiers modifiers) {
  unsigned shift = psNone;
  if (modifiers & Qt::ShiftModifier) shift |= psShift;
  if (modifiers & Qt::ControlModifier) shift |= psCtrl;
  return shift;
}

bool arrowKey(int key, PickerKey& out) {
  switch (key) {
    case Qt::Key_Left: out = PickerKey::Left; return true;
    case Qt::Key_Right: out = PickerKey::Right; return true;
    case Qt::Key_Up: out = PickerKey::Up; return true;
    case Qt::Key_Down: out = PickerKey::Down; return true;
    default: return false;
  }
}

}  // namespace

QColor toQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void QtControlCanvas::fillRect(const RECT& rect, TColor color) {
  if (color == clNone) return;
  m_painter.fillRect(toQRect(rect), toQColor(color));
}

void QtControlCanvas::frameRect(const RECT& rect, TColor color, int width) {
  if (color == clNone) return;
  RECT r = rect;
  for (int i = 0; i < width && r.right > r.left && r.bottom > r.top; ++i) {
    m_painter.fillRect(QRect(r.left, r.top, r.right - r.left, 1), toQColor(color));
    m_painter.fillRect(QRect(r.left, r.bottom - 1, r.right - r.left, 1), toQColor(color));
    m_painter.fillRect(QRect(r.left, r.top, 1, r.bottom - r.top), toQColor(color));
    m_painter.fillRect(QRect(r.right - 1, r.top, 1, r.bottom - r.top), toQColor(color));
    r = Inflated(r, -1);
  }
}

void QtControlCanvas::line(int x1, int y1, int x2, int y2, TColor color, int width) {
  if (color == clNone) return;
  // Qt's aliased thin lines leave the end point out, as the platform's
  // line drawing does.
  if (x1 == x2 && y1 == y2) return;
  m_painter.save();
  QPen pen = makePen(color, width);
  pen.setCapStyle(Qt::FlatCap);
  m_painter.setPen(pen);
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  if (width <= 1) {
    m_painter.drawLine(x1, y1, x2, y2);
  } else {
    m_painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
  }
  m_painter.restore();
}

void QtControlCanvas::polygon(const std::vector<POINT>& points, TColor pen, int penWidth, TColor brush) {
  QPolygon polygon;
  for (const POINT& p : points) polygon << QPoint(p.x, p.y);
  m_painter.save();
  m_painter.setPen(makePen(pen, penWidth));
  m_painter.setBrush(makeBrush(brush));
  m_painter.drawPolygon(polygon);
  m_painter.restore();
}

void QtControlCanvas::ellipse(const RECT& rect, TColor pen, int penWidth, TColor brush) {
  m_painter.save();
  m_painter.setPen(makePen(pen, penWidth));
  m_painter.setBrush(makeBrush(brush));
  m_painter.drawEllipse(QRect(rect.left, rect.top, rect.right - rect.left - 1, rect.bottom - rect.top - 1));
  m_painter.restore();
}

void QtControlCanvas::text(const RECT& rect, const std::u16string& text, TColor color, unsigned flags) {
  int align = 0;
  align |= (flags & tfCenter) ? Qt::AlignHCenter : (flags & tfRight) ? Qt::AlignRight : Qt::AlignLeft;
  align |= (flags & tfVCenter) ? Qt::AlignVCenter : Qt::AlignTop;
  m_painter.save();
  m_painter.setPen(toQColor(color));
  QString shown = toQString(text);
  if (!(flags & tfNoPrefix)) shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  m_painter.drawText(toQRect(rect), align, shown);
  m_painter.restore();
}

SIZE QtControlCanvas::textExtent(const std::u16string& text) {
  const QFontMetrics metrics = m_painter.fontMetrics();
  return SIZE{metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

void QtControlCanvas::picture(const RECT& rect, const PixelBuffer& buffer, uint32_t transparent) {
  if (buffer.empty()) return;
  QImage image(buffer.width, buffer.height, QImage::Format_ARGB32);
  for (int y = 0; y < buffer.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < buffer.width; ++x) {
      const uint32_t rgb = buffer.at(x, y);
      line[x] = (transparent != clNone && rgb == transparent) ? 0u : (0xFF000000u | rgb);
    }
  }
  m_painter.drawImage(toQRect(rect), image);
}

// ---- widgets ----

QDualColorsWidget::QDualColorsWidget(QWidget* parent) : QWidget(parent) {
  m_control.OnRepaint = [this] { update(); };
  resize(60, 60);
}
void QDualColorsWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_control.Paint(canvas);
}
void QDualColorsWidget::resizeEvent(QResizeEvent*) {
  m_control.Width = width();
  m_control.Height = height();
}
void QDualColorsWidget::mouseReleaseEvent(QMouseEvent* event) {
  m_control.MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

template <typename Control>
QPickerWidget<Control>::QPickerWidget(QWidget* parent) : QWidget(parent) {
  m_control.OnRepaint = [this] { update(); };
  m_control.OnTakeFocus = [this] { setFocus(Qt::MouseFocusReason); };
  setFocusPolicy(Qt::StrongFocus);
  resize(m_control.Width(), m_control.Height());
}

template <typename Control>
void QPickerWidget<Control>::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_control.Paint(canvas);
}

template <typename Control>
void QPickerWidget<Control>::resizeEvent(QResizeEvent*) {
  m_control.SetBounds(width(), height());
}

template <typename Control>
void QPickerWidget<Control>::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    m_control.MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

template <typename Control>
void QPickerWidget<Control>::mouseMoveEvent(QMouseEvent* event) {
  m_control.MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

template <typename Control>
void QPickerWidget<Control>::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_control.MouseUp();
}

template <typename Control>
void QPickerWidget<Control>::mouseDoubleClickEvent(QMouseEvent*) {
  if (m_control.OnDblClick) m_control.OnDblClick();
}

template <typename Control>
void QPickerWidget<Control>::keyPressEvent(QKeyEvent* event) {
  PickerKey key;
  if (!arrowKey(event->key(), key)) return QWidget::keyPressEvent(event);
  if constexpr (std::is_same_v<Control, THexColorPicker>) {
    m_control.KeyDown(key);
  } else {
    m_control.KeyDown(key, pickerShift(event->modifiers()));
  }
}

template <typename Control>
void QPickerWidget<Control>::focusInEvent(QFocusEvent*) {
  m_control.FocusChanged(true);
}

template <typename Control>
void QPickerWidget<Control>::focusOutEvent(QFocusEvent*) {
  m_control.FocusChanged(false);
}

template class QPickerWidget<THSPicker>;
template class QPickerWidget<TLPicker>;
template class QPickerWidget<THexColorPicker>;

QColorPanelWidget::QColorPanelWidget(QWidget* parent) : QWidget(parent) {
  m_control.OnRepaint = [this] {
    syncSize();
    update();
  };
  m_control.OnInvalidate = [this](const RECT& r) { update(toQRect(r)); };
  m_control.OnTakeFocus = [this] { setFocus(Qt::MouseFocusReason); };
  setFocusPolicy(Qt::StrongFocus);
}
void QColorPanelWidget::syncSize() {
  if (m_syncing || (width() == m_control.Width() && height() == m_control.Height())) return;
  m_syncing = true;
  resize(m_control.Width(), m_control.Height());
  m_syncing = false;
}
void QColorPanelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_control.Paint(canvas);
}
void QColorPanelWidget::resizeEvent(QResizeEvent*) {
  if (!m_syncing) m_control.SetBounds(width(), height());
}
void QColorPanelWidget::mousePressEvent(QMouseEvent* event) {
  m_control.MouseClick(event->position().toPoint().x(), event->position().toPoint().y());
}
void QColorPanelWidget::mouseMoveEvent(QMouseEvent* event) {
  m_control.MouseMove(event->position().toPoint().x(), event->position().toPoint().y(),
                      event->buttons() & Qt::LeftButton);
}
void QColorPanelWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    m_control.MouseDblClick(event->position().toPoint().x(), event->position().toPoint().y());
}
void QColorPanelWidget::keyPressEvent(QKeyEvent* event) {
  PickerKey key;
  const bool alt = event->modifiers() & Qt::AltModifier;
  if (!arrowKey(event->key(), key) || !m_control.KeyDown(static_cast<PanelKey>(key), alt))
    QWidget::keyPressEvent(event);
}
void QColorPanelWidget::focusInEvent(QFocusEvent*) { m_control.FocusChanged(true); }
void QColorPanelWidget::focusOutEvent(QFocusEvent*) { m_control.FocusChanged(false); }

}  // namespace shell::qt
