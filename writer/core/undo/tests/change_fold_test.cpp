// Folding a step's changes into one replaced span, both ways.

#include <gtest/gtest.h>

#include "writer/core/undo/change_fold.h"

namespace vyn::undo {
namespace {

std::ostream& operator<<(std::ostream& os, const ReplacedSpan& s) {
  return os << "(" << s.start << "," << s.end << "," << s.delta << "," << s.flag << ")";
}

constexpr ChangeType kIns = ChangeType::Inserted;
constexpr ChangeType kRem = ChangeType::Removed;
constexpr ChangeType kChg = ChangeType::Changed;
constexpr ChangeType kDoc = ChangeType::DocumentWide;

struct FoldCase {
  const char* name;
  std::vector<ChangeRecord> records;
  FoldDirection direction;
  ReplacedSpan expected;
};

TEST(ChangeFold, FoldsRecordsIntoOneSpan) {
  const FoldCase cases[] = {
      {"nothing", {}, FoldDirection::Forward, {0, 0, 0, 0}},
      {"one insertion", {{kIns, 4, 3, 0}}, FoldDirection::Forward, {4, 7, 3, 0}},
      {"one removal", {{kRem, 2, 5, 0}}, FoldDirection::Forward, {2, 2, -5, 0}},
      {"one change asking for layout", {{kChg, 3, 2, 4 | 1}}, FoldDirection::Forward, {3, 5, 0, 4}},
      {"document-wide", {{kDoc, 0, 0, 1}}, FoldDirection::Forward, {0, 0, 0, 0}},
      {"insertion then earlier removal", {{kIns, 4, 3, 0}, {kRem, 2, 1, 0}}, FoldDirection::Forward, {2, 6, 2, 0}},
      {"insertion then insertion at its end", {{kIns, 5, 2, 0}, {kIns, 7, 1, 0}}, FoldDirection::Forward,
       {5, 8, 3, 0}},
      {"insertion then insertion before it", {{kIns, 5, 2, 0}, {kIns, 0, 1, 0}}, FoldDirection::Forward,
       {0, 8, 3, 0}},
      {"removal inside an insertion", {{kIns, 2, 6, 0}, {kRem, 4, 2, 0}}, FoldDirection::Forward, {2, 6, 4, 0}},
      {"removal over the span's start", {{kIns, 5, 3, 0}, {kRem, 3, 4, 0}}, FoldDirection::Forward, {3, 4, -1, 0}},
      {"changes keep the layout flag", {{kChg, 2, 2, 0}, {kChg, 10, 1, 4}, {kChg, 0, 1, 0}},
       FoldDirection::Forward, {0, 11, 0, 1}},
      {"undone insertion", {{kIns, 5, 2, 0}}, FoldDirection::Backward, {5, 5, -2, 0}},
      {"undone removal", {{kRem, 7, 3, 0}}, FoldDirection::Backward, {7, 10, 3, 0}},
      {"undone insertion and removal", {{kIns, 4, 3, 0}, {kRem, 2, 1, 0}}, FoldDirection::Backward,
       {2, 4, -2, 0}},
  };
  for (const FoldCase& c : cases) EXPECT_EQ(foldChanges(c.records, c.direction), c.expected) << c.name;
}

struct AppendCase {
  const char* name;
  std::vector<ChangeRecord> appended;
  std::vector<std::pair<GCP, CCP>> expected;  // (start, length) of the records kept
};

TEST(ChangeFold, AppendJoinsTypingAndForwardDeletion) {
  const AppendCase cases[] = {
      {"typing on", {{kIns, 5, 1, 0}, {kIns, 6, 1, 0}, {kIns, 7, 1, 0}}, {{5, 3}}},
      {"typing inside", {{kIns, 5, 3, 0}, {kIns, 6, 2, 0}}, {{5, 5}}},
      {"typing elsewhere", {{kIns, 5, 1, 0}, {kIns, 9, 1, 0}}, {{5, 1}, {9, 1}}},
      {"forward deletion", {{kRem, 3, 1, 0}, {kRem, 3, 1, 0}}, {{3, 2}}},
      {"backward deletion stays apart", {{kRem, 9, 1, 0}, {kRem, 8, 1, 0}}, {{9, 1}, {8, 1}}},
      {"insertion then removal", {{kIns, 3, 1, 0}, {kRem, 3, 1, 0}}, {{3, 1}, {3, 1}}},
      {"changes stay apart", {{kChg, 3, 1, 0}, {kChg, 3, 1, 0}}, {{3, 1}, {3, 1}}},
  };
  for (const AppendCase& c : cases) {
    std::vector<ChangeRecord> records;
    for (const ChangeRecord& r : c.appended) appendChange(records, r);
    std::vector<std::pair<GCP, CCP>> got;
    for (const ChangeRecord& r : records) got.emplace_back(r.start, r.length);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace vyn::undo
