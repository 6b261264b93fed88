// Random editing sessions checked against a model: after every operation the
// atoms must hold exactly the state the model's history says, and the tool's
// steps must stay paired with the layer's records.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "office/tests/layer_fixture.h"

namespace qmx_test {
namespace {

struct AtomState {
  int value;
  std::string text;
  IUnknown* child;
  bool operator==(const AtomState&) const = default;
};
using DocumentState = std::vector<AtomState>;

class HistoryModelTest : public LayerFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    LayerFixture::SetUp();
    ASSERT_EQ(_qmx_CreateTransactionTool(&tool, layer, nullptr), S_OK);
    for (int i = 0; i < 12; ++i) atoms.push_back(newAtom(i));
    ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  }
  void TearDown() override {
    EXPECT_EQ(tool->Release(), 0u);
    LayerFixture::TearDown();
  }

  DocumentState snapshot() const {
    DocumentState state;
    for (TestAtom* atom : atoms) state.push_back({atom->value(), atom->text(), atom->child()});
    return state;
  }

  // One random write: a value, a text (a counted buffer) or a child, which is
  // a later atom of the document (so that no cycle forms) or an atom made for
  // the purpose.
  void randomWrite(std::mt19937& random) {
    std::size_t index = random() % atoms.size();
    TestAtom* atom = atoms[index];
    unsigned kind = random() % 4;
    if (kind == 2 && index + 1 == atoms.size()) kind = 3;
    switch (kind) {
      case 0:
        ASSERT_EQ(atom->setValue(static_cast<int>(random() % 1000)), S_OK);
        break;
      case 1:
        ASSERT_EQ(atom->setText(("t" + std::to_string(random() % 100)).c_str()), S_OK);
        break;
      case 2:
        ASSERT_EQ(atom->setChild(atoms[index + 1 + random() % (atoms.size() - index - 1)]), S_OK);
        break;
      default: {
        TestAtom* child = TestAtom::create(layer, -1);
        ASSERT_EQ(child->setText("born"), S_OK);
        ASSERT_EQ(atom->setChild(child), S_OK);
        child->Release();
        break;
      }
    }
  }

  IQTransactionTool* tool = nullptr;
  std::vector<TestAtom*> atoms;
};

TEST_P(HistoryModelTest, UndoAndRedoFollowTheModel) {
  std::mt19937 random(GetParam());
  const DWORD limit = 6;
  ASSERT_EQ(tool->SetUndoLimit(limit), S_OK);
  // states[i] is the document at position i of the history.
  std::vector<DocumentState> states{snapshot()};
  std::size_t position = 0;

  for (int round = 0; round < 400; ++round) {
    unsigned choice = random() % 100;
    if (choice < 60) {
      ASSERT_EQ(tool->BeginTransaction(), S_OK);
      int writes = static_cast<int>(random() % 5);
      for (int i = 0; i < writes; ++i) randomWrite(random);
      if (random() % 4 == 0) {  // a nested transaction
        ASSERT_EQ(tool->BeginTransaction(), S_OK);
        randomWrite(random);
        ASSERT_EQ(tool->EndTransaction(u"inner", QMX_END_NEW_STEP), S_OK);
      }
      unsigned ending = random() % 100;
      if (ending < 10) {
        ASSERT_EQ(tool->CancelTransaction(), S_OK);
      } else if (ending < 14) {
        ASSERT_EQ(tool->EndTransaction(u"forget", QMX_END_FORGET_HISTORY), S_OK);
        states = {snapshot()};
        position = 0;
      } else if (ending < 30 && position > 0) {
        ASSERT_EQ(tool->EndTransaction(u"join", QMX_END_JOIN), S_OK);
        states.resize(position + 1);
        states[position] = snapshot();
      } else {
        ASSERT_EQ(tool->EndTransaction(u"step", QMX_END_NEW_STEP), S_OK);
        states.resize(position + 1);
        states.push_back(snapshot());
        ++position;
        if (states.size() > limit + 1) {
          states.erase(states.begin(), states.end() - (limit + 1));
          position = limit;
        }
      }
    } else if (choice < 80) {
      DWORD count = random() % 4;
      ASSERT_EQ(tool->Undo(count), S_OK);
      position -= std::min<std::size_t>(count, position);
    } else {
      DWORD count = random() % 4;
      ASSERT_EQ(tool->Redo(count), S_OK);
      position = std::min(position + count, states.size() - 1);
    }
    ASSERT_EQ(tool->GetUndoCount(), position) << "round " << round;
    ASSERT_EQ(tool->GetRedoCount(), states.size() - 1 - position);
    ASSERT_EQ(layer->recordCount(), states.size() - 1);
    ASSERT_EQ(layer->position(), position);
    ASSERT_TRUE(snapshot() == states[position]) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, HistoryModelTest, ::testing::Values(1u, 2u, 3u, 42u, 2024u));

}  // namespace
}  // namespace qmx_test
