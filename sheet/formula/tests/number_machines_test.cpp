#include <gtest/gtest.h>

#include <vector>

#include "sheet/formula/formula_compiler.h"

namespace nyxformula {
namespace {

struct SlotExpectation {
  int slot;
  int32_t first;
  int32_t count;
};

struct ShapeCase {
  std::u16string text;
  int32_t machine;
  int32_t subKind;  // -1: the run fails
  std::vector<SlotExpectation> slots;
  int32_t stopsAt = -1;  // expected position after the run, -1 for the end of the text
};

TEST(NumberTimeDateMachines, ShapesAndFieldSlots) {
  const ShapeCase cases[] = {
      {u"12", kNumberMachine, 1, {{1, 0, 2}}},
      {u".5", kNumberMachine, 2, {{2, 1, 1}}},
      {u"1.", kNumberMachine, 2, {}},
      {u"1e5", kNumberMachine, 3, {{4, 2, 1}}},
      {u"1E+5", kNumberMachine, 3, {{3, 2, 1}, {4, 3, 1}}},
      {u"1\uFF455", kNumberMachine, 3, {}},
      {u"1\uFF255", kNumberMachine, 1, {}, 1},
      {u"1e", kNumberMachine, -1, {}},
      {u"1e+", kNumberMachine, -1, {}},
      {u"1 3/4", kNumberMachine, 4, {{1, 0, 1}, {12, 2, 1}, {13, 4, 1}}},
      {u"1 3", kNumberMachine, -1, {}},
      {u"12 x", kNumberMachine, -1, {}},
      {u"12  .5", kNumberMachine, 2, {}},
      {u"12 .5", kNumberMachine, -1, {}},
      {u"-5", kNumberMachine, -1, {}},
      {u"\uFF11\uFF12", kNumberMachine, 1, {{1, 0, 2}}},
      {u"9:30", kTimeMachine, 5, {{8, 0, 1}, {9, 2, 2}}},
      {u"9:30:15", kTimeMachine, 6, {{10, 5, 2}}},
      {u"9:30 AM", kTimeMachine, 8, {{11, 5, 2}}},
      {u"9:30:15 PM", kTimeMachine, 9, {{11, 8, 2}}},
      {u"9:30AM", kTimeMachine, 5, {}, 4},
      {u"9 :30", kTimeMachine, 5, {}},
      {u"9\u65F630\u5206", kTimeMachine, 10, {{8, 0, 1}, {9, 2, 2}}},
      {u"9\u65F630\u520615\u79D2", kTimeMachine, 11, {{10, 5, 2}}},
      {u"\u4E0A\u53489\u65F630\u5206", kTimeMachine, 12, {{11, 0, 2}, {8, 2, 1}}},
      {u"\u4E0A\u53489\u65F630\u520615\u79D2", kTimeMachine, 13, {}},
      {u"9:30 \u4E0B\u5348", kTimeMachine, 7, {{11, 5, 2}}},
      {u"2004\u5E743\u6708", kDateMachine, 14, {{6, 0, 4}, {5, 5, 1}}},
      {u"2004\u5E743\u670815\u65E5", kDateMachine, 15, {{7, 7, 2}}},
      {u"3\u670815\u65E5", kDateMachine, 16, {{6, 0, 1}, {7, 2, 2}}},
      {u"3-15", kDateMachine, 17, {{6, 0, 1}, {7, 2, 2}}},
      {u"2004-3-15", kDateMachine, 18, {{5, 7, 2}}},
      {u"2004/3/15", kDateMachine, 18, {}},
      {u"15-Mar", kDateMachine, 19, {{6, 0, 2}, {7, 3, 3}}},
      {u"Mar-15", kDateMachine, 19, {{6, 0, 3}, {7, 4, 2}}},
      {u"15-Mar-2004", kDateMachine, 20, {{5, 7, 4}}},
      {u"15-Mar 2004", kDateMachine, 20, {}},
      {u"Mar-15 2004", kDateMachine, 20, {{5, 7, 4}}},
      // Of several blank transitions the one whose target takes the next
      // character that is no blank is chosen.
      {u"2004 \u5E743\u6708", kDateMachine, 14, {{6, 0, 4}, {5, 6, 1}}},
      {u"15- Mar", kDateMachine, 19, {{6, 0, 2}, {7, 4, 3}}},
      {u"15 - Mar", kDateMachine, 19, {{7, 5, 3}}},
      {u"15-  3", kDateMachine, 17, {{7, 5, 1}}},
      {u"9 \u65F630\u5206", kTimeMachine, 10, {{8, 0, 1}, {9, 3, 2}}},
  };
  const MachineArray& machines = FormulaCompiler::Instance().Machines();
  for (const ShapeCase& c : cases) {
    ScanCursor cursor;
    InitCursor(cursor, c.text);
    int32_t wordKind = 0, subKind = 0;
    HRESULT hr = nyxformula::Run(machines, c.machine, cursor, wordKind, subKind);
    const std::string label(c.text.begin(), c.text.end());
    if (c.subKind < 0) {
      EXPECT_EQ(hr, E_FAIL) << label;
      continue;
    }
    EXPECT_EQ(hr, S_OK) << label;
    EXPECT_EQ(subKind, c.subKind) << label;
    EXPECT_EQ(wordKind, 0) << label;
    EXPECT_EQ(cursor.pos, c.stopsAt < 0 ? static_cast<int32_t>(c.text.size()) : c.stopsAt) << label;
    for (const SlotExpectation& s : c.slots) {
      EXPECT_EQ(cursor.slots[s.slot].first, s.first) << label << " slot " << s.slot;
      EXPECT_EQ(cursor.slots[s.slot].count, s.count) << label << " slot " << s.slot;
    }
  }
}

}  // namespace
}  // namespace nyxformula
