#include "shell/actions/qt/qt_action_link.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QWidgetAction>

namespace qmx {
namespace {

QString toQt(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string fromQt(const QString& text) { return text.toStdU16String(); }

// The short hint: the part before '|'.
QString shortHint(const std::u16string& hint) { return toQt(hint.substr(0, hint.find(u'|'))); }

// Sets a flag for the lifetime of the guard, so a widget change that the
// action caused is not sent back to it.
class SyncGuard {
 public:
  explicit SyncGuard(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~SyncGuard() { m_flag = m_old; }

 private:
  bool& m_flag;
  bool m_old;
};

}  // namespace

// QtActionLink ---------------------------------------------------------------------

QtActionLink::QtActionLink(QCustomAction* action, ::QAction* qtAction) : QActionLink(action), m_qtAction(qtAction) {
  setParent(qtAction);
  syncAll();
  connect(qtAction, &::QAction::triggered, this, [this] {
    if (QCustomAction* action = Action()) action->Execute();
    // The Qt action toggles itself when checkable; the shell action decides.
    if (QCustomAction* action = Action()) m_qtAction->setChecked(action->Checked());
  });
}

QtActionLink::~QtActionLink() = default;

void QtActionLink::syncAll() {
  QCustomAction* action = Action();
  if (!action) return;
  SetCaption(action->Caption());
  SetHint(action->Hint());
  SetEnabled(action->Enabled());
  SetVisible(action->Visible());
  SetChecked(action->Checked());
  SetDescription(action->Description());
}

void QtActionLink::SetCaption(const std::u16string& caption) { m_qtAction->setText(toQt(caption)); }
void QtActionLink::SetHint(const std::u16string& hint) { m_qtAction->setToolTip(shortHint(hint)); }
void QtActionLink::SetEnabled(bool enabled) { m_qtAction->setEnabled(enabled); }
void QtActionLink::SetVisible(bool visible) { m_qtAction->setVisible(visible); }
void QtActionLink::SetChecked(bool checked) {
  if (checked) m_qtAction->setCheckable(true);
  m_qtAction->setChecked(checked);
}
void QtActionLink::SetDescription(const std::u16string& description) { m_qtAction->setStatusTip(toQt(description)); }

// QtComboLink -------------------------------------------------------------------------

QtComboLink::QtComboLink(QCustomComboAction* action, QToolBar* toolbar, TControl* toolbarControl)
    : QActionLink(action) {
  setParent(toolbar);
  m_box = new QComboBox(toolbar);
  m_box->setEditable(action->ComboStyle() != qmxcsDropDownList);
  m_box->setInsertPolicy(QComboBox::NoInsert);
  m_widgetAction = new QWidgetAction(toolbar);
  m_widgetAction->setDefaultWidget(m_box);
  toolbar->addAction(m_widgetAction);
  m_control.SetAction(action);
  m_control.SetParent(toolbarControl);
  m_box->installEventFilter(this);
  SetComboItems(action->ComboItems());
  SetComboText(action->ComboText());
  SetEnabled(action->Enabled());
  SetVisible(action->Visible());
  SetHint(action->Hint());
  connect(m_box, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { itemChosen(index); });
  connectEdit();
}

void QtComboLink::connectEdit() {
  QLineEdit* edit = m_box->lineEdit();
  if (!edit || edit == m_connectedEdit) return;
  // Return is taken here, before the box would treat it as a choice.
  edit->installEventFilter(this);
  m_connectedEdit = edit;
}

QtComboLink::~QtComboLink() {
  if (Screen().ActiveControl == &m_control) Screen().ActiveControl = nullptr;
}

bool QtComboLink::eventFilter(QObject* watched, QEvent* event) {
  const bool ours = watched == m_box || (watched == m_connectedEdit && watched == m_box->lineEdit());
  if (ours && event->type() == QEvent::FocusIn) Screen().ActiveControl = &m_control;
  if (ours && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      textEntered();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void QtComboLink::textEntered() {
  if (m_syncing || !combo()) return;
  if (combo()->SetComboText(fromQt(m_box->currentText()))) ExecuteChanged(&m_control);
}

void QtComboLink::itemChosen(int index) {
  if (m_syncing || !combo() || index < 0) return;
  const std::u16string text = fromQt(m_box->itemText(index));
  if (combo()->ComboStyle() == qmxcsDropDownList) {
    combo()->SetItemIndex(index);
  } else if (!combo()->SetComboText(text)) {
    return;
  }
  ExecuteChanged(&m_control);
}

void QtComboLink::SetComboText(const std::u16string& text) {
  SyncGuard guard(m_syncing);
  if (m_box->isEditable()) {
    m_box->setEditText(toQt(text));
  } else {
    m_box->setCurrentIndex(m_box->findText(toQt(text)));
  }
}

void QtComboLink::SetComboItems(const std::vector<std::u16string>& items) {
  SyncGuard guard(m_syncing);
  const QString text = m_box->currentText();
  m_box->clear();
  for (const std::u16string& item : items) m_box->addItem(toQt(item));
  if (m_box->isEditable()) m_box->setEditText(text);
}

void QtComboLink::SetItemIndex(int index) {
  SyncGuard guard(m_syncing);
  if (!m_box->isEditable()) m_box->setCurrentIndex(index);
}

void QtComboLink::SetComboStyle(int style) {
  SyncGuard guard(m_syncing);
  m_box->setEditable(style != qmxcsDropDownList);
  connectEdit();
}

void QtComboLink::SetEnabled(bool enabled) { m_box->setEnabled(enabled); }
void QtComboLink::SetVisible(bool visible) { m_widgetAction->setVisible(visible); }
void QtComboLink::SetHint(const std::u16string& hint) { m_box->setToolTip(shortHint(hint)); }

}  // namespace qmx
