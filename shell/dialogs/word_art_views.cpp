#include "shell/dialogs/word_art_views.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

#include "shell/app/message_box.h"
#include "shell/dialogs/model_widgets.h"
#include "shell/dialogs/word_art_dialogs.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

constexpr int kPictureWidth = 6 * 66 + 2, kPictureHeight = 5 * 51 + 2;

// 0x00BBGGRR values of the frames.
QColor colour(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

QRect cellRect(int column, int row) {
  const RECT r = WordArtCellRect(column, row);
  return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

}  // namespace

// ---- gallery ----

TWordArtPicture::TWordArtPicture(TWordArtDlg& form, QWidget* parent) : QWidget(parent), m_form(form) {
  setObjectName(QStringLiteral("igArt"));
  setFixedSize(kPictureWidth, kPictureHeight);
  if (form.PictureLoaded()) {
    try {
      m_picture.load(toQt(GetShellDirectory(10, -1, true) + u"WordArtsAll.bmp"));
    } catch (const std::exception&) {
      m_picture = QPixmap();
    }
  }
}

QSize TWordArtPicture::sizeHint() const { return QSize(kPictureWidth, kPictureHeight); }

void TWordArtPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!m_picture.isNull()) painter.drawPixmap(0, 0, m_picture);
  painter.setPen(colour(0xC8D0D0));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  for (int column = 1; column <= 6; ++column) {
    for (int row = 1; row <= 5; ++row) {
      const QRect cell = cellRect(column, row).adjusted(2, 2, -2, -2);
      // A sunken frame.
      painter.setPen(colour(0xC8D0D0));
      painter.drawRect(cell);
      painter.setPen(Qt::gray);
      painter.drawLine(cell.topLeft() + QPoint(1, 1), cell.topRight() + QPoint(-1, 1));
      painter.drawLine(cell.topLeft() + QPoint(1, 1), cell.bottomLeft() + QPoint(1, -1));
      painter.setPen(colour(0xF8FCF8));
      painter.drawLine(cell.bottomLeft() + QPoint(1, -1), cell.bottomRight() + QPoint(-1, -1));
      painter.drawLine(cell.topRight() + QPoint(-1, 1), cell.bottomRight() + QPoint(-1, -1));
    }
  }
  if (m_form.Column() > 0) {
    const QRect cell = cellRect(m_form.Column(), m_form.Row()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::black);
    painter.drawRect(cell);
    painter.setPen(Qt::white);
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
    QPen dots(Qt::black, 1, Qt::DotLine);
    painter.setPen(dots);
    painter.drawRect(cell.adjusted(-1, -1, 1, 1));
  }
}

void TWordArtPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  m_form.MouseDown(at.x(), at.y());
  update();
  emit pressed();
}

void TWordArtPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  m_form.DoubleClick(at.x(), at.y());
  update();
  emit doubleClicked();
}

TWordArtView::TWordArtView(TWordArtDlg& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setObjectName(QStringLiteral("WordArtDlg"));
  auto* layout = new QVBoxLayout(this);
  m_picture = new TWordArtPicture(form, this);
  auto* label = new QLabel(tr("Select a &WordArt style:"), this);
  label->setBuddy(m_picture);
  layout->addWidget(label);
  layout->addWidget(m_picture);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_ok = new QPushButton(this);
  m_ok->setDefault(true);
  m_cancel = new QPushButton(this);
  m_preview = new QPushButton(this);
  // Without Preview, OK and Cancel move one place to the right.
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_preview);
  layout->addLayout(buttons);
  connect(m_picture, &TWordArtPicture::pressed, this, &TWordArtView::refresh);
  connect(m_picture, &TWordArtPicture::doubleClicked, this, &TWordArtView::finishIfClosed);
  connect(m_ok, &QPushButton::clicked, this, [this] {
    m_form.bnOKClick();
    finishIfClosed();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    m_form.bnCancelClick();
    finishIfClosed();
  });
  connect(m_preview, &QPushButton::clicked, this, [this] {
    m_form.bnPreviewClick();
    refresh();
  });
  refresh();
}

void TWordArtView::refresh() {
  setWindowTitle(toQt(m_form.caption()));
  showButton(m_ok, m_form.bnOK);
  showButton(m_cancel, m_form.bnCancel);
  showButton(m_preview, m_form.bnPreview);
  m_picture->update();
}

void TWordArtView::finishIfClosed() {
  const int result = m_form.modalForm().modalResult;
  if (result == 1) accept();
  else if (result == kModalResultCancel) reject();
}

// ---- text ----

TWordArtTextView::TWordArtTextView(TEditWordArtTextDlg& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setObjectName(QStringLiteral("EditWordArtTextDlg"));
  auto* grid = new QGridLayout(this);
  m_font = new QComboBox(this);
  m_font->setObjectName(QStringLiteral("fcbFontName"));
  m_size = new QComboBox(this);
  m_size->setObjectName(QStringLiteral("cbxFontSize"));
  m_size->setEditable(true);
  m_size->setInsertPolicy(QComboBox::NoInsert);
  m_bold = new QToolButton(this);
  m_bold->setText(QStringLiteral("B"));
  m_bold->setCheckable(true);
  m_italic = new QToolButton(this);
  m_italic->setText(QStringLiteral("I"));
  m_italic->setCheckable(true);
  m_text = new QPlainTextEdit(this);
  m_text->setObjectName(QStringLiteral("rdWordArtText"));
  auto label = [this](const char* caption, QWidget* buddy) {
    auto* l = new QLabel(tr(caption), this);
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label("&Font:", m_font), 0, 0);
  grid->addWidget(label("&Size:", m_size), 0, 1);
  grid->addWidget(m_font, 1, 0);
  grid->addWidget(m_size, 1, 1);
  grid->addWidget(m_bold, 1, 2);
  grid->addWidget(m_italic, 1, 3);
  grid->addWidget(label("&Text:", m_text), 2, 0);
  grid->addWidget(m_text, 3, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_preview = new QPushButton(this);
  m_ok = new QPushButton(this);
  m_ok->setDefault(true);
  m_cancel = new QPushButton(this);
  buttons->addWidget(m_preview);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  grid->addLayout(buttons, 4, 0, 1, 4);

  connect(m_font, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_refreshing || index < 0) return;
    m_form.FontChosen(fromQt(m_font->itemText(index)));
    refresh();
  });
  connect(m_size, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    if (m_refreshing) return;
    m_form.SizeTyped(fromQt(text));
    refresh();
  });
  connect(m_bold, &QToolButton::clicked, this, [this](bool down) {
    m_form.BoldClicked(down);
    refresh();
  });
  connect(m_italic, &QToolButton::clicked, this, [this](bool down) {
    m_form.ItalicClicked(down);
    refresh();
  });
  connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
    if (m_refreshing) return;
    m_form.TextEdited(fromQt(m_text->toPlainText()));
    refresh();
  });
  connect(m_preview, &QPushButton::clicked, this, [this] {
    m_form.bnPreviewClick();
    refresh();
  });
  connect(m_ok, &QPushButton::clicked, this, [this] {
    m_form.bnOKClick();
    finishIfClosed();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    m_form.bnCancelClick();
    finishIfClosed();
  });
  const RECT box = form.bounds();
  resize(box.right - box.left, box.bottom - box.top);
  refresh();
}

void TWordArtTextView::refresh() {
  m_refreshing = true;
  setWindowTitle(toQt(m_form.caption()));
  if (m_font->count() != m_form.fcbFontName.Count()) {
    m_font->clear();
    for (const auto& item : m_form.fcbFontName.Items) m_font->addItem(toQt(item.first));
  }
  m_font->setCurrentIndex(m_form.fcbFontName.ItemIndex);
  if (m_size->count() != m_form.cbxFontSize.Count()) {
    m_size->clear();
    for (const auto& item : m_form.cbxFontSize.Items) m_size->addItem(toQt(item.first));
  }
  const QString size = toQt(m_form.FontSizeText);
  if (m_size->currentText() != size) {
    const int cursor = m_size->lineEdit()->cursorPosition();
    m_size->setCurrentIndex(m_form.cbxFontSize.ItemIndex);
    m_size->setEditText(size);
    m_size->lineEdit()->setCursorPosition(cursor);
  }
  showButton(m_bold, m_form.sbnBold);
  m_bold->setText(QStringLiteral("B"));
  showButton(m_italic, m_form.sbnItalic);
  m_italic->setText(QStringLiteral("I"));
  const QString text = toQt(m_form.rdWordArtText.Text);
  if (m_text->toPlainText() != text) m_text->setPlainText(text);
  QFont font(toQt(m_form.AppliedFont));
  font.setBold(m_form.AppliedBold);
  font.setItalic(m_form.AppliedItalic);
  m_text->setFont(font);
  showButton(m_ok, m_form.bnOK);
  showButton(m_cancel, m_form.bnCancel);
  showButton(m_preview, m_form.bnPreview);
  m_refreshing = false;
}

void TWordArtTextView::finishIfClosed() {
  const int result = m_form.modalForm().modalResult;
  if (result == 1) accept();
  else if (result == kModalResultCancel) reject();
}

}  // namespace shell::dialogs
