#include "shell/toolbars/pack/menu_items.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTextStream>
#include <QVBoxLayout>

#include "platform/com/ref_counted.h"

#include "platform/registry/registry.h"
#include "shell/actions/combo_action.h"
#include "shell/actions/qt/qt_action_link.h"
#include "shell/forms/connection_points.h"

namespace shell::toolbars {

namespace {

QString fromBstr(BSTR text) {
  QString out = text ? QString::fromUtf16(text, static_cast<qsizetype>(SysStringLen(text))) : QString();
  SysFreeString(text);
  return out;
}

QString paneCaption(IShellTaskPane* pane) {
  BSTR caption = nullptr;
  pane->GetCaption(&caption);
  return fromBstr(caption);
}

}  // namespace

// ---- Task-pane switcher ----

// The switcher's sink on the list; it forwards while the switcher lives.
class TTBXTaskPaneItem::Sink final : public IShellTaskPanesEvents {
 public:
  explicit Sink(TTBXTaskPaneItem* item) : item_(item) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellTaskPanesEvents) return E_NOINTERFACE;
    *out = static_cast<IShellTaskPanesEvents*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PaneAdded(IShellTaskPane*) override {
    if (Attached()) item_->RebuildPaneList();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PaneRemoved(IShellTaskPane*) override {
    if (Attached()) item_->RebuildPaneList();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PaneShown(IShellTaskPane*) override {
    if (Attached()) item_->RefreshCurrent();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PaneChanged(IShellTaskPane* pane, DWORD bits) override {
    if (Attached()) item_->PaneChanged(pane, bits);
    return S_OK;
  }

 private:
  bool Attached() const { return item_ && item_->TaskPanes(); }
  QPointer<TTBXTaskPaneItem> item_;
  QZ_IMPLEMENT_REFCOUNT;
};

TTBXTaskPaneItem::TTBXTaskPaneItem(QObject* owner) : TTBXSubmenuItem(owner) {
  sink_ = platform::ComPtr<IShellTaskPanesEvents>::adopt(new Sink(this));
}

TTBXTaskPaneItem::~TTBXTaskPaneItem() { SetTaskPanes(nullptr); }

void TTBXTaskPaneItem::SetTaskPanes(IROShellTaskPanes* panes) {
  if (panes == panes_.get()) return;
  if (panes_) InterfaceDisconnect(panes_.get(), IID_IShellTaskPanesEvents, cookie_);
  panes_ = platform::ComPtr<IROShellTaskPanes>(panes);
  if (panes_) InterfaceConnect(panes_.get(), IID_IShellTaskPanesEvents, sink_.get(), cookie_);
  RebuildPaneList();
}

QSize TTBXTaskPaneItem::ViewerSize(const QSize& natural) const {
  QSize size = natural;
  if (customWidth_ >= 0) size.setWidth(customWidth_);
  if (customHeight_ >= 0) size.setHeight(customHeight_);
  return size;
}

IShellTaskPane* TTBXTaskPaneItem::PaneOf(const TTBCustomItem* entry) const {
  auto at = entries_.find(entry);
  return at == entries_.end() ? nullptr : at->second;
}

void TTBXTaskPaneItem::RebuildPaneList() {
  while (Count() > 0) delete Items(Count() - 1);
  entries_.clear();
  if (!panes_) return;
  INT count = 0;
  panes_->GetCount(&count);
  INT previousId = 0;
  for (INT k = 0; k < count; ++k) {
    platform::ComPtr<IShellTaskPane> pane;
    if (FAILED(panes_->GetItem(k, pane.put())) || !pane) continue;
    INT id = 0;
    pane->GetId(&id);
    if (k > 0 && (static_cast<DWORD>(id) >> 16) != (static_cast<DWORD>(previousId) >> 16))
      Add(new TTBSeparatorItem(this));
    previousId = id;
    BSTR title = nullptr;
    pane->GetTitle(&title);
    VARIANT_BOOL enabled = VARIANT_TRUE, active = VARIANT_FALSE;
    pane->GetEnabled(&enabled);
    pane->GetActive(&active);
    auto* entry = new TTBXItem(this);
    entry->SetCaption(fromBstr(title));
    entry->SetEnabled(enabled != VARIANT_FALSE);
    entry->SetChecked(active != VARIANT_FALSE);
    IShellTaskPane* raw = pane.get();
    entries_[entry] = raw;
    connect(entry->QtAction(), &QAction::triggered, this, [raw] { raw->Show(); });
    Add(entry);
  }
  TakeCurrentCaption();
}

void TTBXTaskPaneItem::TakeCurrentCaption() {
  if (!panes_) return;
  platform::ComPtr<IShellTaskPane> current;
  if (SUCCEEDED(panes_->GetCurrent(current.put())) && current) SetCaption(paneCaption(current.get()));
}

void TTBXTaskPaneItem::RefreshCurrent() {
  platform::ComPtr<IShellTaskPane> current;
  if (!panes_ || FAILED(panes_->GetCurrent(current.put())) || !current) return;
  for (const auto& [entry, pane] : entries_) const_cast<TTBCustomItem*>(entry)->SetChecked(pane == current.get());
  SetCaption(paneCaption(current.get()));
}

void TTBXTaskPaneItem::PaneChanged(IShellTaskPane* pane, DWORD bits) {
  if (!(bits & (SHELL_PANE_CAPTION | SHELL_PANE_ENABLED))) return;
  for (const auto& [entry, known] : entries_) {
    if (known != pane) continue;
    if (bits & SHELL_PANE_ENABLED) {
      VARIANT_BOOL enabled = VARIANT_TRUE;
      pane->GetEnabled(&enabled);
      const_cast<TTBCustomItem*>(entry)->SetEnabled(enabled != VARIANT_FALSE);
    }
    VARIANT_BOOL active = VARIANT_FALSE;
    pane->GetActive(&active);
    if (active != VARIANT_FALSE && (bits & SHELL_PANE_CAPTION)) SetCaption(paneCaption(pane));
  }
}

void TTBXTaskPaneItem::Clicked() {
  TTBXSubmenuItem::Clicked();
  TakeCurrentCaption();
}

// ---- Visibility toggle ----

void TTBXVisibilityToggleItemEx::BindAction(qmx::QCustomAction* action) {
  delete link_.data();
  SetAction(action);
  // The link follows the action (caption, the control and its visibility)
  // and executes it; the item's own click handling then does nothing more.
  if (action) link_ = new qmx::QtControlLink(action, QtAction());
}

void TTBXVisibilityToggleItemEx::Clicked() {
  if (!link_) TTBXItem::Clicked();
}

// ---- Window arranger ----

int& LastArrangement() {
  static int last = 1;
  return last;
}

void ArrangeWindows(QMdiArea* area, int code) {
  if (!area) return;
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : area->subWindowList())
    if (!w->isMinimized() && !w->isHidden()) windows.append(w);
  if (code == 3) {
    area->cascadeSubWindows();
    return;
  }
  if (windows.isEmpty()) return;
  const QRect space = area->viewport()->rect();
  const int n = static_cast<int>(windows.size());
  for (int k = 0; k < n; ++k) {
    windows[k]->showNormal();
    if (code == 2) {
      const int w = space.width() / n;
      windows[k]->setGeometry(k * w, 0, w, space.height());
    } else {
      const int h = space.height() / n;
      windows[k]->setGeometry(0, k * h, space.width(), h);
    }
  }
}

TArrangeWindowsDlg::TArrangeWindowsDlg(QMdiArea* area, QWidget* parent) : QDialog(parent), area_(area) {
  setWindowTitle(tr("Arrange Windows"));
  auto* header = new QGroupBox(tr("Arrange"), this);
  rbHori = new TQDialogRadioButton(tr("H&orizontal"), header);
  rbVert = new TQDialogRadioButton(tr("&Vertical"), header);
  rbCascade = new TQDialogRadioButton(tr("&Cascade"), header);
  rbHori->setChecked(true);
  auto* options = new QVBoxLayout(header);
  options->addWidget(rbHori);
  options->addWidget(rbVert);
  options->addWidget(rbCascade);
  bnOK = new TQDialogOKButton(tr("OK"), this);
  bnCancel = new QPushButton(tr("Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bnOK);
  buttons->addWidget(bnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(buttons);
  connect(bnOK, &QPushButton::clicked, this, &TArrangeWindowsDlg::OKClick);
  connect(bnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TArrangeWindowsDlg::SetArrangement(int code) {
  if (code == arrangement_) return;
  arrangement_ = code;
  (code == 2 ? rbVert : code == 3 ? rbCascade : rbHori)->setChecked(true);
}

void TArrangeWindowsDlg::OKClick() {
  arrangement_ = rbVert->isChecked() ? 2 : rbCascade->isChecked() ? 3 : 1;
  ArrangeWindows(area_, arrangement_);
  accept();
}

TTBXWindowsArranger::TTBXWindowsArranger(QObject* owner) : TTBCustomItem(owner) {
  LastArrangement() = 1;
  RunDialog = [](TArrangeWindowsDlg& dialog) { return dialog.exec(); };
}

QMdiArea* TTBXWindowsArranger::DocumentArea() const {
  for (QObject* o = parent(); o; o = o->parent())
    if (auto* form = qobject_cast<QMainWindow*>(o)) return qobject_cast<QMdiArea*>(form->centralWidget());
  return nullptr;
}

void TTBXWindowsArranger::ViewerMade() {
  QMdiArea* area = DocumentArea();
  SetEnabled(area && !area->subWindowList().isEmpty());
}

void TTBXWindowsArranger::Clicked() {
  TTBCustomItem::Clicked();
  QMdiArea* area = DocumentArea();
  if (!area) return;
  delete last_.data();
  last_ = new TArrangeWindowsDlg(area, area->window());
  last_->SetArrangement(LastArrangement());
  if (RunDialog(*last_) == QDialog::Accepted) LastArrangement() = last_->Arrangement();
}

// ---- Favourites ----

QString ReadShortcutUrl(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
  QTextStream in(&f);
  bool inSection = false;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inSection = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return QString();
}

QString TFavoritesMenu::FavoritesFolder() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return QString();
  char16_t buffer[1024] = {};
  DWORD size = sizeof(buffer) - sizeof(char16_t);
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExW(key, u"Favorites", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return QString();
  return QString::fromUtf16(buffer);
}

void TFavoritesMenu::Rebuild() { RebuildFrom(FavoritesFolder()); }

void TFavoritesMenu::RebuildFrom(const QString& folder) {
  TTBXSubmenuItem* menu = subMenuItem_.data();
  if (!menu) return;
  while (menu->Count() > 0) delete menu->Items(menu->Count() - 1);
  // Without a favourites folder the submenu stays empty.
  if (!folder.isEmpty()) AddFolder(folder, menu);
}

void TFavoritesMenu::AddFolder(const QString& folder, TTBCustomItem* parent) {
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                  QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      if (entry.fileName().startsWith(QLatin1Char('.'))) continue;
      auto* sub = new TTBXSubmenuItem(parent);
      sub->SetCaption(entry.fileName());
      parent->Insert(Sorted ? 0 : parent->Count(), sub);
      AddFolder(entry.filePath(), sub);
    } else if (entry.isFile()) {
      const QString name = entry.fileName();
      QString caption = name.left(std::max<qsizetype>(0, name.size() - 4));
      if (caption.size() > MaxLength) caption = caption.left(MaxLength) + QStringLiteral("..");
      const QString url = ReadShortcutUrl(entry.filePath());
      auto* item = new TTBXItem(parent);
      item->SetCaption(caption);
      item->SetHint(url.isEmpty() ? QStringLiteral("non url") : url);
      connect(item->QtAction(), &QAction::triggered, this, [this, item] {
        if (OnUrlClick) OnUrlClick(item, item->Hint(), item->Caption());
      });
      parent->Add(item);
    }
  }
}

}  // namespace shell::toolbars
