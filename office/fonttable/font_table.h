#pragma once

// The font table behind IQFontTable.
//
// Invariants:
//  1. Entries are only appended and never move (a deque); face records sit
//     in their own blocks, so a record handed out stays where it is.
//  2. An entry's resolution word is its own index, another entry's index,
//     kUnresolved (-1, not looked up) or kMissing (-2, looked up, not found).
//     Once resolved, a word never changes again, and a word naming another
//     entry names one whose word is its own index.
//  3. Every resolution ends: an entry being resolved is marked, no step
//     waits on a marked entry, and an entry that finds no substitute
//     resolves to itself (and is flagged so that it never serves as another
//     font's substitute).
//  4. Every name in an entry is terminated within its 256 units; an
//     alternate name is cut to the room left after the name.
//  5. The graphics-font cache holds at most kCacheSize fonts, newest first,
//     each with one reference of the table's own.

#include <array>
#include <deque>
#include <list>
#include <memory>
#include <string>

#include "office/font_table.h"

namespace qmx {

// Scales a face record's metrics to a size: size * value / unitsPerEm
// rounded to the nearest, the strikeout thickness rounded up. False when
// the face has no units per em.
bool scaleFaceMetrics(const FontFace& face, LONG size, FontMetrics* metrics);

class FontTable final : public IQFontTable {
 public:
  static constexpr LONG kUnresolved = -1;
  static constexpr LONG kMissing = -2;
  static constexpr std::size_t kCacheSize = 10;

  struct CacheKey {
    LONG size, index, style;
    bool operator==(const CacheKey&) const = default;
  };

  // Null when memory runs out.
  static FontTable* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetFontCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE FindFont(const FontDescription* description, LONG* index) override;
  HRESULT STDMETHODCALLTYPE GetFontInfo(LONG index, FontDescription* description) override;
  HRESULT STDMETHODCALLTYPE GetGraphicsFont(const FontRequest* request, QGpFont** font) override;
  HRESULT STDMETHODCALLTYPE GetFontMetrics(const FontRequest* request, FontMetrics* metrics) override;
  HRESULT STDMETHODCALLTYPE GetFontFace(LONG index, LONG style, FontFaceRecord** face) override;

  // For tests: the resolution word of an entry, the cache's keys newest
  // first, and how many requests went past the last-request shortcut.
  LONG resolutionWord(LONG index) const { return m_entries[static_cast<std::size_t>(index)].resolution; }
  std::vector<CacheKey> cachedKeys() const;
  LONG cacheSearches() const { return m_cacheSearches; }

 private:
  struct Entry {
    FontDescription description;
    LONG resolution = kUnresolved;
    bool resolving = false;
    bool unsubstituted = false;  // missing and resolved to itself (invariant 3)
    std::array<std::unique_ptr<FontFace>, 4> faces;
  };
  struct CacheNode {
    CacheKey key;
    std::u16string name;
    QGpFont* font;
  };
  enum class Listing { Plain, Scan };
  enum class Signature { Keep, Copy };

  FontTable();
  ~FontTable();

  LONG append(const FontDescription& description, LONG resolution);
  LONG findByName(const WCHAR* name) const;
  bool lookUpName(FontDescription* description, Listing listing, Signature signature);
  LONG resolve(LONG index);
  LONG chooseSubstitute(LONG index);
  LONG substituteByAlternate(LONG index);
  LONG substituteFromTable(LONG index);
  LONG substituteFromEngine(LONG index);
  LONG bestPanose(const std::vector<BYTE>& candidates, const BYTE* wanted);
  void setAlternateName(Entry& entry, const WCHAR* name);

  LONG m_references = 1;
  std::deque<Entry> m_entries;
  QFT_Library m_library = nullptr;
  bool m_libraryTaken = false;
  PanoseMatcher* m_matcher = nullptr;
  QGpFontCollection* m_fonts = nullptr;
  std::list<CacheNode> m_cache;
  bool m_hasLast = false;
  CacheKey m_lastKey = {};
  QGpFont* m_lastFont = nullptr;
  LONG m_cacheSearches = 0;
};

}  // namespace qmx
