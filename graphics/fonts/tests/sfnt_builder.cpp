#include "graphics/fonts/tests/sfnt_builder.h"

#include <algorithm>
#include <fstream>
#include <map>

namespace sfnt {

namespace {

struct Out {
  std::vector<uint8_t> b;
  void u8(uint8_t v) { b.push_back(v); }
  void u16(uint32_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
  }
  void u32(uint32_t v) {
    u16(v >> 16);
    u16(v & 0xFFFF);
  }
  void bytes(const std::vector<uint8_t>& v) { b.insert(b.end(), v.begin(), v.end()); }
  void zeros(size_t n) { b.insert(b.end(), n, 0); }
};

std::vector<uint8_t> head(const Face& f) {
  Out o;
  o.u32(0x00010000);
  o.u32(0x00010000);
  o.u32(0);
  o.u32(0x5F0F3CF5);
  o.u16(0x000B);
  o.u16(f.unitsPerEm);
  o.zeros(16);
  o.u16(uint16_t(-100));
  o.u16(uint16_t(f.descender));
  o.u16(1000);
  o.u16(uint16_t(f.ascender));
  o.u16(0);
  o.u16(8);
  o.u16(2);
  o.u16(1);  // long loca offsets
  o.u16(0);
  return o.b;
}

std::vector<uint8_t> hhea(const Face& f) {
  Out o;
  o.u32(0x00010000);
  o.u16(uint16_t(f.ascender));
  o.u16(uint16_t(f.descender));
  o.u16(uint16_t(f.lineGap));
  o.u16(1000);
  o.u16(0);
  o.u16(0);
  o.u16(1000);
  o.u16(1);
  o.u16(0);
  o.u16(0);
  o.zeros(8);
  o.u16(0);
  o.u16(uint16_t(f.glyphs.size() + 1));
  return o.b;
}

std::vector<uint8_t> maxp(const Face& f) {
  Out o;
  o.u32(0x00010000);
  o.u16(uint16_t(f.glyphs.size() + 1));
  o.u16(4);
  o.u16(1);
  o.u16(0);
  o.u16(0);
  o.u16(2);
  o.zeros(16);
  return o.b;
}

std::vector<uint8_t> os2(const Face& f) {
  Out o;
  o.u16(f.os2Version);
  o.u16(uint16_t(f.xAvgCharWidth));
  o.u16(f.weight);
  o.u16(5);
  o.u16(0);
  for (int i = 0; i < 8; ++i) o.u16(100 + i);
  o.u16(uint16_t(f.strikeoutSize));
  o.u16(uint16_t(f.strikeoutPosition));
  o.u16(0);
  for (uint8_t p : f.panose) o.u8(p);
  for (uint32_t r : f.unicodeRange) o.u32(r);
  o.u32(0x54455354);  // vendor
  o.u16(f.fsSelection);
  o.u16(0x20);
  o.u16(0xFFFF);
  o.u16(uint16_t(f.ascender));
  o.u16(uint16_t(f.descender));
  o.u16(uint16_t(f.lineGap));
  o.u16(f.winAscent);
  o.u16(f.winDescent);
  if (f.os2Version >= 1) {
    o.u32(f.codePage1);
    o.u32(f.codePage2);
  }
  return o.b;
}

std::vector<uint8_t> name(const Face& f) {
  Out o;
  const uint16_t count = uint16_t(f.names.size());
  o.u16(0);
  o.u16(count);
  o.u16(6 + 12 * count);
  std::vector<uint8_t> strings;
  for (const NameRecord& r : f.names) {
    o.u16(r.platform);
    o.u16(r.encoding);
    o.u16(r.language);
    o.u16(r.nameId);
    o.u16(uint16_t(r.bytes.size()));
    o.u16(r.pointOutside ? 0x7000 : uint16_t(strings.size()));
    strings.insert(strings.end(), r.bytes.begin(), r.bytes.end());
  }
  o.bytes(strings);
  return o.b;
}

// Format 4 with one segment per glyph (mapped by delta) and the final 0xFFFF.
std::vector<uint8_t> cmap(const Face& f) {
  std::map<uint32_t, uint16_t> codes;
  for (size_t i = 0; i < f.glyphs.size(); ++i)
    if (f.glyphs[i].code <= 0xFFFF) codes[f.glyphs[i].code] = uint16_t(i + 1);
  const uint16_t segCount = uint16_t(codes.size() + 1);
  Out sub;
  sub.u16(4);
  sub.u16(16 + 8 * segCount);
  sub.u16(0);
  sub.u16(2 * segCount);
  uint16_t searchRange = 2, entrySelector = 0;
  while (searchRange * 2 <= 2 * segCount) searchRange *= 2, ++entrySelector;
  sub.u16(searchRange);
  sub.u16(entrySelector);
  sub.u16(2 * segCount - searchRange);
  for (const auto& [code, glyph] : codes) sub.u16(code);
  sub.u16(0xFFFF);
  sub.u16(0);
  for (const auto& [code, glyph] : codes) sub.u16(code);
  sub.u16(0xFFFF);
  for (const auto& [code, glyph] : codes) sub.u16(uint16_t(glyph - code));
  sub.u16(1);
  for (size_t i = 0; i < segCount; ++i) sub.u16(0);
  Out o;
  o.u16(0);
  o.u16(1);
  o.u16(3);
  o.u16(1);
  o.u32(12);
  o.bytes(sub.b);
  return o.b;
}

std::vector<uint8_t> hmtx(const Face& f) {
  Out o;
  o.u16(500);
  o.u16(0);
  for (const Glyph& g : f.glyphs) {
    o.u16(g.advance);
    o.u16(uint16_t(g.xMin));
  }
  return o.b;
}

void glyf(const Face& f, std::vector<uint8_t>& glyfTable, std::vector<uint8_t>& locaTable) {
  Out g, l;
  l.u32(0);  // .notdef is empty: it starts and ends at 0
  l.u32(0);
  for (const Glyph& gl : f.glyphs) {
    g.u16(1);
    g.u16(uint16_t(gl.xMin));
    g.u16(uint16_t(gl.yMin));
    g.u16(uint16_t(gl.xMax));
    g.u16(uint16_t(gl.yMax));
    g.u16(3);
    g.u16(0);
    for (int i = 0; i < 4; ++i) g.u8(0x01);
    const int xs[4] = {gl.xMin, gl.xMin, gl.xMax, gl.xMax};
    const int ys[4] = {gl.yMin, gl.yMax, gl.yMax, gl.yMin};
    int px = 0, py = 0;
    for (int x : xs) g.u16(uint16_t(x - px)), px = x;
    for (int y : ys) g.u16(uint16_t(y - py)), py = y;
    while (g.b.size() % 4) g.u8(0);
    l.u32(uint32_t(g.b.size()));
  }
  glyfTable = g.b;
  locaTable = l.b;
}

std::vector<uint8_t> post(const Face& f) {
  Out o;
  o.u32(0x00030000);
  o.u32(0);
  o.u16(uint16_t(f.underlinePosition));
  o.u16(uint16_t(f.underlineThickness));
  o.zeros(20);
  return o.b;
}

std::vector<uint8_t> kern(const Face& f) {
  std::vector<Kern> pairs = f.kerning;
  std::sort(pairs.begin(), pairs.end(),
            [](const Kern& a, const Kern& b) { return (a.left << 16 | a.right) < (b.left << 16 | b.right); });
  Out o;
  o.u16(0);
  o.u16(1);
  o.u16(0);
  o.u16(uint16_t(14 + 6 * pairs.size()));
  o.u16(0x0001);
  o.u16(uint16_t(pairs.size()));
  o.u16(6);
  o.u16(0);
  o.u16(0);
  for (const Kern& k : pairs) {
    o.u16(k.left);
    o.u16(k.right);
    o.u16(uint16_t(k.value));
  }
  return o.b;
}

using Tables = std::map<std::string, std::vector<uint8_t>>;

Tables tablesOf(const Face& f) {
  Tables t;
  t["head"] = head(f);
  t["hhea"] = hhea(f);
  t["maxp"] = maxp(f);
  if (f.os2) t["OS/2"] = os2(f);
  if (f.nameTable) t["name"] = name(f);
  t["cmap"] = cmap(f);
  t["hmtx"] = hmtx(f);
  if (f.outlines) glyf(f, t["glyf"], t["loca"]);
  t["post"] = post(f);
  if (!f.kerning.empty()) t["kern"] = kern(f);
  if (f.vhea) t["vhea"] = hhea(f);
  return t;
}

// Appends one font's offset table at the end of out, its tables after it.
void appendFont(std::vector<uint8_t>& out, const Face& f) {
  const Tables tables = tablesOf(f);
  const size_t start = out.size();
  Out dir;
  dir.u32(0x00010000);
  dir.u16(uint16_t(tables.size()));
  dir.u16(0);
  dir.u16(0);
  dir.u16(0);
  size_t offset = start + 12 + 16 * tables.size();
  std::vector<uint8_t> data;
  for (const auto& [tag, bytes] : tables) {
    for (char c : tag) dir.u8(uint8_t(c));
    dir.u32(0);
    dir.u32(uint32_t(offset));
    dir.u32(uint32_t(bytes.size()));
    data.insert(data.end(), bytes.begin(), bytes.end());
    while (data.size() % 4) data.push_back(0);
    offset = start + 12 + 16 * tables.size() + data.size();
  }
  out.insert(out.end(), dir.b.begin(), dir.b.end());
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

std::vector<uint8_t> utf16be(const std::u16string& text) {
  std::vector<uint8_t> out;
  for (char16_t c : text) {
    out.push_back(uint8_t(c >> 8));
    out.push_back(uint8_t(c));
  }
  return out;
}

Face namedFace(const std::u16string& family, std::vector<Glyph> glyphs) {
  Face f;
  f.names.push_back({3, 1, 0x0409, 1, utf16be(family)});
  // One glyph at least, so that the glyf table is not empty.
  f.glyphs = glyphs.empty() ? std::vector<Glyph>{{'x', 0, 0, 400, 500, 500}} : std::move(glyphs);
  return f;
}

std::vector<uint8_t> font(const Face& face) {
  std::vector<uint8_t> out;
  appendFont(out, face);
  return out;
}

std::vector<uint8_t> collection(const std::vector<Face>& faces) {
  std::vector<uint8_t> out;
  Out header;
  header.u32(0x74746366);
  header.u32(0x00010000);
  header.u32(uint32_t(faces.size()));
  for (size_t i = 0; i < faces.size(); ++i) header.u32(0);
  out = header.b;
  for (size_t i = 0; i < faces.size(); ++i) {
    const uint32_t at = uint32_t(out.size());
    out[12 + 4 * i] = uint8_t(at >> 24);
    out[13 + 4 * i] = uint8_t(at >> 16);
    out[14 + 4 * i] = uint8_t(at >> 8);
    out[15 + 4 * i] = uint8_t(at);
    appendFont(out, faces[i]);
  }
  return out;
}

void write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace sfnt
