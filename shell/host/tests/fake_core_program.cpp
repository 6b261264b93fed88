// A program of the shell over a fake core, for tests that need whole
// processes (the single-instance hand-over, exit codes). The core logs what
// it is asked to a file and is steered by the environment:
//   FAKE_CORE_LOG      file the core appends its lines to
//   FAKE_CORE_INIT     answer of QZDllInitialize (default 0)
//   FAKE_CORE_RUN_MS   how long the core keeps the program running (default 0)
//   FAKE_CORE_OPENS    quit earlier, once this many file lists arrived
//   FAKE_CORE_MESSAGE  the single-instance message name
// Lines: "init <mode>", "open <name>|<name>...", "registry <a> <b>",
// "terminate", "quit".

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "shell/app/shell_application.h"
#include "shell/host/shell_program.h"

namespace {

using Clock = std::chrono::steady_clock;

void logLine(const std::string& line) {
  if (const char* path = std::getenv("FAKE_CORE_LOG")) {
    std::ofstream(path, std::ios::app) << line << "\n" << std::flush;
  }
}

long envNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 0) : fallback;
}

class FakeCore final : public IGeneralEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IGeneralEvent) return E_NOINTERFACE;
    *out = static_cast<IGeneralEvent*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD id, ULONG_PTR argument1, ULONG_PTR argument2) override {
    if (id == 795) {
      auto* names = reinterpret_cast<IROStrings*>(argument1);
      LONG count = 0;
      names->GetCount(&count);
      std::string line = "open ";
      for (LONG i = 0; i < count; ++i) {
        BSTR name = nullptr;
        names->GetItem(i, &name);
        line += (i ? "|" : "") + platform::toUtf8(std::u16string_view(name, SysStringLen(name)));
        SysFreeString(name);
      }
      logLine(line);
      ++opens;
    }
    if (id == 769 && application) {
      const bool enough = quitAfterOpens > 0 && opens >= quitAfterOpens;
      if (enough || Clock::now() - started >= std::chrono::milliseconds(runMs)) {
        logLine("quit");
        IShellApplication* app = application;
        application = nullptr;
        app->Quit();
      } else {
        // Another idle pass soon: the core keeps the program alive.
        *reinterpret_cast<bool*>(argument2) = false;
        usleep(5000);
      }
    }
    return S_OK;
  }
  IShellApplication* application = nullptr;
  Clock::time_point started;
  long runMs = 0;
  long quitAfterOpens = 0;
  long opens = 0;
};

FakeCore g_core;

HRESULT fakeInitialize(const OLECHAR*, INT mode, IShellApplication* application) {
  logLine("init " + std::to_string(mode));
  const HRESULT answer = static_cast<HRESULT>(envNumber("FAKE_CORE_INIT", 0));
  if (answer == 0) {
    g_core.application = application;
    g_core.started = Clock::now();
    g_core.runMs = envNumber("FAKE_CORE_RUN_MS", 0);
    g_core.quitAfterOpens = envNumber("FAKE_CORE_OPENS", 0);
    application->SetNotifySink(&g_core);
  }
  return answer;
}

HRESULT fakeTerminate() {
  logLine("terminate");
  return 0;
}

HRESULT fakeUpdateRegistry(INT reserved, INT doRegister) {
  logLine("registry " + std::to_string(reserved) + " " + std::to_string(doRegister));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  shell::ProgramProfile profile;
  profile.shortName = "fak";
  const char* message = std::getenv("FAKE_CORE_MESSAGE");
  profile.singleInstanceMessage = message ? message : "VYNFAKE{9D1E2C43-6A55-4B0B-8E2F-3C4D5E6F7A81}";
  profile.versionMS = 0x00010000;
  profile.versionLS = 0x00000001;
  profile.QZDllInitialize = fakeInitialize;
  profile.QZDllTerminate = fakeTerminate;
  profile.QZDllUpdateRegistry = fakeUpdateRegistry;

  shell::ShellFrontEnd frontEnd;
  frontEnd.createMainForm = [](shell::Application&, shell::TShellApplication&) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"TfmMain";
    RegisterClassExW(&wc);
    return CreateWindowExW(0, u"TfmMain", u"fake", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
  };
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  const int code = shell::RunShellProgram(profile, parameters, frontEnd);
  logLine("exit " + std::to_string(code));
  return code;
}
