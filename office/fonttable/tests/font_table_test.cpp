#include "office/fonttable/font_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "office/module_memory.h"
#include "office/module_state.h"

namespace qmx {
namespace {

FontDescription describe(const std::u16string& name, BYTE charSet = 0, DWORD codePages = 0,
                         const std::u16string& alternate = u"") {
  FontDescription description = {};
  std::copy(name.begin(), name.end(), description.name);
  description.charSet = charSet;
  description.codePages[0] = codePages;
  if (!alternate.empty()) {
    description.alternateIndex = static_cast<WORD>(name.size() + 1);
    std::copy(alternate.begin(), alternate.end(), description.name + name.size() + 1);
  }
  return description;
}

std::u16string nameOf(const FontDescription& description) { return description.name; }
std::u16string alternateOf(const FontDescription& description) {
  return description.alternateIndex ? std::u16string(description.name + description.alternateIndex) : u"";
}

bool installed(const std::u16string& family) {
  QFT_Library library = nullptr;
  if (FAILED(QFT_CreateLibrary(&library))) return false;
  FontFace face = {};
  const bool found = QFT_GetFace(family.c_str(), 0, &face) != 0;
  QFT_ReleaseFace(&face);
  QFT_DestroyLibrary();
  return found;
}

constexpr IID kOtherInterface = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};

class FontTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGpStartup(0, &m_token), Ok);
    IQFontTable* table = nullptr;
    ASSERT_EQ(_qmx_CreateFontTable(&table), S_OK);
    m_table = static_cast<FontTable*>(table);
  }
  void TearDown() override {
    if (m_table) EXPECT_EQ(m_table->Release(), 0u);
    QGpShutdown(m_token);
  }

  LONG find(const FontDescription& description) {
    LONG index = -1;
    EXPECT_EQ(m_table->FindFont(&description, &index), S_OK);
    return index;
  }
  LONG count() {
    LONG value = -1;
    EXPECT_EQ(m_table->GetFontCount(&value), S_OK);
    return value;
  }
  FontDescription info(LONG index) {
    FontDescription description = {};
    EXPECT_EQ(m_table->GetFontInfo(index, &description), S_OK);
    return description;
  }

  ULONG_PTR m_token = 0;
  FontTable* m_table = nullptr;
};

TEST_F(FontTableTest, FindFontKeepsOneEntryPerNameInTheEngineSpelling) {
  if (!installed(u"DejaVu Sans") || !installed(u"Liberation Sans")) GTEST_SKIP() << "fonts not installed";
  struct Case {
    std::u16string first, second, stored;
  } cases[] = {
      {u"DejaVu Sans", u"dejavu sans", u"DejaVu Sans"},
      {u"liberation SANS", u"LIBERATION sans", u"Liberation Sans"},
      {u"@dejavu sans", u"@DEJAVU SANS", u"@DejaVu Sans"},
  };
  for (const auto& c : cases) {
    const LONG before = count();
    const LONG index = find(describe(c.first));
    EXPECT_EQ(find(describe(c.second)), index);
    EXPECT_EQ(count(), before + 1);
    const FontDescription description = info(index);
    EXPECT_EQ(nameOf(description), c.stored);
    EXPECT_EQ(description.alternateIndex, 0);
    EXPECT_EQ(m_table->resolutionWord(index), index);
    // The engine's signature was taken over.
    EXPECT_NE(description.unicodeRanges[0], 0u);
  }
  // "@Name" has the face of "Name".
  FontFaceRecord* vertical = nullptr;
  FontFaceRecord* plain = nullptr;
  ASSERT_EQ(m_table->GetFontFace(find(describe(u"@DejaVu Sans")), 0, &vertical), S_OK);
  ASSERT_EQ(m_table->GetFontFace(find(describe(u"DejaVu Sans")), 0, &plain), S_OK);
  EXPECT_EQ(vertical, plain);
  EXPECT_NE(vertical->face, nullptr);
}

TEST_F(FontTableTest, MissingFontTakesItsInstalledAlternateName) {
  if (!installed(u"DejaVu Serif")) GTEST_SKIP() << "DejaVu Serif not installed";
  const LONG missing = find(describe(u"No Such Font 19", 0, 0, u"dejavu serif"));
  EXPECT_EQ(count(), 1);
  const FontDescription description = info(missing);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(m_table->resolutionWord(missing), 1);
  EXPECT_EQ(nameOf(description), u"No Such Font 19");
  EXPECT_EQ(alternateOf(description), u"DejaVu Serif");
  EXPECT_EQ(nameOf(info(1)), u"DejaVu Serif");
  EXPECT_EQ(find(describe(u"DEJAVU SERIF")), 1);
  // The substitute's face serves the missing font.
  FontFaceRecord* face = nullptr;
  FontFaceRecord* substitute = nullptr;
  ASSERT_EQ(m_table->GetFontFace(missing, 0, &face), S_OK);
  ASSERT_EQ(m_table->GetFontFace(1, 0, &substitute), S_OK);
  EXPECT_EQ(face, substitute);
}

TEST_F(FontTableTest, MissingChineseFontFindsAnInstalledChineseFace) {
  if (!installed(u"Noto Sans CJK SC")) GTEST_SKIP() << "Noto CJK not installed";
  FontDescription wanted = describe(u"No Such Song 19", 134, 0x00040000);
  wanted.unicodeRanges[1] = 0x08000000;  // CJK unified ideographs
  const LONG missing = find(wanted);
  const FontDescription description = info(missing);
  const LONG substitute = m_table->resolutionWord(missing);
  ASSERT_NE(substitute, missing);
  EXPECT_EQ(alternateOf(description), nameOf(info(substitute)));
  FontFaceRecord* face = nullptr;
  ASSERT_EQ(m_table->GetFontFace(missing, 0, &face), S_OK);
  EXPECT_NE(QFT_Is_CJKFont(face), 0u);
}

TEST_F(FontTableTest, FacesFallBackToRegularAndRejectBadStyles) {
  const std::u16string family = u"DejaVu Math TeX Gyre";
  if (!installed(family)) GTEST_SKIP() << "no single-face family installed";
  const LONG index = find(describe(family));
  FontFaceRecord* regular = nullptr;
  FontFaceRecord* bold = nullptr;
  ASSERT_EQ(m_table->GetFontFace(index, 1, &bold), S_OK);
  ASSERT_EQ(m_table->GetFontFace(index, 0, &regular), S_OK);
  EXPECT_NE(bold, regular);  // kept in the bold slot
  EXPECT_EQ(bold->styleFlags & 2u, 0u);
  EXPECT_EQ(bold->unitsPerEm, regular->unitsPerEm);
  FontFaceRecord* again = nullptr;
  ASSERT_EQ(m_table->GetFontFace(index, 1, &again), S_OK);
  EXPECT_EQ(again, bold);

  struct Case {
    LONG index, style;
  } bad[] = {{index, 4}, {index, -1}, {count(), 0}, {-1, 0}};
  for (const auto& c : bad) {
    FontFaceRecord* face = reinterpret_cast<FontFaceRecord*>(8);
    EXPECT_EQ(m_table->GetFontFace(c.index, c.style, &face), E_FAIL);
    EXPECT_EQ(face, nullptr);
    FontMetrics metrics = {};
    const FontRequest request = {240, c.index, c.style};
    EXPECT_EQ(m_table->GetFontMetrics(&request, &metrics), E_FAIL);
  }
}

TEST(FontMetricsScaling, ScalesToTheSize) {
  struct Case {
    DWORD em;
    LONG size, value, scaled, thickness;
  } cases[] = {
      {2048, 240, 1854, 217, 218},   // 217.27
      {2048, 240, 2048, 240, 240},   // exact
      {1000, 240, 102, 24, 25},      // 24.48: nearest 24, thickness up 25
      {1000, 250, 2, 1, 1},          // 0.5 rounds away from zero
      {1000, 250, -2, -1, 0},        // below the baseline
  };
  for (const auto& c : cases) {
    FontFace face = {};
    face.unitsPerEm = c.em;
    face.ascent = face.descent = face.height = face.underlinePosition = face.underlineThickness =
        face.externalLeading = face.strikeoutPosition = face.strikeoutSize = c.value;
    FontMetrics metrics = {};
    ASSERT_TRUE(scaleFaceMetrics(face, c.size, &metrics));
    EXPECT_EQ(metrics.size, c.size);
    for (LONG scaled : {metrics.ascent, metrics.descent, metrics.lineHeight, metrics.underlinePosition,
                        metrics.underlineThickness, metrics.externalLeading, metrics.strikeoutPosition})
      EXPECT_EQ(scaled, c.scaled);
    EXPECT_EQ(metrics.strikeoutThickness, c.thickness);
  }
  FontFace empty = {};
  FontMetrics metrics = {};
  EXPECT_FALSE(scaleFaceMetrics(empty, 240, &metrics));
}

TEST_F(FontTableTest, MetricsComeFromTheFace) {
  if (!installed(u"Liberation Sans")) GTEST_SKIP() << "Liberation Sans not installed";
  const LONG index = find(describe(u"Liberation Sans"));
  const FontRequest request = {240, index, 0};
  FontMetrics metrics = {};
  ASSERT_EQ(m_table->GetFontMetrics(&request, &metrics), S_OK);
  FontFaceRecord* face = nullptr;
  ASSERT_EQ(m_table->GetFontFace(index, 0, &face), S_OK);
  FontMetrics expected = {};
  ASSERT_TRUE(scaleFaceMetrics(*face, 240, &expected));
  EXPECT_EQ(std::memcmp(&metrics, &expected, sizeof metrics), 0);
  EXPECT_GT(metrics.ascent, 150);
  EXPECT_LT(metrics.ascent, 240);
}

TEST_F(FontTableTest, GraphicsFontsAreCachedForTenKeys) {
  const LONG index = find(describe(u"DejaVu Sans"));
  QGpFont* first = nullptr;
  for (LONG i = 0; i < 11; ++i) {
    const FontRequest request = {200 + 20 * i, index, 0};
    QGpFont* font = nullptr;
    ASSERT_EQ(m_table->GetGraphicsFont(&request, &font), S_OK);
    ASSERT_NE(font, nullptr);
    if (i == 0) first = font;
    else QGpDeleteFont(font);
  }
  const auto keys = m_table->cachedKeys();
  ASSERT_EQ(keys.size(), 10u);
  EXPECT_EQ(keys.front().size, 400);  // newest first
  EXPECT_EQ(keys.back().size, 220);   // the first one made is gone
  REAL size = 0;
  EXPECT_EQ(QGpGetFontSize(first, &size), Ok);  // the caller's reference keeps it
  EXPECT_FLOAT_EQ(size, 10.0f);
  QGpDeleteFont(first);

  // The same request again takes the shortcut; a cached key is found without
  // making a font; a new key searches.
  const LONG searches = m_table->cacheSearches();
  const FontRequest last = {400, index, 0};
  QGpFont* font = nullptr;
  ASSERT_EQ(m_table->GetGraphicsFont(&last, &font), S_OK);
  QGpDeleteFont(font);
  EXPECT_EQ(m_table->cacheSearches(), searches);
  const FontRequest cached = {300, index, 0};
  ASSERT_EQ(m_table->GetGraphicsFont(&cached, &font), S_OK);
  QGpDeleteFont(font);
  EXPECT_EQ(m_table->cacheSearches(), searches + 1);
  EXPECT_EQ(m_table->cachedKeys().size(), 10u);

  const FontRequest outOfRange = {240, 99, 0};
  EXPECT_EQ(m_table->GetGraphicsFont(&outOfRange, &font), E_FAIL);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(m_table->GetGraphicsFont(&last, nullptr), E_FAIL);
  EXPECT_EQ(m_table->GetGraphicsFont(nullptr, &font), E_FAIL);
}

TEST_F(FontTableTest, BadArgumentsAndInterfaces) {
  LONG index = 0;
  FontDescription description = describe(u"x");
  EXPECT_EQ(m_table->FindFont(nullptr, &index), E_INVALIDARG);
  EXPECT_EQ(m_table->FindFont(&description, nullptr), E_INVALIDARG);
  EXPECT_EQ(m_table->GetFontInfo(0, &description), E_INVALIDARG);  // empty table
  EXPECT_EQ(m_table->GetFontInfo(-1, &description), E_INVALIDARG);
  find(description);
  EXPECT_EQ(m_table->GetFontInfo(0, nullptr), E_INVALIDARG);
  EXPECT_EQ(m_table->GetFontCount(nullptr), E_INVALIDARG);
  // A name without terminator and an alternate index past the buffer.
  FontDescription damaged = {};
  std::fill(std::begin(damaged.name), std::end(damaged.name), u'z');
  damaged.alternateIndex = 0xFFFF;
  const LONG added = find(damaged);
  const FontDescription stored = info(added);
  EXPECT_EQ(stored.name[255], 0);
  EXPECT_LT(stored.alternateIndex, 256);

  void* object = nullptr;
  EXPECT_EQ(m_table->QueryInterface(IID_IQFontTable, &object), S_OK);
  EXPECT_EQ(object, static_cast<IQFontTable*>(m_table));
  m_table->Release();
  EXPECT_EQ(m_table->QueryInterface(kOtherInterface, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(_qmx_CreateFontTable(nullptr), E_INVALIDARG);
}

TEST(FontTableObject, CreationAnswersOutOfMemoryAndCountsLiveObjects) {
  const LONG before = liveObjectCount();
  IQFontTable* table = reinterpret_cast<IQFontTable*>(8);
  failAllocationsAfter(0);
  const HRESULT result = _qmx_CreateFontTable(&table);
  stopFailingAllocations();
  EXPECT_EQ(result, E_OUTOFMEMORY);
  EXPECT_EQ(table, nullptr);
  ASSERT_EQ(_qmx_CreateFontTable(&table), S_OK);
  EXPECT_EQ(liveObjectCount(), before + 1);
  table->Release();
  EXPECT_EQ(liveObjectCount(), before);
}

TEST(FontEngineForwards, AnswerWhatTheEngineAnswers) {
  QFT_Library library = nullptr, forwarded = nullptr;
  ASSERT_EQ(_qmx_QFT_CreateLibrary(&forwarded), QFT_CreateLibrary(&library));
  EXPECT_EQ(forwarded, library);
  EXPECT_EQ(_qmx_QFT_CreateLibrary(nullptr), QFT_CreateLibrary(nullptr));
  const LONG families = QFT_GetFamilyCount();
  EXPECT_EQ(_qmx_QFT_GetFamilyCount(), families);
  for (LONG i : {LONG(0), families - 1, families, LONG(-1)}) EXPECT_EQ(_qmx_QFT_GetFamily(i), QFT_GetFamily(i));
  for (DWORD i : {DWORD(0), DWORD(families), DWORD(0xFFFFFFFF)}) {
    FontFamilyInfo a = {}, b = {};
    EXPECT_EQ(_qmx_QFT_EnumFontFamInfo(i, &a), QFT_EnumFontFamInfo(i, &b));
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  }
  for (const char16_t* name : {u"DejaVu Sans", u"Noto Sans CJK SC", u"No Such Font 19"}) {
    FontFace a = {}, b = {};
    const LONG got = QFT_GetFace(name, 1, &b);
    EXPECT_EQ(_qmx_QFT_GetFace(name, 1, &a), got);
    EXPECT_EQ(std::memcmp(&a, &b, offsetof(FontFace, face)), 0);
    EXPECT_EQ(_qmx_QFT_Is_CJKFont(&a), QFT_Is_CJKFont(&b));
    FontGlyph ga = {}, gb = {}, gc = {}, gd = {};
    EXPECT_EQ(_qmx_QFT_GetGlyph(&a, u'A', &ga), QFT_GetGlyph(&b, u'A', &gb));
    EXPECT_EQ(std::memcmp(&ga, &gb, sizeof ga), 0);
    _qmx_QFT_GetGlyph(&a, u'V', &gc);
    QFT_GetGlyph(&b, u'V', &gd);
    EXPECT_EQ(_qmx_QFT_Kerning(&a, &ga, &gc), QFT_Kerning(&b, &gb, &gd));
    EXPECT_EQ(_qmx_QFT_GetFontUnicodeRanges(name, nullptr), QFT_GetFontUnicodeRanges(name, nullptr));
    EXPECT_EQ(_qmx_QFT_ReleaseFace(&a), QFT_ReleaseFace(&b));
  }
  PanoseMatcher* matcher = nullptr;
  PanoseMatcher* other = nullptr;
  ASSERT_EQ(_qmx_QFT_CreatePanoseMatcher(library, &matcher), QFT_CreatePanoseMatcher(library, &other));
  const BYTE candidates[20] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4, 2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
  const BYTE wanted[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
  WORD best[2] = {}, values[2] = {}, best2[2] = {}, values2[2] = {};
  EXPECT_EQ(_qmx_QFT_PanoseMatch(matcher, candidates, 2, wanted, best, values, 2),
            QFT_PanoseMatch(other, candidates, 2, wanted, best2, values2, 2));
  EXPECT_EQ(best[0], best2[0]);
  EXPECT_EQ(_qmx_QFT_DestoryPanoseMatcher(matcher), QFT_DestoryPanoseMatcher(other));
  EXPECT_EQ(_qmx_QFT_DestroyLibrary(), S_OK);
  EXPECT_EQ(QFT_DestroyLibrary(), S_OK);
}

// Run by the qmx10_font_table_without_fonts test with an empty font
// configuration; skipped otherwise.
class FontTableWithoutFonts : public FontTableTest {
 protected:
  void SetUp() override {
    if (!std::getenv("QMX_TEST_NO_FONTS")) GTEST_SKIP() << "needs the empty font configuration";
    FontTableTest::SetUp();
  }
};

TEST_F(FontTableWithoutFonts, DefaultsEndTheSubstitution) {
  ASSERT_EQ(QFT_GetFamilyCount(), 0) << "fonts are installed in this configuration";
  EXPECT_EQ(find(describe(u"Western Default 19", 0, 0x00000001)), 0);
  EXPECT_EQ(find(describe(u"Chinese Default 19", 134, 0x00040000)), 1);
  struct Case {
    std::u16string name;
    BYTE charSet;
    DWORD codePages;
    LONG resolved;
  } cases[] = {
      {u"Missing Song 19", 134, 0x00040000, 1},
      {u"Missing Ming 19", 136, 0x00100000, 1},
      {u"Missing Roman 19", 0, 0x00000001, 0},
      {u"Missing Plain 19", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const LONG index = find(describe(c.name, c.charSet, c.codePages));
    const FontDescription description = info(index);
    EXPECT_EQ(m_table->resolutionWord(index), c.resolved);
    EXPECT_EQ(alternateOf(description), nameOf(info(c.resolved)));
  }
  // The defaults are missing themselves and end at themselves.
  EXPECT_EQ(m_table->resolutionWord(0), 0);
  EXPECT_EQ(m_table->resolutionWord(1), 1);
  EXPECT_EQ(info(0).alternateIndex, 0);
  FontFaceRecord* face = nullptr;
  EXPECT_EQ(m_table->GetFontFace(0, 0, &face), E_FAIL);
}

TEST_F(FontTableWithoutFonts, DefaultsThatPointAtEachOtherDoNotLoop) {
  // A Western default with a Chinese code page and the other way round.
  EXPECT_EQ(find(describe(u"Crossed A 19", 0, 0x00040000)), 0);
  EXPECT_EQ(find(describe(u"Crossed B 19", 134, 0x00000001)), 1);
  info(0);
  info(1);
  const LONG a = m_table->resolutionWord(0);
  const LONG b = m_table->resolutionWord(1);
  EXPECT_TRUE((a == 1 && b == 1) || (a == 0 && b == 0)) << a << " " << b;
}

TEST_F(FontTableWithoutFonts, AlternateNameIsCutToTheBuffer) {
  const std::u16string twenty = u"ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(find(describe(twenty, 0, 1)), 0);
  const std::u16string longName(250, u'w');
  const LONG index = find(describe(longName, 0, 1));
  const FontDescription description = info(index);
  EXPECT_EQ(m_table->resolutionWord(index), 0);
  EXPECT_EQ(nameOf(description), longName);
  EXPECT_EQ(description.alternateIndex, 251);
  EXPECT_EQ(alternateOf(description), u"ABCD");
  EXPECT_EQ(description.name[255], 0);
  // A name of 255 units leaves no room: no alternate name at all.
  const std::u16string fullName(255, u'v');
  const FontDescription full = info(find(describe(fullName, 0, 1)));
  EXPECT_EQ(full.alternateIndex, 0);
  EXPECT_EQ(nameOf(full), fullName);
}

TEST_F(FontTableWithoutFonts, BoldOfARegularOnlyFamilyIsTheRegularFace) {
  const std::filesystem::path source = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(source)) GTEST_SKIP() << "DejaVu Sans not installed";
  m_table->Release();
  m_table = nullptr;
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QMX_TEST_NO_FONTS")) / "one-face";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(source, folder / "DejaVuSans.ttf", std::filesystem::copy_options::overwrite_existing);
  const std::string previous = std::getenv("OFFICE_FONTS_DIR") ? std::getenv("OFFICE_FONTS_DIR") : "";
  ::setenv("OFFICE_FONTS_DIR", folder.c_str(), 1);
  IQFontTable* table = nullptr;
  ASSERT_EQ(_qmx_CreateFontTable(&table), S_OK);
  m_table = static_cast<FontTable*>(table);
  const LONG index = find(describe(u"dejavu sans"));
  FontFaceRecord* bold = nullptr;
  FontFaceRecord* regular = nullptr;
  ASSERT_EQ(m_table->GetFontFace(index, 1, &bold), S_OK);
  ASSERT_EQ(m_table->GetFontFace(index, 0, &regular), S_OK);
  EXPECT_NE(bold, regular);
  EXPECT_EQ(bold->styleFlags & 2u, 0u);
  EXPECT_EQ(bold->ascent, regular->ascent);
  EXPECT_EQ(nameOf(info(index)), u"DejaVu Sans");
  ::setenv("OFFICE_FONTS_DIR", previous.c_str(), 1);
}

}  // namespace
}  // namespace qmx
