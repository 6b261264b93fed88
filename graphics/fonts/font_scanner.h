#pragma once

// The font lists of the library: font files, families and faces, filled by
// reading the offset table, OS/2 table and name table of TrueType files and
// collections.
//
// Invariants:
//  1. Lists only grow, and their elements never move (deques), so a pointer
//     from QFT_GetFamily survives later scans.
//  2. A face's family and file indexes point into the lists; a family's
//     representative is a face of that family (its last regular face, or
//     its first face when it has no regular one).
//  3. Family names are unique ignoring case; file paths are unique as they
//     stand (file systems here tell case apart).

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "include/graphics/qfreetype.h"

namespace qfreetype {

struct FontFileEntry {
  WCHAR path[260];
};

// The key under which names compare equal ignoring case.
std::u16string foldCase(std::u16string_view text);

class FontScanner {
 public:
  explicit FontScanner(std::u16string fontsFolder);
  virtual ~FontScanner() = default;

  // Every font file of the fonts folder, then the installed fonts.
  virtual void ScanAllFonts();
  // The two default files of the fonts folder, "simsun.ttc" and "times.ttf".
  virtual void ScanDefaultFonts();
  // Reads one file and adds its faces; a damaged file adds the faces read
  // before the damage.
  virtual void ReadFontFileInfo(const std::u16string& path);

  // The installed font files outside the fonts folder (fontconfig's list).
  void ScanInstalledFonts();
  void AddFace(std::u16string_view name, const std::u16string& path, FontFaceInfo info);

  const std::deque<FontFileEntry>& files() const { return m_files; }
  const std::deque<FontFamilyEntry>& families() const { return m_families; }
  const std::deque<FontFaceInfo>& faces() const { return m_faces; }
  // The faces of a family in list order; null for an unknown family.
  const std::vector<LONG>* facesOfFamily(std::u16string_view name) const;
  LONG familyIndex(std::u16string_view name) const;
  const std::u16string& fontsFolder() const { return m_fontsFolder; }

 private:
  void scanFolder(std::u16string_view pattern);

  std::u16string m_fontsFolder;
  std::deque<FontFileEntry> m_files;
  std::deque<FontFamilyEntry> m_families;
  std::deque<FontFaceInfo> m_faces;
  std::unordered_map<std::u16string, LONG> m_familyByName;  // folded name -> family
  std::unordered_map<std::u16string, LONG> m_fileByPath;
  std::vector<std::vector<LONG>> m_familyFaces;
};

// The folder the library scans: $OFFICE_FONTS_DIR when set, else the
// user's XDG fonts folder.
std::u16string defaultFontsFolder();

}  // namespace qfreetype
