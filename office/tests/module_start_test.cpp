#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "office/module.h"
#include "office/module_start.h"

namespace {

// Stands in for the XML library's class support and records the calls.
struct FakeClassSupport {
  static inline HRESULT initializeAnswer = S_OK;
  static inline HRESULT uninitializeAnswer = S_OK;
  static inline int initializeCalls = 0;
  static inline int uninitializeCalls = 0;
  static inline LPVOID lastReserved = nullptr;

  static HRESULT initialize(LPVOID reserved) {
    ++initializeCalls;
    lastReserved = reserved;
    return initializeAnswer;
  }
  static HRESULT uninitialize() {
    ++uninitializeCalls;
    return uninitializeAnswer;
  }
};

class ModuleStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = qmx::xmlClassSupport();
    FakeClassSupport::initializeCalls = FakeClassSupport::uninitializeCalls = 0;
    FakeClassSupport::lastReserved = reinterpret_cast<LPVOID>(1);
  }
  void TearDown() override { qmx::xmlClassSupport() = m_saved; }
  void useFake() { qmx::xmlClassSupport() = {&FakeClassSupport::initialize, &FakeClassSupport::uninitialize}; }

 private:
  qmx::XmlClassSupport m_saved{};
};

TEST_F(ModuleStartTest, InitializeAnswersZeroWhateverTheXmlLibraryAnswers) {
  useFake();
  for (HRESULT answer : {S_OK, S_FALSE, E_FAIL, E_OUTOFMEMORY, CO_E_NOTINITIALIZED}) {
    SCOPED_TRACE(answer);
    FakeClassSupport::initializeAnswer = answer;
    const int before = FakeClassSupport::initializeCalls;
    EXPECT_EQ(_qmx_Initialize(), 0);
    EXPECT_EQ(FakeClassSupport::initializeCalls, before + 1);
    EXPECT_EQ(FakeClassSupport::lastReserved, nullptr);
  }
  EXPECT_EQ(FakeClassSupport::uninitializeCalls, 0);
}

TEST_F(ModuleStartTest, TerminateHandsBackTheXmlLibrarysAnswer) {
  useFake();
  for (HRESULT answer : {S_OK, S_FALSE, CO_E_NOTINITIALIZED, E_UNEXPECTED}) {
    SCOPED_TRACE(answer);
    FakeClassSupport::uninitializeAnswer = answer;
    EXPECT_EQ(_qmx_Terminate(), answer);
  }
  EXPECT_EQ(FakeClassSupport::uninitializeCalls, 4);
  EXPECT_EQ(FakeClassSupport::initializeCalls, 0);
}

TEST_F(ModuleStartTest, StartAndStopReachTheXmlLibraryPerThread) {
  struct Step {
    HRESULT (*call)();
    HRESULT expected;
  };
  const Step steps[] = {
      {&_qmx_Terminate, CO_E_NOTINITIALIZED},  // nothing started on a new thread
      {&_qmx_Initialize, 0},
      {&_qmx_Initialize, 0},  // the XML library's S_FALSE for a nested start is not passed on
      {&_qmx_Terminate, S_OK},
      {&_qmx_Terminate, S_OK},
      {&_qmx_Terminate, CO_E_NOTINITIALIZED},
  };
  std::vector<HRESULT> answers;
  std::thread([&] {
    for (const Step& step : steps) answers.push_back(step.call());
  }).join();
  ASSERT_EQ(answers.size(), std::size(steps));
  for (size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], steps[i].expected) << "step " << i;
}

}  // namespace
