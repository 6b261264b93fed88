#include "shell/controls/unicode_mapper.h"

#include <mutex>

namespace shell {

namespace {

constexpr DWORD kLastCode = 0xFFFD;
constexpr int kGridSize = 94 * 96;
constexpr std::string_view kSectionTag = "ThisIsAUnicodeSection";

std::atomic<int> g_live{0};

// Reads "$" and hexadecimal digits; false for anything else.
bool readHex(std::string_view field, DWORD& value) {
  if (field.size() < 2 || field.size() > 9 || field[0] != '$') return false;
  DWORD v = 0;
  for (char c : field.substr(1)) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<DWORD>(d);
  }
  value = v;
  return true;
}

// Splits a line at tabs into at most four fields.
int splitFields(std::string_view line, std::string_view (&fields)[4]) {
  int n = 0;
  while (n < 4) {
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos || n == 3) {
      fields[n++] = line;
      break;
    }
    fields[n++] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  return n;
}

template <typename Fn>
void forEachLine(std::string_view text, Fn fn) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

int gridSlot(WORD gb) { return (gb >> 8) * 96 + (gb & 0xFF) - 3201; }

std::mutex g_sharedLock;
TUnicodeMapper* g_shared = nullptr;
int g_users = 0;

}  // namespace

TUnicodeMapper::TUnicodeMapper() {
  std::string_view names = BuiltInTextResource(u"UnicodeData");
  std::string_view pairs = BuiltInTextResource(u"GB2312Data");
  if (names.empty() || pairs.empty()) throw EResNotFound("Resource UnicodeData or GB2312Data not found");
  load(names, pairs);
  ++g_live;
}

TUnicodeMapper::TUnicodeMapper(std::string_view unicodeData, std::string_view gb2312Data) {
  load(unicodeData, gb2312Data);
  ++g_live;
}

TUnicodeMapper::~TUnicodeMapper() { --g_live; }

int TUnicodeMapper::LiveCount() { return g_live.load(); }

void TUnicodeMapper::load(std::string_view unicodeData, std::string_view gb2312Data) {
  m_chars.assign(kLastCode + 1, CharRecord{});
  m_names.assign(1, std::u16string());
  m_grid.assign(kGridSize, -1);
  auto toWide = [](std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); };

  // Ranges first, single codes after them, so a single code wins over a
  // range that covers it.
  std::vector<std::string_view> singles;
  forEachLine(unicodeData, [&](std::string_view line) {
    std::string_view f[4];
    int n = splitFields(line, f);
    if (n == 4 && f[0] == kSectionTag) {
      DWORD first = 0, last = 0;
      if (!readHex(f[1], first) || !readHex(f[2], last)) return;
      if (last > kLastCode) last = kLastCode;
      int32_t name = static_cast<int32_t>(m_names.size());
      m_names.push_back(toWide(f[3]));
      for (DWORD c = first; c <= last; ++c) m_chars[c].name = name;
    } else if (n >= 2) {
      singles.push_back(line);
    }
  });
  for (std::string_view line : singles) {
    std::string_view f[4];
    splitFields(line, f);
    DWORD code = 0;
    if (!readHex(f[0], code) || code > kLastCode) continue;
    m_chars[code].name = static_cast<int32_t>(m_names.size());
    m_names.push_back(toWide(line.substr(f[0].size() + 1)));
  }

  forEachLine(gb2312Data, [&](std::string_view line) {
    std::string_view f[4];
    if (splitFields(line, f) < 2) return;
    DWORD gb = 0, unicode = 0;
    if (!readHex(f[0], gb) || !readHex(f[1], unicode) || unicode > kLastCode) return;
    if ((gb >> 8) < 0x21 || (gb >> 8) > 0x7E || (gb & 0xFF) < 0x21 || (gb & 0xFF) > 0x7E) return;
    int32_t index = static_cast<int32_t>(m_pairs.size());
    m_pairs.push_back({static_cast<WORD>(gb), static_cast<WORD>(unicode)});
    // A code the names do not cover still maps; it gets a record without a name.
    if (m_chars[unicode].name < 0) m_chars[unicode].name = 0;
    m_chars[unicode].pair = index;
    m_grid[static_cast<size_t>(gridSlot(static_cast<WORD>(gb)))] = index;
  });
}

HRESULT TUnicodeMapper::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (riid == IID_IUnknown || riid == IID_IUnicodeMapper)
    *object = static_cast<IUnicodeMapper*>(this);
  else if (riid == IID_IUniGB2312Mapper)
    *object = static_cast<IUniGB2312Mapper*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG TUnicodeMapper::Release() {
  ULONG remaining = --m_refs;
  if (remaining == 0) delete this;
  return remaining;
}

HRESULT TUnicodeMapper::GetPair(int index, WORD* gb, WORD* unicode) {
  if (gb) *gb = 0;
  if (unicode) *unicode = 0;
  if (index < 0 || index >= PairCount()) return 1;
  if (gb) *gb = m_pairs[static_cast<size_t>(index)].gb;
  if (unicode) *unicode = m_pairs[static_cast<size_t>(index)].unicode;
  return 0;
}

HRESULT TUnicodeMapper::FindGB(WORD gb, int* index) {
  int slot = gridSlot(gb);
  int found = slot >= 0 && slot < kGridSize ? m_grid[static_cast<size_t>(slot)] : -1;
  if (index) *index = found;
  return found >= 0 ? 1 : 0;
}

HRESULT TUnicodeMapper::UnicodeToGB(DWORD unicode, WORD* gb) {
  if (gb) *gb = 0;
  if (unicode > kLastCode || m_chars[unicode].name < 0) return 1;
  int32_t pair = m_chars[unicode].pair;
  if (gb) *gb = pair >= 0 ? m_pairs[static_cast<size_t>(pair)].gb : 0x2121;
  return 0;
}

HRESULT TUnicodeMapper::GBToUnicode(WORD gb, WORD* unicode) {
  if (unicode) *unicode = 0;
  if (gb < 0x2121 || gb > 0x777E) return 1;
  int index = -1;
  if (!FindGB(gb, &index)) return 1;
  if (unicode) *unicode = m_pairs[static_cast<size_t>(index)].unicode;
  return 0;
}

HRESULT TUnicodeMapper::GetCharName(DWORD unicode, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  if (unicode > kLastCode || m_chars[unicode].name < 0) return 1;
  const std::u16string& text = m_names[static_cast<size_t>(m_chars[unicode].name)];
  *name = SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
  return 0;
}

HRESULT GetUnicodeMapper(IUnicodeMapper** mapper) {
  if (!mapper) return E_POINTER;
  *mapper = nullptr;
  std::lock_guard<std::mutex> lock(g_sharedLock);
  if (!g_shared) {
    try {
      g_shared = new TUnicodeMapper();
    } catch (...) {
      return 1;
    }
  }
  ++g_users;
  g_shared->AddRef();
  *mapper = g_shared;
  return 0;
}

HRESULT ReleaseUnicodeMapper(IUnicodeMapper** mapper) {
  std::lock_guard<std::mutex> lock(g_sharedLock);
  if (mapper && *mapper) {
    (*mapper)->Release();
    *mapper = nullptr;
    if (g_users > 0 && --g_users == 0 && g_shared) {
      g_shared->Release();
      g_shared = nullptr;
    }
  }
  return 0;
}

}  // namespace shell
