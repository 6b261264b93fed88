#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"
#include "platform/base/loader.h"

using namespace enginetest;

namespace {

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ColumnTakingFormatter::columns = 1;
    ColumnTakingFormatter::runs = 0;
    ColumnTakingFormatter::throwOnLayout = false;
    textengine::SetLineFormatterFactory(ColumnTakingFormatter::Make);
  }
  void TearDown() override {
    textengine::SetLineFormatterFactory(nullptr);
    _TxTermTextEngine();
    platform::clearModuleOverrides();
  }
  void BindDouble() {
    platform::overrideModule("vynlayout.dll", DoublePath("txlayoutdouble"));
    ASSERT_EQ(_TxInitTextEngine(0), S_OK);
  }
  long DoubleCalls() {
    auto calls = reinterpret_cast<long (*)()>(GetProcAddress(textengine::Binding().library, "TxLayoutDoubleCalls"));
    return calls ? calls() : -1;
  }
};

TEST_F(EntryTest, StopBeforeStartAnswersOk) {
  EXPECT_EQ(_TxTermTextEngine(), S_OK);
  EXPECT_EQ(textengine::Binding().library, nullptr);
}

TEST_F(EntryTest, StartFailsWithoutLayoutLibraryOrItsFactory) {
  platform::overrideModule("vynlayout.dll", "");
  EXPECT_EQ(_TxInitTextEngine(0), E_FAIL);
  EXPECT_EQ(textengine::Binding().library, nullptr);
  EXPECT_EQ(textengine::Binding().createRenderIterator, nullptr);

  platform::overrideModule("vynlayout.dll", DoublePath("txlayoutnoentry"));
  EXPECT_EQ(_TxInitTextEngine(0), E_FAIL);
  EXPECT_NE(textengine::Binding().library, nullptr);  // stays loaded until the stop
  EXPECT_EQ(textengine::Binding().createRenderIterator, nullptr);
  EXPECT_EQ(_TxTermTextEngine(), S_OK);
  EXPECT_EQ(textengine::Binding().library, nullptr);
}

TEST_F(EntryTest, StartBindsAndStartsAgain) {
  BindDouble();
  EXPECT_NE(textengine::Binding().createRenderIterator, nullptr);
  EXPECT_EQ(_TxInitTextEngine(0), S_OK);
  EXPECT_NE(textengine::Binding().createRenderIterator, nullptr);
  EXPECT_EQ(_TxTermTextEngine(), S_OK);
  EXPECT_EQ(textengine::Binding().createRenderIterator, nullptr);
}

TEST_F(EntryTest, RendersFailWithoutCallingWhenNotStarted) {
  // A start that found the library but not the factory leaves nothing to call.
  platform::overrideModule("vynlayout.dll", DoublePath("txlayoutnoentry"));
  ASSERT_EQ(_TxInitTextEngine(0), E_FAIL);
  auto* host = new textkit::RenderHost();
  LinePainter* column = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(_TxRenderSingleLine(nullptr, 0, host, 0, &column), E_FAIL);
  EXPECT_EQ(column, nullptr);
  column = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(_TxRenderMultiLine(nullptr, 0, host, 10, 10, 0, &column), E_FAIL);
  EXPECT_EQ(column, nullptr);
  EXPECT_EQ(host->lastChild, nullptr);  // nothing was asked of the context
  EXPECT_EQ(ColumnTakingFormatter::runs, 0);
  host->Release();
}

struct BoxCase {
  LONG direction, width, height, reserved;
  LONG boxWidth, boxHeight;
};

TEST_F(EntryTest, MultiLineBoxes) {
  BindDouble();
  const BoxCase cases[] = {
      {1, 100, 50, 0, 50, 100},
      {1, 100, 50, 12345, 50, 100},
      {0, 100, 50, 0, 100, 50},
      {0, 0, 0, 0, UNBOUNDED_EXTENT, UNBOUNDED_EXTENT},
      {3, -5, 70, -1, 70, UNBOUNDED_EXTENT},
  };
  for (const BoxCase& c : cases) {
    auto* host = new textkit::RenderHost();
    LinePainter* column = nullptr;
    ASSERT_EQ(_TxRenderMultiLine(nullptr, c.direction, host, c.width, c.height, c.reserved, &column), S_OK);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->box.width, c.boxWidth) << c.direction;
    EXPECT_EQ(column->box.height, c.boxHeight) << c.direction;
    EXPECT_EQ(column->box.flags, 0x20108C);
    EXPECT_EQ(column->box.originX, 0);
    EXPECT_EQ(column->box.originY, 0);
    EXPECT_EQ(column->box.direction, c.direction);
    EXPECT_EQ(column->box.group, nullptr);
    EXPECT_EQ(column->box.parent, nullptr);
    EXPECT_EQ(column->CloseOwnerPage(), S_OK);
    host->Release();
  }
  EXPECT_EQ(textengine::g_liveObjects, 0);
}

TEST_F(EntryTest, SingleLineHandsDownTheCallersInterpreter) {
  BindDouble();
  long callsBefore = DoubleCalls();
  auto* host = new textkit::RenderHost();
  auto* interpreter = new textkit::PapxInterpreter(360);
  host->RegisterService(IID_IQPapxInterpreter, interpreter);
  LinePainter* column = nullptr;
  ASSERT_EQ(_TxRenderSingleLine(nullptr, 0, host, 77, &column), S_OK);
  EXPECT_EQ(DoubleCalls(), callsBefore + 1);
  ASSERT_NE(host->lastChild, nullptr);
  EXPECT_EQ(host->lastChild->Peek(IID_IQPapxInterpreter), interpreter);
  EXPECT_EQ(column->box.width, UNBOUNDED_EXTENT);
  EXPECT_EQ(column->box.height, UNBOUNDED_EXTENT);
  column->CloseOwnerPage();

  ASSERT_EQ(_TxRenderMultiLine(nullptr, 0, host, 100, 100, 0, &column), S_OK);
  EXPECT_EQ(host->lastChild->Peek(IID_IQPapxInterpreter), host->lastChildOwnInterpreter);
  column->CloseOwnerPage();
  interpreter->Release();
  host->Release();
}

TEST_F(EntryTest, ContextWithoutOptionsStillRendersAndCloneFailurePassesOn) {
  BindDouble();
  auto* host = new textkit::RenderHost();
  LinePainter* column = nullptr;
  EXPECT_EQ(_TxRenderSingleLine(nullptr, 2, host, 0, &column), S_OK);
  ASSERT_NE(column, nullptr);
  column->CloseOwnerPage();

  host->cloneResult = E_OUTOFMEMORY;
  column = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(_TxRenderSingleLine(nullptr, 2, host, 0, &column), E_OUTOFMEMORY);
  EXPECT_EQ(column, nullptr);
  host->Release();
}

TEST(KitTest, HostServesRegisteredServicesAndTheDrawerRecords) {
  auto* host = new textkit::RenderHost();
  auto* drawer = new textkit::RecordingCoreDrawer();
  IUnknown* out = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(host->QueryService(IID_IQCoreDrawer, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(host->RegisterService(IID_IQCoreDrawer, nullptr), S_OK);  // null changes nothing
  host->RegisterService(IID_IQCoreDrawer, drawer);
  ASSERT_EQ(host->QueryService(IID_IQCoreDrawer, &out), S_OK);
  auto* served = static_cast<IQCoreDrawer*>(out);
  served->BeginColumn(nullptr, 10, 20, nullptr);
  served->DrawLine(nullptr, nullptr);
  served->EndColumn(nullptr);
  EXPECT_EQ(drawer->calls, (std::vector<std::string>{"begin 10 20", "line", "end"}));
  served->Release();
  drawer->Release();
  host->Release();
}

}  // namespace
