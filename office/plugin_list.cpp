#include "office/plugin_list.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/base/codepage.h"

namespace qmx {
namespace {

constexpr char kSeparators[] = " \t\r\n";
constexpr int kLineBuffer = 1024;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool readPluginList(const std::u16string& listPath, const std::u16string& section,
                    std::vector<std::u16string>* libraries) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(platform::toUtf8(listPath).c_str(), "r"));
  if (!file) return false;
  const size_t folderEnd = listPath.find_last_of(u"/\\");
  const std::u16string folder = folderEnd == std::u16string::npos ? std::u16string() : listPath.substr(0, folderEnd + 1);

  char line[kLineBuffer];
  bool inSection = false;
  while (std::fgets(line, kLineBuffer, file.get()) != nullptr) {
    const size_t start = std::strspn(line, kSeparators);
    if (line[start] == '\0') continue;
    const size_t length = std::strcspn(line + start, kSeparators);
    const std::string token(line + start, length);
    if (token[0] == '[') {
      const std::string name = token.substr(1, token.find(']') == std::string::npos ? std::string::npos
                                                                                       : token.find(']') - 1);
      if (name.empty()) break;
      inSection = platform::acpToWide(name) == section;
      continue;
    }
    if (inSection) libraries->push_back(folder + platform::acpToWide(token));
  }
  return true;
}

}  // namespace qmx
