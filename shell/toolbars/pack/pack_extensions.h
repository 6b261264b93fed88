// Extensions of the toolbar layer for the main window and the task-pane
// window: a dock and a toolbar whose background a handler paints around
// (or instead of) the default drawing, a dock that re-flows its toolbars
// when it gets narrower, an item that hosts a widget, and a dockable panel
// whose caption bar is itself a small toolbar.
#pragma once

#include <QDockWidget>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <QWidgetAction>

#include <functional>
#include <vector>

#include "shell/toolbars/toolbar_manager.h"

namespace shell::toolbars {

enum class TTBXEXPaintStage { pstPrePaint, pstPostPaint };
// (sender, canvas, rectangle, stage, paint default): the handler runs with
// pstPrePaint and PaintDefault true; when it leaves PaintDefault true the
// default drawing runs; then it runs with pstPostPaint.
using TTBXEXDrawEvent = std::function<void(QWidget* sender, QPainter& canvas, const QRect& rect,
                                           TTBXEXPaintStage stage, bool& paintDefault)>;

// Runs the two stages around paintDefault on rect.
void DrawInTwoStages(const TTBXEXDrawEvent& handler, QWidget* sender, QPainter& canvas, const QRect& rect,
                     const std::function<void()>& paintDefault);

class TTBXEXToolbar;

// A dock of its own (not one of the form's tool-bar areas) that lays its
// toolbars out in rows, wrapping at its width.
class TTBXEXDock : public QWidget {
  Q_OBJECT
 public:
  explicit TTBXEXDock(QWidget* parent = nullptr);

  TTBXEXDrawEvent OnDrawBackground;
  // Takes the toolbar (made a child) and lays the dock out.
  void AddToolbar(TTBXEXToolbar* toolbar);
  const std::vector<QPointer<TTBXEXToolbar>>& Toolbars() const { return toolbars_; }
  // Lays the toolbars out again; counted for the re-flow rule.
  void Reflow();
  int ReflowCount() const { return reflows_; }
  QSize LastSize() const { return lastSize_; }
  // Paints the dock's background into canvas at rect (the dock's client
  // rectangle in the canvas's coordinates).
  void DrawBackground(QPainter& canvas, const QRect& rect);

 signals:
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QPointer<TTBXEXToolbar>> toolbars_;
  QSize lastSize_;
  int reflows_ = 0;
};

// An item that shows a widget in its toolbar.
class TTBControlItem : public TTBCustomItem {
  Q_OBJECT
 public:
  explicit TTBControlItem(QObject* owner = nullptr) : TTBCustomItem(owner) {}
  QWidget* Control() const { return control_.data(); }
  void SetControl(QWidget* control);

 protected:
  QAction* CreateQtAction() override;

 private:
  QPointer<QWidget> control_;
};

// A toolbar whose background a handler paints; docked in a TTBXEXDock with
// a background handler it shows the dock's picture instead. With
// WrapInsertedControls, a widget made a child of the toolbar at run time
// becomes the last item (a TTBControlItem).
class TTBXEXToolbar : public TTBXToolbar {
  Q_OBJECT
 public:
  TTBXEXToolbar(const QString& name, const QString& caption, QWidget* parent = nullptr);

  TTBXEXDrawEvent OnDrawBackground;
  bool WrapInsertedControls() const { return wrapInsertedControls_; }
  void SetWrapInsertedControls(bool value) { wrapInsertedControls_ = value; }
  TTBXEXDock* ExDock() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void WrapControl(QWidget* control);
  bool wrapInsertedControls_ = false;
};

class TTBXEXDockablePanel;

// The caption bar of a panel: a press on empty space starts dragging the
// panel, a double click there floats or docks it.
class TTBXEXDockablePanelToolbar final : public TTBXEXToolbar {
  Q_OBJECT
 public:
  explicit TTBXEXDockablePanelToolbar(TTBXEXDockablePanel* panel, QWidget* parent);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QPointer<TTBXEXDockablePanel> panel_;
};

// A dockable panel (a dock widget of the form) whose caption is a panel
// holding a TTBXEXDock with the caption toolbar.
class TTBXEXDockablePanel final : public QDockWidget {
  Q_OBJECT
 public:
  explicit TTBXEXDockablePanel(const QString& title, QWidget* parent = nullptr);

  TTBCustomItem* Items() const;
  TTBXEXDockablePanelToolbar* CaptionToolbar() const { return toolbar_; }
  TTBXEXDock* CaptionDock() const { return dock_; }
  QWidget* CaptionPanel() const { return captionPanel_; }

  bool FixedDockedSize() const { return fixedDockedSize_; }
  void SetFixedDockedSize(bool value);
  bool ShowCaption() const { return showCaption_; }
  void SetShowCaption(bool value);
  bool ShowCaptionWhenDocked() const { return showCaptionWhenDocked_; }
  void SetShowCaptionWhenDocked(bool value);
  int MinClientHeight() const { return minClientHeight_; }
  int MinClientWidth() const { return minClientWidth_; }
  TTBXEXDrawEvent OnDrawCaptionPanel;

  // Docked: (width, caption toolbar height + 2); floating: (width + 4,
  // caption toolbar height + 4).
  QSize CaptionSize() const;
  // Floats a docked panel, docks a floating one.
  void ToggleFloating();
  // Applies the size limits and the caption's visibility.
  void UpdateLimits();

 private:
  void DrawCaption(QPainter& canvas, const QRect& rect);

  QWidget* captionPanel_;
  TTBXEXDock* dock_;
  TTBXEXDockablePanelToolbar* toolbar_;
  bool fixedDockedSize_ = false;
  bool showCaption_ = true;
  bool showCaptionWhenDocked_ = true;
  int minClientHeight_ = 8;
  int minClientWidth_ = 8;
};

}  // namespace shell::toolbars
