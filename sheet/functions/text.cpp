// FIND, SEARCH, MID, LEFT, RIGHT, REPLACE, SUBSTITUTE, REPT, CONCATENATE,
// CHAR, CODE, EXACT, LEN, LOWER, UPPER, TRIM, LTRIM, RTRIM, ASC and VALUE,
// and the readers they share.

#include <cmath>
#include <string>

#include "sheet/functions/coercion.h"
#include "sheet/functions/function_entries.h"
#include "sheet/functions/text_readers.h"

namespace nyxfuncs {

inline constexpr LONG kMaxTextPosition = 32767;

HRESULT ClassifyTextArgument(const ExecToken* token, INYX_BookCalcContext* context, const ExecToken** value,
                             bool* cell, int* status) {
  *value = token;
  *cell = false;
  *status = 0;
  switch (KindOf(token)) {
    case kTokenTypeEmpty: *cell = true; return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr:
    case kTokenTypeError:
    case kTokenTypeProp: return S_OK;
    case kTokenTypeStRef: {
      if (AreaKindOf(token) != kRefKindCell) {
        *status = SpansSheets(token) ? kTokenErrorRef : kTokenErrorValue;
        return S_OK;
      }
      if (context == nullptr) return E_INVALIDARG;
      ExecToken* cellValue = nullptr;
      HRESULT hr = context->ReferenceValue(token, &cellValue, 0);
      if (FAILED(hr)) return hr;
      *value = cellValue;
      *cell = true;
      return S_OK;
    }
    default: *status = kTokenErrorValue; return S_OK;
  }
}

HRESULT ReadTextArgument(const ExecToken* token, INYX_BookCalcContext* context, std::u16string* text, int* status) {
  text->clear();
  const ExecToken* value = nullptr;
  bool cell = false;
  HRESULT hr = ClassifyTextArgument(token, context, &value, &cell, status);
  if (FAILED(hr) || *status != 0) return hr;
  switch (KindOf(value)) {
    case kTokenTypeEmpty: return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeStr: return ValueToTextGeneral(value, text, status);
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(value)); return S_OK;
    case kTokenTypeProp:
      if (!IsMissingArgument(value) || cell) *status = kTokenErrorValue;
      return S_OK;
    default: *status = kTokenErrorValue; return S_OK;
  }
}

HRESULT ReadNumberValue(const ExecToken* token, INYX_BookCalcContext* context, double* value, int* status) {
  *value = 0.0;
  const ExecToken* taken = nullptr;
  bool cell = false;
  HRESULT hr = ClassifyTextArgument(token, context, &taken, &cell, status);
  if (FAILED(hr) || *status != 0) return hr;
  switch (KindOf(taken)) {
    case kTokenTypeEmpty: return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool: return TokenToNumber(taken, value, status);
    case kTokenTypeStr: return TextToNumber(taken, value, kTextFunctionOptions, context, status);
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(taken)); return S_OK;
    default: *status = kTokenErrorValue; return S_OK;
  }
}

HRESULT ReadPositionArgument(const ExecToken* token, INYX_BookCalcContext* context, LONG* value, int* status) {
  *value = 0;
  double number = 0.0;
  HRESULT hr = ReadNumberValue(token, context, &number, status);
  if (FAILED(hr) || *status != 0) return hr;
  double limit = kMaxTextPosition, zero = 0.0;
  if (dbl_gt(&number, &limit) || dbl_le(&number, &zero)) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  *value = static_cast<LONG>(dbl_floor(&number));
  return S_OK;
}

HRESULT TextResult(const std::u16string& text, int status, ExecToken** result) {
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  return CreateStrToken(text.c_str(), result);
}

namespace {

// The fetch step of the single-result functions: arguments read in order,
// the first status ending the fetch.
class Fetch {
 public:
  Fetch(IExecTokenVector* arguments, INYX_BookCalcContext* context) : m_arguments(arguments), m_context(context) {}

  LONG count() const { return m_count; }
  bool stopped() const { return FAILED(m_hr) || m_status != 0; }
  HRESULT hr() const { return m_hr; }
  int status() const { return m_status; }
  void fail(int status) {
    if (!stopped()) m_status = status;
  }
  HRESULT begin() {
    if (m_arguments == nullptr) return m_hr = E_INVALIDARG;
    m_count = ArgumentCount(m_arguments);
    if (m_count < 0) m_hr = E_FAIL;
    return m_hr;
  }
  const ExecToken* token(LONG index) {
    ExecToken* t = nullptr;
    if (stopped() || index >= m_count) return nullptr;
    m_hr = ArgumentAt(m_arguments, index, &t);
    return t;
  }
  void text(LONG index, std::u16string* out) {
    const ExecToken* t = token(index);
    if (stopped()) return;
    m_hr = ReadTextArgument(t, m_context, out, &m_status);
  }
  void position(LONG index, LONG* out) {
    const ExecToken* t = token(index);
    if (stopped()) return;
    m_hr = ReadPositionArgument(t, m_context, out, &m_status);
  }
  void number(LONG index, double* out) {
    const ExecToken* t = token(index);
    if (stopped()) return;
    m_hr = ReadNumberValue(t, m_context, out, &m_status);
  }
  // The error token of a status, or the failure; S_FALSE when the fetch
  // went through.
  HRESULT finish(ExecToken** result) const {
    if (FAILED(m_hr)) return m_hr;
    if (m_status != 0) return CreateErrorToken(static_cast<DWORD>(m_status), result);
    return S_FALSE;
  }

 private:
  IExecTokenVector* m_arguments;
  INYX_BookCalcContext* m_context;
  LONG m_count = 0;
  HRESULT m_hr = S_OK;
  int m_status = 0;
};

#define NYXFUNCS_FETCH_DONE(fetch)          \
  do {                                      \
    HRESULT done_ = (fetch).finish(result); \
    if (done_ != S_FALSE) return done_;     \
  } while (false)

// The first occurrence of what in within at p or later, exact code units;
// -1 when there is none.
LONG FindExact(const std::u16string& within, const std::u16string& what, LONG p) {
  LONG length = static_cast<LONG>(within.size());
  if (p < 0) return -1;
  if (what.empty()) return p <= length ? p : -1;
  if (p >= length) return -1;
  std::size_t found = within.find(what, static_cast<std::size_t>(p));
  return found == std::u16string::npos ? -1 : static_cast<LONG>(found);
}

std::u16string FoldAsciiLower(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return text;
}

HRESULT PositionResult(LONG found, ExecToken** result) {
  if (found < 0) return CreateErrorToken(kTokenErrorValue, result);
  double one = 1.0, at = found;
  return CreateDblToken(dbl_add(&at, &one), result);
}

HRESULT LeftOrRight(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context, bool left) {
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string text;
  LONG count = 1;
  fetch.text(0, &text);
  if (fetch.count() == 2) {
    const ExecToken* second = fetch.token(1);
    if (!fetch.stopped() && KindOf(second) == kTokenTypeProp) {
      if (IsMissingArgument(second)) count = 0;
      else fetch.fail(kTokenErrorValue);
    } else if (!fetch.stopped()) {
      fetch.position(1, &count);
    }
  }
  NYXFUNCS_FETCH_DONE(fetch);
  if (static_cast<std::size_t>(count) >= text.size()) return CreateStrToken(text.c_str(), result);
  std::u16string part = left ? text.substr(0, static_cast<std::size_t>(count))
                             : text.substr(text.size() - static_cast<std::size_t>(count));
  return CreateStrToken(part.c_str(), result);
}

enum class TrimSide { Left, Right, Both };

HRESULT TextMap(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context,
                std::u16string (*map)(std::u16string)) {
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string text;
  fetch.text(0, &text);
  NYXFUNCS_FETCH_DONE(fetch);
  std::u16string mapped = map(std::move(text));
  return CreateStrToken(mapped.c_str(), result);
}

template <TrimSide side>
std::u16string TrimSpaces(std::u16string text) {
  std::size_t first = 0, last = text.size();
  if (side != TrimSide::Right)
    while (first < last && text[first] == u' ') ++first;
  if (side != TrimSide::Left)
    while (last > first && text[last - 1] == u' ') --last;
  return text.substr(first, last - first);
}

std::u16string FoldAsciiUpper(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return text;
}

// The half-width katakana and punctuation of the full-width units
// U+3001 to U+30FC, 0 where a unit has none.
struct KanaTable {
  char16_t halfWidth[0x30FC - 0x3001 + 1] = {};
  KanaTable() {
    auto put = [this](char16_t full, char16_t half) { halfWidth[full - 0x3001] = half; };
    put(0x3002, 0xFF61);
    put(0x300C, 0xFF62);
    put(0x300D, 0xFF63);
    put(0x3001, 0xFF64);
    put(0x30FB, 0xFF65);
    put(0x30F2, 0xFF66);
    const char16_t small[] = {0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9};
    for (int i = 0; i < 5; ++i) put(small[i], static_cast<char16_t>(0xFF67 + i));
    const char16_t smallY[] = {0x30E3, 0x30E5, 0x30E7};
    for (int i = 0; i < 3; ++i) put(smallY[i], static_cast<char16_t>(0xFF6C + i));
    put(0x30C3, 0xFF6F);
    put(0x30FC, 0xFF70);
    const char16_t vowels[] = {0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA};
    for (int i = 0; i < 5; ++i) put(vowels[i], static_cast<char16_t>(0xFF71 + i));
    for (int i = 0; i < 9; ++i) put(static_cast<char16_t>(0x30AB + 2 * i), static_cast<char16_t>(0xFF76 + i));
    put(0x30BD, 0xFF7F);
    put(0x30BF, 0xFF80);
    put(0x30C1, 0xFF81);
    put(0x30C4, 0xFF82);
    put(0x30C6, 0xFF83);
    put(0x30C8, 0xFF84);
    for (int i = 0; i < 6; ++i) put(static_cast<char16_t>(0x30CA + i), static_cast<char16_t>(0xFF85 + i));
    put(0x30D2, 0xFF8B);
    put(0x30D5, 0xFF8C);
    put(0x30D8, 0xFF8D);
    put(0x30DB, 0xFF8E);
    for (int i = 0; i < 5; ++i) put(static_cast<char16_t>(0x30DE + i), static_cast<char16_t>(0xFF8F + i));
    put(0x30E4, 0xFF94);
    put(0x30E6, 0xFF95);
    for (int i = 0; i < 6; ++i) put(static_cast<char16_t>(0x30E8 + i), static_cast<char16_t>(0xFF96 + i));
    put(0x30EF, 0xFF9C);
    put(0x30F3, 0xFF9D);
    put(0x309B, 0xFF9E);
    put(0x309C, 0xFF9F);
  }
};

char16_t HalfWidthUnit(char16_t c) {
  static const KanaTable kana;
  static const char16_t kSigns[] = {0x00A2, 0x00A3, 0x00AC, 0x00AF, 0x00A6, 0x00A5, 0x20A9};
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  if (c == 0x3000) return u' ';
  if (c >= 0xFFE0 && c <= 0xFFE6) return kSigns[c - 0xFFE0];
  if (c >= 0x3131 && c <= 0x314E) return static_cast<char16_t>(c + 0xCE70);
  if (c >= 0x314F && c <= 0x3154) return static_cast<char16_t>(c - 0x314F + 0xFFC2);
  if (c >= 0x3155 && c <= 0x315A) return static_cast<char16_t>(c - 0x3155 + 0xFFCA);
  if (c >= 0x315B && c <= 0x3160) return static_cast<char16_t>(c - 0x315B + 0xFFD2);
  if (c >= 0x3161 && c <= 0x3163) return static_cast<char16_t>(c - 0x3161 + 0xFFDA);
  if (c == 0x3164) return 0xFFA0;
  if (c >= 0x3001 && c <= 0x30FC && kana.halfWidth[c - 0x3001] != 0) return kana.halfWidth[c - 0x3001];
  return c;
}

std::u16string HalfWidth(std::u16string text) {
  for (char16_t& c : text) c = HalfWidthUnit(c);
  return text;
}

}  // namespace

NYXFUNCS_ENTRY(FunctionFind) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string what, within;
  LONG start = 1;
  fetch.text(0, &what);
  fetch.text(1, &within);
  if (fetch.count() == 3) fetch.position(2, &start);
  NYXFUNCS_FETCH_DONE(fetch);
  return PositionResult(FindExact(within, what, start - 1), result);
}

NYXFUNCS_ENTRY(FunctionSearch) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string what, within;
  fetch.text(0, &what);
  fetch.text(1, &within);
  if (!fetch.stopped() && within.empty()) fetch.fail(kTokenErrorValue);
  LONG p = 0;
  if (fetch.count() == 3) {
    LONG start = 0;
    fetch.position(2, &start);
    if (!fetch.stopped() && (start > static_cast<LONG>(within.size()) || start < 1)) fetch.fail(kTokenErrorValue);
    p = start - 1;
  }
  NYXFUNCS_FETCH_DONE(fetch);
  what = FoldAsciiLower(std::move(what));
  within = FoldAsciiLower(std::move(within));
  if (what.find_first_of(u"*?~") == std::u16string::npos) return PositionResult(FindExact(within, what, p), result);
  LONG found = -1, length = 0;
  if (FindWithWildChar(what.c_str(), within.c_str(), p, &found, &length) == 0) found = -1;
  return PositionResult(found, result);
}

NYXFUNCS_ENTRY(FunctionMid) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string text;
  LONG start = 0, count = 0;
  fetch.text(0, &text);
  fetch.position(1, &start);
  fetch.position(2, &count);
  NYXFUNCS_FETCH_DONE(fetch);
  LONG p = start - 1;
  if (p < 0) return CreateErrorToken(kTokenErrorValue, result);
  if (static_cast<std::size_t>(p) > text.size()) return CreateStrToken(u"", result);
  std::u16string part = text.substr(static_cast<std::size_t>(p), static_cast<std::size_t>(count));
  return CreateStrToken(part.c_str(), result);
}

NYXFUNCS_ENTRY(FunctionLeft) {
  (void)position;
  return LeftOrRight(arguments, result, context, true);
}

NYXFUNCS_ENTRY(FunctionRight) {
  (void)position;
  return LeftOrRight(arguments, result, context, false);
}

NYXFUNCS_ENTRY(FunctionReplace) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string old, replacement;
  LONG start = 0, count = 0;
  fetch.text(0, &old);
  fetch.position(1, &start);
  fetch.position(2, &count);
  fetch.text(3, &replacement);
  NYXFUNCS_FETCH_DONE(fetch);
  LONG p = start - 1;
  if (p < 0) return CreateErrorToken(kTokenErrorValue, result);
  std::size_t at = static_cast<std::size_t>(p);
  if (at > old.size()) return CreateStrToken((old + replacement).c_str(), result);
  std::u16string text = old.substr(0, at);
  text += replacement;
  std::size_t end = at + static_cast<std::size_t>(count);
  if (end < old.size()) text.append(old, end, std::u16string::npos);
  return CreateStrToken(text.c_str(), result);
}

NYXFUNCS_ENTRY(FunctionSubstitute) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string text, old, replacement;
  fetch.text(0, &text);
  if (fetch.count() > 1) fetch.text(1, &old);
  if (fetch.count() > 2) fetch.text(2, &replacement);
  LONG instance = 0;  // 0: every occurrence
  if (fetch.count() > 3) {
    double v = 0.0;
    fetch.number(3, &v);
    if (!fetch.stopped()) {
      double limit = 2147483647.0;
      double whole = v > 0 ? std::trunc(v + 2.38535e-7) : 0.0;
      if (whole < 1 || whole >= limit) fetch.fail(kTokenErrorValue);
      else instance = static_cast<LONG>(whole);
    }
  }
  NYXFUNCS_FETCH_DONE(fetch);
  if (old.empty()) return CreateStrToken(text.c_str(), result);
  std::u16string out;
  std::size_t a = 0;
  LONG counter = 1;
  for (;;) {
    std::size_t found = text.find(old, a);
    if (found == std::u16string::npos) break;
    if (instance == 0 || counter == instance) {
      out.append(text, a, found - a);
      out += replacement;
    } else {
      out.append(text, a, found + old.size() - a);
    }
    ++counter;
    a = found + old.size();
  }
  out.append(text, a, std::u16string::npos);
  return CreateStrToken(out.c_str(), result);
}

NYXFUNCS_ENTRY(FunctionRept) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string text;
  LONG times = 0;
  fetch.text(0, &text);
  if (fetch.count() == 2) fetch.position(1, &times);
  NYXFUNCS_FETCH_DONE(fetch);
  if (times == 0) return CreateStrToken(u"", result);
  if (text.size() * static_cast<std::size_t>(times) > static_cast<std::size_t>(kMaxTextPosition))
    return CreateErrorToken(kTokenErrorValue, result);
  std::u16string out;
  out.reserve(text.size() * static_cast<std::size_t>(times));
  for (LONG i = 0; i < times; ++i) out += text;
  return CreateStrToken(out.c_str(), result);
}

NYXFUNCS_ENTRY(FunctionConcatenate) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  LONG count = ArgumentCount(arguments);
  if (count < 0) return E_FAIL;
  std::u16string text;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    HRESULT hr = ArgumentAt(arguments, i, &token);
    if (FAILED(hr)) return hr;
    if (IsMissingArgument(token)) continue;
    std::u16string part;
    int status = 0;
    hr = ReadTextArgument(token, context, &part, &status);
    if (FAILED(hr)) return hr;
    if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
    text += part;
  }
  return CreateStrToken(text.c_str(), result);
}

NYXFUNCS_ENTRY(FunctionChar) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  const ExecToken* first = fetch.token(0);
  if (KindOf(first) == kTokenTypeProp) fetch.fail(kTokenErrorValue);
  LONG code = 0;
  fetch.position(0, &code);
  if (!fetch.stopped() && (code < 1 || code > 255)) fetch.fail(kTokenErrorValue);
  NYXFUNCS_FETCH_DONE(fetch);
  const char16_t unit[2] = {static_cast<char16_t>(code), 0};
  return CreateStrToken(unit, result);
}

NYXFUNCS_ENTRY(FunctionCode) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  const ExecToken* first = fetch.token(0);
  if (KindOf(first) == kTokenTypeProp) fetch.fail(kTokenErrorValue);
  std::u16string text;
  fetch.text(0, &text);
  if (!fetch.stopped() && text.empty()) fetch.fail(kTokenErrorValue);
  NYXFUNCS_FETCH_DONE(fetch);
  return CreateIntToken(static_cast<LONG>(static_cast<unsigned short>(text[0])), result);
}

NYXFUNCS_ENTRY(FunctionExact) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string first, second;
  fetch.text(0, &first);
  fetch.text(1, &second);
  NYXFUNCS_FETCH_DONE(fetch);
  return CreateBoolToken(first == second ? 1 : 0, result);
}

NYXFUNCS_ENTRY(FunctionLen) {
  (void)position;
  if (result == nullptr) return E_INVALIDARG;
  Fetch fetch(arguments, context);
  fetch.begin();
  std::u16string text;
  fetch.text(0, &text);
  NYXFUNCS_FETCH_DONE(fetch);
  return CreateIntToken(static_cast<LONG>(text.size()), result);
}

NYXFUNCS_ENTRY(FunctionLower) {
  (void)position;
  return TextMap(arguments, result, context, FoldAsciiLower);
}

NYXFUNCS_ENTRY(FunctionUpper) {
  (void)position;
  return TextMap(arguments, result, context, FoldAsciiUpper);
}

NYXFUNCS_ENTRY(FunctionTrim) {
  (void)position;
  return TextMap(arguments, result, context, TrimSpaces<TrimSide::Both>);
}

NYXFUNCS_ENTRY(FunctionLTrim) {
  (void)position;
  return TextMap(arguments, result, context, TrimSpaces<TrimSide::Left>);
}

NYXFUNCS_ENTRY(FunctionRTrim) {
  (void)position;
  return TextMap(arguments, result, context, TrimSpaces<TrimSide::Right>);
}

NYXFUNCS_ENTRY(FunctionAsc) {
  (void)position;
  return TextMap(arguments, result, context, HalfWidth);
}

NYXFUNCS_ENTRY(FunctionValue) {
  (void)position;
  if (arguments == nullptr || result == nullptr) return E_INVALIDARG;
  ExecToken* token = nullptr;
  if (ArgumentCount(arguments) > 0) {
    HRESULT hr = ArgumentAt(arguments, 0, &token);
    if (FAILED(hr)) return hr;
  }
  const ExecToken* value = nullptr;
  bool cell = false;
  int status = 0;
  HRESULT hr = ClassifyTextArgument(token, context, &value, &cell, &status);
  if (FAILED(hr)) return hr;
  double number = 0.0;
  if (status == 0) {
    switch (KindOf(value)) {
      case kTokenTypeEmpty: break;
      case kTokenTypeInt:
      case kTokenTypeDbl: hr = TokenToNumber(value, &number, &status); break;
      case kTokenTypeStr: hr = TextToNumber(value, &number, kTextFunctionOptions, context, &status); break;
      case kTokenTypeError: status = static_cast<int>(ErrorOf(value)); break;
      case kTokenTypeProp:
        if (cell || !IsMissingArgument(value)) status = kTokenErrorValue;
        break;
      default: status = kTokenErrorValue; break;  // booleans too
    }
  }
  if (FAILED(hr)) return hr;
  if (status != 0) return CreateErrorToken(static_cast<DWORD>(status), result);
  if (!std::isfinite(number)) return CreateErrorToken(kTokenErrorNum, result);
  return CreateDblToken(number, result);
}

}  // namespace nyxfuncs
