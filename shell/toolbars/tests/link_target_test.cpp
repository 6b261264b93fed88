#include "shell/toolbars/link_target.h"

#include <gtest/gtest.h>

namespace shell::toolbars {
namespace {

TEST(LinkTarget, OnlyWebAndMailAddressesOpen) {
  struct Case {
    const char* url;
    const char* caption;
    const char* opens;  // nullptr: nothing opens
  } cases[] = {
      {"http://example.org/a b", "Home", "http://example.org/a b"},
      {"HTTPS://example.org", "", "HTTPS://example.org"},
      {"  mailto:me@example.org ", "x", "mailto:me@example.org"},
      {"", "https://example.org/from-caption", "https://example.org/from-caption"},
      {"", "rm -rf ~", nullptr},
      {"", "", nullptr},
      {"file:///etc/passwd", "", nullptr},
      {"javascript:alert(1)", "", nullptr},
      {"/usr/bin/xterm", "", nullptr},
      {"http://", "", nullptr},
      {"http://example.org\n--help", "", nullptr},
      {"-e http://example.org", "", nullptr},
  };
  for (const auto& c : cases) {
    auto got = OpenableLinkTarget(c.url, c.caption);
    if (c.opens) {
      ASSERT_TRUE(got.has_value()) << c.url << "|" << c.caption;
      EXPECT_EQ(*got, c.opens);
    } else {
      EXPECT_FALSE(got.has_value()) << c.url << "|" << c.caption;
    }
  }
}

}  // namespace
}  // namespace shell::toolbars
