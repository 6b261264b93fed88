#include "shell/host/exceptions_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/codepage.h"
#include "platform/user/queue.h"
#include "shell/app/shell_application.h"
#include "shell/app/system_errors.h"
#include "shell/host/folder_helpers.h"

namespace shell {
namespace {

std::filesystem::path testFolder(const std::string& name) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path() / "shell_host_tests";
  folder /= name;
  std::filesystem::remove_all(folder);
  return folder;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A listener that records the codes it sees and may stop the others.
class Listener final : public IExceptionListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnException(INT code, TExceptionInfo* info, VARIANT_BOOL* stop) override {
    codes.push_back(code);
    className = platform::toUtf8(info->ClassName ? info->ClassName : u"");
    if (stopOthers) *stop = VARIANT_TRUE;
    return S_OK;
  }
  ULONG refs = 1;
  std::vector<INT> codes;
  std::string className;
  bool stopOthers = false;
};

int g_saves = 0;
HWND g_watched = nullptr;
LONG_PTR g_watchedProc = 0;
bool g_frozenDuringSave = false;
BOOL countingSave() {
  ++g_saves;
  if (g_watched) g_frozenDuringSave = GetWindowLongPtrW(g_watched, GWLP_WNDPROC) != g_watchedProc;
  return TRUE;
}

std::exception_ptr systemError(DWORD code) {
  SystemErrorData data;
  data.code = code;
  data.address = reinterpret_cast<void*>(&countingSave);
  data.faultAddress = nullptr;
  return std::make_exception_ptr(ESystemError(data));
}

class ExceptionsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_saves = 0;
    g_watched = nullptr;
    manager = TExceptionsManager::Create(&application);
    folder = testFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    manager->reportFolder = [this] { return folder.string() + "/"; };
    manager->endProcess = [this](int code) { exitCodes.push_back(code); };
    manager->showFatalNotice = [this] { ++notices; };
    hook = std::make_unique<ExceptionHook>(application, manager);
  }
  void TearDown() override {
    hook.reset();
    EXPECT_EQ(manager->Release(), 0u);
  }
  Application application;
  TExceptionsManager* manager = nullptr;
  std::unique_ptr<ExceptionHook> hook;
  std::filesystem::path folder;
  std::vector<int> exitCodes;
  int notices = 0;
};

TEST_F(ExceptionsManagerTest, FiltersAndListeners) {
  EXPECT_EQ(manager->AddFilter(0xC0000094, 0, 1), S_OK);
  EXPECT_EQ(manager->AddFilter(0xC0000094, 0, 0), 101);
  EXPECT_EQ(manager->RemoveFilter(0xC0000094), S_OK);
  EXPECT_EQ(manager->RemoveFilter(0xC0000094), 1);
  Listener first, second;
  manager->AddListener(&first);
  manager->AddListener(&second);
  EXPECT_EQ(manager->RemoveListener(reinterpret_cast<IUnknown*>(&notices)), 1);

  struct Case {
    std::exception_ptr error;
    std::vector<TExceptionFilter> filters;
    INT matched;
    std::string className;
  };
  const Case cases[] = {
      // The catch-all catches a system error that has no filter of its own.
      {systemError(0xC0000005), {{-2, 0, 1}}, -2, "EAccessViolation"},
      // A filter of its own comes first.
      {systemError(0xC0000005), {{-2, 0, 0}, {static_cast<INT>(0xC0000005), 0, 1}},
       static_cast<INT>(0xC0000005), "EAccessViolation"},
      // A language error takes the language handling despite the catch-all.
      {std::make_exception_ptr(std::invalid_argument("bad")), {{-2, 0, 0}}, -1, "std::invalid_argument"},
  };
  manager->SetLanguageHandling(0, 1);
  for (const Case& c : cases) {
    for (const auto& filter : c.filters) manager->AddFilter(filter.code, filter.kind, filter.flags);
    first.codes.clear();
    hook->handle(c.error);
    EXPECT_EQ(manager->matchedCode(), c.matched);
    EXPECT_EQ(first.codes, std::vector<INT>{c.matched});
    EXPECT_EQ(first.className, c.className);
    for (const auto& filter : c.filters) manager->RemoveFilter(filter.code);
  }
  EXPECT_EQ(second.codes.size(), 3u);
  first.stopOthers = true;
  hook->handle(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(second.codes.size(), 3u);
  manager->RemoveListener(&first);
  manager->RemoveListener(&second);
  EXPECT_EQ(first.refs, 1u);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(ExceptionsManagerTest, ReportsAppendToOneFileWithFourEmptyLines) {
  manager->SetLanguageHandling(0, SHELL_HANDLE_REPORT);
  manager->SetSystemHandling(0, SHELL_HANDLE_REPORT);
  hook->handle(std::make_exception_ptr(std::runtime_error("first")));
  hook->handle(systemError(0xC0000094));
  BSTR name = nullptr;
  manager->GetLogFileName(&name);
  const std::string fileName = platform::toUtf8(name);
  SysFreeString(name);
  EXPECT_EQ(fileName.rfind("Expt_", 0), 0u);
  EXPECT_EQ(fileName.find_first_not_of("Expt_0123456789-.tx"), std::string::npos) << fileName;
  const std::string text = readFile(folder / fileName);
  EXPECT_NE(text.find("Exception ClassName:\n  std::runtime_error\nException Message:\n  first\n"), std::string::npos);
  EXPECT_NE(text.find("Exception Recode - Code:\n  C0000094\n"), std::string::npos);
  EXPECT_NE(text.find("Exception Recode - Information:\n  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.\n"),
            std::string::npos);
  size_t reports = 0;
  for (size_t at = text.find("\n\n\n\n\n"); at != std::string::npos; at = text.find("\n\n\n\n\n", at + 5)) ++reports;
  EXPECT_EQ(reports, 2u);
  EXPECT_EQ(text.substr(text.size() - 5), "\n\n\n\n\n");

  // A full path keeps its last part; the report still goes to the folder.
  EXPECT_EQ(manager->SetLogFileName(u"/somewhere/else/own.txt"), S_OK);
  manager->GetLogFileName(&name);
  EXPECT_EQ(std::u16string(name), u"own.txt");
  SysFreeString(name);
  hook->handle(std::make_exception_ptr(std::runtime_error("third")));
  EXPECT_TRUE(std::filesystem::exists(folder / "own.txt"));
  EXPECT_FALSE(std::filesystem::exists("/somewhere/else/own.txt"));
}

TEST_F(ExceptionsManagerTest, HandlingZeroDoesNothing) {
  manager->SetEmergencySave(countingSave);
  manager->SetLanguageHandling(0, 0);
  hook->handle(std::make_exception_ptr(std::runtime_error("quiet")));
  EXPECT_EQ(g_saves, 0);
  EXPECT_EQ(manager->logWindow(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_TRUE(exitCodes.empty());
}

TEST_F(ExceptionsManagerTest, LogWindowWithFrozenWindows) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"FrozenTestWindow";
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(0, u"FrozenTestWindow", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
  g_watched = window;
  g_watchedProc = GetWindowLongPtrW(window, GWLP_WNDPROC);
  g_frozenDuringSave = false;
  manager->SetEmergencySave(countingSave);
  manager->SetLanguageHandling(SHELL_HANDLING_LOG, SHELL_HANDLE_FREEZE | SHELL_HANDLE_REPORT);
  hook->handle(std::make_exception_ptr(std::runtime_error("shown")));
  EXPECT_EQ(g_saves, 1);
  EXPECT_TRUE(g_frozenDuringSave);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), g_watchedProc);
  EXPECT_FALSE(application.loop().idleHandlersSuspended());
  ASSERT_NE(manager->logWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(manager->logWindow()));
  EXPECT_NE(manager->logText().find(u"shown"), std::u16string::npos);
  hook->handle(std::make_exception_ptr(std::runtime_error("again")));
  EXPECT_NE(manager->logText().find(u"again"), std::u16string::npos);
  DestroyWindow(window);
}

TEST_F(ExceptionsManagerTest, FatalKindShowsTheNoticeAndEnds) {
  manager->SetSystemHandling(SHELL_HANDLING_FATAL, 0);
  hook->handle(systemError(0xC0000005));
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(exitCodes, std::vector<int>{SHELL_FATAL_EXIT_CODE});
}

TEST_F(ExceptionsManagerTest, AFailedReportLeavesTheHookAndClearsTheMark) {
  std::filesystem::create_directories(folder.parent_path());
  std::ofstream(folder.string()) << "a file where the folder should be";
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"FrozenTestWindow2";
  RegisterClassExW(&wc);
  HWND window = CreateWindowExW(0, u"FrozenTestWindow2", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                nullptr);
  const LONG_PTR proc = GetWindowLongPtrW(window, GWLP_WNDPROC);
  manager->SetLanguageHandling(0, SHELL_HANDLE_FREEZE | SHELL_HANDLE_REPORT);
  EXPECT_ANY_THROW(hook->handle(std::make_exception_ptr(std::runtime_error("x"))));
  EXPECT_FALSE(hook->running());
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), proc);
  // The next error is handled again.
  manager->SetLanguageHandling(0, 0);
  manager->SetEmergencySave(countingSave);
  manager->SetLanguageHandling(0, SHELL_HANDLE_NOTIFY);
  hook->handle(std::make_exception_ptr(std::runtime_error("y")));
  EXPECT_EQ(g_saves, 1);
  std::filesystem::remove(folder);
  DestroyWindow(window);
}

TEST_F(ExceptionsManagerTest, CoresReachTheManagerThroughTheShellApplication) {
  Application own;
  TShellApplication* shellApp = TShellApplication::Create(own, manager);
  IExceptionsManager* reached = nullptr;
  ASSERT_EQ(shellApp->QueryInterface(IID_IExceptionsManager, reinterpret_cast<void**>(&reached)), S_OK);
  EXPECT_EQ(reached, static_cast<IExceptionsManager*>(manager));
  // What a core does while it starts: system errors freeze and end.
  reached->SetSystemHandling(2, 4);
  reached->Release();
  INT kind = 0, flags = 0;
  manager->GetSystemHandling(&kind, &flags);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(flags, 4);
  shellApp->Release();
}

TEST_F(ExceptionsManagerTest, EmergencySaveOverTheCore) {
  struct Core final : IQEmergencySave {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
      *out = nullptr;
      if (iid != IID_IQEmergencySave) return E_NOINTERFACE;
      *out = this;
      AddRef();
      return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE SaveAllForRecovery() override {
      ++saves;
      return answer;
    }
    ULONG refs = 1;
    int saves = 0;
    HRESULT answer = S_OK;
  } core;
  EXPECT_FALSE(emergencySaveOverCore());
  bindEmergencySave(&core);
  EXPECT_TRUE(emergencySaveOverCore());
  core.answer = E_FAIL;
  EXPECT_FALSE(emergencySaveOverCore());
  unbindEmergencySave();
  EXPECT_FALSE(emergencySaveOverCore());
  EXPECT_EQ(core.saves, 2);
  EXPECT_EQ(core.refs, 1u);
}

// The user configuration folder as the fake office module answers it.
std::string g_userFolder;
HRESULT fakeUserDir(int kind, int, WCHAR* buffer, int size) {
  if (kind != 1) return E_INVALIDARG;
  const std::u16string folder = platform::fromUtf8(g_userFolder);
  if (static_cast<int>(folder.size()) >= size) return E_INVALIDARG;
  std::copy(folder.begin(), folder.end(), buffer);
  buffer[folder.size()] = 0;
  return S_OK;
}

TEST(ExceptionsManagerReport, GoesToLogInTheUserConfigurationFolder) {
  const std::filesystem::path folder = testFolder("UserConfiguration");
  std::filesystem::create_directories(folder);
  g_userFolder = folder.string();  // without a final '/'
  OfficeModuleFunctions functions;
  functions.GetUserDirInfo = fakeUserDir;
  setOfficeModuleFunctions(functions);
  Application application;
  TExceptionsManager* manager = TExceptionsManager::Create(&application);
  manager->SetLanguageHandling(0, SHELL_HANDLE_REPORT);
  {
    ExceptionHook hook(application, manager);
    hook.handle(std::make_exception_ptr(std::runtime_error("to the user folder")));
  }
  BSTR name = nullptr;
  manager->GetLogFileName(&name);
  const std::filesystem::path report = folder / "Log" / platform::toUtf8(name);
  SysFreeString(name);
  EXPECT_NE(readFile(report).find("to the user folder"), std::string::npos) << report;
  manager->Release();
  setOfficeModuleFunctions(OfficeModuleFunctions());
}

// A null write inside a message handler, in a child process: the system
// handling (2, freeze + report) saves once, writes the report and ends the
// process with the fatal exit code.
volatile int* volatile g_nowhere = nullptr;
std::string g_saveMarker;

BOOL markSave() {
  std::ofstream(g_saveMarker, std::ios::app) << "saved\n";
  return TRUE;
}

// The write must reach the memory: the undefined-behaviour checker would
// stop the process before the signal does.
__attribute__((no_sanitize_undefined)) LRESULT CALLBACK crashingProc(HWND window, UINT message, WPARAM wParam,
                                                                     LPARAM lParam) {
  if (message == WM_USER + 1) *g_nowhere = 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

void crashInAMessageHandler(const std::filesystem::path& folder) {
  Application application;
  TExceptionsManager* manager = TExceptionsManager::Create(&application);
  manager->reportFolder = [folder] { return folder.string() + "/"; };
  manager->showFatalNotice = [] {};
  manager->SetSystemHandling(SHELL_HANDLING_FATAL, SHELL_HANDLE_FREEZE | SHELL_HANDLE_REPORT);
  manager->SetEmergencySave(markSave);
  ExceptionHook hook(application, manager);
  installSystemErrorHandlers();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = crashingProc;
  wc.lpszClassName = u"CrashingWindow";
  RegisterClassExW(&wc);
  HWND window =
      CreateWindowExW(0, u"CrashingWindow", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessageW(window, WM_USER + 1, 0, 0);
  application.loop().waitMessage = [] {};
  application.loop().RunShellLoop();
  std::exit(1);  // not reached: the handling ends the process
}

TEST(ExceptionsManagerDeathTest, NullWriteInAMessageHandlerEndsWithTheFatalCode) {
  const std::filesystem::path folder = testFolder("NullWrite");
  std::filesystem::create_directories(folder);
  g_saveMarker = (folder / "saves.txt").string();
  EXPECT_EXIT(crashInAMessageHandler(folder / "Log"), ::testing::ExitedWithCode(SHELL_FATAL_EXIT_CODE & 0xFF), "");
  EXPECT_EQ(readFile(g_saveMarker), "saved\n");
  std::string report;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "Log")) report += readFile(entry.path());
  EXPECT_NE(report.find("EAccessViolation"), std::string::npos);
  EXPECT_NE(report.find("Exception Recode - Code:\n  C0000005\n"), std::string::npos);
  EXPECT_NE(report.find("Exception Recode - NumberParameters:\n  00000001\n"), std::string::npos);
}

}  // namespace
}  // namespace shell
