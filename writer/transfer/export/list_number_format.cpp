#include "writer/transfer/export/list_number_format.h"

#include <algorithm>
#include <array>

std::u16string ListLevelNumberFormat(const char16_t* text, const BYTE positions[9]) {
  std::u16string result = text != nullptr ? std::u16string(text) : std::u16string();
  // Replaced from the last position to the first, so a replacement never
  // moves a position still to come.
  std::array<std::pair<BYTE, char16_t>, 9> marks{};
  size_t count = 0;
  for (int level = 0; level < 9; ++level) {
    const BYTE position = positions[level];
    if (position == 0 || position > result.size()) continue;
    marks[count++] = {position, static_cast<char16_t>(u'1' + level)};
  }
  std::sort(marks.begin(), marks.begin() + count, [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < count; ++i) {
    // Two levels naming one position: only the first replacement counts.
    if (i > 0 && marks[i].first == marks[i - 1].first) continue;
    result.replace(marks[i].first - 1u, 1, {u'%', marks[i].second});
  }
  return result;
}
