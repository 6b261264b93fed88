// The toolbar layer's own program. "-REGSERVER" and "-UNREGSERVER" (after
// "-" or "/", in any case) write or remove the command-bar classes and end
// without a main form; "--screenshot FILE" shows the main form, saves a
// picture of it and ends.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/loader.h"
#include "shell/toolbars/automation/command_bars_server.h"
#include "shell/toolbars/demo/demo_main_form.h"
#include "shell/toolbars/dialogs/dialog_controls.h"
#include "shell/toolbars/dialogs/theme_dialog.h"

namespace {

std::u16string modulePath(const char16_t* name) {
  char16_t buffer[4096] = {};
  const DWORD n = GetModuleFileNameW(GetModuleHandleW(name), buffer, 4096);
  return std::u16string(buffer, n);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace shell::toolbars;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  QString screenshot;
  for (std::size_t k = 0; k + 1 < arguments.size(); ++k)
    if (arguments[k] == "--screenshot") screenshot = QString::fromStdString(arguments[k + 1]);

  QApplication app(argc, argv);
  platform::ComPtr<ITypeLib> library;
  if (FAILED(LoadTypeLib(u"qmx10", library.put()))) {
    std::fprintf(stderr, "the shared type library did not load\n");
    return 2;
  }
  const std::u16string exe = QCoreApplication::applicationFilePath().toStdU16String();
  TCommandBarsServer server(library.get(), modulePath(u"qmx10"), exe, u"zyd");
  HRESULT result = S_OK;
  const ServerStartMode mode = ServerStartModeOf(arguments);
  if (server.Start(mode, &result)) {
    std::printf("%s: 0x%08X\n", mode == ServerStartMode::RegServer ? "registered" : "unregistered",
                static_cast<unsigned>(result));
    std::fflush(stdout);
    return SUCCEEDED(result) ? 0 : 1;
  }

  SetCurrentTheme(CurrentTheme());
  InstallComboBoxKeyRule();
  RegisterChangeThemeEntry();
  TDemoMainForm form;
  form.show();
  std::printf("main form shown\n");
  std::fflush(stdout);
  int code = 0;
  if (!screenshot.isEmpty()) {
    QDir().mkpath(QFileInfo(screenshot).absolutePath());
    QTimer::singleShot(500, &form, [&] {
      const bool saved = form.grab().save(screenshot, "PNG");
      std::printf("screenshot %s: %s\n", saved ? "saved" : "failed", screenshot.toUtf8().constData());
      std::fflush(stdout);
      code = saved ? 0 : 1;
      form.hide();
      app.quit();
    });
  }
  const int loop = app.exec();
  UnregisterChangeThemeEntry();
  RemoveComboBoxKeyRule();
  return screenshot.isEmpty() ? loop : code;
}
