#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/module_memory.h"
#include "office/module_state.h"

namespace {

struct Trace {
  std::vector<std::string> calls;
  qmx::ModuleState* state = nullptr;
};

struct Callback {
  Trace* trace;
  std::string name;
  bool registersAnother;
};

void record(void* argument) {
  auto* callback = static_cast<Callback*>(argument);
  callback->trace->calls.push_back(callback->name);
  if (callback->registersAnother) {
    static Callback late{nullptr, "late", false};
    late.trace = callback->trace;
    EXPECT_EQ(callback->trace->state->registerCleanup(&record, &late), S_OK);
  }
}

TEST(ModuleStateTest, CleanupsRunNewestFirstAtTheEnd) {
  struct Case {
    std::vector<std::string> registered;
    int registeringIndex;  // the callback that registers "late" while running, or -1
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"A", "B"}, -1, {"B", "A"}},
      {{"A", "B", "C"}, 1, {"C", "B", "late", "A"}},
      {{}, -1, {}},
  };
  for (const Case& c : cases) {
    Trace trace;
    std::vector<Callback> callbacks;
    for (std::size_t i = 0; i < c.registered.size(); ++i)
      callbacks.push_back({&trace, c.registered[i], static_cast<int>(i) == c.registeringIndex});
    {
      qmx::ModuleState state;
      trace.state = &state;
      for (Callback& callback : callbacks) ASSERT_EQ(state.registerCleanup(&record, &callback), S_OK);
      EXPECT_TRUE(trace.calls.empty());
    }
    EXPECT_EQ(trace.calls, c.expected);
  }
}

TEST(ModuleStateTest, RegistrationReportsLackOfMemory) {
  Trace trace;
  Callback callback{&trace, "A", false};
  {
    qmx::ModuleState state;
    qmx::failAllocationsAfter(0);
    EXPECT_EQ(state.registerCleanup(&record, &callback), E_OUTOFMEMORY);
    qmx::stopFailingAllocations();
  }
  EXPECT_TRUE(trace.calls.empty());
}

}  // namespace
