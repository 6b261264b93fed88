#include "shell/toolbars/automation/command_bars.h"

#include <QCursor>
#include <QMenu>
#include <QToolBar>

#include <memory>

#include "platform/com/class_registry.h"
#include "shell/toolbars/bar_names.h"
#include "shell/toolbars/toolbar_manager.h"

namespace shell::toolbars {

using namespace qmxlib;

namespace {

constexpr long kControlCustom = 0, kControlButton = 1, kControlComboBox = 4, kControlPopup = 10;
constexpr long kBarLeft = 0, kBarTop = 1, kBarRight = 2, kBarBottom = 3, kBarFloating = 4, kBarPopup = 5,
               kBarMenuBar = 6;
constexpr long kBarTypeNormal = 0, kBarTypeMenuBar = 1, kBarTypePopup = 2;
constexpr long kButtonUp = 0, kButtonDown = -1;
constexpr long kButtonIcon = 1, kButtonCaption = 2, kButtonIconAndCaption = 3, kButtonIconAndWrapCaption = 7,
               kButtonIconAndCaptionBelow = 11, kButtonWrapCaption = 14;

VARIANT_BOOL vb(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

QString qstr(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
std::u16string u16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString displayName(const QString& componentName) { return qstr(BarDisplayName(u16(componentName))); }

// Captions compare with ASCII letters folded, everything else as stored.
bool asciiSameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype k = 0; k < a.size(); ++k) {
    char16_t x = a[k].unicode(), y = b[k].unicode();
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

IDispatch* asDispatch(IUnknown* object) {
  IDispatch* out = nullptr;
  if (object) object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&out));
  return out;
}

[[noreturn]] void failDeleted() { Fail("The command bar was deleted."); }

class TCommandBars;

// ---------------------------------------------------------------------------
// CommandBarControls over one bar record.

class TCommandBarControls final : public TQmxDispObj2<CommandBarControls> {
 public:
  explicit TCommandBarControls(TTBBarRecordPtr record)
      : TQmxDispObj2<CommandBarControls>(IID_CommandBarControls), record_(std::move(record)) {
    record_->CommandBarControls = static_cast<CommandBarControls*>(this);
  }
  ~TCommandBarControls() override {
    if (record_->CommandBarControls == static_cast<CommandBarControls*>(this)) record_->CommandBarControls = nullptr;
  }

  HRESULT STDMETHODCALLTYPE Add(VARIANT Type, VARIANT, VARIANT, VARIANT Before, VARIANT,
                                IDispatch** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    return Run([&] {
      TTBCustomItem* root = Root();
      // Every argument is converted and checked before anything is made,
      // so a failing call leaves nothing behind.
      const long type = IsMissing(Type) ? kControlButton : ToLong(Type);
      const long before = ToLong(Before);
      if (before < 0 || before > root->Count()) FailListIndex(before);
      TTBCustomItem* item = nullptr;
      if (type == kControlPopup) {
        item = new TTBXSubmenuItem(root);
        GlobalBarList().RegisterRoot(item);
      } else {
        item = new TTBCustomItem(root);
      }
      root->Insert(static_cast<int>(before), item);
      platform::ComPtr<IUnknown> control;
      if (FAILED(GetAutomationObject(item, IID_CommandBarControl, control.putVoid())) || !control)
        Fail("The control has no automation object.");
      *result = asDispatch(control.get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_Count(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] { *value = Root()->Count(); });
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBCustomItem* root = Root();
      TTBCustomItem* found = nullptr;
      if (IsOrdinal(Index)) {
        found = root->Items(static_cast<int>(ToLong(Index) - 1));
      } else if (Index.vt == VT_BSTR || Index.vt == (VT_BSTR | VT_BYREF)) {
        const QString name = ToText(Index);
        for (int k = 0; k < root->Count() && !found; ++k)
          if (asciiSameText(root->Items(k)->Caption(), name)) found = root->Items(k);
        if (!found) return;
      } else {
        Fail("Invalid parameter type");
      }
      platform::ComPtr<IUnknown> control;
      GetAutomationObject(found, IID_CommandBarControl, control.putVoid());
      *value = asDispatch(control.get());
    });
  }
  HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }

 private:
  TTBCustomItem* Root() const {
    if (!record_->Root) failDeleted();
    return record_->Root;
  }
  TTBBarRecordPtr record_;
};

// ---------------------------------------------------------------------------
// CommandBar over one bar record; owner is the CommandBars object that made
// it (null for the bar of a popup control).

class TCommandBar final : public TQmxDispObj2<CommandBar> {
 public:
  TCommandBar(TTBBarRecordPtr record, IUnknown* owner)
      : TQmxDispObj2<CommandBar>(IID_CommandBar), record_(std::move(record)), owner_(owner) {
    record_->CommandBar = static_cast<CommandBar*>(this);
  }
  ~TCommandBar() override {
    if (record_ && record_->CommandBar == static_cast<CommandBar*>(this)) record_->CommandBar = nullptr;
  }

  HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Context(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Context(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Controls(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBBarRecord& r = Rec();
      if (r.CommandBarControls) {
        *value = asDispatch(r.CommandBarControls);
        return;
      }
      auto* controls = new TCommandBarControls(record_);
      *value = controls;  // the creation reference goes to the caller
    });
  }
  HRESULT STDMETHODCALLTYPE Delete() override;
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    return Run([&] {
      TTBBarRecord& r = Rec();
      *value = vb(r.Toolbar ? r.Toolbar->isEnabled() : Root().Enabled());
    });
  }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) override {
    return Run([&] {
      TTBBarRecord& r = Rec();
      if (r.Toolbar)
        r.Toolbar->setEnabled(value != VARIANT_FALSE);
      else
        Root().SetEnabled(value != VARIANT_FALSE);
    });
  }
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, IDispatch** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Height(INT* value) override { return GetGeometry(value, &QRect::height); }
  HRESULT STDMETHODCALLTYPE put_Height(INT value) override {
    return SetGeometry([&](QToolBar* t) { t->resize(t->width(), value); }, false);
  }
  HRESULT STDMETHODCALLTYPE get_Index(INT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_InstanceId(LONG* value) override {
    if (!value) return E_POINTER;
    *value = InstanceNumber();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Left(INT* value) override { return GetGeometry(value, &QRect::left); }
  HRESULT STDMETHODCALLTYPE put_Left(INT value) override {
    return SetGeometry([&](QToolBar* t) { t->move(value, t->y()); }, false);
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBBarRecord& r = Rec();
      *value = ToBstr(displayName(r.Toolbar ? r.Toolbar->objectName() : Root().objectName()));
    });
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR value) override { return put_NameLocal(value); }
  HRESULT STDMETHODCALLTYPE get_NameLocal(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBBarRecord& r = Rec();
      *value = ToBstr(r.Toolbar ? r.Toolbar->windowTitle() : Root().Caption());
    });
  }
  HRESULT STDMETHODCALLTYPE put_NameLocal(BSTR value) override {
    return Run([&] { ToolbarOrFail()->setWindowTitle(FromBstr(value)); });
  }
  HRESULT STDMETHODCALLTYPE get_Position(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] {
      TTBBarRecord& r = Rec();
      TTBXToolbar* t = r.Toolbar.data();
      if (!t) {
        *value = kBarPopup;
      } else if (t->MenuBar()) {
        *value = kBarMenuBar;
      } else if (t->Floating() || !t->CurrentDock()) {
        *value = kBarFloating;
      } else {
        switch (t->CurrentDock()->Area()) {
          case Qt::LeftToolBarArea: *value = kBarLeft; break;
          case Qt::RightToolBarArea: *value = kBarRight; break;
          case Qt::BottomToolBarArea: *value = kBarBottom; break;
          default: *value = kBarTop; break;
        }
      }
    });
  }
  HRESULT STDMETHODCALLTYPE put_Position(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_RowIndex(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_RowIndex(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Protection(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Protection(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ShowPopup(VARIANT x, VARIANT y) override {
    return Run([&] {
      TTBBarRecord& r = Rec();
      if (r.Toolbar) return;
      const QPoint cursor = QCursor::pos();
      const int px = IsMissing(x) || !IsOrdinal(x) ? cursor.x() : static_cast<int>(ToLong(x));
      const int py = IsMissing(y) || !IsOrdinal(y) ? cursor.y() : static_cast<int>(ToLong(y));
      TTBCustomItem& root = Root();
      QMenu* menu = nullptr;
      if (auto* submenu = qobject_cast<TTBXSubmenuItem*>(&root)) {
        menu = submenu->Menu();
      } else {
        menu = new QMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        PresentItems(&root, menu);
      }
      menu->popup(QPoint(px, py));
    });
  }
  HRESULT STDMETHODCALLTYPE get_Top(INT* value) override { return GetGeometry(value, &QRect::top); }
  HRESULT STDMETHODCALLTYPE put_Top(INT value) override {
    return SetGeometry([&](QToolBar* t) { t->move(t->x(), value); }, true);
  }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] {
      TTBBarRecord& r = Rec();
      *value = !r.Toolbar ? kBarTypePopup : r.Toolbar->MenuBar() ? kBarTypeMenuBar : kBarTypeNormal;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    return Run([&] {
      TTBBarRecord& r = Rec();
      *value = vb(r.Toolbar ? r.Toolbar->Shown() : Root().Visible());
    });
  }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) override {
    return Run([&] { ToolbarOrFail()->setVisible(value != VARIANT_FALSE); });
  }
  HRESULT STDMETHODCALLTYPE get_Width(INT* value) override { return GetGeometry(value, &QRect::width); }
  HRESULT STDMETHODCALLTYPE put_Width(INT value) override {
    return SetGeometry([&](QToolBar* t) { t->resize(value, t->height()); }, true);
  }
  HRESULT STDMETHODCALLTYPE get_AdaptiveMenu(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AdaptiveMenu(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Id(INT*) override { return S_OK; }

 private:
  TTBBarRecord& Rec() const {
    if (!record_) failDeleted();
    return *record_;
  }
  TTBCustomItem& Root() const {
    TTBBarRecord& r = Rec();
    if (!r.Root) failDeleted();
    return *r.Root;
  }
  TTBXToolbar* ToolbarOrFail() const {
    TTBBarRecord& r = Rec();
    if (!r.Toolbar) Fail("The bar has no toolbar.");
    return r.Toolbar;
  }
  HRESULT GetGeometry(INT* value, int (QRect::*part)() const) {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] {
      TTBBarRecord& r = Rec();
      if (r.Toolbar) *value = (r.Toolbar->geometry().*part)();
    });
  }
  // Without toolbar, Height and Left are ignored and Top and Width fail.
  template <typename Apply>
  HRESULT SetGeometry(Apply apply, bool failWithoutToolbar) {
    return Run([&] {
      TTBBarRecord& r = Rec();
      if (r.Toolbar)
        apply(r.Toolbar.data());
      else if (failWithoutToolbar)
        Fail("The bar has no toolbar.");
    });
  }

  TTBBarRecordPtr record_;
  platform::ComPtr<IUnknown> owner_;
};

// The bar wrapper of a record: the cached one, or a new one.
IDispatch* barWrapper(const TTBBarRecordPtr& record, IUnknown* owner) {
  if (!record) return nullptr;
  if (record->CommandBar) return asDispatch(record->CommandBar);
  return new TCommandBar(record, owner);
}

// ---------------------------------------------------------------------------
// CommandBars over the toolbar manager.

class TCommandBars final : public TQmxDispObj<ICommandBars> {
 public:
  explicit TCommandBars(TQmxDispObjFactory* factory) : TQmxDispObj<ICommandBars>(factory, IID_ICommandBars) {}

  TTBManager* Manager() const { return ComponentAs<TTBManager>(); }

  HRESULT STDMETHODCALLTYPE get_ActionControl(IDispatch** value) override { return nullOut(value); }
  HRESULT STDMETHODCALLTYPE get_ActiveMenuBar(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBManager* m = Manager();
      TTBXToolbar* bar = m->MenuBar();
      if (bar) *value = barWrapper(m->Bars().RecordOf(bar->Items()), Self());
    });
  }
  HRESULT STDMETHODCALLTYPE Add(VARIANT Name, VARIANT Position, VARIANT MenuBar, VARIANT,
                                IDispatch** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    return Run([&] {
      TTBManager* m = Manager();
      // Conversions first, so a failing call leaves no toolbar behind.
      const QString caption = IsMissing(Name) ? QString() : ToText(Name);
      const long position = IsMissing(Position) ? kBarTop : ToLong(Position);
      const bool menuBar = IsMissing(MenuBar) ? false : ToBool(MenuBar);
      auto* toolbar = new TTBXToolbar(QString(), caption, m->Form());
      toolbar->SetMenuBar(menuBar);
      const char* dock = DockNameForPosition(position);
      int row = 0;
      if (dock) {
        for (TTBXToolbar* t : m->AllToolbars())
          if (t->CurrentDock() == m->Dock(dock)) row = std::max(row, t->DockRow() + 1);
      }
      toolbar->show();
      m->AddToolbar(toolbar, dock ? dock : "", row, 0);
      toolbar->setVisible(true);
      const int index = m->IndexOf(toolbar);
      *result = barWrapper(m->Bars().At(index), Self());
    });
  }
  HRESULT STDMETHODCALLTYPE get_Count(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] { *value = Manager()->Bars().Count(); });
  }
  HRESULT STDMETHODCALLTYPE get_DisplayTooltips(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_DisplayTooltips(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_DisplayKeysInTooltips(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_DisplayKeysInTooltips(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT, VARIANT, VARIANT, VARIANT, IDispatch** result) override {
    return nullOut(result);
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBManager* m = Manager();
      TTBBarList& bars = m->Bars();
      if (IsOrdinal(Index)) {
        const long index = ToLong(Index) - 1;
        if (index < 0 || index >= bars.Count()) FailListIndex(index);
        *value = barWrapper(bars.At(static_cast<int>(index)), Self());
      } else if (Index.vt == VT_BSTR || Index.vt == (VT_BSTR | VT_BYREF)) {
        const QString name = ToText(Index);
        for (int k = 0; k < bars.Count(); ++k) {
          const TTBBarRecordPtr& r = bars.At(k);
          QString component;
          if (r->Toolbar)
            component = r->Toolbar->objectName();
          else if (r->Root && r->Root->Action())
            component = r->Root->objectName();
          else
            continue;  // a menu without action has no name to match
          if (displayName(component).compare(name, Qt::CaseInsensitive) == 0) {
            *value = barWrapper(r, Self());
            return;
          }
        }
      } else {
        Fail("Invalid parameter type");
      }
    });
  }
  HRESULT STDMETHODCALLTYPE get_LargeButtons(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_LargeButtons(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_MenuAnimationStyle(LONG*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_MenuAnimationStyle(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_IdsString(INT, BSTR* name, INT*) override {
    if (name) *name = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_TmcGetName(INT, BSTR* name, INT*) override {
    if (name) *name = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AdaptiveMenus(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_AdaptiveMenus(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FindControls(VARIANT, VARIANT, VARIANT, VARIANT, IDispatch** result) override {
    return nullOut(result);
  }
  HRESULT STDMETHODCALLTYPE AddEx(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, IDispatch** result) override {
    return nullOut(result);
  }
  HRESULT STDMETHODCALLTYPE get_DisplayFonts(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_DisplayFonts(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_DisableCustomize(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_DisableCustomize(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_DisableAskAQuestionDropdown(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_DisableAskAQuestionDropdown(VARIANT_BOOL) override { return S_OK; }

 private:
  IUnknown* Self() { return static_cast<ICommandBars*>(this); }
  static HRESULT nullOut(IDispatch** value) {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
};

HRESULT TCommandBar::Delete() {
  return Run([&] {
    TTBBarRecord& r = Rec();
    platform::ComPtr<ICommandBars> owner;
    if (!owner_ || FAILED(owner_->QueryInterface(IID_ICommandBars, owner.putVoid())))
      Fail("The bar of a popup control cannot be deleted.");
    TTBManager* manager = static_cast<TCommandBars*>(owner.get())->Manager();
    QPointer<TTBXToolbar> toolbar = r.Toolbar;
    if (r.Root) manager->Bars().Unregister(r.Root);
    if (record_->CommandBar == static_cast<CommandBar*>(this)) record_->CommandBar = nullptr;
    record_.reset();
    delete toolbar.data();
  });
}

// ---------------------------------------------------------------------------
// The controls. Kind is the item class that the wrapper's members need; the
// combo box answers its inherited members without effect (Inert).

template <typename Interface>
class TCommandBarControlT : public TQmxDispObj<Interface> {
 public:
  using Base = TQmxDispObj<Interface>;

  HRESULT STDMETHODCALLTYPE get_BeginGroup(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    if (Inert()) return S_OK;
    return this->Run([&] {
      TTBCustomItem* item = Item();
      TTBCustomItem* parent = ParentOf(item);
      const int index = parent->IndexOf(item);
      *value = vb(index > 0 && qobject_cast<TTBSeparatorItem*>(parent->Items(index - 1)) != nullptr);
    });
  }
  HRESULT STDMETHODCALLTYPE put_BeginGroup(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_BuiltIn(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (Inert()) return S_OK;
    return this->Run([&] { *value = ToBstr(Item()->Caption()); });
  }
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR value) override {
    if (Inert()) return S_OK;
    return this->Run([&] { Item()->SetCaption(FromBstr(value)); });
  }
  HRESULT STDMETHODCALLTYPE get_Control(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Copy(VARIANT, VARIANT, IDispatch** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Delete(VARIANT) override {
    return this->Run([&] { DeleteItem(); });
  }
  HRESULT STDMETHODCALLTYPE get_DescriptionText(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (Inert()) return S_OK;
    return this->Run([&] {
      auto* action = dynamic_cast<qmx::QAction*>(Item()->Action());
      *value = ToBstr(action ? qstr(action->Description()) : QString());
    });
  }
  HRESULT STDMETHODCALLTYPE put_DescriptionText(BSTR value) override {
    if (Inert()) return S_OK;
    return this->Run([&] {
      if (auto* action = dynamic_cast<qmx::QAction*>(Item()->Action())) action->SetDescription(u16(FromBstr(value)));
    });
  }
  HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    if (Inert()) return S_OK;
    return this->Run([&] { *value = vb(Item()->Enabled()); });
  }
  HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL value) override {
    if (Inert()) return S_OK;
    return this->Run([&] { Item()->SetEnabled(value != VARIANT_FALSE); });
  }
  HRESULT STDMETHODCALLTYPE Execute() override {
    if (Inert()) return S_OK;
    return this->Run([&] { Item()->Click(); });
  }
  HRESULT STDMETHODCALLTYPE get_Height(INT* value) override { return Geometry(value, &QRect::height); }
  HRESULT STDMETHODCALLTYPE put_Height(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_HelpContextId(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    if (Inert()) return S_OK;
    return this->Run([&] { *value = Item()->HelpContext(); });
  }
  HRESULT STDMETHODCALLTYPE put_HelpContextId(INT value) override {
    if (Inert()) return S_OK;
    return this->Run([&] { Item()->SetHelpContext(value); });
  }
  HRESULT STDMETHODCALLTYPE get_HelpFile(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (Inert()) return S_OK;
    *value = ToBstr(qstr(Process().HelpFile));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HelpFile(BSTR value) override {
    if (Inert()) return S_OK;
    Process().HelpFile = u16(FromBstr(value));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Id(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    if (Inert()) return S_OK;
    auto* item = qobject_cast<TTBCustomItem*>(this->Component());
    if (item && item->Action()) *value = static_cast<INT>(item->Action()->CmdID());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Index(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    if (Inert()) return S_OK;
    return this->Run([&] {
      TTBCustomItem* item = Item();
      *value = ParentOf(item)->IndexOf(item) + 1;
    });
  }
  HRESULT STDMETHODCALLTYPE get_InstanceId(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    if (Inert()) return S_OK;
    *value = this->InstanceNumber();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Move(VARIANT, VARIANT, IDispatch** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Left(INT* value) override { return Geometry(value, &QRect::left); }
  HRESULT STDMETHODCALLTYPE get_OLEUsage(LONG* value) override {
    if (!value) return E_POINTER;
    *value = Inert() ? 0 : 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_OLEUsage(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_OnAction(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_OnAction(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Parameter(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (Inert()) return S_OK;
    return this->Run([&] {
      auto* action = dynamic_cast<qmx::QAction*>(Item()->Action());
      *value = ToBstr(action ? qstr(action->ExecuteURL()) : QString());
    });
  }
  HRESULT STDMETHODCALLTYPE put_Parameter(BSTR value) override {
    if (Inert()) return S_OK;
    return this->Run([&] {
      if (auto* action = dynamic_cast<qmx::QAction*>(Item()->Action())) action->SetExecuteURL(u16(FromBstr(value)));
    });
  }
  HRESULT STDMETHODCALLTYPE get_Priority(INT* value) override {
    if (!value) return E_POINTER;
    *value = Inert() ? 0 : 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Priority(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reset() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Tag(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (Inert()) return S_OK;
    *value = ToBstr(tag_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Tag(BSTR value) override {
    if (Inert()) return S_OK;
    tag_ = FromBstr(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_TooltipText(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (Inert()) return S_OK;
    return this->Run([&] { *value = ToBstr(Item()->Hint()); });
  }
  HRESULT STDMETHODCALLTYPE put_TooltipText(BSTR value) override {
    if (Inert()) return S_OK;
    return this->Run([&] { Item()->SetHint(FromBstr(value), false); });
  }
  HRESULT STDMETHODCALLTYPE get_Top(INT* value) override { return Geometry(value, &QRect::top); }
  HRESULT STDMETHODCALLTYPE get_Type(LONG* value) override {
    if (!value) return E_POINTER;
    *value = GetType();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Visible(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    if (Inert()) return S_OK;
    return this->Run([&] { *value = vb(Item()->Visible()); });
  }
  HRESULT STDMETHODCALLTYPE put_Visible(VARIANT_BOOL value) override {
    if (Inert()) return S_OK;
    return this->Run([&] { Item()->SetVisible(value != VARIANT_FALSE); });
  }
  HRESULT STDMETHODCALLTYPE get_Width(INT* value) override { return Geometry(value, &QRect::width); }
  HRESULT STDMETHODCALLTYPE put_Width(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_IsPriorityDropped(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OwnReserved1() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OwnReserved2() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OwnReserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OwnReserved4() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OwnReserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return S_OK; }

 protected:
  TCommandBarControlT(TQmxDispObjFactory* factory, const IID& iid) : Base(factory, iid) {}

  bool AnswersOwn(const IID& iid) const override { return iid == IID_CommandBarControl; }
  virtual long GetType() const { return kControlCustom; }
  virtual bool Inert() const { return false; }
  // The generic control takes its item out of the list and frees it.
  virtual void DeleteItem() {
    TTBCustomItem* item = Item();
    ParentOf(item);
    delete item;
  }

  // The wrapped item as the factory's component kind (invariant 2).
  TTBCustomItem* Item() const {
    QObject* component = this->Component();
    const QMetaObject* kind = this->Factory()->ComponentClass();
    for (const QMetaObject* m = component ? component->metaObject() : nullptr; m; m = m->superClass())
      if (m == kind) return static_cast<TTBCustomItem*>(component);
    Fail("Component is Invalid. One " + this->Factory()->ComponentClassName().toStdString() + " is expected.");
  }
  static TTBCustomItem* ParentOf(TTBCustomItem* item) {
    if (!item->Parent()) Fail("The control has no parent.");
    return item->Parent();
  }

 private:
  // The item's box in its bar's view: the toolbar's button, or the entry
  // of the menu.
  HRESULT Geometry(INT* value, int (QRect::*part)() const) {
    if (!value) return E_POINTER;
    *value = 0;
    if (Inert()) return S_OK;
    return this->Run([&] {
      TTBCustomItem* item = Item();
      TTBCustomItem* parent = ParentOf(item);
      QRect box;
      TTBBarRecord* record = parent->BarRecord();
      if (record && record->Toolbar) {
        if (QWidget* w = record->Toolbar->widgetForAction(item->QtAction())) box = w->geometry();
      } else if (auto* submenu = qobject_cast<TTBXSubmenuItem*>(parent)) {
        box = submenu->Menu()->actionGeometry(item->QtAction());
      }
      if (!box.isValid()) Fail("The control has no viewer in its bar.");
      *value = (box.*part)();
    });
  }

  QString tag_;
};

class TCommandBarControl final : public TCommandBarControlT<CommandBarControl> {
 public:
  explicit TCommandBarControl(TQmxDispObjFactory* factory)
      : TCommandBarControlT<CommandBarControl>(factory, IID_CommandBarControl) {}
};

class TCommandBarButton final : public TCommandBarControlT<ICommandBarButton> {
 public:
  explicit TCommandBarButton(TQmxDispObjFactory* factory)
      : TCommandBarControlT<ICommandBarButton>(factory, IID_ICommandBarButton) {}

  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE get_BuiltInFace(VARIANT_BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_BuiltInFace(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CopyFace() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_FaceId(INT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE put_FaceId(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PasteFace() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_ShortcutText(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      TTBCustomItem* item = Item();
      const qsizetype tab = item->Caption().indexOf(QLatin1Char('\t'));
      *value = ToBstr(tab >= 0 ? item->Caption().mid(tab + 1) : qstr(qmx::ShortCutToText(item->ShortCut())));
    });
  }
  HRESULT STDMETHODCALLTYPE put_ShortcutText(BSTR value) override {
    return Run([&] { Item()->SetShortCut(TextToShortCut(FromBstr(value)), false); });
  }
  HRESULT STDMETHODCALLTYPE get_State(LONG* value) override {
    if (!value) return E_POINTER;
    *value = kButtonUp;
    return Run([&] { *value = Item()->Checked() ? kButtonDown : kButtonUp; });
  }
  HRESULT STDMETHODCALLTYPE put_State(LONG value) override {
    return Run([&] {
      if (value == kButtonDown)
        Item()->SetChecked(true);
      else if (value == kButtonUp)
        Item()->SetChecked(false);
    });
  }
  HRESULT STDMETHODCALLTYPE get_Style(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] {
      switch (Item()->DisplayMode()) {
        case TTBItemDisplayMode::nbdmDefault: *value = kButtonIcon; break;
        case TTBItemDisplayMode::nbdmTextOnly:
        case TTBItemDisplayMode::nbdmTextOnlyInMenus: *value = kButtonCaption; break;
        case TTBItemDisplayMode::nbdmImageAndText: *value = kButtonIconAndCaption; break;
      }
    });
  }
  HRESULT STDMETHODCALLTYPE put_Style(LONG value) override {
    return Run([&] {
      TTBItemDisplayMode mode = TTBItemDisplayMode::nbdmDefault;
      if (value == kButtonCaption || value == kButtonWrapCaption)
        mode = TTBItemDisplayMode::nbdmTextOnly;
      else if (value == kButtonIconAndCaption || value == kButtonIconAndWrapCaption ||
               value == kButtonIconAndCaptionBelow)
        mode = TTBItemDisplayMode::nbdmImageAndText;
      Item()->SetDisplayMode(mode);
    });
  }
  HRESULT STDMETHODCALLTYPE get_HyperlinkType(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HyperlinkType(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Picture(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Picture(IDispatch*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Mask(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Mask(IDispatch*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Copy(VARIANT, VARIANT, IDispatch** result) override {
    if (!result) return E_POINTER;
    *result = nullptr;
    return S_OK;
  }

 protected:
  long GetType() const override { return kControlButton; }
  void DeleteItem() override {}
};

class TCommandBarPopup final : public TCommandBarControlT<CommandBarPopup> {
 public:
  explicit TCommandBarPopup(TQmxDispObjFactory* factory)
      : TCommandBarControlT<CommandBarPopup>(factory, IID_CommandBarPopup) {}

  HRESULT STDMETHODCALLTYPE get_CommandBar(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] { *value = Bar(); });
  }
  HRESULT STDMETHODCALLTYPE get_Controls(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] {
      platform::ComPtr<IDispatch> bar = platform::ComPtr<IDispatch>::adopt(Bar());
      if (!bar) return;
      platform::ComPtr<CommandBar> typed;
      if (SUCCEEDED(bar->QueryInterface(IID_CommandBar, typed.putVoid())) && typed) {
        const HRESULT hr = typed->get_Controls(value);
        if (FAILED(hr)) Fail("The bar has no controls.");
      }
    });
  }
  HRESULT STDMETHODCALLTYPE get_OLEMenuGroup(LONG* value) override {
    if (!value) return E_POINTER;
    *value = -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_OLEMenuGroup(LONG) override { return S_OK; }

 protected:
  long GetType() const override { return kControlPopup; }

 private:
  IDispatch* Bar() const {
    TTBBarRecord* record = Item()->BarRecord();
    if (!record) return nullptr;
    return barWrapper(record->shared_from_this(), nullptr);
  }
};

class TCommandBarComboBox final : public TCommandBarControlT<ICommandBarComboBox> {
 public:
  explicit TCommandBarComboBox(TQmxDispObjFactory* factory)
      : TCommandBarControlT<ICommandBarComboBox>(factory, IID_ICommandBarComboBox) {}

  HRESULT STDMETHODCALLTYPE AddItem(BSTR Text, VARIANT Index) override {
    return Run([&] {
      TTBXComboBoxItem* combo = Combo();
      const long index = ToLong(Index);
      if (index < 0 || index > combo->Strings().size()) FailListIndex(index);
      combo->Strings().insert(index, FromBstr(Text));
      combo->StringsChanged();
    });
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    return Run([&] {
      Combo()->Strings().clear();
      Combo()->StringsChanged();
    });
  }
  HRESULT STDMETHODCALLTYPE get_DropDownLines(INT* value) override { return Fixed(value, 0); }
  HRESULT STDMETHODCALLTYPE put_DropDownLines(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_DropDownWidth(INT* value) override { return Fixed(value, -1); }
  HRESULT STDMETHODCALLTYPE put_DropDownWidth(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_List(INT Index, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] { *value = ToBstr(Combo()->Strings().at(CheckedIndex(Index))); });
  }
  HRESULT STDMETHODCALLTYPE put_List(INT Index, BSTR value) override {
    return Run([&] {
      const int at = CheckedIndex(Index);
      Combo()->Strings()[at] = FromBstr(value);
      Combo()->StringsChanged();
    });
  }
  HRESULT STDMETHODCALLTYPE get_ListCount(INT* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return Run([&] { *value = static_cast<INT>(Combo()->Strings().size()); });
  }
  HRESULT STDMETHODCALLTYPE get_ListHeaderCount(INT* value) override { return Fixed(value, -1); }
  HRESULT STDMETHODCALLTYPE put_ListHeaderCount(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_ListIndex(INT* value) override { return Fixed(value, 0); }
  HRESULT STDMETHODCALLTYPE put_ListIndex(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveItem(INT Index) override {
    return Run([&] {
      const int at = CheckedIndex(Index);
      Combo()->Strings().removeAt(at);
      Combo()->StringsChanged();
    });
  }
  HRESULT STDMETHODCALLTYPE get_Style(LONG* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Style(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    return Run([&] { *value = ToBstr(Combo()->Text()); });
  }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR value) override {
    return Run([&] { Combo()->SetText(FromBstr(value)); });
  }

 protected:
  long GetType() const override { return kControlComboBox; }
  bool Inert() const override { return true; }
  void DeleteItem() override {}

 private:
  TTBXComboBoxItem* Combo() const { return static_cast<TTBXComboBoxItem*>(Item()); }
  // Index counts from 1; the list's index error outside 1..ListCount.
  int CheckedIndex(INT index) const {
    const int at = index - 1;
    if (at < 0 || at >= Combo()->Strings().size()) FailListIndex(at);
    return at;
  }
  static HRESULT Fixed(INT* value, INT fixed) {
    if (!value) return E_POINTER;
    *value = fixed;
    return S_OK;
  }
};

// ---------------------------------------------------------------------------
// Creation and registration.

template <typename Wrapper, typename Interface>
HRESULT createWrapper(TQmxDispObjFactory* factory, QObject* component, IUnknown** out) {
  *out = nullptr;
  auto* wrapper = new Wrapper(factory);
  IUnknown* unknown = static_cast<Interface*>(wrapper);
  const std::u16string source = factory->ProgID();
  const HRESULT hr = Guard(source, factory->DispatchIID(), [&] { wrapper->Initialize(component); });
  if (FAILED(hr)) {
    unknown->Release();
    return hr;
  }
  *out = unknown;
  return S_OK;
}

struct Registration {
  std::vector<std::unique_ptr<TQmxDispObjFactory>> factories;
  std::vector<DWORD> cookies;
};
Registration& registration() {
  static Registration r;
  return r;
}

// The class objects that clients create the five classes through.
template <int Index>
HRESULT createThroughClassObject(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  auto& factories = registration().factories;
  if (factories.size() <= static_cast<std::size_t>(Index)) return E_UNEXPECTED;
  platform::ComPtr<IUnknown> object;
  const HRESULT hr = factories[Index]->CreateWrapper(nullptr, object.put());
  if (FAILED(hr)) return hr;
  return object->QueryInterface(iid, out);
}

}  // namespace

void RegisterCommandBarClasses() {
  Registration& r = registration();
  if (!r.factories.empty()) return;
  r.factories.push_back(std::make_unique<TQmxDispObjFactory>(
      "TCommandBars", &createWrapper<TCommandBars, ICommandBars>, &TTBManager::staticMetaObject,
      CLSID_CommandBars, IID_ICommandBars, IID_CommandBarsEventsSource,
      [] { return new TTBManager(nullptr); }));
  r.factories.push_back(std::make_unique<TQmxDispObjFactory>(
      "TCommandBarControl", &createWrapper<TCommandBarControl, CommandBarControl>, &TTBCustomItem::staticMetaObject,
      IID_CommandBarControl, IID_CommandBarControl, GUID_NULL, [] { return new TTBCustomItem(); }));
  r.factories.push_back(std::make_unique<TQmxDispObjFactory>(
      "TCommandBarComboBox", &createWrapper<TCommandBarComboBox, ICommandBarComboBox>,
      &TTBXComboBoxItem::staticMetaObject, CLSID_CommandBarComboBox, IID_ICommandBarComboBox,
      IID_CommandBarButtonEventsSource, [] { return new TTBXComboBoxItem(); }));
  r.factories.push_back(std::make_unique<TQmxDispObjFactory>(
      "TCommandBarButton", &createWrapper<TCommandBarButton, ICommandBarButton>, &TTBXItem::staticMetaObject,
      CLSID_CommandBarButton, IID_ICommandBarButton, IID_CommandBarButtonEventsSource,
      [] { return new TTBXItem(); }));
  r.factories.push_back(std::make_unique<TQmxDispObjFactory>(
      "TCommandBarPopup", &createWrapper<TCommandBarPopup, CommandBarPopup>, &TTBXSubmenuItem::staticMetaObject,
      IID_CommandBarPopup, IID_CommandBarPopup, GUID_NULL, [] { return new TTBXSubmenuItem(); }));
  const platform::CreateFunction creators[] = {&createThroughClassObject<0>, &createThroughClassObject<1>,
                                               &createThroughClassObject<2>, &createThroughClassObject<3>,
                                               &createThroughClassObject<4>};
  for (std::size_t k = 0; k < r.factories.size(); ++k) {
    RegisterFactory(r.factories[k].get());
    platform::ComPtr<IClassFactory> classObject;
    DWORD cookie = 0;
    if (SUCCEEDED(platform::createClassFactory(creators[k], classObject.put())) &&
        SUCCEEDED(CoRegisterClassObject(r.factories[k]->ClassID(), classObject.get(), CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie)))
      r.cookies.push_back(cookie);
  }
}

void UnregisterCommandBarClasses() {
  Registration& r = registration();
  for (DWORD cookie : r.cookies) CoRevokeClassObject(cookie);
  r.cookies.clear();
  for (auto& f : r.factories) UnregisterFactory(f.get());
  r.factories.clear();
}

std::vector<TQmxDispObjFactory*> CommandBarFactories() {
  std::vector<TQmxDispObjFactory*> out;
  for (auto& f : registration().factories) out.push_back(f.get());
  return out;
}

qmx::TShortCut TextToShortCut(const QString& text) {
  QString rest = text.trimmed();
  qmx::TShortCut modifiers = 0;
  const std::pair<const char*, qmx::TShortCut> kPrefixes[] = {
      {"Shift+", qmx::scShift}, {"Ctrl+", qmx::scCtrl}, {"Alt+", qmx::scAlt}};
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, bit] : kPrefixes) {
      if (rest.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
        rest = rest.mid(static_cast<qsizetype>(std::char_traits<char>::length(prefix)));
        modifiers |= bit;
        found = true;
      }
    }
  }
  if (rest.isEmpty()) return 0;
  for (unsigned key = 1; key < 0x100; ++key) {
    const QString name = qstr(qmx::ShortCutToText(static_cast<qmx::TShortCut>(key)));
    if (!name.isEmpty() && name.compare(rest, Qt::CaseInsensitive) == 0)
      return static_cast<qmx::TShortCut>(key | modifiers);
  }
  return 0;
}

}  // namespace shell::toolbars
