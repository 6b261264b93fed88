// The Options object over a fresh option set, and its hand-over to the main
// window's units controller.

#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "writer/model/options/tests/options_fixture.h"
#include "writer/model/pages/automation_calls.h"

namespace {

using vyn::optionstest::FakeApplication;
using vyn::optionstest::UnitsRecorder;


platform::ComPtr<Options> optionsOf(FakeApplication& app) {
  platform::ComPtr<Options> options;
  EXPECT_EQ(app.options->QueryInterface(IID_Options, options.putVoid()), S_OK);
  return options;
}

LONG byName(IDispatch* object, const OLECHAR* name) {
  LONG value = -12345;
  EXPECT_EQ(vyn::autoGetLong(object, name, &value), S_OK) << platform::toUtf8(name);
  return value;
}

}  // namespace

TEST(OptionsObject, NewConfigurationReadsTheTableDefaults) {
  FakeApplication app;
  struct Case {
    const OLECHAR* name;
    LONG expected;
  };
  const Case cases[] = {
      {u"MeasurementUnit", 2},        {u"UseCharacterUnit", -1},      {u"DisplayGridLines", 0},
      {u"DefaultBorderColor", static_cast<LONG>(0xFF000000)},          {u"PrintHiddenText", 0},
      {u"PrintDrawingObjects", -1},   {u"ReplaceSelection", -1},      {u"DefaultHighlightColor", 0xFFFF},
      {u"DefaultBorderLineStyle", 1}, {u"DefaultBorderLineWidth", 4}, {u"CommentsColor", 255},
      {u"PrintEvenPagesInAscendingOrder", -1}, {u"PrintOddPagesInAscendingOrder", 0}, {u"SnapToGrid", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(byName(app.options.get(), c.name), c.expected) << platform::toUtf8(c.name);
}

TEST(OptionsObject, BooleansAreStoredAsOneOrZero) {
  FakeApplication app;
  auto options = optionsOf(app);
  struct Case {
    HRESULT (STDMETHODCALLTYPE Options::*put)(VARIANT_BOOL);
    HRESULT (STDMETHODCALLTYPE Options::*get)(VARIANT_BOOL*);
    DWORD id;
    VARIANT_BOOL written;
    VARIANT_BOOL read;
    ULONG_PTR stored;
  };
  const Case cases[] = {
      {&Options::put_PrintHiddenText, &Options::get_PrintHiddenText, 0xE0010002, 5, -1, 1},
      {&Options::put_PrintHiddenText, &Options::get_PrintHiddenText, 0xE0010002, 0, 0, 0},
      {&Options::put_PrintReverse, &Options::get_PrintReverse, 0xE0010007, -1, -1, 1},
      {&Options::put_DisplayGridLines, &Options::get_DisplayGridLines, 0xE0010012, 2, -1, 1},
      {&Options::put_TabIndentKey, &Options::get_TabIndentKey, 0xE001000D, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((options.get()->*c.put)(c.written), S_OK);
    VARIANT_BOOL value = 7;
    EXPECT_EQ((options.get()->*c.get)(&value), S_OK);
    EXPECT_EQ(value, c.read);
    EXPECT_EQ(app.store->GetValue(c.id), c.stored);
  }
  EXPECT_EQ(options->get_PrintHiddenText(nullptr), E_INVALIDARG);
  EXPECT_EQ(options->get_MeasurementUnit(nullptr), E_INVALIDARG);
}

TEST(OptionsObject, BorderLineStyleIsRepairedWhenRead) {
  FakeApplication app;
  auto options = optionsOf(app);
  struct Case {
    LONG written;
    LONG read;
  };
  const Case cases[] = {{30, 1}, {-1, 1}, {24, 24}, {0, 0}, {25, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(options->put_DefaultBorderLineStyle(c.written), S_OK);
    EXPECT_EQ(static_cast<LONG>(app.store->GetValue(0xE001000F)), c.written);  // stored unchecked
    LONG value = 0;
    EXPECT_EQ(options->get_DefaultBorderLineStyle(&value), S_OK);
    EXPECT_EQ(value, c.read);
    EXPECT_EQ(static_cast<LONG>(app.store->GetValue(0xE001000F)), c.read);
  }
}

TEST(OptionsObject, GridPropertiesLiveInTheObject) {
  FakeApplication app;
  auto options = optionsOf(app);
  EXPECT_EQ(vyn::autoPutFloat(app.options.get(), u"GridDistanceVertical", 12.0f), S_OK);
  float value = 0;
  EXPECT_EQ(options->get_GridDistanceVertical(&value), S_OK);
  EXPECT_FLOAT_EQ(value, 12.0f);
  EXPECT_EQ(options->get_GridDistanceHorizontal(&value), S_OK);
  EXPECT_FLOAT_EQ(value, 9.0f);

  FakeApplication fresh;
  auto other = optionsOf(fresh);
  struct Case {
    HRESULT (STDMETHODCALLTYPE Options::*get)(float*);
    float expected;
  };
  const Case cases[] = {{&Options::get_GridDistanceHorizontal, 9.0f},
                        {&Options::get_GridDistanceVertical, 7.8f},
                        {&Options::get_GridOriginHorizontal, 90.0f},
                        {&Options::get_GridOriginVertical, 72.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ((other.get()->*c.get)(&value), S_OK);
    EXPECT_FLOAT_EQ(value, c.expected);
  }
}

TEST(OptionsObject, DefaultFilePathChoosesItsOptionByPath) {
  FakeApplication app;
  auto options = optionsOf(app);
  BSTR text = nullptr;
  struct Case {
    LONG path;
    HRESULT expected;
  };
  const Case cases[] = {{1, E_FAIL}, {3, E_FAIL}, {-1, E_FAIL}, {0, S_OK}, {2, S_OK}};
  for (const Case& c : cases) {
    EXPECT_EQ(options->get_DefaultFilePath(c.path, &text), c.expected) << c.path;
    if (SUCCEEDED(c.expected)) {
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(SysStringLen(text), 0u);  // empty on a new option set
    } else {
      EXPECT_EQ(text, nullptr);
    }
    SysFreeString(text);
    text = nullptr;
  }
  EXPECT_EQ(options->get_DefaultFilePath(2, nullptr), E_INVALIDARG);
  BSTR folder = SysAllocString(u"/home/u/模板");
  EXPECT_EQ(options->put_DefaultFilePath(2, folder), S_OK);
  EXPECT_EQ(options->put_DefaultFilePath(1, folder), E_FAIL);
  SysFreeString(folder);
  EXPECT_EQ(std::u16string(reinterpret_cast<const OLECHAR*>(app.store->GetValue(0xF001000A))), u"/home/u/模板");
  EXPECT_EQ(options->get_DefaultFilePath(2, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"/home/u/模板");
  SysFreeString(text);
  EXPECT_EQ(options->get_DefaultFilePath(0, &text), S_OK);
  EXPECT_EQ(SysStringLen(text), 0u);
  SysFreeString(text);
  EXPECT_EQ(options->put_DefaultFilePath(2, nullptr), S_OK);
  EXPECT_EQ(std::u16string(reinterpret_cast<const OLECHAR*>(app.store->GetValue(0xF001000A))), u"");
}

TEST(OptionsObject, UncoveredPropertiesAreNotImplemented) {
  FakeApplication app;
  auto options = optionsOf(app);
  VARIANT_BOOL flag = 0;
  LONG number = 0;
  EXPECT_EQ(options->get_AllowAccentedUppercase(&flag), E_NOTIMPL);
  EXPECT_EQ(options->put_PrintComments(-1), E_NOTIMPL);
  EXPECT_EQ(options->get_CreateBackup(&flag), E_NOTIMPL);
  EXPECT_EQ(options->put_BackgroundSave(0), E_NOTIMPL);
  EXPECT_EQ(options->get_IgnoreUppercase(&flag), E_NOTIMPL);
  EXPECT_EQ(options->put_IgnoreMixedDigits(0), E_NOTIMPL);
  EXPECT_EQ(options->get_DefaultOpenFormat(&number), E_NOTIMPL);
  EXPECT_EQ(options->put_AllowPixelUnits(0), E_NOTIMPL);
}

TEST(OptionsObject, UnitSettersReachTheMainWindow) {
  for (bool withForm : {true, false}) {
    SCOPED_TRACE(withForm ? "main window" : "no main window");
    FakeApplication app;
    UnitsRecorder recorder;
    app.shell.withMainForm = withForm;
    app.shell.mainFormExtra = static_cast<IUnitsControllerProvider*>(&recorder);
    app.shell.mainFormExtraIid = IID_IUnitsControllerProvider;
    auto options = optionsOf(app);
    EXPECT_EQ(options->put_MeasurementUnit(3), S_OK);
    EXPECT_EQ(options->put_UseCharacterUnit(0), S_OK);
    EXPECT_EQ(options->put_UseCharacterUnit(-1), S_OK);
    EXPECT_EQ(options->put_PrintReverse(-1), S_OK);  // other options reach nobody
    EXPECT_EQ(static_cast<LONG>(app.store->GetValue(0xE0010008)), 3);
    if (withForm) {
      EXPECT_EQ(recorder.units, (std::vector<LONG>{3}));
      EXPECT_EQ(recorder.characterFlags, (std::vector<VARIANT_BOOL>{0, 1}));
    } else {
      EXPECT_TRUE(recorder.units.empty());
      EXPECT_TRUE(recorder.characterFlags.empty());
    }
  }
}

TEST(OptionsObject, AnswersItsFacesAndTheSharedMembers) {
  FakeApplication app;
  platform::ComPtr<IUnknown> identity;
  platform::ComPtr<IDispatch> dispatch;
  platform::ComPtr<IUnknown> other;
  EXPECT_EQ(app.options->QueryInterface(IID_IUnknown, identity.putVoid()), S_OK);
  EXPECT_EQ(app.options->QueryInterface(IID_IDispatch, dispatch.putVoid()), S_OK);
  EXPECT_EQ(app.options->QueryInterface(IID_RecentFiles, other.putVoid()), E_NOINTERFACE);
  EXPECT_EQ(dispatch.get(), app.options.get());
  EXPECT_NE(static_cast<void*>(identity.get()), static_cast<void*>(app.options.get()));
  auto options = optionsOf(app);
  platform::ComPtr<IDispatch> parent;
  EXPECT_EQ(options->get_Parent(parent.put()), S_OK);
  EXPECT_EQ(parent.get(), static_cast<IDispatch*>(app.automation.get()));
  platform::ComPtr<IDispatch> application;
  EXPECT_EQ(options->get_Application(application.put()), S_OK);
  EXPECT_EQ(application.get(), static_cast<IDispatch*>(app.automation.get()));
  BSTR description = nullptr;
  EXPECT_EQ(options->get_Description(&description), S_OK);
  EXPECT_EQ(std::u16string(description), u"VYN V6 API Object");
  SysFreeString(description);
  IDispatch* none = nullptr;
  EXPECT_EQ(CreateApiOptions(nullptr, &app, nullptr), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
}
