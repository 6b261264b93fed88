#include "office/segmentation/segment_lexicon.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "foundation/file_stream.h"
#include "foundation/paths.h"

namespace qmx {
namespace {

constexpr ULONG kBufferSize = 4096;
// The smallest word record: frequency, length and handle.
constexpr std::uint64_t kWordHeaderSize = 12;
// The smallest entry record: first unit and word count.
constexpr std::uint64_t kEntryHeaderSize = 6;

// Reads a stream through a 4096-byte buffer and counts what is left of the
// stream's size, so that every count can be checked before it is trusted.
class BufferedReader {
 public:
  BufferedReader(IStream* stream, std::uint64_t size) : m_stream(stream), m_left(size) {}

  std::uint64_t left() const { return m_left; }

  bool read(void* target, std::size_t bytes) {
    if (bytes > m_left) return false;
    auto* out = static_cast<unsigned char*>(target);
    std::size_t fromBuffer = std::min<std::size_t>(bytes, m_end - m_position);
    std::memcpy(out, m_buffer + m_position, fromBuffer);
    m_position += fromBuffer;
    out += fromBuffer;
    bytes -= fromBuffer;
    m_left -= fromBuffer;
    if (bytes == 0) return true;
    // Whole multiples of the buffer go straight to the target; the buffer is
    // refilled once for the rest.
    std::size_t direct = bytes / kBufferSize * kBufferSize;
    if (direct > 0) {
      if (!readStream(out, direct)) return false;
      out += direct;
      bytes -= direct;
      m_left -= direct;
    }
    if (bytes == 0) return true;
    ULONG got = 0;
    if (FAILED(m_stream->Read(m_buffer, kBufferSize, &got)) || got < bytes) return false;
    m_end = got;
    std::memcpy(out, m_buffer, bytes);
    m_position = bytes;
    m_left -= bytes;
    return true;
  }

  bool readInt32(LONG* value) {
    unsigned char bytes[4];
    if (!read(bytes, 4)) return false;
    *value = static_cast<LONG>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                               std::uint32_t(bytes[3]) << 24);
    return true;
  }

  bool readUnit(char16_t* value) {
    unsigned char bytes[2];
    if (!read(bytes, 2)) return false;
    *value = static_cast<char16_t>(bytes[0] | bytes[1] << 8);
    return true;
  }

 private:
  bool readStream(unsigned char* out, std::size_t bytes) {
    while (bytes > 0) {
      ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(bytes, 0x40000000));
      ULONG got = 0;
      if (FAILED(m_stream->Read(out, chunk, &got)) || got != chunk) return false;
      out += got;
      bytes -= got;
    }
    return true;
  }

  IStream* m_stream;
  std::uint64_t m_left;
  unsigned char m_buffer[kBufferSize];
  std::size_t m_position = 0;
  std::size_t m_end = 0;
};

struct StreamHolder {
  IStream* stream = nullptr;
  ~StreamHolder() {
    if (stream) stream->Release();
  }
};

}  // namespace

struct SegmentLexicon::LengthOrder {
  const std::vector<Word>& words;
  bool operator()(std::uint32_t word, std::size_t length) const { return words[word].length < length; }
  bool operator()(std::size_t length, std::uint32_t word) const { return length < words[word].length; }
};

void SegmentLexicon::setFileName(const std::u16string& name) {
  unload();
  m_fileName = name;
  m_nameIsPath = false;
}

void SegmentLexicon::setFilePath(const std::u16string& path) {
  unload();
  m_fileName = path;
  m_nameIsPath = true;
}

void SegmentLexicon::unload() {
  m_loaded = false;
  m_entries.clear();
  m_words.clear();
  m_byLength.clear();
  m_pool.clear();
}

bool SegmentLexicon::load() {
  if (m_loaded) return true;
  if (readFile()) {
    m_loaded = true;
    return true;
  }
  unload();
  return false;
}

bool SegmentLexicon::readFile() {
  if (m_fileName.empty()) return false;
  std::u16string path;
  if (m_nameIsPath) {
    path = m_fileName;
  } else {
    WCHAR full[MAX_PATH] = {};
    _XGetSystemIniPath(full, m_fileName.c_str());
    path = full;
  }
  if (path.empty()) return false;
  StreamHolder holder;
  if (FAILED(_XCreateStreamOnFile(path.c_str(), 0, &holder.stream)) || !holder.stream) return false;
  STATSTG stat = {};
  if (FAILED(holder.stream->Stat(&stat, STATFLAG_NONAME))) return false;
  auto reader = std::make_unique<BufferedReader>(holder.stream, stat.cbSize.QuadPart);

  LONG entryCount = 0;
  if (!reader->readInt32(&entryCount) || entryCount < 0) return false;
  if (std::uint64_t(entryCount) * kEntryHeaderSize > reader->left()) return false;
  m_entries.reserve(static_cast<std::size_t>(entryCount));
  for (LONG i = 0; i < entryCount; ++i) {
    Entry entry = {};
    LONG wordCount = 0;
    if (!reader->readUnit(&entry.first) || !reader->readInt32(&wordCount)) return false;
    // Word counts travel in 16 bits in memory; more is beyond the format.
    if (wordCount < 0 || wordCount > 0xFFFF) return false;
    if (std::uint64_t(wordCount) * kWordHeaderSize > reader->left()) return false;
    entry.firstWord = static_cast<std::uint32_t>(m_words.size());
    entry.wordCount = static_cast<std::uint32_t>(wordCount);
    for (LONG w = 0; w < wordCount; ++w) {
      LONG frequency = 0, length = 0, handle = 0;
      if (!reader->readInt32(&frequency) || !reader->readInt32(&length) || !reader->readInt32(&handle)) return false;
      if (length < 0 || std::uint64_t(length) * 2 > reader->left()) return false;
      Word word = {static_cast<std::uint32_t>(m_pool.size()), static_cast<std::uint32_t>(length), frequency, handle};
      for (LONG u = 0; u < length; ++u) {
        char16_t unit = 0;
        if (!reader->readUnit(&unit)) return false;
        m_pool.push_back(unit);
      }
      entry.longest = std::max(entry.longest, word.length);
      m_words.push_back(word);
    }
    m_entries.push_back(entry);
  }
  // Each entry's words ordered by remainder length, file order kept among
  // equal lengths, so that a look-up compares only words of its length.
  m_byLength.resize(m_words.size());
  for (std::uint32_t i = 0; i < m_byLength.size(); ++i) m_byLength[i] = i;
  for (const Entry& entry : m_entries) {
    auto first = m_byLength.begin() + entry.firstWord;
    std::stable_sort(first, first + entry.wordCount,
                     [&](std::uint32_t a, std::uint32_t b) { return m_words[a].length < m_words[b].length; });
  }
  return true;
}

std::size_t SegmentLexicon::longestRemainder(char16_t first) const {
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), first,
                             [](const Entry& entry, char16_t unit) { return entry.first < unit; });
  if (it == m_entries.end() || it->first != first) return 0;
  return it->longest;
}

LONG SegmentLexicon::lookup(const char16_t* word, std::size_t length, LONG* handle, LONG* sum) {
  if (handle) *handle = -1;
  if (sum) *sum = -1;
  if (!load()) return -1;
  if (!word || length == 0) return 0;
  auto it = std::lower_bound(m_entries.begin(), m_entries.end(), word[0],
                             [](const Entry& entry, char16_t unit) { return entry.first < unit; });
  if (it == m_entries.end() || it->first != word[0]) return 0;
  const std::size_t rest = length - 1;
  LONG matches = 0;
  LONG total = 0;
  LONG firstHandle = -1;
  auto first = m_byLength.begin() + it->firstWord;
  auto range = std::equal_range(first, first + it->wordCount, rest, LengthOrder{m_words});
  for (auto position = range.first; position != range.second; ++position) {
    const Word& candidate = m_words[*position];
    if (rest && std::memcmp(m_pool.data() + candidate.offset, word + 1, rest * sizeof(char16_t)) != 0) continue;
    if (matches == 0) firstHandle = candidate.handle;
    ++matches;
    // Frequencies come from the file; the sum saturates rather than wraps.
    std::int64_t next = std::int64_t(total) + candidate.frequency;
    total = static_cast<LONG>(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX));
  }
  if (matches > 0) {
    if (handle) *handle = firstHandle;
    if (sum) *sum = total;
  }
  return matches;
}

}  // namespace qmx
