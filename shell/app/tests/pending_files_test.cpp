#include "shell/app/pending_files.h"

#include <gtest/gtest.h>

#include "shell/app/command_line.h"

namespace shell {
namespace {

using Names = std::vector<std::u16string>;

TEST(PendingFiles, FileListNames) {
  struct Case {
    const char* text;
    Names names;
  };
  const Case cases[] = {
      {"", {}},
      {"a.vyn\r\nb.vyn\r\n", {u"a.vyn", u"b.vyn"}},
      {"a\nb", {u"a", u"b"}},
      {"a\rb\r\n\r\nc", {u"a", u"b", u"", u"c"}},
      {"\xE6\x96\x87.vyn\r\n", {u"\u6587.vyn"}},
  };
  for (const Case& c : cases) EXPECT_EQ(fileListNames(c.text), c.names) << c.text;
}

TEST(PendingFiles, LaterListReplacesEarlierAndEmptyListCounts) {
  PendingFiles files;
  EXPECT_FALSE(files.pending());
  files.receive(handOverPayload({"a.vyn", "b.vyn"}));
  files.receive(handOverPayload({"c.vyn"}));
  EXPECT_TRUE(files.pending());
  EXPECT_EQ(files.take(), Names{u"c.vyn"});
  EXPECT_FALSE(files.pending());
  files.receive("");
  EXPECT_TRUE(files.pending());
  EXPECT_EQ(files.take(), Names{});
}

}  // namespace
}  // namespace shell
