#include "sheet/formula/stand_in_services.h"

#include <charconv>
#include <string>

#include "sheet/formula/half_width_fold.h"

namespace nyxformula::standin {
namespace {

constexpr int32_t kFormMixedFraction = 7;
constexpr int32_t kLastNumberForm = 15;
constexpr char16_t kYen = 0x00A5;  // the fold of U+FFE5

// The forms of the constant machine that have a format hint.
constexpr int32_t kHintedForms[] = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                    18, 20, 22, 24, 26, 28, 30, 31, 33, 35, 37};

std::u16string upperHalfWidth(std::u16string_view text) {
  std::u16string folded = FoldToHalfWidth(text);
  for (char16_t& c : folded)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return folded;
}

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class StandInServices final : public CompilerServices {
 public:
  explicit StandInServices(const MachineArray& machines) : m_machines(machines) {}

  HRESULT HandleWord(WordContext& word) override { return standin::HandleWord(word); }
  HRESULT PostPass(int, FormulaCompiler&) override { return S_OK; }
  void FillFormHints(FormHintMap& hints) override {
    for (int32_t form : kHintedForms) hints[form] = form;
  }
  bool EvaluateNumber(std::u16string_view text, int32_t form, double& value) override {
    return EvaluateNumberForm(text, form, value);
  }
  bool ThousandsSeparatorsValid(std::u16string_view text) override { return standin::ThousandsSeparatorsValid(text); }
  bool ReadErrorValue(std::u16string_view text, DWORD& code) override { return ReadErrorText(text, code); }
  bool ReadBoolean(std::u16string_view text, bool& value) override { return ReadBooleanText(text, value); }
  void FillRelationMatrix(RelationMatrix& matrix) override { FillStandInRelations(matrix); }
  HRESULT CheckAdjacent(const ExecToken* previous, const ExecToken* current, LONG& status) override {
    return CheckStandInAdjacent(previous, current, status);
  }
  bool ReadReference(std::u16string_view text, ReferenceStyle style, ExecToken** token) override {
    return ReadReferenceText(m_machines, text, style, token);
  }
  bool ReadSheetQualifier(std::u16string_view text, SheetQualifier& qualifier) override {
    return ReadSheetQualifierText(m_machines, text, qualifier);
  }
  bool ReadArrayItem(std::u16string_view text, ExecToken** token) override {
    return ReadArrayItemText(m_machines, text, token);
  }
  bool IsValidArrayConstant(const ExecToken* token) override { return IsValidArrayConstantToken(token); }
  HRESULT RenderFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source,
                        std::u16string& text) override {
    return RenderFormulaTokens(tokens, flags, source, text);
  }
  HRESULT RenderReference(const ExecToken* token, DWORD flags, std::u16string& text) override {
    return RenderReferenceToken(token, flags, text);
  }

 private:
  const MachineArray& m_machines;
};

}  // namespace

bool ParseDecimal(std::u16string_view text, double& value) {
  if (text.empty() || text.size() > 400) return false;
  std::string ascii;
  ascii.reserve(text.size());
  for (char16_t c : text) {
    const bool allowed = isAsciiDigit(c) || c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
    if (!allowed) return false;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.front() == '+' || ascii.front() == '-') return false;
  const char* end = ascii.data() + ascii.size();
  auto [stop, error] = std::from_chars(ascii.data(), end, value);
  return error == std::errc() && stop == end;
}

bool EvaluateNumberForm(std::u16string_view text, int32_t form, double& value) {
  if (form < 1 || form > kLastNumberForm) return false;
  bool negative = false;
  bool percent = false;
  std::u16string number;
  for (char16_t c : text) {
    const bool inExponent = !number.empty() && (number.back() == u'e' || number.back() == u'E');
    if (c == u'(') {
      negative = !negative;
    } else if (c == u')' || c == u'$' || c == kYen) {
      continue;
    } else if (c == u'%') {
      percent = true;
    } else if ((c == u'+' || c == u'-') && inExponent) {
      number.push_back(c);
    } else if (c == u'-') {
      negative = !negative;
    } else if (c == u'+') {
      continue;
    } else if (c == u' ') {
      if (!number.empty() && number.back() != u' ') number.push_back(u' ');
    } else {
      number.push_back(c);
    }
  }
  while (!number.empty() && number.back() == u' ') number.pop_back();

  double magnitude = 0;
  if (form == kFormMixedFraction) {
    const size_t blank = number.find(u' ');
    const size_t slash = number.find(u'/');
    if (blank == std::u16string::npos || slash == std::u16string::npos || slash < blank) return false;
    double whole = 0, numerator = 0, denominator = 0;
    if (!ParseDecimal(std::u16string_view(number).substr(0, blank), whole) ||
        !ParseDecimal(std::u16string_view(number).substr(blank + 1, slash - blank - 1), numerator) ||
        !ParseDecimal(std::u16string_view(number).substr(slash + 1), denominator) || denominator == 0)
      return false;
    magnitude = whole + numerator / denominator;
  } else {
    std::erase(number, u' ');
    if (!ParseDecimal(number, magnitude)) return false;
  }
  if (percent) magnitude /= 100;
  value = negative ? -magnitude : magnitude;
  return true;
}

bool ThousandsSeparatorsValid(std::u16string_view text) {
  const std::u16string folded = FoldToHalfWidth(text);
  bool sawComma = false;
  bool afterComma = false;
  bool inInteger = true;
  int group = 0;
  for (char16_t c : folded) {
    if (isAsciiDigit(c)) {
      ++group;
      continue;
    }
    if (c == u',') {
      if (!inInteger || group == 0) return false;
      if (afterComma ? group != 3 : group > 3) return false;
      sawComma = afterComma = true;
      group = 0;
      continue;
    }
    if (afterComma && group != 3) return false;
    afterComma = false;
    group = 0;
    if (c == u'.' || c == u'e' || c == u'E') inInteger = false;
  }
  if (afterComma && group != 3) return false;
  return sawComma;
}

bool ReadErrorText(std::u16string_view text, DWORD& code) {
  static constexpr std::u16string_view kErrors[] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                                    u"#NAME?", u"#NUM!",   u"#N/A"};
  const std::u16string upper = upperHalfWidth(text);
  for (DWORD i = 0; i < std::size(kErrors); ++i) {
    if (upper == kErrors[i]) {
      code = i + 1;
      return true;
    }
  }
  return false;
}

bool ReadBooleanText(std::u16string_view text, bool& value) {
  const std::u16string upper = upperHalfWidth(text);
  if (upper == u"TRUE" || upper == u"FALSE") {
    value = upper == u"TRUE";
    return true;
  }
  return false;
}

}  // namespace nyxformula::standin

namespace nyxformula {

std::unique_ptr<CompilerServices> CreateCompilerServices(const MachineArray& machines) {
  return std::make_unique<standin::StandInServices>(machines);
}

}  // namespace nyxformula
