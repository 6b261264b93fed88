#include "shell/actions/qt/qt_action_link.h"

#include <functional>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "shell/actions/qt/ugs_image_list.h"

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

// A toolbar combo box that lets its link refresh the list before it drops
// down.
class RefreshingComboBox : public QComboBox {
 public:
  RefreshingComboBox(QWidget* parent, std::function<void()> beforePopup)
      : QComboBox(parent), m_beforePopup(std::move(beforePopup)) {}
  void showPopup() override {
    m_beforePopup();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> m_beforePopup;
};

}  // namespace

// QtActionLink ---------------------------------------------------------------------

QtActionLink::QtActionLink(QCustomAction* action, ::QAction* qtAction) : QActionLink(action), m_qtAction(qtAction) {
  setParent(qtAction);
  syncAll();
  connect(qtAction, &::QAction::triggered, this, [this] { triggered(); });
}

QtActionLink::~QtActionLink() = default;

void QtActionLink::triggered() {
  if (QCustomAction* action = Action()) action->Execute();
  // The Qt action toggles itself when checkable; the shell action decides.
  if (QCustomAction* action = Action()) SetChecked(action->Checked());
}

void QtActionLink::syncAll() {
  QCustomAction* action = Action();
  if (!action) return;
  SetCaption(action->Caption());
  SetHint(action->Hint());
  SetEnabled(action->Enabled());
  SetVisible(action->Visible());
  SetChecked(action->Checked());
  SetDescription(action->Description());
  SetImageIndex(action->ImageIndex());
}

void QtActionLink::setImages(const TUGSGlobalImageList* images) {
  m_images = images;
  if (QCustomAction* action = Action()) SetImageIndex(action->ImageIndex());
}

void QtActionLink::SetImageIndex(int index) {
  if (m_images && index >= 0 && index < m_images->Count())
    m_qtAction->setIcon(QIcon(m_images->Image(index)));
  else
    m_qtAction->setIcon(QIcon());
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
  m_box = new RefreshingComboBox(toolbar, [this] {
    if (combo()) combo()->RefreshListProperties();
  });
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

// QtPopupLink -------------------------------------------------------------------------

QtPopupLink::QtPopupLink(QCustomPopupAction* action, ::QAction* qtAction)
    : QtActionLink(action, qtAction), m_menu(static_cast<QMenu*>(action->PopupDrop())), m_style(action->PopupStyle()) {
  applyMenu();
  SetPopupValue(action->PopupValue());
}

void QtPopupLink::SetPopupDrop(void* menu) {
  m_menu = static_cast<QMenu*>(menu);
  applyMenu();
}

void QtPopupLink::SetPopupStyle(int style) {
  m_style = style;
  applyMenu();
}

void QtPopupLink::SetPopupValue(LONG value) { qtAction()->setData(QVariant(static_cast<int>(value))); }

void QtPopupLink::applyMenu() {
  qtAction()->setMenu(m_style == qmxpsButtonOnly ? nullptr : m_menu.data());
  const QToolButton::ToolButtonPopupMode mode =
      m_style == qmxpsDropOnly ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup;
  for (QObject* object : qtAction()->associatedObjects())
    if (auto* button = qobject_cast<QToolButton*>(object)) button->setPopupMode(mode);
}

// QtWidgetControl ---------------------------------------------------------------------

QtWidgetControl::QtWidgetControl(QWidget* widget) : m_widget(widget) {
  SetVisible(!widget->isHidden());
  widget->installEventFilter(this);
}

bool QtWidgetControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    SetVisible(!m_widget->isHidden());
  return QObject::eventFilter(watched, event);
}

// QtControlLink -----------------------------------------------------------------------

QtControlLink::QtControlLink(QCustomAction* action, ::QAction* qtAction) : QtActionLink(action, qtAction) {
  if (auto* control = dynamic_cast<QControlAction*>(action)) SetControl(control->Control());
}

void QtControlLink::SetControl(TComponent* control) {
  // Only a control action names the control; with any other action the item
  // keeps the control it was bound to.
  if (!dynamic_cast<QControlAction*>(Action())) return;
  bindControl(dynamic_cast<QtWidgetControl*>(control));
}

void QtControlLink::bindControl(QtWidgetControl* control) {
  if (m_widget) m_widget->removeEventFilter(this);
  m_control = control;
  m_widget = control ? control->widget() : nullptr;
  if (m_widget) {
    m_widget->installEventFilter(this);
    if (qtAction()->text().isEmpty()) qtAction()->setText(m_widget->windowTitle());
  }
  refreshCheck();
}

void QtControlLink::SetChecked(bool checked) {
  if (m_widget) {
    refreshCheck();
    return;
  }
  QtActionLink::SetChecked(checked);
}

void QtControlLink::refreshCheck() {
  if (!m_widget) return;
  qtAction()->setCheckable(true);
  qtAction()->setChecked(!m_widget->isHidden());
}

void QtControlLink::triggered() {
  if (m_widget) m_widget->setVisible(m_widget->isHidden());
  QtActionLink::triggered();
  refreshCheck();
}

bool QtControlLink::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_widget && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) refreshCheck();
  return QObject::eventFilter(watched, event);
}

}  // namespace qmx
