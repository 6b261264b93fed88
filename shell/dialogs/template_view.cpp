#include "shell/dialogs/template_view.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/app/message_box.h"
#include "shell/dialogs/model_widgets.h"
#include "shell/dialogs/template_dialog.h"

namespace shell::dialogs {
namespace {

// The form's preview bitmap as an image.
QImage previewImage(HDC dc) {
  QImage image(TNewTemplateDlg::kPreviewWidth, TNewTemplateDlg::kPreviewHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!dc) return image;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // COLORREF: red in the low byte; all bits set means no pixel.
      const COLORREF c = GetPixel(dc, x, y);
      if (c != 0xFFFFFFFFu) line[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
  }
  return image;
}

}  // namespace

TTemplateView::TTemplateView(TNewTemplateDlg& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setObjectName(QStringLiteral("NewTemplateDlg"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  m_tabs = new QTabBar(this);
  m_tabs->setObjectName(QStringLiteral("tcTemplates"));
  m_up = new QToolButton(this);
  m_up->setObjectName(QStringLiteral("sbnUpPath"));
  m_up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
  top->addWidget(m_tabs, 1);
  top->addWidget(m_up);
  layout->addLayout(top);
  auto* middle = new QHBoxLayout;
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("lvTemplates"));
  m_list->setViewMode(QListView::IconMode);
  m_list->setResizeMode(QListView::Adjust);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  middle->addWidget(m_list, 1);
  auto* previewBox = new QGridLayout;
  m_preview = new QLabel(this);
  m_preview->setObjectName(QStringLiteral("imgPreview"));
  m_preview->setFixedSize(TNewTemplateDlg::kPreviewWidth, TNewTemplateDlg::kPreviewHeight);
  m_preview->setFrameShape(QFrame::Box);
  m_notPreview = new QLabel(this);
  m_notPreview->setObjectName(QStringLiteral("lbNotPreview"));
  m_notPreview->setAlignment(Qt::AlignCenter);
  previewBox->addWidget(m_preview, 0, 0);
  previewBox->addWidget(m_notPreview, 0, 0);
  previewBox->setRowStretch(1, 1);
  middle->addLayout(previewBox);
  layout->addLayout(middle, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_ok = new QPushButton(this);
  m_ok->setObjectName(QStringLiteral("btnOK"));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(tr("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);

  connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
    if (m_refreshing) return;
    m_form.TabChanged(index);
    refresh();
  });
  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_refreshing) return;
    m_form.SelectItem(row);
    refresh();
  });
  connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    m_form.OpenItem(m_list->row(item));
    refresh();
    finishIfClosed();
  });
  connect(m_up, &QToolButton::clicked, this, [this] {
    m_form.UpPath();
    refresh();
  });
  auto* back = new QShortcut(QKeySequence(Qt::Key_Backspace), m_list);
  connect(back, &QShortcut::activated, this, [this] {
    m_form.UpPath();
    refresh();
  });
  connect(m_ok, &QPushButton::clicked, this, [this] {
    m_form.btnOKClick();
    finishIfClosed();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    m_form.btnCancelClick();
    finishIfClosed();
  });
  setWindowTitle(toQt(form.caption()));
  resize(520, 360);
  refresh();
}

void TTemplateView::refresh() {
  m_refreshing = true;
  while (m_tabs->count() > 0) m_tabs->removeTab(0);
  for (const TTemplateTab& tab : m_form.Tabs()) m_tabs->addTab(toQt(tab.Text));
  m_tabs->setCurrentIndex(m_form.ActiveTab());
  m_list->clear();
  for (const TTemplateItem& item : m_form.Items()) {
    auto* row = new QListWidgetItem(
        style()->standardIcon(item.Folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon), toQt(item.Caption), m_list);
    if (!item.Folder) row->setToolTip(toQt(item.Size));
  }
  m_list->setCurrentRow(m_form.Selected());
  showButton(m_up, m_form.sbnUpPath);
  m_up->setText(QString());
  m_up->setToolTip(toQt(m_form.sbnUpPath.Caption));
  showButton(m_ok, m_form.btnOK);
  m_notPreview->setText(toQt(m_form.lbNotPreview.Caption));
  m_notPreview->setVisible(m_form.lbNotPreview.Visible);
  m_preview->setPixmap(m_form.PreviewShown() ? QPixmap::fromImage(previewImage(m_form.PreviewDC())) : QPixmap());
  m_refreshing = false;
}

void TTemplateView::finishIfClosed() {
  const int result = m_form.modalForm().modalResult;
  if (result == 1) accept();
  else if (result == kModalResultCancel) reject();
}

}  // namespace shell::dialogs
