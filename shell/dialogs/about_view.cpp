#include "shell/dialogs/about_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/app/message_box.h"
#include "shell/dialogs/about_dialog.h"
#include "shell/dialogs/model_widgets.h"

namespace shell::dialogs {

TAboutView::TAboutView(TAboutDlg& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setObjectName(QStringLiteral("AboutDlg"));
  auto* layout = new QVBoxLayout(this);
  auto label = [&](const char* name, bool wrap) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(wrap);
    layout->addWidget(l);
    return l;
  };
  m_title = label("Label1", false);
  QFont big = m_title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  m_title->setFont(big);
  m_version = label("lbVersion", false);
  m_suite = label("Label2", false);
  m_copyright = label("Label3", true);
  m_extra = label("Label4", true);
  m_licence = label("Label7", true);
  m_warning = label("Label6", true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_techSupport = new QPushButton(this);
  m_techSupport->setObjectName(QStringLiteral("bnTechSupport"));
  m_ok = new QPushButton(this);
  m_ok->setObjectName(QStringLiteral("bnOK"));
  m_ok->setDefault(true);
  buttons->addWidget(m_techSupport);
  buttons->addWidget(m_ok);
  layout->addLayout(buttons);
  connect(m_ok, &QPushButton::clicked, this, &TAboutView::okClicked);
  connect(m_techSupport, &QPushButton::clicked, this, &TAboutView::techSupportClicked);
  const RECT box = form.bounds();
  resize(box.right - box.left, box.bottom - box.top);
  refresh();
}

void TAboutView::refresh() {
  setWindowTitle(toQt(m_form.Caption()));
  showEdit(m_title, m_form.Label1);
  showEdit(m_version, m_form.lbVersion);
  showEdit(m_suite, m_form.Label2);
  showEdit(m_copyright, m_form.Label3);
  showEdit(m_extra, m_form.Label4);
  showEdit(m_licence, m_form.Label7);
  showEdit(m_warning, m_form.Label6);
  showButton(m_ok, m_form.bnOK);
  showButton(m_techSupport, m_form.bnTechSupport);
}

void TAboutView::okClicked() {
  m_form.bnOKClick();
  if (m_form.modalForm().modalResult == 1) accept();
}

void TAboutView::techSupportClicked() {
  m_form.bnTechSupportClick();
  refresh();
}

}  // namespace shell::dialogs
