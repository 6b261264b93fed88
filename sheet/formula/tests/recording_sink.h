#pragma once

// A compile sink that records every call, for the recogniser and scanner tests.

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "sheet/formula.h"

namespace nyxformula::testing {

struct SinkCall {
  std::string method;
  LONG hint = 0;
  double number = 0;
  std::u16string text;
  DWORD code = 0;
};

// A short text for a token the sink received: "1.5", "op:4098", "prop:8",
// "call:SUM/2", "blank", "mantissa:1.5e", "ref", "name:Rate", "bool:1", "str:a", "err:7", "matrix".
inline std::string describeToken(const ExecToken* token) {
  auto narrow = [](const OLECHAR* text) {
    std::string out;
    for (const OLECHAR* p = text; p != nullptr && *p != 0; ++p) out.push_back(static_cast<char>(*p));
    return out;
  };
  auto textAt = [token](size_t offset) {
    BSTR text = nullptr;
    std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof(text));
    return text;
  };
  switch (token->header & kTokenTypeMask) {
    case kTokenTypeInt: {
      LONG value = 0;
      GetIntTokenValue(token, &value);
      return std::to_string(value);
    }
    case kTokenTypeDbl: {
      double value = 0;
      GetDblTokenValue(token, &value);
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%g", value);
      return buffer;
    }
    case kTokenTypeOpt: return "op:" + std::to_string(token->header & 0xFFFF);
    case kTokenTypeProp: return "prop:" + std::to_string(token->header & 0xFF);
    case kTokenTypeReserved: {
      if ((token->header & 0xFF) == 1) return "blank";
      if ((token->header & 0xFF) == 2) return "mantissa:" + narrow(textAt(kReservedString3));
      LONG count = 0;
      std::memcpy(&count, reinterpret_cast<const char*>(token) + kReservedWord, sizeof(count));
      return "call:" + narrow(textAt(kReservedString3)) + "/" + std::to_string(count);
    }
    case kTokenTypeFxRef:
      if ((token->header & kRefKindMask) == kRefKindName) return "name:" + narrow(textAt(kFxRefEndSheet));
      return "ref";
    case kTokenTypeBool: return "bool:" + std::to_string(token->header & 1);
    case kTokenTypeStr: return "str:" + narrow(textAt(kTokenBody));
    case kTokenTypeError: return "err:" + std::to_string(token->header & 0xFFFF);
    case kTokenTypeMatrix: return "matrix";
    default: return "?";
  }
}

class RecordingSink final : public INYX_CompileSink {
 public:
  std::vector<SinkCall> calls;
  LONG lastStatus = -1;
  int statusCalls = 0;
  std::vector<LONG> statuses;
  std::vector<std::string> tokens;  // what AddToken received, in order
  // Descriptions CheckCallName answers by function name; others fail.
  std::map<std::u16string, NYXCallDescription> functions;
  std::vector<std::u16string> checkedNames;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetDouble(LONG hint, double value) override {
    calls.push_back({"SetDouble", hint, value, {}, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetString(LONG hint, const OLECHAR* text) override {
    calls.push_back({"SetString", hint, 0, text, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetError(LONG hint, DWORD code) override {
    calls.push_back({"SetError", hint, 0, {}, code});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBoolean(LONG hint, BOOL value) override {
    calls.push_back({"SetBoolean", hint, 0, {}, static_cast<DWORD>(value)});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetFormula() override {
    calls.push_back({"SetFormula", 0, 0, {}, 0});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetStatus(const LONG* status) override {
    lastStatus = *status;
    statuses.push_back(*status);
    ++statusCalls;
    return S_OK;
  }
  // The token is borrowed: only its description is kept.
  HRESULT STDMETHODCALLTYPE AddToken(ExecToken* token) override {
    tokens.push_back(describeToken(token));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE* valid) override {
    *valid = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR*, const OLECHAR*, const OLECHAR* name,
                                          const NYXCallDescription** description) override {
    checkedNames.push_back(name != nullptr ? name : u"");
    auto found = functions.find(checkedNames.back());
    if (found == functions.end()) return E_FAIL;
    *description = &found->second;
    return S_OK;
  }
};

// A compile sink that keeps a copy of every token in a list of its own, as
// the core's sink does, and the last status; every function it is asked
// about takes up to 30 arguments of any class.
class CopyingSink final : public INYX_CompileSink {
 public:
  CopyingSink() { CreateExecTokenVector(1, &list); }
  ~CopyingSink() { list->Release(); }
  IExecTokenVector* list = nullptr;
  LONG status = -1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override { return *object = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetDouble(LONG, double) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetString(LONG, const OLECHAR*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetError(LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetBoolean(LONG, BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFormula() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetStatus(const LONG* value) override { return status = *value, S_OK; }
  HRESULT STDMETHODCALLTYPE AddToken(ExecToken* token) override {
    ExecToken* copy = nullptr;
    HRESULT hr = CloneExecToken(token, &copy);
    return FAILED(hr) ? hr : list->AppendToken(copy);
  }
  HRESULT STDMETHODCALLTYPE IsValidCell(LONG, LONG, BYTE* valid) override { return *valid = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE CheckCallName(const OLECHAR*, const OLECHAR*, const OLECHAR*,
                                          const NYXCallDescription** description) override {
    static const DWORD masks[] = {0x7FFFF};
    static const NYXCallDescription any{0x1 | 0x8, 1, masks, 0, 30};
    *description = &any;
    return S_OK;
  }
  LONG count() const {
    LONG n = 0;
    list->GetCount(&n);
    return n;
  }
  ExecToken* at(LONG i) const {
    ExecToken* token = nullptr;
    list->GetToken(i, &token);
    return token;
  }
};

}  // namespace nyxformula::testing
