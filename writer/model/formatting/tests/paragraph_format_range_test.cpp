// The paragraph format of a Range over a real text store: its changes reach
// the paragraphs the range touches through the range's attribute source.

#include <gtest/gtest.h>

#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"
#include "writer/list_levels.h"
#include "writer/paragraph_format.h"

namespace vyn {
namespace {

using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

LONG storedParagraph(TestDoc& doc, LONG position, DWORD id) {
  platform::ComPtr<IQTextReader> reader;
  TxSpan whole{0, doc.stream->GetLength()};
  if (FAILED(doc.stream->CreateReader(&whole, reader.put())) || FAILED(reader->Seek(position))) return -1;
  platform::ComPtr<QAttrBag> bag;
  if (FAILED(reader->GetProps(bag.put(), 1, FALSE)) || bag.get() == nullptr) return -1;
  return plainAttrValue(bag.get(), id);
}

TEST(RangeParagraphFormat, ChangesReachTheTouchedParagraphs) {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  Range* range = nullptr;
  ASSERT_EQ(CreateApiRange(&parent, &app, &doc, 2, 8, &range), S_OK);  // "rst\rSe"
  IDispatch* made = nullptr;
  ASSERT_EQ(range->get_ParagraphFormat(&made), S_OK);
  auto* format = static_cast<_ParagraphFormat*>(made);
  ASSERT_EQ(format->put_Alignment(vynAlignParagraphCenter), S_OK);
  EXPECT_EQ(storedParagraph(doc, 0, para::kAlignment), 2);
  EXPECT_EQ(storedParagraph(doc, 6, para::kAlignment), 2);
  EXPECT_NE(storedParagraph(doc, 14, para::kAlignment), 2);
  ASSERT_EQ(format->put_LeftIndent(-10.0f), S_OK);
  FLOAT left = 0;
  EXPECT_EQ(format->get_LeftIndent(&left), S_OK);
  EXPECT_FLOAT_EQ(left, -10.0f);
  // A duplicate's changes stay with the duplicate.
  _ParagraphFormat* copy = nullptr;
  ASSERT_EQ(format->get_Duplicate(&copy), S_OK);
  ASSERT_EQ(copy->put_Alignment(vynAlignParagraphRight), S_OK);
  EXPECT_EQ(storedParagraph(doc, 0, para::kAlignment), 2);
  copy->Release();
  format->Release();
  range->Release();
}

TEST(RangeParagraphFormat, LineUnitsReadThroughTheSectionsPitch) {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  testing::TestSections::Part part;
  part.span = {0, 13};
  ASSERT_EQ(AttrBagCreate(GetSectAttrDefs(), part.bag.put()), S_OK);
  ASSERT_EQ(AttrBagSet(part.bag.get(), sect::kLinePitch, 400), S_OK);
  doc.sections.parts.push_back(std::move(part));
  Range* range = nullptr;
  ASSERT_EQ(CreateApiRange(&parent, &app, &doc, 0, 1, &range), S_OK);
  IDispatch* made = nullptr;
  ASSERT_EQ(range->get_ParagraphFormat(&made), S_OK);
  auto* format = static_cast<_ParagraphFormat*>(made);
  ASSERT_EQ(format->put_LineUnitBefore(1.5f), S_OK);
  FLOAT points = 0;
  EXPECT_EQ(format->get_SpaceBefore(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 30.0f);  // 1.5 lines of 400 twips
  EXPECT_EQ(format->get_LineUnitBefore(&points), S_OK);
  EXPECT_FLOAT_EQ(points, 1.5f);
  format->Release();
  range->Release();
}

TEST(StorySpan, OfThePositionsStory) {
  TestDoc doc;
  TxSpan span{};
  ASSERT_EQ(GetStorySpanAt(&doc, 15, &span), S_OK);
  EXPECT_EQ(span.gcp, 14);
  EXPECT_EQ(span.ccp, 10);
  ASSERT_EQ(GetStorySpanAt(&doc, 3, &span), S_OK);
  EXPECT_EQ(span.gcp, 0);
  EXPECT_EQ(span.ccp, 13);
  EXPECT_EQ(GetStorySpanAt(nullptr, 3, &span), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn
