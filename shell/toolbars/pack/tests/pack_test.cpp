// The toolbar-layer extensions: two-stage backgrounds, re-flowing docks,
// the dockable panel and its caption toolbar, the task-pane switcher, the
// window arranger and the favourites menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/connection_point.h"
#include "platform/com/ref_counted.h"
#include "platform/registry/registry.h"
#include "shell/actions/combo_action.h"
#include "shell/actions/qt/qt_action_link.h"
#include "shell/toolbars/pack/menu_items.h"
#include "shell/toolbars/pack/pack_extensions.h"

namespace shell::toolbars {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_toolbar_pack_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

QString testFolder(const QString& leaf) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  QString path = QString::fromUtf8(base ? base : "/tmp/shell_toolbar_pack_tests") + "/" + leaf;
  QDir(path).removeRecursively();
  QDir().mkpath(path);
  return path;
}

QColor pixel(QWidget* w, QPoint at) {
  QImage image(w->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  w->render(&image);
  return image.pixelColor(at);
}

TEST(PackExtensionsTest, DockBackgroundInTwoStages) {
  app();
  struct Case {
    bool paintDefault;
    QColor corner;
  } cases[] = {{false, Qt::red}, {true, QColor(1, 2, 3)}};
  for (const Case& c : cases) {
    TTBXEXDock dock;
    QPalette p = dock.palette();
    p.setColor(QPalette::Window, QColor(1, 2, 3));
    dock.setPalette(p);
    dock.resize(100, 30);
    std::vector<TTBXEXPaintStage> stages;
    dock.OnDrawBackground = [&](QWidget*, QPainter& canvas, const QRect& rect, TTBXEXPaintStage stage,
                                bool& paintDefault) {
      stages.push_back(stage);
      if (stage == TTBXEXPaintStage::pstPrePaint) {
        canvas.fillRect(rect, Qt::red);
        paintDefault = c.paintDefault;
      } else {
        EXPECT_TRUE(paintDefault);
        canvas.fillRect(QRect(0, 0, 5, 5), Qt::blue);
      }
    };
    EXPECT_EQ(pixel(&dock, QPoint(50, 20)), c.corner);
    EXPECT_EQ(pixel(&dock, QPoint(1, 1)), QColor(Qt::blue));
    ASSERT_GE(stages.size(), 2u);
    EXPECT_EQ(stages[0], TTBXEXPaintStage::pstPrePaint);
    EXPECT_EQ(stages[1], TTBXEXPaintStage::pstPostPaint);
  }
}

TEST(PackExtensionsTest, ShrinkingADockReflowsWideningDoesNot) {
  app();
  TTBXEXDock dock;
  dock.resize(600, 40);
  for (const char* name : {"one", "two", "three"}) {
    auto* t = new TTBXEXToolbar(name, name);
    t->addAction(QString(name) + " button");
    dock.AddToolbar(t);
  }
  dock.show();
  const int before = dock.ReflowCount();
  dock.resize(800, 40);
  EXPECT_EQ(dock.ReflowCount(), before);
  dock.resize(90, 40);
  EXPECT_EQ(dock.ReflowCount(), before + 1);
  // Narrow, the toolbars wrap into rows.
  EXPECT_GT(dock.Toolbars()[2]->y(), dock.Toolbars()[0]->y());
}

TEST(PackExtensionsTest, ControlDroppedIntoTheCaptionToolbarBecomesTheLastItem) {
  app();
  QMainWindow form;
  auto* panel = new TTBXEXDockablePanel("Task Pane", &form);
  form.addDockWidget(Qt::RightDockWidgetArea, panel);
  auto* first = new TTBXItem(panel->Items());
  first->SetCaption("Close");
  panel->Items()->Add(first);
  form.show();
  auto* edit = new QLineEdit(panel->CaptionToolbar());
  QCoreApplication::processEvents();
  ASSERT_EQ(panel->Items()->Count(), 2);
  auto* item = qobject_cast<TTBControlItem*>(panel->Items()->Items(1));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Control(), edit);
  // The toolbar's own buttons are not taken for inserted controls.
  for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
  EXPECT_EQ(panel->Items()->Count(), 2);
}

// A form with a task-pane panel docked on the right.
struct PanelForm {
  PanelForm() {
    form.resize(800, 600);
    panel = new TTBXEXDockablePanel("Task Pane", &form);
    panel->setWidget(new QWidget);
    form.addDockWidget(Qt::RightDockWidgetArea, panel);
    form.show();
    QCoreApplication::processEvents();
  }
  bool ready = (app(), true);
  QMainWindow form;
  TTBXEXDockablePanel* panel = nullptr;
};

TEST(PackExtensionsTest, DockedPanelSizeLimits) {
  PanelForm f;
  TTBXEXDockablePanel* panel = f.panel;
  EXPECT_GE(panel->minimumHeight(), panel->CaptionSize().height());
  EXPECT_GT(panel->maximumHeight(), panel->height());
  panel->SetFixedDockedSize(true);
  EXPECT_EQ(panel->minimumHeight(), panel->height());
  EXPECT_EQ(panel->maximumHeight(), panel->height());
  panel->SetFixedDockedSize(false);
  EXPECT_GT(panel->maximumHeight(), panel->height());
}

TEST(PackExtensionsTest, DoubleClickOnEmptyCaptionFloatsAndDocks) {
  PanelForm f;
  TTBXEXDockablePanel* panel = f.panel;
  auto* toolbar = panel->CaptionToolbar();
  const QPoint empty(toolbar->width() - 3, toolbar->height() / 2);
  ASSERT_EQ(toolbar->actionAt(empty), nullptr);
  EXPECT_FALSE(panel->isFloating());
  QTest::mouseDClick(toolbar, Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_TRUE(panel->isFloating());
  QTest::mouseDClick(toolbar, Qt::LeftButton, Qt::NoModifier, empty);
  EXPECT_FALSE(panel->isFloating());
}

// ---- Task panes ----

class FakePane final : public IShellTaskPane {
 public:
  FakePane(INT id, QString title) : id_(id), title_(std::move(title)), caption_(title_) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellTaskPane) return E_NOINTERFACE;
    *out = static_cast<IShellTaskPane*>(this);
    AddRef();
    return S_OK;
  }
  QZ_IMPLEMENT_REFCOUNT;
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return *name = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override {
    *active = active_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override { return *data = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override { return *id = id_, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override {
    *title = SysAllocString(reinterpret_cast<const OLECHAR*>(title_.utf16()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) override {
    *caption = SysAllocString(reinterpret_cast<const OLECHAR*>(caption_.utf16()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override {
    caption_ = QString::fromUtf16(caption);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) override {
    *enabled = enabled_ ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) override {
    enabled_ = enabled != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Show() override {
    ++shown;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Refresh() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown** s) override { return *s = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown** d) override { return *d = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** s) override { return *s = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent*) override { return S_OK; }

  bool active_ = false;
  bool enabled_ = true;
  int shown = 0;

 private:
  INT id_;
  QString title_;
  QString caption_;
};

// A pane list whose one connection point hands its sinks to the test.
class FakePanes final : public IROShellTaskPanes, public IConnectionPointContainer {
 public:
  FakePanes() { platform::createConnectionPoint(this, IID_IShellTaskPanesEvents, point_.put()); }
  ~FakePanes() {
    platform::detachConnectionPoint(point_.get());
    for (FakePane* p : panes) p->Release();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IROShellTaskPanes)
      *out = static_cast<IROShellTaskPanes*>(this);
    else if (iid == IID_IConnectionPointContainer)
      *out = static_cast<IConnectionPointContainer*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override { return *count = static_cast<INT>(panes.size()), S_OK; }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellTaskPane** pane) override {
    *pane = panes.at(static_cast<std::size_t>(index));
    (*pane)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCurrent(IShellTaskPane** pane) override {
    *pane = nullptr;
    for (FakePane* p : panes)
      if (p->active_) *pane = p;
    if (*pane) (*pane)->AddRef();
    return *pane ? S_OK : S_FALSE;
  }
  INT STDMETHODCALLTYPE IndexOf(IShellTaskPane*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfId(INT) override { return -1; }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override {
    *out = nullptr;
    if (iid != IID_IShellTaskPanesEvents) return CONNECT_E_NOCONNECTION;
    *out = point_.get();
    (*out)->AddRef();
    return S_OK;
  }
  // Every connected sink.
  std::vector<platform::ComPtr<IShellTaskPanesEvents>> Sinks() {
    std::vector<platform::ComPtr<IShellTaskPanesEvents>> out;
    platform::ComPtr<IEnumConnections> e;
    if (FAILED(point_->EnumConnections(e.put()))) return out;
    CONNECTDATA data;
    while (e->Next(1, &data, nullptr) == S_OK) {
      platform::ComPtr<IShellTaskPanesEvents> sink;
      data.pUnk->QueryInterface(IID_IShellTaskPanesEvents, sink.putVoid());
      data.pUnk->Release();
      out.push_back(sink);
    }
    return out;
  }

  std::vector<FakePane*> panes;

 private:
  platform::ComPtr<IConnectionPoint> point_;
};

struct SwitcherSetup {
  SwitcherSetup() {
    app();
    panes = platform::ComPtr<FakePanes>::adopt(new FakePanes);
    panes->panes = {new FakePane(0x00010001, "Getting Started"), new FakePane(0x00010002, "Help"),
                    new FakePane(0x00020001, "Clip Art")};
    panes->panes[1]->active_ = true;
    switcher = std::make_unique<TTBXTaskPaneItem>();
    switcher->SetTaskPanes(panes.get());
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (int k = 0; k < switcher->Count(); ++k) {
      TTBCustomItem* item = switcher->Items(k);
      out.push_back(qobject_cast<TTBSeparatorItem*>(item) ? "-" : item->Caption().toStdString() +
                                                                        (item->Checked() ? "*" : ""));
    }
    return out;
  }
  platform::ComPtr<FakePanes> panes;
  std::unique_ptr<TTBXTaskPaneItem> switcher;
};

TEST(TaskPaneSwitcherTest, GroupsByUpperIdBitsAndChecksTheCurrentPane) {
  SwitcherSetup s;
  EXPECT_EQ(s.Entries(), (std::vector<std::string>{"Getting Started", "Help*", "-", "Clip Art"}));
  EXPECT_EQ(s.switcher->Caption(), "Help");
  EXPECT_EQ(s.panes->Sinks().size(), 1u);
  // Choosing an entry shows its pane.
  s.switcher->Items(3)->Click();
  EXPECT_EQ(s.panes->panes[2]->shown, 1);
}

TEST(TaskPaneSwitcherTest, FollowsTheListsEvents) {
  SwitcherSetup s;
  auto sinks = s.panes->Sinks();
  ASSERT_EQ(sinks.size(), 1u);
  // Renaming another pane changes nothing visible; renaming the active one
  // changes the caption.
  s.panes->panes[0]->SetCaption(u"Renamed");
  sinks[0]->PaneChanged(s.panes->panes[0], SHELL_PANE_CAPTION);
  EXPECT_EQ(s.switcher->Caption(), "Help");
  s.panes->panes[1]->SetCaption(u"Help Topics");
  sinks[0]->PaneChanged(s.panes->panes[1], SHELL_PANE_CAPTION);
  EXPECT_EQ(s.switcher->Caption(), "Help Topics");
  s.panes->panes[2]->enabled_ = false;
  sinks[0]->PaneChanged(s.panes->panes[2], SHELL_PANE_ENABLED);
  EXPECT_FALSE(s.switcher->Items(3)->Enabled());
  s.panes->panes[1]->active_ = false;
  s.panes->panes[2]->active_ = true;
  sinks[0]->PaneShown(s.panes->panes[2]);
  EXPECT_EQ(s.Entries(), (std::vector<std::string>{"Getting Started", "Help", "-", "Clip Art*"}));
  EXPECT_EQ(s.switcher->Caption(), "Clip Art");
  s.panes->panes.push_back(new FakePane(0x00020002, "Search"));
  sinks[0]->PaneAdded(s.panes->panes.back());
  EXPECT_EQ(s.switcher->Count(), 5);
  s.switcher->SetTaskPanes(nullptr);
  EXPECT_TRUE(s.panes->Sinks().empty());
  EXPECT_EQ(s.switcher->Count(), 0);
}

TEST(TaskPaneSwitcherTest, CustomSize) {
  app();
  TTBXTaskPaneItem item;
  struct Case {
    int width, height;
    QSize expected;
  } cases[] = {{-1, -1, QSize(80, 20)}, {-5, 30, QSize(80, 30)}, {0, -7, QSize(0, 20)}, {120, 0, QSize(120, 0)}};
  for (const Case& c : cases) {
    item.SetCustomWidth(c.width);
    item.SetCustomHeight(c.height);
    EXPECT_GE(item.CustomWidth(), -1);
    EXPECT_EQ(item.ViewerSize(QSize(80, 20)), c.expected);
  }
}

// ---- Visibility toggles bound to a control action ----

TEST(VisibilityToggleItemExTest, FollowsTheStatusBarOfItsControlAction) {
  app();
  QMainWindow form;
  QStatusBar* status = form.statusBar();
  status->setWindowTitle("Status Bar");
  QToolBar* drawing = form.addToolBar("Drawing");
  form.show();
  qmx::QtWidgetControl statusControl(status), drawingControl(drawing);
  qmx::QControlAction action;
  int executed = 0;
  action.OnExecute = [&](qmx::QCustomAction&) { ++executed; };
  action.SetControl(&statusControl);
  TTBXSubmenuItem view;
  auto* item = new TTBXVisibilityToggleItemEx(&view);
  view.Add(item);
  item->BindAction(&action);
  QAction* shown = item->QtAction();
  EXPECT_EQ(shown->text(), "Status Bar");
  EXPECT_TRUE(shown->isChecked());
  item->Click();
  EXPECT_TRUE(status->isHidden());
  EXPECT_FALSE(shown->isChecked());
  EXPECT_EQ(executed, 1);
  item->Click();
  EXPECT_FALSE(status->isHidden());
  // Another control of the action rebinds the item at once.
  action.SetControl(&drawingControl);
  item->Click();
  EXPECT_TRUE(drawing->isHidden());
  EXPECT_FALSE(status->isHidden());
  EXPECT_EQ(executed, 3);
  item->BindAction(nullptr);
}

// ---- Arranger ----

struct ArrangerForm {
  ArrangerForm() {
    form.resize(800, 600);
    area = new QMdiArea;
    form.setCentralWidget(area);
    menu = new TTBXSubmenuItem(&form);
    arranger = new TTBXWindowsArranger(menu);
    menu->Add(arranger);
    form.show();
  }
  bool ready = (app(), true);
  QMainWindow form;
  QMdiArea* area;
  TTBXSubmenuItem* menu;
  TTBXWindowsArranger* arranger;
};

TEST(WindowsArrangerTest, DisabledWithoutDocumentWindows) {
  ArrangerForm f;
  f.menu->Menu()->popup(QPoint(0, 0));  // the menu shows the item
  EXPECT_FALSE(f.arranger->Enabled());
  f.menu->Menu()->hide();
  f.area->addSubWindow(new QWidget)->show();
  f.menu->Menu()->popup(QPoint(0, 0));
  EXPECT_TRUE(f.arranger->Enabled());
  f.menu->Menu()->hide();
}

TEST(WindowsArrangerTest, VerticalTilesSideBySideAndIsPresetNextTime) {
  ArrangerForm f;
  QMdiSubWindow* a = f.area->addSubWindow(new QWidget);
  QMdiSubWindow* b = f.area->addSubWindow(new QWidget);
  a->show();
  b->show();
  std::vector<int> presets;
  int step = 0;
  f.arranger->RunDialog = [&](TArrangeWindowsDlg& dialog) {
    presets.push_back(dialog.Arrangement());
    dialog.show();
    if (step == 0) {
      dialog.rbVert->setChecked(true);
      dialog.bnOK->Click();
    } else if (step == 1) {
      dialog.rbCascade->setChecked(true);
      dialog.bnCancel->click();
    } else {
      // A double click on a radio button acts as OK.
      QTest::mouseClick(dialog.rbHori, Qt::LeftButton, Qt::NoModifier, dialog.rbHori->rect().center());
      QTest::mouseDClick(dialog.rbHori, Qt::LeftButton, Qt::NoModifier, dialog.rbHori->rect().center());
    }
    ++step;
    return dialog.result();
  };
  f.arranger->ViewerMade();
  f.arranger->Click();
  EXPECT_EQ(a->y(), b->y());
  EXPECT_NE(a->x(), b->x());
  EXPECT_EQ(LastArrangement(), 2);
  f.arranger->Click();  // cancelled: the preset stays
  EXPECT_EQ(LastArrangement(), 2);
  f.arranger->Click();
  EXPECT_EQ(presets, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(LastArrangement(), 1);
  EXPECT_EQ(a->x(), b->x());  // horizontal: one above another
  EXPECT_NE(a->y(), b->y());
}

// ---- Favourites ----

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST(FavoritesMenuTest, FoldersShortcutsLongNamesAndMissingUrls) {
  app();
  const QString folder = testFolder("favorites");
  const QString longName = QString(40, QLatin1Char('x'));
  WriteFile(folder + "/" + longName + ".url", "[InternetShortcut]\r\nURL=https://example.org/long\r\n");
  WriteFile(folder + "/Plain.url", "[Other]\r\nURL=https://wrong.example\r\n");
  QDir().mkpath(folder + "/News");
  WriteFile(folder + "/News/Daily.url", "[InternetShortcut]\nURL=https://news.example/\n");
  QDir().mkpath(folder + "/.hidden");

  TTBXSubmenuItem menu;
  TFavoritesMenu favorites;
  favorites.SetSubMenuItem(&menu);
  favorites.RebuildFrom(folder);
  ASSERT_EQ(menu.Count(), 3);
  EXPECT_EQ(menu.Items(0)->Caption(), "News");  // a folder comes first when sorted
  ASSERT_EQ(menu.Items(0)->Count(), 1);
  EXPECT_EQ(menu.Items(0)->Items(0)->Hint(), "https://news.example/");
  TTBCustomItem* longItem = nullptr;
  TTBCustomItem* plain = nullptr;
  for (int k = 1; k < 3; ++k)
    (menu.Items(k)->Caption().startsWith("x") ? longItem : plain) = menu.Items(k);
  ASSERT_TRUE(longItem && plain);
  EXPECT_EQ(longItem->Caption(), QString(30, QLatin1Char('x')) + "..");
  EXPECT_EQ(longItem->Hint(), "https://example.org/long");
  EXPECT_EQ(plain->Caption(), "Plain");
  EXPECT_EQ(plain->Hint(), "non url");

  std::vector<std::pair<QString, QString>> clicks;
  favorites.OnUrlClick = [&](TTBCustomItem*, const QString& url, const QString& caption) {
    clicks.emplace_back(url, caption);
  };
  longItem->Click();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].first, "https://example.org/long");

  // Rebuilding from the registry's folder value.
  const char* base = std::getenv("OFFICE_TEST_TMP");
  setenv("XDG_CONFIG_HOME", (QString::fromUtf8(base ? base : "/tmp/shell_toolbar_pack_tests") + "/config")
                                .toUtf8().constData(), 1);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                            0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::u16string news = (folder + "/News").toStdU16String();
  RegSetValueExW(key, u"Favorites", 0, REG_SZ, reinterpret_cast<const BYTE*>(news.c_str()),
                 static_cast<DWORD>((news.size() + 1) * 2));
  RegCloseKey(key);
  EXPECT_EQ(TFavoritesMenu::FavoritesFolder(), folder + "/News");
  favorites.Rebuild();
  ASSERT_EQ(menu.Count(), 1);
  EXPECT_EQ(menu.Items(0)->Caption(), "Daily");
}

}  // namespace
}  // namespace shell::toolbars
