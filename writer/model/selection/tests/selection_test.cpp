#include "writer/model/selection/selection.h"

#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/list_levels.h"
#include "writer/model/selection/tests/selection_fixture.h"

namespace vyn {
namespace {

using testing::BStr;
using testing::i4;
using testing::none;
using testing::SelectionObject;

// ---- The object ----

TEST_F(SelectionObject, FacesAndCast) {
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(sel()->QueryInterface(IID_IQSelection, &a), S_OK);
  ASSERT_EQ(sel()->QueryInterface(IID_IQVynSelection, &b), S_OK);
  EXPECT_EQ(a, b);
  static_cast<IUnknown*>(a)->Release();
  static_cast<IUnknown*>(b)->Release();
  EXPECT_EQ(CastObject(sel(), u"QSelection"), selection);
  EXPECT_EQ(CastObject(sel(), u"qselection"), selection);
  EXPECT_EQ(CastObject(sel(), u"QVynRange"), nullptr);
  IQCaptionHelper* caption = nullptr;
  ASSERT_EQ(sel()->QueryInterface(IID_IQCaptionHelper, reinterpret_cast<void**>(&caption)), S_OK);
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(caption->QueryInterface(IID_IQVynSelection, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  caption->Release();
  EXPECT_EQ(sel()->QueryInterface(IID_Range, &other), E_NOINTERFACE);
}

TEST_F(SelectionObject, ModeIsComputedOnceAndGivesTheType) {
  EXPECT_EQ(selection->storedMode(), 0x30000u);
  EXPECT_EQ(type(), 1);  // a caret outside tables
  EXPECT_EQ(selection->storedMode(), VYN_SELECTION_CARET);
  struct Case {
    DWORD mode;
    LONG type;
  };
  const Case cases[] = {{0x30100, 5}, {0x30102, 5}, {0x30101, 4}, {0x30103, 4}, {0x30400, 3},
                        {0x31104, 1}, {0x31105, 1}, {0x31200, 1}, {0x30200, 2}, {0x30106, 2},
                        {0x10000, 8}, {0x10005, 8}, {0x30999, 0}, {0x20200, 0}};
  for (const Case& c : cases) {
    face()->SetSelectionMode(c.mode);
    EXPECT_EQ(type(), c.type) << std::hex << c.mode;
  }
  // Mode 0 is recomputed from the lists.
  face()->SetSelectionMode(0);
  EXPECT_EQ(type(), 1);
}

TEST_F(SelectionObject, TypeWithoutListsFails) {
  selection->selectionSet()->RemoveAt(0);
  LONG t = -1;
  EXPECT_EQ(sel()->get_Type(&t), E_FAIL);
  EXPECT_EQ(t, 2);
  EXPECT_EQ(sel()->get_Type(nullptr), E_INVALIDARG);
}

TEST_F(SelectionObject, UnbuiltStateMembersAnswerNotImplementedBothWays) {
  LONG l = 0;
  VARIANT_BOOL b = 0;
  VARIANT v;
  VariantInit(&v);
  EXPECT_EQ(sel()->get_Information(1, &v), E_NOTIMPL);
  EXPECT_EQ(sel()->put_Information(1, v), E_NOTIMPL);
  EXPECT_EQ(sel()->get_Flags(&l), E_NOTIMPL);
  EXPECT_EQ(sel()->put_Flags(1), E_NOTIMPL);
  EXPECT_EQ(sel()->get_Active(&b), E_NOTIMPL);
  EXPECT_EQ(sel()->put_Active(VARIANT_TRUE), E_NOTIMPL);
  EXPECT_EQ(sel()->get_IPAtEndOfLine(&b), E_NOTIMPL);
  EXPECT_EQ(sel()->put_IPAtEndOfLine(VARIANT_TRUE), E_NOTIMPL);
  EXPECT_EQ(sel()->get_ExtendMode(&b), E_NOTIMPL);
  EXPECT_EQ(sel()->put_ExtendMode(VARIANT_TRUE), E_NOTIMPL);
}

TEST_F(SelectionObject, TwoListsReadFromTheFirstAndReduceToIt) {
  ASSERT_EQ(sel()->SetRange(1, 3), S_OK);
  addList(7, 10);
  ASSERT_EQ(selection->selectionSet()->GetCount(), 2);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(end(), 3);
  EXPECT_EQ(sel()->Collapse(i4(1)), S_OK);
  EXPECT_EQ(selection->selectionSet()->GetCount(), 1);
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(end(), 1);
}

// A selection over a bulleted and an unlisted paragraph is of mixed list
// types: the dialogs' placement leaves it in the numbers gallery, unplaced.
TEST_F(SelectionObject, MixedListTypesStayUnplaced) {
  IQVynListTemplates* service = nullptr;
  ASSERT_EQ(CreateListTemplateService(doc.classes.get(), &doc, &service), S_OK);
  doc.services.push_back({IID_IQVynListTemplates, service});
  ListLevelRecord bullet{};
  bullet.styleWord = 23u << 16;
  bullet.text = SysAllocString(u"l");
  IQVynListTemplate* list = nullptr;
  ASSERT_EQ(service->CreateTemplate(&bullet, 1, 0, nullptr, &list), S_OK);
  VynFreeListLevelRecords(&bullet, 1);
  QAttrBag* bag = nullptr;
  ASSERT_EQ(AttrBagCreate(GetParaAttrDefs(), &bag), S_OK);
  AttrBagSet(bag, 0xE0000024, reinterpret_cast<AttrValue>(list));
  AttrBagSet(bag, 0xE0000025, 0);
  TxSpan first{0, 6};
  ASSERT_EQ(doc.stream->ApplyParaProps(&first, 1, bag, TX_PROPS_MERGE), S_OK);
  bag->Release();

  ASSERT_EQ(sel()->SetRange(1, 3), S_OK);
  LONG type = -1;
  ASSERT_EQ(sel()->get_ListType(&type), S_OK);
  EXPECT_EQ(type, vynListBullet);
  ASSERT_EQ(sel()->SetRange(1, 8), S_OK);
  ASSERT_EQ(sel()->get_ListType(&type), S_OK);
  EXPECT_EQ(type, vynListMixedNumbering);
  IDispatch* none = nullptr;
  EXPECT_EQ(sel()->get_ListTemplate(&none), S_FALSE);
  EXPECT_EQ(none, nullptr);

  ListGalleries* galleries = nullptr;
  ASSERT_EQ(CreateApiListGalleries(&parent, &app, &galleries), S_OK);
  LONG gallery = 0, position = 0, level = 0;
  ASSERT_EQ(FindGalleryForSelection(galleries, static_cast<Selection*>(selection), &gallery, &position, &level), S_OK);
  EXPECT_EQ(gallery, 2);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(level, 1);
  galleries->Release();
  doc.services.pop_back();
  list->Release();
  service->Release();
}

TEST_F(SelectionObject, DescriptionShowsTheEnds) {
  ASSERT_EQ(sel()->SetRange(3, 7), S_OK);
  BSTR text = nullptr;
  ASSERT_EQ(sel()->get_Description(&text), S_OK);
  EXPECT_EQ(std::u16string(text), u"Selection(type:CLASS)\nStart(3) End(7) ");
  SysFreeString(text);
  EXPECT_EQ(sel()->get_Description(nullptr), E_INVALIDARG);
}

// ---- Caret location ----

TEST_F(SelectionObject, CaretLocationPassesThePageKeyOnlyInHeadersAndFooters) {
  QCaretLocation at{};
  ASSERT_EQ(face()->GetCaretLocation(&at), S_OK);
  EXPECT_EQ(view.locates.back().pageKey, -1);
  EXPECT_EQ(at.position, 0);
  EXPECT_EQ(at.lineWord, 1000);
  EXPECT_EQ(at.flags, 4096);

  ASSERT_EQ(sel()->SetRange(20, 20), S_OK);  // the primary footer
  face()->SetCaretPageKey(7);
  ASSERT_EQ(face()->GetCaretLocation(&at), S_OK);
  EXPECT_EQ(view.locates.back().pos, 20);
  EXPECT_EQ(view.locates.back().pageKey, 7);
  EXPECT_EQ(face()->GetCaretPage(), 3);
}

TEST_F(SelectionObject, CaretLocationFailureCachesNothing) {
  view.failLocate = true;
  QCaretLocation at{};
  const size_t before = view.locates.size();
  EXPECT_EQ(face()->GetCaretLocation(&at), E_FAIL);
  ASSERT_EQ(view.locates.size(), before + 2);
  EXPECT_EQ(view.locates[before].flags, 4096);
  EXPECT_EQ(view.locates[before + 1].flags, 8192);
  EXPECT_EQ(selection->caretLocation(), nullptr);
  EXPECT_EQ(face()->GetCaretPage(), 0);
}

TEST_F(SelectionObject, SetCaretLocationAtTheStartMakesTheStartActive) {
  ASSERT_EQ(sel()->SetRange(2, 5), S_OK);
  VARIANT_BOOL active = VARIANT_TRUE;
  sel()->get_StartIsActive(&active);
  EXPECT_EQ(active, VARIANT_FALSE);
  QCaretLocation at{0, 2, 0, 4096};
  ASSERT_EQ(face()->SetCaretLocation(&at), S_OK);
  sel()->get_StartIsActive(&active);
  EXPECT_EQ(active, VARIANT_TRUE);
  EXPECT_EQ(start(), 2);
  EXPECT_EQ(end(), 5);
  ASSERT_NE(selection->caretLocation(), nullptr);
  EXPECT_EQ(selection->caretLocation()->position, 2);

  // A collapsed piece is left alone.
  ASSERT_EQ(sel()->SetRange(4, 4), S_OK);
  QCaretLocation there{0, 9, 0, 4096};
  ASSERT_EQ(face()->SetCaretLocation(&there), S_OK);
  EXPECT_EQ(start(), 4);
  ASSERT_EQ(face()->SetCaretLocation(nullptr), S_OK);
  EXPECT_EQ(selection->caretLocation(), nullptr);
}

// ---- Saved state ----

TEST_F(SelectionObject, SavedStateSizeAndRoundTrip) {
  ASSERT_EQ(sel()->SetRange(2, 5), S_OK);
  addList(8, 10);
  DWORD size = 0;
  ASSERT_EQ(selection->SaveSelectionState(nullptr, &size), S_OK);
  EXPECT_EQ(size, 8u + 12u + 12u + 8u + 4u);  // no caret record cached
  QCaretLocation at{};
  ASSERT_EQ(face()->GetCaretLocation(&at), S_OK);
  ASSERT_EQ(selection->SaveSelectionState(nullptr, &size), S_OK);
  EXPECT_EQ(size, 8u + 12u + 12u + 8u + 16u + 4u);
  std::vector<BYTE> block(size);
  ASSERT_EQ(selection->SaveSelectionState(block.data(), &size), S_OK);
  EXPECT_TRUE(selection->SelectionStateMatches(block.data(), size));
  EXPECT_EQ(shapes.calls.back(), u"Save");

  ASSERT_EQ(sel()->SetRange(0, 0), S_OK);
  EXPECT_FALSE(selection->SelectionStateMatches(block.data(), size));
  ASSERT_EQ(selection->RestoreSelectionState(block.data(), size), S_OK);
  EXPECT_EQ(selection->selectionSet()->GetCount(), 2);
  EXPECT_EQ(start(), 2);
  EXPECT_EQ(end(), 5);
  ASSERT_NE(selection->caretLocation(), nullptr);
  EXPECT_EQ(selection->caretLocation()->position, 5);
  EXPECT_EQ(shapes.calls.back(), u"Restore");
}

TEST_F(SelectionObject, RestoringABlockWithoutARecordDropsTheCachedOne) {
  DWORD size = 0;
  ASSERT_EQ(selection->SaveSelectionState(nullptr, &size), S_OK);
  std::vector<BYTE> block(size);
  ASSERT_EQ(selection->SaveSelectionState(block.data(), &size), S_OK);
  QCaretLocation at{};
  ASSERT_EQ(face()->GetCaretLocation(&at), S_OK);
  ASSERT_NE(selection->caretLocation(), nullptr);
  ASSERT_EQ(selection->RestoreSelectionState(block.data(), size), S_OK);
  EXPECT_EQ(selection->caretLocation(), nullptr);
}

TEST_F(SelectionObject, DamagedSavedStatesAreRefused) {
  DWORD size = 0;
  ASSERT_EQ(selection->SaveSelectionState(nullptr, &size), S_OK);
  std::vector<BYTE> block(size);
  ASSERT_EQ(selection->SaveSelectionState(block.data(), &size), S_OK);
  for (DWORD cut : {0u, 3u, 7u, size - 1}) {
    EXPECT_EQ(selection->RestoreSelectionState(block.data(), cut), E_INVALIDARG) << cut;
    EXPECT_EQ(selection->selectionSet()->GetCount(), 1);
  }
  std::vector<BYTE> huge = block;
  huge[4] = 0xFF;  // a list count far beyond the block
  EXPECT_EQ(selection->RestoreSelectionState(huge.data(), size), E_INVALIDARG);
  DWORD small = size - 1;
  EXPECT_EQ(selection->SaveSelectionState(block.data(), &small), E_INVALIDARG);
}

// ---- Typing ----

TEST_F(SelectionObject, TypingOverASelectionFollowsTheReplaceOption) {
  struct Case {
    ULONG_PTR replace;
    std::u16string text;
    LONG caret;
  };
  const Case cases[] = {{0, u"abxyz", 2}, {1, u"ab", 2}};
  for (const Case& c : cases) {
    app.options.replace = c.replace;
    ASSERT_EQ(sel()->SetRange(0, doc.story(0).ccp), S_OK);
    BStr xyz(u"xyz");
    ASSERT_EQ(sel()->put_Text(xyz.get()), S_OK);
    ASSERT_EQ(sel()->SetRange(0, 3), S_OK);
    BStr ab(u"ab");
    EXPECT_EQ(sel()->TypeText(ab.get()), S_OK);
    EXPECT_EQ(mainText(), c.text + u"\r") << c.replace;
    EXPECT_EQ(start(), c.caret);
    EXPECT_EQ(end(), c.caret);
    EXPECT_EQ(selection->busyCount(), 0);
  }
}

TEST_F(SelectionObject, TypingOverDrawingObjectsCollapsesFirst) {
  app.options.replace = 1;
  ASSERT_EQ(sel()->SetRange(0, 5), S_OK);
  face()->SetSelectionMode(0x10000);
  BStr ab(u"ab");
  EXPECT_EQ(sel()->TypeText(ab.get()), S_OK);
  EXPECT_EQ(mainText(), u"abFirst\rSecond\r");
  EXPECT_EQ(start(), 2);
}

TEST_F(SelectionObject, BusyCountReturnsOnFailureToo) {
  doc.insertResult = E_FAIL;
  BStr ab(u"ab");
  EXPECT_TRUE(FAILED(sel()->TypeText(ab.get())));
  EXPECT_EQ(selection->busyCount(), 0);
  EXPECT_EQ(mainText(), u"First\rSecond\r");
  selection->selectionSet()->RemoveAt(0);
  EXPECT_EQ(sel()->TypeParagraph(), E_FAIL);
  EXPECT_EQ(sel()->TypeBackspace(), E_ACCESSDENIED);
  EXPECT_EQ(sel()->InsertBreak(i4(7)), E_FAIL);
  EXPECT_EQ(sel()->Delete(none(), none(), nullptr), E_FAIL);
  EXPECT_EQ(selection->busyCount(), 0);
}

TEST_F(SelectionObject, TypeParagraphSplitsTheParagraph) {
  ASSERT_EQ(sel()->SetRange(2, 2), S_OK);
  EXPECT_EQ(sel()->TypeParagraph(), S_OK);
  EXPECT_EQ(mainText(), u"Fi\rrst\rSecond\r");
  EXPECT_EQ(start(), 3);
  EXPECT_EQ(view.scrolls, 1);
}

// ---- Editing ----

TEST_F(SelectionObject, DeleteTakesTheFirstPieceLast) {
  ASSERT_EQ(sel()->SetRange(1, 2), S_OK);
  IQTextSelectionList* list = selection->selectionSet()->GetFirst();
  ASSERT_EQ(list->AddAt(3, 4, FALSE), S_OK);
  ASSERT_EQ(list->AddAt(7, 8, FALSE), S_OK);
  ASSERT_EQ(list->GetCount(), 3);
  doc.events.clear();
  EXPECT_EQ(sel()->Delete(i4(1), i4(1), nullptr), S_OK);
  EXPECT_EQ(mainText(), u"Frt\rScond\r");
  ASSERT_EQ(doc.events.size(), 3u);
  EXPECT_EQ(doc.events[0], (testing::TestDoc::Event{'d', 3, 1}));
  EXPECT_EQ(doc.events[1], (testing::TestDoc::Event{'d', 6, 1}));
  EXPECT_EQ(doc.events[2], (testing::TestDoc::Event{'d', 1, 1}));
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(selection->busyCount(), 0);
}

// The deletion check refuses a span starting at `refuse`.
class RefusingAdjuster final : public testing::Fixed<IQVynSpanAdjuster> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE AdjustSpan(const TxSpan*, TxSpan*, LONG) override { return 0; }
  HRESULT STDMETHODCALLTYPE CheckDelete(TxSpan* span) override { return span->gcp == refuse ? E_UNEXPECTED : 0; }
  HRESULT STDMETHODCALLTYPE AddAdjuster(IUnknown*) override { return E_NOTIMPL; }
  LONG refuse = -1;
};

TEST_F(SelectionObject, AFailedDeleteRollsEveryPieceBack) {
  ASSERT_EQ(sel()->SetRange(1, 2), S_OK);
  IQTextSelectionList* list = selection->selectionSet()->GetFirst();
  ASSERT_EQ(list->AddAt(3, 4, FALSE), S_OK);
  ASSERT_EQ(list->AddAt(7, 8, FALSE), S_OK);
  RefusingAdjuster adjuster;
  adjuster.refuse = 1;  // the first piece, deleted last
  doc.adjuster = &adjuster;
  const DWORD steps = undoCount();
  EXPECT_EQ(sel()->Delete(i4(1), i4(1), nullptr), E_UNEXPECTED);
  doc.adjuster = nullptr;
  EXPECT_EQ(mainText(), u"First\rSecond\r");
  EXPECT_EQ(undoCount(), steps);
  EXPECT_EQ(selection->busyCount(), 0);
}

TEST_F(SelectionObject, BackspaceAtARowEndOnlyShowsTheMessage) {
  ASSERT_EQ(sel()->SetRange(5, 5), S_OK);
  face()->SetSelectionMode(VYN_SELECTION_CARET_AT_ROW_END);
  const HRESULT hr = sel()->TypeBackspace();
  EXPECT_EQ(hr, 1);
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0].text, u"此操作对行尾无效");
  EXPECT_EQ(shell.messages[0].caption, u"");
  EXPECT_EQ(shell.messages[0].flags, 0u);
  EXPECT_EQ(mainText(), u"First\rSecond\r");
}

TEST_F(SelectionObject, BackspaceDeletesTheCharacterBefore) {
  ASSERT_EQ(sel()->SetRange(3, 3), S_OK);
  EXPECT_EQ(sel()->TypeBackspace(), S_OK);
  EXPECT_EQ(mainText(), u"Fist\rSecond\r");
  EXPECT_EQ(start(), 2);
}

TEST_F(SelectionObject, PasteWithTwoListsImportsTwice) {
  ASSERT_EQ(sel()->SetRange(1, 1), S_OK);
  addList(8, 8);
  EXPECT_EQ(sel()->Paste(), S_OK);
  ASSERT_EQ(transfer.imports.size(), 2u);
  EXPECT_EQ(transfer.imports[0].first, 8);  // the last list first
  EXPECT_EQ(transfer.imports[1].first, 1);
  EXPECT_EQ(mainText(), u"FXYirst\rSeXYcond\r");
  EXPECT_EQ(start(), 3);
  EXPECT_EQ(end(), 3);
}

TEST_F(SelectionObject, DropIntoTheDraggedTextIsRefused) {
  ASSERT_EQ(sel()->SetRange(1, 4), S_OK);
  ASSERT_EQ(face()->BeginDrag(&parent), S_OK);
  ASSERT_EQ(transfer.exports.size(), 1u);
  EXPECT_EQ(transfer.exports[0].target, &parent);
  EXPECT_TRUE(selection->dragInProgress());
  struct Case {
    LONG position;
    BOOL atEnd;
    HRESULT result;
  };
  const Case cases[] = {{1, FALSE, E_FAIL}, {2, TRUE, E_FAIL}, {4, FALSE, E_FAIL}, {4, TRUE, S_OK}};
  for (const Case& c : cases) {
    EXPECT_EQ(face()->Drop(c.position, c.atEnd, nullptr), c.result) << c.position;
  }
  EXPECT_EQ(transfer.imports.size(), 1u);
  EXPECT_EQ(mainText(), u"FirsXYt\rSecond\r");
  EXPECT_EQ(start(), 4);  // the dropped text ends selected
  EXPECT_EQ(end(), 6);
  EXPECT_EQ(face()->EndDrag(TRUE), S_OK);
  EXPECT_EQ(mainText(), u"FXYt\rSecond\r");
  EXPECT_FALSE(selection->dragInProgress());
}

TEST_F(SelectionObject, CopyOfACaretCopiesNothing) {
  EXPECT_EQ(sel()->Copy(), S_FALSE);
  EXPECT_TRUE(transfer.exports.empty());
  ASSERT_EQ(sel()->SetRange(6, 9), S_OK);
  addList(1, 2);
  EXPECT_EQ(sel()->Copy(), S_OK);
  ASSERT_EQ(transfer.exports.size(), 1u);
  ASSERT_EQ(transfer.exports[0].spans.size(), 2u);
  EXPECT_EQ(transfer.exports[0].spans[0].gcp, 6);
  EXPECT_EQ(transfer.exports[0].spans[1].gcp, 1);
}

TEST_F(SelectionObject, CutCopiesThenDeletes) {
  ASSERT_EQ(sel()->SetRange(0, 2), S_OK);
  EXPECT_EQ(sel()->Cut(), S_OK);
  EXPECT_EQ(transfer.exports.size(), 1u);
  EXPECT_EQ(mainText(), u"rst\rSecond\r");
}

TEST_F(SelectionObject, StubsLeaveNoStep) {
  const DWORD steps = undoCount();
  VARIANT m = none();
  EXPECT_EQ(sel()->PasteSpecial(m, m, m, m, m, m, m), E_NOTIMPL);
  EXPECT_EQ(sel()->PasteAsNestedTable(), E_NOTIMPL);
  EXPECT_EQ(sel()->PasteAppendTable(), E_NOTIMPL);
  EXPECT_EQ(sel()->BoldRun(), E_NOTIMPL);
  EXPECT_EQ(sel()->ItalicRun(), E_NOTIMPL);
  EXPECT_EQ(sel()->put_FormattedText(nullptr), E_NOTIMPL);
  EXPECT_EQ(undoCount(), steps);
}

TEST_F(SelectionObject, EditsAreNamedSteps) {
  const DWORD steps = undoCount();
  BStr ab(u"ab");
  ASSERT_EQ(sel()->TypeText(ab.get()), S_OK);
  ASSERT_EQ(sel()->TypeParagraph(), S_OK);
  EXPECT_EQ(undoCount(), steps + 2);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

using testing::SelectionObject;

TEST_F(SelectionObject, MembersAreReachedByName) {
  VARIANT text;
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"ab");
  EXPECT_EQ(invokeByName(sel(), u"TypeText", DISPATCH_METHOD, &text, 1, nullptr), S_OK);
  VariantClear(&text);
  EXPECT_EQ(mainText(), u"abFirst\rSecond\r");
  LONG s = -1;
  EXPECT_EQ(dispatchNumber(sel(), u"Start", &s), S_OK);
  EXPECT_EQ(s, 2);
  LONG t = -1;
  EXPECT_EQ(dispatchNumber(sel(), u"Type", &t), S_OK);
  EXPECT_EQ(t, 1);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

using testing::SelectionObject;

// Moves a span that starts at 3 to start at 2 (as an object's adjuster
// keeps it whole); other spans pass.
class SnappingAdjuster final : public testing::Fixed<IQVynSpanAdjuster> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE AdjustSpan(const TxSpan* span, TxSpan* adjusted, LONG flag) override {
    flags.push_back(flag);
    *adjusted = *span;
    if (span->gcp != 3) return 0;
    *adjusted = {2, span->ccp + 1};
    return 1;
  }
  HRESULT STDMETHODCALLTYPE CheckDelete(TxSpan*) override { return 0; }
  HRESULT STDMETHODCALLTYPE AddAdjuster(IUnknown*) override { return E_NOTIMPL; }
  std::vector<LONG> flags;
};

TEST_F(SelectionObject, PieceEndsPassTheSpanAdjusters) {
  SnappingAdjuster adjuster;
  doc.adjuster = &adjuster;
  const ULONG stamp = selection->changeStamp();
  QVynSelectionRange* piece = static_cast<QVynSelectionRange*>(selection->selectionSet()->GetFirst()->GetAt(0));
  ASSERT_EQ(piece->SetRange(3, 5), S_OK);
  EXPECT_EQ(start(), 2);
  EXPECT_EQ(end(), 5);
  EXPECT_GT(selection->changeStamp(), stamp);
  EXPECT_TRUE(selection->pendingDrawingSync());
  ASSERT_FALSE(adjuster.flags.empty());
  EXPECT_EQ(adjuster.flags.front(), 1);  // the span grew forwards
  ASSERT_EQ(sel()->SetRange(3, 4), S_OK);
  EXPECT_EQ(start(), 2);
  EXPECT_EQ(end(), 4);
  doc.adjuster = nullptr;
}

TEST_F(SelectionObject, SpanListIsKeptForItsKey) {
  ASSERT_EQ(sel()->SetRange(1, 3), S_OK);
  QSpanList* first = nullptr;
  QSpanList* again = nullptr;
  ASSERT_EQ(face()->GetSpanList(7, &first), S_OK);
  ASSERT_EQ(face()->GetSpanList(7, &again), S_OK);
  EXPECT_EQ(first, again);
  ASSERT_EQ(first->spans().size(), 1u);
  EXPECT_EQ(first->spans()[0].gcp, 1);
  EXPECT_EQ(first->spans()[0].ccp, 2);
  ASSERT_EQ(face()->GetSpanList(8, &again), S_OK);
  EXPECT_EQ(again->GetKey(), 8);
}

TEST_F(SelectionObject, FormatPainting) {
  EXPECT_EQ(sel()->CopyFormat(), S_OK);
  EXPECT_TRUE(transfer.copiedChp);
  EXPECT_TRUE(transfer.copiedPap);  // one caret: the paragraph too
  ASSERT_EQ(sel()->SetRange(1, 3), S_OK);
  EXPECT_EQ(sel()->CopyFormat(), S_OK);
  EXPECT_FALSE(transfer.copiedPap);  // inside the paragraph: characters only
  const DWORD steps = undoCount();
  EXPECT_EQ(sel()->PasteFormat(), E_FAIL);  // nothing copied in the document
  EXPECT_EQ(undoCount(), steps);
}

TEST_F(SelectionObject, DrawingObjectsAreDeletedAsShapes) {
  face()->SetSelectionMode(0x10000);
  shapes.count = 0;
  EXPECT_EQ(sel()->Delete(testing::none(), testing::none(), nullptr), E_FAIL);
  shapes.count = 2;
  EXPECT_EQ(sel()->Delete(testing::none(), testing::none(), nullptr), S_OK);
  EXPECT_EQ(shapes.range.calls.back(), u"Delete");
  EXPECT_EQ(mainText(), u"First\rSecond\r");
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

using testing::SelectionObject;

TEST_F(SelectionObject, ANewParagraphContinuesInTheCaretsFormatting) {
  QAttrBag* big = nullptr;
  ASSERT_EQ(AttrBagCreate(GetCharAttrDefs(), &big), S_OK);
  ASSERT_EQ(AttrBagSet(big, 0xE000000B, 480), S_OK);
  TxSpan first{0, 5};
  ASSERT_EQ(doc.stream->ApplyCharProps(&first, 1, big, 0), S_OK);
  big->Release();
  ASSERT_EQ(sel()->SetRange(5, 5), S_OK);
  ASSERT_EQ(sel()->TypeParagraph(), S_OK);
  EXPECT_EQ(mainText(), u"First\r\rSecond\r");
  EXPECT_EQ(start(), 6);
  auto* piece = static_cast<QVynSelectionRange*>(selection->selectionSet()->GetFirst()->GetAt(0));
  ASSERT_NE(piece->pendingFormat(), nullptr);
  EXPECT_EQ(AttrBagGetInherited(piece->pendingFormat(), 0xE000000B, nullptr), 480u);
}

}  // namespace
}  // namespace vyn
