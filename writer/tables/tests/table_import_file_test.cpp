// A table made by another program, read through the real import target:
// the paragraphs of a LibreOffice .doc (testdata/tables) replayed as
// elements come out as cell and row paragraphs with their marks, depths and
// row edges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/store.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_element_reader.h"
#include "writer/tables/tests/word_table_source.h"
#include "writer/transfer/import/tests/import_host.h"

namespace vyntables {
namespace {

std::string fixture(const char* name) { return std::string(OFFICE_SOURCE_DIR) + "/testdata/tables/" + name; }

struct Seen {
  std::u16string text;
  LONG nesting, mark;
  std::vector<std::int32_t> edges;
  bool operator==(const Seen& o) const {
    return text == o.text && nesting == o.nesting && mark == o.mark && edges == o.edges;
  }
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "\"" << std::string(s.text.begin(), s.text.end()) << "\" " << std::hex << s.nesting << std::dec << " mark "
      << s.mark << " edges";
  for (std::int32_t e : s.edges) *os << " " << e;
}

// The story's paragraphs with the table values of their bags.
std::vector<Seen> paragraphsOf(importtest::ImportHost& host) {
  std::vector<Seen> seen;
  std::u16string text = host.storyText(0);
  TxSpan whole = host.story(0);
  IQTextReader* reader = nullptr;
  EXPECT_EQ(host.stream->CreateReader(&whole, &reader), S_OK);
  if (!reader) return seen;
  for (std::size_t guard = 0; guard <= text.size(); ++guard) {
    TxSpan span{0, 0};
    if (reader->GetCurrentSpan(&span, TX_READ_PARAGRAPH, TRUE) != S_OK) break;
    QAttrBag* bag = nullptr;
    EXPECT_EQ(reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE), S_OK);
    Seen s{text.substr(static_cast<std::size_t>(span.gcp), static_cast<std::size_t>(std::max(span.ccp - 1, 0))),
           readInt(bag, para::kNesting), readInt(bag, para::kTableMark), {}};
    if (s.mark == 2) {
      std::int32_t edges[16];
      std::size_t n = readEdges(bag, edges, 16);
      s.edges.assign(edges, edges + std::min<std::size_t>(n, 16));
    }
    AttrBagRelease(bag);
    seen.push_back(std::move(s));
    if (reader->Next(TX_READ_PARAGRAPH) != S_OK) break;
  }
  reader->Release();
  return seen;
}

TEST(TableImportFile, LibreOfficeNestedTableGivesMarksDepthsAndEdges) {
  std::vector<wordfile::Paragraph> paragraphs;
  std::string error;
  ASSERT_TRUE(wordfile::readParagraphs(fixture("nested-table.doc"), &paragraphs, &error)) << error;

  importtest::ImportHost host;
  ASSERT_EQ(RegisterTableReader(host.importRegister()), S_OK);
  host.mainReader();
  IQImportTarget* target = host.target();
  ASSERT_EQ(target->BeginImport(0, -1, nullptr), S_OK);
  EXPECT_EQ(wordfile::replay(paragraphs, host.acceptor()), S_OK);
  ASSERT_EQ(target->EndImport(), S_OK);

  const std::vector<std::int32_t> outer = paragraphs.empty() ? std::vector<std::int32_t>{} : [&] {
    for (const auto& p : paragraphs)
      if (p.rowEnd && p.depth == 1) return p.edges;
    return std::vector<std::int32_t>{};
  }();
  std::vector<std::int32_t> inner;
  for (const auto& p : paragraphs)
    if (p.rowEnd && p.depth == 2) inner = p.edges;
  ASSERT_EQ(outer.size(), 3u) << "two cells in the outer rows";
  ASSERT_EQ(inner.size(), 3u) << "two cells in the inner row";

  std::vector<Seen> seen = paragraphsOf(host);
  const std::vector<Seen> expected = {
      {u"Before", 0, 0, {}},
      {u"A1", 0x20001, 1, {}},
      {u"B1", 0x20001, 1, {}},
      {u"", 0x20001, 2, outer},
      {u"A2", 0x20001, 0, {}},
      {u"x", 0x20002, 1, {}},
      {u"y", 0x20002, 1, {}},
      {u"", 0x20002, 2, inner},
      {u"after", 0x20001, 1, {}},
      {u"B2", 0x20001, 1, {}},
      {u"", 0x20001, 2, outer},
      {u"After", 0, 0, {}},
  };
  ASSERT_GE(seen.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << "paragraph " << i;
}

TEST(TableImportFile, ADamagedOrMissingFileIsReportedNotRead) {
  std::vector<wordfile::Paragraph> paragraphs;
  std::string error;
  EXPECT_FALSE(wordfile::readParagraphs(fixture("no-such.doc"), &paragraphs, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(wordfile::readParagraphs(fixture("README.md"), &paragraphs, &error));
  EXPECT_TRUE(paragraphs.empty());
}

}  // namespace
}  // namespace vyntables
