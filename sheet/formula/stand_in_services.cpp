#include "sheet/formula/stand_in_services.h"

#include <charconv>
#include <string>

#include "sheet/formula/constant_value.h"
#include "sheet/formula/half_width_fold.h"
#include "sheet/formula/text_helpers.h"

namespace nyxformula::standin {
namespace {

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
  void FillFormHints(FormHintMap& hints) override { BuildConstantKindMap(hints); }
  bool EvaluateConstant(const ScanCursor& record, int32_t& form, double& value) override {
    return SUCCEEDED(ConstantValue(record, &form, &value));
  }
  bool ThousandsSeparatorsValid(std::u16string_view text) override { return IsGroupedNumberText(text); }
  bool ReadErrorValue(std::u16string_view text, DWORD& code) override { return ErrorTextToCode(text, code); }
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
