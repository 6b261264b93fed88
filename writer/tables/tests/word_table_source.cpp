#include "writer/tables/tests/word_table_source.h"

#include <algorithm>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/storage/storage.h"
#include "writer/transfer/frame/attr_list.h"

namespace vyntables::wordfile {
namespace {

using Bytes = std::vector<std::uint8_t>;

bool readStream(IStorage* storage, const char16_t* name, Bytes* out) {
  platform::ComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put()))) return false;
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return false;
  if (stat.cbSize.QuadPart > (64u << 20)) return false;
  out->resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
  ULONG read = 0;
  if (!out->empty() && FAILED(stream->Read(out->data(), static_cast<ULONG>(out->size()), &read))) return false;
  return read == out->size();
}

// Little-endian reads that fail instead of reading past the end.
struct Reader {
  const Bytes& bytes;
  bool ok = true;
  std::uint32_t u8(std::size_t at) { return fits(at, 1) ? bytes[at] : 0; }
  std::uint32_t u16(std::size_t at) { return fits(at, 2) ? bytes[at] | bytes[at + 1] << 8 : 0; }
  std::uint32_t u32(std::size_t at) { return fits(at, 4) ? u16(at) | u16(at + 2) << 16 : 0; }
  bool fits(std::size_t at, std::size_t size) {
    if (at > bytes.size() || size > bytes.size() - at) ok = false;
    return ok;
  }
};

struct Piece {
  std::uint32_t cpStart, cpEnd, fc;
  bool compressed;
};

// One paragraph-property run of a formatted disk page: [fcStart, fcEnd).
struct PapRun {
  std::uint32_t fcStart, fcEnd;
  Bytes sprms;
};

std::size_t operandSize(std::uint32_t sprm, Reader& r, std::size_t at) {
  switch (sprm >> 13) {
    case 0:
    case 1:
      return 1;
    case 2:
    case 4:
    case 5:
      return 2;
    case 3:
      return 4;
    case 7:
      return 3;
    default:
      // A table definition counts its size in two bytes, one more than the
      // bytes after them; other variable operands in one byte.
      if (sprm == 0xD608) return 2 + std::max<std::uint32_t>(r.u16(at), 1) - 1;
      return 1 + r.u8(at);
  }
}

void applySprms(const Bytes& sprms, Paragraph* p) {
  Reader r{sprms};
  bool inTable = false;
  int depth = -1;
  for (std::size_t at = 0; at + 2 <= sprms.size() && r.ok;) {
    std::uint32_t sprm = r.u16(at);
    std::size_t size = operandSize(sprm, r, at + 2);
    std::size_t operand = at + 2;
    if (!r.fits(operand, size)) break;
    switch (sprm) {
      case 0x2416: inTable = r.u8(operand) != 0; break;              // in table
      case 0x2417: p->rowEnd = p->rowEnd || r.u8(operand) != 0; break;  // row end, depth 1
      case 0x6649: depth = static_cast<int>(r.u32(operand)); break;  // nesting depth
      case 0x244B: p->cellEnd = p->cellEnd || r.u8(operand) != 0; break;  // inner cell end
      case 0x244C: p->rowEnd = p->rowEnd || r.u8(operand) != 0; break;  // inner row end
      case 0xD608: {                                                  // cell edges
        std::uint32_t cells = r.u8(operand + 2);
        p->edges.clear();
        for (std::uint32_t i = 0; i <= cells && r.fits(operand + 3 + 2 * i, 2); ++i)
          p->edges.push_back(static_cast<std::int16_t>(r.u16(operand + 3 + 2 * i)));
        break;
      }
      default: break;
    }
    at = operand + size;
  }
  if (depth < 0) depth = inTable ? 1 : 0;
  p->depth = inTable ? std::max(depth, 1) : 0;
}

}  // namespace

bool readParagraphs(const std::string& path, std::vector<Paragraph>* paragraphs, std::string* error) {
  paragraphs->clear();
  std::u16string widePath(path.begin(), path.end());
  platform::ComPtr<IStorage> storage;
  if (FAILED(StgOpenStorage(widePath.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                            storage.put()))) {
    *error = "not a compound file";
    return false;
  }
  Bytes word, table;
  if (!readStream(storage.get(), u"WordDocument", &word)) {
    *error = "no WordDocument stream";
    return false;
  }
  Reader w{word};
  if (w.u16(0) != 0xA5EC) {
    *error = "not a Word 97 file";
    return false;
  }
  const char16_t* tableName = (w.u16(0x0A) & 0x0200) ? u"1Table" : u"0Table";
  if (!readStream(storage.get(), tableName, &table)) {
    *error = "no table stream";
    return false;
  }
  Reader t{table};

  // The header's counted arrays: 16-bit words, 32-bit words, then the
  // (offset, size) pairs in the table stream.
  std::size_t at = 32;
  std::size_t words16 = w.u16(at);
  at += 2 + 2 * words16;
  std::size_t words32 = w.u16(at);
  std::size_t longs = at + 2;
  at += 2 + 4 * words32;
  std::size_t pairs = w.u16(at);
  std::size_t pairBase = at + 2;
  if (words32 < 4 || pairs <= 33 || !w.ok) {
    *error = "short header";
    return false;
  }
  const std::uint32_t mainLength = w.u32(longs + 12);
  auto pair = [&](std::size_t index, std::uint32_t* offset, std::uint32_t* size) {
    *offset = w.u32(pairBase + 8 * index);
    *size = w.u32(pairBase + 8 * index + 4);
  };
  std::uint32_t clxAt, clxSize, binsAt, binsSize;
  pair(33, &clxAt, &clxSize);
  pair(13, &binsAt, &binsSize);

  // The piece table: skip property blocks (1), then the pieces (2).
  std::vector<Piece> pieces;
  std::size_t c = clxAt, clxEnd = std::size_t(clxAt) + clxSize;
  while (c < clxEnd && t.u8(c) == 1) c += 3 + t.u16(c + 1);
  if (c >= clxEnd || t.u8(c) != 2) {
    *error = "no piece table";
    return false;
  }
  std::uint32_t plcSize = t.u32(c + 1);
  std::size_t plc = c + 5;
  std::size_t count = plcSize >= 4 ? (plcSize - 4) / 12 : 0;
  for (std::size_t i = 0; i < count && t.ok; ++i) {
    std::uint32_t fc = t.u32(plc + 4 * (count + 1) + 8 * i + 2);
    pieces.push_back({t.u32(plc + 4 * i), t.u32(plc + 4 * (i + 1)), fc & 0x3FFFFFFF, (fc & 0x40000000) != 0});
  }

  // The paragraph property runs of every page the bin table lists.
  std::vector<PapRun> runs;
  std::size_t bins = binsSize >= 4 ? (binsSize - 4) / 8 : 0;
  for (std::size_t i = 0; i < bins && t.ok; ++i) {
    std::size_t page = std::size_t(t.u32(binsAt + 4 * (bins + 1) + 4 * i) & 0x3FFFFF) * 512;
    if (!w.fits(page, 512)) break;
    std::size_t runCount = w.u8(page + 511);
    for (std::size_t r = 0; r < runCount && w.ok; ++r) {
      std::size_t papx = page + 2 * w.u8(page + 4 * (runCount + 1) + 13 * r);
      std::size_t size = w.u8(papx), start = papx + 1;
      size = size ? 2 * size - 1 : 2 * w.u8(papx + 1);
      if (!w.u8(papx)) start = papx + 2;
      if (!w.fits(start, size) || size < 2) continue;
      PapRun run{w.u32(page + 4 * r), w.u32(page + 4 * (r + 1)), {}};
      run.sprms.assign(word.begin() + static_cast<std::ptrdiff_t>(start + 2),
                       word.begin() + static_cast<std::ptrdiff_t>(start + size));
      runs.push_back(std::move(run));
    }
  }
  if (!w.ok || !t.ok) {
    *error = "damaged tables";
    return false;
  }

  // The main text, paragraph by paragraph.
  Paragraph current;
  for (const Piece& piece : pieces) {
    for (std::uint32_t cp = piece.cpStart; cp < piece.cpEnd && cp < mainLength; ++cp) {
      std::size_t fc = piece.compressed ? piece.fc / 2 + (cp - piece.cpStart) : piece.fc + 2 * (cp - piece.cpStart);
      char16_t ch = piece.compressed ? static_cast<char16_t>(w.u8(fc)) : static_cast<char16_t>(w.u16(fc));
      if (!w.ok) {
        *error = "text outside the stream";
        return false;
      }
      if (ch != 0x0D && ch != 0x07) {
        current.text.push_back(ch);
        continue;
      }
      auto run = std::find_if(runs.begin(), runs.end(), [&](const PapRun& r) { return r.fcStart <= fc && fc < r.fcEnd; });
      if (run != runs.end()) applySprms(run->sprms, &current);
      // At depth 1 the cell and row ends are the cell mark character.
      if (ch == 0x07 && current.depth == 1 && !current.rowEnd) current.cellEnd = true;
      paragraphs->push_back(std::move(current));
      current = Paragraph{};
    }
  }
  return true;
}

// ---- Replay -------------------------------------------------------------------

namespace {

constexpr DWORD kDocument = 0x01000000, kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E,
                kTable = 0x12, kRow = 0x20, kCell = 0x36, kRowIndent = 0x29, kCellWidth = 0x24;

class Player {
 public:
  Player(const std::vector<Paragraph>& paragraphs, IQAcceptor* acceptor)
      : m_paragraphs(paragraphs), m_acceptor(acceptor) {}

  HRESULT run() {
    step(begin(kDocument));
    step(begin(kBody));
    for (std::size_t i = 0; i < m_paragraphs.size() && SUCCEEDED(m_result); ++i) paragraph(i);
    closeTo(0);
    step(end(kBody));
    step(end(kDocument));
    return m_result;
  }

 private:
  struct Level {
    bool inRow = false, inCell = false;
    std::size_t cell = 0;
    std::vector<std::int32_t> edges;
  };

  void paragraph(std::size_t index) {
    const Paragraph& p = m_paragraphs[index];
    if (p.rowEnd && p.depth > 0) {
      closeTo(p.depth);
      if (static_cast<int>(m_levels.size()) == p.depth && m_levels.back().inRow) {
        Level& level = m_levels.back();
        if (level.inCell) step(end(kCell));
        step(end(kRow));
        level = Level{};
      }
      return;
    }
    closeTo(p.depth);
    while (static_cast<int>(m_levels.size()) < p.depth) {
      if (!m_levels.empty()) openCell(index, static_cast<int>(m_levels.size()));
      step(begin(kTable));
      m_levels.push_back(Level{});
    }
    if (p.depth > 0) openCell(index, p.depth);
    step(begin(kParagraph));
    std::u16string text = p.text + u"\r";
    step(begin(kSpan));
    step(value(text));
    step(end(kSpan));
    step(end(kParagraph));
    if (p.cellEnd && p.depth > 0) {
      Level& level = m_levels[p.depth - 1];
      step(end(kCell));
      level.inCell = false;
      ++level.cell;
    }
  }

  // Ends the tables deeper than depth (each between rows by now).
  void closeTo(int depth) {
    while (static_cast<int>(m_levels.size()) > depth) {
      Level& level = m_levels.back();
      if (level.inCell) step(end(kCell));
      if (level.inRow) step(end(kRow));
      step(end(kTable));
      m_levels.pop_back();
    }
  }

  // The row and cell of the table at depth, opened with the edges of the
  // row end that closes this row.
  void openCell(std::size_t from, int depth) {
    Level& level = m_levels[depth - 1];
    if (!level.inRow) {
      for (std::size_t i = from; i < m_paragraphs.size(); ++i) {
        if (m_paragraphs[i].rowEnd && m_paragraphs[i].depth == depth) {
          level.edges = m_paragraphs[i].edges;
          break;
        }
      }
      LONG indent = level.edges.empty() ? 0 : level.edges[0];
      step(begin(kRow, {{kRowIndent, indent}}));
      level.inRow = true;
      level.cell = 0;
    }
    if (!level.inCell) {
      LONG width = level.cell + 1 < level.edges.size() ? level.edges[level.cell + 1] - level.edges[level.cell] : 0;
      step(begin(kCell, {{kCellWidth, width}}));
      level.inCell = true;
    }
  }

  HRESULT begin(DWORD id, std::initializer_list<std::pair<DWORD, LONG>> values = {}) {
    HRESULT hr = m_acceptor->BeginElement(id);
    if (FAILED(hr) || values.size() == 0) return hr;
    QPlainAttrList* list = QPlainAttrList::create();
    for (const auto& [attribute, number] : values) list->addLong(attribute, number);
    hr = m_acceptor->SetAttributes(list);
    list->Release();
    return hr;
  }
  HRESULT value(const std::u16string& text) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    HRESULT hr = m_acceptor->AddValue(&v);
    VariantClear(&v);
    return hr;
  }
  HRESULT end(DWORD id) { return m_acceptor->EndElement(id); }
  void step(HRESULT hr) {
    if (FAILED(hr) && SUCCEEDED(m_result)) m_result = hr;
  }

  const std::vector<Paragraph>& m_paragraphs;
  IQAcceptor* m_acceptor;
  std::vector<Level> m_levels;
  HRESULT m_result = S_OK;
};

}  // namespace

HRESULT replay(const std::vector<Paragraph>& paragraphs, IQAcceptor* acceptor) {
  return Player(paragraphs, acceptor).run();
}

}  // namespace vyntables::wordfile
