#include "shell/app/language_catalogue.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace shell {
namespace {

std::string_view nextWord(std::string_view& rest) {
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

// The text after one separating blank, with its escapes resolved.
std::string textOf(std::string_view rest) {
  if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::string out;
  out.reserve(rest.size());
  for (size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == '\\' && i + 1 < rest.size()) {
      char n = rest[i + 1];
      char mapped = n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n == '\\' ? '\\' : 0;
      if (mapped != 0) {
        out += mapped;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

bool parseNumber(std::string_view word, uint32_t& value) {
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    word.remove_prefix(2);
    base = 16;
  }
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return ec == std::errc() && end == word.data() + word.size();
}

std::string formKey(std::string_view form, std::string_view control) {
  std::string key(form);
  key += '.';
  key += control;
  return key;
}

}  // namespace

std::optional<LanguageCatalogue> LanguageCatalogue::parse(std::string_view text, CatalogueError* error,
                                                          size_t* line) {
  LanguageCatalogue catalogue;
  bool haveVersion = false;
  size_t lineNumber = 0;
  auto fail = [&](CatalogueError e) -> std::optional<LanguageCatalogue> {
    if (error) *error = e;
    if (line) *line = lineNumber;
    return std::nullopt;
  };
  // A byte-order mark is allowed and skipped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    ++lineNumber;
    size_t end = text.find('\n');
    std::string_view rest = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    std::string_view keyword = nextWord(rest);
    if (keyword.empty() || keyword.front() == '#') continue;
    if (keyword == "version") {
      if (haveVersion) return fail(CatalogueError::DuplicateVersion);
      std::string_view ms = nextWord(rest);
      std::string_view ls = nextWord(rest);
      if (!parseNumber(ms, catalogue.m_versionMS) || !parseNumber(ls, catalogue.m_versionLS) ||
          !nextWord(rest).empty())
        return fail(CatalogueError::BadLine);
      haveVersion = true;
    } else if (keyword == "string") {
      uint32_t id = 0;
      if (!parseNumber(nextWord(rest), id)) return fail(CatalogueError::BadLine);
      catalogue.m_strings[id] = textOf(rest);
    } else if (keyword == "form") {
      std::string_view name = nextWord(rest);
      size_t dot = name.find('.');
      if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return fail(CatalogueError::BadLine);
      catalogue.m_formTexts[std::string(name)] = textOf(rest);
    } else {
      return fail(CatalogueError::BadLine);
    }
  }
  if (!haveVersion) return fail(CatalogueError::NoVersion);
  if (error) *error = CatalogueError::None;
  return catalogue;
}

std::optional<LanguageCatalogue> LanguageCatalogue::load(const std::string& path, CatalogueError* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = CatalogueError::NotFound;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

const std::string* LanguageCatalogue::string(uint32_t id) const {
  auto it = m_strings.find(id);
  return it == m_strings.end() ? nullptr : &it->second;
}

const std::string* LanguageCatalogue::formText(std::string_view form, std::string_view control) const {
  auto it = m_formTexts.find(formKey(form, control));
  return it == m_formTexts.end() ? nullptr : &it->second;
}

std::string languageCataloguePath(std::string_view programFolder, std::string_view executablePath) {
  std::string path(programFolder);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (!path.empty()) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.back() != '/') path += '/';
  }
  size_t slash = executablePath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
  size_t dot = name.rfind('.');
  path += name.substr(0, dot);
  path += ".lng";
  return path;
}

std::string languageFatalText(std::string_view cataloguePath, std::string_view executablePath) {
  std::string text = "Cannot find language resource file ";
  text += cataloguePath;
  text += ". Module \"";
  text += executablePath;
  text += "\" cannot be loaded.";
  return text;
}

LanguageLoadResult loadLanguage(const std::string& cataloguePath, std::string_view executablePath, uint32_t versionMS,
                                uint32_t versionLS, const char* noLanguageValue) {
  LanguageLoadResult result;
  std::optional<LanguageCatalogue> catalogue = LanguageCatalogue::load(cataloguePath);
  if (catalogue && catalogue->matchesVersion(versionMS, versionLS)) {
    result.outcome = LanguageOutcome::Loaded;
    result.catalogue = std::move(catalogue);
    return result;
  }
  if (noLanguageValue != nullptr && noLanguageValue[0] != '\0') {
    result.outcome = LanguageOutcome::BuiltIn;
    return result;
  }
  result.outcome = LanguageOutcome::Fatal;
  result.fatalText = languageFatalText(cataloguePath, executablePath);
  return result;
}

}  // namespace shell
