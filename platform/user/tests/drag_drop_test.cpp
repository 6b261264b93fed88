#include <gtest/gtest.h>

#include <string>

#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "platform/user/drag_drop.h"
#include "platform/user/input.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

// A source that behaves as the usual one: Escape cancels, releasing the left
// button drops; it records what it was asked.
struct Source : IDropSource {
  std::vector<DWORD> keys;
  std::vector<DWORD> feedback;
  HRESULT feedbackAnswer = DRAGDROP_S_USEDEFAULTCURSORS;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keyState) override {
    keys.push_back(keyState);
    if (escape) return DRAGDROP_S_CANCEL;
    if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override {
    feedback.push_back(effect);
    return feedbackAnswer;
  }
};

struct Target : IDropTarget {
  LONG refs = 1;
  DWORD answer = DROPEFFECT_COPY;
  std::vector<std::string> calls;
  std::vector<POINTL> points;
  std::vector<DWORD> keys;
  std::u16string droppedText;  // CF_UNICODETEXT read from the data in Drop
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD k, POINTL pt, DWORD* effect) override {
    return note("DragEnter", k, pt, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD k, POINTL pt, DWORD* effect) override {
    return note("DragOver", k, pt, effect);
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    calls.push_back("DragLeave");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD k, POINTL pt, DWORD* effect) override {
    if (auto bytes = platform::dataObjectBytes(data, CF_UNICODETEXT))
      droppedText = reinterpret_cast<const char16_t*>(bytes->data());
    return note("Drop", k, pt, effect);
  }
  HRESULT note(const char* what, DWORD k, POINTL pt, DWORD* effect) {
    calls.push_back(what);
    points.push_back(pt);
    keys.push_back(k);
    *effect = answer;
    return S_OK;
  }
};

// The dragged data: a data object holding text.
struct DraggedText {
  IDataObject* object = nullptr;
  DraggedText() {
    const char16_t text[] = u"拖放 text";
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(text), reinterpret_cast<const BYTE*>(text) + sizeof(text));
    platform::createDataObject({{CF_UNICODETEXT, bytes}}, &object);
  }
  ~DraggedText() { object->Release(); }
};

struct DragDropTest : ::testing::Test {
  Recorder rec;
  HWND target = nullptr;
  HWND elsewhere = nullptr;
  Target dropTarget;
  DraggedText data;
  IDataObject* someData() { return data.object; }
  void SetUp() override {
    target = makeWindow(&rec, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{100, 100, 300, 300});
    elsewhere = makeWindow(&rec, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{400, 100, 500, 200});
    ASSERT_EQ(RegisterDragDrop(target, &dropTarget), S_OK);
    EXPECT_EQ(RegisterDragDrop(target, &dropTarget), DRAGDROP_E_ALREADYREGISTERED);
  }
  void TearDown() override {
    EXPECT_EQ(RevokeDragDrop(target), S_OK);
    EXPECT_EQ(RevokeDragDrop(target), DRAGDROP_E_NOTREGISTERED);
    EXPECT_EQ(dropTarget.refs, 1);  // every reference the loop took was given back
    DestroyWindow(target);
    DestroyWindow(elsewhere);
  }
};

TEST_F(DragDropTest, DropOnARegisteredWindowAnswersTheTargetsEffect) {
  struct Case {
    DWORD targetAnswer;
    DWORD keys;
  } cases[] = {{DROPEFFECT_COPY, MK_LBUTTON | MK_CONTROL}, {DROPEFFECT_MOVE, MK_LBUTTON | MK_SHIFT},
               {DROPEFFECT_COPY, MK_LBUTTON | MK_ALT}};
  for (auto& c : cases) {
    Source source;
    dropTarget.calls.clear();
    dropTarget.points.clear();
    dropTarget.keys.clear();
    dropTarget.answer = c.targetAnswer;
    platform::scriptDragDrop({{POINT{450, 150}, c.keys, false},
                              {POINT{150, 160}, c.keys, false},
                              {POINT{160, 170}, c.keys, false},
                              {POINT{160, 170}, c.keys & ~DWORD{MK_LBUTTON}, false}});
    DWORD effect = 99;
    EXPECT_EQ(DoDragDrop(someData(), &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, c.targetAnswer);
    EXPECT_EQ(dropTarget.droppedText, u"拖放 text");
    EXPECT_EQ(dropTarget.calls, (std::vector<std::string>{"DragEnter", "DragOver", "Drop"}));
    ASSERT_EQ(dropTarget.points.size(), 3u);
    EXPECT_EQ(dropTarget.points[0].x, 150);  // screen points
    EXPECT_EQ(dropTarget.points[2].y, 170);
    EXPECT_EQ(dropTarget.keys[0], c.keys);
    EXPECT_EQ(source.keys.front(), c.keys);
    // Feedback after each step: nothing over the other window, then the target's effect.
    EXPECT_EQ(source.feedback, (std::vector<DWORD>{DROPEFFECT_NONE, c.targetAnswer, c.targetAnswer}));
  }
}

TEST_F(DragDropTest, EscapeCancelsAndTheTargetSeesDragLeave) {
  Source source;
  platform::scriptDragDrop({{POINT{150, 150}, MK_LBUTTON, false}, {POINT{150, 150}, MK_LBUTTON, true}});
  DWORD effect = 99;
  EXPECT_EQ(DoDragDrop(someData(), &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  EXPECT_EQ(dropTarget.calls, (std::vector<std::string>{"DragEnter", "DragLeave"}));
}

TEST_F(DragDropTest, LeavingTheTargetAndDefaultCursors) {
  Source source;
  platform::scriptDragDrop({{POINT{150, 150}, MK_LBUTTON, false},
                            {POINT{450, 150}, MK_LBUTTON, false},
                            {POINT{450, 150}, 0, false}});
  DWORD effect = 99;
  EXPECT_EQ(DoDragDrop(someData(), &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_NONE);  // dropped over no target
  EXPECT_EQ(dropTarget.calls, (std::vector<std::string>{"DragEnter", "DragLeave"}));
  // The source asked for the default cursors: the last feedback (no target) shows "no".
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_NO));
  SetCursor(nullptr);
  EXPECT_EQ(DoDragDrop(nullptr, &source, DROPEFFECT_COPY, &effect), E_INVALIDARG);
  EXPECT_EQ(RegisterDragDrop(nullptr, &dropTarget), DRAGDROP_E_INVALIDHWND);
}

}  // namespace
