#pragma once

// A QWidget that shows a platform window. The window stays the program's
// object: its procedure gets the widget's input as window messages (posted
// to the thread's queue, as the platform posts input), paints in WM_PAINT
// into the window's surface when Qt paints the widget, which then shows it, and the platform calls on the window (show,
// move, enable, invalidate, focus, cursor, caret) act on the widget.
//
// The widget lives as long as the window: destroying the window deletes the
// widget (later, from Qt's loop); deleting the widget unbinds it first.

#include <QTimer>
#include <QWidget>

#include "platform/user/window_peer.h"

struct IDataObject;
struct IDropTarget;

namespace shell::qt {

class BoundWidget final : public QWidget, public platform::WindowPeer {
  Q_OBJECT
 public:
  // Binds `window`; its children with WS_CHILD get bound widgets of their own.
  static BoundWidget* bind(HWND window, QWidget* parent = nullptr);
  ~BoundWidget() override;

  HWND window() const { return m_window; }

  // platform::WindowPeer
  void geometryChanged(const RECT& rect) override;
  void visibilityChanged(bool visible) override;
  void enabledChanged(bool enabled) override;
  void textChanged(std::u16string_view text) override;
  void invalidated(const RECT& rect) override;
  void scrolled(int dx, int dy, const RECT& rect) override;
  void focusTaken() override;
  void cursorChanged(HCURSOR cursor) override;
  void caretChanged() override;
  void pixelsChanged() override;
  void windowDestroyed() override;

 protected:
  // Every Qt event enters here; exceptions of the procedures it reaches stop
  // at this boundary (qt_boundary.h).
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Drags from other programs: a window with a registered drop target (its
  // own or an ancestor's) gets DragEnter/DragOver/DragLeave/Drop with the
  // data as an IDataObject; otherwise a window that accepts files (its own
  // or an ancestor's WS_EX_ACCEPTFILES) receives them as WM_DROPFILES.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  BoundWidget(HWND window, QWidget* parent);
  void deliverButton(QMouseEvent* event, bool press);
  void keyEvent(QKeyEvent* event, bool down);
  void syncGeometryToWindow();
  bool acceptsFiles() const;
  // A drag from another program over a window with a drop target: the
  // target sees the MIME data as an IDataObject.
  bool dragToTarget(QDropEvent* event, int phase);
  void endTargetDrag();

  HWND m_window = nullptr;
  bool m_applyingPlatform = false;  // the widget follows the window: no echo back
  bool m_painting = false;          // invalidations during our own paint schedule nothing
  bool m_showingPixelsOnly = false; // a repaint that shows the surface without WM_PAINT
  QTimer m_blink;
  IDropTarget* m_dragTarget = nullptr;  // held while a drag is over us
  IDataObject* m_dragData = nullptr;
};

}  // namespace shell::qt
