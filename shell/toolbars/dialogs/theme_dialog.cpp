#include "shell/toolbars/dialogs/theme_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "shell/forms/form_registry.h"

namespace shell::toolbars {

namespace {

// The blue look: docks and toolbars in light-to-dark blue gradients,
// orange hot items, and panel captions in the toolbar colours.
constexpr char kOffice2003[] = R"(
QMainWindow { background: #9EBEF5; }
QMainWindow::separator { background: #9EBEF5; width: 4px; height: 4px; }
QToolBar {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #DDECFE, stop:0.5 #C1D8FB, stop:1 #81A9E2);
  border: 1px solid #3B619C; border-radius: 3px; spacing: 2px; padding: 1px;
}
QToolBar::handle { image: none; width: 5px;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #27418F, stop:0.5 #FFFFFF, stop:1 #27418F); }
QToolBar QToolButton { border: 1px solid transparent; padding: 2px 4px; color: #000000; }
QToolBar QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFF4CC, stop:1 #FFD091);
  border: 1px solid #000080; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FE9556, stop:1 #FFD38F); border: 1px solid #000080; }
QMenu { background: #F6F6F6; border: 1px solid #002D96; }
QMenu::item:selected { background: #FFEEC2; border: 1px solid #000080; color: #000000; }
QMenu::separator { height: 1px; background: #6A8CCB; margin: 2px 4px; }
QDockWidget { titlebar-close-icon: none; color: #FFFFFF; }
QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #DDECFE, stop:1 #81A9E2); }
)";

constexpr char kOfficeXP[] = R"(
QMainWindow { background: #EFEDDE; }
QToolBar { background: #EFEDDE; border: 1px solid #ACA899; spacing: 2px; }
QToolBar QToolButton:hover { background: #C1D2EE; border: 1px solid #316AC5; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #98B5E2; border: 1px solid #316AC5; }
QMenu { background: #FCFCF9; border: 1px solid #8A867A; }
QMenu::item:selected { background: #C1D2EE; border: 1px solid #316AC5; color: #000000; }
)";

struct ThemeTable {
  std::vector<std::pair<QString, QString>> themes;
  QString current;
};

ThemeTable& table() {
  static ThemeTable t = [] {
    ThemeTable made;
    made.themes.emplace_back(QString::fromLatin1(kDefaultThemeName), QString::fromLatin1(kOffice2003));
    made.themes.emplace_back(QStringLiteral("OfficeXP"), QString::fromLatin1(kOfficeXP));
    made.themes.emplace_back(QStringLiteral("Default"), QString());
    made.current = QString::fromLatin1(kDefaultThemeName);
    return made;
  }();
  return t;
}

class QMX_ChangeTheme final : public TInputBox {
 public:
  explicit QMX_ChangeTheme(IUnknown* parameter) : TInputBox(parameter) {}
  void Execute() override {
    TChangeThemeDlg dialog(QApplication::activeWindow());
    setResultCode(dialog.exec() == QDialog::Accepted ? 1 : 2);
  }
};

TInputBox* makeChangeTheme(IUnknown* parameter) { return new QMX_ChangeTheme(parameter); }

}  // namespace

QStringList ThemeNames() {
  QStringList names;
  for (const auto& [name, sheet] : table().themes) names.append(name);
  return names;
}

void RegisterTheme(const QString& name, const QString& styleSheet) {
  for (auto& [known, sheet] : table().themes) {
    if (known == name) {
      sheet = styleSheet;
      return;
    }
  }
  table().themes.emplace_back(name, styleSheet);
}

QString CurrentTheme() { return table().current; }

QString ThemeStyleSheet(const QString& name) {
  for (const auto& [known, sheet] : table().themes)
    if (known == name) return sheet;
  return QString();
}

bool SetCurrentTheme(const QString& name) {
  if (!ThemeNames().contains(name)) return false;
  table().current = name;
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->setStyleSheet(ThemeStyleSheet(name));
  return true;
}

TChangeThemeDlg::TChangeThemeDlg(QWidget* parent)
    : QDialog(parent),
      themeListBox_(new QListWidget(this)),
      lbThemeName_(new QLabel(tr("Default Theme"), this)),
      btnOK_(new QPushButton(tr("OK"), this)),
      btnCancel_(new QPushButton(tr("Cancel"), this)),
      former_(CurrentTheme()) {
  setWindowTitle(tr("Change Theme"));
  themeListBox_->setObjectName("ThemeListBox");
  themeListBox_->addItems(ThemeNames());
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* label = new QLabel(tr("Click to switch theme"), panel);
  label->setObjectName("Label1");
  lbThemeName_->setObjectName("lbThemeName");
  lbThemeName_->setParent(panel);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->addWidget(label);
  panelLayout->addStretch();
  panelLayout->addWidget(lbThemeName_);
  auto* top = new QHBoxLayout;
  top->addWidget(themeListBox_);
  top->addWidget(panel, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  btnOK_->setDefault(true);
  connect(themeListBox_, &QListWidget::itemClicked, this, [this] { ThemeListBoxClick(); });
  connect(themeListBox_, &QListWidget::currentRowChanged, this, [this] { ThemeListBoxClick(); });
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TChangeThemeDlg::ThemeListBoxClick() {
  QListWidgetItem* item = themeListBox_->currentItem();
  if (!item) return;
  lbThemeName_->setText(item->text());
  SetCurrentTheme(item->text());
}

void TChangeThemeDlg::reject() {
  SetCurrentTheme(former_);
  QDialog::reject();
}

void RegisterChangeThemeEntry() { RegisterShellEntry(kChangeThemeDialogId, &makeChangeTheme); }
void UnregisterChangeThemeEntry() { UnregisterShellEntry(kChangeThemeDialogId); }

}  // namespace shell::toolbars
