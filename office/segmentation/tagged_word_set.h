#pragma once

// A tagged word set: a dictionary of GB2312 words in 6768 buckets (one per
// Chinese character of GB2312 in code order) and the context statistics of a
// name recogniser, read from "<base>.dct" and "<base>.ctx".
//
// Both files are read whole and every count and length is checked against
// the bytes left before it is used; a file that is missing or fails a check
// leaves its part empty. Loading never fails the owner.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/hresult.h"

namespace qmx {

class TaggedWordSet {
 public:
  static constexpr int kBucketCount = 6768;
  static constexpr int kSymbolBucket = 3755;

  struct Word {
    std::string text;  // without the first character (whole word in bucket 3755)
    LONG handle;
    LONG frequency;
  };
  struct Record {
    LONG key;
    LONG total;
    std::vector<LONG> symbolTotals;  // T values
    std::vector<LONG> matrix;        // T rows of T values
  };

  // Kind 1 person names, 2 place names, 3 transliterated names.
  void load(const std::string& baseName, int kind);
  bool loadDictionary(const std::string& path);
  bool loadContext(const std::string& path);
  void clear();

  SHORT tag() const { return m_tag; }
  std::size_t wordCount() const;
  const std::vector<Word>& bucket(int index) const { return m_buckets[index]; }
  const std::vector<LONG>& symbols() const { return m_symbols; }
  const std::vector<Record>& records() const { return m_records; }

  // The chance of symbol b following a under key (0 for the first record):
  // 0.1 f(a)/total + 0.9 f(a,b)/f(a), or 0.000001 when key or a symbol is
  // unknown or a frequency is 0.
  double probability(LONG key, LONG a, LONG b) const;

 private:
  std::vector<std::vector<Word>> m_buckets = std::vector<std::vector<Word>>(kBucketCount);
  std::vector<LONG> m_symbols;
  std::vector<Record> m_records;
  SHORT m_tag = 0;
};

}  // namespace qmx
