#include "shell/dialogs/property_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/app/message_box.h"
#include "shell/dialogs/model_widgets.h"
#include "shell/dialogs/property_dialog.h"

namespace shell::dialogs {

TPropertyView::TPropertyView(TPropertyDlg& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setObjectName(QStringLiteral("PropertyDlg"));
  auto* layout = new QVBoxLayout(this);
  m_pages = new QTabWidget(this);
  layout->addWidget(m_pages, 1);

  // General.
  auto* general = new QWidget;
  auto* generalForm = new QFormLayout(general);
  for (const char* caption : {"Type:", "Location:", "Size:", "MS-DOS name:", "Created:", "Modified:", "Accessed:"}) {
    auto* value = new QLabel(general);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    generalForm->addRow(tr(caption), value);
    m_general.push_back(value);
  }
  auto* attributes = new QHBoxLayout;
  for (const char* caption : {"&Read only", "Hi&dden", "Ar&chive", "&System"}) {
    auto* box = new QCheckBox(tr(caption), general);
    box->setEnabled(false);
    attributes->addWidget(box);
    m_attributes.push_back(box);
  }
  generalForm->addRow(tr("Attributes:"), attributes);
  m_pages->addTab(general, tr("General"));

  // Summary.
  auto* summary = new QWidget;
  auto* summaryForm = new QFormLayout(summary);
  const struct {
    const char* caption;
    TEditModel* model;
  } edits[] = {{"&Title:", &form.edTitle},       {"&Subject:", &form.edSubject},   {"&Author:", &form.edAuthor},
               {"&Manager:", &form.edManager},   {"C&ompany:", &form.edCompany},   {"Cat&egory:", &form.edCategory},
               {"&Keyword:", &form.edKeyword},   {"&Hyperlink base:", &form.edHyperlinkBase}};
  for (const auto& e : edits) {
    auto* edit = new QLineEdit(summary);
    auto* label = new QLabel(tr(e.caption), summary);
    label->setBuddy(edit);
    summaryForm->addRow(label, edit);
    TEditModel* model = e.model;
    connect(edit, &QLineEdit::textEdited, this, [model](const QString& text) { model->Text = fromQt(text); });
    m_summary.push_back(edit);
    m_summaryModels.push_back(model);
  }
  m_comments = new QPlainTextEdit(summary);
  auto* commentsLabel = new QLabel(tr("&Comments:"), summary);
  commentsLabel->setBuddy(m_comments);
  summaryForm->addRow(commentsLabel, m_comments);
  connect(m_comments, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_refreshing) m_form.mmComments.Text = fromQt(m_comments->toPlainText());
  });
  m_template = new QLabel(summary);
  summaryForm->addRow(tr("Template:"), m_template);
  m_pages->addTab(summary, tr("Summary"));

  // Custom.
  auto* custom = new QWidget;
  auto* grid = new QGridLayout(custom);
  m_customName = new QLineEdit(custom);
  m_nameList = new QListWidget(custom);
  m_customType = new QComboBox(custom);
  m_customValue = new QLineEdit(custom);
  m_yes = new QRadioButton(custom);
  m_no = new QRadioButton(custom);
  m_add = new QPushButton(custom);
  m_delete = new QPushButton(custom);
  m_rows = new QTreeWidget(custom);
  m_rows->setRootIsDecorated(false);
  m_rows->setHeaderLabels({tr("Name"), tr("Value"), tr("Type")});
  auto buddy = [&](const char* caption, QWidget* target, int row) {
    auto* label = new QLabel(tr(caption), custom);
    label->setBuddy(target);
    grid->addWidget(label, row, 0);
  };
  buddy("&Name:", m_customName, 0);
  grid->addWidget(m_customName, 0, 1);
  grid->addWidget(m_add, 0, 2);
  grid->addWidget(m_nameList, 1, 1);
  grid->addWidget(m_delete, 1, 2, Qt::AlignTop);
  buddy("&Type:", m_customType, 2);
  grid->addWidget(m_customType, 2, 1);
  buddy("&Value:", m_customValue, 3);
  auto* valueRow = new QHBoxLayout;
  valueRow->addWidget(m_customValue, 1);
  valueRow->addWidget(m_yes);
  valueRow->addWidget(m_no);
  grid->addLayout(valueRow, 3, 1);
  buddy("&Properties:", m_rows, 4);
  grid->addWidget(m_rows, 4, 1, 1, 2);
  m_pages->addTab(custom, tr("Custom"));

  connect(m_customName, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_form.NameEdited(fromQt(text));
    refresh();
  });
  connect(m_nameList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    m_form.NameListClick(m_nameList->row(item));
    refresh();
  });
  connect(m_customType, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_refreshing) return;
    m_form.TypeChosen(index);
    refresh();
  });
  connect(m_customValue, &QLineEdit::textEdited, this, [this](const QString& text) {
    m_form.ValueEdited(fromQt(text));
    refresh();
  });
  connect(m_yes, &QRadioButton::clicked, this, [this] {
    m_form.YesNoChosen(true);
    refresh();
  });
  connect(m_no, &QRadioButton::clicked, this, [this] {
    m_form.YesNoChosen(false);
    refresh();
  });
  connect(m_rows, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (m_refreshing || !item) return;
    m_form.RowSelected(m_rows->indexOfTopLevelItem(item));
    refresh();
  });
  connect(m_add, &QPushButton::clicked, this, [this] {
    m_form.btnAddClick();
    refresh();
  });
  connect(m_delete, &QPushButton::clicked, this, [this] {
    m_form.btnDeleteClick();
    refresh();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_ok = new QPushButton(tr("OK"), this);
  m_ok->setDefault(true);
  m_cancel = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  layout->addLayout(buttons);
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

void TPropertyView::refresh() {
  m_refreshing = true;
  setWindowTitle(toQt(m_form.Caption()));
  const TEditModel* general[] = {&m_form.lbType,     &m_form.lbLocation, &m_form.lbSize,    &m_form.lbDosName,
                                 &m_form.lbCreated, &m_form.lbModified, &m_form.lbAccessed};
  for (size_t i = 0; i < m_general.size(); ++i) showEdit(m_general[i], *general[i]);
  const TButtonModel* attributes[] = {&m_form.cbReadOnly, &m_form.cbHidden, &m_form.cbArchive, &m_form.cbSystem};
  for (size_t i = 0; i < m_attributes.size(); ++i) m_attributes[i]->setChecked(attributes[i]->Checked);
  for (size_t i = 0; i < m_summary.size(); ++i) {
    const QString text = toQt(m_summaryModels[i]->Text);
    if (m_summary[i]->text() != text) m_summary[i]->setText(text);
  }
  const QString comments = toQt(m_form.mmComments.Text);
  if (m_comments->toPlainText() != comments) m_comments->setPlainText(comments);
  m_template->setText(toQt(m_form.lbTemplate.Text));

  const QString name = toQt(m_form.edCustomName.Text);
  if (m_customName->text() != name) m_customName->setText(name);
  if (m_nameList->count() != m_form.lbxNameList.Count()) {
    m_nameList->clear();
    for (const auto& item : m_form.lbxNameList.Items) m_nameList->addItem(toQt(item.first));
  }
  m_nameList->setCurrentRow(m_form.lbxNameList.ItemIndex);
  if (m_customType->count() != m_form.cbxCustomType.Count()) {
    m_customType->clear();
    for (const auto& item : m_form.cbxCustomType.Items) m_customType->addItem(toQt(item.first));
  }
  m_customType->setCurrentIndex(m_form.cbxCustomType.ItemIndex);
  const QString value = toQt(m_form.edCustomValue.Text);
  if (m_customValue->text() != value) m_customValue->setText(value);
  m_customValue->setVisible(m_form.edCustomValue.Visible);
  showButton(m_yes, m_form.rbYes);
  showButton(m_no, m_form.rbNo);
  m_yes->setChecked(m_form.rbYes.Checked);
  m_no->setChecked(m_form.rbNo.Checked);
  showButton(m_add, m_form.btnAdd);
  showButton(m_delete, m_form.btnDelete);
  m_rows->clear();
  for (const TCustomRow& row : m_form.Rows())
    new QTreeWidgetItem(m_rows, {toQt(row.Name), toQt(row.Value), toQt(row.TypeName)});
  if (m_form.SelectedRow >= 0 && m_form.SelectedRow < m_rows->topLevelItemCount())
    m_rows->setCurrentItem(m_rows->topLevelItem(m_form.SelectedRow));
  m_refreshing = false;
}

void TPropertyView::finishIfClosed() {
  const int result = m_form.modalForm().modalResult;
  if (result == 1) accept();
  else if (result == kModalResultCancel) reject();
}

}  // namespace shell::dialogs
