// The automation server: start switches, what REGSERVER and UNREGSERVER
// write, the last release, and closing while clients hold objects.

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/com/class_registry.h"
#include "platform/registry/registry.h"
#include "platform/registry/typelib_registration.h"
#include "platform/user/message_box.h"
#include "shell/toolbars/automation/main_form_bars.h"
#include "shell/toolbars/automation/tests/bars_form.h"

namespace shell::toolbars {
namespace {

using bars_testing::BarsForm;
using platform::ComPtr;

std::u16string ReadDefault(const std::u16string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return u"<none>";
  char16_t buffer[512] = {};
  DWORD size = sizeof(buffer);
  DWORD type = 0;
  const LSTATUS status = RegQueryValueExW(handle, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(handle);
  return status == ERROR_SUCCESS ? std::u16string(buffer) : u"<none>";
}

QByteArray RegistryFile() {
  QFile file(bars_testing::configFolder() + "/velmarin/registry");
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CommandBarsServerTest, StartSwitchesInAnyCase) {
  struct Case {
    std::vector<std::string> arguments;
    ServerStartMode mode;
  } cases[] = {
      {{"-REGSERVER"}, ServerStartMode::RegServer},     {{"/regserver"}, ServerStartMode::RegServer},
      {{"-RegServer"}, ServerStartMode::RegServer},     {{"/unregserver"}, ServerStartMode::UnregServer},
      {{"-UNREGSERVER"}, ServerStartMode::UnregServer}, {{"-Automation"}, ServerStartMode::Automation},
      {{"/embedding"}, ServerStartMode::Automation},    {{"regserver"}, ServerStartMode::Normal},
      {{"talk.ppt"}, ServerStartMode::Normal},          {{}, ServerStartMode::Normal},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerStartModeOf(c.arguments), c.mode);
}

TEST(CommandBarsServerTest, RegServerWritesAndUnregServerRemoves) {
  BarsForm form;  // sets the process up
  TCommandBarsServer* server = bars_testing::server();
  ASSERT_NE(server, nullptr);
  ASSERT_TRUE(Process().TypeLib);
  TLIBATTR* attr = nullptr;
  ASSERT_EQ(Process().TypeLib->GetLibAttr(&attr), S_OK);
  const GUID libid = attr->guid;
  const WORD major = attr->wMajorVerNum, minor = attr->wMinorVerNum;
  Process().TypeLib->ReleaseTLibAttr(attr);

  HRESULT hr = E_FAIL;
  ASSERT_TRUE(server->Start(ServerStartMode::RegServer, &hr));
  EXPECT_EQ(hr, S_OK);
  const CLSID classes[] = {CLSID_CommandBars, qmxlib::IID_CommandBarControl, CLSID_CommandBarComboBox,
                           CLSID_CommandBarButton, qmxlib::IID_CommandBarPopup};
  const char16_t* progIds[] = {u"zyd.CommandBars", u"zyd.CommandBarControl", u"zyd.CommandBarComboBox",
                               u"zyd.CommandBarButton", u"zyd.CommandBarPopup"};
  for (int k = 0; k < 5; ++k) {
    const std::u16string key = u"CLSID\\" + platform::formatGuid(classes[k]);
    EXPECT_EQ(ReadDefault(key + u"\\LocalServer32"), u"/opt/office/zyd");
    EXPECT_EQ(ReadDefault(key + u"\\ProgID"), progIds[k]);
    EXPECT_EQ(ReadDefault(key + u"\\TypeLib"), platform::formatGuid(libid));
    EXPECT_EQ(ReadDefault(std::u16string(progIds[k]) + u"\\CLSID"), platform::formatGuid(classes[k]));
  }
  ComPtr<ITypeLib> registered;
  EXPECT_EQ(LoadRegTypeLib(libid, major, minor, 0, registered.put()), S_OK);

  ASSERT_TRUE(server->Start(ServerStartMode::UnregServer, &hr));
  EXPECT_EQ(hr, S_OK);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(ReadDefault(u"CLSID\\" + platform::formatGuid(classes[k]) + u"\\LocalServer32"), u"<none>");
    EXPECT_EQ(ReadDefault(std::u16string(progIds[k]) + u"\\CLSID"), u"<none>");
  }
  ComPtr<ITypeLib> gone;
  EXPECT_EQ(LoadRegTypeLib(libid, major, minor, 0, gone.put()), TYPE_E_LIBNOTREGISTERED);

  // A normal or automation start writes nothing.
  const QByteArray before = RegistryFile();
  for (ServerStartMode mode : {ServerStartMode::Normal, ServerStartMode::Automation}) {
    EXPECT_FALSE(server->Start(mode, &hr));
    EXPECT_EQ(RegistryFile(), before);
  }
}

TEST(CommandBarsServerTest, LastReleaseKeepsTheProgram) {
  BarsForm form;
  const long before = TCommandBarsServer::ObjectCount();
  {
    ComPtr<IDispatch> bars;
    ASSERT_EQ(CoCreateInstance(CLSID_CommandBars, nullptr, CLSCTX_ALL, IID_IDispatch, bars.putVoid()), S_OK);
    EXPECT_EQ(TCommandBarsServer::ObjectCount(), before + 1);
  }
  EXPECT_EQ(TCommandBarsServer::ObjectCount(), before);
  ASSERT_TRUE(Process().LastReleased);
  bool shutDown = true;
  Process().LastReleased(shutDown);
  EXPECT_FALSE(shutDown);
}

TEST(CommandBarsServerTest, MainFormHandsOutItsCommandBars) {
  BarsForm form;
  ComPtr<IShellMainFormCommandBars> mainForm;
  ASSERT_EQ(CreateMainFormCommandBars(form.manager, mainForm.put()), S_OK);
  ComPtr<IUnknown> asked;
  ASSERT_EQ(mainForm->QueryInterface(IID_IShellMainForm, asked.putVoid()), S_OK);
  ComPtr<IDispatch> first, second;
  ASSERT_EQ(mainForm->GetCommandBars(first.put()), S_OK);
  ASSERT_EQ(mainForm->GetCommandBars(second.put()), S_OK);
  EXPECT_EQ(first.get(), second.get());
  ComPtr<IUnknown> typed;
  EXPECT_EQ(first->QueryInterface(qmxlib::IID_ICommandBars, typed.putVoid()), S_OK);
}

TEST(CommandBarsServerTest, ClosingWhileAClientHoldsAnObjectAsks) {
  BarsForm form;
  std::vector<unsigned> asked;
  int answer = IDNO;
  TCloseGuard guard(form.form.get(), [&](const std::u16string&, const std::u16string&, unsigned flags) {
    asked.push_back(flags);
    return answer;
  });
  {
    ComPtr<IDispatch> held(AutomationDispatch(form.manager));
    held->Release();  // AutomationDispatch gave a reference of its own
    ASSERT_GT(TCommandBarsServer::ObjectCount(), 0);
    EXPECT_FALSE(form.form->close());
    EXPECT_TRUE(form.form->isVisible());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    answer = IDYES;
    EXPECT_TRUE(form.form->close());
  }
  form.form->show();
  asked.clear();
  EXPECT_EQ(TCommandBarsServer::ObjectCount(), 0);
  EXPECT_TRUE(form.form->close());
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace shell::toolbars
