#pragma once

// Writes small lexicon files for the segmentation tests: words grouped by
// their first unit in ascending order, every number little-endian.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace qmx::test {

struct LexiconWord {
  std::u16string text;
  int32_t frequency;
  int32_t handle;
};

inline void appendInt32(std::vector<unsigned char>* bytes, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline void appendUnit(std::vector<unsigned char>* bytes, char16_t unit) {
  bytes->push_back(static_cast<unsigned char>(unit & 0xFF));
  bytes->push_back(static_cast<unsigned char>(unit >> 8));
}

inline std::vector<unsigned char> lexiconBytes(const std::vector<LexiconWord>& words) {
  std::map<char16_t, std::vector<LexiconWord>> entries;
  for (const auto& word : words) entries[word.text[0]].push_back(word);
  std::vector<unsigned char> bytes;
  appendInt32(&bytes, static_cast<int32_t>(entries.size()));
  for (const auto& [first, group] : entries) {
    appendUnit(&bytes, first);
    appendInt32(&bytes, static_cast<int32_t>(group.size()));
    for (const auto& word : group) {
      appendInt32(&bytes, word.frequency);
      appendInt32(&bytes, static_cast<int32_t>(word.text.size() - 1));
      appendInt32(&bytes, word.handle);
      for (std::size_t i = 1; i < word.text.size(); ++i) appendUnit(&bytes, word.text[i]);
    }
  }
  return bytes;
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::u16string pathText(const std::filesystem::path& path) {
  std::u16string text;
  for (unsigned char c : path.string()) text.push_back(c);  // the test folders are ASCII
  return text;
}

// A folder of its own under the system's temporary folder, removed again.
class FixtureFolder {
 public:
  explicit FixtureFolder(const std::string& name)
      : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(m_path);
  }
  ~FixtureFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace qmx::test
