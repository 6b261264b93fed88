#pragma once

// Font lists: TFontInfos keeps one list of the installed font families per
// form, read from a FontSource (the office module's font functions), and
// feeds any number of filtered lists (TFontStringList) that font combo
// boxes show. A family reported twice is listed once with the union of its
// character classes. TFontInfo also gives each font its character view for
// the symbol dialog (character sets, Unicode subsets, index-to-code).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace shell {

struct IUnicodeMapper;

// One family as the font engine reports it.
struct FontFamilyRecord {
  DWORD Flags = 4;          // low three bits: 1 raster, 2 device, 4 TrueType
  DWORD Signature[6] = {};  // four Unicode-range words, two code-page words
  std::u16string Name;      // up to 64 characters
};

struct FontUnicodeRange {
  WORD First;
  WORD Count;
};

class FontSource {
 public:
  virtual ~FontSource() = default;
  virtual int FamilyCount() = 0;
  // False ends the enumeration as failed.
  virtual bool Family(int index, FontFamilyRecord& record) = 0;
  // The family's ranges in ascending order.
  virtual std::vector<FontUnicodeRange> UnicodeRanges(const std::u16string& name) = 0;
};

enum QCharSet { fcsLatin, fcsAsian, fcsLatinNAsian, fcsAll };
enum TFontFilter { ffStandard, ffCustom };

// Character classes, from the first code-page word of the signature.
enum FontClass : DWORD { fcLatin = 1, fcSymbol = 4, fcJapanese = 8, fcChineseSimplified = 0x20,
                         fcChineseTraditional = 0x40, fcKorean = 0x100 };
constexpr DWORD kAsianClasses = fcJapanese | fcChineseSimplified | fcChineseTraditional | fcKorean;
DWORD FontClassOf(DWORD codePages);

struct FontFilterSet {
  QCharSet CharSet = fcsAll;
  TFontFilter Filter = ffStandard;
  bool TrueTypeOnly = false;
  bool Passes(const std::u16string& name, BYTE type, DWORD charClass) const;
};

struct UnicodeSubset {
  WORD First, Last;
  const char16_t* Name;
};
int SubsetTableCount();
const UnicodeSubset& SubsetTableEntry(int index);
// The last entry holding the code, else the first ("Basic Latin").
const UnicodeSubset& FindSubset(WORD code);
// Names of the symbol view's character sets 0..5.
const char16_t* CharSetName(int kind);

class TFontInfo {
 public:
  TFontInfo(std::u16string name, BYTE type, DWORD charClass, const DWORD (&signature)[6], FontSource* source);
  ~TFontInfo();

  const std::u16string& Name() const { return m_name; }
  BYTE FontType() const { return m_type; }
  DWORD CharClass() const { return m_class; }
  void MergeClass(DWORD charClass) { m_class |= charClass; }
  bool IsAsian() const { return (m_class & kAsianClasses) != 0; }
  bool IsSymbol() const { return (m_class & fcSymbol) != 0; }

  // 0 while a character set is returned, 1 at the end.
  int EnumCharSets(bool start, int& charSet);
  int CharCount(int kind);
  int IndexToChar(int kind, int index, WORD& code, char16_t& ch);
  int CharToIndex(int kind, WORD code, int& index);
  int FirstCharIn(WORD low, WORD high, WORD& code);
  int SubsetCount();
  const UnicodeSubset* Subset(int index);

 private:
  const std::vector<FontUnicodeRange>& ranges();
  const std::vector<WORD>& chars(int kind);

  std::u16string m_name;
  BYTE m_type;
  DWORD m_class;
  DWORD m_signature[6];
  FontSource* m_source;
  bool m_rangesRead = false;
  std::vector<FontUnicodeRange> m_ranges;
  std::vector<WORD> m_unicodeChars, m_asciiChars;
  bool m_unicodeBuilt = false, m_asciiBuilt = false;
  std::vector<int> m_subsets;
  bool m_subsetsBuilt = false;
  int m_enumCounter = 0;
  IUnicodeMapper* m_mapper = nullptr;
};

class TFontStringList;

class TFontInfos {
 public:
  explicit TFontInfos(FontSource* source) : m_source(source) {}
  ~TFontInfos();

  FontFilterSet Filters;
  bool AutoUpdate = false;
  std::function<void(const std::u16string& name, BYTE type, TFontInfo* info, bool& allowAdd)> OnFindFont;
  std::function<void()> OnFindComplete, OnFontChange;

  // 0, or 1 when the enumeration failed (the fonts found so far stay).
  int Refresh();
  int FontCount() const { return static_cast<int>(m_fonts.size()); }
  TFontInfo* FontInfo(int index) const;
  int IndexOfName(const std::u16string& name) const;
  TFontInfo* FindFontInfo(const std::u16string& name) const;
  // 0, or 1 when already present (absent).
  int AddListener(TFontStringList* list);
  int RemoveListener(TFontStringList* list);
  // The system's font-change notice.
  void FontChanged();

 private:
  FontSource* m_source;
  std::vector<std::unique_ptr<TFontInfo>> m_fonts;
  // Fonts the component's filters rejected but a listener may show.
  std::vector<std::unique_ptr<TFontInfo>> m_offered;
  std::vector<TFontStringList*> m_listeners;
};

// The filtered list of one control.
class TFontStringList {
 public:
  FontFilterSet Filters{fcsLatinNAsian, ffStandard, false};
  // The owner control: accept a font (var accept), enumeration complete,
  // list cleared.
  std::function<void(const std::u16string&, TFontInfo*, bool&)> OnAddFont;
  std::function<void()> OnEnumComplete, OnClear;
  // The bound TFontInfos is being destroyed.
  std::function<void()> OnInfosFreed;

  void AddFont(const std::u16string& name, BYTE type, TFontInfo* info);
  void EnumComplete();
  void ClearFonts();
  const std::vector<std::pair<std::u16string, TFontInfo*>>& Names() const { return m_names; }

 private:
  std::vector<std::pair<std::u16string, TFontInfo*>> m_names;
};

// A font combo box bound to a TFontInfos. Items carry their TFontInfo only
// for Asian fonts, as the forms expect.
class TFontComboBox {
 public:
  TFontComboBox();
  ~TFontComboBox();
  void SetFontInfos(TFontInfos* infos);
  void SetFontCharSet(QCharSet charSet);
  void SetFontFilter(TFontFilter filter);
  void SetTrueTypeOnly(bool value);
  std::vector<std::pair<std::u16string, TFontInfo*>> Items;
  std::function<void()> OnFindComplete, OnFontChange;

 protected:
  virtual void enumComplete();
  void reload();
  TFontStringList m_list;
  TFontInfos* m_infos = nullptr;
};

// The toolbar's font list: sorted, with Chinese names first.
class TQmxFontNameComboBox : public TFontComboBox {
 protected:
  void enumComplete() override;
};

}  // namespace shell
