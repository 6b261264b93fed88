// The document's undo selection record: the active window's selection
// writes and stamps it, every window's selection reads it back; without a
// view there is nothing to record.

#include <gtest/gtest.h>

#include <vector>

#include "writer/core/document/document_init.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/tests/core_test_support.h"
#include "writer/model/selection/tests/selection_fixture.h"

namespace doctest {
namespace {

using vyn::document::QPane;
using vyn::document::QVynDocument;
using vyn::document::QWindow;

class SelectionRecordTest : public vyn::testing::SelectionObject {
 protected:
  void SetUp() override {
    bindDocumentModules();
    document = QVynDocument::create();
    ASSERT_EQ(vyn::document::InitDocument(document, nullptr, &host, nullptr), S_OK);
  }
  void TearDown() override {
    document->terminate();
    document->release();
  }
  // The window's pane shows the fixture's selection.
  void showSelection(QWindow* window) {
    QPane* pane = QPane::create();
    ASSERT_NE(pane, nullptr);
    pane->setSelection(static_cast<::Selection*>(selection));
    window->panes()->attach(pane);
  }
  std::vector<BYTE> record() {
    DWORD size = 0;
    EXPECT_EQ(document->SaveSelectionState(nullptr, &size), S_OK);
    std::vector<BYTE> block(size);
    EXPECT_EQ(document->SaveSelectionState(block.data(), &size), S_OK);
    return block;
  }

  vyntest::ScopedHome home;
  FakeApplication host;
  QVynDocument* document = nullptr;
};

TEST_F(SelectionRecordTest, WithoutAViewNothingIsRecorded) {
  DWORD size = 99;
  const BYTE block[8] = {};
  // No windows yet, then a window whose pane has no view.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(document->SaveSelectionState(nullptr, &size), S_FALSE) << round;
    EXPECT_EQ(size, 0u) << round;
    EXPECT_FALSE(document->SelectionStateMatches(block, sizeof block)) << round;
    EXPECT_EQ(document->RestoreSelectionState(block, sizeof block), S_OK) << round;
    if (round == 0) ASSERT_EQ(vyn::document::FinishDocumentLoad(document), S_OK);
  }
}

TEST_F(SelectionRecordTest, TheActiveWindowsSelectionWritesStampsAndReadsTheRecord) {
  ASSERT_EQ(vyn::document::FinishDocumentLoad(document), S_OK);
  ASSERT_EQ(document->windows->count(), 1);
  showSelection(document->windows->item(1));
  ASSERT_EQ(sel()->SetRange(2, 5), S_OK);

  DWORD own = 0;
  ASSERT_EQ(selection->SaveSelectionState(nullptr, &own), S_OK);
  const std::vector<BYTE> saved = record();
  EXPECT_EQ(saved.size(), own) << "the selection decides the record's size";
  EXPECT_TRUE(document->SelectionStateMatches(saved.data(), static_cast<DWORD>(saved.size())));

  ASSERT_EQ(sel()->SetRange(0, 0), S_OK);
  EXPECT_FALSE(document->SelectionStateMatches(saved.data(), static_cast<DWORD>(saved.size())));
  ASSERT_EQ(document->RestoreSelectionState(saved.data(), static_cast<DWORD>(saved.size())), S_OK);
  EXPECT_EQ(start(), 2);
  EXPECT_EQ(end(), 5);

  // A damaged record is refused by the selection and the refusal answered.
  EXPECT_EQ(document->RestoreSelectionState(saved.data(), 3), E_INVALIDARG);
  EXPECT_EQ(document->RestoreSelectionState(nullptr, 0), E_INVALIDARG);
}

TEST_F(SelectionRecordTest, TheActiveWindowDecides) {
  ASSERT_EQ(vyn::document::FinishDocumentLoad(document), S_OK);
  QWindow* second = nullptr;
  ASSERT_EQ(document->windows->Add(nullptr, &second), S_OK);
  ASSERT_NE(second, nullptr);
  showSelection(document->windows->item(1));
  DWORD size = 0;
  EXPECT_EQ(document->SaveSelectionState(nullptr, &size), S_OK) << "the first window while none was made active";
  document->windows->setActiveWindow(second);
  EXPECT_EQ(document->SaveSelectionState(nullptr, &size), S_FALSE) << "the second window has no view";
  EXPECT_EQ(size, 0u);
  second->Release();
}

}  // namespace
}  // namespace doctest
