#include "sheet/functions/criteria.h"

#include <cmath>

#include "sheet/functions.h"
#include "sheet/functions/coercion.h"

namespace nyxfuncs {
namespace {

bool IsSpaceUnit(char16_t c) { return c == u' ' || c == 0x3000; }

bool OpensNumber(char16_t c) {
  c = FoldFullWidthChar(c);
  return c == u' ' || c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

// The context's date and time recognition (kinds 8 to 30) or the text.
HRESULT RecogniseOrText(const std::u16string& rest, INYX_BookCalcContext* context, TypedValue* value) {
  if (context != nullptr) {
    ExecToken* token = nullptr;
    LONG kind = 0;
    if (SUCCEEDED(context->RecogniseConstant(rest.c_str(), &kind, &token))) {
      OwnedToken holder(token);
      if (kind >= 8 && kind <= 30 && (KindOf(token) == kTokenTypeDbl || KindOf(token) == kTokenTypeInt)) {
        value->SetNumber(KindOf(token) == kTokenTypeDbl ? DblOf(token) : IntOf(token));
        return S_OK;
      }
    }
  }
  value->kind = ValueKind::Text;
  value->text = rest;
  return S_OK;
}

HRESULT ParseCriterionText(const char16_t* text, INYX_BookCalcContext* context, Criterion* criterion) {
  char16_t first = FoldFullWidthChar(text[0]);
  char16_t second = first != 0 ? FoldFullWidthChar(text[1]) : 0;
  std::size_t taken = 0;
  criterion->op = CriterionOperator::Equal;
  if (first == u'<' && second == u'=') criterion->op = CriterionOperator::LessEqual, taken = 2;
  else if (first == u'<' && second == u'>') criterion->op = CriterionOperator::NotEqual, taken = 2;
  else if (first == u'<') criterion->op = CriterionOperator::Less, taken = 1;
  else if (first == u'=') criterion->op = CriterionOperator::Equal, taken = 1;
  else if (first == u'>' && second == u'=') criterion->op = CriterionOperator::GreaterEqual, taken = 2;
  else if (first == u'>') criterion->op = CriterionOperator::Greater, taken = 1;
  std::u16string rest(text + taken);
  TypedValue& value = criterion->value;
  if (rest.empty()) {
    value.kind = ValueKind::Text;
    return S_OK;
  }
  char16_t lead = rest[0];
  if (OpensNumber(lead)) {
    std::u16string folded = FoldFullWidth(rest.c_str());
    double number = 0.0;
    if (ReadWholeNumber(folded.c_str(), &number)) {
      value.SetNumber(number);
      return S_OK;
    }
    if (IsSpaceUnit(lead)) {
      value.kind = ValueKind::Text;
      value.text = rest;
      return S_OK;
    }
    return RecogniseOrText(rest, context, &value);
  }
  if (lead == u'#' || lead == 0xFF03) {
    for (DWORD code = 1; code <= 7; ++code) {
      if (EqualsWordFolded(rest.c_str(), ErrorName(code))) {
        value.kind = ValueKind::Error;
        value.error = code;
        return S_OK;
      }
    }
    value.kind = ValueKind::Text;
    value.text = rest;
    return S_OK;
  }
  if (lead == u'F' || lead == u'T' || lead == u'f' || lead == u't' || lead == 0xFF46 || lead == 0xFF54) {
    if (EqualsWordFolded(rest.c_str(), u"TRUE") || EqualsWordFolded(rest.c_str(), u"FALSE")) {
      value.kind = ValueKind::Boolean;
      value.boolean = EqualsWordFolded(rest.c_str(), u"TRUE");
    } else {
      value.kind = ValueKind::Text;
      value.text = rest;
    }
    return S_OK;
  }
  return RecogniseOrText(rest, context, &value);
}

template <typename T>
bool CompareOrdered(CriterionOperator op, T test, T criterion) {
  switch (op) {
    case CriterionOperator::Equal: return test == criterion;
    case CriterionOperator::NotEqual: return test != criterion;
    case CriterionOperator::Less: return test < criterion;
    case CriterionOperator::LessEqual: return test <= criterion;
    case CriterionOperator::Greater: return test > criterion;
    case CriterionOperator::GreaterEqual: return test >= criterion;
  }
  return false;
}

}  // namespace

bool CompareFlags(CriterionOperator op, bool test, bool criterion) {
  return CompareOrdered<int>(op, test ? 1 : 0, criterion ? 1 : 0);
}

bool CompareNumbers(CriterionOperator op, double test, double criterion) {
  switch (op) {
    case CriterionOperator::Equal: return dbl_eq(&test, &criterion) != 0;
    case CriterionOperator::NotEqual: return dbl_eq(&test, &criterion) == 0;
    case CriterionOperator::Less: return dbl_lt(&test, &criterion) != 0;
    case CriterionOperator::LessEqual: return dbl_le(&test, &criterion) != 0;
    case CriterionOperator::Greater: return dbl_gt(&test, &criterion) != 0;
    case CriterionOperator::GreaterEqual: return dbl_ge(&test, &criterion) != 0;
  }
  return false;
}

bool CompareTexts(CriterionOperator op, const char16_t* test, const char16_t* criterion) {
  if (op == CriterionOperator::Equal) return WildcardMatch(test, criterion) == 0;
  if (op == CriterionOperator::NotEqual) return WildcardMatch(test, criterion) != 0;
  return CompareOrdered(op, CollateText(test, criterion), 0);
}

void TypedValue::SetNumber(double value) {
  if (std::isfinite(value)) {
    kind = ValueKind::Number;
    number = value;
  } else {
    kind = ValueKind::Error;
    error = kTokenErrorNum;
  }
}

HRESULT ParseCriterion(const ExecToken* token, INYX_BookCalcContext* context, Criterion* criterion, int* status) {
  *status = 0;
  criterion->op = CriterionOperator::Equal;
  criterion->value = TypedValue{};
  switch (KindOf(token)) {
    case kTokenTypeEmpty: criterion->value.SetNumber(0.0); return S_OK;
    case kTokenTypeProp:
      if (!IsMissingArgument(token)) break;
      criterion->value.SetNumber(0.0);
      return S_OK;
    case kTokenTypeStr:
      if (TextLengthOf(token) == 0) return S_OK;  // kind none
      return ParseCriterionText(TextOf(token), context, criterion);
    case kTokenTypeBool:
      criterion->value.kind = ValueKind::Boolean;
      criterion->value.boolean = BoolOf(token);
      return S_OK;
    case kTokenTypeError:
      criterion->value.kind = ValueKind::Error;
      criterion->value.error = ErrorOf(token);
      return S_OK;
    case kTokenTypeInt: criterion->value.SetNumber(IntOf(token)); return S_OK;
    case kTokenTypeDbl: criterion->value.SetNumber(DblOf(token)); return S_OK;
    default: break;
  }
  *status = kTokenErrorValue;
  return S_OK;
}

HRESULT MatchCriterion(const ExecToken* test, const Criterion& criterion, INYX_BookCalcContext* context,
                       bool* matched, int* status) {
  *matched = false;
  *status = 0;
  const TypedValue& value = criterion.value;
  const CriterionOperator op = criterion.op;
  const DWORD kind = KindOf(test);
  const bool notEqual = op == CriterionOperator::NotEqual;
  switch (value.kind) {
    case ValueKind::None:
      *matched = kind == kTokenTypeEmpty || (kind == kTokenTypeStr && TextLengthOf(test) == 0);
      return S_OK;
    case ValueKind::Number:
      if (kind == kTokenTypeInt || kind == kTokenTypeDbl) {
        double number = 0.0;
        int converted = 0;
        TokenToNumber(test, &number, &converted);
        if (converted != 0) *status = converted;
        *matched = CompareNumbers(op, number, value.number);
      } else if (op == CriterionOperator::Equal && kind == kTokenTypeStr) {
        double number = 0.0;
        int converted = 0;
        HRESULT hr = TextToNumber(test, &number, kTextPlainNumber | kTextRecognised, context, &converted);
        if (FAILED(hr)) return hr;
        *matched = converted == 0 && CompareNumbers(op, number, value.number);
      } else {
        *matched = notEqual;
      }
      return S_OK;
    case ValueKind::Boolean:
      *matched = kind == kTokenTypeBool ? CompareOrdered<int>(op, BoolOf(test), value.boolean) : notEqual;
      return S_OK;
    case ValueKind::Text:
      if (!value.text.empty()) {
        *matched = kind == kTokenTypeStr ? CompareTexts(op, TextOf(test), value.text.c_str()) : notEqual;
      } else if (op == CriterionOperator::Equal) {
        *matched = kind == kTokenTypeEmpty;
      } else if (notEqual) {
        *matched = kind != kTokenTypeEmpty;
      }
      return S_OK;
    case ValueKind::Error:
      *matched = kind == kTokenTypeError ? CompareOrdered<DWORD>(op, ErrorOf(test), value.error) : notEqual;
      return S_OK;
  }
  return S_OK;
}

}  // namespace nyxfuncs

HRESULT _CountIfCriteria(const ExecToken* test, const ExecToken* criterion, INYX_BookCalcContext* context,
                         LONG* matched, LONG* status) {
  if (criterion == nullptr || matched == nullptr) return E_INVALIDARG;
  try {
    nyxfuncs::Criterion parsed;
    int code = 0;
    HRESULT hr = nyxfuncs::ParseCriterion(criterion, context, &parsed, &code);
    bool found = false;
    if (SUCCEEDED(hr) && code == 0) hr = nyxfuncs::MatchCriterion(test, parsed, context, &found, &code);
    *matched = found ? 1 : 0;
    if (status != nullptr) *status = code;
    return hr;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
