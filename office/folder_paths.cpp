#include "office/folder_paths.h"

#include <algorithm>
#include <mutex>

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "office/ascii_case.h"
#include "office/folders.h"
#include "platform/base/file_system.h"
#include "platform/qzxml/qzxml.h"

// The exports build each answer as a std::u16string, so no intermediate
// work buffer can overflow; only the final copy is cut to the caller's size.
namespace qmx {
namespace {

struct InstallKind {
  const char16_t* name;
  bool languageAfter;
  int parent;  // 1 adds nothing
  bool parentWithLanguage;
};

// Index = kind; kind 0 is answered apart.
constexpr InstallKind kInstallKinds[] = {
    {u"", false, 0, false},
    {u"", false, 0, false},
    {u"/Norvale6", true, 1, false},
    {u"/resource", false, 2, true},
    {u"/autoshape", false, 3, true},
    {u"/texture", false, 3, true},
    {u"/charts", false, 3, true},
    {u"/placeholders", false, 3, true},
    {u"/ugs", false, 3, true},
    {u"/layout", false, 3, true},
    {u"/wordart", false, 3, true},
    {u"/cfgs", false, 2, false},
    {u"/samples", true, 2, false},
    {u"/addins", false, 2, false},
    {u"/startup", false, 2, false},
    {u"/media", false, 3, true},
    {u"/media", true, 1, false},
    {u"/imglib", false, 16, true},
    {u"/templates", true, 1, false},
    {u"/presentationdesigns", false, 18, true},
    {u"/help", true, 1, false},
};
constexpr int kInstallKindCount = sizeof kInstallKinds / sizeof kInstallKinds[0];

constexpr const char16_t* kCfgFiles[] = {u"qmx.cfg",     u"vynuser.cfg", u"nyxuser.cfg", u"zyduser.cfg", u"mailuser.cfg",
                                         u"vyntb.cfg",   u"zydtb.cfg",   u"nyxtb.cfg",   u"qmxuser.cfg", u"plugin.ini"};
constexpr const char16_t* kUserCfgFiles[] = {u"qmxuser.cfg", u"vynuser.cfg", u"vyntb.cfg",  u"zyduser.cfg",
                                             u"zydtb.cfg",   u"nyxuser.cfg", u"nyxtb.cfg"};

std::mutex g_stateMutex;
std::optional<std::u16string> g_moduleFolderOverride;
std::optional<long> g_language;

std::u16string moduleFolder() {
  {
    std::lock_guard lock(g_stateMutex);
    if (g_moduleFolderOverride) return *g_moduleFolderOverride;
  }
  WCHAR path[MAX_PATH] = {};
  _XGetSystemIniPath(path, u"");
  return path;
}

std::u16string languageText(long language) {
  std::string digits = std::to_string(language);
  return std::u16string(digits.begin(), digits.end());
}

long readLanguageFromConfiguration() {
  WCHAR path[MAX_PATH] = {};
  if (FAILED(_qmx_GetCfgInfo(0, 1, path, MAX_PATH))) return 0;
  RegistrationFile* file = nullptr;
  // The file is only read: a missing file or key means no language folder,
  // and nothing is written back into the installation.
  if (FAILED(_XCreateRegFileEx(path, &file, 0)) || file == nullptr) return 0;
  long language = 0;
  XREGKEY key = nullptr;
  if (file->OpenKey(file->GetRootKey(), u"LanguageInfo", &key) == S_OK) {
    language = parseLanguage(file->GetValue(key, u"Language", nullptr));
    file->CloseKey(key);
  }
  file->Release();
  return language;
}

bool validBuffer(const WCHAR* buffer, int size) { return buffer != nullptr && size >= 1; }

}  // namespace

std::u16string installRootFor(std::u16string_view folder) {
  std::u16string root(folder);
  std::replace(root.begin(), root.end(), u'\\', u'/');
  while (!root.empty() && root.back() == u'/') root.pop_back();
  const size_t slash = root.rfind(u'/');
  const std::u16string_view last = slash == std::u16string::npos ? std::u16string_view(root)
                                                                 : std::u16string_view(root).substr(slash + 1);
  if (asciiEqualIgnoringCase(last, u"Norvale6")) root.resize(slash == std::u16string::npos ? 0 : slash);
  return root;
}

std::u16string installRoot() { return installRootFor(moduleFolder()); }

std::u16string installFolderPath(int kind, long language) {
  if (kind <= 1 || kind >= kInstallKindCount) return {};
  const InstallKind& row = kInstallKinds[kind];
  std::u16string path = installFolderPath(row.parent, row.parentWithLanguage ? language : 0);
  path += row.name;
  if (row.languageAfter && language != 0) path += u"/" + languageText(language);
  return path;
}

long parseLanguage(const WCHAR* text) {
  if (text == nullptr) return 0;
  while (*text == u' ' || (*text >= u'\t' && *text <= u'\r')) ++text;
  bool negative = false;
  if (*text == u'+' || *text == u'-') negative = *text++ == u'-';
  long value = 0;
  for (; *text >= u'0' && *text <= u'9'; ++text) {
    if (value > 100000000) break;  // no language number comes near; keeps the sum in range
    value = value * 10 + (*text - u'0');
  }
  return negative ? -value : value;
}

long configuredLanguage() {
  {
    std::lock_guard lock(g_stateMutex);
    if (g_language) return *g_language;
  }
  const long language = readLanguageFromConfiguration();
  std::lock_guard lock(g_stateMutex);
  if (!g_language) g_language = language;
  return *g_language;
}

void overrideModuleFolderForTesting(std::optional<std::u16string> folder) {
  std::lock_guard lock(g_stateMutex);
  g_moduleFolderOverride = std::move(folder);
}

void forgetLanguageForTesting() {
  std::lock_guard lock(g_stateMutex);
  g_language.reset();
}

void copyToBuffer(std::u16string_view text, WCHAR* buffer, int size) {
  const size_t count = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::copy_n(text.data(), count, buffer);
  buffer[count] = 0;
}

}  // namespace qmx

HRESULT _qmx_GetDirInfo(int kind, int language, int withRoot, WCHAR* buffer, int size) {
  if (!qmx::validBuffer(buffer, size) || kind < 0 || kind > 20) return E_INVALIDARG;
  const long lang = language == -1 ? qmx::configuredLanguage() : language;
  if (kind == 0) {
    qmx::copyToBuffer(lang == 0 ? std::u16string() : qmx::languageText(lang), buffer, size);
    return S_OK;
  }
  const bool rooted = (withRoot & 0xFF) != 0;
  std::u16string path = (rooted ? qmx::installRoot() : std::u16string()) + qmx::installFolderPath(kind, lang);
  qmx::copyToBuffer(path, buffer, size);
  // Only a folder below R is made; a path without the root would land at
  // the top of the file system.
  if (rooted && kind != 1 && !path.empty() && !_XIsDirExist(path.c_str())) CreateDirectoryW(path.c_str(), nullptr);
  return S_OK;
}

HRESULT _qmx_GetUserDirInfo(int kind, int common, WCHAR* buffer, int size) {
  if (!qmx::validBuffer(buffer, size) || kind >= 4) return E_INVALIDARG;
  if (kind < 1) kind = 0;
  const BYTE flag = static_cast<BYTE>(common & 0xFF);
  std::u16string path;
  switch (kind) {
    case 0:
      path = _XGetOSUserPath(flag);
      break;
    case 2:
      path = _XGetOSUserMyDocumentPath(flag);
      break;
    default:
      path = _XGetOSUserAppDataPath(flag);
      if (path.empty()) break;
      CreateDirectoryW(path.c_str(), nullptr);
      path += u"/Velmarin";
      CreateDirectoryW(path.c_str(), nullptr);
      path += u"/Norvale6";
      if (kind == 3) {
        CreateDirectoryW(path.c_str(), nullptr);
        path += u"/backup";
      }
      break;
  }
  qmx::copyToBuffer(path, buffer, size);
  if (!path.empty() && !_XIsDirExist(path.c_str())) CreateDirectoryW(path.c_str(), nullptr);
  return S_OK;
}

HRESULT _qmx_GetCfgInfo(int kind, int withFolder, WCHAR* buffer, int size) {
  if (!qmx::validBuffer(buffer, size) || kind >= 10) return E_INVALIDARG;
  if (kind < 0) kind = 0;
  std::u16string path;
  if ((withFolder & 0xFF) != 0) {
    WCHAR folder[1024] = {};
    // The configuration folder does not depend on the language, so kind 0
    // (the language's own file) never needs the language to find itself.
    _qmx_GetDirInfo(kind == 9 ? 13 : 11, 0, 1, folder, 1024);
    path = folder;
    path += u'/';
  }
  path += qmx::kCfgFiles[kind];
  qmx::copyToBuffer(path, buffer, size);
  return S_OK;
}

HRESULT _qmx_GetUserCfgInfo(int kind, int common, int withFolder, WCHAR* buffer, int size) {
  if (!qmx::validBuffer(buffer, size) || kind >= 7) return E_INVALIDARG;
  if (kind < 0) kind = 0;
  std::u16string path;
  if ((withFolder & 0xFF) != 0) {
    WCHAR folder[1024] = {};
    _qmx_GetUserDirInfo(1, common, folder, 1024);
    path = folder;
    path += u'/';
  }
  path += qmx::kUserCfgFiles[kind];
  qmx::copyToBuffer(path, buffer, size);
  return S_OK;
}
