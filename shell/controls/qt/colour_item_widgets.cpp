#include "shell/controls/qt/colour_item_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidgetAction>

#include "shell/controls/qt/qt_controls.h"

namespace shell::qt {

// ---- QToolPaletteWidget ----

QToolPaletteWidget::QToolPaletteWidget(TTBXCustomToolPalette& palette, QWidget* parent)
    : QWidget(parent), m_palette(palette) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  m_palette.OnInvalidate = [this] { update(); };
  resize(sizeHint());
}

QSize QToolPaletteWidget::sizeHint() const {
  const SIZE size = m_palette.ViewerSize();
  return QSize(size.cx, size.cy);
}

void QToolPaletteWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_palette.Paint(canvas);
}

void QToolPaletteWidget::mouseMoveEvent(QMouseEvent* event) {
  m_palette.MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
  setToolTip(toQString(m_palette.HintAt(event->position().toPoint().x(), event->position().toPoint().y())));
}

void QToolPaletteWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  TCell cell;
  const bool onCell = m_palette.CellAt(event->position().toPoint().x(), event->position().toPoint().y(), cell);
  m_palette.MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
  if (onCell) closeMenu();
}

void QToolPaletteWidget::leaveEvent(QEvent*) { m_palette.MouseMove(-1, -1); }

void QToolPaletteWidget::keyPressEvent(QKeyEvent* event) {
  PaletteKey key;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = PaletteKey::Enter; break;
    case Qt::Key_PageUp: key = PaletteKey::PageUp; break;
    case Qt::Key_PageDown: key = PaletteKey::PageDown; break;
    case Qt::Key_Home: key = PaletteKey::Home; break;
    case Qt::Key_End: key = PaletteKey::End; break;
    case Qt::Key_Left: key = PaletteKey::Left; break;
    case Qt::Key_Right: key = PaletteKey::Right; break;
    case Qt::Key_Up: key = PaletteKey::Up; break;
    case Qt::Key_Down: key = PaletteKey::Down; break;
    default: return QWidget::keyPressEvent(event);
  }
  if (!m_palette.KeyDown(key)) return QWidget::keyPressEvent(event);
  if (key == PaletteKey::Enter) closeMenu();
}

void QToolPaletteWidget::closeMenu() {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* menu = qobject_cast<QMenu*>(w)) {
      menu->close();
      return;
    }
  }
}

// ---- QPopupColorMenu ----

QPopupColorMenu::QPopupColorMenu(TTBXPopupColor& item, QWidget* parent) : QMenu(parent), m_item(item) {
  QObject::connect(this, &QMenu::aboutToShow, this, [this] {
    m_item.BeforePopup();
    m_item.UpdateEntries();
    rebuild();
  });
  rebuild();
}

void QPopupColorMenu::rebuild() {
  clear();
  auto entryAction = [this](TPopupColorEntry& entry, std::function<void()> choose) {
    if (!entry.Visible) return;
    if (entry.Separator) {
      addSeparator();
      return;
    }
    QAction* action = addAction(toQString(entry.Caption));
    action->setCheckable(true);
    action->setChecked(entry.Checked);
    action->setEnabled(entry.Enabled);
    if (entry.Color != clNone) {
      QPixmap swatch(12, 12);
      swatch.fill(toQColor(entry.Color));
      action->setIcon(QIcon(swatch));
    }
    QObject::connect(action, &QAction::triggered, this, std::move(choose));
  };
  auto paletteAction = [this](TTBXColorPalette& palette) {
    if (!palette.Visible) return;
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(new QToolPaletteWidget(palette));
    addAction(action);
  };
  entryAction(m_item.NoFillItem(), [this] { m_item.ClickNoFill(); });
  entryAction(m_item.Separator(0), nullptr);
  entryAction(m_item.AutomaticItem(), [this] { m_item.ClickAutomatic(); });
  entryAction(m_item.Separator(1), nullptr);
  paletteAction(m_item.SchemePalette());
  entryAction(m_item.Separator(2), nullptr);
  paletteAction(m_item.MainPalette());
  entryAction(m_item.Separator(3), nullptr);
  paletteAction(m_item.CustomPalette());
  entryAction(m_item.Separator(4), nullptr);
  entryAction(m_item.MoreColorItem(), [this] { m_item.ClickMoreColor(); });
}

// ---- QPopupColorButton ----

QPopupColorButton::QPopupColorButton(TTBXPopupColorSubmenuItem& item, QWidget* parent)
    : QToolButton(parent), m_item(item) {
  setPopupMode(item.DropdownCombo ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
  setIconSize(QSize(16, 16));
  m_item.OnInvalidate = [this] { update(); };
  QObject::connect(this, &QToolButton::clicked, this, [this] { m_item.Click(); });
}

void QPopupColorButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  const QRect content = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
  const QRect image(content.center().x() - 8, content.center().y() - 8, 16, 16);
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  m_item.ColorBar(canvas, RECT{image.left(), image.top(), image.left() + 16, image.top() + 16});
}

// ---- TBitBtnEx ----

void TBitBtnEx::SetDown(bool value) {
  if (value == m_down) return;
  m_down = value;
  update();
}

void TBitBtnEx::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // Held down: drawn pressed and focused.
  if (m_down) option.state |= QStyle::State_Sunken | QStyle::State_On | QStyle::State_HasFocus;
  painter.drawControl(QStyle::CE_PushButton, option);
}

// ---- QtPenCanvas ----

int QtPenCanvas::saveState() {
  m_saved.push_back(m_current);
  return static_cast<int>(m_saved.size());
}

bool QtPenCanvas::restoreState(int saved) {
  if (saved <= 0 || saved > static_cast<int>(m_saved.size())) return false;
  m_current = m_saved[saved - 1];
  m_saved.resize(saved - 1);
  return true;
}

PenHandle QtPenCanvas::createPen(int style, int width, COLORREF color) {
  m_pens[++m_next] = Pen{style, width, color};
  return m_next;
}

PenHandle QtPenCanvas::selectPen(PenHandle pen) {
  const PenHandle old = m_current;
  m_current = pen;
  return old;
}

void QtPenCanvas::deletePen(PenHandle pen) { m_pens.erase(pen); }

COLORREF QtPenCanvas::currentPenColor() {
  const auto it = m_pens.find(m_current);
  return it == m_pens.end() ? 0 : it->second.color;
}

bool QtPenCanvas::moveTo(int x, int y) {
  m_at = POINT{x, y};
  return true;
}

bool QtPenCanvas::lineTo(int x, int y) {
  const auto it = m_pens.find(m_current);
  if (it != m_pens.end()) {
    QtControlCanvas canvas(m_painter);
    canvas.line(m_at.x, m_at.y, x, y, it->second.color & 0xFFFFFF, it->second.width);
  }
  m_at = POINT{x, y};
  return true;
}

// ---- QBorderPickerWidget ----

QBorderPickerWidget::QBorderPickerWidget(QWidget* parent) : QWidget(parent) {
  m_picker.OnRepaint = [this] { update(); };
  resize(m_picker.Width(), m_picker.Height());
}

void QBorderPickerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtControlCanvas canvas(painter);
  QtPenCanvas pens(painter);
  m_picker.Paint(canvas, pens);
}

void QBorderPickerWidget::resizeEvent(QResizeEvent*) { m_picker.SetBounds(width(), height()); }

void QBorderPickerWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    m_picker.MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void QBorderPickerWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_picker.MouseUp();
}

}  // namespace shell::qt
