#include "sheet/formula/postfix_order.h"

#include <cstring>
#include <string>
#include <vector>

#include "sheet/formula/half_width_fold.h"

// Invariants of one ordering run:
//  1. The operator stack holds indexes into the compiler's token list; the
//     list owns those tokens throughout, the sink only borrows them.
//  2. The operand stack keeps what the checks need of an operand (its
//     argument class, missing argument or call result) rather than the
//     token, so nothing dangles whatever the sink does with a token.
//  3. At most kMaxCallLevels argument counters are open; the top one counts
//     the arguments of the innermost call being read.

namespace nyxformula {
namespace {

struct OperandEntry {
  DWORD argumentClass = 0;
  bool missing = false;
  bool callResult = false;
};

const OLECHAR* reservedText(const ExecToken* token, size_t offset) {
  BSTR text = nullptr;
  std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof(text));
  return text;
}

// Trailing classes whose mask marks them as optional, counted from the last
// one back and stopping at lowest.
LONG trailingOptional(const NYXCallDescription& description, LONG lowest) {
  LONG count = 0;
  for (LONG i = description.classCount - 1; i >= lowest; --i) {
    if ((description.classMasks[i] & kClassMayBeLeftOut) == 0) break;
    ++count;
  }
  return count;
}

class Orderer {
 public:
  Orderer(FormulaCompiler& compiler, CompilerServices& services, INYX_CompileSink* sink)
      : m_tokens(compiler.Tokens()), m_relations(compiler.Relations()), m_status(compiler.Status()),
        m_services(services), m_sink(sink) {}

  HRESULT run() {
    size_t failedAt = m_tokens.size();
    HRESULT hr = S_OK;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
      hr = step(i);
      if (FAILED(hr)) {
        failedAt = i;
        break;
      }
    }
    if (FAILED(hr) && m_status == kCompileOk) recover(failedAt);
    return hr;
  }

 private:
  HRESULT step(size_t i) {
    ExecToken* t = m_tokens[i];
    if (i > 0) {
      const HRESULT hr = m_services.CheckAdjacent(m_tokens[i - 1], t, m_status);
      if (FAILED(hr)) return hr;
    }
    const TokenRole role = RoleOf(t);
    if (role == TokenRole::Operand) {
      const HRESULT hr = m_sink->AddToken(t);
      if (FAILED(hr)) return hr;
      pushOperand({ArgumentClassOf(t), PropCodeOf(t) == static_cast<LONG>(kPropMissingArgument),
                   PropCodeOf(t) == static_cast<LONG>(kPropCallResult)});
      return S_OK;
    }
    if (m_operators.empty()) return shift(i);
    for (;;) {
      ExecToken* top = m_tokens[m_operators.back()];
      if (RoleOf(top) == TokenRole::Boundary && role == TokenRole::Boundary)
        return (m_operands.size() == 1 && m_operators.size() == 1) ? S_OK : E_FAIL;
      const int row = RelationIndex(top);
      const int column = RelationIndex(t);
      if (row < 0 || column < 0) return E_FAIL;
      switch (m_relations[static_cast<size_t>(row)][static_cast<size_t>(column)]) {
        case kRelationShift:
          return role == TokenRole::Separator ? S_OK : shift(i);
        case kRelationReduce: {
          if (RoleOf(top) != TokenRole::Operator) return E_FAIL;
          HRESULT hr = reduce(IsUnaryOperatorCode(OperatorCodeOf(top)) ? 1 : 2, nullptr);
          if (FAILED(hr)) return hr;
          if (FAILED(hr = m_sink->AddToken(top))) return hr;
          m_operators.pop_back();
          continue;  // t meets the new top
        }
        case kRelationMatch:
          if (RoleOf(top) == TokenRole::OpenParen && role == TokenRole::CloseParen) return closeParentheses();
          if (RoleOf(top) == TokenRole::Call && role == TokenRole::CloseParen) {
            const HRESULT hr = completeCall(top);
            if (FAILED(hr)) m_status = kCompileCall;
            return hr;
          }
          return E_FAIL;
        default:
          return E_FAIL;
      }
    }
  }

  void pushOperand(OperandEntry entry) {
    m_operands.push_back(entry);
    if (!m_counters.empty()) ++m_counters.back();
  }

  HRESULT shift(size_t i) {
    if (RoleOf(m_tokens[i]) == TokenRole::Call) {
      if (m_counters.size() >= kMaxCallLevels) return E_FAIL;
      if (!m_counters.empty()) ++m_counters.back();
      m_counters.push_back(0);
    }
    m_operators.push_back(i);
    return S_OK;
  }

  HRESULT closeParentheses() {
    ExecToken* marker = nullptr;
    HRESULT hr = CreatePropToken(kPropParentheses, &marker);
    if (FAILED(hr)) return hr;
    hr = m_sink->AddToken(marker);
    DestroyExecToken(marker);
    if (FAILED(hr)) return hr;
    m_operators.pop_back();
    return S_OK;
  }

  bool admitted(const OperandEntry& operand, const NYXCallDescription& description, LONG argument) const {
    if (operand.callResult) return true;
    if (description.classCount <= 0) return false;
    const DWORD mask = description.classMasks[std::min(argument, description.classCount - 1)];
    if (operand.missing) return (mask & kClassAdmitsMissing) != 0;
    return operand.argumentClass != 0 && (operand.argumentClass & ~mask) == 0;
  }

  HRESULT reduce(LONG count, const NYXCallDescription* description) {
    if (count < 0 || m_operands.size() < static_cast<size_t>(count)) return E_FAIL;
    for (LONG i = count - 1; i >= 0; --i) {
      if (!m_counters.empty()) {
        if (m_counters.back() <= 0) return E_FAIL;
        --m_counters.back();
      }
      if (description != nullptr && !admitted(m_operands.back(), *description, i)) return E_FAIL;
      m_operands.pop_back();
    }
    pushOperand({0, false, true});
    return S_OK;
  }

  HRESULT completeCall(ExecToken* call) {
    if (m_counters.empty()) return E_FAIL;
    const OLECHAR* book = reservedText(call, kReservedString1);
    const OLECHAR* sheet = reservedText(call, kReservedString2);
    const OLECHAR* name = reservedText(call, kReservedString3);
    const std::u16string folded = FoldToHalfWidth(name != nullptr ? std::u16string_view(name) : std::u16string_view());
    const NYXCallDescription* description = nullptr;
    HRESULT hr = m_sink->CheckCallName(book, nullptr, folded.c_str(), &description);
    if (FAILED(hr)) return hr;
    if (description == nullptr || (description->classCount > 0 && description->classMasks == nullptr))
      return E_FAIL;

    const LONG count = m_counters.back();
    ExecToken* resolved = nullptr;
    if (FAILED(hr = CreateReservedToken(0, &resolved))) return hr;
    if (FAILED(hr = _AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<char*>(resolved) + kReservedString1), book)) ||
        FAILED(hr = _AssignBSTR(reinterpret_cast<BSTR*>(reinterpret_cast<char*>(resolved) + kReservedString2), sheet)) ||
        FAILED(hr = SetReservedTokenStr(resolved, folded.c_str()))) {
      DestroyExecToken(resolved);
      return hr;
    }
    std::memcpy(reinterpret_cast<char*>(resolved) + kReservedWord, &count, sizeof(count));
    hr = m_sink->AddToken(resolved);
    DestroyExecToken(resolved);
    if (FAILED(hr)) return hr;

    m_operators.pop_back();
    if (!ArgumentCountAdmitted(*description, count)) return E_FAIL;
    if (FAILED(hr = reduce(count, description))) return hr;
    m_counters.pop_back();
    return S_OK;
  }

  void recover(size_t failedAt) {
    m_status = kCompileSyntax;
    for (size_t i = failedAt; i < m_tokens.size(); ++i) {
      if (RoleOf(m_tokens[i]) == TokenRole::CloseParen) {
        m_status = kCompileParentheses;
        return;
      }
    }
    while (!m_operators.empty() && RoleOf(m_tokens[m_operators.back()]) != TokenRole::OpenParen)
      m_operators.pop_back();
    if (!m_operators.empty()) m_status = kCompileParentheses;
  }

  const std::vector<ExecToken*>& m_tokens;
  const RelationMatrix& m_relations;
  LONG& m_status;
  CompilerServices& m_services;
  INYX_CompileSink* m_sink;
  std::vector<size_t> m_operators;
  std::vector<OperandEntry> m_operands;
  std::vector<LONG> m_counters;
};

}  // namespace

bool ArgumentCountAdmitted(const NYXCallDescription& description, LONG count) {
  const bool repeats = (description.flags & 0x1) != 0;
  if (repeats && (description.flags & 0x8) != 0 && count == 0) return true;
  const LONG classes = description.classCount;
  LONG minimum = 0, maximum = 0;
  if (!repeats) {
    maximum = classes;
    minimum = classes - trailingOptional(description, 0);
  } else {
    maximum = classes + description.repeatMaximum - 1;
    minimum = description.repeatMinimum != 0 ? description.repeatMinimum + classes - 1
                                             : classes - 1 - trailingOptional(description, 1);
  }
  return minimum <= count && count <= maximum;
}

HRESULT Order(FormulaCompiler& compiler, CompilerServices& services, INYX_CompileSink* sink) {
  if (sink == nullptr) return E_POINTER;
  try {
    return Orderer(compiler, services, sink).run();
  } catch (const std::bad_alloc&) {
    if (compiler.Status() == kCompileOk) compiler.Status() = kCompileSyntax;
    return E_OUTOFMEMORY;
  }
}

}  // namespace nyxformula
