#include "writer/ui/command_table.h"

#include <gtest/gtest.h>

#include <set>

#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/counted_object.h"

namespace {

std::size_t registrations(const QCmdDispatcher* d) {
  std::size_t n = 0;
  for (const auto& [id, state] : d->commands()) n += state.slotCount();
  return n;
}

class CommandTableTest : public ::testing::Test {
 protected:
  void TearDown() override { DestroyCmdDispatchers(&app); }
  CountedObject app;
  CountedObject taskPane;
};

TEST_F(CommandTableTest, CountsOfHandlersRegistrationsAndCommands) {
  AppCommandBinding sink;
  ASSERT_EQ(S_OK, RegisterAppCommandHandlers(&sink, &app, &taskPane));
  EXPECT_EQ(_TxGetCmdDispatcher(&app, 1), sink.applicationDispatcher);
  EXPECT_EQ(_TxGetCmdDispatcher(&app, 0), sink.documentDispatcher);
  EXPECT_EQ(30u, registrations(sink.applicationDispatcher));
  EXPECT_EQ(300u, registrations(sink.documentDispatcher));
  EXPECT_EQ(235u, sink.applicationDispatcher->commands().size() + sink.documentDispatcher->commands().size());

  std::set<ICommandHandler*> handlers;
  for (const QCmdDispatcher* d : {sink.applicationDispatcher, sink.documentDispatcher})
    for (const auto& [id, state] : d->commands()) {
      handlers.insert(state.handler());
      EXPECT_LE(state.slotCount(), 4u) << id;
    }
  EXPECT_EQ(129u, handlers.size());
  for (std::size_t row = 1; row <= kHandlerRowCount; ++row) EXPECT_TRUE(handlers.count(handlerOfRow(row))) << row;
  EXPECT_EQ(nullptr, handlerOfRow(0));
  EXPECT_EQ(nullptr, handlerOfRow(130));

  for (const auto& [id, state] : sink.applicationDispatcher->commands())
    EXPECT_EQ(nullptr, sink.documentDispatcher->find(id)) << id;
}

TEST_F(CommandTableTest, PropertyOrderOfCommands) {
  AppCommandBinding sink;
  RegisterAppCommandHandlers(&sink, &app, &taskPane);
  struct Case {
    DWORD commandId;
    bool application;
    std::vector<DWORD> properties;
  };
  const Case cases[] = {
      {42020, false, {1025, 515, 518, 1026}},
      {42010, true, {515, 1025, 517}},
      {42012, true, {515, 257}},
      {42029, false, {515, 517, 1025}},
      {42006, true, {516, 515}},
      {4031, false, {518, 516, 515}},
      {42038, true, {518}},
  };
  for (const Case& c : cases) {
    QCmdDispatcher* d = c.application ? sink.applicationDispatcher : sink.documentDispatcher;
    const CommandState* state = d->find(c.commandId);
    ASSERT_NE(nullptr, state) << c.commandId;
    ASSERT_EQ(c.properties.size(), state->slotCount()) << c.commandId;
    for (std::size_t i = 0; i < c.properties.size(); ++i)
      EXPECT_EQ(c.properties[i], state->slot(i).propertyId) << c.commandId;
  }
}

TEST_F(CommandTableTest, DefaultsReadWithoutHandlerAnswer) {
  // The handlers ask the core application, which has no view or selection.
  FakeApplication core;
  AppCommandBinding sink;
  RegisterAppCommandHandlers(&sink, static_cast<IQVynApp*>(&core), &taskPane);
  struct Case {
    DWORD commandId;
    DWORD propertyId;
    ULONG_PTR expected;
  };
  const Case cases[] = {
      {4030, 518, static_cast<ULONG_PTR>(static_cast<LONG_PTR>(-1))},
      {42024, 518, 240},
      // The alignment handler answers Enabled: no drawing objects count as text.
      {4030, 515, 1},
      // The zoom box reads 100 % when no view answers.
      {42020, 518, 100},
  };
  for (const Case& c : cases) {
    QCmdDispatcher* d = sink.documentDispatcher;
    CommandState* state = d->find(c.commandId);
    ASSERT_NE(nullptr, state);
    d->TransferProperty(state, c.commandId, 0, nullptr);
    ULONG_PTR out = 0x55;
    d->TransferProperty(state, c.propertyId << 16 | c.commandId, 0, &out);
    EXPECT_EQ(c.expected, out) << c.commandId;
  }
  DestroyCmdDispatchers(static_cast<IQVynApp*>(&core));
}

TEST_F(CommandTableTest, SecondConnectionAddsOnlyItsOwnSinkState) {
  AppCommandBinding first, second;
  RegisterAppCommandHandlers(&first, &app, &taskPane);
  EXPECT_EQ(2u, taskPane.refs);
  const std::size_t appCount = registrations(first.applicationDispatcher);
  const std::size_t docCount = registrations(first.documentDispatcher);
  RegisterAppCommandHandlers(&second, &app, nullptr);
  EXPECT_EQ(appCount, registrations(second.applicationDispatcher));
  EXPECT_EQ(docCount, registrations(second.documentDispatcher));
  const std::vector<DWORD> preview = {5001, 5002, 5003, 5004, 42020, 42007, 1002, 1001};
  EXPECT_EQ(preview, first.previewCommands);
  EXPECT_EQ(preview, second.previewCommands);
  EXPECT_EQ(515u, second.previewFilterProperty);
  EXPECT_EQ(0, second.previewFilterAnswer);
  EXPECT_EQ(E_INVALIDARG, RegisterAppCommandHandlers(nullptr, &app, nullptr));
}

TEST_F(CommandTableTest, PendingHandlersAnswerDefaultsAndLeaveExecution) {
  AppCommandBinding sink;
  RegisterAppCommandHandlers(&sink, &app, &taskPane);
  QCmdDispatcher* d = sink.applicationDispatcher;
  EXPECT_EQ(E_NOTIMPL, d->Execute(d->find(42038)->handler(), nullptr, 42038, 0, nullptr));
}

// Commands whose state follows the active document or is always enabled.
TEST(CommandTableStates, EnabledByActiveDocument) {
  FakeApplication app;
  AppCommandBinding sink;
  ASSERT_EQ(S_OK, RegisterAppCommandHandlers(&sink, &app, nullptr));
  struct Case {
    DWORD commandId;
    ULONG_PTR withoutDocument, withDocument;
  };
  const Case cases[] = {
      {42004, 0, 1}, {42005, 0, 1}, {42003, 0, 1}, {42009, 0, 1}, {42039, 0, 1}, {42007, 0, 1},
      {42001, 1, 1}, {42011, 1, 1}, {1001, 1, 1},  {43003, 1, 1}, {6001, 0, 0},  {42002, 0, 0},
  };
  FakeTool tool;
  FakeDocument document(&tool);
  for (FakeDocument* active : {static_cast<FakeDocument*>(nullptr), &document}) {
    app.document = active;
    for (const Case& c : cases) {
      QCmdDispatcher* d = sink.applicationDispatcher->find(c.commandId) ? sink.applicationDispatcher
                                                                        : sink.documentDispatcher;
      CommandState* state = d->find(c.commandId);
      ASSERT_NE(nullptr, state) << c.commandId;
      d->TransferProperty(state, c.commandId, 0, nullptr);
      ULONG_PTR enabled = 0x55;
      d->TransferProperty(state, kPropEnabled << 16 | c.commandId, 0, &enabled);
      EXPECT_EQ(active ? c.withDocument : c.withoutDocument, enabled) << c.commandId;
    }
  }
  EXPECT_EQ(1u, document.refs);
  DestroyCmdDispatchers(&app);
}

}  // namespace
