#include "shell/dialogs/insert_object_view.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/app/message_box.h"
#include "shell/dialogs/insert_object_dialog.h"
#include "shell/dialogs/model_widgets.h"

namespace shell::dialogs {
namespace {

QIcon iconOf(const std::u16string& file, const QStyle* style) {
  QIcon icon(toQt(file));
  return icon.isNull() || icon.availableSizes().isEmpty() ? style->standardIcon(QStyle::SP_FileIcon) : icon;
}

}  // namespace

// ---- change icon ----

TChangeIconView::TChangeIconView(TChangeIconDlg& dialog, QWidget* parent) : QDialog(parent), m_dialog(dialog) {
  setObjectName(QStringLiteral("ChangeIconDlg"));
  setWindowTitle(tr("Change Icon"));
  auto* grid = new QGridLayout(this);
  m_icons = new QListWidget(this);
  m_icons->setObjectName(QStringLiteral("lbIconList"));
  m_icons->setViewMode(QListView::IconMode);
  m_icons->setIconSize(QSize(32, 32));
  m_icons->setGridSize(QSize(40, 40));
  auto* iconLabel = new QLabel(tr("&Icon:"), this);
  iconLabel->setBuddy(m_icons);
  m_caption = new QLineEdit(this);
  m_caption->setObjectName(QStringLiteral("edtIconLabel"));
  auto* captionLabel = new QLabel(tr("&Caption:"), this);
  captionLabel->setBuddy(m_caption);
  m_file = new QLabel(this);
  m_file->setObjectName(QStringLiteral("lblIconFileName"));
  m_ok = new QPushButton(tr("OK"), this);
  m_ok->setDefault(true);
  m_cancel = new QPushButton(tr("Cancel"), this);
  m_browse = new QPushButton(tr("&Browse..."), this);
  grid->addWidget(iconLabel, 0, 0);
  grid->addWidget(m_icons, 1, 0, 3, 1);
  grid->addWidget(m_ok, 1, 1);
  grid->addWidget(m_cancel, 2, 1);
  grid->addWidget(m_browse, 3, 1, Qt::AlignTop);
  grid->addWidget(new QLabel(tr("Filename:"), this), 4, 0);
  grid->addWidget(m_file, 5, 0, 1, 2);
  grid->addWidget(captionLabel, 6, 0);
  grid->addWidget(m_caption, 7, 0, 1, 2);

  connect(m_icons, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!m_refreshing) m_dialog.SelectIcon(row);
  });
  connect(m_caption, &QLineEdit::textEdited, this, [this](const QString& text) { m_dialog.SetCaption(fromQt(text)); });
  connect(m_browse, &QPushButton::clicked, this, [this] {
    static const char* const kFilters[] = {"所有文件 (*)", "图标文件 (*.ico)", "程序 (*.exe)", "链接库 (*.dll)"};
    QStringList filters;
    for (const char* filter : kFilters) filters << QString::fromUtf8(filter);
    QFileDialog chooser(this, QString::fromUtf8("浏览"));
    chooser.setNameFilters(filters);
    chooser.selectNameFilter(filters.value(m_dialog.FilterIndex() - 1));
    chooser.setFileMode(QFileDialog::ExistingFile);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    m_dialog.Browse(fromQt(chooser.selectedFiles().first()));
    refresh();
  });
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  refresh();
}

void TChangeIconView::refresh() {
  m_refreshing = true;
  m_icons->clear();
  for (const auto& item : m_dialog.lbIconList.Items) new QListWidgetItem(iconOf(item.first, style()), QString(), m_icons);
  m_icons->setCurrentRow(m_dialog.lbIconList.ItemIndex);
  const QString caption = toQt(m_dialog.edtIconLabel.Text);
  if (m_caption->text() != caption) m_caption->setText(caption);
  m_file->setText(toQt(m_dialog.lblIconFileName.Text));
  m_refreshing = false;
}

bool RunChangeIconView(TChangeIconDlg& dialog) {
  TChangeIconView view(dialog);
  return view.exec() == QDialog::Accepted;
}

// ---- insert object ----

TInsertObjectView::TInsertObjectView(TInsertOLEObjectDlg& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setObjectName(QStringLiteral("InsertOLEObjectDlg"));
  auto* layout = new QHBoxLayout(this);
  auto* kinds = new QVBoxLayout;
  m_newObject = new QRadioButton(this);
  m_fromFile = new QRadioButton(this);
  kinds->addWidget(m_newObject);
  kinds->addWidget(m_fromFile);
  kinds->addStretch(1);
  m_asIcon = new QCheckBox(this);
  kinds->addWidget(m_asIcon);
  layout->addLayout(kinds);

  auto* middle = new QVBoxLayout;
  m_newPanel = new QWidget(this);
  auto* newLayout = new QVBoxLayout(m_newPanel);
  m_types = new QListWidget(m_newPanel);
  auto* typeLabel = new QLabel(QString::fromUtf8("对象类型(&T):"), m_newPanel);
  typeLabel->setBuddy(m_types);
  newLayout->addWidget(typeLabel);
  newLayout->addWidget(m_types);
  m_filePanel = new QWidget(this);
  auto* fileLayout = new QGridLayout(m_filePanel);
  m_fileName = new QLineEdit(m_filePanel);
  auto* fileLabel = new QLabel(QString::fromUtf8("文件(&E):"), m_filePanel);
  fileLabel->setBuddy(m_fileName);
  m_browse = new QPushButton(QString::fromUtf8("浏览(&B)..."), m_filePanel);
  m_link = new QCheckBox(m_filePanel);
  fileLayout->addWidget(fileLabel, 0, 0, 1, 2);
  fileLayout->addWidget(m_fileName, 1, 0, 1, 2);
  fileLayout->addWidget(m_browse, 2, 0);
  fileLayout->addWidget(m_link, 2, 1);
  fileLayout->setRowStretch(3, 1);
  middle->addWidget(m_newPanel, 1);
  middle->addWidget(m_filePanel, 1);
  auto* about = new QGroupBox(QString::fromUtf8("说明"), this);
  auto* aboutLayout = new QHBoxLayout(about);
  m_icon = new QLabel(about);
  m_detail = new QLabel(about);
  m_detail->setWordWrap(true);
  aboutLayout->addWidget(m_detail, 1);
  middle->addWidget(about);
  layout->addLayout(middle, 1);

  auto* right = new QVBoxLayout;
  m_ok = new QPushButton(this);
  m_ok->setDefault(true);
  m_cancel = new QPushButton(QString::fromUtf8("取消"), this);
  right->addWidget(m_ok);
  right->addWidget(m_cancel);
  right->addStretch(1);
  m_iconPanel = new QWidget(this);
  auto* iconLayout = new QVBoxLayout(m_iconPanel);
  m_displayName = new QLabel(m_iconPanel);
  m_displayName->setAlignment(Qt::AlignCenter);
  m_displayName->setWordWrap(true);
  m_changeIcon = new QPushButton(QString::fromUtf8("更改图标(&I)..."), m_iconPanel);
  iconLayout->addWidget(m_icon, 0, Qt::AlignCenter);
  iconLayout->addWidget(m_displayName);
  iconLayout->addWidget(m_changeIcon);
  right->addWidget(m_iconPanel);
  layout->addLayout(right);

  auto act = [this](auto&& action) {
    return [this, action] {
      if (m_refreshing) return;
      action();
      refresh();
    };
  };
  connect(m_newObject, &QRadioButton::clicked, this, act([this] { m_form.NewObjectClicked(); }));
  connect(m_fromFile, &QRadioButton::clicked, this, act([this] { m_form.CreateFromFileClicked(); }));
  connect(m_types, &QListWidget::currentRowChanged, this, [this](int row) {
    if (m_refreshing) return;
    m_form.TypeSelected(row);
    refresh();
  });
  connect(m_types, &QListWidget::itemDoubleClicked, this, [this] {
    m_form.btnOKClick();
    finishIfClosed();
  });
  connect(m_fileName, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_form.FileNameTyped(fromQt(text));
    refresh();
  });
  connect(m_browse, &QPushButton::clicked, this, act([this] { m_form.btnBrowseClick(); }));
  connect(m_link, &QCheckBox::clicked, this, [this](bool checked) {
    m_form.LinkClicked(checked);
    refresh();
  });
  connect(m_asIcon, &QCheckBox::clicked, this, [this](bool checked) {
    m_form.DisplayAsIconClicked(checked);
    refresh();
  });
  connect(m_changeIcon, &QPushButton::clicked, this, act([this] { m_form.btnChangeIconClick(); }));
  connect(m_ok, &QPushButton::clicked, this, [this] {
    m_form.btnOKClick();
    finishIfClosed();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    m_form.btnCancelClick();
    finishIfClosed();
  });
  const RECT box = form.bounds();
  resize(box.right - box.left, box.bottom - box.top);
  refresh();
}

void TInsertObjectView::refresh() {
  m_refreshing = true;
  setWindowTitle(toQt(m_form.caption()));
  showButton(m_newObject, m_form.rbNewObject);
  showButton(m_fromFile, m_form.rbCreateFromFile);
  m_newObject->setChecked(m_form.rbNewObject.Checked);
  m_fromFile->setChecked(m_form.rbCreateFromFile.Checked);
  if (m_types->count() != m_form.lbObjectType.Count()) {
    m_types->clear();
    for (const auto& item : m_form.lbObjectType.Items) m_types->addItem(toQt(item.first));
  }
  m_types->setCurrentRow(m_form.lbObjectType.ItemIndex);
  m_newPanel->setVisible(m_form.NewObjectPanelVisible);
  m_filePanel->setVisible(m_form.FilePanelVisible);
  const QString file = toQt(m_form.edtFileName.Text);
  if (m_fileName->text() != file) m_fileName->setText(file);
  showButton(m_link, m_form.cbLink);
  m_link->setChecked(m_form.cbLink.Checked);
  showButton(m_asIcon, m_form.cbDisplayAsIcon);
  m_asIcon->setChecked(m_form.cbDisplayAsIcon.Checked);
  m_iconPanel->setVisible(m_form.IconPanelVisible);
  m_displayName->setText(toQt(m_form.memDisplayName.Text));
  m_icon->setPixmap(iconOf(m_form.IconFile(), style()).pixmap(32, 32));
  m_detail->setText(toQt(m_form.memDetail.Text));
  showButton(m_ok, m_form.btnOK);
  m_refreshing = false;
}

void TInsertObjectView::finishIfClosed() {
  const int result = m_form.modalForm().modalResult;
  if (result == 1) accept();
  else if (result == kModalResultCancel) reject();
}

}  // namespace shell::dialogs
