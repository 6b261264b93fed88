#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qzxml/qzxml.h"

namespace {

// Converts the whole input stepwise, as the callers do, with steps of at
// most `units` UTF-16 units.
std::u16string convert(const char* encoding, const std::vector<BYTE>& bytes, UINT units = 256) {
  XTRANSCODER t = nullptr;
  std::u16string name(encoding, encoding + std::char_traits<char>::length(encoding));
  if (FAILED(_XMakeNewTranscoder(name.c_str(), 16384, &t))) return u"<none>";
  std::u16string out;
  std::vector<WCHAR> buffer(units);
  size_t at = 0;
  while (at < bytes.size()) {
    UINT used = 0;
    const UINT made = _XEncodingToUnicode(t, 0, bytes.data() + at, static_cast<UINT>(bytes.size() - at),
                                          buffer.data(), units, &used);
    if (made == 0) break;
    out.append(buffer.data(), made);
    at += used;
  }
  _XDeleteTranscoder(t);
  return out;
}

}  // namespace

TEST(TranscoderTest, ConvertsTheFourNameEncodings) {
  struct Case {
    const char* encoding;
    std::vector<BYTE> bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"UTF-16BE", {0x00, 'A', 0x5B, 0x8B, 0x4F, 0x53}, u"A宋体"},
      {"GB2312", {0xCB, 0xCE, 0xCC, 0xE5}, u"宋体"},
      {"BIG5", {0xB7, 0x73, 0xB2, 0xD3, 0xA9, 0xFA, 0xC5, 0xE9}, u"新細明體"},
      {"UCS4BE", {0x00, 0x00, 0x00, 'x', 0x00, 0x01, 0xF6, 0x00}, u"x\U0001F600"},
      // A damaged tail ends the conversion after what was sound.
      {"GB2312", {0xCB, 0xCE, 0xFF, 0xFF}, u"宋"},
      {"UTF-16BE", {0x00, 'A', 0x00}, u"A"},
  };
  for (const Case& c : cases) EXPECT_EQ(convert(c.encoding, c.bytes), c.expected) << c.encoding;
}

TEST(TranscoderTest, StepsStopAtTheOutputCapacityOnWholeCharacters) {
  // A surrogate pair never splits across steps: with room for one unit the
  // step that meets it produces nothing.
  EXPECT_EQ(convert("UTF-16BE", {0x00, 'a', 0x00, 'b', 0x00, 'c'}, 1), u"abc");
  EXPECT_EQ(convert("UCS4BE", {0x00, 0x01, 0xF6, 0x00}, 1), u"");
  EXPECT_EQ(convert("UCS4BE", {0x00, 0x01, 0xF6, 0x00}, 2), u"\U0001F600");
}

TEST(TranscoderTest, UnknownEncodingMakesNoTranscoder) {
  XTRANSCODER t = reinterpret_cast<XTRANSCODER>(1);
  EXPECT_EQ(_XMakeNewTranscoder(u"NO-SUCH-ENCODING", 16384, &t), E_FAIL);
  EXPECT_EQ(t, nullptr);
  UINT used = 7;
  WCHAR out[4];
  const BYTE in[] = {'a'};
  EXPECT_EQ(_XEncodingToUnicode(nullptr, 0, in, 1, out, 4, &used), 0u);
  EXPECT_EQ(used, 0u);
  _XDeleteTranscoder(nullptr);
}

TEST(TranscoderTest, ConvertsFromUnicode) {
  XTRANSCODER t = nullptr;
  ASSERT_EQ(_XMakeNewTranscoderA("UTF-8", 16384, &t), S_OK);
  BYTE out[16] = {};
  UINT used = 0;
  const std::u16string text = u"宋a";
  EXPECT_EQ(_XUnicodeToEncoding(t, 0, text.c_str(), 2, out, sizeof out, &used, nullptr, nullptr), 4u);
  EXPECT_EQ(used, 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 4), "\xE5\xAE\x8B" "a");
  _XDeleteTranscoder(t);
}

// Compressed binary-workbook text: every byte is the unit of the same value.
TEST(TranscoderTest, UsMapsEveryByteToTheSameUnit) {
  XTRANSCODER t = nullptr;
  ASSERT_EQ(_XMakeNewTranscoder(u"US", 0x4000, &t), S_OK);
  const BYTE in[] = {'A', 0x7F, 0x80, 0xE9, 0xFF};
  WCHAR out[8] = {};
  UINT used = 0;
  EXPECT_EQ(_XEncodingToUnicode(t, 0, in, sizeof in, out, 8, &used), 5u);
  EXPECT_EQ(used, 5u);
  EXPECT_EQ(std::u16string(out, 5), std::u16string(u"A\u007F\u0080\u00E9\u00FF"));
  _XDeleteTranscoder(t);
}
