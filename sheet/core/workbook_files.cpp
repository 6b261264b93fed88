#include "sheet/core/workbook_files.h"

#include <dirent.h>

#include <array>
#include <utility>

#include "foundation/paths.h"
#include "platform/base/codepage.h"
#include "platform/storage/storage.h"
#include "sheet/core/book_names.h"
#include "sheet/core/core_object.h"

namespace nyxcore {
namespace {

bool isSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool hasDrive(std::u16string_view path) {
  return path.size() >= 2 && path[1] == u':' &&
         ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

std::u16string_view view(const WCHAR* text) { return text != nullptr ? std::u16string_view(text) : std::u16string_view(); }

// Folder part (drive and folder) and file part (name and extension).
std::pair<std::u16string_view, std::u16string_view> splitFolder(std::u16string_view path) {
  std::size_t start = hasDrive(path) ? 2 : 0;
  std::size_t slash = path.find_last_of(u"/\\");
  std::size_t cut = slash == std::u16string_view::npos || slash < start ? start : slash + 1;
  return {path.substr(0, cut), path.substr(cut)};
}

std::u16string_view extensionOf(std::u16string_view path) {
  std::u16string_view file = splitFolder(path).second;
  std::size_t dot = file.find_last_of(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot);
}

bool realFileExists(const WCHAR* path) { return _XIsFileExist(path) != 0; }
bool realFolderExists(const WCHAR* path) { return _XIsDirExist(path) != 0; }

const PathProbe kRealProbe{realFileExists, realFolderExists};
const PathProbe* g_probe = &kRealProbe;

// The entry of folder whose name equals name ignoring case.
std::u16string caselessEntry(const std::u16string& folder, std::u16string_view name) {
  const std::string local = platform::toUtf8(folder.empty() ? std::u16string_view(u".") : std::u16string_view(folder));
  DIR* dir = ::opendir(local.c_str());
  if (dir == nullptr) return {};
  std::u16string found;
  while (dirent* entry = ::readdir(dir)) {
    std::u16string candidate = platform::fromUtf8(entry->d_name);
    if (candidate.size() == name.size() && compareNamesNoCase(candidate, name) == 0) {
      found = folder + candidate;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

const WCHAR* const kXls = u".xls";

// Who holds what the caller gets: releases on scope end unless taken.
struct HeldBook {
  INYX_CoreBook* book = nullptr;
  ~HeldBook() {
    if (book != nullptr) book->Release();
  }
};

}  // namespace

const PathProbe* SetPathProbe(const PathProbe* probe) {
  const PathProbe* old = g_probe;
  g_probe = probe != nullptr ? probe : &kRealProbe;
  return old == &kRealProbe ? nullptr : old;
}

bool IsRelativePath(const WCHAR* path) {
  std::u16string_view p = view(path);
  return !hasDrive(p) && (p.empty() || !isSeparator(p[0]));
}

bool FolderExists(const WCHAR* path) { return path != nullptr && g_probe->folderExists(path); }

std::u16string ExistingFilePath(const WCHAR* path) {
  if (path == nullptr || path[0] == u'\0') return {};
  if (g_probe->fileExists(path)) return path;
  if (g_probe != &kRealProbe) return {};
  auto [folder, file] = splitFolder(path);
  std::u16string local(folder);
  for (char16_t& c : local)
    if (c == u'\\') c = u'/';
  if (!local.empty() && !realFolderExists(local.c_str())) return {};
  return caselessEntry(local, file);
}

bool FindBookByNameWithXls(INYX_CoreApplication* application, const WCHAR* name, INYX_CoreBook** book) {
  if (book == nullptr) return false;
  *book = nullptr;
  if (application == nullptr) return false;
  std::u16string withXls(view(name));
  withXls += kXls;
  if (FAILED(application->FindBookByName(withXls.c_str(), book)) || *book == nullptr) {
    if (*book != nullptr) (*book)->Release();
    *book = nullptr;
    return false;
  }
  return true;
}

bool FindOpenBookForReference(INYX_CoreApplication* application, const WCHAR* name, INYX_CoreBook** book,
                              const WCHAR* baseFolder) {
  if (book == nullptr) return false;
  *book = nullptr;
  if (application == nullptr) return false;
  const std::u16string_view whole = view(name);
  const bool drive = hasDrive(whole);
  const auto [folder, file] = splitFolder(whole);
  const bool hasFolder = folder.size() > (drive ? 2u : 0u);
  const bool extension = !extensionOf(whole).empty();
  // 1. The whole name, a relative folder name joined to the base first.
  std::u16string lookup(whole);
  if (!drive && hasFolder && IsRelativePath(name)) lookup = std::u16string(view(baseFolder)) + lookup;
  HeldBook found;
  if (SUCCEEDED(application->FindBookByName(lookup.c_str(), &found.book)) && found.book != nullptr) {
    *book = std::exchange(found.book, nullptr);
    return true;
  }
  if (found.book != nullptr) found.book->Release();
  found.book = nullptr;
  // 2. By the parts of the name.
  if (drive && extension) return false;
  if ((drive || hasFolder) && !extension) return FindBookByNameWithXls(application, name, book);
  std::u16string byFile(whole);
  if (!extension) byFile += kXls;
  if (SUCCEEDED(application->FindBookByFileName(byFile.c_str(), &found.book)) && found.book != nullptr) {
    *book = std::exchange(found.book, nullptr);
    return true;
  }
  return false;
}

bool MakeFullPath(const WCHAR* name, const WCHAR* baseFolder, BSTR* out) {
  if (out != nullptr) *out = nullptr;
  std::u16string path(view(name));
  if (IsRelativePath(name)) path = std::u16string(view(baseFolder)) + path;
  const std::u16string folder(splitFolder(path).first);
  if (!folder.empty() && !FolderExists(folder.c_str())) return false;
  if (extensionOf(path).empty()) path += kXls;
  const std::u16string existing = ExistingFilePath(path.c_str());
  if (existing.empty()) return false;
  if (out != nullptr) *out = SysAllocStringLen(existing.data(), static_cast<UINT>(existing.size()));
  return true;
}

INYX_ExternalBookList* GetLinkTable(INYX_CoreBook* book) {
  if (book == nullptr) return nullptr;
  INYX_ExternalBookList* table = nullptr;
  if (FAILED(book->GetExternalBookList(&table))) return nullptr;
  // The book keeps the table alive.
  if (table != nullptr) table->Release();
  return table;
}

INT DetectWorkbookFileKind(const WCHAR* path) {
  const std::u16string existing = ExistingFilePath(path);
  if (existing.empty()) return kFileMissing;
  static const std::array<std::pair<const char16_t*, INT>, 9> kExtensions{{{u".NYX", kFileNative},
                                                                           {u".NYXT", kFileNativeTemplate},
                                                                           {u".XLS", kFileBinaryWorkbook},
                                                                           {u".XLT", kFileBinaryTemplate},
                                                                           {u".TXT", kFileText},
                                                                           {u".DBF", kFileDbase},
                                                                           {u".MDB", kFileAccess},
                                                                           {u".HTM", kFileHtml},
                                                                           {u".HTML", kFileHtml}}};
  INT kind = kFileUnknown;
  const std::u16string_view extension = extensionOf(existing);
  for (const auto& [text, value] : kExtensions)
    if (compareNamesNoCase(extension, text) == 0) {
      kind = value;
      break;
    }
  if (kind == kFileDbase || kind == kFileAccess) return kind;
  IStorage* storage = nullptr;
  if (FAILED(StgOpenStorage(existing.c_str(), nullptr, STGM_READ | STGM_TRANSACTED, nullptr, 0, &storage)) ||
      storage == nullptr) {
    return kind == kFileHtml ? kFileUnknown : kind;
  }
  auto hasStream = [storage](const WCHAR* name) {
    IStream* stream = nullptr;
    const HRESULT hr = storage->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (stream != nullptr) stream->Release();
    return SUCCEEDED(hr);
  };
  static constexpr CLSID kNativeClass = {0x6928ED4C, 0x44BA, 0x4837, {0xBF, 0x60, 0x3D, 0xB6, 0xAD, 0x02, 0x47, 0xC8}};
  static constexpr CLSID kBinaryClass = {0x00020820, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  if (hasStream(u"Workbook")) {
    kind = kFileBinaryWorkbook;
  } else if (hasStream(u"Doc") && hasStream(u"$Index")) {
    kind = kFileNative;
  } else {
    STATSTG info{};
    kind = kFileUnknown;
    if (SUCCEEDED(storage->Stat(&info, STATFLAG_NONAME))) {
      if (IsEqualGUID(info.clsid, kNativeClass)) kind = kFileNative;
      else if (IsEqualGUID(info.clsid, kBinaryClass)) kind = kFileBinaryWorkbook;
    }
  }
  storage->Release();
  return kind;
}

INYX_CoreBook* GetLiveBook(INYX_ExternalBook* entry) {
  if (entry == nullptr) return nullptr;
  INT state = kLinkUnknown;
  if (FAILED(entry->GetLinkState(&state)) || state != kLinkLive) return nullptr;
  INYX_CoreBook* book = nullptr;
  if (FAILED(entry->GetBook(&book)) || book == nullptr) return nullptr;
  // The open book is kept alive by its owner.
  book->Release();
  return book;
}

}  // namespace nyxcore
