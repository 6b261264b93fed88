// The name proposed for a first save, from text and from a document.

#include "writer/core/documents/save_names.h"

#include <gtest/gtest.h>

#include "writer/core/document/tests/document_host.h"

using vyn::documents::ProposedFileName;

namespace doctest {
namespace {

TEST(ProposedFileName, TakesTheFirstParagraphLongerThanOneCharacterSafely) {
  struct Case {
    std::u16string text;
    std::u16string name;
  };
  const Case cases[] = {
      {u"Report\rsecond\r", u"Report"},
      {u"\rx\r\rTitle here\r", u"Title here"},
      {u"../../etc/passwd\r", u"....etcpasswd"},
      {u"a\\b/c\x01\x09" u"d\r", u"abcd"},
      {u"..\r", u""},
      {u"x\r", u""},
      {u"", u""},
      {std::u16string(200, u'w'), std::u16string(130, u'w')},
      {u"//" + std::u16string(140, u'z'), std::u16string(130, u'z')},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedFileName(c.text), c.name);
}

TEST_F(DocumentTest, TheProposedNameComesFromTheMainStory) {
  ASSERT_EQ(init(), S_OK);
  const char16_t text[] = u"Q3 plan/draft";
  ASSERT_EQ(doc->stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(text), 13, nullptr), S_OK);
  EXPECT_EQ(ProposedFileName(doc), u"Q3 plandraft");
}

}  // namespace
}  // namespace doctest
