#include "writer/ui/selection_command_flags.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "writer/ranges.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/core_fakes.h"

namespace {

constexpr DWORD textKind(DWORD kind) { return 3u << 16 | kind; }
constexpr DWORD objectKind(DWORD kind) { return 1u << 16 | kind; }

TEST(SelectionCommandFlagsTest, ModeOne) {
  struct Case {
    const char* what;
    DWORD kind;
    LONG ranges, shapes, inlines, story;
    DWORD expected;
  };
  const Case cases[] = {
      {"caret in main story", textKind(4608), 1, 0, 0, 1, 0x1F9F},
      {"caret in footnote", textKind(4608), 1, 0, 0, 2, 0x1F9F & ~0x100u},
      {"caret in endnote", textKind(4608), 1, 0, 0, 3, 0x1F9F & ~0x100u},
      {"caret in header", textKind(4608), 1, 0, 0, 6, 0x1F9F & ~0x80u},
      {"caret in footer", textKind(4608), 1, 0, 0, 11, 0x1F9F & ~0x80u},
      {"caret in text box", textKind(4608), 1, 0, 0, 5, 0x1F9F & ~0x400u},
      {"caret in comment", textKind(4608), 1, 0, 0, 4, 0x1F9F & ~0x200u},
      {"whole table", textKind(256), 1, 0, 0, 1, 0x1F9F & ~0x4u},
      {"table columns", textKind(259), 1, 0, 0, 1, 0x1F9F & ~0x4u},
      {"two ranges", textKind(512), 2, 0, 0, 1, 0x1F9F & ~0x1u},
      {"caret in cell", textKind(4356), 1, 0, 0, 1, 0x1F9F & ~0x800u},
      {"row end mark", textKind(4357), 1, 0, 0, 1, 0x1F9F & ~0x2u},
      {"text in cell", textKind(262), 1, 0, 0, 1, 0x1F9F & ~0x1000u},
      {"one drawing object", objectKind(0), 0, 1, 0, 1, 0x1F97},
      {"one inline object", objectKind(0), 0, 0, 1, 1, 0x1F97},
      {"two drawing objects", objectKind(0), 0, 2, 0, 1, 0x1F87},
  };
  for (const Case& c : cases) {
    SelectionFacts facts{c.kind, c.ranges, c.shapes, c.inlines, c.story, nullptr};
    EXPECT_EQ(c.expected, SelectionCommandFlags(facts, 1)) << c.what;
  }
}

TEST(SelectionCommandFlagsTest, ModeZero) {
  struct Case {
    const char* what;
    DWORD kind;
    LONG shapes, inlines;
    std::vector<bool> texts;
    DWORD expected;
    int probesAtMost;
  };
  const Case cases[] = {
      {"text selection", textKind(4608), 0, 0, {}, 96, 0},
      {"inline objects", objectKind(0), 1, 1, {true}, 96, 0},
      {"one object with text", objectKind(0), 1, 0, {true}, 32, 1},
      {"one object without text", objectKind(0), 1, 0, {false}, 0, 1},
      {"two objects, second with text", objectKind(0), 2, 0, {false, true}, 64, 2},
      {"three objects, first with text", objectKind(0), 3, 0, {true, false, false}, 64, 1},
      {"two objects without text", objectKind(0), 2, 0, {false, false}, 0, 2},
  };
  for (const Case& c : cases) {
    int probes = 0;
    SelectionFacts facts{c.kind, 0, c.shapes, c.inlines, 1, [&](LONG i) {
                           ++probes;
                           return c.texts.at(static_cast<std::size_t>(i - 1));
                         }};
    EXPECT_EQ(c.expected, SelectionCommandFlags(facts, 0)) << c.what;
    EXPECT_LE(probes, c.probesAtMost) << c.what;
  }
}

// The selection set: only its count of range lists is read.
class FakeSelectionSet final : public IQTextSelectionSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LONG STDMETHODCALLTYPE GetCount() override { return count; }
  IQTextSelectionList* STDMETHODCALLTYPE FindList(LONG) override { return nullptr; }
  IQTextSelectionList* STDMETHODCALLTYPE GetFirst() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE MakeFirst(IQTextSelectionList*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAt(LONG, IQTextSelectionList**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(IQTextSelectionList*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(IQTextSelectionList*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAt(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateList(LONG, IQTextSelectionList**) override { return E_NOTIMPL; }
  IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetSectionSource() override { return nullptr; }
  LONG count = 1;
  ULONG refs = 1;
};

// The core's selection object: its kind and its set.
class FakeSelection final : public IQVynSelection {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (!(iid == IID_IQVynSelection || iid == IID_IUnknown)) return E_NOINTERFACE;
    *out = static_cast<IQVynSelection*>(this);
    ++refs;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSelectionMode(DWORD* mode) override {
    *mode = kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LeaveDrawingSelection() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedShapes(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDrawingSelection(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HasDrawingSelection(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectionSet(IQTextSelectionSet** out) override {
    set.AddRef();
    *out = &set;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCaretPage() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetCaretPageKey(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaretLocation(QCaretLocation*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCaretLocation(const QCaretLocation*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE BeginDrag(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndDrag(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Drop(LONG, BOOL, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSelectionMode(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSpanList(LONG, vyn::QSpanList**) override { return E_NOTIMPL; }
  DWORD kind = textKind(4608);
  FakeSelectionSet set;
  ULONG refs = 1;
};

// The application with its active selection: the internal object and the
// automation Selection with its shapes, inline objects and story.
class SelectionFromTheCore : public ::testing::Test {
 protected:
  void SetUp() override {
    app.selection = &selection;
    app.automation = &automation;
    automation.objects[u"Selection"] = &automationSelection;
    automationSelection.longs[u"StoryType"] = 1;
  }
  void TearDown() override {
    EXPECT_EQ(1u, selection.refs);
    EXPECT_EQ(1u, selection.set.refs);
    EXPECT_EQ(1u, automation.refs);
    EXPECT_EQ(1u, automationSelection.refs);
    EXPECT_EQ(1u, shapes.refs);
    EXPECT_EQ(1u, inlineShapes.refs);
    for (auto& shape : shapeObjects) EXPECT_EQ(1u, shape->refs);
  }
  // Selects drawing objects, one per flag (true: its text frame has text).
  void selectShapes(std::initializer_list<bool> texts) {
    selection.kind = objectKind(0);
    selection.set.count = 0;
    automationSelection.objects[u"ShapeRange"] = &shapes;
    shapes.items.clear();
    for (bool hasText : texts) {
      shapeObjects.push_back(std::make_unique<FakeAutomation>());
      FakeAutomation* frame = shapeObjects.back().get();
      frame->longs[u"HasText"] = hasText ? VARIANT_TRUE : VARIANT_FALSE;
      shapeObjects.push_back(std::make_unique<FakeAutomation>());
      shapeObjects.back()->objects[u"TextFrame"] = frame;
      shapes.items.push_back(shapeObjects.back().get());
    }
    shapes.longs[u"Count"] = static_cast<LONG>(texts.size());
  }

  FakeSelection selection;
  FakeAutomation automation, automationSelection, shapes, inlineShapes;
  std::vector<std::unique_ptr<FakeAutomation>> shapeObjects;
  FakeApplication app;
};

TEST_F(SelectionFromTheCore, TextSelectionsByKindRangesAndStory) {
  struct Case {
    const char* what;
    DWORD kind;
    LONG lists, story;
    DWORD expected;
  };
  const Case cases[] = {
      {"caret in the main story", textKind(4608), 1, 1, 0x1F9F},
      {"caret in a footnote", textKind(4608), 1, 2, 0x1F9F & ~0x100u},
      {"caret in a header", textKind(4608), 1, 7, 0x1F9F & ~0x80u},
      {"caret in a text box", textKind(4608), 1, 5, 0x1F9F & ~0x400u},
      {"caret in a comment", textKind(4608), 1, 4, 0x1F9F & ~0x200u},
      {"a whole table", textKind(256), 1, 1, 0x1F9F & ~0x4u},
      {"two ranges", textKind(512), 2, 1, 0x1F9F & ~0x1u},
  };
  for (const Case& c : cases) {
    selection.kind = c.kind;
    selection.set.count = c.lists;
    automationSelection.longs[u"StoryType"] = c.story;
    EXPECT_EQ(c.expected, GetSelectionCommandFlags(&app, 1)) << c.what;
    EXPECT_EQ(96u, GetSelectionCommandFlags(&app, 0)) << c.what;
  }
}

TEST_F(SelectionFromTheCore, DrawingObjectsByCountAndText) {
  struct Case {
    const char* what;
    std::initializer_list<bool> texts;
    DWORD modeOne, modeZero;
  };
  const Case cases[] = {
      {"one object with text", {true}, 0x1F97, 32},
      {"one object without text", {false}, 0x1F97, 0},
      {"two objects, one with text", {false, true}, 0x1F87, 64},
      {"two objects without text", {false, false}, 0x1F87, 0},
  };
  for (const Case& c : cases) {
    selectShapes(c.texts);
    EXPECT_EQ(c.modeOne, GetSelectionCommandFlags(&app, 1)) << c.what;
    EXPECT_EQ(c.modeZero, GetSelectionCommandFlags(&app, 0)) << c.what;
  }
  // Inline objects in a drawing selection: not a pure drawing selection.
  selectShapes({});
  automationSelection.objects[u"InlineShapes"] = &inlineShapes;
  inlineShapes.longs[u"Count"] = 1;
  EXPECT_EQ(0x1F97u, GetSelectionCommandFlags(&app, 1));
  EXPECT_EQ(96u, GetSelectionCommandFlags(&app, 0));
}

TEST_F(SelectionFromTheCore, WhatTheCoreCannotGiveReadsAsZero) {
  // No selection object: kind 0 and no ranges, read as a text selection.
  app.selection = nullptr;
  EXPECT_EQ(0x1F9Eu, GetSelectionCommandFlags(&app, 1));
  // A story that cannot be read counts as story 0.
  app.selection = &selection;
  automationSelection.longs.erase(u"StoryType");
  automationSelection.failures[u"StoryType"] = E_FAIL;
  EXPECT_EQ(0x1F9Fu, GetSelectionCommandFlags(&app, 1));
  EXPECT_EQ(0x1F9Eu, GetSelectionCommandFlags(nullptr, 1));
  EXPECT_EQ(96u, GetSelectionCommandFlags(nullptr, 0));
}

TEST(IsInsertionPointTest, CaretWhenStartEqualsEnd) {
  struct Case {
    LONG start, end;
    DWORD expected;
  };
  for (const Case& c : {Case{5, 5, 1}, Case{5, 9, 0}, Case{0, 0, 1}}) {
    FakeAutomation selection;
    selection.longs[u"Start"] = c.start;
    selection.longs[u"End"] = c.end;
    EXPECT_EQ(c.expected, IsInsertionPoint(&selection)) << c.start << "-" << c.end;
  }
  EXPECT_EQ(0u, IsInsertionPoint(nullptr));
}

}  // namespace
