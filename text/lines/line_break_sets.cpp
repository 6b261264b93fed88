#include "line_break_sets.h"

#include <cwchar>

namespace textengine {
namespace {

// Zero-terminated, so that a search for 0 finds the terminator: the breaker
// asks with 0 when a line has no previous character and relies on the answer 1.
constexpr char16_t kNoLineEnd[] = u"([{\u00B7\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF0E\uFF3B\uFF5B\uFFE1\uFFE5";
constexpr char16_t kNoLineStart[] =
    u"!),.:;?]}\u00A8\u00B7\u02C7\u02C9\u2015\u2016\u2019\u201D\u2026\u2236\u3001\u3002\u3003\u3005\u3009\u300B"
    u"\u300D\u300F\u3011\u3015\u3017\uFF01\uFF02\uFF07\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF40\uFF5C\uFF5D"
    u"\uFF5E\uFFE0";
constexpr char16_t kWideOpening[] = u"\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF3B\uFF5B";
constexpr char16_t kWidePunctuation[] =
    u"\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\uFF08\uFF3B\uFF5B\u00B7\u2019\u201D\u2236\u3001\u3002"
    u"\u3003\u3009\u300B\u300D\u300F\u3011\u3015\u3017\uFF01\uFF07\uFF09\uFF5D\uFF3D\uFF0C\uFF0E\uFF1A\uFF1B";
constexpr char16_t kNarrowClosing[] = u",.!),:;?]}";

static_assert(sizeof kNoLineEnd / 2 == 20 && sizeof kNoLineStart / 2 == 46 && sizeof kWideOpening / 2 == 13 &&
              sizeof kWidePunctuation / 2 == 36 && sizeof kNarrowClosing / 2 == 11);

LONG Contains(const char16_t* set, LONG ch) {
  auto unit = static_cast<char16_t>(ch);
  for (const char16_t* p = set;; ++p) {
    if (*p == unit) return 1;
    if (*p == 0) return 0;
  }
}

class LineBreakCharSets final : public IQLineBreakCharSets {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IQLineBreakCharSets || iid == IID_IUnknown) {
      *out = static_cast<IQLineBreakCharSets*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = --m_count;
    if (count == 0) {
      m_count = 0x7FFFFFFF;
      delete this;
    }
    return static_cast<ULONG>(count);
  }
  LONG STDMETHODCALLTYPE IsNoLineEndChar(LONG, LONG ch, LONG) override { return Contains(kNoLineEnd, ch); }
  LONG STDMETHODCALLTYPE IsNoLineStartChar(LONG, LONG ch, LONG) override { return Contains(kNoLineStart, ch); }
  LONG STDMETHODCALLTYPE IsWideOpeningBracket(LONG, LONG ch, LONG) override { return Contains(kWideOpening, ch); }
  LONG STDMETHODCALLTYPE IsWidePunctuation(LONG, LONG ch, LONG) override { return Contains(kWidePunctuation, ch); }
  LONG STDMETHODCALLTYPE IsNarrowClosingPunctuation(LONG, LONG ch, LONG) override {
    return Contains(kNarrowClosing, ch);
  }

 private:
  LONG m_count = 1;
};

}  // namespace

IQLineBreakCharSets* CreateLineBreakCharSets() { return new LineBreakCharSets(); }

}  // namespace textengine
