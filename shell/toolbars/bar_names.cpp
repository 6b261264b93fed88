#include "shell/toolbars/bar_names.h"

#include <vector>

namespace shell::toolbars {

namespace {

bool Upper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool Digit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::u16string BarDisplayName(const std::u16string& name) {
  std::vector<std::u16string> pieces(1);
  for (char16_t c : name) {
    if (Upper(c) || c == u'\r') pieces.emplace_back();
    pieces.back() += c;
  }
  // The prefix goes; digits at its end start the first word.
  const std::u16string prefix = pieces.front();
  pieces.erase(pieces.begin());
  std::size_t digits = prefix.size();
  while (digits > 0 && Digit(prefix[digits - 1])) --digits;
  if (digits < prefix.size()) pieces.insert(pieces.begin(), prefix.substr(digits));

  // A lone carriage return takes the piece after it.
  for (std::size_t i = pieces.size(); i-- > 0;) {
    if (pieces[i] == u"\r" && i + 1 < pieces.size()) {
      pieces[i] += pieces[i + 1];
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }
  // Runs of one-character pieces make one word.
  std::u16string out;
  bool inRun = false;
  for (const auto& p : pieces) {
    const bool single = p.size() == 1;
    if (!(single && inRun) && !out.empty()) out += u' ';
    out += p;
    inRun = single;
  }
  return out;
}

const char* DockNameForPosition(long position) {
  static const char* const kDocks[] = {"tdLeft", "tdTop", "tdRight", "tdBottom"};
  return position >= 0 && position <= 3 ? kDocks[position] : nullptr;
}

}  // namespace shell::toolbars
