#pragma once

// The book-wide tables: format and font pools, number formats, styles, the
// palette, the book's id and name, and the undoable sheet list.
//
// Invariants:
//  1. Number-format and style records never move and are never freed while
//     the tables live; deleting one retires it and re-points its users.
//  2. The sheet list is the only part stored in an atom of the book's data
//     layer; every change to it follows the modify protocol, so undo restores
//     it. Positions are refreshed after every change made here.
//  3. Entries do not count references on sheets: the tables own every sheet
//     ever inserted, listed or not (a removed sheet may come back by undo),
//     and delete each once when cleared.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "office/data_layer.h"
#include "sheet/core/calc_services.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/core_classes.h"

namespace nyxcore {

struct BookTables;

inline constexpr std::size_t kMaxMapEntries = 0xFFFFFF;

struct TextTraits {
  static DWORD hash(const std::u16string& s) {
    DWORD h = 0;
    for (char16_t c : s) h = h * 5 + c;
    return h;
  }
  static bool equal(const std::u16string& a, const std::u16string& b) { return a == b; }
};

struct CaselessTextTraits {
  static DWORD hash(const std::u16string& s) {
    DWORD h = 0;
    for (char16_t c : s) h = h * 5 + foldCase(c);
    return h;
  }
  static bool equal(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
  }
};

template <class Record, class Text>
struct NamedRecord {
  std::u16string key;
  Record* record;
};

template <class Record, class Text>
struct NamedTraits {
  using Entry = NamedRecord<Record, Text>;
  static DWORD hash(const std::u16string& s) { return Text::hash(s); }
  static const std::u16string& keyOf(const Entry& e) { return e.key; }
  static bool equal(const std::u16string& a, const std::u16string& b) { return Text::equal(a, b); }
};

// Canonical text of a number format: compiled and written back as text.
// False when the text does not compile.
bool canonicalNumberFormatText(const WCHAR* text, std::u16string& canonical, NumberFormat** compiled);

class NumberFormatTable {
 public:
  using Map = ChainedHash<std::u16string, NamedRecord<NumberFormatRecord, TextTraits>,
                          NamedTraits<NumberFormatRecord, TextTraits>>;

  explicit NumberFormatTable(FormatPool& pool) : m_pool(pool) {}
  ~NumberFormatTable() { clear(); }

  NumberFormatRecord* Register(const WCHAR* text);
  HRESULT Delete(const WCHAR* text);
  INT GetCount() const { return static_cast<INT>(m_map.size()); }
  HRESULT Next(NumberFormatRecord** record);
  HRESULT Skip(INT n);
  HRESULT Reset() {
    m_position = 0;
    return S_OK;
  }
  NumberFormatRecord* defaultRecord() const { return m_default; }
  // The record of another book's format, added here when missing.
  NumberFormatRecord* ImportNumberFormat(const NumberFormatRecord& foreign);
  void clear();

 private:
  NumberFormatRecord* add(const std::u16string& canonical, NumberFormat* compiled);

  FormatPool& m_pool;
  Map m_map;
  std::vector<std::unique_ptr<NumberFormatRecord>> m_retired;
  std::vector<NumberFormatRecord*> m_order;  // registration order; owns the live records
  NumberFormatRecord* m_default = nullptr;
  INT m_position = 0;
};

class StyleTable {
 public:
  using Map = ChainedHash<std::u16string, NamedRecord<StyleRecord, CaselessTextTraits>,
                          NamedTraits<StyleRecord, CaselessTextTraits>>;

  explicit StyleTable(BookTables& tables) : m_tables(tables) {}
  ~StyleTable() { clear(); }

  HRESULT SetStyle(const WCHAR* name, DWORD attributeMask, DWORD fontMask, const CellFormat* description);
  HRESULT DeleteStyle(const WCHAR* name);
  StyleRecord* find(const WCHAR* name) const;
  INT GetCount() const { return static_cast<INT>(m_map.size()); }
  HRESULT Next(std::u16string* name, DWORD masks[2], StyleRecord** record);
  HRESULT Skip(INT n);
  HRESULT Reset() {
    m_current = m_map.first();
    return S_OK;
  }
  StyleRecord* normal() const { return m_normal; }
  std::size_t bucketCount() const { return m_map.bucketCount(); }
  // Adds a made record under name (no lookup); null when the map is full.
  StyleRecord* add(const std::u16string& name, const StyleRecord& record);
  void setNormal(StyleRecord* style) { m_normal = style; }
  void clear();

 private:
  BookTables& m_tables;
  Map m_map;
  std::vector<std::unique_ptr<StyleRecord>> m_retired;
  StyleRecord* m_normal = nullptr;
  Map::Node* m_current = nullptr;
};

// The book's colours: 32-bit values indexed by a byte, so there are at most
// 256 of them. Growing fills the new entries with 0.
class BookPalette {
 public:
  static constexpr INT kMaxColors = 256;

  INT GetCount() const { return static_cast<INT>(m_colors.size()); }
  // E_INVALIDARG when index is not below the count.
  HRESULT GetColor(BYTE index, DWORD* value) const;
  // Grows the palette to index + 1 entries when needed.
  void SetColor(BYTE index, DWORD value);
  // The palette's own array (null while it is empty).
  const DWORD* colors() const { return m_colors.empty() ? nullptr : m_colors.data(); }
  // Replaces the palette by a copy of count values; E_INVALIDARG for a count
  // outside 0 to 256 or a null array with a count.
  HRESULT SetColors(const DWORD* values, INT count);

 private:
  std::vector<DWORD> m_colors;
};

class SheetData;

// One entry of the sheet list.
struct SheetEntry {
  INT kind;
  SheetData* sheet;
  void* cells;  // the sheet itself when it is a worksheet (kind 1)
};

// The sheet-list atom: IQmxAtom first, then a plain vector that survives a
// byte-wise move (undo swaps payload bytes).
class SheetListAtom;

struct BookTables {
  explicit BookTables(IQDataLayer* layer);
  ~BookTables();
  BookTables(const BookTables&) = delete;
  BookTables& operator=(const BookTables&) = delete;

  // Empties everything that refers to sheets or pooled records.
  void ClearBookTables();
  void SetTablesName(const WCHAR* name) { name_ = name != nullptr ? std::u16string(name) : std::u16string(); }
  INT FindSheet(const SheetData* sheet) const;
  void InsertSheet(SheetData* sheet, INT index);
  void RemoveSheets(INT first, INT last);
  void MoveSheets(INT first, INT last, INT offset);
  void RefreshSheetPositions();
  INT sheetCount() const;
  SheetEntry sheetEntry(INT index) const;

  FormatPool formats;
  FontPool fonts;
  StyleTable styles{*this};
  NumberFormatTable numberFormats{formats};
  BookPalette palette;
  INT id;
  std::u16string name_;
  SheetListAtom* sheetList = nullptr;
  // Made by the calculation half after the sheet list; null when it has no
  // maker for them (see CalcHalfMakers).
  AreaGroupList* areaGroups = nullptr;
  NameTable* names = nullptr;
  // Every sheet inserted, in insertion order (invariant 3).
  std::vector<SheetData*> ownedSheets;
};

// Raises E_OUTOFMEMORY when the sheet-list atom cannot be made.
BookTables* CreateBookTables(IQDataLayer* layer);
void DestroyBookTables(BookTables* tables);

// The base of every sheet of a book.
class SheetData {
 public:
  explicit SheetData(INT kind);
  virtual ~SheetData() = default;
  SheetData(const SheetData&) = delete;
  SheetData& operator=(const SheetData&) = delete;

  virtual void DeleteWithFlags(DWORD flags);
  virtual INT Query() { return 0; }
  // Owner null, all slots released.
  virtual void Clear();
  virtual void Delete() { delete this; }

  // Sets the position to the owner's index of this sheet and returns it.
  INT UpdatePosition();

  INT id;
  INT kind;
  BookTables* owner = nullptr;
  INT position = -1;
  std::u16string name;
  ObjectSlots slots{8};
  WORD outline = 60;
  BYTE property = 254;
  WORD propertyWord = 1;
};

// The module-wide counters of plain ids.
INT nextPlainId();

}  // namespace nyxcore
