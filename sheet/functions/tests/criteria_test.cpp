// Criteria through the exported test.

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

TEST(Criteria, CountIfCriteria) {
  CellContext context;
  const struct {
    ExecToken* criterion;
    ExecToken* test;
    LONG matched;
  } rows[] = {
      {Str(u">=10"), Int(10), 1},      {Str(u">=10"), Dbl(10.5), 1},   {Str(u">=10"), Dbl(9.5), 0},
      {Str(u"<>"), nullptr, 0},        {Str(u"<>"), Int(0), 1},        {Str(u"="), nullptr, 1},
      {Str(u"="), Int(0), 0},          {Str(u""), nullptr, 1},         {Str(u""), Str(u""), 1},
      {Str(u""), Int(0), 0},           {Str(u"a*"), Str(u"Apple"), 1}, {Str(u"a*"), Str(u"ba"), 0},
      {Str(u"a?c"), Str(u"ABC"), 1},   {Str(u"＞１０"), Int(11), 1},   {Str(u"true"), Bool(true), 1},
      {Str(u"true"), Str(u"TRUE"), 0}, {Str(u"#n/a"), Err(7), 1},      {Int(5), Str(u"5"), 1},
      {Str(u"<>5"), Str(u"5"), 1},     {Str(u"<b"), Str(u"a"), 1},     {Str(u">b"), Str(u"a"), 0},
      {nullptr, Int(0), 1},
  };
  int index = 0;
  for (const auto& row : rows) {
    LONG matched = -1, status = -1;
    ExecToken* criterion = row.criterion;
    if (criterion == nullptr) CreatePropToken(kPropMissingArgument, &criterion);
    ASSERT_EQ(_CountIfCriteria(row.test, criterion, &context, &matched, &status), S_OK) << index;
    EXPECT_EQ(matched, row.matched) << "row " << index;
    EXPECT_EQ(status, 0) << "row " << index;
    DestroyExecToken(criterion);
    DestroyExecToken(row.test);
    ++index;
  }
  LONG matched = 0, status = 0;
  ExecToken* matrix = Matrix(1, 1, {Int(1)});
  ExecToken* one = Int(1);
  EXPECT_EQ(_CountIfCriteria(one, matrix, &context, &matched, &status), S_OK);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(_CountIfCriteria(one, nullptr, &context, &matched, &status), E_INVALIDARG);
  EXPECT_EQ(_CountIfCriteria(one, matrix, &context, &matched, nullptr), S_OK);
  DestroyExecToken(matrix);
  DestroyExecToken(one);
}

}  // namespace
}  // namespace nyxfuncs::testing
