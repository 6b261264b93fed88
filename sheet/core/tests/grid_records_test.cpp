#include <vector>

#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

class GridRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    list = AtomVector::Create(layer);
  }
  void TearDown() override {
    list->Release();
    layer->Release();
  }

  // A record beside the list, held by the list at index 0.
  template <class Record>
  Record* held() {
    Record* record = Record::Create(list);
    list->SizeFor(1, 1);
    list->set(0, record);
    record->Release();
    return record;
  }

  IQDataLayer* layer = nullptr;
  AtomVector* list = nullptr;
  CountedContent content;
};

std::vector<INT_PTR> slots(const SlotRecord& record) {
  std::vector<INT_PTR> out;
  for (UINT i = 0; i < record.slotCount(); ++i) out.push_back(record.word(i));
  return out;
}

TEST_F(GridRecordsTest, NewRecordsCarryTheirDefaultsAndClassInfo) {
  CellRecord* cell = held<CellRecord>();
  EXPECT_EQ(slots(*cell), (std::vector<INT_PTR>{0, 0, 0, 0}));
  EXPECT_EQ(cell->m_pResValue, nullptr);
  RowColInfo* info = RowColInfo::Create(list);
  EXPECT_EQ(slots(*info), (std::vector<INT_PTR>{0, 0, 0, -1, -2}));
  SheetProps* props = SheetProps::Create(layer);
  EXPECT_EQ(slots(*props), (std::vector<INT_PTR>{0, 0, -1, -1, -2, -2, -1, -1, -2, -2, -1, -1, -2, -2}));

  struct Case {
    IQmxAtom* atom;
    DWORD size, extent;
  } cases[] = {
      {cell, 3 * sizeof(void*), 2 * sizeof(void*)},
      {info, 2 * sizeof(void*), 2 * sizeof(void*)},
      {props, 2 * sizeof(void*), 2 * sizeof(void*)},
      {list, 4 * sizeof(void*), 4 * sizeof(void*)},
  };
  for (const Case& c : cases) {
    AtomClassInfo classInfo{};
    ASSERT_EQ(c.atom->GetAtomClassInfo(&classInfo), S_OK);
    EXPECT_EQ(classInfo.size, c.size);
    EXPECT_EQ(classInfo.headerWord, c.extent);
    EXPECT_EQ(classInfo.reserved, 0u);
    EXPECT_NE(classInfo.copy, nullptr);
    void* out = &classInfo;
    EXPECT_EQ(c.atom->QueryInterface(IID_IQDataLayer, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(c.atom->QueryInterface(IID_IQmxAtom, &out), S_OK);
    EXPECT_EQ(out, c.atom);
    c.atom->Release();
  }
  info->Release();
  props->Release();
}

TEST_F(GridRecordsTest, UndoRestoresSlotsButKeepsTheResultToken) {
  CellRecord* cell = held<CellRecord>();
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  const long tokensBefore = liveResultTokens();

  ExecToken* result = nullptr;
  ASSERT_EQ(CreateDblToken(42.0, &result), S_OK);
  cell->setFlags(frCell_HasFormula);
  cell->setContent(&content);
  cell->SetResultToken(result);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(liveResultTokens(), tokensBefore + 1);

  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(cell->flags(), 0u);
  EXPECT_EQ(cell->content(), nullptr);
  EXPECT_EQ(cell->m_pResValue, result);
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(cell->flags(), frCell_HasFormula);
  EXPECT_EQ(cell->content(), &content);
  EXPECT_EQ(cell->m_pResValue, result);

  // Forgetting the history destroys the backups, which leave the token alone.
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(liveResultTokens(), tokensBefore + 1);
  // The live record frees it when it is destroyed: once no vector and no
  // step holds it any more.
  list->erase(0, 1);
  EXPECT_EQ(liveResultTokens(), tokensBefore + 1);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(liveResultTokens(), tokensBefore);
  EXPECT_EQ(content.refs, 1);
}

TEST_F(GridRecordsTest, BackupsHoldTheirOwnReferences) {
  CellRecord* cell = held<CellRecord>();
  cell->setContent(&content);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(content.refs, 2);
  cell->setContent(nullptr);
  // The backup made before the write still counts the content.
  EXPECT_EQ(content.refs, 2);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(cell->content(), &content);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(content.refs, 2);  // the live record again, and the fixture
  list->erase(0, 1);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(content.refs, 1);
}

TEST_F(GridRecordsTest, SetAtomWordWritesOneSlotByIndex) {
  RowColInfo* info = held<RowColInfo>();
  SetAtomWord(info, RowColInfo::kSize, 600);
  EXPECT_EQ(info->size(), 600);
  EXPECT_EQ(thrownCode([&] { SetAtomWord(info, 5, 1); }), NYX_E_OUTOFRANGE);
  EXPECT_EQ(thrownCode([&] { SetAtomWord(nullptr, 0, 1); }), E_INVALIDARG);

  CellRecord* cell = CellRecord::Create(list);
  SetAtomWord(cell, CellRecord::kContent, reinterpret_cast<INT_PTR>(&content));
  EXPECT_EQ(content.refs, 2);
  // A pointer-sized slot keeps a full 64-bit value.
  const INT_PTR wide = static_cast<INT_PTR>(0x123456789ABCLL);
  SetAtomWord(cell, CellRecord::kFormat, wide);
  EXPECT_EQ(cell->word(CellRecord::kFormat), wide);
  cell->Release();
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);  // the layer's hold on new atoms
  EXPECT_EQ(content.refs, 1);
}

TEST_F(GridRecordsTest, ARefusedBackupRaisesAccessDeniedAndWritesNothing) {
  RowColInfo* info = held<RowColInfo>();
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  // An atom the layer does not own cannot be backed up.
  ASSERT_EQ(_qmx_SetAtomCharacter(info, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, FALSE), S_OK);
  EXPECT_EQ(thrownCode([&] { info->setSize(300); }), E_ACCESSDENIED);
  EXPECT_EQ(info->size(), 0);
  ASSERT_EQ(_qmx_SetAtomCharacter(info, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, TRUE), S_OK);
  info->setSize(300);
  EXPECT_EQ(info->size(), 300);
}

TEST_F(GridRecordsTest, FactoriesMakeRecordsBesideAnAtomOfTheGrid) {
  CellRecord* cell = nullptr;
  ASSERT_EQ(CreateCellRecord(list, &cell), S_OK);
  EXPECT_EQ(slots(*cell), (std::vector<INT_PTR>{0, 0, 0, 0}));
  EXPECT_EQ(_qmx_GetDataLayer(cell), layer);
  RowColInfo* line = nullptr;
  ASSERT_EQ(CreateLineRecord(cell, &line), S_OK);
  EXPECT_EQ(line->firstUsed(), -1);
  EXPECT_EQ(line->lastUsed(), -2);
  AtomVector* row = nullptr;
  ASSERT_EQ(CreateRowCells(list, &row), S_OK);
  EXPECT_EQ(row->size(), 0);
  for (IQmxAtom* made : std::vector<IQmxAtom*>{cell, line, row}) made->Release();

  EXPECT_EQ(CreateCellRecord(nullptr, &cell), E_INVALIDARG);
  EXPECT_EQ(cell, nullptr);
  EXPECT_EQ(CreateLineRecord(list, nullptr), E_INVALIDARG);
  EXPECT_EQ(thrownCode([&] { SheetProps::Create(nullptr); }), E_INVALIDARG);
}

TEST_F(GridRecordsTest, SizingFollowsTheGrowTrimOrLeaveRule) {
  struct Case {
    INT start, needed, cap, size;
  } cases[] = {
      {0, 5, 256, 5},      // grows to exactly the need
      {10, 5, 256, 10},    // never shrinks towards a smaller need
      {300, 5, 256, 256},  // above the cap: trimmed to the cap
      {300, 400, 256, 400},  // growth is the caller's to bound
  };
  for (const Case& c : cases) {
    AtomVector* vector = AtomVector::Create(layer);
    vector->SizeFor(c.start, 1 << 20);
    vector->SizeFor(c.needed, c.cap);
    EXPECT_EQ(vector->size(), c.size) << c.start << " " << c.needed;
    EXPECT_EQ(vector->at(c.size), nullptr);
    EXPECT_EQ(vector->at(-1), nullptr);
    vector->Release();
  }
}

TEST_F(GridRecordsTest, MoveEntriesRotatesOrRefuses) {
  struct Case {
    INT first, count, offset;
    bool moved;
    const char* order;
  } cases[] = {
      {2, 2, 2, true, "ABEFCD"},
      {2, 2, -2, true, "CDABEF"},
      {0, 1, 5, true, "BCDEFA"},
      {1, 2, 0, true, "ABCDEF"},
      {4, 2, 1, false, "ABCDEF"},   // the target leaves the vector
      {5, 2, -1, false, "ABCDEF"},  // the block leaves it
      {1, 1, -2, false, "ABCDEF"},  // the target starts before it
      {6, 1, -1, false, "ABCDEF"},
      {1, 2, 0x7FFFFFFF, false, "ABCDEF"},  // no overflow in the tests
      {0, 0x7FFFFFFF, 1, false, "ABCDEF"},
  };
  for (const Case& c : cases) {
    AtomVector* vector = AtomVector::Create(layer);
    vector->SizeFor(6, 6);
    std::vector<RowColInfo*> letters;
    for (INT i = 0; i < 6; ++i) {
      letters.push_back(RowColInfo::Create(vector));
      vector->set(i, letters.back());
      letters.back()->Release();
    }
    EXPECT_EQ(vector->MoveEntries(c.first, c.count, c.offset), c.moved);
    std::string order;
    for (INT i = 0; i < 6; ++i)
      for (INT k = 0; k < 6; ++k)
        if (vector->at(i) == letters[static_cast<size_t>(k)]) order += static_cast<char>('A' + k);
    EXPECT_EQ(order, c.order) << c.first << " " << c.count << " " << c.offset;
    vector->Release();
  }
  AtomVector* empty = AtomVector::Create(layer);
  EXPECT_FALSE(empty->MoveEntries(0, 1, 0));
  empty->Release();
}

TEST_F(GridRecordsTest, UndoOfAVectorRestoresItsEntriesAndBackupsKeepThemAlive) {
  CellRecord* cell = held<CellRecord>();
  cell->setContent(&content);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  list->erase(0, 1);
  EXPECT_EQ(list->size(), 0);
  // The backup of the list still holds the cell, which still holds the content.
  EXPECT_EQ(content.refs, 2);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  ASSERT_EQ(layer->Step(-1), S_OK);
  ASSERT_EQ(list->size(), 1);
  EXPECT_EQ(list->at(0), cell);
  ASSERT_EQ(layer->Step(1), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(content.refs, 1);
}

}  // namespace
}  // namespace nyxcore
