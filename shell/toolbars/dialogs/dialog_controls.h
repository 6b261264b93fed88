// Small controls of the shell's dialogs: the size grip, the link label, the
// dialog radio button, list box and OK button, and the program-wide key
// rule of drop-down-list combo boxes.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <functional>
#include <string>

namespace shell::toolbars {

// A 16 x 16 grip in a dialog's bottom-right corner that resizes its window
// while the window is in its normal state (neither maximised nor
// minimised). Invalid, it shows the default cursor and paints nothing.
class TGrip final : public QWidget {
  Q_OBJECT
 public:
  explicit TGrip(QWidget* parent = nullptr);

  bool LeftDirection() const { return leftDirection_; }
  void SetLeftDirection(bool value);
  bool SizeGripValid() const { return sizeGripValid_; }
  void SetSizeGripValid(bool value);
  bool DrawHandler() const { return drawHandler_; }
  void SetDrawHandler(bool value);
  bool Dragging() const { return dragging_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void UpdateCursor();
  bool WindowInNormalState() const;

  bool leftDirection_ = false;
  bool sizeGripValid_ = true;
  bool drawHandler_ = true;
  bool dragging_ = false;
  QPoint pressAt_;
};

// Opens a link target with the desktop's opener; the target is one
// argument of the opener's command line, never text for a shell.
using LinkOpener = std::function<void(const std::string& target)>;
void OpenWithDesktop(const std::string& target);

// A label that looks and acts as a hyperlink: pressing and releasing on it
// marks it visited and opens its URL (or its caption when the URL is
// empty) when that is an http, https or mailto address.
class TUrlLabel final : public QLabel {
  Q_OBJECT
 public:
  explicit TUrlLabel(const QString& caption = QString(), QWidget* parent = nullptr);

  QString URL() const { return url_; }
  void SetURL(const QString& url) { url_ = url; }
  QColor LinkColor() const { return linkColor_; }
  void SetLinkColor(const QColor& color);
  QColor ALinkColor() const { return aLinkColor_; }
  void SetALinkColor(const QColor& color) { aLinkColor_ = color; }
  QColor VLinkColor() const { return vLinkColor_; }
  void SetVLinkColor(const QColor& color);
  QColor HotColor() const { return hotColor_; }
  void SetHotColor(const QColor& color) { hotColor_ = color; }
  bool HideLink() const { return hideLink_; }
  void SetHideLink(bool value);
  bool DisableHyperLink() const { return disableHyperLink_; }
  void SetDisableHyperLink(bool value) { disableHyperLink_ = value; }

  bool Visited() const { return visited_; }
  bool Pressed() const { return pressed_; }
  bool Hot() const { return hot_; }
  QColor FontColor() const;
  bool Underlined() const { return font().underline(); }

  // Tests and hosts replace the opener.
  void SetOpener(LinkOpener opener) { opener_ = std::move(opener); }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetFontColor(const QColor& color);
  void SetUnderline(bool value);

  QString url_;
  QColor linkColor_{Qt::blue};
  QColor aLinkColor_{Qt::red};
  QColor vLinkColor_{0x00, 0x00, 0x80};
  QColor hotColor_{Qt::red};
  bool hideLink_ = false;
  bool disableHyperLink_ = false;
  bool visited_ = false;
  bool pressed_ = false;
  bool hot_ = false;
  LinkOpener opener_;
};

// Radio button and list box whose double click acts as Enter on their
// dialog, so the dialog's default button acts.
class TQDialogRadioButton final : public QRadioButton {
  Q_OBJECT
 public:
  using QRadioButton::QRadioButton;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TQDialogListBox final : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The default button of a dialog; Click takes the focus first so that the
// control being left finishes its editing.
class TQDialogOKButton final : public QPushButton {
  Q_OBJECT
 public:
  explicit TQDialogOKButton(const QString& text, QWidget* parent = nullptr);
  void Click();
};

// Program-wide: Backspace in a combo box that is a drop-down list (not
// editable) opens its list and goes no further; every other key goes on
// as before. Installed once on the application; answers the filter.
QObject* InstallComboBoxKeyRule();
void RemoveComboBoxKeyRule();

}  // namespace shell::toolbars
