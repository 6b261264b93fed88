#include "office/segmentation/word_segmenter.h"

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "platform/base/sync.h"

namespace qmx {
namespace {

constexpr char16_t kBeginMark[] = u"始##始";
constexpr char16_t kEndMark[] = u"末##末";
constexpr std::size_t kMarkLength = 4;
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// ln of the total frequency of the model: a word seen F times weighs
// kTotalWeight - ln(F + 1), an unknown Chinese character kTotalWeight.
const double kTotalWeight = std::log(2079997.0);

bool markAt(const char16_t* text, std::size_t length, std::size_t position, const char16_t* mark) {
  if (length - position < kMarkLength) return false;
  for (std::size_t i = 0; i < kMarkLength; ++i)
    if (text[position + i] != mark[i]) return false;
  return true;
}

bool isAsciiSeparator(char16_t c) {
  switch (c) {
    case u'"': case u'\'': case u'!': case u',': case u'.': case u'?': case u'(': case u')': case u'[':
    case u']': case u'{': case u'}': case u'+': case u'=': case u' ': case u'\r': case u'\t':
      return true;
    default:
      return false;
  }
}

// The class of one character without looking at its neighbours.
SegmentClass plainClass(char16_t c) {
  if (c <= 0x7F) return isAsciiSeparator(c) ? SegmentClass::Separator : SegmentClass::Ascii;
  if (c >= 0x4DC0 && c <= 0x9FFF) return SegmentClass::Chinese;
  if ((c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) return SegmentClass::FullwidthLetter;
  if (c >= 0xFF10 && c <= 0xFF19) return SegmentClass::Digit;
  if (c >= 0xFEFF && c <= 0xFFEF) return SegmentClass::Separator;
  return SegmentClass::Other;
}

// The class of the character that starts an atom: a full stop before a digit
// is part of the number that follows.
SegmentClass classAt(const char16_t* text, std::size_t length, std::size_t position) {
  char16_t c = text[position];
  if (c == u'.' && position + 1 < length) {
    char16_t next = text[position + 1];
    if ((next >= u'0' && next <= u'9') || plainClass(next) == SegmentClass::Digit) return SegmentClass::Digit;
  }
  return plainClass(c);
}

}  // namespace

std::vector<SegmentAtom> splitAtoms(const char16_t* text, std::size_t length) {
  std::vector<SegmentAtom> atoms;
  std::size_t position = 0;
  if (markAt(text, length, 0, kBeginMark)) {
    atoms.push_back({0, kMarkLength, SegmentClass::BeginMark});
    position = kMarkLength;
  }
  while (position < length) {
    if (markAt(text, length, position, kEndMark)) {
      atoms.push_back({position, kMarkLength, SegmentClass::EndMark});
      position += kMarkLength;
      continue;
    }
    const std::size_t start = position;
    const SegmentClass cls = classAt(text, length, position);
    ++position;
    if (cls != SegmentClass::Separator && cls != SegmentClass::Chinese && cls != SegmentClass::Other) {
      // The next character is judged by its own class: a digit before a
      // full stop does not take the full stop in.
      while (position < length && plainClass(text[position]) == cls) ++position;
    }
    atoms.push_back({start, position - start, cls});
  }
  return atoms;
}

std::vector<std::size_t> SegmentAnalyser::words(const char16_t* text, std::size_t length) {
  if (!m_lexicon.load()) throw std::runtime_error("the segmentation lexicon cannot be read");
  const std::vector<SegmentAtom> atoms = splitAtoms(text, length);
  const std::size_t n = atoms.size();
  if (n == 0) return {};

  // incoming[e]: the candidate words ending at boundary e, by ascending start.
  struct Candidate {
    std::size_t start;
    double weight;
  };
  std::vector<std::vector<Candidate>> incoming(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = atoms[i].start;
    const double atomWeight = atoms[i].cls == SegmentClass::Chinese ? kTotalWeight : 0.0;
    // No word of the lexicon is longer than this, so longer runs need no look-up.
    const std::size_t longest = m_lexicon.longestRemainder(text[from]) + 1;
    for (std::size_t j = i + 1; j <= n; ++j) {
      const std::size_t runLength = atoms[j - 1].start + atoms[j - 1].length - from;
      if (runLength > longest) {
        if (j == i + 1) incoming[j].push_back({i, atomWeight});
        break;
      }
      LONG handle = -1, sum = -1;
      const LONG found = m_lexicon.lookup(text + from, runLength, &handle, &sum);
      if (found < 0) throw std::runtime_error("the segmentation lexicon cannot be read");
      if (found > 0) {
        const double frequency = sum > 0 ? double(sum) : 0.0;
        incoming[j].push_back({i, kTotalWeight - std::log(frequency + 1.0)});
      } else if (j == i + 1) {
        incoming[j].push_back({i, atomWeight});
      }
    }
  }

  // Cheapest path: for ties the earliest start, which is the first in order.
  std::vector<double> best(n + 1, kInfinite);
  std::vector<std::size_t> previous(n + 1, 0);
  best[0] = 0.0;
  for (std::size_t v = 1; v <= n; ++v) {
    for (const Candidate& candidate : incoming[v]) {
      if (best[candidate.start] == kInfinite) continue;
      const double weight = candidate.weight + best[candidate.start];
      if (weight < best[v]) {
        best[v] = weight;
        previous[v] = candidate.start;
      }
    }
  }
  if (best[n] == kInfinite) throw std::runtime_error("no segmentation path");

  std::vector<std::size_t> lengths;
  for (std::size_t v = n; v > 0; v = previous[v]) {
    const std::size_t s = previous[v];
    lengths.push_back(atoms[v - 1].start + atoms[v - 1].length - atoms[s].start);
  }
  return std::vector<std::size_t>(lengths.rbegin(), lengths.rend());
}

std::vector<LONG> SegmentAnalyser::segment(const char16_t* text, std::size_t length) {
  std::vector<LONG> result;
  std::size_t position = 0;
  for (std::size_t wordLength : words(text, length)) {
    if (text[position] == u' ' && !result.empty())
      result.back() += static_cast<LONG>(wordLength);
    else
      result.push_back(static_cast<LONG>(wordLength));
    position += wordLength;
  }
  return result;
}

WordSegmenter* WordSegmenter::create() {
  void* block = allocateMemory(sizeof(WordSegmenter));
  if (!block) return nullptr;
  try {
    return new (block) WordSegmenter();
  } catch (...) {
    freeMemory(block);
    return nullptr;
  }
}

WordSegmenter::WordSegmenter() {
  m_analyser.lexicon().setFileName(u"lexicon.lex");
  m_wordSets[0].load("data/Person", 1);
  m_wordSets[2].load("data/Trans", 3);
  m_wordSets[1].load("data/Place", 2);
  objectCreated();
}

WordSegmenter::~WordSegmenter() { objectDestroyed(); }

HRESULT WordSegmenter::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IQSegmentation || iid == IID_IUnknown) {
    *object = static_cast<IQSegmentation*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG WordSegmenter::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }

ULONG WordSegmenter::Release() {
  const LONG count = InterlockedDecrement(&m_references);
  if (count > 0) return static_cast<ULONG>(count);
  Destroy();
  return 0;
}

void WordSegmenter::Destroy() {
  this->~WordSegmenter();
  freeMemory(this);
}

HRESULT WordSegmenter::Segment(LPCWSTR text, LONG length, LONG* count, LONG** lengths) {
  if (count) *count = 0;
  if (lengths) *lengths = nullptr;
  if (!count || !lengths || length < 0 || (!text && length > 0)) return E_INVALIDARG;
  if (length == 0) return S_OK;
  const auto size = static_cast<std::size_t>(length);
  try {
    std::vector<LONG> result = m_analyser.segment(text, size);
    auto* array = static_cast<LONG*>(CoTaskMemAlloc(result.size() * sizeof(LONG)));
    if (array) {
      std::copy(result.begin(), result.end(), array);
      *count = static_cast<LONG>(result.size());
      *lengths = array;
      return S_OK;
    }
  } catch (...) {
    // Any failure of the analysis gives one word per unit below.
  }
  auto* array = static_cast<LONG*>(CoTaskMemAlloc(size * sizeof(LONG)));
  if (!array) return E_OUTOFMEMORY;
  std::fill(array, array + size, 1);
  *count = length;
  *lengths = array;
  return S_OK;
}

}  // namespace qmx

HRESULT _TxCreateSegmentation(IQSegmentation** out) {
  if (!out) return E_INVALIDARG;
  *out = qmx::WordSegmenter::create();
  return *out ? S_OK : E_OUTOFMEMORY;
}
