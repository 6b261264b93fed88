#include "shell/host/shell_program.h"

#include <filesystem>
#include <memory>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/user/queue.h"
#include "shell/app/message_box.h"
#include "shell/app/shell_application.h"
#include "shell/app/splash_form.h"
#include "shell/app/system_errors.h"
#include "shell/forms/application_forms.h"
#include "shell/forms/main_thread.h"
#include "shell/host/exceptions_manager.h"

namespace shell {
namespace {

void showShellMessage(const std::string& text, const std::string& caption, UINT flags) {
  ShellMessageBox(platform::fromUtf8(text), platform::fromUtf8(caption), flags);
}

}  // namespace

int RunShellProgram(const ProgramProfile& profile, const std::vector<std::string>& parameters,
                    const ShellFrontEnd& frontEnd, const ShellProgramOptions& options) {
  const std::string executablePath =
      options.executablePath.empty() ? platform::modulePath(GetModuleHandleW(nullptr)) : options.executablePath;
  const std::string programFolder = options.programFolder.empty()
                                        ? std::filesystem::path(executablePath).parent_path().string()
                                        : options.programFolder;

  // The language step runs before anything else exists.
  const StartupExit language = LoadLocalRes(profile, programFolder, executablePath, showShellMessage);
  if (language.endProcess) return language.exitCode;

  Application application;
  TExceptionsManager* manager = TExceptionsManager::Create(&application);
  TShellApplication* shellApplication = TShellApplication::Create(application, manager);
  struct Release {
    TExceptionsManager* manager;
    TShellApplication* shellApplication;
    ~Release() {
      shellApplication->Release();
      manager->Release();
    }
  } release{manager, shellApplication};
  // Windows, dialogs, panes and common dialogs of the core are made on this
  // thread; the forms go before the shell application.
  setShellMainThread();
  ApplicationForms forms(*shellApplication);
  ExceptionHook hook(application, manager);
  installSystemErrorHandlers();

  std::unique_ptr<SingleInstanceChannel> ownChannel;
  SingleInstanceChannel* channel = options.channel;
  if (!channel) {
    ownChannel = platformSingleInstanceChannel(profile.singleInstanceMessage);
    channel = ownChannel.get();
  }
  ShellStartup startup(profile, application, *channel);
  startup.setShellApplication(shellApplication);
  const StartupExit single = startup.SingleInstanceCheck(parameters, showShellMessage);
  if (single.endProcess) return single.exitCode;

  if (frontEnd.createMainForm) application.mainForm = frontEnd.createMainForm(application, *shellApplication);
  std::unique_ptr<SplashForm> splash;
  if (startup.showSplash()) {
    splash = std::make_unique<SplashForm>(application, programFolder, profile.splashFileName());
    splash->Show();
  }
  application.processMessages();

  const CoreStartResult core = startup.InitCore(platform::fromUtf8(executablePath), showShellMessage);
  if (core.outcome != CoreStart::Running) return core.exitCode;

  bindEmergencySave(shellApplication->coreApplication());
  manager->SetEmergencySave(emergencySaveOverCore);

  if (application.mainForm) {
    if (application.showMainForm) {
      if (frontEnd.showMainForm) {
        frontEnd.showMainForm();
      } else {
        ShowWindow(application.mainForm, SW_SHOW);
      }
    }
    // The main form's first show ends the splash.
    splash.reset();
    application.loop().RunShellLoop();
  }
  splash.reset();

  manager->SetEmergencySave(nullptr);
  unbindEmergencySave();
  startup.ShutdownShell();
  if (frontEnd.destroyMainForm) frontEnd.destroyMainForm();
  removeSystemErrorHandlers();
  return 0;
}

}  // namespace shell
