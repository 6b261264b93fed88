#include "writer/ui/handler_undo_step.h"

#include <gtest/gtest.h>

#include "writer/ui/tests/core_fakes.h"

namespace {

class TestHandler final : public HandlerObject {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown*) override { return S_OK; }
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
};

class UndoStepTest : public ::testing::Test {
 protected:
  FakeTool tool;
  FakeDocument document{&tool};
  FakeApplication app;
  TestHandler handler;
  void SetUp() override { app.document = &document; }
  void TearDown() override {
    EXPECT_EQ(1u, tool.refs);
    EXPECT_EQ(1u, document.refs);
  }
};

// A dialog command: begin, let the "dialog" change the document twice, end
// by its modal result.
TEST_F(UndoStepTest, DialogResultKeepsOneStepOrRollsBack) {
  struct Case {
    LONG modalResult;
    std::size_t steps;
    int value;
  };
  const Case cases[] = {{1, 1, 7}, {6, 1, 7}, {2, 0, 0}, {0, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    tool.steps.clear();
    tool.value = 0;
    ASSERT_EQ(S_OK, BeginHandlerUndoStep(&handler, &app));
    EXPECT_EQ(&tool, handler.pendingStep());
    tool.BeginTransaction();  // a nested change inside the dialog
    tool.value = 3;
    tool.EndTransaction(u"inner", 0);
    tool.value = 7;
    EXPECT_EQ(S_OK, EndHandlerUndoStepByDialogResult(&handler, u"字体", c.modalResult));
    EXPECT_EQ(nullptr, handler.pendingStep());
    EXPECT_EQ(c.steps, tool.steps.size()) << c.modalResult;
    EXPECT_EQ(c.value, tool.value) << c.modalResult;
    if (c.steps) {
      EXPECT_EQ(u"字体", tool.steps[0]);
    }
    EXPECT_EQ(0, tool.depth);
  }
}

TEST_F(UndoStepTest, ResultEndsOrCancels) {
  struct Case {
    HRESULT result;
    std::size_t steps;
  };
  const Case cases[] = {{S_OK, 1}, {S_FALSE, 1}, {E_FAIL, 0}, {E_OUTOFMEMORY, 0}};
  for (const Case& c : cases) {
    tool.steps.clear();
    ASSERT_EQ(S_OK, BeginHandlerUndoStep(&handler, &app));
    EXPECT_EQ(S_OK, EndHandlerUndoStepByResult(&handler, u"粘贴", c.result));
    EXPECT_EQ(c.steps, tool.steps.size()) << c.result;
  }
}

TEST_F(UndoStepTest, NoDocumentOpensNothingAndEndsFail) {
  app.document = nullptr;
  EXPECT_EQ(S_FALSE, BeginHandlerUndoStep(&handler, &app));
  EXPECT_EQ(nullptr, handler.pendingStep());
  EXPECT_EQ(E_FAIL, EndHandlerUndoStepByDialogResult(&handler, u"x", 1));
  EXPECT_EQ(E_FAIL, EndHandlerUndoStepByResult(&handler, u"x", S_OK));
  app.document = &document;
  tool.failBegin = true;
  EXPECT_EQ(E_FAIL, BeginHandlerUndoStep(&handler, &app));
  EXPECT_EQ(nullptr, handler.pendingStep());
}

TEST_F(UndoStepTest, NamedUndoStepScope) {
  {
    NamedUndoStep step(&app, u"段落");
    EXPECT_TRUE(step.isOpen());
    EXPECT_EQ(2u, tool.refs);
    tool.value = 5;
    EXPECT_EQ(S_OK, step.EndStep(0));
    EXPECT_EQ(S_FALSE, step.EndStep(0));
    EXPECT_EQ(S_FALSE, step.CancelStep());
  }
  ASSERT_EQ(1u, tool.steps.size());
  EXPECT_EQ(u"段落", tool.steps[0]);
  {
    NamedUndoStep step(&app, u"段落");
    tool.value = 9;  // left open: the scope's end rolls it back
  }
  EXPECT_EQ(5, tool.value);
  EXPECT_EQ(1u, tool.steps.size());
  app.document = nullptr;
  NamedUndoStep none(&app, u"段落");
  EXPECT_FALSE(none.isOpen());
  EXPECT_EQ(S_FALSE, none.EndStep(0));
}

}  // namespace
