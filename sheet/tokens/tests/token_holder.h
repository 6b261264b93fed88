#pragma once

// Test helpers: owning holders for tokens, BSTRs and counted objects.

#include <memory>
#include <string>

#include "nyxalgo.h"

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

struct BstrDeleter {
  void operator()(OLECHAR* text) const { SysFreeString(text); }
};
using BstrPtr = std::unique_ptr<OLECHAR, BstrDeleter>;

inline std::u16string textOf(BSTR text) { return text == nullptr ? u"" : std::u16string(text, SysStringLen(text)); }

inline TokenPtr makeInt(LONG v) {
  ExecToken* t = nullptr;
  CreateIntToken(v, &t);
  return TokenPtr(t);
}
inline TokenPtr makeDbl(double v) {
  ExecToken* t = nullptr;
  CreateDblToken(v, &t);
  return TokenPtr(t);
}
inline TokenPtr makeStr(const char16_t* s) {
  ExecToken* t = nullptr;
  CreateStrToken(s, &t);
  return TokenPtr(t);
}
inline TokenPtr makeStRef(DWORD flags) {
  ExecToken* t = nullptr;
  CreateStRefToken(flags, &t);
  return TokenPtr(t);
}

template <class T>
struct ReleaseDeleter {
  void operator()(T* object) const {
    if (object != nullptr) object->Release();
  }
};
template <class T>
using ComHolder = std::unique_ptr<T, ReleaseDeleter<T>>;
