#include "formats/xml/output_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/xml/tests/test_vocabulary.h"

namespace {

using xmltest::RecordingStream;

struct BufferTest : ::testing::Test {
  void SetUp() override {
    stream = RecordingStream::create();
    buffer.setStream(stream);
  }
  void TearDown() override { stream->Release(); }

  OutputBuffer buffer;
  RecordingStream* stream = nullptr;
};

TEST_F(BufferTest, ExactlyTheFreeRoomStaysBufferedUntilTheNextByte) {
  const std::string block(4096, 'x');
  buffer.WriteBytes(block.data(), 100);
  buffer.WriteBytes(block.data(), 4096 - 100);
  EXPECT_TRUE(stream->writes.empty());
  EXPECT_EQ(buffer.buffered(), 4096u);
  buffer.PutChar('y');
  ASSERT_EQ(stream->writes, std::vector<ULONG>{4096});
  EXPECT_EQ(buffer.buffered(), 1u);
}

TEST_F(BufferTest, LongRunsGoToTheStreamInWholeBlocks) {
  std::string run(4096 * 5 / 2, 0);
  for (size_t i = 0; i < run.size(); ++i) run[i] = static_cast<char>('a' + i % 26);
  EXPECT_EQ(buffer.WriteBytes(run.data(), run.size()), run.size());
  EXPECT_EQ(stream->writes, (std::vector<ULONG>{4096, 4096}));
  EXPECT_EQ(buffer.buffered(), 2048u);
  buffer.Flush();
  EXPECT_EQ(stream->bytes, run);

  // A partly filled buffer is topped up first.
  stream->bytes.clear();
  stream->writes.clear();
  buffer.Write("head");
  buffer.WriteBytes(run.data(), run.size());
  EXPECT_EQ(stream->writes, (std::vector<ULONG>{4096, 4096}));
  buffer.Flush();
  EXPECT_EQ(stream->bytes, "head" + run);
}

TEST_F(BufferTest, EscapesMarkupCharactersAndLineFeedsOnly) {
  const struct {
    const char* text;
    const char* written;
  } cases[] = {
      {"a<b & \"c\"\n", "a&lt;b &amp; &quot;c&quot;&#10;"},
      {"<&\"'\r\n", "&lt;&amp;&quot;'\r&#10;"},
      {"x>y\t\xE4\xB8\xAD", "x&gt;y\t\xE4\xB8\xAD"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    stream->bytes.clear();
    buffer.WriteEscaped(c.text);
    buffer.Flush();
    EXPECT_EQ(stream->bytes, c.written) << c.text;
  }
}

TEST_F(BufferTest, KeepsTheFirstFailureAndSkipsLaterWrites) {
  stream->failAt = 2;
  const std::string run(4096 * 3, 'z');
  buffer.WriteBytes(run.data(), run.size());
  EXPECT_EQ(buffer.status(), STG_E_MEDIUMFULL);
  buffer.Write("more");
  buffer.Flush();
  EXPECT_EQ(stream->writes.size(), 2u);
  EXPECT_EQ(buffer.status(), STG_E_MEDIUMFULL);
}

TEST(OutputBufferWithoutTarget, ReportsBytesThatFoundNoTarget) {
  OutputBuffer buffer;
  buffer.Write("lost");
  EXPECT_EQ(buffer.status(), S_OK);
  buffer.Flush();
  EXPECT_EQ(buffer.status(), E_FAIL);
}

}  // namespace
