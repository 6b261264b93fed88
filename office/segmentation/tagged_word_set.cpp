#include "office/segmentation/tagged_word_set.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qmx {
namespace {

// The bytes of a whole file, read with a cursor that never passes the end.
class ByteCursor {
 public:
  explicit ByteCursor(std::vector<unsigned char> bytes) : m_bytes(std::move(bytes)) {}
  std::size_t left() const { return m_bytes.size() - m_position; }
  bool readInt32(LONG* value) {
    if (left() < 4) return false;
    const unsigned char* p = m_bytes.data() + m_position;
    *value = static_cast<LONG>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                               std::uint32_t(p[3]) << 24);
    m_position += 4;
    return true;
  }
  bool readText(std::size_t length, std::string* text) {
    if (left() < length) return false;
    text->assign(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
    m_position += length;
    return true;
  }

 private:
  std::vector<unsigned char> m_bytes;
  std::size_t m_position = 0;
};

bool readWholeFile(const std::string& path, std::vector<unsigned char>* bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

void TaggedWordSet::clear() {
  for (auto& bucket : m_buckets) bucket.clear();
  m_symbols.clear();
  m_records.clear();
}

void TaggedWordSet::load(const std::string& baseName, int kind) {
  loadDictionary(baseName + ".dct");
  loadContext(baseName + ".ctx");
  switch (kind) {
    case 1: m_tag = static_cast<SHORT>(-('n' * 256 + 'r')); break;
    case 2: m_tag = static_cast<SHORT>(-('n' * 256 + 's')); break;
    case 3: m_tag = static_cast<SHORT>(-('t' * 256 + 't')); break;
    default: m_tag = 0; break;
  }
}

std::size_t TaggedWordSet::wordCount() const {
  std::size_t count = 0;
  for (const auto& bucket : m_buckets) count += bucket.size();
  return count;
}

bool TaggedWordSet::loadDictionary(const std::string& path) {
  for (auto& bucket : m_buckets) bucket.clear();
  std::vector<unsigned char> bytes;
  if (!readWholeFile(path, &bytes)) return false;
  ByteCursor cursor(std::move(bytes));
  for (int b = 0; b < kBucketCount; ++b) {
    LONG count = 0;
    if (!cursor.readInt32(&count)) break;
    if (count <= 0) continue;
    // Each word takes at least its three numbers.
    if (std::uint64_t(count) * 12 > cursor.left()) {
      for (auto& bucket : m_buckets) bucket.clear();
      return false;
    }
    auto& bucket = m_buckets[b];
    bucket.reserve(static_cast<std::size_t>(count));
    for (LONG i = 0; i < count; ++i) {
      LONG frequency = 0, length = 0, handle = 0;
      Word word;
      if (!cursor.readInt32(&frequency) || !cursor.readInt32(&length) || !cursor.readInt32(&handle) || length < 0 ||
          !cursor.readText(static_cast<std::size_t>(length), &word.text)) {
        for (auto& emptied : m_buckets) emptied.clear();
        return false;
      }
      word.handle = handle;
      word.frequency = frequency;
      bucket.push_back(std::move(word));
    }
  }
  return true;
}

bool TaggedWordSet::loadContext(const std::string& path) {
  m_symbols.clear();
  m_records.clear();
  std::vector<unsigned char> bytes;
  if (!readWholeFile(path, &bytes)) return false;
  ByteCursor cursor(std::move(bytes));
  LONG count = 0;
  if (!cursor.readInt32(&count) || count < 0 || std::uint64_t(count) * 4 > cursor.left()) return false;
  m_symbols.resize(static_cast<std::size_t>(count));
  for (LONG& symbol : m_symbols) cursor.readInt32(&symbol);
  const std::uint64_t cells = std::uint64_t(count) * count + count;
  LONG key = 0;
  while (cursor.readInt32(&key)) {
    Record record;
    record.key = key;
    // The total, the symbol totals and the matrix must all be there.
    if ((cells + 1) * 4 > cursor.left()) break;
    cursor.readInt32(&record.total);
    record.symbolTotals.resize(static_cast<std::size_t>(count));
    for (LONG& value : record.symbolTotals) cursor.readInt32(&value);
    record.matrix.resize(static_cast<std::size_t>(count) * count);
    for (LONG& value : record.matrix) cursor.readInt32(&value);
    m_records.push_back(std::move(record));
  }
  return true;
}

double TaggedWordSet::probability(LONG key, LONG a, LONG b) const {
  constexpr double kUnknown = 0.000001;
  if (m_records.empty()) return kUnknown;
  const Record* record = nullptr;
  if (key == 0) {
    record = &m_records.front();
  } else {
    auto it = std::find_if(m_records.begin(), m_records.end(), [key](const Record& r) { return r.key == key; });
    if (it == m_records.end()) return kUnknown;
    record = &*it;
  }
  auto ia = std::lower_bound(m_symbols.begin(), m_symbols.end(), a);
  auto ib = std::lower_bound(m_symbols.begin(), m_symbols.end(), b);
  if (ia == m_symbols.end() || *ia != a || ib == m_symbols.end() || *ib != b) return kUnknown;
  const std::size_t i = ia - m_symbols.begin();
  const std::size_t j = ib - m_symbols.begin();
  const double fa = record->symbolTotals[i];
  const double fab = record->matrix[i * m_symbols.size() + j];
  if (fa == 0 || fab == 0 || record->total == 0) return kUnknown;
  return 0.1 * fa / record->total + 0.9 * fab / fa;
}

}  // namespace qmx
