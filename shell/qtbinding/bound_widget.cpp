#include "shell/qtbinding/bound_widget.h"

#include "shell/qtbinding/qt_boundary.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include "platform/base/sync.h"
#include "platform/user/data_object.h"
#include "platform/user/drag_drop.h"
#include "platform/user/file_drop.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/window_surface.h"
#include "shell/qtbinding/key_map.h"
#include "shell/qtbinding/qt_clipboard.h"

namespace shell::qt {

namespace {

QRect toQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

Qt::CursorShape shapeOf(int standardId) {
  switch (standardId) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32640: case 32646: return Qt::SizeAllCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
  }
}

WPARAM modifierKeys(Qt::KeyboardModifiers modifiers) {
  WPARAM keys = 0;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}

POINT clientPointOf(const QPointF& p) { return POINT{static_cast<LONG>(p.x()), static_cast<LONG>(p.y())}; }

}  // namespace

BoundWidget* BoundWidget::bind(HWND window, QWidget* parent) {
  if (!IsWindow(window)) return nullptr;
  auto* widget = new BoundWidget(window, parent);
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  // Children come topmost first; Qt stacks later siblings above earlier ones.
  for (auto it = children.rbegin(); it != children.rend(); ++it) bind(*it, widget);
  return widget;
}

BoundWidget::BoundWidget(HWND window, QWidget* parent) : QWidget(parent), m_window(window) {
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  RECT r{};
  GetWindowRect(window, &r);
  if (parent != nullptr) {
    POINT origin{r.left, r.top};
    ScreenToClient(GetParent(window), &origin);
    r = RECT{origin.x, origin.y, origin.x + (r.right - r.left), origin.y + (r.bottom - r.top)};
  }
  m_applyingPlatform = true;
  setGeometry(toQRect(r));
  char16_t title[512];
  int n = GetWindowTextW(window, title, 512);
  setWindowTitle(QString::fromUtf16(title, n));
  setEnabled(IsWindowEnabled(window));
  m_applyingPlatform = false;
  platform::setWindowPeer(window, this);
  connect(&m_blink, &QTimer::timeout, this, [this] { update(); });
  if (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) show();
}

BoundWidget::~BoundWidget() {
  endTargetDrag();
  if (m_window != nullptr) platform::setWindowPeer(m_window, nullptr);
}

// ---- the window tells the widget ----

void BoundWidget::geometryChanged(const RECT& rect) {
  m_applyingPlatform = true;
  setGeometry(toQRect(rect));
  m_applyingPlatform = false;
}

void BoundWidget::visibilityChanged(bool visible) {
  m_applyingPlatform = true;
  setVisible(visible);
  m_applyingPlatform = false;
}

void BoundWidget::enabledChanged(bool enabled) { setEnabled(enabled); }

void BoundWidget::textChanged(std::u16string_view text) {
  setWindowTitle(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void BoundWidget::invalidated(const RECT& rect) {
  if (!m_painting) update(toQRect(rect));
}

void BoundWidget::scrolled(int dx, int dy, const RECT& rect) { scroll(dx, dy, toQRect(rect)); }

void BoundWidget::focusTaken() {
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void BoundWidget::cursorChanged(HCURSOR cursor) {
  platform::CursorShape shape;
  if (cursor == nullptr || !platform::describeCursor(cursor, &shape)) {
    setCursor(Qt::BlankCursor);
    return;
  }
  if (shape.standardId != 0) {
    setCursor(shapeOf(shape.standardId));
    return;
  }
  QImage image(reinterpret_cast<const uchar*>(shape.pixels), shape.width, shape.height,
               QImage::Format_ARGB32_Premultiplied);
  setCursor(QCursor(QPixmap::fromImage(image.copy()), shape.hotSpot.x, shape.hotSpot.y));
}

void BoundWidget::caretChanged() {
  // BeginPaint and EndPaint hide and show the caret; our own paint draws it.
  if (m_painting) return;
  platform::CaretState caret = platform::caretOf(GetCurrentThreadId());
  bool mine = caret.window == m_window && caret.hideCount == 0;
  if (mine && !m_blink.isActive()) {
    UINT blink = GetCaretBlinkTime();
    if (blink != 0 && blink != INFINITE) m_blink.start(static_cast<int>(blink));
  } else if (!mine) {
    m_blink.stop();
  }
  update();
  if (caret.window == m_window) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void BoundWidget::pixelsChanged() {
  if (m_painting || !isVisible()) return;
  m_showingPixelsOnly = true;
  repaint();
  m_showingPixelsOnly = false;
}

void BoundWidget::windowDestroyed() {
  m_window = nullptr;
  m_blink.stop();
  endTargetDrag();
  hide();
  deleteLater();
}

// ---- Qt tells the window ----

bool BoundWidget::event(QEvent* event) {
  bool handled = false;
  runAtQtBoundary([&] { handled = QWidget::event(event); });
  return handled;
}

void BoundWidget::deliverButton(QMouseEvent* event, bool press) {
  if (m_window == nullptr) return;
  UINT message = 0;
  switch (event->button()) {
    case Qt::LeftButton: message = press ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case Qt::RightButton: message = press ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    case Qt::MiddleButton: message = press ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    default: return;
  }
  platform::deliverMouseInput(m_window, message, clientPointOf(event->position()), modifierKeys(event->modifiers()));
}

void BoundWidget::mousePressEvent(QMouseEvent* event) { deliverButton(event, true); }

// The platform decides whether a second press is a double click (by the
// class's CS_DBLCLKS), so Qt's double click counts as a press.
void BoundWidget::mouseDoubleClickEvent(QMouseEvent* event) { deliverButton(event, true); }

void BoundWidget::mouseReleaseEvent(QMouseEvent* event) { deliverButton(event, false); }

void BoundWidget::mouseMoveEvent(QMouseEvent* event) {
  if (m_window == nullptr) return;
  platform::deliverMouseInput(m_window, WM_MOUSEMOVE, clientPointOf(event->position()),
                              modifierKeys(event->modifiers()));
}

void BoundWidget::wheelEvent(QWheelEvent* event) {
  if (m_window == nullptr) return;
  QPoint delta = event->angleDelta();  // eighths of a degree: 120 per notch, as WHEEL_DELTA
  POINT at = clientPointOf(event->position());
  if (delta.y() != 0)
    platform::deliverMouseInput(m_window, WM_MOUSEWHEEL, at, modifierKeys(event->modifiers()), delta.y());
  if (delta.x() != 0)
    platform::deliverMouseInput(m_window, WM_MOUSEHWHEEL, at, modifierKeys(event->modifiers()), -delta.x());
  event->accept();
}

void BoundWidget::keyEvent(QKeyEvent* event, bool down) {
  if (m_window == nullptr) return;
  int vk = virtualKeyOf(event->key());
  QString text = event->text();
  if (vk != 0) {
    platform::deliverKeyInput(vk, down, static_cast<UINT>(event->nativeScanCode()));
    // TranslateMessage makes the character of a plain key; text that a
    // layout or composition gives beyond that goes as characters.
    if (down && !text.isEmpty()) {
      char16_t made = platform::characterForKey(vk);
      bool same = text.size() == 1 && made == text.at(0).unicode();
      bool control = text.size() == 1 && text.at(0).unicode() < 0x20;
      if (!same && !control && made == 0)
        platform::deliverText(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                  static_cast<size_t>(text.size())));
    }
  } else if (down && !text.isEmpty()) {
    platform::deliverKeyInput(VK_PROCESSKEY, true);
    platform::deliverText(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())));
  }
  event->accept();
}

void BoundWidget::keyPressEvent(QKeyEvent* event) { keyEvent(event, true); }
void BoundWidget::keyReleaseEvent(QKeyEvent* event) { keyEvent(event, false); }

void BoundWidget::inputMethodEvent(QInputMethodEvent* event) {
  QString committed = event->commitString();
  if (m_window != nullptr && !committed.isEmpty())
    platform::deliverText(std::u16string_view(reinterpret_cast<const char16_t*>(committed.utf16()),
                                              static_cast<size_t>(committed.size())));
  event->accept();
}

QVariant BoundWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle && m_window != nullptr) {
    // The composition point the program set, else the caret.
    COMPOSITIONFORM form{};
    HIMC context = ImmGetContext(m_window);
    if (ImmGetCompositionWindow(context, &form) && form.dwStyle != CFS_DEFAULT)
      return QRect(form.ptCurrentPos.x, form.ptCurrentPos.y, 1, fontMetrics().height());
    platform::CaretState caret = platform::caretOf(GetCurrentThreadId());
    if (caret.window == m_window) return QRect(caret.position.x, caret.position.y, caret.size.cx, caret.size.cy);
  }
  return QWidget::inputMethodQuery(query);
}

void BoundWidget::focusInEvent(QFocusEvent* event) {
  if (m_window != nullptr && GetFocus() != m_window) SetFocus(m_window);
  QWidget::focusInEvent(event);
}

void BoundWidget::paintEvent(QPaintEvent* event) {
  if (m_window == nullptr) return;
  QRect r = event->rect();
  if (!m_showingPixelsOnly) {
    // The procedure paints the exposed part into the window's surface.
    RECT update{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    m_painting = true;
    InvalidateRect(m_window, &update, FALSE);
    SendMessageW(m_window, WM_PAINT, 0, 0);
    if (m_window != nullptr) ValidateRect(m_window, &update);
    m_painting = false;
    if (m_window == nullptr) return;
  }
  {
    QPainter painter(this);
    if (cairo_surface_t* surface = platform::windowSurface(m_window)) {
      // Cairo's ARGB32 is Qt's premultiplied ARGB32 on this byte order.
      QImage pixels(cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface),
                    QImage::Format_ARGB32_Premultiplied);
      painter.fillRect(r, Qt::white);  // beyond the surface while a resize is on its way
      painter.drawImage(r.topLeft(), pixels, r);
      cairo_surface_destroy(surface);
    } else {
      painter.fillRect(r, Qt::white);
    }
  }
  platform::CaretState caret = platform::caretOf(GetCurrentThreadId());
  if (caret.window == m_window && caret.hideCount == 0 && platform::caretBlinkPhaseOn(GetTickCount64())) {
    QPainter painter(this);
    QRect box(caret.position.x, caret.position.y, caret.size.cx, caret.size.cy);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(box, caret.solid ? Qt::white : Qt::gray);  // XOR white inverts
  }
}

void BoundWidget::syncGeometryToWindow() {
  if (m_applyingPlatform || m_window == nullptr) return;
  QRect g = geometry();
  RECT current{};
  GetWindowRect(m_window, &current);
  POINT origin{g.x(), g.y()};
  if (parentWidget() != nullptr) {
    // Child geometry is already in the parent's client coordinates.
  }
  m_applyingPlatform = true;
  SetWindowPos(m_window, nullptr, origin.x, origin.y, g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_applyingPlatform = false;
}

void BoundWidget::moveEvent(QMoveEvent*) { syncGeometryToWindow(); }
void BoundWidget::resizeEvent(QResizeEvent*) { syncGeometryToWindow(); }

void BoundWidget::closeEvent(QCloseEvent* event) {
  // The procedure decides: DefWindowProcW destroys the window, which deletes us.
  event->ignore();
  if (m_window != nullptr) PostMessageW(m_window, WM_CLOSE, 0, 0);
}

}  // namespace shell::qt

namespace shell::qt {

bool BoundWidget::acceptsFiles() const {
  for (HWND w = m_window; w != nullptr; w = GetParent(w)) {
    if (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) return true;
    if (!(GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

namespace {

std::vector<std::u16string> localFiles(const QMimeData* mime) {
  std::vector<std::u16string> files;
  if (mime == nullptr || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    QString path = url.toLocalFile();
    files.emplace_back(reinterpret_cast<const char16_t*>(path.utf16()), static_cast<size_t>(path.size()));
  }
  return files;
}

}  // namespace

namespace {

enum DragPhase { kEnter, kOver, kDrop };

DWORD effectsOf(Qt::DropActions actions) {
  DWORD effects = 0;
  if (actions & Qt::CopyAction) effects |= DROPEFFECT_COPY;
  if (actions & Qt::MoveAction) effects |= DROPEFFECT_MOVE;
  if (actions & Qt::LinkAction) effects |= DROPEFFECT_LINK;
  return effects;
}

Qt::DropAction actionOf(DWORD effect) {
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

DWORD dragKeys(const QDropEvent* event) {
  DWORD keys = 0;
  Qt::MouseButtons buttons = event->buttons();
  Qt::KeyboardModifiers modifiers = event->modifiers();
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  if (modifiers & Qt::AltModifier) keys |= MK_ALT;
  return keys;
}

}  // namespace

bool BoundWidget::dragToTarget(QDropEvent* event, int phase) {
  if (m_window == nullptr) return false;
  QPoint client = event->position().toPoint();
  if (phase == kEnter) {
    endTargetDrag();
    m_dragTarget = platform::dropTargetFor(m_window);
    if (m_dragTarget == nullptr) return false;
    auto formats = formatsOfMimeData(event->mimeData(), POINT{client.x(), client.y()});
    if (FAILED(platform::createDataObject(std::move(formats), &m_dragData))) {
      endTargetDrag();
      return false;
    }
  }
  if (m_dragTarget == nullptr) return false;
  QPoint screen = mapToGlobal(client);
  POINTL at{screen.x(), screen.y()};
  DWORD allowed = effectsOf(event->possibleActions());
  DWORD effect = allowed;
  HRESULT hr = S_OK;
  switch (phase) {
    case kEnter: hr = m_dragTarget->DragEnter(m_dragData, dragKeys(event), at, &effect); break;
    case kOver: hr = m_dragTarget->DragOver(dragKeys(event), at, &effect); break;
    default: hr = m_dragTarget->Drop(m_dragData, dragKeys(event), at, &effect); break;
  }
  effect = SUCCEEDED(hr) ? (effect & allowed) : DROPEFFECT_NONE;
  if (phase == kDrop) endTargetDrag();
  if (effect == DROPEFFECT_NONE) {
    event->ignore();
  } else {
    event->setDropAction(actionOf(effect));
    event->accept();
  }
  return true;
}

void BoundWidget::endTargetDrag() {
  if (m_dragData) std::exchange(m_dragData, nullptr)->Release();
  if (m_dragTarget) std::exchange(m_dragTarget, nullptr)->Release();
}

void BoundWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (dragToTarget(event, kEnter)) {
    // A target that refuses now may take the data further on.
    event->accept();
    return;
  }
  if (m_window != nullptr && acceptsFiles() && !localFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void BoundWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (dragToTarget(event, kOver)) return;
  if (m_window != nullptr && acceptsFiles()) event->acceptProposedAction();
  else event->ignore();
}

void BoundWidget::dragLeaveEvent(QDragLeaveEvent* event) {
  if (m_dragTarget) m_dragTarget->DragLeave();
  endTargetDrag();
  event->accept();
}

void BoundWidget::dropEvent(QDropEvent* event) {
  if (dragToTarget(event, kDrop)) return;
  auto files = localFiles(event->mimeData());
  if (m_window == nullptr || files.empty()) {
    event->ignore();
    return;
  }
  QPointF at = event->position();
  if (platform::deliverFileDrop(m_window, POINT{static_cast<LONG>(at.x()), static_cast<LONG>(at.y())}, files))
    event->acceptProposedAction();
  else
    event->ignore();
}

}  // namespace shell::qt
