// The command-bar object model, driven late-bound through the generic
// IDispatch of the shared type library, as macros and cores drive it.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "shell/toolbars/automation/tests/bars_form.h"

namespace shell::toolbars {
namespace {

using bars_testing::BarsForm;
using platform::ComPtr;
using platform::Variant;
using qmxlib::CommandBarControls;
using qmxlib::ICommandBarComboBox;
using qmxlib::ICommandBars;

QString DockOf(const TTBXToolbar* t) { return t->CurrentDock() ? t->CurrentDock()->objectName() : QString(); }

VARIANT I4(LONG v) { return platform::makeI4(v); }
VARIANT Str(const char16_t* text) { return platform::makeBstr(text); }
VARIANT Bool(bool v) {
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_BOOL;
  out.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return out;
}
VARIANT Date(double v) {
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_DATE;
  out.date = v;
  return out;
}

// Calls a member by name with the arguments first to last (they are
// cleared afterwards); the result lands in *result.
HRESULT Call(IDispatch* target, const char16_t* name, WORD flags, std::vector<VARIANT> args, Variant* result) {
  DISPID id = 0;
  LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
  HRESULT hr = target->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
  if (SUCCEEDED(hr)) hr = platform::invokeByDispid(target, id, flags, args.data(), static_cast<UINT>(args.size()),
                                                  result ? result->get() : nullptr);
  for (VARIANT& v : args) VariantClear(&v);
  return hr;
}

Variant Get(IDispatch* target, const char16_t* name, std::vector<VARIANT> args = {}) {
  Variant out;
  EXPECT_EQ(Call(target, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, std::move(args), &out), S_OK) << "get";
  return out;
}
HRESULT Put(IDispatch* target, const char16_t* name, VARIANT value) {
  return Call(target, name, DISPATCH_PROPERTYPUT, {value}, nullptr);
}
ComPtr<IDispatch> Obj(const Variant& v) {
  return v.get()->vt == VT_DISPATCH ? ComPtr<IDispatch>(v.get()->pdispVal) : ComPtr<IDispatch>();
}
LONG Int(const Variant& v) {
  Variant out;
  if (FAILED(VariantChangeType(out.get(), v.get(), 0, VT_I4))) return -99999;
  return out.get()->lVal;
}
std::u16string Text(const Variant& v) {
  if (v.get()->vt != VT_BSTR || !v.get()->bstrVal) return {};
  return std::u16string(v.get()->bstrVal, SysStringLen(v.get()->bstrVal));
}

// The description and source of the thread's error information.
std::pair<std::u16string, std::u16string> TakeError() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) != S_OK || !info) return {};
  BSTR description = nullptr, source = nullptr;
  info->GetDescription(&description);
  info->GetSource(&source);
  std::pair<std::u16string, std::u16string> out{description ? description : u"", source ? source : u""};
  SysFreeString(description);
  SysFreeString(source);
  return out;
}

class CommandBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Process().TypeLib) << "the office module's type library did not load";
    bars = Obj(Variant(AutomationVariant(f.manager)));
    ASSERT_TRUE(bars);
  }
  static Variant AutomationVariant(QObject* component) {
    Variant v;
    v.get()->vt = VT_DISPATCH;
    v.get()->pdispVal = AutomationDispatch(component);
    return v;
  }
  ComPtr<IDispatch> Bar(std::vector<VARIANT> index) { return Obj(Get(bars.get(), u"Item", std::move(index))); }
  ComPtr<IDispatch> Control(QObject* item) { return Obj(AutomationVariant(item)); }
  LONG Count() { return Int(Get(bars.get(), u"Count")); }

  BarsForm f;
  ComPtr<IDispatch> bars;
};

TEST_F(CommandBarsTest, WrappersFollowTheItemKindAndAreSharedWhileHeld) {
  auto* separator = f.standard->Items()->Items(1);
  struct Case {
    QObject* item;
    LONG type;
    const IID* iid;
  } cases[] = {
      {f.file, 10, &qmxlib::IID_CommandBarPopup},
      {f.newButton, 1, &qmxlib::IID_ICommandBarButton},
      {f.combo, 4, &qmxlib::IID_ICommandBarComboBox},
      {separator, 0, &qmxlib::IID_CommandBarControl},
  };
  for (const Case& c : cases) {
    ComPtr<IDispatch> control = Control(c.item);
    ASSERT_TRUE(control);
    EXPECT_EQ(Int(Get(control.get(), u"Type")), c.type);
    ComPtr<IUnknown> typed;
    EXPECT_EQ(control->QueryInterface(*c.iid, typed.putVoid()), S_OK);
    ComPtr<IDispatch> again = Control(c.item);
    EXPECT_EQ(again.get(), control.get());
  }
}

TEST_F(CommandBarsTest, ControlOfAFreedItemFailsWhereItNeedsTheItem) {
  auto* item = new TTBCustomItem(f.standard->Items());
  item->SetCaption("Temporary");
  f.standard->Items()->Add(item);
  ComPtr<IDispatch> control = Control(item);
  ASSERT_TRUE(control);
  EXPECT_EQ(Text(Get(control.get(), u"Caption")), u"Temporary");
  EXPECT_NE(Int(Get(control.get(), u"Creator")), 0);
  delete item;
  Variant out;
  EXPECT_EQ(Call(control.get(), u"Caption", DISPATCH_PROPERTYGET, {}, &out), DISP_E_EXCEPTION);
  // Through the early-bound interface the code and error information show.
  ComPtr<qmxlib::CommandBarControl> early;
  ASSERT_EQ(control->QueryInterface(qmxlib::IID_CommandBarControl, early.putVoid()), S_OK);
  BSTR caption = nullptr;
  EXPECT_EQ(early->get_Caption(&caption), E_UNEXPECTED);
  const auto [description, source] = TakeError();
  EXPECT_EQ(description, u"Component is Invalid. One TTBCustomItem is expected.");
  EXPECT_EQ(source, u"zyd.CommandBarControl");
  EXPECT_EQ(Get(control.get(), u"Application").get()->vt, VT_DISPATCH);
  EXPECT_EQ(Int(Get(control.get(), u"Creator")), 0);
  EXPECT_EQ(Get(control.get(), u"Description").get()->vt, VT_BSTR);
  INT id = 7;
  EXPECT_EQ(early->get_Id(&id), S_OK);
  EXPECT_EQ(id, 0);
}

TEST_F(CommandBarsTest, CreatorAndInstanceIdAreStableCounterNumbers) {
  ComPtr<IDispatch> a = Control(f.newButton);
  ComPtr<IDispatch> b = Control(f.tables->Items()->Items(0));
  const LONG formNumber = Int(Get(bars.get(), u"Creator"));
  EXPECT_GT(formNumber, 0);
  EXPECT_EQ(Int(Get(bars.get(), u"Creator")), formNumber);
  ComPtr<IDispatch> popup = Control(f.file);
  const LONG first = Int(Get(popup.get(), u"InstanceId"));
  EXPECT_EQ(Int(Get(popup.get(), u"InstanceId")), first);
  EXPECT_NE(Int(Get(Control(f.file->Items(0)).get(), u"InstanceId")), first);
  // Small counter numbers, not addresses cut to 32 bits.
  EXPECT_LT(first, 1 << 20);
}

TEST_F(CommandBarsTest, CountItemAndNames) {
  // Three toolbars plus the two second-level shortcut submenus.
  EXPECT_EQ(Count(), 5);
  ComPtr<IDispatch> first = Bar({I4(1)});
  ASSERT_TRUE(first);
  EXPECT_EQ(Text(Get(first.get(), u"Name")), u"Menu Bar");
  ComPtr<IDispatch> standard = Bar({Str(u"standard")});
  ASSERT_TRUE(standard);
  EXPECT_EQ(Bar({Str(u"Standard")}).get(), standard.get());
  EXPECT_EQ(Bar({I4(2)}).get(), standard.get());
  EXPECT_EQ(Text(Get(Bar({Str(u"Tables And Borders")}).get(), u"NameLocal")), u"Tables and Borders");

  Variant none;
  EXPECT_EQ(Call(bars.get(), u"Item", DISPATCH_PROPERTYGET, {Str(u"No Such Bar")}, &none), S_OK);
  EXPECT_EQ(none.get()->vt == VT_EMPTY || (none.get()->vt == VT_DISPATCH && !none.get()->pdispVal), true);

  ComPtr<ICommandBars> early;
  ASSERT_EQ(bars->QueryInterface(qmxlib::IID_ICommandBars, early.putVoid()), S_OK);
  struct Bad {
    VARIANT index;
    const char16_t* message;
  } bad[] = {{I4(0), u"List index out of bounds (-1)"},
             {I4(6), u"List index out of bounds (5)"},
             {Date(45000.0), u"Invalid parameter type"}};
  for (Bad& b : bad) {
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(early->get_Item(b.index, &out), E_UNEXPECTED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(TakeError().first, b.message);
    VariantClear(&b.index);
  }
}

TEST_F(CommandBarsTest, ActiveMenuBarAndTheNullMembers) {
  ComPtr<IDispatch> menu = Obj(Get(bars.get(), u"ActiveMenuBar"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu.get(), Bar({I4(1)}).get());
  ComPtr<ICommandBars> early;
  ASSERT_EQ(bars->QueryInterface(qmxlib::IID_ICommandBars, early.putVoid()), S_OK);
  VARIANT missing;
  VariantInit(&missing);
  IDispatch* out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(early->FindControl(missing, missing, missing, missing, &out), S_OK);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(early->FindControls(missing, missing, missing, missing, &out), S_OK);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(early->AddEx(missing, missing, missing, missing, missing, &out), S_OK);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(early->get_ActionControl(&out), S_OK);
  EXPECT_EQ(out, nullptr);
  IUnknown* e = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(early->get_NewEnum_(&e), S_OK);
  EXPECT_EQ(e, nullptr);
}

TEST_F(CommandBarsTest, AddDocksOrFloatsByPosition) {
  struct Case {
    LONG position;
    LONG expected;
    const char* dock;  // null: floating
  } cases[] = {{0, 0, "tdLeft"}, {1, 1, "tdTop"}, {2, 2, "tdRight"}, {3, 3, "tdBottom"}, {4, 4, nullptr},
               {5, 4, nullptr}};
  LONG count = Count();
  for (const Case& c : cases) {
    ComPtr<IDispatch> bar = Obj(Get(bars.get(), u"Add", {Str(u"Mine"), I4(c.position), Bool(false)}));
    ASSERT_TRUE(bar);
    EXPECT_EQ(Count(), ++count);
    EXPECT_EQ(Text(Get(bar.get(), u"NameLocal")), u"Mine");
    EXPECT_EQ(Int(Get(bar.get(), u"Position")), c.expected) << c.position;
    EXPECT_EQ(Get(bar.get(), u"Visible").get()->boolVal, VARIANT_TRUE);
    TTBXToolbar* made = f.manager->AllToolbars().back();
    EXPECT_EQ(made->windowTitle(), "Mine");
    if (c.dock)
      EXPECT_EQ(DockOf(made), c.dock);
    else
      EXPECT_TRUE(made->Floating());
  }
}

TEST_F(CommandBarsTest, BarNamePositionTypeAndPopup) {
  ComPtr<IDispatch> standard = Bar({Str(u"Standard")});
  ASSERT_EQ(Put(standard.get(), u"Name", Str(u"My Standard")), S_OK);
  EXPECT_EQ(f.standard->windowTitle(), "My Standard");
  EXPECT_EQ(Text(Get(standard.get(), u"Name")), u"Standard");

  ComPtr<IDispatch> tables = Bar({Str(u"Tables And Borders")});
  EXPECT_EQ(Int(Get(tables.get(), u"Position")), 0);
  f.manager->FloatToolbar(f.tables, QPoint(40, 40));
  EXPECT_EQ(Int(Get(tables.get(), u"Position")), 4);
  ComPtr<IDispatch> menu = Bar({I4(1)});
  EXPECT_EQ(Int(Get(menu.get(), u"Position")), 6);
  EXPECT_EQ(Int(Get(menu.get(), u"Type")), 1);
  ComPtr<IDispatch> text = Bar({I4(4)});
  EXPECT_EQ(Int(Get(text.get(), u"Position")), 5);
  EXPECT_EQ(Int(Get(text.get(), u"Type")), 2);
  EXPECT_EQ(Text(Get(text.get(), u"Name")), u"Text");

  // A shortcut menu opens at the mouse; a toolbar ignores the call.
  QCursor::setPos(120, 130);
  EXPECT_EQ(Call(standard.get(), u"ShowPopup", DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_FALSE(f.textMenu->Menu()->isVisible());
  const QPoint mouse = QCursor::pos();
  EXPECT_EQ(Call(text.get(), u"ShowPopup", DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_TRUE(f.textMenu->Menu()->isVisible());
  EXPECT_EQ(f.textMenu->Menu()->geometry().topLeft(), mouse);
  f.textMenu->Menu()->hide();
  // Given a point, it opens there.
  EXPECT_EQ(Call(text.get(), u"ShowPopup", DISPATCH_METHOD, {I4(200), I4(210)}, nullptr), S_OK);
  EXPECT_EQ(f.textMenu->Menu()->geometry().topLeft(), QPoint(200, 210));
  f.textMenu->Menu()->hide();
}

TEST_F(CommandBarsTest, DeleteRemovesTheBarOnce) {
  const LONG count = Count();
  ComPtr<IDispatch> tables = Bar({Str(u"Tables And Borders")});
  QPointer<TTBXToolbar> toolbar = f.tables;
  EXPECT_EQ(Call(tables.get(), u"Delete", DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_EQ(Count(), count - 1);
  EXPECT_TRUE(toolbar.isNull());
  EXPECT_NE(Call(tables.get(), u"Delete", DISPATCH_METHOD, {}, nullptr), S_OK);
  Variant name;
  EXPECT_NE(Call(tables.get(), u"Name", DISPATCH_PROPERTYGET, {}, &name), S_OK);
}

TEST_F(CommandBarsTest, ControlsCountItemAndAdd) {
  ComPtr<IDispatch> standard = Bar({Str(u"Standard")});
  ComPtr<IDispatch> controls = Obj(Get(standard.get(), u"Controls"));
  ASSERT_TRUE(controls);
  EXPECT_EQ(Obj(Get(standard.get(), u"Controls")).get(), controls.get());
  EXPECT_EQ(Int(Get(controls.get(), u"Count")), 4);  // separators count
  EXPECT_EQ(Text(Get(Obj(Get(controls.get(), u"Item", {I4(1)})).get(), u"Caption")), u"New");

  ComPtr<IDispatch> menuControls = Obj(Get(Bar({I4(1)}).get(), u"Controls"));
  EXPECT_TRUE(Obj(Get(menuControls.get(), u"Item", {Str(u"&file")})));
  Variant none;
  EXPECT_EQ(Call(menuControls.get(), u"Item", DISPATCH_PROPERTYGET, {Str(u"File")}, &none), S_OK);
  EXPECT_FALSE(Obj(none));

  ComPtr<IDispatch> popup = Obj(Get(controls.get(), u"Add", {I4(10), I4(0), Str(u""), I4(0)}));
  ASSERT_TRUE(popup);
  EXPECT_EQ(Int(Get(popup.get(), u"Type")), 10);
  EXPECT_TRUE(qobject_cast<TTBXSubmenuItem*>(f.standard->Items()->Items(0)));
  ComPtr<IDispatch> popupBar = Obj(Get(popup.get(), u"CommandBar"));
  ASSERT_TRUE(popupBar);
  EXPECT_EQ(Obj(Get(popup.get(), u"CommandBar")).get(), popupBar.get());
  EXPECT_EQ(Int(Get(popupBar.get(), u"Type")), 2);
  EXPECT_NE(Call(popupBar.get(), u"Delete", DISPATCH_METHOD, {}, nullptr), S_OK);

  const LONG count = Int(Get(controls.get(), u"Count"));
  ComPtr<IDispatch> plain = Obj(Get(controls.get(), u"Add", {I4(1), I4(0), Str(u""), I4(count)}));
  ASSERT_TRUE(plain);
  EXPECT_EQ(Int(Get(plain.get(), u"Type")), 0);
  EXPECT_EQ(f.standard->Items()->Count(), count + 1);
  EXPECT_EQ(Int(Get(plain.get(), u"Index")), count + 1);
}

TEST_F(CommandBarsTest, FailingAddLeavesNothingBehind) {
  ComPtr<CommandBarControls> controls;
  ComPtr<IDispatch> d = Obj(Get(Bar({Str(u"Standard")}).get(), u"Controls"));
  ASSERT_EQ(d->QueryInterface(qmxlib::IID_CommandBarControls, controls.putVoid()), S_OK);
  const int before = f.standard->Items()->Count();
  const int children = static_cast<int>(f.standard->Items()->children().size());
  VARIANT type = I4(1), missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  struct Case {
    VARIANT before;
  } cases[] = {{missing}, {I4(-1)}, {I4(before + 1)}};
  for (Case& c : cases) {
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(controls->Add(type, missing, missing, c.before, missing, &out), E_UNEXPECTED);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(f.standard->Items()->Count(), before);
    EXPECT_EQ(static_cast<int>(f.standard->Items()->children().size()), children);
  }
}

TEST_F(CommandBarsTest, ControlMembers) {
  ComPtr<IDispatch> controls = Obj(Get(Bar({Str(u"Standard")}).get(), u"Controls"));
  ComPtr<IDispatch> first = Obj(Get(controls.get(), u"Item", {I4(1)}));
  ComPtr<IDispatch> afterSeparator = Obj(Get(controls.get(), u"Item", {I4(3)}));
  EXPECT_EQ(Get(first.get(), u"BeginGroup").get()->boolVal, VARIANT_FALSE);
  EXPECT_EQ(Get(afterSeparator.get(), u"BeginGroup").get()->boolVal, VARIANT_TRUE);

  qmx::QAction action;
  action.SetCmdID(101);
  action.SetDescription(u"Opens a file");
  f.openButton->SetAction(&action);
  EXPECT_EQ(Int(Get(afterSeparator.get(), u"Id")), 101);
  EXPECT_EQ(Text(Get(afterSeparator.get(), u"DescriptionText")), u"Opens a file");
  EXPECT_EQ(Text(Get(first.get(), u"Parameter")), u"");
  EXPECT_EQ(Text(Get(first.get(), u"DescriptionText")), u"");
  EXPECT_EQ(Int(Get(first.get(), u"Id")), 0);
  f.openButton->SetAction(nullptr);

  // Tag lives with the wrapper.
  auto* item = new TTBCustomItem(f.standard->Items());
  f.standard->Items()->Add(item);
  {
    ComPtr<IDispatch> control = Control(item);
    EXPECT_EQ(Text(Get(control.get(), u"Tag")), u"");
    ASSERT_EQ(Put(control.get(), u"Tag", Str(u"mine")), S_OK);
    EXPECT_EQ(Text(Get(control.get(), u"Tag")), u"mine");
    EXPECT_EQ(Text(Get(Control(item).get(), u"Tag")), u"mine");
  }
  EXPECT_EQ(Text(Get(Control(item).get(), u"Tag")), u"");

  // The viewer's box in the toolbar.
  EXPECT_GT(Int(Get(first.get(), u"Width")), 0);
  EXPECT_GT(Int(Get(first.get(), u"Height")), 0);

  // Delete frees the item.
  QPointer<TTBCustomItem> watched = item;
  ComPtr<IDispatch> doomed = Control(item);
  EXPECT_EQ(Call(doomed.get(), u"Delete", DISPATCH_METHOD, {}, nullptr), S_OK);
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(f.standard->Items()->Count(), 4);
}

TEST_F(CommandBarsTest, ButtonStateStyleAndShortcut) {
  ComPtr<IDispatch> button = Control(f.newButton);
  f.newButton->SetChecked(true);
  EXPECT_EQ(Int(Get(button.get(), u"State")), -1);
  EXPECT_EQ(Put(button.get(), u"State", I4(2)), S_OK);
  EXPECT_TRUE(f.newButton->Checked());
  EXPECT_EQ(Put(button.get(), u"State", I4(0)), S_OK);
  EXPECT_FALSE(f.newButton->Checked());

  struct StyleCase {
    LONG put, get;
  } styles[] = {{15, 1}, {2, 2}, {14, 2}, {3, 3}, {7, 3}, {11, 3}, {0, 1}, {99, 1}};
  for (const StyleCase& c : styles) {
    EXPECT_EQ(Put(button.get(), u"Style", I4(c.put)), S_OK);
    EXPECT_EQ(Int(Get(button.get(), u"Style")), c.get) << c.put;
  }

  f.newButton->SetCaption("New\tCtrl+N");
  f.newButton->SetShortCut(qmx::scCtrl | 'M');
  EXPECT_EQ(Text(Get(button.get(), u"ShortcutText")), u"Ctrl+N");
  f.newButton->SetCaption("New");
  EXPECT_EQ(Text(Get(button.get(), u"ShortcutText")), u"Ctrl+M");
  EXPECT_EQ(Put(button.get(), u"ShortcutText", Str(u"Shift+F3")), S_OK);
  EXPECT_EQ(f.newButton->ShortCut(), qmx::scShift | 0x72);
  EXPECT_EQ(Put(button.get(), u"ShortcutText", Str(u"nonsense")), S_OK);
  EXPECT_EQ(f.newButton->ShortCut(), 0);
}

TEST_F(CommandBarsTest, ComboListMembers) {
  ComPtr<IDispatch> combo = Control(f.combo);
  ComPtr<ICommandBarComboBox> early;
  ASSERT_EQ(combo->QueryInterface(qmxlib::IID_ICommandBarComboBox, early.putVoid()), S_OK);
  EXPECT_EQ(Call(combo.get(), u"AddItem", DISPATCH_METHOD, {Str(u"A"), I4(0)}, nullptr), S_OK);
  EXPECT_EQ(Call(combo.get(), u"AddItem", DISPATCH_METHOD, {Str(u"B"), I4(0)}, nullptr), S_OK);
  EXPECT_EQ(f.combo->Strings(), QStringList({"B", "A"}));
  EXPECT_EQ(Text(Get(combo.get(), u"List", {I4(1)})), u"B");
  EXPECT_EQ(Call(combo.get(), u"RemoveItem", DISPATCH_METHOD, {I4(2)}, nullptr), S_OK);
  EXPECT_EQ(f.combo->Strings(), QStringList({"B"}));
  EXPECT_EQ(early->RemoveItem(5), E_UNEXPECTED);
  VARIANT missing;
  VariantInit(&missing);
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  BSTR text = SysAllocString(u"C");
  EXPECT_EQ(early->AddItem(text, missing), E_UNEXPECTED);
  SysFreeString(text);
  EXPECT_EQ(f.combo->Strings(), QStringList({"B"}));
  // The inherited members answer without effect.
  BSTR caption = SysAllocString(u"X");
  EXPECT_EQ(early->put_Caption(caption), S_OK);
  SysFreeString(caption);
  EXPECT_EQ(f.combo->Caption(), "");
  BSTR read = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(early->get_Caption(&read), S_OK);
  EXPECT_EQ(read, nullptr);
  ASSERT_EQ(Put(combo.get(), u"Text", Str(u"typed")), S_OK);
  EXPECT_EQ(f.combo->Text(), "typed");
}

TEST_F(CommandBarsTest, EventsAreServedThroughConnectionPoints) {
  struct Case {
    QObject* component;
    IID events;
  } cases[] = {{f.manager, IID_CommandBarsEventsSource}, {f.newButton, IID_CommandBarButtonEventsSource},
               {f.combo, IID_CommandBarButtonEventsSource}};
  for (const Case& c : cases) {
    ComPtr<IDispatch> object = Obj(Variant(AutomationVariant(c.component)));
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(object->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(c.events, point.put()), S_OK);
  }
  ComPtr<IConnectionPointContainer> none;
  EXPECT_EQ(Control(f.file)->QueryInterface(IID_IConnectionPointContainer, none.putVoid()), E_NOINTERFACE);
}

TEST_F(CommandBarsTest, ClientsCreateTheClassesThroughTheRegistry) {
  struct Case {
    const CLSID* clsid;
    const IID* iid;
  } cases[] = {{&CLSID_CommandBars, &qmxlib::IID_ICommandBars},
               {&CLSID_CommandBarButton, &qmxlib::IID_ICommandBarButton},
               {&CLSID_CommandBarComboBox, &qmxlib::IID_ICommandBarComboBox},
               {&qmxlib::IID_CommandBarControl, &qmxlib::IID_CommandBarControl},
               {&qmxlib::IID_CommandBarPopup, &qmxlib::IID_CommandBarPopup}};
  for (const Case& c : cases) {
    ComPtr<IDispatch> object;
    ASSERT_EQ(CoCreateInstance(*c.clsid, nullptr, CLSCTX_ALL, *c.iid, object.putVoid()), S_OK);
    EXPECT_EQ(Int(Get(object.get(), u"Creator")), 0);  // a component without owner
  }
  ComPtr<IDispatch> made;
  ASSERT_EQ(CoCreateInstance(CLSID_CommandBars, nullptr, CLSCTX_ALL, IID_IDispatch, made.putVoid()), S_OK);
  EXPECT_EQ(Int(Get(made.get(), u"Count")), 0);
}

}  // namespace
}  // namespace shell::toolbars
