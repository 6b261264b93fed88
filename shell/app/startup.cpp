#include "shell/app/startup.h"

#include <cstdlib>

#include "platform/base/hresult.h"
#include "platform/base/thread_locale.h"
#include "platform/user/message_box.h"
#include "shell/app/shell_strings.h"

namespace shell {
namespace {

void showInitError(const StartupMessageFn& showMessage) {
  if (showMessage) showMessage(shellString(kInitErrorString), std::string(), MB_ICONERROR);
}

}  // namespace

StartupExit CheckRegisterSwitches(const ProgramProfile& profile, const std::vector<std::string>& parameters,
                                  const StartupMessageFn& showMessage) {
  const RegisterState state = registerStateOf(parameters);
  if (state == RegisterState::None) return {};
  const INT doRegister = state == RegisterState::Register ? -1 : 0;
  const HRESULT hr = profile.QZDllUpdateRegistry ? profile.QZDllUpdateRegistry(0, doRegister) : E_FAIL;
  if (hr == 0) return {true, 0};
  showInitError(showMessage);
  return {true, 1};
}

StartupExit LoadLocalRes(const ProgramProfile& profile, std::string_view programFolder,
                         std::string_view executablePath, const StartupMessageFn& showMessage) {
  const std::string path = languageCataloguePath(programFolder, executablePath);
  LanguageLoadResult language = loadLanguage(path, executablePath, profile.versionMS, profile.versionLS,
                                             std::getenv(kNoLanguageVariable));
  SetThreadLocale(kShellThreadLocale);
  switch (language.outcome) {
    case LanguageOutcome::Loaded:
      setActiveLanguageCatalogue(std::move(language.catalogue));
      return {};
    case LanguageOutcome::BuiltIn:
      setActiveLanguageCatalogue(std::nullopt);
      return {};
    case LanguageOutcome::Fatal:
      break;
  }
  if (showMessage) showMessage(language.fatalText, kLanguageFatalCaption, MB_ICONERROR);
  return {true, 1};
}

StartMode coreStartMode(const ParsedCommandLine& parsed, bool filesPending) {
  return filesPending ? StartMode::OpenFiles : startModeOf(parsed);
}

CoreStartResult InitCoreFromCommandLine(const ProgramProfile& profile, const std::u16string& programPath,
                                        const ParsedCommandLine& parsed, bool filesPending,
                                        IShellApplication* application, const StartupMessageFn& showMessage) {
  CoreStartResult result;
  result.mode = coreStartMode(parsed, filesPending);
  result.result = profile.QZDllInitialize
                      ? profile.QZDllInitialize(programPath.c_str(), static_cast<INT>(result.mode), application)
                      : E_FAIL;
  if (result.result == 0) {
    result.outcome = CoreStart::Running;
  } else if (result.result == 1) {
    if (profile.QZDllTerminate) profile.QZDllTerminate();
    result.outcome = CoreStart::Declined;
  } else {
    // The core is left as it is: it did not come up, so it is not terminated.
    showInitError(showMessage);
    result.outcome = CoreStart::Failed;
    result.exitCode = 1;
  }
  return result;
}

}  // namespace shell
