#include "sheet/core/book_names.h"

#include "sheet/core/chained_hash.h"

namespace nyxcore {
namespace {

struct PathParts {
  std::u16string_view drive, folder, fileName, extension;
};

PathParts splitPath(const WCHAR* path) {
  PathParts parts;
  if (path == nullptr) return parts;
  std::u16string_view rest(path);
  if (rest.size() >= 2 && rest[1] == u':' &&
      ((rest[0] >= u'A' && rest[0] <= u'Z') || (rest[0] >= u'a' && rest[0] <= u'z'))) {
    parts.drive = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  std::size_t slash = rest.find_last_of(u"/\\");
  if (slash != std::u16string_view::npos) {
    parts.folder = rest.substr(0, slash + 1);
    rest.remove_prefix(slash + 1);
  }
  std::size_t dot = rest.find_last_of(u'.');
  if (dot != std::u16string_view::npos) {
    parts.extension = rest.substr(dot);
    rest = rest.substr(0, dot);
  }
  parts.fileName = rest;
  return parts;
}

void give(std::u16string_view part, BSTR* out) {
  if (out == nullptr) return;
  *out = part.empty() ? nullptr : SysAllocStringLen(part.data(), static_cast<UINT>(part.size()));
}

}  // namespace

void SplitPathParts(const WCHAR* path, BSTR* drive, BSTR* folder, BSTR* fileName, BSTR* extension) {
  PathParts parts = splitPath(path);
  give(parts.drive, drive);
  give(parts.folder, folder);
  give(parts.fileName, fileName);
  give(parts.extension, extension);
}

std::u16string_view fileNamePart(const WCHAR* path) {
  PathParts parts = splitPath(path);
  if (parts.fileName.empty() && parts.extension.empty()) return {};
  // File name and extension are adjacent in the path.
  const char16_t* begin = parts.fileName.empty() ? parts.extension.data() : parts.fileName.data();
  return {begin, parts.fileName.size() + parts.extension.size()};
}

void FileNameOfPath(const WCHAR* path, BSTR* out) {
  if (out == nullptr) return;
  std::u16string_view name = fileNamePart(path);
  *out = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
}

INT compareNamesNoCase(std::u16string_view a, std::u16string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    char16_t x = foldCase(a[i]), y = foldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

INT CompareNamesNoCase(const WCHAR* a, const WCHAR* b) {
  return compareNamesNoCase(a != nullptr ? std::u16string_view(a) : std::u16string_view(),
                            b != nullptr ? std::u16string_view(b) : std::u16string_view());
}

}  // namespace nyxcore
