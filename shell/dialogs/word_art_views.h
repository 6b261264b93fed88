// The Qt dialogs of the decorative text gallery and text forms. The widgets
// show the forms' models; clicks, edits and buttons go through the forms.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QWidget>

class QComboBox;
class QPushButton;
class QPlainTextEdit;
class QToolButton;

namespace shell::dialogs {

class TWordArtDlg;
class TEditWordArtTextDlg;

// The 30 styles: the gallery picture with a frame around every cell and
// the selected one marked; presses and double clicks go to the form.
class TWordArtPicture final : public QWidget {
  Q_OBJECT

 public:
  TWordArtPicture(TWordArtDlg& form, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 signals:
  void pressed();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TWordArtDlg& m_form;
  QPixmap m_picture;
};

class TWordArtView final : public QDialog {
  Q_OBJECT

 public:
  explicit TWordArtView(TWordArtDlg& form, QWidget* parent = nullptr);
  void refresh();

  TWordArtPicture* picture() const { return m_picture; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }
  QPushButton* previewButton() const { return m_preview; }

 private:
  void finishIfClosed();

  TWordArtDlg& m_form;
  TWordArtPicture* m_picture = nullptr;
  QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_preview = nullptr;
};

class TWordArtTextView final : public QDialog {
  Q_OBJECT

 public:
  explicit TWordArtTextView(TEditWordArtTextDlg& form, QWidget* parent = nullptr);
  void refresh();

  QComboBox* fontBox() const { return m_font; }
  QComboBox* sizeBox() const { return m_size; }
  QToolButton* boldButton() const { return m_bold; }
  QToolButton* italicButton() const { return m_italic; }
  QPlainTextEdit* textEdit() const { return m_text; }
  QPushButton* okButton() const { return m_ok; }
  QPushButton* cancelButton() const { return m_cancel; }
  QPushButton* previewButton() const { return m_preview; }

 private:
  void finishIfClosed();

  TEditWordArtTextDlg& m_form;
  QComboBox *m_font = nullptr, *m_size = nullptr;
  QToolButton *m_bold = nullptr, *m_italic = nullptr;
  QPlainTextEdit* m_text = nullptr;
  QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_preview = nullptr;
  bool m_refreshing = false;
};

}  // namespace shell::dialogs
