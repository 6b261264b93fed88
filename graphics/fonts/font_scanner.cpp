// Scanning font files: the offset table of a TrueType file or collection,
// then per face the OS/2 table and the family name of the name table.
//
// Every count and offset read from a file is bounded by the file's size
// before it is used, and a short read ends the file: a damaged file adds the
// faces read before the damage and nothing else.

#include "graphics/fonts/font_scanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/base/codepage.h"
#include "platform/gdi/font_files.h"
#include "platform/qzxml/qzxml.h"

namespace qfreetype {

namespace {

constexpr DWORD tag(const char (&t)[5]) {
  return (DWORD(BYTE(t[0])) << 24) | (DWORD(BYTE(t[1])) << 16) | (DWORD(BYTE(t[2])) << 8) | DWORD(BYTE(t[3]));
}

// A buffered big-endian reader over one font file.
class FontFileReader {
 public:
  explicit FontFileReader(const std::string& path, size_t bufferSize = 4096)
      : m_buffer(std::max<size_t>(bufferSize, 512)) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (m_fd >= 0 && ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) {
      m_size = static_cast<uint64_t>(st.st_size);
    } else if (m_fd >= 0) {
      ::close(m_fd);
      m_fd = -1;
    }
  }
  ~FontFileReader() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FontFileReader(const FontFileReader&) = delete;
  FontFileReader& operator=(const FontFileReader&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  uint64_t size() const { return m_size; }
  uint64_t tell() const { return m_bufferStart + m_pos; }

  // Reads up to n bytes; fewer at the end of the file.
  size_t read(void* out, size_t n) {
    auto* dst = static_cast<BYTE*>(out);
    size_t done = 0;
    while (done < n) {
      if (m_pos == m_end && !refill()) break;
      const size_t take = std::min(n - done, m_end - m_pos);
      std::memcpy(dst + done, m_buffer.data() + m_pos, take);
      m_pos += take;
      done += take;
    }
    return done;
  }
  std::optional<WORD> u16() {
    BYTE b[2];
    if (read(b, 2) != 2) return std::nullopt;
    return WORD((b[0] << 8) | b[1]);
  }
  std::optional<DWORD> u32() {
    BYTE b[4];
    if (read(b, 4) != 4) return std::nullopt;
    return (DWORD(b[0]) << 24) | (DWORD(b[1]) << 16) | (DWORD(b[2]) << 8) | DWORD(b[3]);
  }
  // Inside the buffered window only the read position moves.
  bool seek(uint64_t position) {
    if (position > m_size) return false;
    if (position >= m_bufferStart && position <= m_bufferStart + m_end) {
      m_pos = static_cast<size_t>(position - m_bufferStart);
    } else {
      m_bufferStart = position;
      m_pos = m_end = 0;
    }
    return true;
  }
  bool skip(uint64_t n) { return seek(tell() + n); }

 private:
  bool refill() {
    m_bufferStart += m_end;
    m_pos = m_end = 0;
    const ssize_t got = ::pread(m_fd, m_buffer.data(), m_buffer.size(), static_cast<off_t>(m_bufferStart));
    if (got <= 0) return false;
    m_end = static_cast<size_t>(got);
    return true;
  }

  int m_fd = -1;
  uint64_t m_size = 0;
  std::vector<BYTE> m_buffer;
  uint64_t m_bufferStart = 0;
  size_t m_pos = 0;
  size_t m_end = 0;
};

struct TableRecord {
  DWORD tag, checksum, offset, length;
};

// The first table with the tag and a non-zero length that lies inside the
// file; a table reaching past the end counts as absent.
const TableRecord* FindTable(const std::vector<TableRecord>& tables, DWORD wanted, uint64_t fileSize) {
  for (const TableRecord& t : tables)
    if (t.tag == wanted && t.length != 0 && uint64_t{t.offset} + t.length <= fileSize) return &t;
  return nullptr;
}

struct NameRecord {
  WORD platform, encoding, language, nameId, length;
  DWORD position;
};

const char* encodingOf(const NameRecord& r) {
  if (r.platform == 2) return "UTF-16BE";
  if (r.platform != 3) return nullptr;
  switch (r.encoding) {
    case 0:
    case 1: return "UTF-16BE";
    case 3: return "GB2312";
    case 4: return "BIG5";
    case 10: return "UCS4BE";
    default: return nullptr;
  }
}

std::u16string DecodeNameRecord(FontFileReader& reader, const NameRecord& record) {
  std::u16string name;
  const char* encoding = encodingOf(record);
  if (encoding == nullptr || record.length == 0) return name;
  std::vector<BYTE> bytes(record.length);
  if (!reader.seek(record.position) || reader.read(bytes.data(), bytes.size()) != bytes.size()) return name;
  XTRANSCODER transcoder = nullptr;
  const std::u16string encodingName(encoding, encoding + std::strlen(encoding));
  if (FAILED(_XMakeNewTranscoder(encodingName.c_str(), 16384, &transcoder)) || transcoder == nullptr) return name;
  WCHAR step[256];
  size_t at = 0;
  while (at < bytes.size()) {
    UINT used = 0;
    const UINT made = _XEncodingToUnicode(transcoder, 0, bytes.data() + at, static_cast<UINT>(bytes.size() - at),
                                          step, 256, &used);
    if (made == 0 || used == 0) break;
    name.append(step, made);
    at += used;
  }
  _XDeleteTranscoder(transcoder);
  return name;
}

std::u16string trimBlanks(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return std::u16string(s.substr(b, e - b));
}

char16_t foldUnit(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) return c + 32;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

bool matchesPattern(std::u16string_view name, std::u16string_view pattern) {
  // Patterns are "*.ext" or a plain file name, compared ignoring case.
  if (!pattern.empty() && pattern[0] == u'*') {
    const std::u16string_view ext = pattern.substr(1);
    return name.size() >= ext.size() && foldCase(name.substr(name.size() - ext.size())) == foldCase(ext);
  }
  return foldCase(name) == foldCase(pattern);
}

}  // namespace

std::u16string foldCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = foldUnit(c);
  return out;
}

std::u16string defaultFontsFolder() {
  if (const char* dir = std::getenv("OFFICE_FONTS_DIR"); dir != nullptr && *dir != 0)
    return platform::fromUtf8(dir) + u"/";
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != 0)
    return platform::fromUtf8(data) + u"/fonts/";
  const char* home = std::getenv("HOME");
  return platform::fromUtf8(home ? home : "") + u"/.local/share/fonts/";
}

FontScanner::FontScanner(std::u16string fontsFolder) : m_fontsFolder(std::move(fontsFolder)) {
  if (!m_fontsFolder.empty() && m_fontsFolder.back() != u'/') m_fontsFolder += u'/';
}

void FontScanner::scanFolder(std::u16string_view pattern) {
  const std::string folder = platform::toUtf8(m_fontsFolder);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::u16string> names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string full = folder + entry->d_name;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;  // folders are never listed
    std::u16string name = platform::fromUtf8(entry->d_name);
    if (matchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());  // a stable order, whatever the directory's
  for (const auto& name : names) ReadFontFileInfo(m_fontsFolder + name);
}

void FontScanner::ScanDefaultFonts() {
  scanFolder(u"simsun.ttc");
  scanFolder(u"times.ttf");
}

void FontScanner::ScanAllFonts() {
  scanFolder(u"*.ttf");
  scanFolder(u"*.ttc");
  ScanInstalledFonts();
}

void FontScanner::ScanInstalledFonts() {
  for (const std::string& file : platform::installedFontFiles()) ReadFontFileInfo(platform::fromUtf8(file));
}

void FontScanner::ReadFontFileInfo(const std::u16string& path) {
  FontFileReader reader(platform::toUtf8(path));
  if (!reader.isOpen()) return;
  const uint64_t fileSize = reader.size();

  std::vector<DWORD> offsets;
  const auto first = reader.u32();
  if (!first) return;
  const bool collection = *first == tag("ttcf");
  if (collection) {
    const auto version = reader.u32();
    const auto count = reader.u32();
    if (!version || !count) return;
    // Each offset takes 4 bytes after the 12-byte header: a count the file
    // cannot hold is cut to what it can.
    const uint64_t room = fileSize >= 12 ? (fileSize - 12) / 4 : 0;
    const uint64_t n = std::min<uint64_t>(*count, room);
    offsets.reserve(static_cast<size_t>(n));
    for (uint64_t i = 0; i < n; ++i) {
      const auto offset = reader.u32();
      if (!offset) break;
      offsets.push_back(*offset);
    }
  } else {
    offsets.push_back(0);
  }

  for (size_t faceIndex = 0; faceIndex < offsets.size(); ++faceIndex) {
    const uint64_t start = offsets[faceIndex];
    if (collection) {
      if (start + 12 > fileSize || !reader.seek(start) || !reader.u32()) return;
    }
    const auto numTables = reader.u16();
    if (!numTables || !reader.seek(start + 12)) return;
    if (start + 12 + uint64_t{*numTables} * 16 > fileSize) return;
    std::vector<TableRecord> tables(*numTables);
    for (TableRecord& t : tables) {
      const auto a = reader.u32(), b = reader.u32(), c = reader.u32(), d = reader.u32();
      if (!a || !b || !c || !d) return;
      t = {*a, *b, *c, *d};
    }

    // The OS/2 table: without it the file ends here.
    const TableRecord* os2Table = FindTable(tables, tag("OS/2"), fileSize);
    if (os2Table == nullptr || !reader.seek(os2Table->offset)) return;
    FontOs2Info os2{};
    {
      WORD words[16];
      for (WORD& w : words) {
        const auto v = reader.u16();
        if (!v) return;
        w = *v;
      }
      os2.version = words[0];
      os2.xAvgCharWidth = SHORT(words[1]);
      os2.usWeightClass = words[2];
      os2.usWidthClass = words[3];
      os2.fsType = words[4];
      os2.ySubscriptXSize = SHORT(words[5]);
      os2.ySubscriptYSize = SHORT(words[6]);
      os2.ySubscriptXOffset = SHORT(words[7]);
      os2.ySubscriptYOffset = SHORT(words[8]);
      os2.ySuperscriptXSize = SHORT(words[9]);
      os2.ySuperscriptYSize = SHORT(words[10]);
      os2.ySuperscriptXOffset = SHORT(words[11]);
      os2.ySuperscriptYOffset = SHORT(words[12]);
      os2.yStrikeoutSize = SHORT(words[13]);
      os2.yStrikeoutPosition = SHORT(words[14]);
      os2.sFamilyClass = SHORT(words[15]);
      if (reader.read(os2.panose, 10) != 10) return;
      DWORD ranges[4];
      for (DWORD& r : ranges) {
        const auto v = reader.u32();
        if (!v) return;
        r = *v;
      }
      os2.ulUnicodeRange1 = ranges[0];
      os2.ulUnicodeRange2 = ranges[1];
      os2.ulUnicodeRange3 = ranges[2];
      os2.ulUnicodeRange4 = ranges[3];
      if (!reader.skip(4)) return;  // achVendID is not kept
      WORD tail[8];
      for (WORD& w : tail) {
        const auto v = reader.u16();
        if (!v) return;
        w = *v;
      }
      os2.fsSelection = tail[0];
      os2.usFirstCharIndex = tail[1];
      os2.usLastCharIndex = tail[2];
      os2.sTypoAscender = SHORT(tail[3]);
      os2.sTypoDescender = SHORT(tail[4]);
      os2.sTypoLineGap = SHORT(tail[5]);
      os2.usWinAscent = tail[6];
      os2.usWinDescent = tail[7];
      if (os2.version >= 1) {
        const auto cp1 = reader.u32(), cp2 = reader.u32();
        if (!cp1 || !cp2) return;
        os2.ulCodePageRange1 = *cp1;
        os2.ulCodePageRange2 = *cp2;
      }
    }

    // The name table: without it the file ends here.
    const TableRecord* nameTable = FindTable(tables, tag("name"), fileSize);
    if (nameTable == nullptr || !reader.seek(nameTable->offset)) return;
    const uint64_t tableStart = reader.tell();
    const uint64_t tableEnd = tableStart + nameTable->length;
    const auto format = reader.u16(), count = reader.u16(), stringOffset = reader.u16();
    if (!format || !count || !stringOffset) return;
    // Only the records that lie inside the table are read.
    const uint64_t fits = nameTable->length >= 6 ? (nameTable->length - 6) / 12 : 0;
    const WORD recordCount = static_cast<WORD>(std::min<uint64_t>(*count, fits));
    const uint64_t recordsEnd = tableStart + 6 + 12 * uint64_t{recordCount};
    std::vector<NameRecord> records(recordCount);
    for (NameRecord& r : records) {
      WORD f[6];
      for (WORD& w : f) {
        const auto v = reader.u16();
        if (!v) return;
        w = *v;
      }
      r = {f[0], f[1], f[2], f[3], f[4], 0};
      const uint64_t position = uint64_t{f[5]} + *stringOffset + tableStart;
      if (r.length != 0 && (position < recordsEnd || position + r.length > tableEnd)) {
        r.length = 0;
      } else {
        r.position = static_cast<DWORD>(position);
      }
    }
    const NameRecord* chinese = nullptr;
    const NameRecord* english = nullptr;
    for (const NameRecord& r : records) {
      if (r.nameId != 1) continue;
      if (r.language == 0x0804) chinese = &r;
      if ((r.language & 0x3FF) == 9) english = &r;
    }
    // The Chinese name is preferred; when its record is damaged or cannot be
    // decoded, the English one names the face.
    std::u16string name;
    if (chinese != nullptr) name = trimBlanks(DecodeNameRecord(reader, *chinese));
    if (name.empty() && english != nullptr) name = trimBlanks(DecodeNameRecord(reader, *english));

    const bool outlines = FindTable(tables, tag("glyf"), fileSize) || FindTable(tables, tag("CFF "), fileSize);
    DWORD tableFlags = 0;
    if (FindTable(tables, tag("vhea"), fileSize)) tableFlags |= FONT_TABLE_VHEA;
    if (FindTable(tables, tag("kern"), fileSize)) tableFlags |= FONT_TABLE_KERN;
    DWORD style = 0;
    if (outlines && os2.version != 0xFFFF) {
      if (os2.fsSelection & 0x20) style |= FONT_STYLE_BOLD;
      if (os2.fsSelection & 0x01) style |= FONT_STYLE_ITALIC;
    }
    if (!name.empty() && !path.empty()) {
      FontFaceInfo info{};
      info.os2 = os2;
      info.tableFlags = tableFlags;
      info.style = style;
      info.faceIndex = static_cast<DWORD>(faceIndex);
      AddFace(name, path, info);
    }
  }
}

void FontScanner::AddFace(std::u16string_view rawName, const std::u16string& path, FontFaceInfo info) {
  std::u16string name = trimBlanks(rawName);
  if (name.empty() || path.size() > 259) return;
  if (name.size() > 255) name.resize(255);

  const std::u16string key = foldCase(name);
  LONG family;
  if (auto it = m_familyByName.find(key); it != m_familyByName.end()) {
    family = it->second;
  } else {
    family = static_cast<LONG>(m_families.size());
    FontFamilyEntry entry{};
    std::copy(name.begin(), name.end(), entry.name);
    entry.representative = -1;
    m_families.push_back(entry);
    m_familyFaces.emplace_back();
    m_familyByName.emplace(key, family);
  }

  LONG file;
  if (auto it = m_fileByPath.find(path); it != m_fileByPath.end()) {
    file = it->second;
  } else {
    file = static_cast<LONG>(m_files.size());
    FontFileEntry entry{};
    std::copy(path.begin(), path.end(), entry.path);
    m_files.push_back(entry);
    m_fileByPath.emplace(path, file);
  }

  info.familyIndex = static_cast<DWORD>(family);
  info.fileIndex = static_cast<DWORD>(file);
  const LONG face = static_cast<LONG>(m_faces.size());
  m_faces.push_back(info);
  m_familyFaces[static_cast<size_t>(family)].push_back(face);
  FontFamilyEntry& entry = m_families[static_cast<size_t>(family)];
  if (entry.representative < 0 || info.style == 0) entry.representative = face;
}

LONG FontScanner::familyIndex(std::u16string_view name) const {
  auto it = m_familyByName.find(foldCase(name));
  return it == m_familyByName.end() ? -1 : it->second;
}

const std::vector<LONG>* FontScanner::facesOfFamily(std::u16string_view name) const {
  const LONG family = familyIndex(name);
  return family < 0 ? nullptr : &m_familyFaces[static_cast<size_t>(family)];
}

}  // namespace qfreetype
