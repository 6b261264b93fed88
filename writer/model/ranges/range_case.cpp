// The Case of a Range: reading whether its letters are lower, upper or mixed
// case, and rewriting them in another case or width. Only the characters
// whose code changes are replaced, in place and with their own run's
// formatting; special characters (note references, drawing anchors, field
// characters) and the marks 11 to 15 are never rewritten, so they keep the
// objects behind them.

#include "writer/model/ranges/api_range.h"

#include <vector>

namespace vyn {

namespace {

// Half-width Katakana U+FF61 to U+FF9F and their full-width forms.
constexpr WCHAR kKatakana[63] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2,                          // FF61-FF66
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,                                  // FF67-FF6B
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC,                                  // FF6C-FF70
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                                  // FF71-FF75
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB,  // FF76-FF7E
    0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                          // FF7F-FF84
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF,                          // FF85-FF8A
    0x30D2, 0x30D5, 0x30D8, 0x30DB,                                          // FF8B-FF8E
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                                  // FF8F-FF93
    0x30E4, 0x30E6,                                                          // FF94-FF95
    0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                          // FF96-FF9B
    0x30EF, 0x30F3, 0x309B, 0x309C,                                          // FF9C-FF9F
};

// Half-width Hangul ranges and the full-width compatibility Jamo they map to.
struct HangulRange {
  WCHAR first, last, fullFirst;
};
constexpr HangulRange kHangul[] = {
    {0xFFA1, 0xFFBE, 0x3131}, {0xFFC2, 0xFFC7, 0x314F}, {0xFFCA, 0xFFCF, 0x3155},
    {0xFFD2, 0xFFD7, 0x315B}, {0xFFDA, 0xFFDC, 0x3161},
};

struct Pair {
  WCHAR half, full;
};
constexpr Pair kSigns[] = {{0x00A2, 0xFFE0}, {0x00A3, 0xFFE1}, {0x00A5, 0xFFE5}, {0x00A6, 0xFFE4},
                           {0x00AC, 0xFFE2}, {0x00AF, 0xFFE3}, {0x20A9, 0xFFE6}};

bool isUpper(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A); }
bool isLower(WCHAR c) { return (c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A); }

bool isMark(WCHAR c) { return c >= 11 && c <= 15; }

}  // namespace

WCHAR ToFullWidth(WCHAR c) {
  if (c >= 0x21 && c <= 0x7E) return static_cast<WCHAR>(c + 0xFEE0);
  if (c == 0x20) return 0x3000;
  for (const Pair& p : kSigns)
    if (p.half == c) return p.full;
  if (c >= 0xFF61 && c <= 0xFF9F) return kKatakana[c - 0xFF61];
  if (c == 0xFFA0) return 0x3164;
  for (const HangulRange& r : kHangul)
    if (c >= r.first && c <= r.last) return static_cast<WCHAR>(r.fullFirst + (c - r.first));
  return c;
}

WCHAR ToHalfWidth(WCHAR c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<WCHAR>(c - 0xFEE0);
  if (c == 0x3000) return 0x20;
  for (const Pair& p : kSigns)
    if (p.full == c) return p.half;
  if (c >= 0x3001 && c <= 0x30FC) {
    for (WCHAR i = 0; i < 63; ++i)
      if (kKatakana[i] == c) return static_cast<WCHAR>(0xFF61 + i);
    return c;
  }
  for (const HangulRange& r : kHangul) {
    const auto lastFull = static_cast<WCHAR>(r.fullFirst + (r.last - r.first));
    if (c >= r.fullFirst && c <= lastFull) return static_cast<WCHAR>(r.first + (c - r.fullFirst));
  }
  if (c == 0x3164) return 0xFFA0;
  return c;
}

WCHAR convertCharacterCase(LONG code, WCHAR c) {
  switch (code) {
    case 0: return isUpper(c) ? static_cast<WCHAR>(c + 32) : c;
    case 1: return isLower(c) ? static_cast<WCHAR>(c - 32) : c;
    case 5: return isUpper(c) ? static_cast<WCHAR>(c + 32) : isLower(c) ? static_cast<WCHAR>(c - 32) : c;
    case 6: return ToHalfWidth(c);
    case 7: return ToFullWidth(c);
    default: return c;
  }
}

HRESULT QVynRange::get_Case(LONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  if (m_text.collapsed()) {
    *value = 5;
    return S_OK;
  }
  *value = -1;
  const LONG n = m_text.end() - m_text.start();
  std::u16string text(static_cast<size_t>(n), u'\0');
  LONG read = 0;
  HRESULT hr = m_text.ReadText(text.data(), n, &read);
  if (FAILED(hr)) return hr;
  bool upper = false, lower = false;
  for (LONG i = 0; i < read && !(upper && lower); ++i) {
    upper = upper || isUpper(text[static_cast<size_t>(i)]);
    lower = lower || isLower(text[static_cast<size_t>(i)]);
  }
  *value = upper && lower ? 5 : lower ? 0 : upper ? 1 : -1;
  return S_OK;
}

HRESULT QVynRange::put_Case(LONG code) {
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"VBA-Range.put_Case");
  const LONG active = m_text.active();
  const LONG anchor = m_text.anchor();
  const LONG start = m_text.start();
  const LONG n = m_text.end() - start;
  if (n == 0) return hr;
  std::u16string text(static_cast<size_t>(n), u'\0');
  LONG read = 0;
  hr = m_text.ReadText(text.data(), n, &read);
  if (FAILED(hr)) return hr;
  // Runs of changed characters sharing one bag are replaced together, from
  // the last to the first so that positions ahead stay valid.
  struct Change {
    LONG at;
    std::u16string text;
    QAttrBag* bag;
  };
  std::vector<Change> changes;
  for (LONG i = 0; i < read && SUCCEEDED(hr); ++i) {
    const WCHAR c = text[static_cast<size_t>(i)];
    const WCHAR converted = convertCharacterCase(code, c);
    if (converted == c || isMark(c)) continue;
    QAttrBag* bag = nullptr;
    hr = m_text.charBagAt(start + i, &bag);
    if (FAILED(hr)) break;
    if (AttrBagGetInherited(bag, VYN_CHP_SPECIAL, nullptr) != 0) {
      bag->Release();
      continue;
    }
    if (!changes.empty() && changes.back().bag == bag &&
        changes.back().at + static_cast<LONG>(changes.back().text.size()) == start + i) {
      changes.back().text.push_back(converted);
      bag->Release();
    } else {
      changes.push_back({start + i, std::u16string(1, converted), bag});
    }
  }
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    if (SUCCEEDED(hr)) {
      const auto count = static_cast<LONG>(it->text.size());
      hr = m_text.stream()->ReplaceText(it->at, count, it->text.data(), count, it->bag);
    }
    it->bag->Release();
  }
  // Every replacement kept the length: the range keeps its ends.
  dropCaches();
  m_text.setEnds(active, anchor);
  m_text.dropCursor();
  return hr;
}

}  // namespace vyn
