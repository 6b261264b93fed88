#include "sheet/functions/coercion.h"

#include <locale.h>
#include <wchar.h>

#include <cmath>
#include <limits>

#include "sheet/tokens/text_number_parser.h"

namespace nyxfuncs {
namespace {

bool IsSpaceUnit(char16_t c) { return c == u' ' || c == 0x3000; }
char16_t UpperAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c; }

constexpr LONG kIntMax = std::numeric_limits<LONG>::max();
constexpr LONG kIntMin = std::numeric_limits<LONG>::min();

LONG Saturate(double value) {
  if (std::isnan(value) || value <= -2147483648.0) return kIntMin;
  if (value >= 2147483647.0) return kIntMax;
  return static_cast<LONG>(value);
}

// Hands text to the context's constant recognition: the kind and, for a
// number, its value.
HRESULT Recognise(INYX_BookCalcContext* context, const char16_t* text, LONG* kind, double* value, bool* isNumber) {
  *isNumber = false;
  ExecToken* token = nullptr;
  LONG hint = 0;
  HRESULT hr = context->RecogniseConstant(text, &hint, &token);
  if (FAILED(hr)) return hr;
  *kind = hint;
  DWORD type = KindOf(token);
  if (type == kTokenTypeDbl) {
    *value = DblOf(token);
    *isNumber = true;
  } else if (type == kTokenTypeInt) {
    *value = IntOf(token);
    *isNumber = true;
  }
  DestroyExecToken(token);
  return S_OK;
}

}  // namespace

char16_t FoldFullWidthChar(char16_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFEE0);
  if (c == 0x3000) return u' ';
  return c;
}

std::u16string FoldFullWidth(const char16_t* text) {
  std::u16string out;
  for (; text != nullptr && *text != 0; ++text) out.push_back(FoldFullWidthChar(*text));
  return out;
}

bool EqualsWordFolded(const char16_t* text, const char16_t* word) {
  for (; *word != 0; ++text, ++word)
    if (*text == 0 || UpperAscii(FoldFullWidthChar(*text)) != *word) return false;
  return *text == 0;
}

bool ReadWholeNumber(const char16_t* text, double* value) {
  nyxalgo::ParsedDouble parsed = nyxalgo::parseDouble(text);
  if (parsed.consumed == 0) return false;
  for (const char16_t* rest = text + parsed.consumed; *rest != 0; ++rest)
    if (!IsSpaceUnit(*rest)) return false;
  *value = parsed.value;
  return true;
}

HRESULT TokenToNumber(const ExecToken* token, double* value, int* status) {
  *value = 0.0;
  *status = 0;
  if (token == nullptr) return E_INVALIDARG;
  switch (KindOf(token)) {
    case kTokenTypeEmpty: break;
    case kTokenTypeInt: *value = IntOf(token); break;
    case kTokenTypeDbl: {
      double d = DblOf(token);
      if (std::isfinite(d)) *value = d;
      else *status = kTokenErrorNum;
      break;
    }
    case kTokenTypeBool: *value = BoolOf(token) ? 1.0 : 0.0; break;
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(token)); break;
    case kTokenTypeProp:
      if (!IsMissingArgument(token)) *status = -1;
      break;
    default: *status = -1; break;
  }
  return S_OK;
}

HRESULT TextToNumber(const ExecToken* text, double* value, DWORD options, INYX_BookCalcContext* context, int* status) {
  *value = 0.0;
  *status = kTokenErrorValue;
  if ((options & (kTextPlainNumber | kTextRecognised | kTextLogicalWords)) == 0) return S_OK;
  const char16_t* chars = KindOf(text) == kTokenTypeStr ? TextOf(text) : u"";
  if ((options & kTextPlainNumber) != 0) {
    std::u16string folded = FoldFullWidth(chars);
    double number = 0.0;
    if (ReadWholeNumber(folded.c_str(), &number)) {
      if (!std::isfinite(number)) {
        *status = kTokenErrorNum;
        return S_OK;
      }
      *value = number;
      *status = 0;
      return S_OK;
    }
  }
  if ((options & kTextRecognised) != 0 && context != nullptr) {
    std::u16string trimmed(chars);
    while (!trimmed.empty() && trimmed.back() == u' ') trimmed.pop_back();
    std::size_t start = 0;
    while (start < trimmed.size() && trimmed[start] == u' ') ++start;
    trimmed.erase(0, start);
    LONG kind = 0;
    double number = 0.0;
    bool isNumber = false;
    HRESULT hr = Recognise(context, trimmed.c_str(), &kind, &number, &isNumber);
    // A context without a compiler recognises nothing.
    if (FAILED(hr) && hr != E_NOTIMPL) return hr;
    if (kind >= 8 && kind <= 30 && isNumber) {
      *value = number;
      *status = 0;
      return S_OK;
    }
  }
  if ((options & kTextRecognisedNumber) != 0 && context != nullptr) {
    LONG kind = 0;
    double number = 0.0;
    bool isNumber = false;
    if (SUCCEEDED(Recognise(context, chars, &kind, &number, &isNumber)) && kind == 6 && isNumber) {
      *value = number;
      *status = 0;
      return S_OK;
    }
  }
  if ((options & kTextLogicalWords) != 0) {
    if (EqualsWordFolded(chars, u"TRUE")) {
      *value = 1.0;
      *status = 0;
    } else if (EqualsWordFolded(chars, u"FALSE")) {
      *status = 0;
    }
  }
  return S_OK;
}

HRESULT ArgumentToNumber(const ExecToken* token, INYX_BookCalcContext* context, double* value, int* status) {
  *value = 0.0;
  *status = 0;
  if (token == nullptr) return S_OK;
  DWORD kind = KindOf(token);
  if (kind == kTokenTypeVector) {
    *status = kTokenErrorValue;
    return S_OK;
  }
  if (kind == kTokenTypeStRef) {
    if (SpansSheets(token)) {
      *status = kTokenErrorRef;
      return S_OK;
    }
    if (context == nullptr) return E_INVALIDARG;
    if (AreaKindOf(token) != kRefKindCell) {
      *status = kTokenErrorValue;
      return S_OK;
    }
    ExecToken* cell = nullptr;
    HRESULT hr = context->ReferenceValue(token, &cell, 0);
    if (FAILED(hr)) return hr;
    if (cell == nullptr) return S_OK;
    token = cell;
    kind = KindOf(token);
  }
  switch (kind) {
    case kTokenTypeStr: return TextToNumber(token, value, kTextFunctionOptions, context, status);
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(token)); return S_OK;
    case kTokenTypeProp:
      if (!IsMissingArgument(token)) *status = kTokenErrorValue;
      return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl:
    case kTokenTypeBool:
    case kTokenTypeEmpty: return TokenToNumber(token, value, status);
    default: *status = kTokenErrorValue; return S_OK;
  }
}

HRESULT TokenToBoolean(const ExecToken* token, bool* value, int* status) {
  *value = false;
  *status = 0;
  if (token == nullptr) return S_OK;
  switch (KindOf(token)) {
    case kTokenTypeStr:
      if (EqualsWordFolded(TextOf(token), u"TRUE")) *value = true;
      else if (!EqualsWordFolded(TextOf(token), u"FALSE")) *status = kTokenErrorValue;
      break;
    case kTokenTypeError: *status = static_cast<int>(ErrorOf(token)); break;
    case kTokenTypeProp:
      if (!IsMissingArgument(token)) *status = kTokenErrorValue;
      break;
    case kTokenTypeBool: *value = BoolOf(token); break;
    case kTokenTypeEmpty: break;
    case kTokenTypeInt: *value = IntOf(token) != 0; break;
    case kTokenTypeDbl: {
      double d = DblOf(token);
      if (!std::isfinite(d)) *status = kTokenErrorNum;
      else *value = d != 0.0;
      break;
    }
    default: *status = kTokenErrorValue; break;
  }
  return S_OK;
}

const char16_t* ErrorName(DWORD code) {
  static const char16_t* const kNames[] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!", u"#NAME?", u"#NUM!", u"#N/A"};
  return (code >= 1 && code <= 7) ? kNames[code - 1] : nullptr;
}

HRESULT ValueToTextGeneral(const ExecToken* token, std::u16string* text, int* status) {
  *status = 0;
  switch (KindOf(token)) {
    case kTokenTypeEmpty: return S_OK;
    case kTokenTypeProp:
      if (!IsMissingArgument(token)) *status = kTokenErrorValue;
      return S_OK;
    case kTokenTypeStr: text->append(TextOf(token)); return S_OK;
    case kTokenTypeError: {
      const char16_t* name = ErrorName(ErrorOf(token));
      if (name == nullptr) return E_INVALIDARG;
      text->append(name);
      return S_OK;
    }
    case kTokenTypeBool: text->append(BoolOf(token) ? u"TRUE" : u"FALSE"); return S_OK;
    case kTokenTypeInt:
    case kTokenTypeDbl: {
      BSTR written = nullptr;
      if (FAILED(TokenToText(token, &written))) {
        *status = kTokenErrorNum;
        return S_OK;
      }
      text->append(written == nullptr ? u"" : written);
      SysFreeString(written);
      return S_OK;
    }
    default: *status = kTokenErrorValue; return S_OK;
  }
}

LONG TolerantFloor(double x) {
  if (std::isnan(x)) return kIntMin;
  if (x > 0) return Saturate(std::trunc(x + 2.38535e-07));
  if (x <= -2147483648.0) return kIntMin;
  double t = std::trunc(x);
  double d = t - x;
  return Saturate((d >= 0 && d <= 1.19267497211694e-07) ? t : t - 1);
}

LONG TruncateToInt(double x) {
  if (std::isnan(x)) return kIntMin;
  double magnitude = std::fabs(x);
  double floored = dbl_floor(&magnitude);
  double zero = 0.0;
  if (dbl_lt(&x, &zero)) floored = -floored;
  return Saturate(floored);
}

namespace {

bool SameUnit(char16_t a, char16_t b) { return UpperAscii(a) == UpperAscii(b); }

// Iterative star matching: remembers the last star and retries from one unit
// further on each failure, which gives the same answers as trying every run.
bool MatchFrom(const char16_t* text, const char16_t* pattern) {
  const char16_t* starPattern = nullptr;
  const char16_t* starText = nullptr;
  while (*text != 0) {
    if (*pattern == u'*') {
      while (*pattern == u'*') ++pattern;
      if (*pattern == 0) return true;
      starPattern = pattern;
      starText = text;
    } else if (*pattern != 0 && (*pattern == u'?' || SameUnit(*pattern, *text))) {
      ++pattern;
      ++text;
    } else if (starPattern != nullptr) {
      pattern = starPattern;
      text = ++starText;
    } else {
      return false;
    }
  }
  while (*pattern == u'*') ++pattern;
  return *pattern == 0;
}

}  // namespace

int WildcardMatch(const char16_t* text, const char16_t* pattern) {
  if (text == nullptr) text = u"";
  if (pattern == nullptr) pattern = u"";
  return MatchFrom(text, pattern) ? 0 : 1;
}

int WildcardMatchEscaped(const char16_t* text, const char16_t* pattern) {
  if (text == nullptr) text = u"";
  if (pattern == nullptr) pattern = u"";
  while (*pattern != u'*') {
    bool escaped = pattern[0] == u'~' && (pattern[1] == u'*' || pattern[1] == u'?');
    if (escaped) ++pattern;
    if (*text == 0) return *pattern == 0 ? 0 : 1;
    if (*pattern == 0) return 1;
    if (!((!escaped && *pattern == u'?') || SameUnit(*pattern, *text))) return 1;
    ++pattern;
    ++text;
  }
  return WildcardMatch(text, pattern);
}

namespace {

int CharClass(char16_t c) {
  if (c == u'\'') return 1;
  if (c == u'-') return 2;
  if (c == u' ') return 3;
  if (c >= 0x100) return 7;
  if (c >= u'0' && c <= u'9') return 5;
  if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return 6;
  return 4;
}

locale_t ChineseLocale() {
  static locale_t locale = newlocale(LC_COLLATE_MASK, "zh_CN.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

int CompareWide(char16_t a, char16_t b) {
  locale_t locale = ChineseLocale();
  if (locale == nullptr) return a < b ? -1 : (a > b ? 1 : 0);
  wchar_t left[2] = {static_cast<wchar_t>(a), 0};
  wchar_t right[2] = {static_cast<wchar_t>(b), 0};
  int order = wcscoll_l(left, right, locale);
  if (order == 0 && a != b) order = a < b ? -1 : 1;
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool IsTieBreaker(char16_t c) { return c == u'\'' || c == u'-'; }

}  // namespace

int CollateText(const char16_t* first, const char16_t* second) {
  if (first == nullptr) first = u"";
  if (second == nullptr) second = u"";
  int strong = 0;
  int weak = 0;
  for (;;) {
    while (IsTieBreaker(*first) || IsTieBreaker(*second)) {
      char16_t a = IsTieBreaker(*first) ? *first++ : 0;
      char16_t b = IsTieBreaker(*second) ? *second++ : 0;
      if (a != 0 && b != 0) {
        if (a != b) strong = a - b;
      } else if (strong == 0) {
        weak = a != 0 ? 1 : -1;
      }
    }
    if (*first == 0 || *second == 0 || !SameUnit(*first, *second)) break;
    ++first;
    ++second;
  }
  if (*first == 0) {
    if (*second != 0) return -1;
    int tie = strong != 0 ? strong : weak;
    return tie < 0 ? -1 : (tie > 0 ? 1 : 0);
  }
  if (*second == 0) return 1;
  int a = CharClass(*first);
  int b = CharClass(*second);
  if (a != b) return a - b;
  if (a == 7) return CompareWide(*first, *second);
  return static_cast<int>(UpperAscii(*first)) - static_cast<int>(UpperAscii(*second));
}

HRESULT MakeCellRef(LONG book, LONG sheet, LONG row, LONG column, ExecToken** token) {
  DWORD flags = book != 0 ? 0x4C0003 : 0x440003;
  HRESULT hr = CreateStRefToken(flags, token);
  if (FAILED(hr)) return hr;
  WriteField<LONG>(*token, kStRefBook, book);
  WriteField<LONG>(*token, kStRefFirstSheet, sheet);
  WriteField<LONG>(*token, kStRefFirstRow, row);
  WriteField<LONG>(*token, kStRefFirstColumn, column);
  return S_OK;
}

}  // namespace nyxfuncs
