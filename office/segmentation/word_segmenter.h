#pragma once

// The maximum-probability segmentation behind IQSegmentation.
//
// The text is cut into atoms (a Chinese character, a run of letters or
// digits of one class, a single punctuation mark, the sentence marks), every
// run of atoms that the lexicon knows becomes a candidate word weighted
// ln(2079997) - ln(F + 1) for its summed frequency F, and the cheapest path
// through the candidates is the answer. Among equally cheap paths the one
// whose last word starts earliest wins, and so on backwards.
//
// Invariants:
//  1. Work areas are sized to the text: there is no limit on atoms, atom
//     length, words or text length beyond memory.
//  2. A boundary that no path reaches weighs +infinity, so every text whose
//     atoms each form a word has a path, however long it is.
//  3. Exactly `length` units are read; a null among them is a character.

#include <string>
#include <vector>

#include "office/segmentation.h"
#include "office/segmentation/segment_lexicon.h"
#include "office/segmentation/tagged_word_set.h"

namespace qmx {

// Character classes of the atom splitter.
enum class SegmentClass : int {
  BeginMark = 0,
  EndMark = 1,
  Ascii = 3,
  Separator = 4,
  Chinese = 5,
  FullwidthLetter = 6,
  Digit = 7,
  Other = 15,
};

struct SegmentAtom {
  std::size_t start;
  std::size_t length;
  SegmentClass cls;
};

// The atoms of text[0..length).
std::vector<SegmentAtom> splitAtoms(const char16_t* text, std::size_t length);

// The analysis with its lexicon. segment throws std::runtime_error when the
// lexicon cannot be loaded and std::bad_alloc when memory runs out.
class SegmentAnalyser {
 public:
  SegmentLexicon& lexicon() { return m_lexicon; }
  // The words of the cheapest path, as lengths in text order (spaces not yet
  // joined to the word before them).
  std::vector<std::size_t> words(const char16_t* text, std::size_t length);
  // The answer of Segment: words with leading spaces joined to the previous.
  std::vector<LONG> segment(const char16_t* text, std::size_t length);

 private:
  SegmentLexicon m_lexicon;
};

class WordSegmenter final : public IQSegmentation {
 public:
  // Null when memory runs out.
  static WordSegmenter* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Segment(LPCWSTR text, LONG length, LONG* count, LONG** lengths) override;

  SegmentAnalyser& analyser() { return m_analyser; }
  const TaggedWordSet& wordSet(int kind) const { return m_wordSets[kind - 1]; }

 protected:
  void STDMETHODCALLTYPE Destroy() override;

 private:
  WordSegmenter();
  ~WordSegmenter();

  LONG m_references = 1;
  SegmentAnalyser m_analyser;
  TaggedWordSet m_wordSets[3];  // by kind - 1: person, place, transliterated names
};

}  // namespace qmx
