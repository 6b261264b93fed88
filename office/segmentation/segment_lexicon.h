#pragma once

// The segmentation lexicon: words grouped by their first UTF-16 unit, each
// with a frequency and a part-of-speech handle, read from a little-endian
// file (see make_lexicon.py for the layout).
//
// Invariants:
//  1. A loaded lexicon holds exactly the entry count the file announced, and
//     every count and length was checked against the bytes left in the file
//     before anything was allocated or read for it.
//  2. A file that fails any check leaves the lexicon unloaded (empty); the
//     next look-up tries to load it again.
//  3. Remainders live in one pool; a word refers to it by offset and length.
//  4. Within an entry's range, m_byLength lists its words by remainder
//     length, in file order among equal lengths.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/hresult.h"

namespace qmx {

class SegmentLexicon {
 public:
  // The name of the file, looked for beside the foundation library.
  void setFileName(const std::u16string& name);
  // A file given by its full path instead; for callers that keep a lexicon
  // elsewhere.
  void setFilePath(const std::u16string& path);

  bool isLoaded() const { return m_loaded; }
  // Loads the file unless it is loaded; false when it cannot be read.
  bool load();
  void unload();

  // The number of words equal to word[0..length); through handle the handle
  // of the first and through sum the sum of their frequencies, both -1 when
  // there is none. -1 when the lexicon cannot be loaded.
  LONG lookup(const char16_t* word, std::size_t length, LONG* handle, LONG* sum);

 private:
  struct Word {
    std::uint32_t offset;  // into m_pool
    std::uint32_t length;  // remainder units
    LONG frequency;
    LONG handle;
  };
  struct Entry {
    char16_t first;
    std::uint32_t firstWord;  // into m_words
    std::uint32_t wordCount;
    std::uint32_t longest;  // the longest remainder of the entry
  };

  struct LengthOrder;
  bool readFile();

  std::u16string m_fileName;
  bool m_nameIsPath = false;
  bool m_loaded = false;
  std::vector<Entry> m_entries;
  std::vector<Word> m_words;
  std::vector<std::uint32_t> m_byLength;  // word indexes, each entry's range by length
  std::u16string m_pool;

 public:
  // The longest remainder among the words that begin with first; lets the
  // analysis stop looking up longer runs. 0 when there is no such entry.
  std::size_t longestRemainder(char16_t first) const;
};

}  // namespace qmx
