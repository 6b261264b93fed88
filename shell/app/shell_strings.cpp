#include "shell/app/shell_strings.h"

namespace shell {
namespace {

// Start-up reads and sets the catalogue on the user-interface thread before
// anything else looks strings up; it is not changed while the program runs.
std::optional<LanguageCatalogue>& activeCatalogue() {
  static std::optional<LanguageCatalogue> catalogue;
  return catalogue;
}

struct BuiltInString {
  uint32_t id;
  const char* text;
};

constexpr BuiltInString kBuiltInStrings[] = {
    {kInitErrorString, "\xE5\x88\x9D\xE5\xA7\x8B\xE5\x8C\x96\xE5\xBA\x94\xE7\x94\xA8\xE7\xA8\x8B\xE5\xBA\x8F\xE6\x97\xB6"
                       "\xE5\x8F\x91\xE7\x94\x9F\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x81"},
};

}  // namespace

void setActiveLanguageCatalogue(std::optional<LanguageCatalogue> catalogue) {
  activeCatalogue() = std::move(catalogue);
}

const LanguageCatalogue* activeLanguageCatalogue() {
  return activeCatalogue() ? &*activeCatalogue() : nullptr;
}

std::string shellString(uint32_t id) {
  if (const LanguageCatalogue* catalogue = activeLanguageCatalogue()) {
    if (const std::string* text = catalogue->string(id)) return *text;
  }
  for (const BuiltInString& entry : kBuiltInStrings) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace shell
