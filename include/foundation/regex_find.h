#pragma once

// Regular-expression find over a caller's text, read in place through the
// caller's cursor (IQCharStream). Perl syntax, case-sensitive; matches come in
// increasing order without overlap, empty matches once per position.
//
// The wide service reads UTF-16 units (a surrogate pair counts two), the
// narrow one bytes. Positions count from where the stream stood at Init (0).

#include "platform/base/unknown.h"

// The caller's cursor over its text. The find service never moves the stream
// given to Init: it reads at the cursor's place and moves clones.
struct IQCharStream : IUnknown {
  // Moves by count characters (the service passes 1 or -1).
  virtual HRESULT STDMETHODCALLTYPE Skip(LONG count) = 0;
  // Copies count characters (units of the service's width) at the current
  // place into buffer without moving; S_OK when characters were delivered,
  // anything else where the text ends.
  virtual HRESULT STDMETHODCALLTYPE Peek(ULONG count, void* buffer, ULONG* fetched) = 0;
  // A new stream at the same place, with one reference for the caller.
  virtual HRESULT STDMETHODCALLTYPE Clone(IQCharStream** clone) = 0;

 protected:
  ~IQCharStream() = default;
};

struct RegexFindResult {
  LONG posBegin;  // first character of the match
  LONG posEnd;    // just past the match
};

// Streams standing at the ends of a match. They are lent: valid until the
// next Init or the find object's release; neither move nor release them.
struct RegexFindIterResult {
  IQCharStream* posBegin;
  IQCharStream* posEnd;
};

// Operations after IUnknown, in slot order: Init, Next, NextByIter.
// QueryInterface answers E_NOTIMPL for every identifier.
template <typename CharT>
struct IQRegexFindT : IUnknown {
  // Compiles the zero-terminated pattern and starts a search over stream from
  // its current place up to position limit (a negative limit: to the end of
  // the stream's text). reserved has no effect. S_OK; E_INVALIDARG for a null
  // stream or pattern or a pattern the engine rejects (the previous search
  // then goes on unchanged); E_FAIL when compiling fails otherwise;
  // E_UNEXPECTED when the first search fails (the search is then over).
  virtual HRESULT STDMETHODCALLTYPE Init(const CharT* pattern, IQCharStream* stream, LONG limit, LONG reserved) = 0;
  // S_OK with the record filled, S_FALSE when no match is left (record
  // untouched), E_ACCESSDENIED before a stream was given, E_POINTER for a
  // null record, E_FAIL when the engine fails while looking for the
  // following match (the search is then over).
  virtual HRESULT STDMETHODCALLTYPE Next(RegexFindResult* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE NextByIter(RegexFindIterResult* result) = 0;

 protected:
  ~IQRegexFindT() = default;
};
using IQRegexFind = IQRegexFindT<WCHAR>;
using IQRegexFindA = IQRegexFindT<char>;

// A new find object with one reference: S_OK, E_OUTOFMEMORY (null stored),
// E_POINTER for a null out pointer. The Direct forms are the same operation.
QZ_EXPORT HRESULT _XCreateRegexFind(IQRegexFind** find);
QZ_EXPORT HRESULT _XCreateDirectRegexFind(IQRegexFind** find);
QZ_EXPORT HRESULT _XCreateRegexFindA(IQRegexFindA** find);
QZ_EXPORT HRESULT _XCreateDirectRegexFindA(IQRegexFindA** find);
// Does nothing.
QZ_EXPORT void _XRegexFindPerformance();
