#include "shell/views/view_input.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace shell {
namespace {

class RecordingViewSink final : public IViewEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD id, ULONG_PTR, ULONG_PTR) override {
    log += std::to_string(id) + " ";
    return 0;
  }
  HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown* sender, DWORD id, INT button, BYTE shift, INT x, INT y) override {
    lastSender = sender;
    log += std::to_string(id) + " ";
    mouse.push_back({id, button, shift, x, y});
    const auto answer = answers.find(id);
    return answer == answers.end() ? 0 : answer->second;
  }
  HRESULT STDMETHODCALLTYPE KeyEvent(IUnknown*, DWORD id, WORD key, BYTE) override {
    log += std::to_string(id) + ":" + std::to_string(key) + " ";
    return 0;
  }
  HRESULT STDMETHODCALLTYPE PaintEvent(IUnknown*, HDC) override { return 0; }
  HRESULT STDMETHODCALLTYPE CharEvent(IUnknown*, WCHAR character) override {
    characters.push_back(character);
    return 0;
  }
  struct Mouse {
    DWORD id;
    INT button;
    BYTE shift;
    INT x, y;
  };
  ULONG refs = 1;
  std::string log;
  std::vector<Mouse> mouse;
  std::u16string characters;
  std::map<DWORD, HRESULT> answers;
  IUnknown* lastSender = nullptr;
};

class ViewInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.setSink(&sink);
    input.startHoldTimer = [this](UINT interval) { holdInterval = interval; };
    input.stopHoldTimer = [this] { holdInterval = 0; };
    input.captureHeld = [this] { return captureElsewhere; };
    input.setCapture = [this](bool take) { captured = take; };
    input.cursorPosition = [] { return POINT{40, 50}; };
    input.systemDragDistance = [] { return 4; };
  }
  void TearDown() override {
    input.setSink(nullptr);
    EXPECT_EQ(sink.refs, 1u);
  }
  int dragStarts() const {
    int count = 0;
    for (const auto& event : sink.mouse) count += event.id == 262;
    return count;
  }
  int viewObject = 0;
  ViewInput input{reinterpret_cast<IUnknown*>(&viewObject)};
  RecordingViewSink sink;
  UINT holdInterval = 0;
  bool captureElsewhere = false;
  bool captured = false;
};

TEST_F(ViewInputTest, LeftPressSendsButtonZeroAndTheShiftByte) {
  input.mouseDown(0, kShiftShift | kShiftLeft, 10, 20, false);
  ASSERT_EQ(sink.mouse.size(), 1u);
  EXPECT_EQ(sink.mouse[0].id, 257u);
  EXPECT_EQ(sink.mouse[0].button, 0);
  EXPECT_EQ(sink.mouse[0].shift, kShiftShift | kShiftLeft);
  EXPECT_EQ(sink.mouse[0].x, 10);
  EXPECT_EQ(sink.mouse[0].y, 20);
  EXPECT_EQ(sink.lastSender, reinterpret_cast<IUnknown*>(&viewObject));
  EXPECT_EQ(holdInterval, 3000u);
}

TEST_F(ViewInputTest, StartsOfTheExtendedDrag) {
  struct Case {
    const char* name;
    int interval, distance;
    bool doubleClick;
    bool elsewhere;
    HRESULT answer266;
    bool queryCancels;
    int moveTo;  // travel on x, or -1 for the hold timer
    int starts;
  } cases[] = {
      {"travel", 0, 0, false, false, 0, false, 10, 1},
      {"short travel", 0, 0, false, false, 0, false, 2, 0},
      {"own distance", 0, 20, false, false, 0, false, 19, 0},
      {"hold", 0, 0, false, false, 0, false, -1, 1},
      {"both off", -1, -1, false, false, 0, false, 100, 0},
      {"double click", 0, 0, true, false, 0, false, 100, 0},
      {"capture elsewhere", 0, 0, false, true, 0, false, 100, 0},
      {"sink refuses", 0, 0, false, false, 1, false, 100, 0},
      {"sink allows over the handler", 0, 0, false, false, 2, true, 100, 1},
      {"handler cancels", 0, 0, false, false, 0, true, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.mouse.clear();
    sink.log.clear();
    sink.answers = {{266, c.answer266}};
    captureElsewhere = c.elsewhere;
    input.DragExInterval = c.interval;
    input.DragExDistance = c.distance;
    input.OnDragQuery = [&](int, BYTE, int, int, bool& cancel) { cancel = c.queryCancels; };
    input.mouseDown(0, kShiftLeft, 0, 0, c.doubleClick);
    if (c.interval >= 0 && !c.doubleClick) {
      EXPECT_EQ(holdInterval, 3000u);
    } else {
      EXPECT_EQ(holdInterval, 0u);
    }
    if (c.moveTo >= 0) {
      input.mouseMove(kShiftLeft, c.moveTo, 0);
    } else {
      input.holdTimerFired();
    }
    EXPECT_EQ(dragStarts(), c.starts);
    EXPECT_EQ(captured, c.starts == 1);
    input.mouseUp(0, 0, c.moveTo, 0);
    const bool clicked = sink.log.find("260") != std::string::npos;
    EXPECT_EQ(clicked, c.starts == 0 && !c.doubleClick);
    EXPECT_EQ(sink.log.find("263") != std::string::npos, c.starts == 1);
    EXPECT_FALSE(captured);
    EXPECT_FALSE(input.dragRunning());
  }
}

TEST_F(ViewInputTest, TimedStartUsesTheCursorAndThePressShift) {
  input.mouseDown(1, kShiftCtrl | kShiftRight, 5, 6, false);
  input.holdTimerFired();
  ASSERT_EQ(sink.mouse.back().id, 262u);
  EXPECT_EQ(sink.mouse.back().button, 1);
  EXPECT_EQ(sink.mouse.back().shift, kShiftCtrl | kShiftRight);
  EXPECT_EQ(sink.mouse.back().x, 40);
  EXPECT_EQ(sink.mouse.back().y, 50);
  input.releaseCaptureByCore();
  EXPECT_EQ(sink.mouse.back().id, 263u);
  EXPECT_FALSE(input.dragRunning());
}

TEST_F(ViewInputTest, LosingTheFocusDisarmsThePress) {
  input.mouseDown(0, kShiftLeft, 0, 0, false);
  input.focusLost();
  EXPECT_EQ(holdInterval, 0u);
  input.mouseMove(kShiftLeft, 100, 100);
  EXPECT_EQ(dragStarts(), 0);
}

TEST_F(ViewInputTest, DoubleByteCharactersArriveAsOneUnit) {
  input.character8(0xD6, false, false);
  EXPECT_TRUE(sink.characters.empty());
  input.character8(0xD0, false, false);
  EXPECT_EQ(sink.characters, u"\u4e2d");
  input.character8('a', false, false);
  EXPECT_EQ(sink.characters, u"\u4e2da");
}

TEST_F(ViewInputTest, CtrlWithoutAltDropsCharactersButNotKeys) {
  struct Case {
    bool ctrl, alt;
    bool delivered;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, true, true}};
  for (const Case& c : cases) {
    sink.characters.clear();
    sink.log.clear();
    input.keyDown('E', c.ctrl ? kShiftCtrl : 0);
    input.character16(u'\u20ac', c.ctrl, c.alt);
    input.keyUp('E', 0);
    EXPECT_EQ(sink.characters == u"\u20ac", c.delivered) << c.ctrl << c.alt;
    EXPECT_EQ(sink.log, "513:69 514:69 ");
  }
}

TEST(ViewCaret, NegativeOrEqualSizesChangeNothing) {
  ViewCaret caret;
  int notices = 0;
  caret.OnCaretPosChanging = [&] { ++notices; };
  struct Case {
    int width;
    int stored;
    int notices;
  } cases[] = {{-5, 1, 0}, {1, 1, 0}, {3, 3, 1}, {0, 0, 2}};
  for (const Case& c : cases) {
    caret.setWidth(c.width);
    EXPECT_EQ(caret.width(), c.stored);
    EXPECT_EQ(notices, c.notices);
  }
  caret.setLeft(-5);  // positions may be negative
  EXPECT_EQ(caret.left(), -5);
  EXPECT_EQ(notices, 3);
}

TEST_F(ViewInputTest, HandlersComeBeforeTheirEvents) {
  input.DragExInterval = -1;
  input.OnClickEx = [this](BYTE, int x, int y) {
    sink.log += "clickEx:" + std::to_string(x) + "," + std::to_string(y) + " ";
  };
  input.OnDblClickEx = [this](BYTE, int, int) { sink.log += "dblClickEx "; };
  input.OnKeyDown = [this](WORD& key, BYTE) {
    sink.log += "keyDown ";
    if (key == 'A') key = 'B';  // the handler changes the key
  };
  input.OnKeyUp = [this](WORD& key, BYTE) {
    sink.log += "keyUp ";
    key = 0;  // the handler swallows it
  };
  input.mouseDown(0, kShiftLeft, 3, 4, false);
  input.mouseUp(0, 0, 3, 4);
  input.mouseDown(0, kShiftLeft, 3, 4, true);
  input.keyDown('A', 0);
  input.keyUp('A', 0);
  EXPECT_EQ(sink.log, "257 258 clickEx:3,4 260 dblClickEx 261 257 keyDown 513:66 keyUp 514:0 ");
}

}  // namespace
}  // namespace shell
