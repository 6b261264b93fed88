#include "foundation/wide_printf.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/conversion_text.h"
#include "foundation/float_conversion.h"
#include "platform/base/hresult.h"

// The formatter reads the format one character at a time through a state
// machine (state = transition[class of the character][state]) and acts on
// the state it enters. Invariants:
//   1. Once the sink refuses a character the count is -1, nothing more is
//      sent, and the run ends before the next format character.
//   2. All intermediate text lives in the fixed area of the running call or
//      in pieces that borrow the argument or repeat one character, so no
//      conversion writes outside the area whatever its width or precision.
namespace {

enum State { kNormal, kPercent, kFlag, kWidth, kDot, kPrecision, kSize, kType };
enum Class { kOther, kPercentSign, kDotSign, kStar, kZero, kDigit, kFlagChar, kSizeChar, kTypeChar };

constexpr State kTransition[9][8] = {
    // one column per state read from: normal, percent, flag, width, dot, precision, size, type
    {kNormal, kNormal, kNormal, kNormal, kNormal, kNormal, kNormal, kNormal},          // other
    {kPercent, kNormal, kNormal, kNormal, kNormal, kNormal, kNormal, kPercent},        // %
    {kNormal, kDot, kDot, kDot, kNormal, kNormal, kNormal, kNormal},                   // .
    {kNormal, kWidth, kWidth, kNormal, kPrecision, kNormal, kNormal, kNormal},         // *
    {kNormal, kFlag, kFlag, kWidth, kPrecision, kPrecision, kNormal, kNormal},         // 0
    {kNormal, kWidth, kWidth, kWidth, kPrecision, kPrecision, kNormal, kNormal},       // 1-9
    {kNormal, kFlag, kFlag, kNormal, kNormal, kNormal, kNormal, kNormal},              // flag
    {kNormal, kSize, kSize, kSize, kSize, kSize, kSize, kNormal},                      // size
    {kNormal, kType, kType, kType, kType, kType, kType, kNormal},                      // type
};

Class classOf(WCHAR ch) {
  if (ch < u' ' || ch > u'x') return kOther;
  switch (ch) {
    case u'%': return kPercentSign;
    case u'.': return kDotSign;
    case u'*': return kStar;
    case u'0': return kZero;
    case u' ': case u'#': case u'+': case u'-': return kFlagChar;
    case u'F': case u'I': case u'L': case u'N': case u'h': case u'l': return kSizeChar;
    case u'B': case u'C': case u'E': case u'G': case u'S': case u'X': case u'c': case u'd': case u'e':
    case u'f': case u'g': case u'i': case u'n': case u'o': case u'p': case u's': case u't': case u'u':
    case u'w': case u'x':
      return kTypeChar;
    default: return ch >= u'1' && ch <= u'9' ? kDigit : kOther;
  }
}

constexpr long long kMaxField = INT_MAX;

// Digits of value, least significant first; the base is a constant so that
// the division becomes a multiplication.
template <unsigned Base>
int writeReversed(std::uint64_t value, const char* digitSet, char (&out)[24]) {
  int count = 0;
  if (value <= UINT32_MAX) {
    for (auto rest = static_cast<std::uint32_t>(value); rest != 0; rest /= Base) out[count++] = digitSet[rest % Base];
  } else {
    for (; value != 0; value /= Base) out[count++] = digitSet[value % Base];
  }
  return count;
}
constexpr size_t kAreaSize = 512;

// va_list cannot be passed around portably by value; this wrapper can.
struct Arguments {
  va_list list;
};

class Formatter {
 public:
  Formatter(XU2OutputSink* sink, va_list args) : m_sink(sink), m_text(m_area, kAreaSize) { va_copy(m_args.list, args); }
  ~Formatter() { va_end(m_args.list); }

  int run(const WCHAR* format);

 private:
  void startConversion();
  void setFlag(WCHAR ch);
  void addWidth(WCHAR ch);
  void addPrecision(WCHAR ch);
  void convert(WCHAR type);
  void convertInteger(WCHAR type);
  void convertFloat(WCHAR type);
  void emit(bool signedConversion);
  bool send(WCHAR ch);
  void sendRepeated(WCHAR ch, long long count);

  XU2OutputSink* m_sink;
  Arguments m_args;
  long long m_count = 0;  // -1 once the sink refused (invariant 1)
  // The conversion being read.
  long long m_width = 0;
  long long m_precision = -1;
  bool m_showSpace = false;
  bool m_alternate = false;
  bool m_showPlus = false;
  bool m_leftJustify = false;
  bool m_zeroPad = false;
  bool m_negative = false;
  const char16_t* m_prefix = u"";
  WCHAR m_area[kAreaSize];
  qjv::ConversionText m_text;
};

int Formatter::run(const WCHAR* format) {
  State state = kNormal;
  for (; *format != 0; ++format) {
    if (m_count < 0) return -1;
    const WCHAR ch = *format;
    state = kTransition[classOf(ch)][state];
    switch (state) {
      case kNormal: send(ch); break;
      case kPercent: startConversion(); break;
      case kFlag: setFlag(ch); break;
      case kWidth: addWidth(ch); break;
      case kDot: m_precision = 0; break;
      case kPrecision: addPrecision(ch); break;
      case kSize: break;
      case kType: convert(ch); break;
    }
  }
  return static_cast<int>(m_count);
}

void Formatter::startConversion() {
  m_width = 0;
  m_precision = -1;
  m_showSpace = m_alternate = m_showPlus = m_leftJustify = m_zeroPad = m_negative = false;
  m_prefix = u"";
}

void Formatter::setFlag(WCHAR ch) {
  switch (ch) {
    case u' ': m_showSpace = true; break;
    case u'#': m_alternate = true; break;
    case u'+': m_showPlus = true; break;
    case u'-': m_leftJustify = true; break;
    case u'0': m_zeroPad = true; break;
    default: break;
  }
}

void Formatter::addWidth(WCHAR ch) {
  if (ch == u'*') {
    long long width = va_arg(m_args.list, int);
    if (width < 0) {
      m_leftJustify = true;
      width = -width;
    }
    m_width = width;
    return;
  }
  m_width = std::min(m_width * 10 + (ch - u'0'), kMaxField);
}

void Formatter::addPrecision(WCHAR ch) {
  if (ch == u'*') {
    int precision = va_arg(m_args.list, int);
    m_precision = precision < 0 ? -1 : precision;
    return;
  }
  // A negative precision (from '*') means none; digits after it keep it
  // negative, and the clamp keeps any run of digits from overflowing.
  m_precision = std::clamp(m_precision * 10 + (ch - u'0'), -kMaxField, kMaxField);
}

void Formatter::convert(WCHAR type) {
  m_text.clear();
  switch (type) {
    case u'c':
    case u'C':
      m_text.put(static_cast<WCHAR>(va_arg(m_args.list, int) & 0xFFFF));
      emit(false);
      return;
    case u's': {
      const WCHAR* text = va_arg(m_args.list, const WCHAR*);
      if (text == nullptr) text = u"null";
      size_t length = 0;
      while ((m_precision < 0 || static_cast<long long>(length) < m_precision) && text[length] != 0) ++length;
      m_text.borrow(text, length);
      emit(false);
      return;
    }
    case u'd': case u'i': case u'u': case u'o': case u'x': case u'X': case u'p':
      convertInteger(type);
      return;
    case u'e': case u'E': case u'f': case u'g': case u'G':
      convertFloat(type);
      return;
    default:
      // B, S, n, t, w: no argument and no text of their own; only the
      // padding to the width is written.
      emit(false);
      return;
  }
}

void Formatter::convertInteger(WCHAR type) {
  std::uint64_t magnitude = 0;
  unsigned base = 10;
  const char* digitSet = "0123456789abcdef";
  bool isSigned = false;
  switch (type) {
    case u'd':
    case u'i': {
      int value = va_arg(m_args.list, int);
      isSigned = true;
      m_negative = value < 0;
      magnitude = m_negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
      break;
    }
    case u'p':
      // A pointer-sized argument, at least 8 digits (more for a wide pointer).
      magnitude = reinterpret_cast<std::uintptr_t>(va_arg(m_args.list, void*));
      base = 16;
      digitSet = "0123456789ABCDEF";
      m_precision = 8;
      if (m_alternate && magnitude != 0) m_prefix = u"0X";
      break;
    default: {
      magnitude = va_arg(m_args.list, unsigned);
      if (type == u'o') {
        base = 8;
      } else if (type == u'x' || type == u'X') {
        base = 16;
        if (type == u'X') digitSet = "0123456789ABCDEF";
        if (m_alternate && magnitude != 0) m_prefix = type == u'x' ? u"0x" : u"0X";
      }
      break;
    }
  }
  char reversed[24];
  int digits = 0;
  switch (base) {
    case 8: digits = writeReversed<8>(magnitude, digitSet, reversed); break;
    case 16: digits = writeReversed<16>(magnitude, digitSet, reversed); break;
    default: digits = writeReversed<10>(magnitude, digitSet, reversed); break;
  }
  long long precision = m_precision;
  if (precision < 0) {
    precision = 1;
  } else {
    m_zeroPad = false;
  }
  const long long leadingZeros = precision > digits ? precision - digits : 0;
  if (type == u'o' && m_alternate && leadingZeros == 0 && (digits == 0 || reversed[digits - 1] != '0'))
    m_text.put(u'0');
  m_text.repeat(u'0', static_cast<size_t>(leadingZeros));
  while (digits > 0) m_text.put(static_cast<WCHAR>(reversed[--digits]));
  emit(isSigned);
}

void Formatter::convertFloat(WCHAR type) {
  const double value = va_arg(m_args.list, double);
  qjv::FloatFormat format{};
  format.precision = m_precision < 0 ? 6 : m_precision;
  format.upperCase = type == u'E' || type == u'G';
  format.alternate = m_alternate;
  switch (type) {
    case u'e':
    case u'E': format.style = qjv::FloatStyle::Exponent; break;
    case u'f': format.style = qjv::FloatStyle::Fixed; break;
    default:
      format.style = qjv::FloatStyle::General;
      if (format.precision == 0) format.precision = 1;
      break;
  }
  m_negative = qjv::formatFloat(value, format, m_text);
  emit(true);
}

void Formatter::emit(bool signedConversion) {
  if (signedConversion) {
    if (m_negative)
      m_prefix = u"-";
    else if (m_showPlus)
      m_prefix = u"+";
    else if (m_showSpace)
      m_prefix = u" ";
  }
  long long prefixLength = 0;
  while (m_prefix[prefixLength] != 0) ++prefixLength;
  long long padding = m_width - prefixLength - static_cast<long long>(m_text.length());
  if (padding < 0) padding = 0;
  if (!m_leftJustify && !m_zeroPad) sendRepeated(u' ', padding);
  for (const char16_t* p = m_prefix; *p != 0; ++p) send(*p);
  if (m_zeroPad && !m_leftJustify) sendRepeated(u'0', padding);
  m_text.forEach([this](WCHAR ch) { return send(ch); });
  if (m_leftJustify) sendRepeated(u' ', padding);
}

bool Formatter::send(WCHAR ch) {
  if (m_count < 0) return false;
  if (m_sink->put(m_sink, ch) != 0 || m_count == INT_MAX) {
    m_count = -1;
    return false;
  }
  ++m_count;
  return true;
}

void Formatter::sendRepeated(WCHAR ch, long long count) {
  for (long long i = 0; i < count && send(ch); ++i) {
  }
}

struct BufferSink : XU2OutputSink {
  WCHAR* position;
  WCHAR* end;
};

int putIntoBuffer(XU2OutputSink* sink, WCHAR ch) {
  auto* buffer = static_cast<BufferSink*>(sink);
  if (buffer->position >= buffer->end) return E_FAIL;
  *buffer->position++ = ch;
  return 0;
}

}  // namespace

int _Xu2_vxprintf(XU2OutputSink* sink, const WCHAR* format, va_list args) {
  if (sink == nullptr || sink->put == nullptr || format == nullptr) return -1;
  Formatter formatter(sink, args);
  return formatter.run(format);
}

int _Xu2_vsprintf(WCHAR* buffer, SIZE_T capacity, const WCHAR* format, va_list args) {
  BufferSink sink;
  sink.put = putIntoBuffer;
  sink.position = buffer;
  sink.end = buffer == nullptr ? buffer : buffer + capacity;
  int count = _Xu2_vxprintf(&sink, format, args);
  sink.put(&sink, 0);
  return count;
}

int _Xu2_sprintf(WCHAR* buffer, SIZE_T capacity, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int count = _Xu2_vsprintf(buffer, capacity, format, args);
  va_end(args);
  return count;
}
