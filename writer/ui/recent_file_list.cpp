#include "writer/ui/recent_file_list.h"

namespace {

constexpr std::u16string_view kFolderEllipsis = u".../";
constexpr std::u16string_view kNameEllipsis = u"...";
constexpr std::size_t kLongName = 30;
constexpr std::size_t kShortFolder = 10;

}  // namespace

std::u16string RecentFileDisplayText(std::u16string_view folder, std::u16string_view name) {
  std::u16string text;
  if (folder.size() + name.size() <= kRecentFileWholeLength) {
    text.append(folder).append(name);
  } else if (name.size() >= kLongName) {
    if (folder.size() <= kShortFolder) {
      text.append(folder);
    } else {
      text.append(folder.substr(0, kShortFolder)).append(kFolderEllipsis);
    }
    text.append(name.substr(0, kLongName - kNameEllipsis.size())).append(kNameEllipsis);
  } else {
    // The whole length exceeds 44 and the name is shorter than 30, so the
    // folder is longer than the part kept.
    text.append(folder.substr(0, kRecentFileWholeLength - name.size())).append(kFolderEllipsis).append(name);
  }
  return text;
}
