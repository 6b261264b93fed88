#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/formula/formula_compiler.h"

namespace nyxformula {
namespace {

struct Slot {
  int slot;
  int32_t first;
  int32_t count;
};

struct WholeTextCase {
  int32_t machine;
  std::u16string text;
  int32_t wordKind;  // 0: the run fails
  std::vector<Slot> slots;
};

void runCases(const std::vector<WholeTextCase>& cases) {
  const MachineArray& machines = FormulaCompiler::Instance().Machines();
  for (const WholeTextCase& c : cases) {
    ScanCursor cursor;
    InitCursor(cursor, c.text);
    int32_t wordKind = 0, subKind = 0;
    const HRESULT hr = Run(machines, c.machine, cursor, wordKind, subKind);
    const std::string label = std::to_string(c.machine) + ":" + std::string(c.text.begin(), c.text.end());
    if (c.wordKind == 0) {
      EXPECT_EQ(hr, E_FAIL) << label;
      continue;
    }
    ASSERT_EQ(hr, S_OK) << label;
    EXPECT_EQ(wordKind, c.wordKind) << label;
    for (const Slot& s : c.slots) {
      EXPECT_EQ(cursor.slots[s.slot].first, s.first) << label << " slot " << s.slot;
      EXPECT_EQ(cursor.slots[s.slot].count, s.count) << label << " slot " << s.slot;
    }
  }
}

TEST(ReferenceMachines, R1C1Shapes) {
  const int32_t m = kR1C1RefMachine;
  runCases({
      {m, u"R", 79, {}},
      {m, u"R1", 79, {{55, 1, 1}}},
      {m, u"R[-2]", 79, {{42, 3, 1}, {41, -1, 0}}},
      {m, u"R[+1]", 79, {{41, 3, 1}, {42, -1, 0}}},
      {m, u"C", 80, {}},
      {m, u"C3", 80, {{43, 1, 1}}},
      {m, u"RC", 81, {}},
      {m, u"R1C1", 81, {{55, 1, 1}, {43, 3, 1}}},
      {m, u"R[1]C[-1]", 81, {{41, 2, 1}, {45, 7, 1}}},
      {m, u"r1c1", 81, {}},
      {m, u"R1:R3", 83, {{55, 1, 1}, {57, 4, 1}}},
      {m, u"C1:C3", 82, {{43, 1, 1}, {48, 4, 1}}},
      {m, u"R1C1:R2C2", 85, {{55, 1, 1}, {43, 3, 1}, {57, 6, 1}, {48, 8, 1}}},
      {m, u"R12C345", 81, {{55, 1, 2}, {43, 4, 3}}},
      {m, u"R1:C1", 84, {}},
      {m, u"\uFF52\uFF11\uFF43\uFF11", 81, {}},
      {m, u"\uFF32\uFF11\uFF23\uFF11", 0, {}},
      {m, u"R[]", 0, {}},
      {m, u"R[-]", 0, {}},
      {m, u"R1C1:", 0, {}},
      {m, u"C1:R1", 0, {}},
      {m, u"RR1", 0, {}},
      {m, u"", 0, {}},
  });
}

TEST(ReferenceMachines, A1Shapes) {
  const int32_t m = kA1RefMachine;
  runCases({
      {m, u"A1", 88, {{56, 0, 1}, {55, 1, 1}}},
      {m, u"$A$1", 88, {{51, 0, 1}, {52, 2, 1}, {56, 1, 1}, {55, 3, 1}}},
      {m, u"AB12", 88, {{56, 0, 2}, {55, 2, 2}}},
      {m, u"A1:B2", 91, {{23, 2, 1}, {58, 3, 1}, {57, 4, 1}}},
      {m, u"A1:$B$2", 91, {{53, 3, 1}, {54, 5, 1}}},
      {m, u"A:B", 90, {{56, 0, 1}, {58, 2, 1}}},
      {m, u"$A:$B", 90, {{51, 0, 1}, {53, 3, 1}}},
      {m, u"1:3", 89, {{55, 0, 1}, {57, 2, 1}}},
      {m, u"$1:$3", 89, {{51, 0, 1}, {54, 3, 1}}},
      {m, u"\uFF21\uFF11", 88, {}},
      {m, u"\uFF04A\uFF04" u"1", 0, {}},
      {m, u"A", 0, {}},
      {m, u"1", 0, {}},
      {m, u"A1:B", 0, {}},
      {m, u"A:1", 0, {}},
      {m, u"A$", 0, {}},
      {m, u"$$A1", 0, {}},
      {m, u"A1:", 0, {}},
  });
}

TEST(WordMachines, NumberWordsAndNames) {
  runCases({
      {kNumberWordMachine, u"12", 39, {}},
      {kNumberWordMachine, u".5", 40, {}},
      {kNumberWordMachine, u"1.", 40, {}},
      {kNumberWordMachine, u"1e5", 41, {}},
      {kNumberWordMachine, u"1 3/4", 0, {}},
      {kNumberWordMachine, u"12abc", 0, {}},
      {kNumberWordMachine, u"-5", 0, {}},
      {kNumberWordMachine, u"", 0, {}},
      {kNameMachine, u"_total", 58, {{14, 0, 6}}},
      {kNameMachine, u"Tax.Rate", 58, {}},
      {kNameMachine, u"a?b", 58, {}},
      {kNameMachine, u"\u7A0E\u7387", 58, {{14, 0, 2}}},
      {kNameMachine, u"1abc", 0, {}},
      {kNameMachine, u"a b", 0, {}},
      {kNameMachine, u"a-b", 0, {}},
  });
}

TEST(WordMachines, SheetSpansAndBookQualifiers) {
  runCases({
      {kSheetSpanMachine, u"Sheet1", 71, {{27, 0, 6}}},
      {kSheetSpanMachine, u"Sheet1:Sheet3", 72, {{27, 0, 6}, {28, 7, 6}}},
      {kSheetSpanMachine, u"Sheet1:", 0, {}},
      {kSheetSpanMachine, u":Sheet1", 0, {}},
      {kSheetSpanMachine, u"a:b:c", 0, {}},
      {kBookSheetMachine, u"Sheet1", 75, {{15, 0, 6}}},
      {kBookSheetMachine, u"[Book1]Sheet1", 76, {{16, 1, 5}, {17, 7, 6}}},
      {kBookSheetMachine, u"a[b]c", 76, {{15, 0, 1}, {16, 2, 1}, {17, 4, 1}}},
      {kBookSheetMachine, u"[a]]", 76, {{16, 1, 1}, {17, 3, 1}}},
      {kBookSheetMachine, u"[Book1]", 0, {}},
      {kBookSheetMachine, u"[]Sheet1", 0, {}},
  });
}

TEST(WordMachines, SheetNamesQuotedNamesAndArrayItems) {
  runCases({
      {kSheetNameMachine, u"Sheet 1", 92, {{14, 0, 7}}},
      {kSheetNameMachine, u"a/b", 0, {}},
      {kSheetNameMachine, u"a:b", 0, {}},
      {kSheetNameMachine, u"a[1]", 0, {}},
      {kQuotedSheetNameMachine, u"Bob''s", 92, {{14, 0, 5}}},
      {kQuotedSheetNameMachine, u"Bob's", 0, {}},
      {kQuotedSheetNameMachine, u"'x", 0, {}},
      {kQuotedSheetNameMachine, u"x'", 0, {}},
      {kQuotedSheetNameMachine, u"a/b", 0, {}},
      {kQuotedTextMachine, u"a/b?''c", 93, {{14, 0, 6}}},
      {kQuotedTextMachine, u"'x", 0, {}},
      {kArrayItemMachine, u"1", 97, {{60, 0, 1}}},
      {kArrayItemMachine, u"TRUE", 97, {}},
      {kArrayItemMachine, u"#N/A", 97, {}},
      {kArrayItemMachine, u"-1.5", 97, {}},
      {kArrayItemMachine, u" 1", 97, {{60, 0, 2}}},
      {kArrayItemMachine, u"\"a\"\"b\"", 2, {{26, 0, 6}}},
      {kArrayItemMachine, u"\"a\" ", 0, {}},
      {kArrayItemMachine, u" \"a\"", 0, {}},
      {kArrayItemMachine, u"1,2", 0, {}},
      {kArrayItemMachine, u"$1", 0, {}},
  });
}

}  // namespace
}  // namespace nyxformula
