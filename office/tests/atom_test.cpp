#include <gtest/gtest.h>

#include "office/tests/layer_fixture.h"

namespace qmx_test {
namespace {

using AtomExportTest = LayerFixture;

TEST_F(AtomExportTest, AllocationChecksTheSizeAndWritesTheHeader) {
  struct Case {
    DWORD size;
    HRESULT result;
    DWORD flags;
  };
  const Case cases[] = {
      {0xFFFF, S_OK, 0x3000FFFF},
      {0, S_OK, 0x30000000},
      {24, S_OK, 0x30000018},
      {0x10000, E_FAIL, 0},
      {0xFFFFFFFF, E_FAIL, 0},
  };
  std::vector<void*> blocks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    void* atom = reinterpret_cast<void*>(1);
    EXPECT_EQ(_qmx_AllocAtom(c.size, layer, &atom), c.result);
    if (FAILED(c.result)) {
      EXPECT_EQ(atom, nullptr);
      continue;
    }
    ASSERT_NE(atom, nullptr);
    QmxAtomHeader* header = QmxAtomHeaderOf(atom);
    EXPECT_EQ(header->flags, c.flags);
    EXPECT_EQ(header->count, 2);
    EXPECT_EQ(header->layer, static_cast<IQDataLayer*>(layer));
    EXPECT_EQ(_qmx_GetDataLayer(atom), static_cast<IQDataLayer*>(layer));
    EXPECT_EQ(_qmx_IsOriginalAtom(atom), QMX_ATOM_OWNED);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(atom) % 16, 0u);
    blocks.push_back(atom);
  }
  EXPECT_EQ(layer->newAtomCount(), blocks.size());
  EXPECT_TRUE(layer->HasPendingChanges());
  // The commit drops the list's references; the raw blocks stay with us.
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  for (void* block : blocks) {
    EXPECT_EQ(QmxAtomHeaderOf(block)->count, 1);
    EXPECT_TRUE(QmxAtomNeedsBackup(block));
    EXPECT_EQ(_qmx_FreeAtom(block), S_OK);
  }
  EXPECT_FALSE(layer->HasPendingChanges());
}

TEST_F(AtomExportTest, SecondAllocationNeedsAnOwnedSibling) {
  TestAtom* sibling = newAtom();
  void* atom = nullptr;
  ASSERT_EQ(_qmx_AllocAtom2(32, sibling, &atom), S_OK);
  EXPECT_EQ(_qmx_GetDataLayer(atom), static_cast<IQDataLayer*>(layer));
  EXPECT_EQ(QmxAtomHeaderOf(atom)->count, 2);

  ASSERT_EQ(_qmx_SetAtomCharacter(atom, QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, FALSE), S_OK);
  void* refused = reinterpret_cast<void*>(1);
  EXPECT_EQ(_qmx_AllocAtom2(8, atom, &refused), E_INVALIDARG);
  EXPECT_EQ(refused, nullptr);
  EXPECT_EQ(_qmx_ForceModifyAtom(atom), E_ACCESSDENIED);
  EXPECT_EQ(_qmx_IsOriginalAtom(atom), 0u);
  EXPECT_EQ(_qmx_AllocAtom2(8, nullptr, &refused), E_INVALIDARG);

  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  _qmx_FreeAtom(atom);
}

TEST_F(AtomExportTest, CharacterBitsChangeOnlyThroughTheAllocationBit) {
  void* atom = nullptr;
  ASSERT_EQ(_qmx_AllocAtom(16, layer, &atom), S_OK);
  struct Case {
    DWORD mask;
    BOOL set;
    HRESULT result;
    DWORD flagsAfter;
  };
  const Case cases[] = {
      {0x01000000, TRUE, E_ACCESSDENIED, 0x30000010},
      {QMX_ATOM_OWNED, FALSE, E_ACCESSDENIED, 0x30000010},
      {0x11000000, TRUE, S_OK, 0x31000010},
      {0x11000000, FALSE, S_OK, 0x20000010},
      {0x10000000, TRUE, S_OK, 0x30000010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(_qmx_SetAtomCharacter(atom, c.mask, c.set), c.result);
    DWORD flags = 0;
    EXPECT_EQ(_qmx_GetAtomCharacter(atom, 0xFFFFFFFF, &flags), S_OK);
    EXPECT_EQ(flags, c.flagsAfter);
  }
  DWORD masked = 0;
  EXPECT_EQ(_qmx_GetAtomCharacter(atom, QMX_ATOM_SIZE_MASK, &masked), S_OK);
  EXPECT_EQ(masked, 16u);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  _qmx_FreeAtom(atom);
}

TEST_F(AtomExportTest, DecrementToZeroLeavesTheBlockAlive) {
  void* atom = nullptr;
  ASSERT_EQ(_qmx_AllocAtom(8, layer, &atom), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(_qmx_DecrementAtomRef(atom), 0);
  // Still readable and writable: an ASan build would stop here otherwise.
  EXPECT_EQ(QmxAtomHeaderOf(atom)->flags & QMX_ATOM_SIZE_MASK, 8u);
  EXPECT_EQ(_qmx_DecrementAtomRef(atom), -1);
  EXPECT_EQ(_qmx_IncrementAtomRef(atom), 0);
  EXPECT_EQ(_qmx_IncrementAtomRef(atom), 1);
  EXPECT_EQ(_qmx_FreeAtom(atom), S_OK);
}

TEST_F(AtomExportTest, ArgumentsAreChecked) {
  void* atom = nullptr;
  EXPECT_EQ(_qmx_AllocAtom(8, nullptr, &atom), E_INVALIDARG);
  EXPECT_EQ(_qmx_AllocAtom(8, layer, nullptr), E_POINTER);
  EXPECT_EQ(_qmx_ForceModifyAtom(nullptr), E_INVALIDARG);
  EXPECT_EQ(_qmx_BeforeModifyAtom(nullptr), E_INVALIDARG);
  EXPECT_EQ(_qmx_SetAtomCharacter(nullptr, QMX_ATOM_ALLOCATED, TRUE), E_INVALIDARG);
  DWORD value = 7;
  EXPECT_EQ(_qmx_GetAtomCharacter(nullptr, 1, &value), E_INVALIDARG);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(_qmx_CreateDataLayer(nullptr), E_POINTER);
  EXPECT_EQ(_qmx_FreeAtom(nullptr), S_OK);
  EXPECT_EQ(_qmx_LogConstructedAtom(nullptr), S_OK);
  EXPECT_EQ(layer->newAtomCount(), 0u);
}

TEST_F(AtomExportTest, DiagnosticEntriesAreNotProvided) {
  const HRESULT results[] = {
      _qmx_CreateImage(nullptr, nullptr),
      _qmx_DataLayerLogPerformance(nullptr, nullptr, nullptr),
      _qmx_DataLayerFlushLog(nullptr),
      _qmx_AtomClassStat(nullptr, nullptr),
      _qmx_CreateAtomClassDbgInfo(nullptr, nullptr),
      layer->Reserved(nullptr),
  };
  for (HRESULT hr : results) EXPECT_EQ(hr, E_NOTIMPL);
}

}  // namespace
}  // namespace qmx_test
