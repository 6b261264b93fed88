#pragma once

// Cell format and font records, their merges, and the pools of a book.
//
// Invariants:
//  1. Records are zero-filled before use and compared field by field (never
//     with memcmp over padding), so equal looks compare equal.
//  2. Pooled records live in fixed arrays allocated once per book and never
//     move, so a pointer to one stays valid while the book lives.
//  3. A record equal to the pool's default format is always represented by the
//     default format, which is never indexed.

#include <memory>
#include <string>
#include <vector>

#include "foundation/number_format.h"
#include "sheet/core.h"
#include "sheet/core/chained_hash.h"

namespace nyxcore {

struct NumberFormatRecord;
struct StyleRecord;

// Attribute mask bits.
inline constexpr DWORD kAttrLocked = 0x1;
inline constexpr DWORD kAttrHidden = 0x2;
inline constexpr DWORD kAttrHorizontal = 0x4;
inline constexpr DWORD kAttrVertical = 0x8;
inline constexpr DWORD kAttrWrap = 0x10;
inline constexpr DWORD kAttrShrink = 0x20;
inline constexpr DWORD kAttrIndent = 0x40;
inline constexpr DWORD kAttrReadingOrder = 0x80;
inline constexpr DWORD kAttrRotation = 0x100;
inline constexpr DWORD kAttrBorderColourFirst = 0x200;  // six colour bits from here
inline constexpr DWORD kAttrBorderStyleFirst = 0x8000;  // six style bits from here
inline constexpr DWORD kAttrPattern = 0x200000;
inline constexpr DWORD kAttrPatternColour = 0x400000;
inline constexpr DWORD kAttrBackground = 0x800000;
inline constexpr DWORD kAttrNumberFormat = 0x1000000;
inline constexpr DWORD kAttrAll = 0x1FFFFFF;
inline constexpr DWORD kAttrProtectionGroup = 0x3;
inline constexpr DWORD kAttrAlignmentGroup = 0x1FC;
inline constexpr DWORD kAttrBorderGroup = 0x1FFE00;
inline constexpr DWORD kAttrFillGroup = 0xE00000;

// Font mask bits.
inline constexpr DWORD kFontHeight = 0x400000;
inline constexpr DWORD kFontFamily = 0x800000;
inline constexpr DWORD kFontCharset = 0x1000000;
inline constexpr DWORD kFontBold = 0x2000000;
inline constexpr DWORD kFontItalic = 0x4000000;
inline constexpr DWORD kFontStrikeout = 0x8000000;
inline constexpr DWORD kFontUnderline = 0x10000000;
inline constexpr DWORD kFontPosition = 0x20000000;
inline constexpr DWORD kFontColour = 0x40000000;
inline constexpr DWORD kFontFace = 0x80000000;
inline constexpr DWORD kFontAll = 0xFFC00000;
inline constexpr DWORD kFontNoAttributes = 0x3FFFFF;  // a mask above this carries font attributes

inline constexpr int kFaceUnits = 32;
inline constexpr std::size_t kFormatPoolCapacity = 4000;
inline constexpr std::size_t kFontPoolCapacity = 1000;

struct FontFormat {
  WORD height = 0;    // twentieths of a point
  BYTE family = 0;
  BYTE charset = 0;
  WORD style = 0;     // bit 0 bold, 1 italic, 2 strikeout, 3-6 underline, 7-10 position
  WORD spare = 0;     // carries no attribute; merges copy it
  BYTE colour = 0;
  WCHAR face[kFaceUnits] = {};
  bool operator==(const FontFormat&) const = default;
};

struct CellFormat {
  BYTE protection = 0;   // bit 0 locked, 1 hidden, 2-4 horizontal, 5-7 vertical
  BYTE textControl = 0;  // bit 0 wrap, 1 shrink, 2-5 indent, 6-7 reading order
  BYTE rotation = 0;
  BYTE borderColour[6] = {};  // left, right, top, bottom, rising, falling
  BYTE borderStyle[3] = {};   // left|right<<4, top|bottom<<4, rising|falling<<4
  BYTE pattern = 0;
  BYTE patternColour = 0;
  BYTE background = 0;
  NumberFormatRecord* numberFormat = nullptr;
  FontFormat* font = nullptr;
  DWORD attributeMask = 0;
  DWORD fontMask = 0;
  StyleRecord* style = nullptr;
  bool operator==(const CellFormat&) const = default;
};

// --- Font pool ---------------------------------------------------------------
DWORD fontHash(const FontFormat& font);

struct FontPtrTraits {
  static DWORD hash(const FontFormat* f) { return fontHash(*f); }
  static const FontFormat* const& keyOf(const FontFormat* const& v) { return v; }
  static bool equal(const FontFormat* a, const FontFormat* b) { return *a == *b; }
};

class FontPool {
 public:
  FontPool() : m_fonts(new FontFormat[kFontPoolCapacity]()) {}
  // The pooled font equal to font, added when absent; null when full.
  FontFormat* InternFont(const FontFormat& font);
  std::size_t count() const { return m_count; }
  void clear();

 private:
  std::unique_ptr<FontFormat[]> m_fonts;
  std::size_t m_count = 0;
  ChainedHash<const FontFormat*, const FontFormat*, FontPtrTraits> m_index;
};

// --- Format pool ---------------------------------------------------------------
DWORD formatHash(const CellFormat& format);

struct FormatPtrTraits {
  static DWORD hash(const CellFormat* f) { return formatHash(*f); }
  static const CellFormat* const& keyOf(const CellFormat* const& v) { return v; }
  static bool equal(const CellFormat* a, const CellFormat* b) {
    return a->attributeMask == b->attributeMask && a->fontMask == b->fontMask && *a == *b;
  }
};

class FormatPool {
 public:
  using Index = ChainedHash<const CellFormat*, const CellFormat*, FormatPtrTraits>;
  using Node = Index::Node;

  FormatPool() : m_formats(new CellFormat[kFormatPoolCapacity]()) {}

  // The default record, an equal pooled record, or a new one; null when full.
  CellFormat* InternFormat(const CellFormat& format);
  Node* FindFormat(const CellFormat& format) const { return m_index.find(&format); }
  Node* LinkFormat(CellFormat* format);
  void UnlinkFormat(Node* node) { m_index.unlink(node); }
  Node* FirstFormat() const { return m_index.first(); }
  Node* NextFormat(const Node* node) const { return m_index.next(node); }

  // Rebuilds every pooled record for which select holds with rebuild applied to
  // a copy: unlink, overwrite, link again unless an equal one is indexed.
  template <class Select, class Rebuild>
  void rebuildWhere(Select select, Rebuild rebuild);

  CellFormat& defaultFormat() { return m_default; }
  std::size_t count() const { return m_count; }
  CellFormat* record(std::size_t i) { return &m_formats[i]; }
  void clear() {
    m_index.clear();
    m_count = 0;
  }

 private:
  std::unique_ptr<CellFormat[]> m_formats;
  std::size_t m_count = 0;
  Index m_index;
  CellFormat m_default;
};

template <class Select, class Rebuild>
void FormatPool::rebuildWhere(Select select, Rebuild rebuild) {
  std::vector<CellFormat*> targets;
  for (Node* n = m_index.first(); n != nullptr; n = m_index.next(n)) {
    auto* record = const_cast<CellFormat*>(n->value);
    if (select(*record)) targets.push_back(record);
  }
  for (CellFormat* record : targets) {
    CellFormat copy = *record;
    rebuild(copy);
    // By identity: an equal record may sit in the same chain.
    m_index.unlinkValue(record);
    *record = copy;
    if (m_index.find(record) == nullptr) m_index.insert(record);
  }
}

bool BordersEqual(const CellFormat& a, const CellFormat& b);

// --- Number-format and style records -------------------------------------------
struct NumberFormatRecord {
  WCHAR text[256] = {};
  NumberFormat* compiled = nullptr;
  INT slot = -1;
};

struct StyleRecord {
  CellFormat format;
  WCHAR name[256] = {};
};

class NumberFormatTable;
struct BookTables;

// --- Merges ------------------------------------------------------------------
inline constexpr DWORD kOptionNoBorders = 0x1;

CellFormat* ApplyFormatDescription(const CellFormat& base, const CellFormat& d, BookTables& tables, DWORD options);
CellFormat* ApplyStyleToFormat(const CellFormat& base, const StyleRecord& style, BookTables& tables);
void InheritMissingAttributes(CellFormat& target, const CellFormat& parent, FontPool& fonts);
void CopyBorderAttributes(CellFormat& target, const CellFormat& source);
HRESULT MergeFormatMasked(DWORD attributes, DWORD fonts, const CellFormat& source, CellFormat& target,
                          NumberFormatTable* numberFormats, FontPool& fontPool);
HRESULT BuildFormat(DWORD attributes, DWORD fonts, const CellFormat& d, CellFormat& target,
                    NumberFormatTable* numberFormats, FontPool* fontPool);
void NormaliseFill(CellFormat& d);

// Takes the attributes named by mask (font attributes by fontMask) from s into t.
void takeAttributes(DWORD mask, const CellFormat& s, CellFormat& t);
void takeFontAttributes(DWORD fontMask, const FontFormat& s, FontFormat& t);

// The default font: 240, family 0, charset 134, colour 255, "宋体".
FontFormat defaultFont();
inline constexpr const char16_t* kGeneralFormatText = u"G/通用格式";

}  // namespace nyxcore

namespace nyxcore {

// The book's style of the description's name, made from it when missing.
// When the style exists, notify is not 0 and a notifier is given, the style is
// first redefined through the notifier's SetStyle with the description.
StyleRecord* FindOrCreateStyle(const StyleRecord& description, BookTables& tables, INYX_BookStyles* notifier,
                               INT notify);
// The record of this book equal to a format of another book; null when a
// pool is full or the number format cannot be brought over.
CellFormat* ImportFormat(const CellFormat& foreign, BookTables& tables);

}  // namespace nyxcore
