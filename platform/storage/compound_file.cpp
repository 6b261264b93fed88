#include "platform/storage/compound_file.h"

#include <algorithm>
#include <cstring>

#include "platform/base/sync.h"

// Invariants:
//  1. m_fat, m_miniFat and m_miniStreamChain describe the file as it is on
//     disk; nodes whose bytes are not in memory point into that layout.
//  2. A chain handed out by chainOf has no entry outside its table or the
//     file, and is at least as long as the stream it serves needs.
//  3. save() first brings every stream into memory, so writing the new layout
//     over the old one never reads bytes it has already overwritten.

namespace platform::storage {
namespace {

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr ULONGLONG kMiniCutoff = 4096;
constexpr DWORD kMiniShift = 6;
constexpr DWORD kMiniSize = 1u << kMiniShift;
constexpr size_t kEntrySize = 128;
constexpr size_t kHeaderDifat = 109;
// Storages nest at most this deep; deeper trees are treated as damage, so that
// the recursive walks over the tree stay within the stack.
constexpr size_t kMaxDepth = 512;

WORD get16(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
DWORD get32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}
void put16(BYTE* p, WORD v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}
void put32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

void getGuid(const BYTE* p, GUID& g) {
  g.Data1 = get32(p);
  g.Data2 = get16(p + 4);
  g.Data3 = get16(p + 6);
  std::memcpy(g.Data4, p + 8, 8);
}
void putGuid(BYTE* p, const GUID& g) {
  put32(p, g.Data1);
  put16(p + 4, g.Data2);
  put16(p + 6, g.Data3);
  std::memcpy(p + 8, g.Data4, 8);
}
void getTime(const BYTE* p, FILETIME& t) {
  t.dwLowDateTime = get32(p);
  t.dwHighDateTime = get32(p + 4);
}
void putTime(BYTE* p, const FILETIME& t) {
  put32(p, t.dwLowDateTime);
  put32(p + 4, t.dwHighDateTime);
}

char16_t upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 0x20;
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F) || (c >= 0xFF41 && c <= 0xFF5A))
    return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x100 && c <= 0x17F && (c & 1) && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs capital/small as even/odd, except in 0x139..0x148
    // and 0x179..0x17E where the pairs are odd/even.
    bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (!oddCapitals) return c - 1;
  }
  if (((c >= 0x13A && c <= 0x148) || (c >= 0x17A && c <= 0x17E)) && !(c & 1)) return c - 1;
  return c;
}

// Walks a chain through `table` from `start`. Every sector must lie below
// `limit` (the count the data can hold); a walk longer than the table must
// loop. The chain must hold at least `needed` sectors (invariant 2).
HRESULT chainOf(const std::vector<DWORD>& table, DWORD start, ULONGLONG limit, ULONGLONG needed,
                std::vector<DWORD>& out) {
  out.clear();
  if (needed == 0) return S_OK;
  if (needed > table.size()) return STG_E_DOCFILECORRUPT;
  out.reserve(static_cast<size_t>(needed));
  DWORD current = start;
  while (current != kEndOfChain) {
    if (current >= table.size() || current >= limit || out.size() >= table.size()) return STG_E_DOCFILECORRUPT;
    out.push_back(current);
    current = table[current];
  }
  return out.size() >= needed ? S_OK : STG_E_DOCFILECORRUPT;
}

ULONGLONG divideUp(ULONGLONG value, ULONGLONG unit) { return (value + unit - 1) / unit; }

// Writes sequentially through a buffer, so that small pieces become large
// WriteAt calls.
class SequentialWriter {
 public:
  explicit SequentialWriter(ILockBytes* bytes) : m_bytes(bytes) { m_buffer.reserve(kChunk); }
  HRESULT put(const BYTE* data, size_t count) {
    while (count > 0) {
      size_t take = std::min(count, kChunk - m_buffer.size());
      m_buffer.insert(m_buffer.end(), data, data + take);
      data += take;
      count -= take;
      if (m_buffer.size() == kChunk) {
        HRESULT hr = flush();
        if (FAILED(hr)) return hr;
      }
    }
    return S_OK;
  }
  HRESULT pad(size_t unit) {
    static const BYTE zeros[4096] = {};
    size_t rest = static_cast<size_t>((unit - (position() % unit)) % unit);
    while (rest > 0) {
      size_t take = std::min(rest, sizeof(zeros));
      HRESULT hr = put(zeros, take);
      if (FAILED(hr)) return hr;
      rest -= take;
    }
    return S_OK;
  }
  HRESULT putWords(const std::vector<DWORD>& words) {
    BYTE b[4];
    for (DWORD w : words) {
      put32(b, w);
      HRESULT hr = put(b, 4);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }
  HRESULT flush() {
    if (m_buffer.empty()) return S_OK;
    ULARGE_INTEGER at;
    at.QuadPart = m_written;
    ULONG done = 0;
    HRESULT hr = m_bytes->WriteAt(at, m_buffer.data(), static_cast<ULONG>(m_buffer.size()), &done);
    if (FAILED(hr)) return hr;
    if (done != m_buffer.size()) return STG_E_WRITEFAULT;
    m_written += m_buffer.size();
    m_buffer.clear();
    return S_OK;
  }
  ULONGLONG position() const { return m_written + m_buffer.size(); }

 private:
  static constexpr size_t kChunk = 1 << 16;
  ILockBytes* m_bytes;
  std::vector<BYTE> m_buffer;
  ULONGLONG m_written = 0;
};

// One directory entry of the file being written.
struct EntryOut {
  Node* node;
  DWORD left = kNoStream;
  DWORD right = kNoStream;
  DWORD child = kNoStream;
  BYTE color = 1;  // 0 red, 1 black
  DWORD start = kEndOfChain;
  ULONGLONG size = 0;
};

// Builds a balanced red-black tree over entries[lo, hi), which hold one
// storage's children in name order. Every node is black except those on the
// deepest level, so each path from the root to a leaf has the same number of
// black nodes and no red node has a red child.
DWORD buildTree(std::vector<EntryOut>& entries, size_t lo, size_t hi, int depth, int deepest) {
  if (lo >= hi) return kNoStream;
  size_t mid = lo + (hi - lo) / 2;
  entries[mid].left = buildTree(entries, lo, mid, depth + 1, deepest);
  entries[mid].right = buildTree(entries, mid + 1, hi, depth + 1, deepest);
  entries[mid].color = (depth == deepest && depth > 0) ? 0 : 1;
  return static_cast<DWORD>(mid);
}

int treeDepth(size_t count) {
  int depth = -1;
  while (count > 0) {
    count /= 2;
    ++depth;
  }
  return depth;
}

void layoutStorage(std::vector<EntryOut>& entries, size_t storageIndex) {
  Node* storage = entries[storageIndex].node;
  size_t base = entries.size();
  for (auto& [name, child] : storage->children) entries.push_back(EntryOut{child.get()});
  size_t count = entries.size() - base;
  entries[storageIndex].child = buildTree(entries, base, base + count, 0, treeDepth(count));
  for (size_t i = base; i < base + count; ++i)
    if (entries[i].node->isStorage()) layoutStorage(entries, i);
}

std::shared_ptr<Node> deepCopy(const Node& source) {
  auto copy = std::make_shared<Node>();
  copy->name = source.name;
  copy->type = source.type;
  copy->clsid = source.clsid;
  copy->stateBits = source.stateBits;
  copy->ctime = source.ctime;
  copy->mtime = source.mtime;
  copy->size = source.size;
  copy->inMemory = source.inMemory;
  copy->data = source.data;
  copy->start = source.start;
  copy->mini = source.mini;
  for (auto& [name, child] : source.children) copy->children.emplace(name, deepCopy(*child));
  return copy;
}

HRESULT materializeAll(CompoundFile& file, Node& node) {
  for (auto& [name, child] : node.children) {
    HRESULT hr = child->isStorage() ? materializeAll(file, *child) : file.materialize(*child);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

void markRemoved(Node& node) {
  node.removed = true;
  for (auto& [name, child] : node.children) markRemoved(*child);
}

int compareNames(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = upper(a[i]), y = upper(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

CompoundFile::CompoundFile(ILockBytes* bytes, DWORD mode) : m_bytes(bytes), m_mode(mode) {}

CompoundFile::~CompoundFile() {
  // A failure here has no caller to go to; Commit is the way to learn of it.
  if (m_dirty && writable() && !transacted()) guarded([this] { return save(); });
}

template <typename Step>
HRESULT CompoundFile::guarded(Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  } catch (...) {
    return STG_E_UNKNOWN;
  }
}

HRESULT CompoundFile::create(ILockBytes* bytes, DWORD mode, std::shared_ptr<CompoundFile>& out) {
  std::shared_ptr<CompoundFile> file(new CompoundFile(bytes, mode));
  file->m_root = std::make_shared<Node>();
  file->m_root->type = kTypeRoot;
  file->m_root->name = u"Root Entry";
  HRESULT hr = guarded([&] { return file->save(); });
  if (FAILED(hr)) return hr;
  out = std::move(file);
  return S_OK;
}

HRESULT CompoundFile::open(ILockBytes* bytes, DWORD mode, std::shared_ptr<CompoundFile>& out) {
  std::shared_ptr<CompoundFile> file(new CompoundFile(bytes, mode));
  HRESULT hr = guarded([&] { return file->load(); });
  if (FAILED(hr)) return hr;
  out = std::move(file);
  return S_OK;
}

HRESULT CompoundFile::load() {
  STATSTG stat{};
  HRESULT hr = m_bytes->Stat(&stat, STATFLAG_NONAME);
  if (FAILED(hr)) return hr;
  m_fileSize = stat.cbSize.QuadPart;

  BYTE header[512] = {};
  ULONG got = 0;
  hr = m_bytes->ReadAt(ULARGE_INTEGER{}, header, sizeof(header), &got);
  if (FAILED(hr)) return hr;
  if (got < sizeof(kSignature) || std::memcmp(header, kSignature, sizeof(kSignature)) != 0)
    return STG_E_FILEALREADYEXISTS;
  if (got < sizeof(header)) return STG_E_DOCFILECORRUPT;

  DWORD version = get16(header + 26);
  m_sectorShift = get16(header + 30);
  if (get16(header + 28) != 0xFFFE || get16(header + 32) != kMiniShift) return STG_E_INVALIDHEADER;
  if (!((version == 3 && m_sectorShift == 9) || (version == 4 && m_sectorShift == 12))) return STG_E_INVALIDHEADER;
  // Streams below the cut-off live in the mini stream. Every writer uses 4096;
  // another value (0 puts every stream, even an empty one, outside it) would
  // make us read streams from the wrong place.
  if (get32(header + 56) != kMiniCutoff) return STG_E_INVALIDHEADER;
  const ULONGLONG sectorSize = 1ull << m_sectorShift;
  m_sectorCount = m_fileSize > sectorSize ? divideUp(m_fileSize - sectorSize, sectorSize) : 0;

  DWORD fatCount = get32(header + 44);
  DWORD firstDirectory = get32(header + 48);
  DWORD firstMiniFat = get32(header + 60);
  DWORD miniFatCount = get32(header + 64);
  DWORD nextDifat = get32(header + 68);
  if (fatCount > m_sectorCount || miniFatCount > m_sectorCount) return STG_E_DOCFILECORRUPT;

  // The FAT's own sectors: 109 in the header, the rest in the DIFAT chain.
  std::vector<DWORD> fatSectors;
  fatSectors.reserve(fatCount);
  for (size_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i) fatSectors.push_back(get32(header + 76 + 4 * i));
  const size_t perDifat = sectorSize / 4 - 1;
  std::vector<BYTE> sector(sectorSize);
  for (ULONGLONG hops = 0; fatSectors.size() < fatCount; ++hops) {
    if (nextDifat >= m_sectorCount || hops >= m_sectorCount) return STG_E_DOCFILECORRUPT;
    ULARGE_INTEGER at;
    at.QuadPart = (nextDifat + 1ull) << m_sectorShift;
    hr = m_bytes->ReadAt(at, sector.data(), static_cast<ULONG>(sectorSize), &got);
    if (FAILED(hr)) return hr;
    if (got != sectorSize) return STG_E_DOCFILECORRUPT;
    for (size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i) fatSectors.push_back(get32(&sector[4 * i]));
    nextDifat = get32(&sector[4 * perDifat]);
  }

  m_fat.assign(fatCount * (sectorSize / 4), kFreeSector);
  for (size_t i = 0; i < fatSectors.size(); ++i) {
    if (fatSectors[i] >= m_sectorCount) return STG_E_DOCFILECORRUPT;
    ULARGE_INTEGER at;
    at.QuadPart = (fatSectors[i] + 1ull) << m_sectorShift;
    hr = m_bytes->ReadAt(at, sector.data(), static_cast<ULONG>(sectorSize), &got);
    if (FAILED(hr)) return hr;
    if (got != sectorSize) return STG_E_DOCFILECORRUPT;
    for (size_t j = 0; j < sectorSize / 4; ++j) m_fat[i * (sectorSize / 4) + j] = get32(&sector[4 * j]);
  }

  // The directory: its chain must end, and its entries are read whole.
  std::vector<DWORD> directoryChain;
  if (firstDirectory == kEndOfChain) return STG_E_DOCFILECORRUPT;
  hr = chainOf(m_fat, firstDirectory, m_sectorCount, 1, directoryChain);
  if (FAILED(hr)) return hr;
  std::vector<BYTE> directory(directoryChain.size() * sectorSize);
  hr = readSectors(directoryChain, 0, directory.data(), directory.size());
  if (FAILED(hr)) return hr;

  // The mini FAT.
  std::vector<DWORD> miniFatChain;
  m_miniFat.clear();
  if (miniFatCount > 0 && firstMiniFat != kEndOfChain) {
    hr = chainOf(m_fat, firstMiniFat, m_sectorCount, 1, miniFatChain);
    if (FAILED(hr)) return hr;
    std::vector<BYTE> bytes(miniFatChain.size() * sectorSize);
    hr = readSectors(miniFatChain, 0, bytes.data(), bytes.size());
    if (FAILED(hr)) return hr;
    m_miniFat.resize(bytes.size() / 4);
    for (size_t i = 0; i < m_miniFat.size(); ++i) m_miniFat[i] = get32(&bytes[4 * i]);
  }
  return readDirectory(directory, version);
}

HRESULT CompoundFile::readDirectory(const std::vector<BYTE>& bytes, DWORD version) {
  const size_t count = bytes.size() / kEntrySize;
  auto parse = [&](size_t index, Node& node) -> HRESULT {
    const BYTE* e = &bytes[index * kEntrySize];
    WORD nameBytes = get16(e + 64);
    if (nameBytes > 64 || nameBytes % 2 != 0) return STG_E_DOCFILECORRUPT;
    node.name.clear();
    for (size_t i = 0; i + 1 < nameBytes / 2u; ++i) node.name.push_back(static_cast<char16_t>(get16(e + 2 * i)));
    node.type = e[66];
    getGuid(e + 80, node.clsid);
    node.stateBits = get32(e + 96);
    getTime(e + 100, node.ctime);
    getTime(e + 108, node.mtime);
    node.start = get32(e + 116);
    // Version 3 files keep only 32 bits of size; the high word may hold junk.
    node.size = get32(e + 120) | (version == 3 ? 0ull : static_cast<ULONGLONG>(get32(e + 124)) << 32);
    return S_OK;
  };

  if (count == 0) return STG_E_DOCFILECORRUPT;
  auto root = std::make_shared<Node>();
  HRESULT hr = parse(0, *root);
  if (FAILED(hr)) return hr;
  if (root->type != kTypeRoot) return STG_E_DOCFILECORRUPT;
  root->name = u"Root Entry";
  m_miniStreamSize = root->size;
  m_miniStreamChain.clear();
  if (m_miniStreamSize > 0) {
    hr = chainOf(m_fat, root->start, m_sectorCount, divideUp(m_miniStreamSize, 1ull << m_sectorShift),
                 m_miniStreamChain);
    if (FAILED(hr)) return hr;
  }
  root->size = 0;

  // Walk the sibling trees with an explicit stack; each entry is taken once.
  struct Pending {
    DWORD index;
    Node* parent;
    size_t depth;
  };
  std::vector<bool> seen(count, false);
  seen[0] = true;
  std::vector<Pending> stack{{get32(&bytes[76]), root.get(), 1}};
  while (!stack.empty()) {
    Pending item = stack.back();
    stack.pop_back();
    if (item.index == kNoStream) continue;
    if (item.index >= count || seen[item.index] || item.depth > kMaxDepth) return STG_E_DOCFILECORRUPT;
    seen[item.index] = true;
    auto node = std::make_shared<Node>();
    hr = parse(item.index, *node);
    if (FAILED(hr)) return hr;
    const BYTE* e = &bytes[item.index * kEntrySize];
    stack.push_back({get32(e + 68), item.parent, item.depth});
    stack.push_back({get32(e + 72), item.parent, item.depth});
    // Empty and obsolete entry kinds hold nothing we can open; their
    // siblings are still walked.
    if (node->type != kTypeStorage && node->type != kTypeStream) continue;
    // A second element of the same name cannot be reached by name; keep the
    // first. The second is dropped here, so its children are not walked:
    // they would name a parent that no longer exists.
    if (!item.parent->children.emplace(node->name, node).second) continue;
    if (node->isStorage()) {
      stack.push_back({get32(e + 76), node.get(), item.depth + 1});
      node->size = 0;
      node->start = kEndOfChain;
    } else {
      node->inMemory = false;
      node->mini = node->size < kMiniCutoff;
    }
  }
  m_root = std::move(root);
  return S_OK;
}

HRESULT CompoundFile::ensureChain(Node& node) {
  if (node.chainReady) return S_OK;
  HRESULT hr;
  if (node.mini) {
    hr = chainOf(m_miniFat, node.start, divideUp(m_miniStreamSize, kMiniSize), divideUp(node.size, kMiniSize),
                 node.chain);
  } else {
    hr = chainOf(m_fat, node.start, m_sectorCount, divideUp(node.size, 1ull << m_sectorShift), node.chain);
  }
  if (FAILED(hr)) return hr;
  node.chainReady = true;
  return S_OK;
}

HRESULT CompoundFile::readSectors(const std::vector<DWORD>& chain, ULONGLONG offset, BYTE* out, size_t count) {
  const ULONGLONG sectorSize = 1ull << m_sectorShift;
  while (count > 0) {
    size_t index = static_cast<size_t>(offset >> m_sectorShift);
    if (index >= chain.size()) return STG_E_DOCFILECORRUPT;
    ULONGLONG within = offset & (sectorSize - 1);
    // Take consecutive sectors in one read.
    size_t run = 1;
    while (index + run < chain.size() && chain[index + run] == chain[index] + run &&
           run * sectorSize - within < count && run < 1024)
      ++run;
    size_t take = static_cast<size_t>(std::min<ULONGLONG>(count, run * sectorSize - within));
    ULARGE_INTEGER at;
    at.QuadPart = ((chain[index] + 1ull) << m_sectorShift) + within;
    if (at.QuadPart + take > m_fileSize) return STG_E_DOCFILECORRUPT;
    ULONG got = 0;
    HRESULT hr = m_bytes->ReadAt(at, out, static_cast<ULONG>(take), &got);
    if (FAILED(hr)) return hr;
    if (got != take) return STG_E_READFAULT;
    out += take;
    offset += take;
    count -= take;
  }
  return S_OK;
}

HRESULT CompoundFile::readMini(const std::vector<DWORD>& chain, ULONGLONG offset, BYTE* out, size_t count) {
  while (count > 0) {
    size_t index = static_cast<size_t>(offset >> kMiniShift);
    if (index >= chain.size()) return STG_E_DOCFILECORRUPT;
    ULONGLONG within = offset & (kMiniSize - 1);
    size_t run = 1;
    while (index + run < chain.size() && chain[index + run] == chain[index] + run && run * kMiniSize - within < count)
      ++run;
    size_t take = static_cast<size_t>(std::min<ULONGLONG>(count, run * kMiniSize - within));
    ULONGLONG at = (static_cast<ULONGLONG>(chain[index]) << kMiniShift) + within;
    if (at + take > m_miniStreamSize) return STG_E_DOCFILECORRUPT;
    HRESULT hr = readSectors(m_miniStreamChain, at, out, take);
    if (FAILED(hr)) return hr;
    out += take;
    offset += take;
    count -= take;
  }
  return S_OK;
}

HRESULT CompoundFile::readStream(Node& node, ULONGLONG offset, void* out, ULONG count, ULONG* read) {
  *read = 0;
  if (offset >= node.size) return S_OK;
  ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(count, node.size - offset));
  if (node.inMemory) {
    std::memcpy(out, node.data.data() + offset, n);
  } else {
    HRESULT hr = ensureChain(node);
    if (FAILED(hr)) return hr;
    hr = node.mini ? readMini(node.chain, offset, static_cast<BYTE*>(out), n)
                   : readSectors(node.chain, offset, static_cast<BYTE*>(out), n);
    if (FAILED(hr)) return hr;
  }
  *read = n;
  return S_OK;
}

HRESULT CompoundFile::materialize(Node& node) {
  if (node.inMemory) return S_OK;
  if (node.size > (1ull << 40)) return STG_E_INSUFFICIENTMEMORY;
  std::vector<BYTE> data;
  try {
    data.resize(static_cast<size_t>(node.size));
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  ULONGLONG done = 0;
  while (done < node.size) {
    ULONG want = static_cast<ULONG>(std::min<ULONGLONG>(node.size - done, 1u << 30));
    ULONG got = 0;
    HRESULT hr = readStream(node, done, data.data() + done, want, &got);
    if (FAILED(hr)) return hr;
    if (got == 0) return STG_E_DOCFILECORRUPT;
    done += got;
  }
  node.data = std::move(data);
  node.inMemory = true;
  node.chain.clear();
  node.chain.shrink_to_fit();
  node.chainReady = false;
  return S_OK;
}

HRESULT CompoundFile::commit() {
  if (!writable()) return S_OK;
  if (!m_dirty) return S_OK;
  return guarded([this] { return save(); });
}

HRESULT CompoundFile::revert() {
  if (!transacted()) return S_OK;
  HRESULT hr = guarded([this] { return load(); });
  if (FAILED(hr)) return hr;
  m_dirty = false;
  ++m_generation;
  return S_OK;
}

std::shared_ptr<Node> CompoundFile::makeShadow(const Node& original) {
  std::shared_ptr<Node> shadow = deepCopy(original);
  std::erase_if(m_shadows, [](const std::weak_ptr<Node>& s) { return s.expired(); });
  m_shadows.push_back(shadow);
  return shadow;
}

void CompoundFile::commitShadow(const Node& shadow, Node& original) {
  std::shared_ptr<Node> copy = deepCopy(shadow);
  // Objects still open on the old children see them as destroyed.
  for (auto& [name, child] : original.children) markRemoved(*child);
  original.children = std::move(copy->children);
  original.clsid = shadow.clsid;
  original.stateBits = shadow.stateBits;
  original.ctime = shadow.ctime;
  original.mtime = shadow.mtime;
  m_dirty = true;
}

HRESULT CompoundFile::save() {
  HRESULT hr = materializeAll(*this, *m_root);
  if (FAILED(hr)) return hr;
  for (const std::weak_ptr<Node>& weak : m_shadows) {
    if (std::shared_ptr<Node> shadow = weak.lock(); shadow && !shadow->removed) {
      if (FAILED(hr = materializeAll(*this, *shadow))) return hr;
    }
  }

  constexpr ULONGLONG kSector = 512;
  constexpr ULONGLONG kPerFatSector = kSector / 4;
  std::vector<EntryOut> entries{EntryOut{m_root.get()}};
  layoutStorage(entries, 0);

  // Place the streams: small ones in the mini stream, the rest in sectors.
  ULONGLONG bigSectors = 0, miniSectors = 0;
  for (EntryOut& entry : entries) {
    Node& node = *entry.node;
    if (node.isStorage() || node.size == 0) continue;
    if (node.size > 0xFFFFFFFFull) return STG_E_MEDIUMFULL;  // a version-3 entry holds 32 bits of size
    entry.size = node.size;
    if (node.size < kMiniCutoff) {
      entry.start = static_cast<DWORD>(miniSectors);
      miniSectors += divideUp(node.size, kMiniSize);
    } else {
      entry.start = static_cast<DWORD>(bigSectors);
      bigSectors += divideUp(node.size, kSector);
    }
  }
  const ULONGLONG miniStreamSectors = divideUp(miniSectors * kMiniSize, kSector);
  const ULONGLONG miniFatSectors = divideUp(miniSectors * 4, kSector);
  const ULONGLONG directorySectors = divideUp(entries.size() * kEntrySize, kSector);
  ULONGLONG fatSectors = 0, difatSectors = 0;
  for (;;) {
    ULONGLONG total = bigSectors + miniStreamSectors + miniFatSectors + directorySectors + fatSectors + difatSectors;
    ULONGLONG fat = divideUp(total, kPerFatSector);
    ULONGLONG difat = fat > kHeaderDifat ? divideUp(fat - kHeaderDifat, kPerFatSector - 1) : 0;
    if (fat == fatSectors && difat == difatSectors) break;
    fatSectors = fat;
    difatSectors = difat;
  }
  const ULONGLONG miniStreamBase = bigSectors;
  const ULONGLONG miniFatBase = miniStreamBase + miniStreamSectors;
  const ULONGLONG directoryBase = miniFatBase + miniFatSectors;
  const ULONGLONG fatBase = directoryBase + directorySectors;
  const ULONGLONG difatBase = fatBase + fatSectors;
  const ULONGLONG totalSectors = difatBase + difatSectors;
  if (totalSectors >= kDifatSector) return STG_E_MEDIUMFULL;

  std::vector<DWORD> fat(fatSectors * kPerFatSector, kFreeSector);
  auto chainRun = [](std::vector<DWORD>& table, ULONGLONG start, ULONGLONG count) {
    for (ULONGLONG i = 0; i < count; ++i) table[start + i] = i + 1 < count ? static_cast<DWORD>(start + i + 1) : kEndOfChain;
  };
  std::vector<DWORD> miniFat(miniFatSectors * kPerFatSector, kFreeSector);
  for (const EntryOut& entry : entries) {
    if (entry.node->isStorage() || entry.size == 0) continue;
    if (entry.size < kMiniCutoff)
      chainRun(miniFat, entry.start, divideUp(entry.size, kMiniSize));
    else
      chainRun(fat, entry.start, divideUp(entry.size, kSector));
  }
  chainRun(fat, miniStreamBase, miniStreamSectors);
  chainRun(fat, miniFatBase, miniFatSectors);
  chainRun(fat, directoryBase, directorySectors);
  for (ULONGLONG i = 0; i < fatSectors; ++i) fat[fatBase + i] = kFatSector;
  for (ULONGLONG i = 0; i < difatSectors; ++i) fat[difatBase + i] = kDifatSector;

  // Header.
  BYTE header[512] = {};
  std::memcpy(header, kSignature, sizeof(kSignature));
  put16(header + 24, 0x003E);
  put16(header + 26, 3);
  put16(header + 28, 0xFFFE);
  put16(header + 30, 9);
  put16(header + 32, kMiniShift);
  put32(header + 44, static_cast<DWORD>(fatSectors));
  put32(header + 48, static_cast<DWORD>(directoryBase));
  put32(header + 56, static_cast<DWORD>(kMiniCutoff));
  put32(header + 60, miniFatSectors ? static_cast<DWORD>(miniFatBase) : kEndOfChain);
  put32(header + 64, static_cast<DWORD>(miniFatSectors));
  put32(header + 68, difatSectors ? static_cast<DWORD>(difatBase) : kEndOfChain);
  put32(header + 72, static_cast<DWORD>(difatSectors));
  for (size_t i = 0; i < kHeaderDifat; ++i)
    put32(header + 76 + 4 * i, i < fatSectors ? static_cast<DWORD>(fatBase + i) : kFreeSector);

  SequentialWriter writer(m_bytes.get());
  if (FAILED(hr = writer.put(header, sizeof(header)))) return hr;
  for (const EntryOut& entry : entries) {
    if (entry.node->isStorage() || entry.size < kMiniCutoff) continue;
    if (FAILED(hr = writer.put(entry.node->data.data(), entry.size)) || FAILED(hr = writer.pad(kSector))) return hr;
  }
  for (const EntryOut& entry : entries) {
    if (entry.node->isStorage() || entry.size == 0 || entry.size >= kMiniCutoff) continue;
    if (FAILED(hr = writer.put(entry.node->data.data(), entry.size)) || FAILED(hr = writer.pad(kMiniSize))) return hr;
  }
  if (FAILED(hr = writer.pad(kSector)) || FAILED(hr = writer.putWords(miniFat))) return hr;

  entries[0].start = miniSectors ? static_cast<DWORD>(miniStreamBase) : kEndOfChain;
  entries[0].size = miniSectors * kMiniSize;
  for (size_t i = 0; i < directorySectors * (kSector / kEntrySize); ++i) {
    BYTE e[kEntrySize] = {};
    if (i < entries.size()) {
      const EntryOut& entry = entries[i];
      const Node& node = *entry.node;
      for (size_t c = 0; c < node.name.size() && c < kMaxNameChars; ++c) put16(e + 2 * c, node.name[c]);
      put16(e + 64, static_cast<WORD>((std::min(node.name.size(), kMaxNameChars) + 1) * 2));
      e[66] = node.type;
      e[67] = entry.color;
      put32(e + 68, entry.left);
      put32(e + 72, entry.right);
      put32(e + 76, entry.child);
      putGuid(e + 80, node.clsid);
      put32(e + 96, node.stateBits);
      putTime(e + 100, node.ctime);
      putTime(e + 108, node.mtime);
      put32(e + 116, node.isStorage() && i != 0 ? 0 : entry.start);
      put32(e + 120, static_cast<DWORD>(entry.size));
    } else {
      put32(e + 68, kNoStream);
      put32(e + 72, kNoStream);
      put32(e + 76, kNoStream);
    }
    if (FAILED(hr = writer.put(e, sizeof(e)))) return hr;
  }
  if (FAILED(hr = writer.putWords(fat))) return hr;
  for (ULONGLONG d = 0; d < difatSectors; ++d) {
    std::vector<DWORD> words(kPerFatSector, kFreeSector);
    for (ULONGLONG i = 0; i + 1 < kPerFatSector; ++i) {
      ULONGLONG fatIndex = kHeaderDifat + d * (kPerFatSector - 1) + i;
      if (fatIndex < fatSectors) words[i] = static_cast<DWORD>(fatBase + fatIndex);
    }
    words.back() = d + 1 < difatSectors ? static_cast<DWORD>(difatBase + d + 1) : kEndOfChain;
    if (FAILED(hr = writer.putWords(words))) return hr;
  }
  if (FAILED(hr = writer.flush())) return hr;
  ULARGE_INTEGER size;
  size.QuadPart = writer.position();
  if (FAILED(hr = m_bytes->SetSize(size))) return hr;

  // The file now holds every stream: point the nodes at it and let go of the
  // bytes in memory (invariant 1).
  m_sectorShift = 9;
  m_fileSize = size.QuadPart;
  m_sectorCount = totalSectors;
  m_fat = std::move(fat);
  m_miniFat = std::move(miniFat);
  m_miniStreamSize = miniSectors * kMiniSize;
  m_miniStreamChain.clear();
  for (ULONGLONG i = 0; i < miniStreamSectors; ++i) m_miniStreamChain.push_back(static_cast<DWORD>(miniStreamBase + i));
  for (size_t i = 1; i < entries.size(); ++i) {
    Node& node = *entries[i].node;
    if (node.isStorage()) continue;
    node.start = node.size ? entries[i].start : kEndOfChain;
    node.mini = node.size < kMiniCutoff;
    node.inMemory = false;
    std::vector<BYTE>().swap(node.data);
    node.chainReady = false;
  }
  m_dirty = false;
  return S_OK;
}

}  // namespace platform::storage
