#include "sheet/formula/compiler_services.h"

#include "sheet/formula/array_constant.h"
#include "sheet/formula/constant_value.h"
#include "sheet/formula/decompiler.h"
#include "sheet/formula/lexeme_actions.h"
#include "sheet/formula/operand_text.h"
#include "sheet/formula/operand_tokens.h"
#include "sheet/formula/operand_words.h"
#include "sheet/formula/qualifier.h"
#include "sheet/formula/text_helpers.h"
#include "sheet/formula/token_rewriting.h"
#include "sheet/formula/token_tests.h"

namespace nyxformula {
namespace {

// The compiler's services: each operation of the seam is one of the
// compiler's own routines over the compiler's machines.
class Services final : public CompilerServices {
 public:
  explicit Services(const MachineArray& machines) : m_machines(machines) {}

  HRESULT HandleWord(WordContext& word) override { return EmitLexemeTokens(m_machines, word); }

  HRESULT PostPass(int pass, FormulaCompiler& compiler) override {
    switch (pass) {
      case 0: return ResolveBlanks(compiler);
      case 1: return JoinExponentNumbers(compiler);
      case 2: return FoldUnarySigns(compiler);
      case 3: return SeparatorsToUnion(compiler);
      default: return E_INVALIDARG;
    }
  }

  void FillFormHints(FormHintMap& hints) override { BuildConstantKindMap(hints); }
  bool EvaluateConstant(const ScanCursor& record, int32_t& form, double& value) override {
    return SUCCEEDED(ConstantValue(record, &form, &value));
  }
  bool ThousandsSeparatorsValid(std::u16string_view text) override { return IsGroupedNumberText(text); }
  bool ReadErrorValue(std::u16string_view text, DWORD& code) override {
    DWORD kind = 0;
    return MatchErrorConstant(text, kind, code);
  }
  bool ReadBoolean(std::u16string_view text, bool& value) override {
    DWORD kind = 0;
    LONG logical = 0;
    if (!RecognizeBooleanWord(text, kind, logical)) return false;
    value = logical != 0;
    return true;
  }
  void FillRelationMatrix(RelationMatrix& matrix) override { BuildPrecedenceTable(matrix); }
  HRESULT CheckAdjacent(const ExecToken* previous, const ExecToken* current, LONG& status) override {
    return CheckTokenAdjacency(previous, current, status);
  }

  bool ReadReference(std::u16string_view text, ReferenceStyle style, ExecToken** token) override {
    OperandDesc desc;
    const bool read = style == ReferenceStyle::A1 ? RecognizeA1Word(m_machines, text, desc)
                                                  : RecognizeR1C1Word(m_machines, text, desc);
    if (!read) return false;
    if (token == nullptr) return true;
    *token = nullptr;
    if (style == ReferenceStyle::R1C1) desc.flags |= kRefRelative;
    desc.out = token;
    return SUCCEEDED(BuildOperandToken(desc));
  }

  bool ReadSheetQualifier(std::u16string_view text, SheetQualifier& qualifier) override {
    DWORD flags = 0;
    SheetQualifier read;
    if (FAILED(ParseQualifier(m_machines, text, flags, read.book, read.firstSheet, read.lastSheet))) return false;
    read.hasBook = (flags & kRefOtherBook) != 0;
    read.hasSheet = (flags & kRefHasSheet) != 0;
    qualifier = std::move(read);
    return true;
  }

  bool ReadArrayItem(std::u16string_view text, ExecToken** token) override {
    *token = nullptr;
    std::vector<ExecToken*> elements;
    if (FAILED(FillArrayConstant(m_machines, text, elements)) || elements.size() != 1) {
      for (ExecToken* element : elements) DestroyExecToken(element);
      return false;
    }
    *token = elements.front();
    return true;
  }

  bool IsValidArrayConstant(const ExecToken* token) override {
    if (!IsMatrixToken(token)) return false;
    LONG columns = 0, rows = 0;
    if (FAILED(GetMatrixTokenBound(token, &columns, &rows)) || columns <= 0 || rows <= 0) return false;
    for (LONG r = 0; r < rows; ++r) {
      for (LONG c = 0; c < columns; ++c) {
        ExecToken* element = nullptr;
        if (FAILED(GetMatrixTokenElementDirect(token, c, r, &element)) || element == nullptr) return false;
        const DWORD kind = element->header & kTokenTypeMask;
        if (kind != kTokenTypeInt && kind != kTokenTypeDbl && kind != kTokenTypeBool && kind != kTokenTypeStr &&
            kind != kTokenTypeError)
          return false;
      }
    }
    return true;
  }

  HRESULT RenderFormula(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source,
                        std::u16string& text) override {
    text.clear();
    return DecompileTokens(m_machines, tokens, flags, source, text);
  }

  HRESULT RenderReference(const ExecToken* token, DWORD flags, std::u16string& text) override {
    if (!IsExternalRefToken(token)) return E_FAIL;
    return OperandToText(m_machines, token, flags, text);
  }

 private:
  const MachineArray& m_machines;
};

}  // namespace

std::unique_ptr<CompilerServices> CreateCompilerServices(const MachineArray& machines) {
  return std::make_unique<Services>(machines);
}

}  // namespace nyxformula
