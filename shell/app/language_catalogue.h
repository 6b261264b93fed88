#pragma once

// The program's language catalogue "<program>.lng": UTF-8 text beside the
// executable holding the catalogue's two version words, resource strings by
// id and form texts by form and control name.
//
//   # a comment; blank lines are ignored
//   version 0x00010002 0x00030004
//   string 65123 text of the string
//   form TfmMain.btnOk.Caption OK
//
// Texts run to the end of the line; "\n", "\r", "\t" and "\\" stand for a
// line feed, a carriage return, a tab and a backslash. A catalogue is only
// used when both its version words equal the program's: a catalogue of
// another build is treated as missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace shell {

enum class CatalogueError {
  None,
  NotFound,         // the file cannot be read
  NoVersion,        // no "version" line
  BadLine,          // a line that is none of the above
  DuplicateVersion, // two "version" lines
};

class LanguageCatalogue {
 public:
  // Parses catalogue text; on failure answers nothing and sets *error (with
  // the failing line number in *line when given).
  static std::optional<LanguageCatalogue> parse(std::string_view text, CatalogueError* error = nullptr,
                                                size_t* line = nullptr);
  static std::optional<LanguageCatalogue> load(const std::string& path, CatalogueError* error = nullptr);

  uint32_t versionMS() const { return m_versionMS; }
  uint32_t versionLS() const { return m_versionLS; }
  bool matchesVersion(uint32_t ms, uint32_t ls) const { return m_versionMS == ms && m_versionLS == ls; }

  // The resource string with that id, or null when the catalogue has none.
  const std::string* string(uint32_t id) const;
  // The text of a form's control property ("TfmMain", "btnOk.Caption").
  const std::string* formText(std::string_view form, std::string_view control) const;

  size_t stringCount() const { return m_strings.size(); }
  size_t formTextCount() const { return m_formTexts.size(); }

 private:
  uint32_t m_versionMS = 0;
  uint32_t m_versionLS = 0;
  std::unordered_map<uint32_t, std::string> m_strings;
  std::unordered_map<std::string, std::string> m_formTexts;  // key "form.control"
};

// The catalogue's path: the program folder (any '\' turned into '/', ending
// in exactly one '/'; empty stays empty) and the executable's file name with
// its extension, from the last '.', replaced by ".lng".
std::string languageCataloguePath(std::string_view programFolder, std::string_view executablePath);

inline constexpr char kLanguageFatalCaption[] = "Fatal Error";
inline constexpr char kNoLanguageVariable[] = "VYN_SHELL_NOLNG";
// The thread locale the shell runs in, whatever the catalogue gave.
inline constexpr uint32_t kShellThreadLocale = 2052;

// "Cannot find language resource file <path>. Module "<program>" cannot be loaded."
std::string languageFatalText(std::string_view cataloguePath, std::string_view executablePath);

enum class LanguageOutcome {
  Loaded,   // the catalogue is in use
  BuiltIn,  // no usable catalogue, VYN_SHELL_NOLNG set: the built-in texts are used
  Fatal,    // no usable catalogue: show the fatal box and end
};

struct LanguageLoadResult {
  LanguageOutcome outcome = LanguageOutcome::Fatal;
  std::optional<LanguageCatalogue> catalogue;
  std::string fatalText;  // set for Fatal
};

// Loads the catalogue for a program of the given version. noLanguageValue is
// the value of VYN_SHELL_NOLNG (null when unset); any non-empty value lets
// start-up go on with the built-in texts.
LanguageLoadResult loadLanguage(const std::string& cataloguePath, std::string_view executablePath, uint32_t versionMS,
                                uint32_t versionLS, const char* noLanguageValue);

}  // namespace shell
