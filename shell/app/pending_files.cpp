#include "shell/app/pending_files.h"

#include "platform/base/codepage.h"

namespace shell {

std::vector<std::u16string> fileListNames(std::string_view utf8Text) {
  std::vector<std::u16string> names;
  size_t start = 0;
  while (start < utf8Text.size()) {
    size_t end = utf8Text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = utf8Text.size();
    names.push_back(platform::fromUtf8(utf8Text.substr(start, end - start)));
    if (end < utf8Text.size() && utf8Text[end] == '\r' && end + 1 < utf8Text.size() && utf8Text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return names;
}

void PendingFiles::receive(std::string_view utf8Text) {
  m_text.assign(utf8Text);
  m_pending = true;
}

std::vector<std::u16string> PendingFiles::take() {
  m_pending = false;
  std::vector<std::u16string> names = fileListNames(m_text);
  m_text.clear();
  return names;
}

}  // namespace shell
