#include "shell/toolbars/link_target.h"

#include <cctype>

namespace shell::toolbars {

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool StartsNoCase(const std::string& s, const char* prefix) {
  std::size_t k = 0;
  for (; prefix[k]; ++k)
    if (k >= s.size() || std::tolower(static_cast<unsigned char>(s[k])) != prefix[k]) return false;
  return true;
}

}  // namespace

std::optional<std::string> OpenableLinkTarget(const std::string& url, const std::string& caption) {
  const std::string target = Trim(url.empty() ? caption : url);
  // A control character could end the argument or smuggle a second one.
  for (unsigned char c : target)
    if (c < 0x20 || c == 0x7F) return std::nullopt;
  std::size_t rest = 0;
  if (StartsNoCase(target, "http://")) rest = 7;
  else if (StartsNoCase(target, "https://")) rest = 8;
  else if (StartsNoCase(target, "mailto:")) rest = 7;
  else return std::nullopt;
  if (target.size() == rest) return std::nullopt;
  return target;
}

}  // namespace shell::toolbars
