#pragma once

// A data layer with test atoms that are released, with the layer, after each
// test; the fixture then checks that nothing is left alive.

#include <gtest/gtest.h>

#include <vector>

#include "office/data_layer_object.h"
#include "office/module_state.h"
#include "office/tests/test_atoms.h"

namespace qmx_test {

class LayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    IQDataLayer* created = nullptr;
    ASSERT_EQ(_qmx_CreateDataLayer(&created), S_OK);
    layer = static_cast<qmx::DataLayer*>(created);
  }

  void TearDown() override {
    for (TestAtom* atom : m_atoms) atom->Release();
    if (layer) layer->Release();
    EXPECT_EQ(g_liveAtoms, 0);
    EXPECT_EQ(g_liveBuffers, 0);
    EXPECT_EQ(g_liveItems, 0);
    EXPECT_EQ(qmx::liveObjectCount(), 0);
  }

  // A new atom in the open transaction; the fixture keeps the caller's reference.
  TestAtom* newAtom(int value = 0) {
    TestAtom* atom = TestAtom::create(layer, value);
    EXPECT_NE(atom, nullptr);
    if (atom) m_atoms.push_back(atom);
    return atom;
  }

  // One committed transaction that writes value into atom.
  void commitValue(TestAtom* atom, int value) {
    ASSERT_EQ(atom->setValue(value), S_OK);
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  }

  qmx::DataLayer* layer = nullptr;

 private:
  std::vector<TestAtom*> m_atoms;
};

}  // namespace qmx_test
