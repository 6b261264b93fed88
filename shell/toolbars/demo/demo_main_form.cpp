#include "shell/toolbars/demo/demo_main_form.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace shell::toolbars {

namespace {

TTBXItem* button(TTBCustomItem* parent, const QString& caption, const QString& hint = QString()) {
  auto* item = new TTBXItem(parent);
  item->SetCaption(caption);
  item->SetHint(hint.isEmpty() ? caption : hint);
  parent->Add(item);
  return item;
}

void separator(TTBCustomItem* parent) { parent->Add(new TTBSeparatorItem(parent)); }

TTBXSubmenuItem* submenu(TTBCustomItem* parent, const char* name, const QString& caption) {
  auto* item = new TTBXSubmenuItem(parent);
  item->setObjectName(name);
  item->SetCaption(caption);
  parent->Add(item);
  return item;
}

}  // namespace

TDemoMainForm::TDemoMainForm() : manager_(new TTBManager(this)), documents_(new QMdiArea(this)) {
  setObjectName("MainForm");
  setWindowTitle(tr("Toolbars"));
  resize(1000, 700);
  setCentralWidget(documents_);
  manager_->BeginUpdate();

  TTBXToolbar* menuBar = AddToolbar("tbMenuBar", "Menu Bar", "tdTop", 0, 0);
  manager_->SetMenuBar(menuBar);
  TTBCustomItem* menus = menuBar->Items();
  TTBXSubmenuItem* file = submenu(menus, "miFile", tr("&File"));
  button(file, tr("&New\tCtrl+N"));
  button(file, tr("&Open...\tCtrl+O"));
  separator(file);
  button(file, tr("E&xit"));
  TTBXSubmenuItem* edit = submenu(menus, "miEdit", tr("&Edit"));
  button(edit, tr("Cu&t"));
  button(edit, tr("&Copy"));
  button(edit, tr("&Paste"));
  TTBXSubmenuItem* view = submenu(menus, "miView", tr("&View"));
  statusControl_ = std::make_unique<qmx::QtWidgetControl>(statusBar());
  statusBar()->setWindowTitle(tr("&Status Bar"));
  qStatusBar_.SetControl(statusControl_.get());
  statusItem_ = new TTBXVisibilityToggleItemEx(view);
  view->Add(statusItem_);
  statusItem_->BindAction(&qStatusBar_);
  TTBXSubmenuItem* window = submenu(menus, "miWindow", tr("&Window"));
  auto* arranger = new TTBXWindowsArranger(window);
  arranger->SetCaption(tr("&Arrange..."));
  window->Add(arranger);
  TTBXSubmenuItem* help = submenu(menus, "miHelp", tr("&Help"));
  button(help, tr("&About"));

  TTBXToolbar* standard = AddToolbar("tbStandard", "Standard", "tdTop", 1, 0);
  for (const char* caption : {"New", "Open", "Save"}) button(standard->Items(), tr(caption));
  separator(standard->Items());
  for (const char* caption : {"Print", "Preview"}) button(standard->Items(), tr(caption));
  separator(standard->Items());
  auto* zoom = new TTBXComboBoxItem(standard->Items());
  zoom->Strings() << "50%" << "75%" << "100%" << "200%";
  zoom->SetText("100%");
  standard->Items()->Add(zoom);
  zoom->StringsChanged();

  TTBXToolbar* formatting = AddToolbar("tbFormatting", "Formatting", "tdTop", 1, 1);
  for (const char* caption : {"Bold", "Italic", "Underline"}) button(formatting->Items(), tr(caption));
  separator(formatting->Items());
  for (const char* caption : {"Left", "Center", "Right"}) button(formatting->Items(), tr(caption));

  TTBXToolbar* drawing = AddToolbar("tbDrawing", "Drawing", "tdBottom", 0, 0);
  for (const char* caption : {"Draw", "Select", "Line", "Arrow", "Rectangle", "Oval"})
    button(drawing->Items(), tr(caption));
  manager_->EndUpdate();

  customize_ = new TTBCustomizePopupMenu(this);
  customize_->SetTBManager(manager_);
  manager_->SetCurrentToolbars({standard, formatting, drawing});

  // The task-pane panel: its caption toolbar holds the switcher and a close
  // button.
  taskPane_ = new TTBXEXDockablePanel(tr("Task Pane"), this);
  taskPane_->setObjectName("TaskPanePanel");
  auto* switcher = new TTBXTaskPaneItem(taskPane_);
  switcher->SetCaption(tr("Getting Started"));
  taskPane_->Items()->Add(switcher);
  button(taskPane_->Items(), QStringLiteral("x"), tr("Close"));
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(new QLabel(tr("Open a presentation"), content));
  layout->addWidget(new QLabel(tr("Create a new presentation..."), content));
  layout->addStretch();
  taskPane_->setWidget(content);
  addDockWidget(Qt::RightDockWidgetArea, taskPane_);

  auto* document = documents_->addSubWindow(new QTextEdit(tr("Presentation1")));
  document->setWindowTitle(tr("Presentation1"));
  document->showMaximized();
  statusBar()->showMessage(tr("Ready"));

  CreateMainFormCommandBars(manager_, bars_.put());
  new TCloseGuard(this);
}

TDemoMainForm::~TDemoMainForm() {
  // The item lets go of the action before the action goes.
  if (statusItem_) statusItem_->BindAction(nullptr);
}

TTBXToolbar* TDemoMainForm::AddToolbar(const char* name, const char* caption, const char* dock, int row, int pos) {
  auto* toolbar = new TTBXToolbar(name, tr(caption), this);
  manager_->AddToolbar(toolbar, dock, row, pos);
  return toolbar;
}

}  // namespace shell::toolbars
