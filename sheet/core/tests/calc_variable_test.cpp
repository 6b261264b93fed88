#include <vector>

#include "sheet/core/calc_variable.h"
#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

// Links are raw pointers that are never followed: fake addresses do.
CalcVariable* fake(INT n) { return reinterpret_cast<CalcVariable*>(static_cast<INT_PTR>(0x100 * n)); }

std::vector<CalcVariable*> items(const LinkVector& list) { return {list.begin(), list.end()}; }

std::vector<CalcVariable*> walk(VarEnum* e) {
  std::vector<CalcVariable*> out;
  for (; e->HasCurrent(); e->MoveNext()) out.push_back(e->Current());
  return out;
}

class LinkVectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    list = LinkVector::Create(layer);
  }
  void TearDown() override {
    list->Release();
    layer->Release();
  }
  IQDataLayer* layer = nullptr;
  LinkVector* list = nullptr;
};

TEST_F(LinkVectorTest, AppendsDoubleTheCapacityAndClassInfoCoversThePayload) {
  const INT expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (INT i = 0; i < 9; ++i) {
    list->append(fake(i + 1));
    EXPECT_EQ(list->capacity(), expected[i]) << i;
    EXPECT_EQ(list->size(), i + 1);
  }
  EXPECT_EQ(list->at(8), fake(9));
  AtomClassInfo info{};
  ASSERT_EQ(list->GetAtomClassInfo(&info), S_OK);
  EXPECT_EQ(info.size, 4 * sizeof(void*));
  EXPECT_EQ(info.headerWord, 4 * sizeof(void*));
  EXPECT_NE(info.copy, nullptr);
  void* out = &info;
  EXPECT_EQ(list->QueryInterface(IID_IQDataLayer, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

TEST_F(LinkVectorTest, RemovalTakesTheFirstOccurrenceAndUndoRestoresOrder) {
  for (INT n : {1, 2, 1, 3}) list->append(fake(n));
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);

  struct Case {
    INT remove;
    bool found;
    std::vector<CalcVariable*> after;
  } cases[] = {
      {1, true, {fake(2), fake(1), fake(3)}},
      {4, false, {fake(2), fake(1), fake(3)}},
      {3, true, {fake(2), fake(1)}},
      {1, true, {fake(2)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list->removeFirst(fake(c.remove)), c.found) << c.remove;
    EXPECT_EQ(items(*list), c.after) << c.remove;
  }
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(items(*list), (std::vector<CalcVariable*>{fake(1), fake(2), fake(1), fake(3)}));
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(items(*list), (std::vector<CalcVariable*>{fake(2)}));
  list->clear();
  EXPECT_EQ(list->size(), 0);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
}

TEST_F(LinkVectorTest, RiverWalksTakeTheLengthAtCreationAndAtReset) {
  for (INT n : {1, 2}) list->append(fake(n));
  RiverListEnum e(list);
  list->append(fake(3));
  EXPECT_EQ(walk(&e), (std::vector<CalcVariable*>{fake(1), fake(2)}));
  EXPECT_EQ(e.Current(), nullptr);
  e.Reset();
  EXPECT_EQ(walk(&e), (std::vector<CalcVariable*>{fake(1), fake(2), fake(3)}));
  RiverListEnum none(nullptr);
  EXPECT_FALSE(none.HasCurrent());
}

TEST_F(LinkVectorTest, TwoPartWalksRunThroughBothPartsAndClonesStartAtTheFirstItem) {
  for (INT n : {1, 2}) list->append(fake(n));
  LinkVector* second = LinkVector::Create(layer);
  second->append(fake(7));
  LinkVector* empty = LinkVector::Create(layer);

  struct Case {
    const LinkVector* first;
    const LinkVector* second;
    INT state;
    std::vector<CalcVariable*> items;
  } cases[] = {
      {list, second, 1, {fake(1), fake(2), fake(7)}},
      {empty, second, 2, {fake(7)}},
      {list, empty, 1, {fake(1), fake(2)}},
      {empty, empty, 0, {}},
  };
  for (const Case& c : cases) {
    auto* e = new TwoPartEnum(new RiverListEnum(c.first), new RiverListEnum(c.second));
    EXPECT_EQ(e->state(), c.state);
    EXPECT_EQ(walk(e), c.items);
    EXPECT_EQ(e->Current(), nullptr);
    e->Reset();
    EXPECT_EQ(e->state(), c.state);
    e->Delete();
  }

  // Cloned while standing in its second part: the clone starts over.
  auto* e = new TwoPartEnum(new RiverListEnum(list), new RiverListEnum(second));
  for (INT i = 0; i < 2; ++i) e->MoveNext();
  ASSERT_EQ(e->state(), 2);
  ASSERT_EQ(e->Current(), fake(7));
  VarEnum* clone = e->Clone();
  EXPECT_EQ(clone->Current(), fake(1));
  EXPECT_EQ(walk(clone), (std::vector<CalcVariable*>{fake(1), fake(2), fake(7)}));
  clone->Delete();
  e->Delete();

  SingleItemEnum single(fake(5));
  EXPECT_EQ(walk(&single), (std::vector<CalcVariable*>{fake(5)}));
  single.Reset();
  EXPECT_TRUE(single.HasCurrent());
  SingleItemEnum nothing(nullptr);
  EXPECT_EQ(walk(&nothing), (std::vector<CalcVariable*>{}));
  second->Release();
  empty->Release();
}

}  // namespace
}  // namespace nyxcore
