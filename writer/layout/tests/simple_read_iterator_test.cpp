#include <gtest/gtest.h>

#include <string>

#include "writer/layout.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout::test {
namespace {

struct Iterator {
  explicit Iterator(const std::u16string& text, QAttrBag* chars = nullptr, QAttrBag* paras = nullptr) {
    EXPECT_EQ(_TxCreateSimpleReadIterator(text.data(), static_cast<unsigned>(text.size()), chars, paras, &reader),
              S_OK);
  }
  ~Iterator() {
    if (reader) {
      EXPECT_EQ(reader->Release(), 0u);
    }
  }
  IQTextReader* operator->() const { return reader; }
  IQTextReader* reader = nullptr;
};

TxSpan run(IQTextReader* reader, HRESULT expected) {
  TxSpan span = {-1, -1};
  EXPECT_EQ(reader->GetCurrentSpan(&span, TX_READ_RUN, FALSE), expected);
  return span;
}

TEST(SimpleReadIterator, WalksTheWholeTextAsOneRun) {
  Iterator it(u"abc");
  TxSpan span = run(it.reader, S_OK);
  EXPECT_EQ(span.gcp, 0);
  EXPECT_EQ(span.ccp, 3);
  EXPECT_EQ(it->Next(TX_READ_RUN), S_OK);
  span = run(it.reader, S_FALSE);
  EXPECT_EQ(span.gcp, 3);
  EXPECT_EQ(span.ccp, 0);
  EXPECT_EQ(it->Next(TX_READ_PARAGRAPH), S_FALSE);
  // The paragraph kind gives the same span.
  EXPECT_EQ(it->GetCurrentSpan(&span, TX_READ_PARAGRAPH, FALSE), S_FALSE);
  TxSpan range = {};
  EXPECT_EQ(it->GetRange(&range), S_OK);
  EXPECT_EQ(range.gcp, 0);
  EXPECT_EQ(range.ccp, 3);
}

TEST(SimpleReadIterator, SeeksInsideTheTextOnly) {
  struct Case {
    GCP position;
    HRESULT expected;
  };
  const Case cases[] = {{3, S_OK}, {4, E_FAIL}, {0, S_OK}, {-1, E_FAIL}, {1, S_OK}};
  Iterator it(u"abc");
  for (const Case& c : cases) EXPECT_EQ(it->Seek(c.position), c.expected) << c.position;
  WCHAR buffer[10] = {};
  LONG got = -1;
  EXPECT_EQ(it->ReadText(buffer, 10, &got), S_OK);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(std::u16string(buffer, 2), u"bc");
  EXPECT_EQ(it->ReadText(buffer, 1, &got), S_OK);
  EXPECT_EQ(got, 1);
}

TEST(SimpleReadIterator, AnEmptyTextIsAnEmptyRunAtOnce) {
  Iterator it(u"");
  TxSpan span = run(it.reader, S_FALSE);
  EXPECT_EQ(span.gcp, 0);
  EXPECT_EQ(span.ccp, 0);
  EXPECT_EQ(it->Next(TX_READ_RUN), S_FALSE);
}

TEST(SimpleReadIterator, HandsOutTheBagsItWasGiven) {
  Bag chars(charTable());
  Iterator it(u"abc", chars, nullptr);
  QAttrBag* bag = nullptr;
  EXPECT_EQ(it->GetProps(&bag, TX_READ_RUN, FALSE), S_OK);
  EXPECT_EQ(bag, chars.get());
  EXPECT_EQ(QCountedHeaderOf(bag)->count, 3);  // ours, the iterator's, the caller's
  bag->Release();
  QAttrBag* untouched = reinterpret_cast<QAttrBag*>(0x1);
  EXPECT_EQ(it->GetProps(&untouched, TX_READ_PARAGRAPH, FALSE), S_FALSE);
  EXPECT_EQ(untouched, reinterpret_cast<QAttrBag*>(0x1));
  EXPECT_EQ(it->GetProps(&bag, 2, FALSE), E_FAIL);
}

TEST(SimpleReadIterator, UnimplementedSlotsSaySo) {
  Iterator it(u"abc");
  TxSpan span = {0, 1};
  EXPECT_EQ(it->Prev(TX_READ_PARAGRAPH), E_NOTIMPL);
  EXPECT_EQ(it->SetRange(&span), E_NOTIMPL);
  EXPECT_EQ(it->Reserved(), E_NOTIMPL);
  EXPECT_EQ(it->IsAtStart(0), S_OK);
  EXPECT_EQ(it->IsAtEnd(0), S_OK);
}

TEST(SimpleReadIterator, CloneStartsAtTheBeginningWithItsOwnText) {
  Bag paras(paraTable());
  Iterator it(u"xyz", nullptr, paras);
  ASSERT_EQ(it->Seek(2), S_OK);
  IQTextReader* clone = nullptr;
  ASSERT_EQ(it->Clone(&clone), S_OK);
  TxSpan span = {};
  EXPECT_EQ(clone->GetCurrentSpan(&span, TX_READ_RUN, FALSE), S_OK);
  EXPECT_EQ(span.gcp, 0);
  EXPECT_EQ(span.ccp, 3);
  QAttrBag* bag = nullptr;
  EXPECT_EQ(clone->GetProps(&bag, TX_READ_PARAGRAPH, FALSE), S_OK);
  EXPECT_EQ(bag, paras.get());
  bag->Release();
  EXPECT_EQ(clone->Release(), 0u);
}

TEST(SimpleReadIterator, RefusesBadArguments) {
  IQTextReader* reader = reinterpret_cast<IQTextReader*>(0x1);
  EXPECT_EQ(_TxCreateSimpleReadIterator(nullptr, 3, nullptr, nullptr, &reader), E_INVALIDARG);
  EXPECT_EQ(reader, nullptr);
  EXPECT_EQ(_TxCreateSimpleReadIterator(u"a", 1, nullptr, nullptr, nullptr), E_POINTER);
  ASSERT_EQ(_TxCreateSimpleReadIterator(nullptr, 0, nullptr, nullptr, &reader), S_OK);
  LONG got = -1;
  EXPECT_EQ(reader->ReadText(nullptr, 10, &got), S_OK);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(reader->ReadText(nullptr, -1, &got), E_INVALIDARG);
  void* object = nullptr;
  EXPECT_EQ(reader->QueryInterface(IID_IQTextReader, &object), S_OK);
  EXPECT_EQ(reader->Release(), 1u);
  EXPECT_EQ(reader->QueryInterface(IID_IQCharSizeCalcer, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(reader->Release(), 0u);
}

TEST(SimpleReadIterator, IsCountedWhileAlive) {
  const LONG before = liveObjects();
  {
    Iterator it(u"a");
    EXPECT_EQ(liveObjects(), before + 1);
  }
  EXPECT_EQ(liveObjects(), before);
}

}  // namespace
}  // namespace vynlayout::test
