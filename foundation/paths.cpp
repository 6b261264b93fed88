#include "foundation/paths.h"

#include <algorithm>
#include <new>
#include <string>

#include "foundation/folders.h"
#include "foundation/path_form.h"
#include "platform/base/file_system.h"

namespace qjv {
namespace {

bool isSeparator(WCHAR ch) { return ch == u'/' || ch == u'\\'; }

bool equalNoCase(WCHAR a, WCHAR b) {
  auto lower = [](WCHAR ch) { return ch >= u'A' && ch <= u'Z' ? static_cast<WCHAR>(ch - u'A' + u'a') : ch; };
  return lower(a) == lower(b);
}

bool isDot(const WCHAR* begin, const WCHAR* end) { return end - begin == 1 && begin[0] == u'.'; }
bool isDotDot(const WCHAR* begin, const WCHAR* end) {
  return end - begin == 2 && begin[0] == u'.' && begin[1] == u'.';
}

}  // namespace

std::optional<PathForm> standardForm(const WCHAR* path) {
  if (path == nullptr) return std::nullopt;
  PathForm form;
  const WCHAR* p = path;
  if (p[0] != 0 && p[1] == u':') {
    form.text.append(p, 2);
    p += 2;
  }
  if (isSeparator(*p)) {
    form.absolute = true;
    form.text += u'/';
    ++p;
  } else {
    form.text += u"./";
  }
  // Invariant: form.text ends with '/', and nothing before `floor` may be
  // removed by a "..": the root, then any "../" a relative path keeps.
  size_t floor = form.text.size();
  for (;;) {
    const WCHAR* end = p;
    while (*end != 0 && !isSeparator(*end)) ++end;
    if (*end == 0) {
      form.text.append(p, end);  // the last segment, exactly as written
      return form;
    }
    if (end == p) return std::nullopt;  // two separators in a row
    if (isDotDot(p, end)) {
      if (form.text.size() > floor) {
        const size_t slash = form.text.rfind(u'/', form.text.size() - 2);
        form.text.resize(slash == std::u16string::npos || slash + 1 < floor ? floor : slash + 1);
      } else if (form.absolute) {
        return std::nullopt;
      } else {
        form.text += u"../";
        floor = form.text.size();
      }
    } else if (!isDot(p, end)) {
      form.text.append(p, end);
      form.text += u'/';
    }
    p = end + 1;
  }
}

bool writePath(const std::u16string& text, WCHAR* out) {
  if (out == nullptr || text.size() >= MAX_PATH) return false;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return true;
}

bool samePathText(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), equalNoCase);
}

std::optional<std::u16string> relativeFrom(const std::u16string& base, const std::u16string& path) {
  if (base.empty() || path.empty() || !equalNoCase(base[0], path[0])) return std::nullopt;
  // Walk the common start; `cut` is the place after which the path's own
  // part begins, always a '/' of the base or the end of one form.
  size_t cut = std::u16string::npos;
  size_t i = 0;
  // The walk is not cut at MAX_PATH: long forms with a short result still
  // give it; only the result itself must fit the caller's buffer.
  const size_t limit = std::max(base.size(), path.size()) + 1;
  for (; i < limit; ++i) {
    const WCHAR b = i < base.size() ? base[i] : 0;
    const WCHAR p = i < path.size() ? path[i] : 0;
    if ((b == 0 && p == u'/') || (p == 0 && b == u'/')) {
      cut = i;
      break;
    }
    if (b == 0 || p == 0 || !equalNoCase(b, p)) break;
    if (b == u'/') cut = i;
  }
  if (cut == std::u16string::npos) return std::nullopt;
  std::u16string result;
  for (size_t k = cut; k < base.size(); ++k) {
    if (base[k] == u'/' && k + 1 < base.size()) result += u"../";
  }
  if (cut + 1 < path.size()) result.append(path, cut + 1);
  return result;
}

}  // namespace qjv

using qjv::standardForm;
using qjv::writePath;

HRESULT _XStdPath(WCHAR* out, const WCHAR* path, int* absolute) {
  const auto form = standardForm(path);
  if (!form || !writePath(form->text, out)) return E_FAIL;
  if (absolute != nullptr) *absolute = form->absolute ? 1 : 0;
  return S_OK;
}

int _XCmpPath(const WCHAR* first, const WCHAR* second) {
  const auto a = standardForm(first);
  const auto b = standardForm(second);
  return a && b && qjv::samePathText(a->text, b->text) ? 1 : 0;
}

HRESULT _XRelativePathToAbsolutePath(const WCHAR* base, const WCHAR* path, WCHAR* out) {
  if (path == nullptr) return E_FAIL;
  const auto own = standardForm(path);
  if (own && own->absolute) return writePath(own->text, out) ? S_OK : E_FAIL;
  const auto baseForm = standardForm(base);
  if (!baseForm || !baseForm->absolute) return E_FAIL;
  // Resolving the joined text applies '.' and '..' of the relative path;
  // a ".." above the base's root makes the absolute text fail.
  std::u16string joined = baseForm->text;
  if (joined.back() != u'/') joined += u'/';
  joined += path;
  const auto resolved = standardForm(joined.c_str());
  return resolved && writePath(resolved->text, out) ? S_OK : E_FAIL;
}

HRESULT _XAbsolutePathToRelativePath(const WCHAR* base, const WCHAR* path, WCHAR* out) {
  if (base == nullptr || path == nullptr) return E_FAIL;
  const auto baseForm = standardForm(base);
  const auto pathForm = standardForm(path);
  if (!baseForm || !pathForm || !baseForm->absolute || !pathForm->absolute) return E_FAIL;
  const auto relative = qjv::relativeFrom(baseForm->text, pathForm->text);
  return relative && writePath(*relative, out) ? S_OK : E_FAIL;
}

namespace {

DWORD attributesOf(const WCHAR* path) { return path == nullptr ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path); }

}  // namespace

int _XIsDirExist(const WCHAR* path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int _XIsFileExist(const WCHAR* path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int _XIsPathExist(const WCHAR* path) { return attributesOf(path) != INVALID_FILE_ATTRIBUTES ? 1 : 0; }

int _XIsReadOnly(const WCHAR* path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) ? 1 : 0;
}

namespace {

constexpr DWORD kFilteredAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_VOLUME | FILE_ATTRIBUTE_DIRECTORY;

struct SearchHandle {
  DWORD filter;
  HANDLE find;
  WIN32_FIND_DATAW data;
};

void fillFindData(const WIN32_FIND_DATAW& from, XFindDataW& to) {
  FILETIME local{};
  WORD date = 0, time = 0;
  to.timeValid = FileTimeToLocalFileTime(&from.ftLastWriteTime, &local) &&
                         FileTimeToDosDateTime(&local, &date, &time) && date != 0 && time != 0
                     ? 1
                     : 0;
  to.size = from.nFileSizeLow;
  const WCHAR* name = from.cFileName;
  size_t length = 0;
  while (length < 255 && name[length] != 0) ++length;
  std::copy(name, name + length, to.name);
  to.name[length] = 0;
  to.attributes = from.dwFileAttributes;
}

// Moves to the first entry from the current one that passes the filter.
bool settle(SearchHandle& search) {
  while (search.data.dwFileAttributes & search.filter) {
    if (!FindNextFileW(search.find, &search.data)) return false;
  }
  return true;
}

}  // namespace

void* _XFindFirstW(const WCHAR* pattern, DWORD allowedAttributes, XFindDataW* data) {
  if (pattern == nullptr || data == nullptr) return nullptr;
  auto* search = new (std::nothrow) SearchHandle{kFilteredAttributes & ~allowedAttributes, nullptr, {}};
  if (search == nullptr) return nullptr;
  search->find = FindFirstFileW(pattern, &search->data);
  if (search->find == INVALID_HANDLE_VALUE) {
    delete search;
    return nullptr;
  }
  if (!settle(*search)) {
    FindClose(search->find);
    delete search;
    return nullptr;
  }
  fillFindData(search->data, *data);
  return search;
}

int _XFindNextW(void* handle, XFindDataW* data) {
  if (handle == nullptr || data == nullptr) return 0;
  auto* search = static_cast<SearchHandle*>(handle);
  if (!FindNextFileW(search->find, &search->data) || !settle(*search)) return 0;
  fillFindData(search->data, *data);
  return 1;
}

void _XFindClose(void* handle) {
  if (handle == nullptr) return;
  auto* search = static_cast<SearchHandle*>(handle);
  FindClose(search->find);
  delete search;
}

WCHAR* _XGetSystemIniPath(WCHAR* out, const WCHAR* fileName) {
  if (out == nullptr) return nullptr;
  std::u16string path = GetOwnModulePath();
  std::replace(path.begin(), path.end(), u'\\', u'/');
  const size_t slash = path.rfind(u'/');
  path.resize(slash == std::u16string::npos ? 0 : slash + 1);
  if (fileName != nullptr) path += fileName;
  if (!writePath(path, out)) out[0] = 0;
  return out;
}

WCHAR* _XGetUserIniPath(WCHAR* out, const WCHAR* fileName) { return _XGetSystemIniPath(out, fileName); }

WCHAR* _XGetApplicationDataPath(WCHAR* out, const WCHAR* fileName) { return _XGetSystemIniPath(out, fileName); }
