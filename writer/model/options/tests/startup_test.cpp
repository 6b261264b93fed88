// The options and the recent-files list on the application that start-up
// makes, over the core's shell double.

#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/core/vyn_application.h"
#include "writer/model/options/tests/options_fixture.h"
#include "writer/model/pages/automation_calls.h"

namespace {

using vyntest::FakeShell;
using vyntest::ScopedHome;
using vyn::optionstest::UnitsRecorder;


class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { vyntest::useModules({}); }
  void TearDown() override { stop(); }
  HRESULT start() { return _TxCreateVynApp(u"/opt/n6/vyn", &shell, app.put()); }
  void stop() {
    if (app) app->Terminate();
    app = {};
  }
  // Options or RecentFiles of the application's automation face. The face
  // is called through its table: its type information comes from the
  // module file, which these tests do not load.
  platform::ComPtr<IDispatch> member(const std::u16string& name) {
    platform::ComPtr<IDispatch> automation, object;
    EXPECT_EQ(app->QueryAppAutomation(automation.put()), S_OK);
    auto* face = static_cast<vyn::IVynApplicationAutomation*>(automation.get());
    EXPECT_EQ(name == u"Options" ? face->get_Options(object.put()) : face->get_RecentFiles(object.put()), S_OK);
    return object;
  }

  ScopedHome home;
  FakeShell shell;
  platform::ComPtr<IQVynApp> app;
};

}  // namespace

TEST_F(StartupTest, InitHandsTheUnitsToTheMainWindowOnce) {
  UnitsRecorder recorder;
  shell.withMainForm = true;
  shell.mainFormExtra = static_cast<IUnitsControllerProvider*>(&recorder);
  shell.mainFormExtraIid = IID_IUnitsControllerProvider;
  ASSERT_EQ(start(), S_OK);
  EXPECT_EQ(recorder.units, (std::vector<LONG>{2}));
  EXPECT_EQ(recorder.characterFlags, (std::vector<VARIANT_BOOL>{1}));
}

TEST_F(StartupTest, WithoutAMainWindowInitGoesOn) {
  shell.withMainForm = false;
  ASSERT_EQ(start(), S_OK);
  LONG unit = 0;
  EXPECT_EQ(vyn::autoGetLong(member(u"Options").get(), u"MeasurementUnit", &unit), S_OK);
  EXPECT_EQ(unit, 2);
}

TEST_F(StartupTest, OptionsOfANewConfiguration) {
  ASSERT_EQ(start(), S_OK);
  auto options = member(u"Options");
  struct Case {
    const OLECHAR* name;
    LONG expected;
  };
  const Case cases[] = {{u"MeasurementUnit", 2},
                        {u"UseCharacterUnit", -1},
                        {u"DisplayGridLines", 0},
                        {u"DefaultBorderColor", static_cast<LONG>(0xFF000000)}};
  for (const Case& c : cases) {
    LONG value = 0;
    EXPECT_EQ(vyn::autoGetLong(options.get(), c.name, &value), S_OK);
    EXPECT_EQ(value, c.expected) << platform::toUtf8(c.name);
  }
  // Start-up fills the user templates folder, so DefaultFilePath(2) is that
  // folder here (a bare option set reads it empty).
  platform::ComPtr<Options> paths;
  ASSERT_EQ(options->QueryInterface(IID_Options, paths.putVoid()), S_OK);
  BSTR folder = nullptr;
  EXPECT_EQ(paths->get_DefaultFilePath(1, &folder), E_FAIL);
  EXPECT_EQ(paths->get_DefaultFilePath(2, &folder), S_OK);
  platform::ComPtr<IQAttributeSet> settings;
  ASSERT_EQ(app->QueryService(IID_IQAttributeSet, settings.putVoid()), S_OK);
  EXPECT_EQ(std::u16string(folder), std::u16string(reinterpret_cast<const OLECHAR*>(settings->GetValue(0xF001000A))));
  SysFreeString(folder);
  paths = {};
  settings = {};
  // Options written through the object are the application's and reach
  // the saved settings at shut-down.
  EXPECT_EQ(vyn::autoPutLong(options.get(), u"MeasurementUnit", 3), S_OK);
  platform::ComPtr<IQAttributeSet> store;
  ASSERT_EQ(app->QueryService(IID_IQAttributeSet, store.putVoid()), S_OK);
  EXPECT_EQ(store->GetValue(0xE0010008), 3u);
  options = {};
  stop();
  ASSERT_EQ(start(), S_OK);
  LONG unit = 0;
  EXPECT_EQ(vyn::autoGetLong(member(u"Options").get(), u"MeasurementUnit", &unit), S_OK);
  EXPECT_EQ(unit, 3);
  float vertical = 0;
  platform::ComPtr<Options> face;
  ASSERT_EQ(member(u"Options")->QueryInterface(IID_Options, face.putVoid()), S_OK);
  EXPECT_EQ(face->put_GridDistanceVertical(12.0f), S_OK);
  face = {};
  stop();
  ASSERT_EQ(start(), S_OK);
  ASSERT_EQ(member(u"Options")->QueryInterface(IID_Options, face.putVoid()), S_OK);
  EXPECT_EQ(face->get_GridDistanceVertical(&vertical), S_OK);
  EXPECT_FLOAT_EQ(vertical, 7.8f);  // a new application starts again
}

TEST_F(StartupTest, RecentFilesSurviveARestart) {
  ASSERT_EQ(start(), S_OK);
  platform::ComPtr<RecentFiles> list;
  ASSERT_EQ(member(u"RecentFiles")->QueryInterface(IID_RecentFiles, list.putVoid()), S_OK);
  LONG maximum = 0;
  EXPECT_EQ(list->get_Maximum(&maximum), S_OK);
  EXPECT_EQ(maximum, 4);
  for (const OLECHAR* path : {u"/d/older.vyn", u"/d/最近.vyn"}) {
    VARIANT name;
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(path);
    EXPECT_EQ(list->Add(name, 0, nullptr), S_OK);
    VariantClear(&name);
  }
  platform::ComPtr<IDispatch> kept;
  ASSERT_EQ(list->Item(1, kept.put()), S_OK);
  list = {};
  stop();

  // The application released its list: the object kept fails cleanly.
  LONG index = 0;
  platform::ComPtr<RecentFile> retired;
  ASSERT_EQ(kept->QueryInterface(IID_RecentFile, retired.putVoid()), S_OK);
  EXPECT_EQ(retired->get_Index(&index), E_FAIL);

  ASSERT_EQ(start(), S_OK);
  ASSERT_EQ(member(u"RecentFiles")->QueryInterface(IID_RecentFiles, list.putVoid()), S_OK);
  LONG count = 0;
  EXPECT_EQ(list->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  platform::ComPtr<IDispatch> first;
  ASSERT_EQ(list->Item(1, first.put()), S_OK);
  VARIANT name;
  VariantInit(&name);
  EXPECT_EQ(vyn::autoGet(first.get(), u"Name", &name), S_OK);
  EXPECT_EQ(std::u16string(name.bstrVal), u"最近.vyn");
  VariantClear(&name);
}
