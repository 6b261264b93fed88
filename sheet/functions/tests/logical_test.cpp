// IF, AND, OR, NOT, TRUE, FALSE and the aggregate walk.

#include <utility>
#include <vector>

#include "sheet/functions/aggregate_walk.h"
#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kIf = 58, kAnd = 21, kOr = 100, kNot = 96, kTrue = 136, kFalse = 52;

TEST_F(FunctionFixture, LogicalFunctions) {
  context.Set(0, 0, 0, Bool(true));
  context.Set(0, 1, 0, Str(u"x"));
  context.Set(0, 3, 0, Bool(false));
  context.Set(0, 4, 0, Err(kTokenErrorDiv0));
  context.Set(0, 5, 0, Str(u"only"));
  const struct {
    LONG id;
    std::vector<ExecToken*> args;
    int boolean;    // -1: a number or an error is expected
    double number;
    DWORD error;
  } rows[] = {
      {kIf, {Bool(true), Int(1), Int(2)}, -1, 1, 0},
      {kIf, {Bool(false), Int(1)}, 0, 0, 0},
      {kIf, {Str(u"true"), Int(1), Int(2)}, -1, 1, 0},
      {kIf, {Str(u"yes"), Int(1), Int(2)}, -1, 0, 3},
      {kIf, {Cell(9, 9), Int(1), Int(2)}, -1, 2, 0},
      {kIf, {Dbl(0.0001), Int(1), Int(2)}, -1, 1, 0},
      {kIf, {Bool(true), Err(2), Err(7)}, -1, 0, 2},
      {kNot, {Str(u"FALSE")}, 1, 0, 0},
      {kNot, {Cell(9, 9)}, 1, 0, 0},
      {kNot, {Area(0, 0, 1, 0, 0, 1)}, -1, 0, 4},
      {kAnd, {Bool(true), Missing()}, 0, 0, 0},
      {kAnd, {Area(0, 0, 2, 0)}, 1, 0, 0},
      {kAnd, {Area(5, 0, 5, 0)}, -1, 0, 3},
      {kOr, {Area(3, 0, 4, 0)}, -1, 0, 2},
      {kAnd, {Str(u"x")}, -1, 0, 3},
      {kAnd, {Str(u"true")}, 1, 0, 0},
      {kOr, {Matrix(2, 1, {Int(0), Str(u"a")})}, 0, 0, 0},
      {kOr, {Matrix(1, 1, {Str(u"a")})}, -1, 0, 3},
      {kTrue, {}, 1, 0, 0},
      {kFalse, {}, 0, 0, 0},
  };
  int index = 0;
  for (const auto& row : rows) {
    Args args({});
    for (ExecToken* t : row.args) args.get()->AppendToken(t);
    DestroyExecToken(result);
    result = nullptr;
    ASSERT_EQ(library->Call(row.id, args.get(), &result, &position, &context), S_OK) << index;
    if (row.boolean >= 0) EXPECT_EQ(Boolean(), row.boolean) << "row " << index;
    else if (row.error != 0) EXPECT_EQ(ErrorCode(), row.error) << "row " << index;
    else EXPECT_EQ(Number(), row.number) << "row " << index;
    ++index;
  }
  // IF(FALSE(),1,) gives the omitted argument, which shows 0.
  ASSERT_EQ(Run(kIf, {Bool(false), Int(1), Missing()}), S_OK);
  EXPECT_TRUE(IsMissingArgument(result));
  // IF choosing a reference gives the reference itself.
  ASSERT_EQ(Run(kIf, {Bool(true), Cell(3, 4), Int(0)}), S_OK);
  ASSERT_EQ(Kind(), kTokenTypeStRef);
  EXPECT_EQ(ReadRef(result).firstColumn, 4);
}

// A walk that records what it sees and answers statuses from a script.
class RecordingWalk final : public AggregateWalk {
 public:
  std::vector<std::pair<LONG, ElementSource>> seen;
  std::vector<int> answers;

 protected:
  HRESULT TakeElement(const ExecToken* value, ElementSource source, INYX_BookCalcContext*, int* status) override {
    seen.emplace_back(KindOf(value) == kTokenTypeInt ? IntOf(value) : -1, source);
    *status = seen.size() <= answers.size() ? answers[seen.size() - 1] : kWalkTaken;
    return S_OK;
  }
  HRESULT MakeResult(ExecToken** result) override { return CreateIntToken(static_cast<LONG>(seen.size()), result); }
};

TEST(AggregateWalk, OrderAndStatuses) {
  CellContext context;
  context.Set(0, 0, 0, Int(100));
  {
    RecordingWalk walk;
    Args args({Matrix(2, 2, {Int(0), Int(1), Int(10), Int(11)}), Cell(0, 0), Int(7)});
    ExecToken* out = nullptr;
    ASSERT_EQ(walk.Run(args.get(), &out, &context), S_OK);
    std::vector<std::pair<LONG, ElementSource>> expected = {{0, ElementSource::ArrayElement},
                                                            {1, ElementSource::ArrayElement},
                                                            {10, ElementSource::ArrayElement},
                                                            {11, ElementSource::ArrayElement},
                                                            {100, ElementSource::CellReference},
                                                            {7, ElementSource::Direct}};
    EXPECT_EQ(walk.seen, expected);
    DestroyExecToken(out);
  }
  {
    RecordingWalk walk;
    walk.answers = {kWalkDone};
    Args args({Int(1), Int(2)});
    ExecToken* out = nullptr;
    ASSERT_EQ(walk.Run(args.get(), &out, &context), S_OK);
    EXPECT_EQ(walk.seen.size(), 1u);
    EXPECT_EQ(IntOf(out), 1);
    DestroyExecToken(out);
  }
  {
    RecordingWalk walk;
    walk.answers = {kWalkTaken, kTokenErrorDiv0};
    Args args({Int(1), Int(2), Cell(0, 0)});
    ExecToken* out = nullptr;
    int readsBefore = context.reads;
    ASSERT_EQ(walk.Run(args.get(), &out, &context), S_OK);
    EXPECT_EQ(ErrorOf(out), kTokenErrorDiv0);
    EXPECT_EQ(context.reads, readsBefore);  // the later argument is not fetched
    DestroyExecToken(out);
  }
}

}  // namespace
}  // namespace nyxfuncs::testing
