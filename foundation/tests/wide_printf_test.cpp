#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/wide_printf.h"

namespace {

// Formats with a generous buffer and answers the text (checked to be
// terminated and as long as the answered count).
std::u16string formatted(const std::function<int(WCHAR*, SIZE_T)>& print) {
  std::vector<WCHAR> buffer(1024, u'?');
  int count = print(buffer.data(), buffer.size());
  EXPECT_GE(count, 0);
  if (count < 0) return u"<failed>";
  EXPECT_EQ(buffer[count], 0);
  return std::u16string(buffer.data(), static_cast<size_t>(count));
}

std::string narrow(const std::u16string& text) {
  std::string out;
  for (char16_t ch : text) out += ch < 0x80 ? static_cast<char>(ch) : '?';
  return out;
}

struct Case {
  const char* name;
  std::function<int(WCHAR*, SIZE_T)> print;
  std::u16string expected;
};

#define PRINT(...) [&](WCHAR* b, SIZE_T n) { return _Xu2_sprintf(b, n, __VA_ARGS__); }

TEST(WidePrintfTest, FormatsEachConversionAsTheModuleDoes) {
  const double quietNan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"percent ends an unfinished conversion", PRINT(u"%5%"), u"%"},
      {"double percent", PRINT(u"a%%b"), u"a%b"},
      {"unknown letter prints itself", PRINT(u"%q"), u"q"},
      {"size letter I ends at a digit", PRINT(u"%I64d", 42), u"64d"},
      {"size letters change nothing", PRINT(u"%ld|%hd|%Lx", 7, 8, 255), u"7|8|ff"},
      {"left justify", PRINT(u"%-5d|", 42), u"42   |"},
      {"right justify", PRINT(u"%5d|", 42), u"   42|"},
      {"zero pad after the sign", PRINT(u"%05d", -42), u"-0042"},
      {"zero precision of zero", PRINT(u"[%.0d]", 0), u"[]"},
      {"plus sign on zero", PRINT(u"%+d", 0), u"+0"},
      {"space sign", PRINT(u"% d", 5), u" 5"},
      {"most negative int", PRINT(u"%d", std::numeric_limits<int>::min()), u"-2147483648"},
      {"unsigned", PRINT(u"%u", 0xFFFFFFFFu), u"4294967295"},
      {"precision turns zero pad off", PRINT(u"%08.3d", 7), u"     007"},
      {"star width and precision", PRINT(u"%*.*d", 6, 3, 7), u"   007"},
      {"negative star width justifies left", PRINT(u"%*d|", -4, 7), u"7   |"},
      {"alternate octal", PRINT(u"%#o", 8), u"010"},
      {"alternate octal of zero", PRINT(u"%#o", 0), u"0"},
      {"alternate hex", PRINT(u"%#x", 255), u"0xff"},
      {"alternate hex of zero", PRINT(u"%#x", 0), u"0"},
      {"alternate upper hex zero padded", PRINT(u"%#06X", 255), u"0X00FF"},
      {"pointer", PRINT(u"%p", reinterpret_cast<void*>(255)), u"000000FF"},
      {"wide pointer", PRINT(u"%p", reinterpret_cast<void*>(0x123456789Aull)), u"123456789A"},
      {"wide character", PRINT(u"%c", 0x4E2D), u"\u4E2D"},
      {"string with precision", PRINT(u"%.3s|%5s", u"abcdef", u"ab"), u"abc|   ab"},
      {"null string", PRINT(u"%s", static_cast<const WCHAR*>(nullptr)), u"null"},
      {"null string with precision", PRINT(u"%.2s", static_cast<const WCHAR*>(nullptr)), u"nu"},
      {"fixed without decimals", PRINT(u"%.0f", 10.0), u"10"},
      {"fixed rounds below half down", PRINT(u"%.0f", 0.4), u"0"},
      {"fixed rounds half up", PRINT(u"%.0f", 0.6), u"1"},
      {"fixed default precision", PRINT(u"%f", 0.5), u"0.500000"},
      {"fixed carry adds a digit", PRINT(u"%.1f", 9.96), u"10.0"},
      {"fixed small value", PRINT(u"%.3f", 0.0625), u"0.063"},
      {"fixed tiny value", PRINT(u"%.2f", 1e-300), u"0.00"},
      {"fixed negative", PRINT(u"%.2f", -1.5), u"-1.50"},
      {"fixed zero pad", PRINT(u"%08.2f", -1.5), u"-0001.50"},
      {"exponent of zero", PRINT(u"%e", 0.0), u"0.000000e+000"},
      {"upper exponent", PRINT(u"%E", 1234.5), u"1.234500E+003"},
      {"exponent with precision", PRINT(u"%.2e", 1234.5), u"1.23e+003"},
      {"negative exponent", PRINT(u"%.1e", 0.00012), u"1.2e-004"},
      {"general plain", PRINT(u"%g", 10000.0), u"10000"},
      {"general switches to exponent", PRINT(u"%g", 100000.0), u"1e+005"},
      {"general rounds to six digits", PRINT(u"%g", 1048576.0), u"1048580"},
      {"general pads to the point", PRINT(u"%g", 123456789.0), u"123457000"},
      {"general fraction", PRINT(u"%g", 0.5), u"0.5"},
      {"general small fraction", PRINT(u"%g", 0.0625), u"0.0625"},
      {"general tiny value", PRINT(u"%g", 0.00001), u"1e-005"},
      {"general zero", PRINT(u"%g", 0.0), u"0"},
      {"general large", PRINT(u"%g", 1e10), u"1e+010"},
      {"alternate general keeps the point", PRINT(u"%#g", 1e10), u"1.e+010"},
      {"upper general", PRINT(u"%G", 1.5e-7), u"1.5E-007"},
      {"general mixed", PRINT(u"%g", 1234.5), u"1234.5"},
      {"general zero precision counts as one", PRINT(u"%.0g", 25.0), u"30"},
      {"positive infinity", PRINT(u"%f", infinity), u"1.#INF"},
      {"quiet NaN", PRINT(u"%f", quietNan), u"1.#QNAN"},
      {"negative infinity in exponent style", PRINT(u"%e", -infinity), u"-1.#INF"},
      {"infinity with plus and width", PRINT(u"%+8g", infinity), u" +1.#INF"},
      {"no-argument letters only pad", PRINT(u"[%3n]", 1), u"[   ]"},
      {"conversion followed by a letter", PRINT(u"%dd", 5), u"5d"},
  };
  for (const Case& c : cases) EXPECT_EQ(narrow(formatted(c.print)), narrow(c.expected)) << c.name;
}

TEST(WidePrintfTest, SignallingNaNKeepsItsKind) {
  double signalling = std::numeric_limits<double>::signaling_NaN();
  EXPECT_EQ(formatted(PRINT(u"%f", signalling)), u"1.#SNAN");
  double negativeQuiet = -std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(formatted(PRINT(u"%g", negativeQuiet)), u"-1.#QNAN");
}

TEST(WidePrintfTest, HugeFixedValuesStayInsideTheArea) {
  std::u16string text = formatted(PRINT(u"%.0f", 1e300));
  ASSERT_EQ(text.size(), 301u);
  EXPECT_EQ(text[0], u'1');
  // The leading digits are exact; past the generated ones come zeros.
  EXPECT_EQ(text.substr(0, 20), u"10000000000000000525");
  EXPECT_EQ(text.substr(78), std::u16string(223, u'0'));

  std::u16string largest = formatted(PRINT(u"%.2f", std::numeric_limits<double>::max()));
  EXPECT_EQ(largest.size(), 309u + 3u);
  EXPECT_EQ(largest.substr(0, 6), u"179769");
  EXPECT_EQ(largest.substr(309), u".00");
}

TEST(WidePrintfTest, LongPrecisionsWriteZerosBeyondTheGeneratedDigits) {
  std::u16string fixed = formatted(PRINT(u"%.600f", 0.5));
  ASSERT_EQ(fixed.size(), 602u);
  EXPECT_EQ(fixed.substr(0, 3), u"0.5");
  EXPECT_EQ(fixed.find_first_not_of(u'0', 3), std::u16string::npos);

  std::u16string exponent = formatted(PRINT(u"%.600e", 2.0));
  ASSERT_EQ(exponent.size(), 1u + 1u + 600u + 5u);
  EXPECT_EQ(exponent.substr(exponent.size() - 5), u"e+000");

  std::u16string integer = formatted(PRINT(u"%.700d", -3));
  ASSERT_EQ(integer.size(), 701u);
  EXPECT_EQ(integer.front(), u'-');
  EXPECT_EQ(integer.back(), u'3');
}

TEST(WidePrintfTest, BufferCapacityRules) {
  struct BufferCase {
    const char* name;
    const char16_t* format;
    int expected;
    std::u16string content;  // the first 5 units afterwards
  };
  const BufferCase cases[] = {
      {"exact fit stays unterminated", u"abcde", 5, u"abcde"},
      {"one too many fails", u"abcdef", -1, u"abcde"},
      {"empty format", u"", 0, std::u16string(1, u'\0') + u"????"},
      {"short text is terminated", u"ab", 2, std::u16string(u"ab") + u'\0' + u"??"},
  };
  for (const BufferCase& c : cases) {
    WCHAR buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'?');
    EXPECT_EQ(_Xu2_sprintf(buffer, 5, c.format), c.expected) << c.name;
    EXPECT_EQ(std::u16string(buffer, 5), c.content) << c.name;
    EXPECT_EQ(buffer[5], u'?') << c.name << ": wrote past the capacity";
  }
  EXPECT_EQ(_Xu2_sprintf(nullptr, 0, u"x"), -1);

  // Endless digit runs in width and precision are clamped, not overflowed.
  WCHAR buffer[9];
  buffer[8] = u'?';
  EXPECT_EQ(_Xu2_sprintf(buffer, 8, u"%99999999999999999999999d", 1), -1);
  EXPECT_EQ(std::u16string(buffer, 8), u"        ");
  EXPECT_EQ(buffer[8], u'?');
  EXPECT_EQ(_Xu2_sprintf(buffer, 8, u"%.*0000000000000000000000d", -1, 7), 1);
  EXPECT_EQ(std::u16string(buffer), u"7");
}

// A sink that records what it takes and refuses from a given character on.
struct RecordingSink : XU2OutputSink {
  std::u16string taken;
  size_t refuseAt = SIZE_MAX;
  int calls = 0;
};

int record(XU2OutputSink* sink, WCHAR ch) {
  auto* self = static_cast<RecordingSink*>(sink);
  ++self->calls;
  if (self->taken.size() >= self->refuseAt) return 1;
  self->taken += ch;
  return 0;
}

int printTo(RecordingSink& sink, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int result = _Xu2_vxprintf(&sink, format, args);
  va_end(args);
  return result;
}

TEST(WidePrintfTest, SinkRefusalEndsTheRun) {
  RecordingSink empty;
  empty.put = record;
  EXPECT_EQ(printTo(empty, u""), 0);
  EXPECT_EQ(empty.calls, 0);

  RecordingSink sink;
  sink.put = record;
  sink.refuseAt = 3;
  EXPECT_EQ(printTo(sink, u"%10d and more", 42), -1);
  EXPECT_EQ(sink.taken, u"   ");
  EXPECT_EQ(sink.calls, 4) << "padding goes on after the sink refused";

  RecordingSink all;
  all.put = record;
  EXPECT_EQ(printTo(all, u"%s=%d", u"x", 12), 4);
  EXPECT_EQ(all.taken, u"x=12");
  EXPECT_EQ(_Xu2_vxprintf(nullptr, u"x", nullptr), -1);
}

}  // namespace
