#include "office/fonttable/font_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "platform/base/sync.h"

namespace qmx {
namespace {

constexpr std::size_t kNameUnits = 256;
// Simplified and traditional Chinese in the first code-page word.
constexpr DWORD kChineseCodePages = 0x00140000;
constexpr GpStatus kGpOk = Ok;

std::size_t boundedLength(const WCHAR* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && text[length] != 0) ++length;
  return length;
}

std::size_t nameLength(const WCHAR* name) { return boundedLength(name, kNameUnits - 1); }

// Case folding for font names: ASCII, Latin-1, Greek and Cyrillic capitals.
WCHAR foldCase(WCHAR c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<WCHAR>(c + 0x20);
  if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) return static_cast<WCHAR>(c + 0x20);
  if (c >= 0x400 && c <= 0x40F) return static_cast<WCHAR>(c + 0x50);
  return c;
}

bool equalIgnoringCase(const WCHAR* a, std::size_t aLength, const WCHAR* b, std::size_t bLength) {
  if (aLength != bLength) return false;
  for (std::size_t i = 0; i < aLength; ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

bool isBlank(WCHAR c) { return c == u' ' || c == u'\t'; }

bool hasUnicodeRanges(const DWORD* ranges) { return ranges[0] || ranges[1] || ranges[2] || ranges[3]; }

bool hasPanoseOrSignature(const FontDescription& description) {
  for (BYTE b : description.panose)
    if (b) return true;
  return hasUnicodeRanges(description.unicodeRanges) || description.codePages[0] || description.codePages[1];
}

// A font whose ranges are `have` can stand for one that wants `want`: it has
// ranges, and in every word where both have bits, all wanted bits are there.
bool coversRanges(const DWORD* want, const DWORD* have) {
  if (!hasUnicodeRanges(have)) return false;
  for (int i = 0; i < 4; ++i)
    if (want[i] && have[i] && (want[i] & ~have[i])) return false;
  return true;
}

void copyFaceSignature(const FontOs2Info& os2, FontDescription* description) {
  std::memcpy(description->panose, os2.panose, sizeof description->panose);
  description->unicodeRanges[0] = os2.ulUnicodeRange1;
  description->unicodeRanges[1] = os2.ulUnicodeRange2;
  description->unicodeRanges[2] = os2.ulUnicodeRange3;
  description->unicodeRanges[3] = os2.ulUnicodeRange4;
  description->codePages[0] = os2.ulCodePageRange1;
  description->codePages[1] = os2.ulCodePageRange2;
}

LONG mulDivRounded(LONG a, LONG b, LONG c) {
  const std::int64_t product = std::int64_t(a) * b;
  const std::int64_t half = c / 2;
  const std::int64_t q = product >= 0 ? (product + half) / c : -((-product + half) / c);
  return static_cast<LONG>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

LONG mulDivUp(LONG a, LONG b, LONG c) {
  const std::int64_t product = std::int64_t(a) * b;
  std::int64_t q = product / c;
  if (product % c != 0 && product > 0) ++q;
  return static_cast<LONG>(std::clamp<std::int64_t>(q, INT32_MIN, INT32_MAX));
}

}  // namespace

bool scaleFaceMetrics(const FontFace& face, LONG size, FontMetrics* metrics) {
  const auto em = static_cast<LONG>(face.unitsPerEm);
  if (em <= 0) return false;
  metrics->size = size;
  metrics->ascent = mulDivRounded(size, face.ascent, em);
  metrics->descent = mulDivRounded(size, face.descent, em);
  metrics->lineHeight = mulDivRounded(size, face.height, em);
  metrics->underlinePosition = mulDivRounded(size, face.underlinePosition, em);
  metrics->underlineThickness = mulDivRounded(size, face.underlineThickness, em);
  metrics->externalLeading = mulDivRounded(size, face.externalLeading, em);
  metrics->strikeoutPosition = mulDivRounded(size, face.strikeoutPosition, em);
  metrics->strikeoutThickness = mulDivUp(face.strikeoutSize, size, em);
  return true;
}

FontTable* FontTable::create() {
  void* block = allocateMemory(sizeof(FontTable));
  if (!block) return nullptr;
  try {
    return new (block) FontTable();
  } catch (...) {
    freeMemory(block);
    return nullptr;
  }
}

FontTable::FontTable() {
  m_libraryTaken = SUCCEEDED(QFT_CreateLibrary(&m_library));
  objectCreated();
}

FontTable::~FontTable() {
  if (m_matcher) QFT_DestoryPanoseMatcher(m_matcher);
  for (CacheNode& node : m_cache) QGpDeleteFont(node.font);
  for (Entry& entry : m_entries)
    for (auto& face : entry.faces)
      if (face && face->face) QFT_ReleaseFace(face.get());
  if (m_fonts) QGpDeleteInstalledFontCollection(&m_fonts);
  if (m_libraryTaken) QFT_DestroyLibrary();
  objectDestroyed();
}

HRESULT FontTable::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IQFontTable || iid == IID_IUnknown) {
    *object = static_cast<IQFontTable*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG FontTable::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }

ULONG FontTable::Release() {
  const LONG count = InterlockedDecrement(&m_references);
  if (count > 0) return static_cast<ULONG>(count);
  this->~FontTable();
  freeMemory(this);
  return 0;
}

HRESULT FontTable::GetFontCount(LONG* count) {
  if (!count) return E_INVALIDARG;
  *count = static_cast<LONG>(m_entries.size());
  return S_OK;
}

LONG FontTable::append(const FontDescription& description, LONG resolution) {
  Entry& entry = m_entries.emplace_back();
  entry.description = description;
  const LONG index = static_cast<LONG>(m_entries.size() - 1);
  entry.resolution = resolution == kUnresolved || resolution == kMissing ? resolution : index;
  return index;
}

LONG FontTable::findByName(const WCHAR* name) const {
  const std::size_t length = nameLength(name);
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const WCHAR* other = m_entries[i].description.name;
    if (equalIgnoringCase(name, length, other, nameLength(other))) return static_cast<LONG>(i);
  }
  return -1;
}

bool FontTable::lookUpName(FontDescription* description, Listing listing, Signature signature) {
  if (!m_libraryTaken) return false;
  WCHAR* name = description->name;
  const std::size_t length = nameLength(name);
  std::size_t position = 0;
  while (position < length && isBlank(name[position])) ++position;
  std::size_t writeAt = 0;
  if (position < length && name[position] == u'@') {
    writeAt = ++position;
    while (position < length && isBlank(name[position])) ++position;
  }
  const std::size_t restLength = length - position;
  if (restLength == 0) return false;
  if (listing == Listing::Scan) QFT_GetFamilyCount();
  for (LONG i = 0;; ++i) {
    const FontFamilyEntry* family = QFT_GetFamily(i);
    if (!family) return false;
    const std::size_t familyLength = boundedLength(family->name, kNameUnits);
    if (!equalIgnoringCase(name + position, restLength, family->name, familyLength)) continue;
    // The engine's spelling replaces the given one (invariant 4).
    const std::size_t copied = std::min(familyLength, kNameUnits - 1 - writeAt);
    std::copy_n(family->name, copied, name + writeAt);
    std::fill(name + writeAt + copied, name + kNameUnits, WCHAR(0));
    if (signature == Signature::Copy) {
      FontFace face = {};
      if (QFT_GetFace(family->name, 0, &face)) {
        copyFaceSignature(face.os2, description);
        QFT_ReleaseFace(&face);
      }
    }
    return true;
  }
}

HRESULT FontTable::FindFont(const FontDescription* description, LONG* index) {
  if (!description || !index) return E_INVALIDARG;
  *index = -1;
  try {
    FontDescription copy = *description;
    copy.name[kNameUnits - 1] = 0;
    // An alternate name must start after the name's terminator and inside
    // the buffer (invariant 4).
    if (copy.alternateIndex != 0 && (copy.alternateIndex <= nameLength(copy.name) || copy.alternateIndex >= kNameUnits))
      copy.alternateIndex = 0;
    const LONG existing = findByName(copy.name);
    if (existing >= 0) {
      *index = existing;
      return S_OK;
    }
    const LONG added = append(copy, 0);
    Entry& entry = m_entries[static_cast<std::size_t>(added)];
    const Signature signature = hasPanoseOrSignature(copy) ? Signature::Keep : Signature::Copy;
    if (lookUpName(&entry.description, Listing::Plain, signature))
      entry.description.alternateIndex = 0;
    else
      entry.resolution = kUnresolved;
    *index = added;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

LONG FontTable::resolve(LONG index) {
  Entry& entry = m_entries[static_cast<std::size_t>(index)];
  if (entry.resolution >= 0) return entry.resolution;
  if (entry.resolving) return index;  // invariant 3: never wait on an entry in progress
  entry.resolving = true;
  struct Done {
    Entry& entry;
    ~Done() { entry.resolving = false; }
  } done{entry};
  if (entry.resolution == kUnresolved) {
    if (lookUpName(&entry.description, Listing::Scan, Signature::Copy)) {
      entry.resolution = index;
      entry.description.alternateIndex = 0;
      return index;
    }
    entry.resolution = kMissing;
  }
  const LONG substitute = chooseSubstitute(index);
  if (substitute < 0 || substitute == index) {
    entry.resolution = index;
    entry.unsubstituted = true;
    return index;
  }
  entry.resolution = substitute;
  setAlternateName(entry, m_entries[static_cast<std::size_t>(substitute)].description.name);
  return substitute;
}

LONG FontTable::chooseSubstitute(LONG index) {
  LONG substitute = substituteByAlternate(index);
  if (substitute < 0) substitute = substituteFromTable(index);
  if (substitute < 0) substitute = substituteFromEngine(index);
  if (substitute >= 0) return substitute;
  const DWORD codePages = m_entries[static_cast<std::size_t>(index)].description.codePages[0];
  const LONG fallback = (codePages & kChineseCodePages) ? 1 : 0;
  if (fallback == index || static_cast<std::size_t>(fallback) >= m_entries.size()) return -1;
  if (m_entries[static_cast<std::size_t>(fallback)].resolving) return -1;
  const LONG resolved = resolve(fallback);
  return resolved == index ? -1 : resolved;
}

LONG FontTable::substituteByAlternate(LONG index) {
  const FontDescription& wanted = m_entries[static_cast<std::size_t>(index)].description;
  const std::size_t at = wanted.alternateIndex;
  if (at == 0 || at >= kNameUnits) return -1;
  WCHAR alternate[kNameUnits] = {};
  const std::size_t length = boundedLength(wanted.name + at, kNameUnits - 1 - at);
  if (length == 0) return -1;
  std::copy_n(wanted.name + at, length, alternate);
  if (equalIgnoringCase(alternate, length, wanted.name, nameLength(wanted.name))) return -1;
  const LONG existing = findByName(alternate);
  if (existing >= 0) {
    Entry& other = m_entries[static_cast<std::size_t>(existing)];
    if (other.resolution == kUnresolved) resolve(existing);
    return other.resolution == existing && !other.unsubstituted && existing != index ? existing : -1;
  }
  FontDescription description = {};
  std::copy_n(alternate, length, description.name);
  if (!lookUpName(&description, Listing::Scan, Signature::Copy)) return -1;
  return append(description, 0);
}

LONG FontTable::bestPanose(const std::vector<BYTE>& candidates, const BYTE* wanted) {
  if (!m_matcher && m_libraryTaken && FAILED(QFT_CreatePanoseMatcher(m_library, &m_matcher))) m_matcher = nullptr;
  if (!m_matcher || candidates.empty()) return -1;
  const LONG count = static_cast<LONG>(candidates.size() / 10);
  WORD best = 0, value = 0;
  if (QFT_PanoseMatch(m_matcher, candidates.data(), count, wanted, &best, &value, 1) < 1 || best >= count) return -1;
  return best;
}

LONG FontTable::substituteFromTable(LONG index) {
  std::vector<LONG> candidates;
  std::vector<BYTE> panoses;
  for (std::size_t j = 0; j < m_entries.size(); ++j) {
    const LONG other = static_cast<LONG>(j);
    if (other == index || m_entries[j].resolving) continue;
    if (resolve(other) != other || m_entries[j].unsubstituted) continue;
    const FontDescription& wanted = m_entries[static_cast<std::size_t>(index)].description;
    const FontDescription& have = m_entries[j].description;
    const bool fits = hasUnicodeRanges(wanted.unicodeRanges) ? coversRanges(wanted.unicodeRanges, have.unicodeRanges)
                                                             : wanted.charSet == have.charSet;
    if (!fits) continue;
    candidates.push_back(other);
    panoses.insert(panoses.end(), have.panose, have.panose + 10);
  }
  if (candidates.empty()) return -1;
  const LONG best = bestPanose(panoses, m_entries[static_cast<std::size_t>(index)].description.panose);
  return best >= 0 ? candidates[static_cast<std::size_t>(best)] : candidates.back();
}

LONG FontTable::substituteFromEngine(LONG index) {
  if (!m_libraryTaken) return -1;
  const FontDescription wanted = m_entries[static_cast<std::size_t>(index)].description;
  const LONG families = QFT_GetFamilyCount();
  std::vector<FontDescription> candidates;
  std::vector<BYTE> panoses;
  for (LONG f = 0; f < families; ++f) {
    FontFamilyInfo info = {};
    const FontFamilyEntry* family = QFT_GetFamily(f);
    if (!family || QFT_EnumFontFamInfo(static_cast<DWORD>(f), &info) != 0) continue;
    if (!coversRanges(wanted.unicodeRanges, info.signature)) continue;
    FontDescription description = {};
    std::copy_n(family->name, nameLength(family->name), description.name);
    std::copy_n(info.signature, 4, description.unicodeRanges);
    std::copy_n(info.signature + 4, 2, description.codePages);
    FontFace face = {};
    if (QFT_GetFace(family->name, 0, &face)) {
      std::memcpy(description.panose, face.os2.panose, 10);
      QFT_ReleaseFace(&face);
    }
    candidates.push_back(description);
    panoses.insert(panoses.end(), description.panose, description.panose + 10);
  }
  if (candidates.empty()) return -1;
  const LONG best = bestPanose(panoses, wanted.panose);
  const FontDescription& chosen = candidates[static_cast<std::size_t>(best >= 0 ? best : 0)];
  // A family already in the table is not added twice.
  const LONG existing = findByName(chosen.name);
  if (existing >= 0) {
    if (existing == index || m_entries[static_cast<std::size_t>(existing)].resolving) return -1;
    const LONG resolved = resolve(existing);
    return resolved == index ? -1 : resolved;
  }
  return append(chosen, 0);
}

void FontTable::setAlternateName(Entry& entry, const WCHAR* name) {
  FontDescription& description = entry.description;
  const std::size_t at = nameLength(description.name) + 1;
  std::fill(description.name + at - 1, description.name + kNameUnits, WCHAR(0));
  // Room for the alternate name and its terminator (invariant 4).
  if (at + 1 >= kNameUnits) {
    description.alternateIndex = 0;
    return;
  }
  const std::size_t room = kNameUnits - 1 - at;
  const std::size_t length = std::min(nameLength(name), room);
  std::copy_n(name, length, description.name + at);
  description.alternateIndex = static_cast<WORD>(at);
}

HRESULT FontTable::GetFontInfo(LONG index, FontDescription* description) {
  if (!description || index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) return E_INVALIDARG;
  try {
    resolve(index);
    *description = m_entries[static_cast<std::size_t>(index)].description;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT FontTable::GetFontFace(LONG index, LONG style, FontFaceRecord** face) {
  if (!face) return E_FAIL;
  *face = nullptr;
  if (style < 0 || style > 3 || index < 0 || static_cast<std::size_t>(index) >= m_entries.size()) return E_FAIL;
  try {
    const LONG resolved = resolve(index);
    Entry& entry = m_entries[static_cast<std::size_t>(resolved)];
    auto& slot = entry.faces[static_cast<std::size_t>(style)];
    if (slot && slot->face) {
      *face = slot.get();
      return S_OK;
    }
    if (!slot) slot = std::make_unique<FontFace>();
    *slot = FontFace{};
    if (QFT_GetFace(entry.description.name, style, slot.get()) ||
        (style != 0 && (*slot = FontFace{}, QFT_GetFace(entry.description.name, 0, slot.get())))) {
      *face = slot.get();
      return S_OK;
    }
    *slot = FontFace{};
    // A vertical-writing name falls back to the face of the plain name.
    const WCHAR* name = entry.description.name;
    const std::size_t length = nameLength(name);
    const WCHAR* mark = std::find(name, name + length, u'@');
    if (mark == name + length) return E_FAIL;
    FontDescription plain = {};
    std::copy(mark + 1, name + length, plain.name);
    LONG plainIndex = -1;
    if (FAILED(FindFont(&plain, &plainIndex)) || plainIndex == resolved) return E_FAIL;
    return GetFontFace(plainIndex, style, face);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT FontTable::GetFontMetrics(const FontRequest* request, FontMetrics* metrics) {
  if (!request || !metrics) return E_INVALIDARG;
  FontFace* face = nullptr;
  const HRESULT result = GetFontFace(request->index, request->style, &face);
  if (FAILED(result)) return result;
  return scaleFaceMetrics(*face, request->size, metrics) ? result : E_FAIL;
}

std::vector<FontTable::CacheKey> FontTable::cachedKeys() const {
  std::vector<CacheKey> keys;
  for (const CacheNode& node : m_cache) keys.push_back(node.key);
  return keys;
}

HRESULT FontTable::GetGraphicsFont(const FontRequest* request, QGpFont** font) {
  if (!font) return E_FAIL;
  *font = nullptr;
  if (!request || request->index < 0 || static_cast<std::size_t>(request->index) >= m_entries.size()) return E_FAIL;
  try {
    const CacheKey key = {request->size, resolve(request->index), request->style};
    if (!(m_hasLast && key == m_lastKey)) {
      ++m_cacheSearches;
      auto node = std::find_if(m_cache.begin(), m_cache.end(), [&](const CacheNode& n) { return n.key == key; });
      QGpFont* result = nullptr;
      if (node != m_cache.end()) {
        result = node->font;
      } else {
        const WCHAR* name = m_entries[static_cast<std::size_t>(key.index)].description.name;
        if (!m_fonts) QGpNewInstalledFontCollection(&m_fonts);
        QGpFont* made = nullptr;
        const GpStatus status =
            QGpCreateFontFromFamilyName(name, static_cast<REAL>(key.size * 0.05), key.style, UnitPoint, m_fonts, &made);
        if (status == kGpOk && made) {
          std::u16string ownName(name, nameLength(name));
          if (m_cache.size() >= kCacheSize) {
            QGpDeleteFont(m_cache.back().font);
            m_cache.pop_back();
          }
          m_cache.push_front({key, std::move(ownName), made});
          result = made;
        } else if (made) {
          QGpDeleteFont(made);
        }
      }
      m_hasLast = true;
      m_lastKey = key;
      m_lastFont = result;
    }
    if (!m_lastFont) return E_FAIL;
    QGpAddRef(m_lastFont);
    *font = m_lastFont;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace qmx

HRESULT _qmx_CreateFontTable(IQFontTable** out) {
  if (!out) return E_INVALIDARG;
  *out = qmx::FontTable::create();
  return *out ? S_OK : E_OUTOFMEMORY;
}
