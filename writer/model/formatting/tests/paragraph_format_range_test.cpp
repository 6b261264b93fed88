// The paragraph format of a Range over a real text store: its changes reach
// the paragraphs the range touches through the range's attribute source.

#include <gtest/gtest.h>

#include "writer/model/formatting/attr_read.h"
#include "writer/model/formatting/attr_sets.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"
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

}  // namespace
}  // namespace vyn
