#include "sheet/formula/decompiler.h"

#include <cstring>
#include <iterator>

#include "sheet/formula/operand_text.h"
#include "sheet/formula/token_fields.h"
#include "sheet/formula/token_tests.h"

namespace nyxformula {
namespace {

// Pops count texts and joins them with "," in the order they were written.
bool popArguments(std::vector<std::u16string>& stack, LONG count, std::u16string& joined) {
  if (count < 0 || static_cast<size_t>(count) > stack.size()) return false;
  const size_t first = stack.size() - static_cast<size_t>(count);
  for (size_t i = first; i < stack.size(); ++i) {
    if (i > first) joined += u',';
    joined += stack[i];
  }
  stack.resize(first);
  return true;
}

HRESULT pushCall(std::vector<std::u16string>& stack, std::u16string head, LONG count) {
  std::u16string arguments;
  if (!popArguments(stack, count, arguments)) return E_FAIL;
  stack.push_back(std::move(head) + u"(" + arguments + u")");
  return S_OK;
}

}  // namespace

HRESULT ApplyTokenToTextStack(const ExecToken* token, std::vector<std::u16string>& stack,
                              INYX_FormulaTextSource* source) {
  DWORD kind = 0;
  HRESULT hr = GetExecTokenMajorType(token, &kind);
  if (FAILED(hr)) return hr;
  switch (kind) {
    case kTokenTypeOpt: {
      DWORD code = 0;
      if (FAILED(hr = GetOptTokenCode(token, &code))) return hr;
      const DWORD low = code & 0xFF;
      if ((code & 0xF000) == 0) {
        if (stack.empty()) return E_FAIL;
        std::u16string& x = stack.back();
        switch (low) {
          case 0: x.insert(0, 1, u'+'); return S_OK;
          case 1: x.insert(0, 1, u'-'); return S_OK;
          case 2: x += u'%'; return S_OK;
          default: return E_FAIL;
        }
      }
      static constexpr std::u16string_view kBinary[] = {u"+", u"-", u"*", u"/", u"^",  u"&", u"<", u"<=",
                                                        u">", u">=", u"=", u"<>", u" ", u",", u":"};
      if ((code & 0xF000) != 0x1000 || low >= std::size(kBinary) || stack.size() < 2) return E_FAIL;
      std::u16string right = std::move(stack.back());
      stack.pop_back();
      stack.back() += kBinary[low];
      stack.back() += right;
      return S_OK;
    }
    case kTokenTypeFunction: {
      if (source == nullptr) return E_FAIL;
      const OLECHAR* name = nullptr;
      const void* descriptor = nullptr;
      if (FAILED(hr = source->QueryFunctionName(TokenWord(token, kTokenBody), &name, &descriptor))) return hr;
      return pushCall(stack, name != nullptr ? name : u"", static_cast<LONG>(token->header & 0xFF));
    }
    case kTokenTypeProp: {
      DWORD code = 0;
      if (FAILED(hr = GetPropTokenCode(token, &code))) return hr;
      if (code != kPropParentheses || stack.empty()) return E_FAIL;
      stack.back() = u"(" + stack.back() + u")";
      return S_OK;
    }
    case kTokenTypeReserved: {
      if (!IsCallToken(token)) return E_FAIL;
      const OLECHAR* book = TokenText(token, kReservedString1);
      const OLECHAR* sheet = TokenText(token, kReservedString2);
      const OLECHAR* name = TokenText(token, kReservedString3);
      const bool hasBook = book != nullptr && *book != 0;
      const bool hasSheet = sheet != nullptr && *sheet != 0;
      std::u16string head;
      if (hasBook && hasSheet)
        head = u"[" + std::u16string(book) + u"]" + sheet + u"!";
      else if (hasBook)
        head = std::u16string(book) + u"!";
      else if (hasSheet)
        head = std::u16string(sheet) + u"!";
      if (name != nullptr) head += name;
      return pushCall(stack, std::move(head), TokenWord(token, kReservedWord));
    }
    default:
      return E_FAIL;
  }
}

HRESULT DecompileTokens(const MachineArray& machines, IExecTokenVector* tokens, DWORD notation,
                        INYX_FormulaTextSource* source, std::u16string& out) {
  if (tokens == nullptr) return E_INVALIDARG;
  LONG count = 0;
  HRESULT hr = tokens->GetCount(&count);
  if (FAILED(hr)) return hr;
  std::vector<std::u16string> stack;
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (FAILED(hr = tokens->GetToken(i, &token))) return hr;
    if (IsOperandToken(token)) {
      std::u16string text;
      if (FAILED(hr = OperandToText(machines, token, notation, text))) return hr;
      stack.push_back(std::move(text));
    } else if (FAILED(hr = ApplyTokenToTextStack(token, stack, source))) {
      return hr;
    }
  }
  if (stack.size() != 1) return E_FAIL;
  out += stack.back();
  return S_OK;
}

}  // namespace nyxformula
