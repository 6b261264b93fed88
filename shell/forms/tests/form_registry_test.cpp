#include "shell/forms/form_registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/base/sync.h"

#include "shell/forms/main_thread.h"
#include "shell/forms/shell_window.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell {
namespace {

using forms_fakes::AnsweringSink;
using forms_fakes::PlainObject;
using forms_fakes::pumpMessages;

int g_liveWindows = 0;
int g_creationHandlers = 0;
IUnknown* g_sourceAtCreation = nullptr;

class RegistryWindow : public TShellWindow {
 public:
  RegistryWindow() { ++g_liveWindows; }
  ~RegistryWindow() override { --g_liveWindows; }
  static ShellForm* newInstance() { return new RegistryWindow; }
  INT windowId() const override { return 4096; }

 protected:
  void FormCreate() override {
    ++g_creationHandlers;
    IUnknown* source = nullptr;
    GetSource(&source);
    g_sourceAtCreation = source;
    if (source) source->Release();
  }
};

class OtherWindow : public RegistryWindow {
 public:
  static ShellForm* newInstance() { return new OtherWindow; }
  INT windowId() const override { return 4097; }
};

// Offers IShellWindow but not its init interface.
class WindowWithoutInit : public RegistryWindow {
 public:
  static ShellForm* newInstance() { return new WindowWithoutInit; }
  HRESULT queryFormInterface(REFIID iid, void** object) override {
    if (iid == IID_IShellWindowInit) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    return RegistryWindow::queryFormInterface(iid, object);
  }
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    g_liveWindows = 0;
    g_creationHandlers = 0;
    g_sourceAtCreation = nullptr;
  }
  void TearDown() override {
    UnregisterShellWindowClass(4096);
    UnregisterShellDialog(4096);
    UnregisterShellEntry(12288);
    pumpMessages();
    EXPECT_EQ(g_liveWindows, 0);
  }
};

TEST_F(RegistryTest, LastRegistrationWinsAndUnregisteringRemovesTheId) {
  RegisterShellWindowClass(4096, RegistryWindow::newInstance);
  RegisterShellWindowClass(4096, OtherWindow::newInstance);
  EXPECT_EQ(FindShellWindowClass(4096), &OtherWindow::newInstance);
  IShellWindow* window = nullptr;
  ASSERT_EQ(CreateShellWindow(4096, nullptr, nullptr, 0, nullptr, &window), S_OK);
  INT id = 0;
  window->GetId(&id);
  EXPECT_EQ(id, 4097);
  window->Release();

  UnregisterShellWindowClass(4096);
  EXPECT_EQ(FindShellWindowClass(4096), nullptr);
  window = reinterpret_cast<IShellWindow*>(1);
  EXPECT_EQ(CreateShellWindow(4096, nullptr, nullptr, 0, nullptr, &window), static_cast<HRESULT>(0x8000FFFF));
  EXPECT_EQ(window, nullptr);
}

TEST_F(RegistryTest, RegistriesAreIndependent) {
  RegisterShellWindowClass(4096, RegistryWindow::newInstance);
  IShellDialog* dialog = reinterpret_cast<IShellDialog*>(1);
  EXPECT_EQ(ShowShellDialog(4096, nullptr, nullptr, nullptr, 0, &dialog), static_cast<HRESULT>(0x8000FFFF));
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(g_creationHandlers, 0);
}

TEST_F(RegistryTest, ClassWithoutInitInterfaceIsDiscardedUnconstructed) {
  RegisterShellWindowClass(4096, WindowWithoutInit::newInstance);
  IShellWindow* window = reinterpret_cast<IShellWindow*>(1);
  EXPECT_EQ(CreateShellWindow(4096, nullptr, nullptr, 0, nullptr, &window), static_cast<HRESULT>(0x80004002));
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(g_creationHandlers, 0);
  EXPECT_EQ(g_liveWindows, 0);
}

TEST_F(RegistryTest, CreationHandlerSeesWhatInitStored) {
  RegisterShellWindowClass(4096, RegistryWindow::newInstance);
  PlainObject source;
  IShellWindow* window = nullptr;
  ASSERT_EQ(CreateShellWindow(4096, &source, nullptr, 7, nullptr, &window), S_OK);
  EXPECT_EQ(g_creationHandlers, 1);
  EXPECT_EQ(g_sourceAtCreation, &source);
  INT_PTR data = 0;
  window->GetUserData(&data);
  EXPECT_EQ(data, 7);
  window->Release();
  pumpMessages();
  EXPECT_EQ(source.refs, 1u);
}

class FailingWindow : public RegistryWindow {
 public:
  static ShellForm* newInstance() { return new FailingWindow; }

 protected:
  void FormCreate() override { throw std::runtime_error("form failed"); }
};

TEST_F(RegistryTest, FailedConstructionReachesTheCallerAndFreesTheForm) {
  RegisterShellWindowClass(4096, FailingWindow::newInstance);
  IShellWindow* window = reinterpret_cast<IShellWindow*>(1);
  std::atomic<bool> done{false};
  std::string message;
  std::thread worker([&] {
    try {
      CreateShellWindow(4096, nullptr, nullptr, 0, nullptr, &window);
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    done = true;
  });
  while (!done) {
    pumpMessages();
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(message, "form failed");
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(g_liveWindows, 0);
}

std::atomic<int> g_liveEntries{0};
DWORD g_executeThread = 0;

class CountingEntry : public TInputBox {
 public:
  explicit CountingEntry(IUnknown* parameter) : TInputBox(parameter) { ++g_liveEntries; }
  ~CountingEntry() override { --g_liveEntries; }
  static TInputBox* create(IUnknown* parameter) { return new CountingEntry(parameter); }
  void Execute() override {
    g_executeThread = GetCurrentThreadId();
    setResult(parameter());
    setResultCode(1);
  }
};

class RaisingEntry : public CountingEntry {
 public:
  using CountingEntry::CountingEntry;
  static TInputBox* create(IUnknown* parameter) { return new RaisingEntry(parameter); }
  void Execute() override { throw std::runtime_error("entry failed"); }
};

TEST_F(RegistryTest, EntryRunsOnTheInterfaceThreadAndTheWorkerGetsItsCode) {
  RegisterShellEntry(12288, CountingEntry::create);
  PlainObject parameter;
  std::atomic<bool> done{false};
  INT code = 0;
  IUnknown* result = nullptr;
  std::thread worker([&] {
    code = RunShellEntry(12288, &parameter, &result);
    done = true;
  });
  while (!done) {
    pumpMessages();
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(g_executeThread, GetCurrentThreadId());
  EXPECT_EQ(result, &parameter);
  if (result) result->Release();
  EXPECT_EQ(parameter.refs, 1u);
  EXPECT_EQ(g_liveEntries, 0);
}

TEST_F(RegistryTest, ExceptionOfExecuteReachesTheCallerAfterTheEntryIsFreed) {
  RegisterShellEntry(12288, RaisingEntry::create);
  PlainObject parameter;
  std::atomic<bool> done{false};
  std::string message;
  std::thread worker([&] {
    try {
      RunShellEntry(12288, &parameter, nullptr);
    } catch (const std::runtime_error& error) {
      message = error.what();
    }
    done = true;
  });
  while (!done) {
    pumpMessages();
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(message, "entry failed");
  EXPECT_EQ(g_liveEntries, 0);
  EXPECT_EQ(parameter.refs, 1u);
}

TEST_F(RegistryTest, UnregisteredEntryAnswersUnexpected) {
  IUnknown* result = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(RunShellEntry(12288, nullptr, &result), static_cast<INT>(0x8000FFFF));
  EXPECT_EQ(result, nullptr);
}

}  // namespace
}  // namespace shell
