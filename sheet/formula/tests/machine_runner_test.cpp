#include <gtest/gtest.h>

#include "sheet/formula/formula_compiler.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {
namespace {

// State 0 offers two transitions that both take a digit; state 1 counts in
// slot 3 and loops on digits.
constexpr MachineState kOrderStates[] = {
    {.id = 0, .transitions = {{Digit, 1}, {AnyChar, 2}, {Digit, 2}}},
    {.id = 1, .accepting = true, .counterSlot = 3, .wordKind = 11, .transitions = {{Digit, 1}}},
    {.id = 2, .accepting = true, .wordKind = 22},
};

// A caller whose state 0 runs machine 1 and then tests either the code
// letter 0x49 or a digit; machine 1 reads digits and ends with subKind 0
// (machine 1) or 1 (machine 2).
constexpr MachineState kCallerStates[] = {
    {.id = 0, .callSub = true, .subMachine = 1, .transitions = {{KindI, 1}, {Digit, 2}}},
    {.id = 1, .accepting = true, .wordKind = 1},
    {.id = 2, .accepting = true, .wordKind = 2},
};
constexpr MachineState kSilentSubStates[] = {
    {.id = 0, .acceptEarly = true, .transitions = {{Digit, 1}}},
    {.id = 1, .accepting = true, .acceptEarly = true, .transitions = {{Digit, 1}}},
};
constexpr MachineState kLetterSubStates[] = {
    {.id = 0, .acceptEarly = true, .transitions = {{Digit, 1}}},
    {.id = 1, .accepting = true, .acceptEarly = true, .subKind = 1, .transitions = {{Digit, 1}}},
};
constexpr MachineState kAcceptingStart[] = {{.id = 0, .accepting = true}};

struct RunResult {
  HRESULT hr;
  int32_t wordKind;
  int32_t subKind;
  ScanCursor cursor;
};

RunResult run(const MachineArray& machines, std::u16string_view text, int32_t machine = 0) {
  RunResult result{E_UNEXPECTED, 0, 0, {}};
  InitCursor(result.cursor, text);
  result.hr = nyxformula::Run(machines, machine, result.cursor, result.wordKind, result.subKind);
  return result;
}

TEST(MachineRunner, FirstStoredTransitionWins) {
  MachineArray machines{};
  machines[0] = kOrderStates;
  EXPECT_EQ(run(machines, u"7").wordKind, 11);
  EXPECT_EQ(run(machines, u"x").wordKind, 22);
}

TEST(MachineRunner, CountedStateRecordsFirstPositionAndCount) {
  MachineArray machines{};
  machines[0] = kOrderStates;
  RunResult result = run(machines, u"123");
  EXPECT_EQ(result.hr, S_OK);
  EXPECT_EQ(result.cursor.slots[3].first, 0);
  EXPECT_EQ(result.cursor.slots[3].count, 3);
  EXPECT_EQ(result.cursor.slots[4].first, -1);
}

TEST(MachineRunner, WholeTextAcceptsAndOneMoreCharacterFails) {
  MachineArray machines{};
  machines[0] = kOrderStates;
  EXPECT_EQ(run(machines, u"12").hr, S_OK);
  RunResult longer = run(machines, u"12x");
  EXPECT_EQ(longer.hr, E_FAIL);
  EXPECT_EQ(longer.cursor.pos, 2);
  EXPECT_EQ(longer.wordKind, 11);  // the last state entered, although the run failed
}

TEST(MachineRunner, EmptyTextSucceedsOnlyWhenStateZeroAccepts) {
  MachineArray machines{};
  machines[0] = kOrderStates;
  machines[1] = kAcceptingStart;
  EXPECT_EQ(run(machines, u"", 0).hr, E_FAIL);
  EXPECT_EQ(run(machines, u"", 1).hr, S_OK);
}

TEST(MachineRunner, SubMachineWithoutLetterLeavesTheEnteringCharacter) {
  struct Case {
    Machine sub;
    int32_t wordKind;
  };
  const Case cases[] = {{kSilentSubStates, 2}, {kLetterSubStates, 1}};
  for (const Case& c : cases) {
    MachineArray machines{};
    machines[0] = kCallerStates;
    machines[1] = c.sub;
    RunResult result = run(machines, u"58");
    EXPECT_EQ(result.hr, S_OK);
    EXPECT_EQ(result.wordKind, c.wordKind);
    EXPECT_EQ(result.cursor.pos, 2);
  }
}

TEST(MachineRunner, FailingSubMachineEndsTheCallerWhereItStopped) {
  MachineArray machines{};
  machines[0] = kCallerStates;
  machines[1] = kLetterSubStates;
  RunResult result = run(machines, u"x");
  EXPECT_EQ(result.hr, E_FAIL);
  EXPECT_EQ(result.cursor.pos, 0);
}

TEST(MachineRunner, CodeLetters) {
  const std::pair<int32_t, char16_t> cases[] = {
      {0, 0},     {1, 0x49},  {2, 0x44},  {3, 0x53},  {4, 0x4F},  {5, 0x41},  {6, 0x42},  {7, 0x4E},
      {8, 0x43},  {9, 0x45},  {10, 0x46}, {11, 0x47}, {12, 0x48}, {13, 0x4A}, {14, 0x4B}, {15, 0x4C},
      {16, 0x4D}, {17, 0x4E}, {18, 0x4F}, {19, 0x50}, {20, 0x51}, {21, 0},    {-1, 0}};
  for (auto [subKind, letter] : cases) EXPECT_EQ(CodeLetter(subKind), letter) << subKind;
}

TEST(MachineRunner, ResetKeepsTextAndSpareWord) {
  ScanCursor cursor;
  InitCursor(cursor, u"abc");
  EXPECT_EQ(cursor.spare, -1);
  cursor.spare = 7;
  cursor.pos = 2;
  cursor.state = 3;
  cursor.slots[5] = {1, 2};
  ResetCursor(cursor);
  EXPECT_EQ(cursor.spare, 7);
  EXPECT_EQ(cursor.text, u"abc");
  EXPECT_EQ(cursor.pos, 0);
  EXPECT_EQ(cursor.state, 0);
  EXPECT_EQ(cursor.slots[5].first, -1);
}

// Invariant 1 of the runner for the built-in tables.
TEST(MachineTables, StatesSitAtTheirIdAndPointInsideTheirMachine) {
  const struct {
    int32_t index;
    size_t states;
  } machines[] = {{kConstantMachine, 143}, {kNumberMachine, 14}, {kTimeMachine, 39}, {kDateMachine, 40},
                  {kFormulaWordMachine, 35}, {kNumberWordMachine, 5}, {kNameMachine, 2}, {kSheetSpanMachine, 4},
                  {kBookSheetMachine, 6}, {kR1C1RefMachine, 76}, {kA1RefMachine, 17}, {kSheetNameMachine, 2},
                  {kQuotedSheetNameMachine, 3}, {kQuotedTextMachine, 3}, {kArrayItemMachine, 6}};
  const MachineArray& all = FormulaCompiler::Instance().Machines();
  for (const auto& m : machines) {
    Machine machine = all[static_cast<size_t>(m.index)];
    ASSERT_EQ(machine.size(), m.states) << m.index;
    for (size_t i = 0; i < machine.size(); ++i) {
      const MachineState& state = machine[i];
      EXPECT_EQ(state.id, static_cast<int32_t>(i));
      EXPECT_TRUE(state.counterSlot >= -1 && state.counterSlot < kCounterSlots);
      for (const Transition& t : state.transitions) {
        EXPECT_NE(t.test, nullptr);
        EXPECT_TRUE(t.next >= 0 && static_cast<size_t>(t.next) < machine.size()) << m.index << ":" << i;
      }
      if (state.callSub) {
        ASSERT_TRUE(state.subMachine > 0 && state.subMachine < kMachineCount);
        EXPECT_LT(static_cast<size_t>(state.subStart), all[static_cast<size_t>(state.subMachine)].size());
      }
    }
  }
}

}  // namespace
}  // namespace nyxformula
