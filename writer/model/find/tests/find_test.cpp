#include <gtest/gtest.h>

#include "writer/model/find/tests/find_fixture.h"
#include "writer/model/ranges/api_range.h"

namespace vyn::testing {
namespace {

using Span = std::pair<LONG, LONG>;
using Spans = std::vector<Span>;

const std::u16string kDone = u"VYN已完成对文档的搜索，";
const std::u16string kNotFound = kDone + u"未找到搜索项。";

TEST_F(FindObject, StartsWithItsDefaults) {
  VARIANT_BOOL forward = 0, matchCase = 1;
  LONG wrap = -1, scope = -1;
  find->get_Forward(&forward);
  find->get_MatchCase(&matchCase);
  find->get_Wrap(&wrap);
  find->get_Scope(&scope);
  EXPECT_EQ(forward, VARIANT_TRUE);
  EXPECT_EQ(matchCase, VARIANT_FALSE);
  EXPECT_EQ(wrap, vynFindStop);
  EXPECT_EQ(scope, 0);
  EXPECT_EQ(CreateApiFind(nullptr, &findApp, nullptr), E_INVALIDARG);
  EXPECT_EQ(find->get_Scope(nullptr), E_INVALIDARG);
  EXPECT_EQ(find->get_SelectionMatch(nullptr), E_INVALIDARG);
  EXPECT_EQ(find->get_Replacement(nullptr), E_INVALIDARG);
  VARIANT style;
  VariantInit(&style);
  EXPECT_EQ(find->get_Style(&style), E_NOTIMPL);
  const HRESULT hr = find->Execute(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(hr, E_INVALIDARG);
}

TEST_F(FindObject, FoldedSearchFindsEveryCaseAndWidthAndKeepsTheText) {
  setMainText(u"x word WORD \uFF57\uFF4F\uFF52\uFF44 end");
  setText(u"word");
  find->put_MatchCase(VARIANT_FALSE);
  find->put_MatchByte(VARIANT_FALSE);
  select(0, 0);
  const Span expected[] = {{2, 6}, {7, 11}, {12, 16}};
  for (const Span& span : expected) {
    EXPECT_EQ(execute(), VARIANT_TRUE);
    EXPECT_EQ(lists(), Spans{span});
  }
  EXPECT_EQ(text(), u"word");
}

TEST_F(FindObject, CaseSensitiveSearchAfterAFoldedOneLooksForTheTextAsTyped) {
  setMainText(u"WORD then word");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"word", .matchCase = false}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{0, 4}}));
  select(0, 0);
  EXPECT_EQ(execute({.matchCase = true}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{10, 14}}));
}

TEST_F(FindObject, FindTextLeavesTextAndIsSearchedAgain) {
  setMainText(u"alpha beta alpha beta");
  setText(u"gamma");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"beta"}), VARIANT_TRUE);
  EXPECT_EQ(text(), u"gamma");
  EXPECT_EQ(lists(), (Spans{{6, 10}}));
  EXPECT_EQ(execute(), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{17, 21}}));
}

TEST_F(FindObject, ClearFormattingEmptiesTheSearch) {
  setMainText(u"alpha beta");
  setText(u"beta");
  find->put_MatchCase(VARIANT_TRUE);
  find->put_Forward(VARIANT_TRUE);
  ASSERT_EQ(find->ClearFormatting(), S_OK);
  VARIANT_BOOL matchCase = 1;
  find->get_MatchCase(&matchCase);
  EXPECT_EQ(matchCase, VARIANT_FALSE);
  select(0, 0);
  EXPECT_EQ(execute(), VARIANT_FALSE);
  EXPECT_EQ(text(), u"beta");
}

TEST_F(FindObject, FoundFollowsTheLastExecute) {
  setMainText(u"alpha beta");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"zeta"}), VARIANT_FALSE);
  VARIANT_BOOL found = 7;
  find->get_Found(&found);
  EXPECT_EQ(found, VARIANT_FALSE);
  EXPECT_EQ(execute({.findText = u"beta"}), VARIANT_TRUE);
  find->get_Found(&found);
  EXPECT_EQ(found, VARIANT_TRUE);
}

TEST_F(FindObject, EmptyArgumentsKeepTheSettingsAndResetTheReplaceMode) {
  setMainText(u"one two one two");
  setReplacement(u"X");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"two", .replace = vynReplaceOne}), VARIANT_TRUE);
  EXPECT_EQ(mainText(), u"one X one two\r");
  EXPECT_EQ(lists(), (Spans{{4, 5}}));
  select(5, 5);
  EXPECT_EQ(execute(), VARIANT_TRUE);
  EXPECT_EQ(mainText(), u"one X one two\r");
  EXPECT_EQ(lists(), (Spans{{10, 13}}));
}

TEST_F(FindObject, ForwardFromACaretRunsToTheStoryEnd) {
  setMainText(u"cat dog cat");
  select(5, 5);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{8, 11}}));
  select(9, 9);
  EXPECT_EQ(execute(), VARIANT_FALSE);
  EXPECT_TRUE(findShell.messages.empty());
  EXPECT_EQ(lists(), (Spans{{9, 9}}));
}

TEST_F(FindObject, ContinueWrapsOnceThenReports) {
  setMainText(u"cat dog cat");
  find->put_Wrap(vynFindContinue);
  select(9, 9);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{0, 3}}));
  EXPECT_TRUE(findShell.messages.empty());
  EXPECT_EQ(execute({.findText = u"cow"}), VARIANT_FALSE);
  ASSERT_EQ(findShell.messages.size(), 1u);
  EXPECT_EQ(findShell.messages[0].text, kNotFound);
  EXPECT_EQ(findShell.messages[0].flags, 0x40u);
  EXPECT_EQ(findShell.messages[0].caption, u"(null)");
}

TEST_F(FindObject, AskOffersToSearchTheWholeStory) {
  setMainText(u"cat dog cat");
  find->put_Wrap(vynFindAsk);
  select(9, 9);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_TRUE);
  ASSERT_EQ(findShell.messages.size(), 1u);
  EXPECT_EQ(findShell.messages[0].text, u"VYN已到达文档的结尾部分，是否继续从开始处搜索？");
  EXPECT_EQ(findShell.messages[0].flags, 0x21u);
  EXPECT_EQ(lists(), (Spans{{0, 3}}));
  VARIANT_BOOL found = 0;
  find->get_Found(&found);
  EXPECT_EQ(found, VARIANT_TRUE);

  // Cancel ends quietly; backward asks from the start.
  findShell.answer = 2;
  select(1, 1);
  EXPECT_EQ(execute({.forward = false}), VARIANT_FALSE);
  ASSERT_EQ(findShell.messages.size(), 2u);
  EXPECT_EQ(findShell.messages[1].text, u"VYN已到达文档的开始处，是否继续从结尾处搜索？");
  EXPECT_EQ(lists(), (Spans{{1, 1}}));
}

TEST_F(FindObject, TheOnlyOccurrenceSelectedIsReportedAndKept) {
  setMainText(u"one cat here");
  find->put_Wrap(vynFindContinue);
  select(4, 7);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_TRUE);
  ASSERT_EQ(findShell.messages.size(), 1u);
  EXPECT_EQ(findShell.messages[0].text, kDone);
  EXPECT_EQ(findShell.messages[0].flags, 0x40u);
  EXPECT_EQ(lists(), (Spans{{4, 7}}));
  VARIANT_BOOL matches = 0;
  EXPECT_EQ(find->get_SelectionMatch(&matches), S_OK);
  EXPECT_EQ(matches, VARIANT_TRUE);
}

TEST_F(FindObject, ASelectionWithoutAMatchRestrictsTheSearch) {
  setMainText(u"cat dog cat");
  select(3, 10);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_FALSE);
  select(3, 11);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{8, 11}}));
}

TEST_F(FindObject, BackwardFindsTheLastOccurrenceBeforeTheCaret) {
  setMainText(u"big cat big cat end");
  select(16, 16);
  EXPECT_EQ(execute({.findText = u"big cat", .forward = false}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{8, 15}}));
}

TEST_F(FindObject, ParagraphMarkCodeSpansTwoParagraphs) {
  setMainText(u"say one\rtwo more");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"one^ptwo"}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{4, 11}}));
}

TEST_F(FindObject, WholeWordSkipsThePieceOfALongerWord) {
  setMainText(u"concatenate cat");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"cat", .matchWholeWord = true}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{12, 15}}));
}

TEST_F(FindObject, FieldCodeSelectsTheWholeField) {
  setMainText(u"a {field} b");
  platform::ComPtr<IQRangeSet> fields;
  ASSERT_EQ(doc.classes->GetOrCreateClass(0x10000B, nullptr, fields.put()), S_OK);
  platform::ComPtr<IQRangeClass> field;
  ASSERT_EQ(fields->AddRange(2, 7, nullptr, field.put()), S_OK);
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"^d"}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{2, 9}}));
}

TEST_F(FindObject, ReplaceAllFromACaretReplacesTheWholeStoryInOneStep) {
  setMainText(u"a cat, a cat, a cat.");
  const std::u16string before = mainText();
  setReplacement(u"dog");
  select(9, 9);
  const DWORD undos = undoCount();
  EXPECT_EQ(execute({.findText = u"cat", .replace = vynReplaceAll}), VARIANT_TRUE);
  EXPECT_EQ(mainText(), u"a dog, a dog, a dog.\r");
  EXPECT_EQ(lists(), (Spans{{2, 5}, {9, 12}, {16, 19}}));
  ASSERT_EQ(findShell.messages.size(), 1u);
  EXPECT_EQ(findShell.messages[0].text, kDone + u"并完成 3 处替换。");
  EXPECT_EQ(findShell.messages[0].flags, 0x40u);
  EXPECT_EQ(undoCount(), undos + 1);
  BSTR* names = nullptr;
  DWORD got = 0;
  ASSERT_EQ(doc.tool->GetUndoDescriptions(&names, 1, &got), S_OK);
  ASSERT_EQ(got, 1u);
  EXPECT_EQ(std::u16string(names[0]), u"VBA-Replace.replace");
  SysFreeString(names[0]);
  CoTaskMemFree(names);
  ASSERT_EQ(doc.tool->Undo(1), S_OK);
  EXPECT_EQ(mainText(), before);
}

TEST_F(FindObject, ReplacementsOfOtherLengthsChangeOnlyTheMatches) {
  struct Case {
    const char16_t* replacement;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"elephant", u"x elephant y elephant z\r"},
      {u"", u"x  y  z\r"},
      {u"o", u"x o y o z\r"},
  };
  for (const Case& c : cases) {
    setMainText(u"x cat y cat z");
    setReplacement(c.replacement);
    select(0, 0);
    EXPECT_EQ(execute({.findText = u"cat", .replace = vynReplaceAll}), VARIANT_TRUE);
    EXPECT_EQ(mainText(), c.expected);
  }
}

TEST_F(FindObject, FootnoteScopeWithoutFootnotesLeavesACaret) {
  setMainText(u"cat dog cat");
  find->put_Scope(4);
  select(4, 7);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_FALSE);
  EXPECT_EQ(lists(), (Spans{{0, 0}}));
  EXPECT_TRUE(findShell.messages.empty());
}

TEST_F(FindObject, MainTextScopeSelectsEveryMatch) {
  setMainText(u"cat dog cat");
  find->put_Scope(2);
  select(4, 7);
  EXPECT_EQ(execute({.findText = u"cat"}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{0, 3}, {8, 11}}));
}

TEST_F(FindObject, WithoutADocumentNothingIsSearched) {
  findApp.document = nullptr;
  HRESULT hr = E_FAIL;
  EXPECT_EQ(execute({.findText = u"x"}, &hr), VARIANT_FALSE);
  EXPECT_EQ(hr, S_FALSE);
}

}  // namespace
}  // namespace vyn::testing

namespace vyn::testing {
namespace {

TEST_F(FindObject, ExecuteByNameTakesOptionalArguments) {
  setMainText(u"alpha beta");
  select(0, 0);
  // Arguments travel by reference; the ones left out stay empty.
  VARIANT text = platform::makeBstr(u"beta");
  VARIANT byRef;
  byRef.vt = VT_BYREF | VT_VARIANT;
  byRef.pvarVal = &text;
  platform::Variant result;
  ASSERT_EQ(invokeByName(find, u"Execute", DISPATCH_METHOD, &byRef, 1, result.get()), S_OK);
  VariantClear(&text);
  EXPECT_EQ(result->boolVal, VARIANT_TRUE);
  EXPECT_EQ(lists(), (std::vector<std::pair<LONG, LONG>>{{6, 10}}));
}

}  // namespace
}  // namespace vyn::testing

namespace vyn::testing {
namespace {

TEST_F(FindObject, ReplaceWithOfTheCallWinsOverTheReplacementText) {
  setMainText(u"x cat y cat z");
  setReplacement(u"dog");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"cat", .replace = vynReplaceAll, .replaceWith = u"cow"}), VARIANT_TRUE);
  EXPECT_EQ(mainText(), u"x cow y cow z\r");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"cow", .replace = vynReplaceOne}), VARIANT_TRUE);
  EXPECT_EQ(mainText(), u"x dog y cow z\r");
}

}  // namespace
}  // namespace vyn::testing

namespace vyn::testing {
namespace {

TEST_F(FindObject, SelectionScopeSearchesInsideEveryList) {
  struct Case {
    bool forward;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    setMainText(u"cat cat dog cat cat");
    select(0, 7);
    addList(12, 19);
    find->put_Scope(1);
    EXPECT_EQ(execute({.findText = u"cat", .forward = c.forward}), VARIANT_TRUE);
    EXPECT_EQ(lists(), (Spans{{0, 3}, {4, 7}, {12, 15}, {16, 19}})) << c.forward;
    VARIANT_BOOL matches = VARIANT_TRUE;
    EXPECT_EQ(find->get_SelectionMatch(&matches), S_OK);
    EXPECT_EQ(matches, VARIANT_FALSE);  // more than one list
  }
}

TEST_F(FindObject, WildcardsRunToTheLastMatchOfTheWindow) {
  setMainText(u"a1b a2b x");
  select(0, 0);
  EXPECT_EQ(execute({.findText = u"a*b", .matchWildcards = true}), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{0, 7}}));
  // Inside a selection that holds no match, the selection is the window.
  select(0, 5);
  EXPECT_EQ(execute(), VARIANT_TRUE);
  EXPECT_EQ(lists(), (Spans{{0, 3}}));
}

}  // namespace
}  // namespace vyn::testing
