#include <cstring>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "sheet/formula/name_checks.h"
#include "sheet/formula/reference_text.h"
#include "sheet/formula/stand_in_services.h"

// The stand-in's renderers: a formula's postfix tokens back into infix text,
// and one external reference into its A1 or R1C1 text with its qualifier.

namespace nyxformula::standin {
namespace {

LONG wordAt(const ExecToken* token, size_t offset) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const char*>(token) + offset, sizeof(value));
  return value;
}

const OLECHAR* textAt(const ExecToken* token, size_t offset) {
  BSTR text = nullptr;
  std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof(text));
  return text;
}

std::u16string qualifierText(const ExecToken* token, DWORD flags) {
  const OLECHAR* book = textAt(token, kFxRefBookName);
  const OLECHAR* first = textAt(token, kFxRefBeginSheet);
  const OLECHAR* last = textAt(token, kFxRefEndSheet);
  const bool name = (flags & kRefKindMask) == kRefKindName;
  std::u16string text;
  bool quote = false;
  if ((flags & kRefOtherBook) != 0 && book != nullptr) {
    text += u"[" + std::u16string(book) + u"]";
    quote = !UnquotedSheetName(book);
  }
  if ((flags & kRefHasSheet) != 0 && first != nullptr) {
    text += first;
    quote = quote || !UnquotedSheetName(first);
    if (!name && last != nullptr && std::u16string_view(last) != first) {
      text += u":";
      text += last;
      quote = quote || !UnquotedSheetName(last);
    }
  }
  if (text.empty()) return text;
  if (!quote) return text + u"!";
  std::u16string quoted = u"'";
  for (char16_t c : text) {
    quoted.push_back(c);
    if (c == u'\'') quoted.push_back(c);
  }
  return quoted + u"'!";
}

std::u16string doubleText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

HRESULT operandText(const ExecToken* token, DWORD flags, std::u16string& text);

HRESULT matrixText(const ExecToken* token, DWORD flags, std::u16string& text) {
  LONG columns = 0, rows = 0;
  HRESULT hr = GetMatrixTokenBound(token, &columns, &rows);
  if (FAILED(hr)) return hr;
  text = u"{";
  for (LONG r = 0; r < rows; ++r) {
    if (r > 0) text += u";";
    for (LONG c = 0; c < columns; ++c) {
      if (c > 0) text += u",";
      ExecToken* element = nullptr;
      std::u16string item;
      if (FAILED(hr = GetMatrixTokenElementDirect(token, c, r, &element)) ||
          FAILED(hr = operandText(element, flags, item)))
        return hr;
      text += item;
    }
  }
  text += u"}";
  return S_OK;
}

HRESULT operandText(const ExecToken* token, DWORD flags, std::u16string& text) {
  switch (KindOf(token)) {
    case kTokenTypeDbl: {
      double value = 0;
      GetDblTokenValue(token, &value);
      text = doubleText(value);
      return S_OK;
    }
    case kTokenTypeStr: {
      const OLECHAR* value = textAt(token, kTokenBody);
      text = u"\"";
      for (const OLECHAR* p = value; p != nullptr && *p != 0; ++p) {
        text.push_back(*p);
        if (*p == u'"') text.push_back(*p);
      }
      text += u"\"";
      return S_OK;
    }
    case kTokenTypeInt:
    case kTokenTypeBool:
    case kTokenTypeError: {
      BSTR value = nullptr;
      const HRESULT hr = TokenToText(token, &value);
      if (FAILED(hr)) return hr;
      text = value != nullptr ? value : u"";
      SysFreeString(value);
      return S_OK;
    }
    case kTokenTypeFxRef: return RenderReferenceToken(token, flags, text);
    case kTokenTypeMatrix: return matrixText(token, flags, text);
    default: return E_FAIL;
  }
}

// Operator symbols by the low byte of the code.
std::u16string_view binarySymbol(DWORD code) {
  static constexpr std::u16string_view kSymbols[] = {u"+", u"-", u"*", u"/", u"^",  u"&", u"<", u"<=",
                                                     u">", u">=", u"=", u"<>", u" ", u",", u":"};
  const DWORD low = code & 0xFF;
  return low < std::size(kSymbols) ? kSymbols[low] : std::u16string_view{};
}

}  // namespace

HRESULT RenderReferenceToken(const ExecToken* token, DWORD compilerFlags, std::u16string& text) {
  if (!IsExternalReference(token)) return E_FAIL;
  const DWORD flags = token->header & kTokenPayloadMask;
  std::u16string out = qualifierText(token, flags);
  if ((flags & kRefKindMask) == kRefKindName) {
    const OLECHAR* name = textAt(token, kFxRefEndSheet);
    if (name == nullptr) return E_FAIL;
    text = out + name;
    return S_OK;
  }
  const bool r1c1 = (compilerFlags & kFormulaFlagR1C1) != 0;
  const bool area = (flags & kRefKindMask) == kRefKindArea;
  std::u16string part;
  const HRESULT hr = area ? (r1c1 ? AreaRefToR1C1Text(token, part) : AreaRefToA1Text(token, part))
                          : (r1c1 ? CellRefToR1C1Text(token, part) : CellRefToA1Text(token, part));
  if (FAILED(hr)) return hr;
  out += part;
  text = std::move(out);
  return S_OK;
}

HRESULT RenderFormulaTokens(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source,
                            std::u16string& text) {
  if (tokens == nullptr) return E_INVALIDARG;
  LONG count = 0;
  HRESULT hr = tokens->GetCount(&count);
  if (FAILED(hr)) return hr;
  std::vector<std::u16string> stack;
  auto popArguments = [&stack](LONG n, std::u16string& joined) {
    if (n < 0 || static_cast<size_t>(n) > stack.size()) return false;
    for (size_t i = stack.size() - static_cast<size_t>(n); i < stack.size(); ++i) {
      if (i > stack.size() - static_cast<size_t>(n)) joined += u",";
      joined += stack[i];
    }
    stack.resize(stack.size() - static_cast<size_t>(n));
    return true;
  };
  for (LONG i = 0; i < count; ++i) {
    ExecToken* token = nullptr;
    if (FAILED(hr = tokens->GetToken(i, &token))) return hr;
    const DWORD kind = KindOf(token);
    if (kind == kTokenTypeOpt) {
      const DWORD code = OperatorCodeOf(token);
      if (IsUnaryOperatorCode(code)) {
        if (stack.empty()) return E_FAIL;
        if (code == 0) stack.back() = u"+" + stack.back();
        else if (code == 1) stack.back() = u"-" + stack.back();
        else if (code == 2) stack.back() += u"%";
        else return E_FAIL;
        continue;
      }
      const std::u16string_view symbol = binarySymbol(code);
      if (stack.size() < 2 || symbol.empty()) return E_FAIL;
      std::u16string right = std::move(stack.back());
      stack.pop_back();
      stack.back() += std::u16string(symbol) + right;
    } else if (kind == kTokenTypeProp) {
      const LONG code = PropCodeOf(token);
      if (code == kPropMissingArgument) {
        stack.emplace_back();
      } else if (code == kPropParentheses) {
        if (stack.empty()) return E_FAIL;
        stack.back() = u"(" + stack.back() + u")";
      } else {
        return E_FAIL;
      }
    } else if (kind == kTokenTypeReserved || kind == kTokenTypeFunction) {
      std::u16string name;
      LONG arguments = 0;
      if (kind == kTokenTypeReserved) {
        const OLECHAR* called = textAt(token, kReservedString3);
        if (called == nullptr) return E_FAIL;
        name = called;
        arguments = wordAt(token, kReservedWord);
      } else {
        const OLECHAR* called = nullptr;
        const void* descriptor = nullptr;
        if (source == nullptr) return E_FAIL;
        if (FAILED(hr = source->QueryFunctionName(wordAt(token, kTokenBody), &called, &descriptor))) return hr;
        if (called == nullptr) return E_FAIL;
        name = called;
        arguments = static_cast<LONG>(token->header & 0xFF);
      }
      std::u16string joined;
      if (!popArguments(arguments, joined)) return E_FAIL;
      stack.push_back(name + u"(" + joined + u")");
    } else {
      std::u16string operand;
      if (FAILED(hr = operandText(token, flags, operand))) return hr;
      stack.push_back(std::move(operand));
    }
  }
  if (stack.size() > 1) return E_FAIL;
  text = stack.empty() ? std::u16string() : std::move(stack.back());
  return S_OK;
}

}  // namespace nyxformula::standin
