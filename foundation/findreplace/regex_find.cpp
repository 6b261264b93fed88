#include "foundation/regex_find.h"

#include <boost/regex.hpp>

#include <locale>
#include <new>
#include <string>
#include <vector>

#include "foundation/findreplace/direct_iterator.h"
#include "foundation/findreplace/trace_scope.h"

// The find object over one character type.
//
// Invariants:
//  1. m_regMatch refers to m_destStream and to the clones in m_cont; it is
//     reset to the end of the sequence before either is released.
//  2. m_regExp changes only when a new pattern compiled; a rejected pattern
//     leaves the expression and the running sequence as they were.
//  3. Every engine or stream failure is caught at the interface: Init answers
//     E_INVALIDARG, E_FAIL or E_UNEXPECTED, Next and NextByIter E_FAIL, and a
//     failed search ends its sequence.
namespace qjv {
namespace {

// The wide service runs the engine on wchar_t holding zero-extended UTF-16
// units, with a UTF-8 locale so that \w and the classes cover all scripts.
template <typename CharT>
struct EngineFor {
  using type = char;
};
template <>
struct EngineFor<WCHAR> {
  using type = wchar_t;
};

const std::locale& searchLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

template <typename CharT>
class QRegexFindTempl final : public IQRegexFindT<CharT> {
 public:
  using EngineChar = typename EngineFor<CharT>::type;
  using Iterator = DirectIterator<EngineChar>;
  using Regex = boost::basic_regex<EngineChar>;
  using MatchIterator = boost::regex_iterator<Iterator, EngineChar>;

  QRegexFindTempl() = default;
  QRegexFindTempl(const QRegexFindTempl&) = delete;
  QRegexFindTempl& operator=(const QRegexFindTempl&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++_refCount); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG count = --_refCount;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE Init(const CharT* pattern, IQCharStream* stream, LONG limit, LONG) override {
    TraceFunction trace("QRegexFindTempl::Init - 96");
    if (stream == nullptr || pattern == nullptr) return E_INVALIDARG;
    Regex compiled;
    try {
      TraceCall call("_regExp.assign(regExpPattern);", 103);
      std::basic_string<EngineChar> text;
      for (const CharT* p = pattern; *p != 0; ++p) text += static_cast<EngineChar>(*p);
      compiled.imbue(searchLocale());
      compiled.assign(text, boost::regex_constants::perl);
    } catch (const boost::regex_error&) {
      return E_INVALIDARG;
    } catch (...) {
      return E_FAIL;
    }
    try {
      _regMatch = MatchIterator();  // invariant 1
      stream->AddRef();
      if (_destStream != nullptr) _destStream->Release();
      _destStream = stream;
      releaseClones();
      _regExp.swap(compiled);
      TraceCall call(
          "_regMatch = regex_iterator( iterator(pDestStream, 0, &_cont), iterator(pDestStream, celtLimit, &_cont), "
          "_regExp);",
          127);
      _regMatch = MatchIterator(Iterator(stream, 0, &_cont), Iterator(stream, limit, &_cont), _regExp);
    } catch (...) {
      _regMatch = MatchIterator();
      return E_UNEXPECTED;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Next(RegexFindResult* result) override {
    TraceFunction trace("QRegexFindTempl::Next - 156");
    if (_destStream == nullptr) return E_ACCESSDENIED;
    if (result == nullptr) return E_POINTER;
    if (_regMatch == MatchIterator()) return S_FALSE;
    try {
      const auto& match = *_regMatch;
      {
        TraceCall call("pResult->posBegin = result.prefix().second.position();", 168);
        result->posBegin = match[0].first.position();
      }
      {
        TraceCall call("pResult->posEnd = result.suffix().first.position();", 170);
        result->posEnd = match[0].second.position();
      }
      advance(172);
    } catch (...) {
      _regMatch = MatchIterator();
      return E_FAIL;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE NextByIter(RegexFindIterResult* result) override {
    TraceFunction trace("QRegexFindTempl::NextByIter - 196");
    if (_destStream == nullptr) return E_ACCESSDENIED;
    if (result == nullptr) return E_POINTER;
    if (_regMatch == MatchIterator()) return S_FALSE;
    try {
      const boost::match_results<Iterator> match = *_regMatch;
      {
        TraceCall call("pResult->posBegin = result.prefix().second.get_iter();", 208);
        result->posBegin = match[0].first.get_iter();
      }
      {
        TraceCall call("pResult->posEnd = result.suffix().first.get_iter();", 210);
        result->posEnd = match[0].second.get_iter();
      }
      advance(212);
    } catch (...) {
      _regMatch = MatchIterator();
      return E_FAIL;
    }
    return S_OK;
  }

 private:
  ~QRegexFindTempl() {
    _regMatch = MatchIterator();  // invariant 1
    releaseClones();
    if (_destStream != nullptr) _destStream->Release();
  }

  void advance(LONG line) {
    TraceCall call("++_regMatch;", line);
    ++_regMatch;
  }

  void releaseClones() {
    for (IQCharStream* clone : _cont) {
      if (clone != nullptr) clone->Release();
    }
    _cont.clear();
  }

  std::vector<IQCharStream*> _cont;
  Regex _regExp;
  MatchIterator _regMatch;
  IQCharStream* _destStream = nullptr;
  LONG _refCount = 1;
};

template <typename CharT>
HRESULT createFind(IQRegexFindT<CharT>** find) {
  if (find == nullptr) return E_POINTER;
  *find = new (std::nothrow) QRegexFindTempl<CharT>();
  return *find != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace
}  // namespace qjv

HRESULT _XCreateRegexFind(IQRegexFind** find) { return qjv::createFind(find); }
HRESULT _XCreateDirectRegexFind(IQRegexFind** find) { return qjv::createFind(find); }
HRESULT _XCreateRegexFindA(IQRegexFindA** find) { return qjv::createFind(find); }
HRESULT _XCreateDirectRegexFindA(IQRegexFindA** find) { return qjv::createFind(find); }
void _XRegexFindPerformance() {}
