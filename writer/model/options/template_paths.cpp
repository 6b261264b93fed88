// Template paths: the built-in template "builtin.xmt" in the installation's
// template folder, and the user's normal template "normal.xmt" in the user
// templates folder (the DefaultFilePath(2) option), copied there from the
// installation on first use. An existing user copy is never replaced by a
// path request. Paths are UTF-8 at the system boundary and keep their root:
// an absolute target folder is made where it says.

#include "writer/model/options/template_paths.h"

#include <unistd.h>

#include <optional>

#include "office/folders.h"
#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/file_system.h"
#include "writer/formatting.h"
#include "writer/model/options/app_links.h"
#include "writer/model/pages/automation_calls.h"

namespace vyn {
namespace {

constexpr const char16_t* kNormalTemplate = u"normal.xmt";
constexpr const char16_t* kBuiltinTemplate = u"builtin.xmt";

std::optional<std::u16string>& templateFolderOverride() {
  static std::optional<std::u16string> folder;
  return folder;
}

bool readable(const std::u16string& path) {
  return !path.empty() && access(platform::toUtf8(path).c_str(), R_OK) == 0;
}

// The word processor's application object behind application, or null.
IQVynApp* wordProcessorApp(IUnknown* application) {
  if (application == nullptr) return nullptr;
  platform::ComPtr<IQClassNameLookup> lookup;
  if (FAILED(application->QueryInterface(IID_IQClassNameLookup, lookup.putVoid())) || !lookup) return nullptr;
  if (lookup->LookupClass("QVynApplication") == nullptr) return nullptr;
  platform::ComPtr<IQVynApp> app;
  if (FAILED(application->QueryInterface(IID_IQVynApplication, app.putVoid())) || !app) return nullptr;
  return app.get();  // the caller holds application, which keeps the object alive
}

HRESULT pathOut(const std::u16string& text, BSTR* path) {
  *path = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *path != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The user templates folder (DefaultFilePath(2) of the application's
// Options), or empty.
std::u16string userTemplateFolder(IQVynApp* app) {
  platform::ComPtr<IDispatch> automation;
  if (!appAutomation(app, automation.put())) return {};
  platform::ComPtr<IDispatch> options;
  if (FAILED(autoGetObject(automation.get(), u"Options", options.put())) || !options) return {};
  VARIANT folder;
  VariantInit(&folder);
  if (FAILED(autoGet(options.get(), u"DefaultFilePath", &folder, {longArg(2)}))) return {};
  std::u16string text;
  if (folder.vt == VT_BSTR && folder.bstrVal != nullptr) text.assign(folder.bstrVal, SysStringLen(folder.bstrVal));
  VariantClear(&folder);
  return text;
}

}  // namespace

std::u16string installationTemplateFolder() {
  if (templateFolderOverride()) return *templateFolderOverride();
  WCHAR buffer[1024] = {};
  if (FAILED(_qmx_GetDirInfo(2, -1, 1, buffer, 1024))) return {};
  std::u16string folder(buffer);
  while (folder.size() > 1 && (folder.back() == u'/' || folder.back() == u'\\')) folder.pop_back();
  return folder;
}

void overrideTemplateFolderForTesting(std::optional<std::u16string> folder) {
  templateFolderOverride() = std::move(folder);
}

std::u16string folderOfPath(std::u16string_view path) {
  size_t cut = path.find_last_of(u"/\\");
  if (cut == std::u16string_view::npos) return {};
  if (cut == 0) return std::u16string(path.substr(0, 1));  // the root stays
  return std::u16string(path.substr(0, cut));
}

void MakeFolders(std::u16string_view path) {
  std::u16string sofar;
  size_t start = 0;
  if (!path.empty() && (path[0] == u'/' || path[0] == u'\\')) sofar = u"/";  // keep the root
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != u'/' && path[i] != u'\\') continue;
    if (i > start) {
      std::u16string_view token = path.substr(start, i - start);
      sofar += token;
      if (!(token.size() >= 2 && token[1] == u':')) CreateDirectoryW(sofar.c_str(), nullptr);  // failures ignored
      sofar += u'/';
    }
    start = i + 1;
  }
}

}  // namespace vyn

HRESULT InstallNormalTemplate(IUnknown* application, const WCHAR* target) {
  using namespace vyn;
  if (wordProcessorApp(application) == nullptr) return E_INVALIDARG;
  std::u16string source = installationTemplateFolder() + u"/" + kNormalTemplate;
  if (!readable(source)) return E_ACCESSDENIED;
  if (target == nullptr || target[0] == 0) return 0;
  std::u16string folder = folderOfPath(target);
  if (!folder.empty()) MakeFolders(folder);
  return CopyFileW(source.c_str(), target, FALSE) ? 1 : 0;
}

HRESULT GetTemplatePath(LONG kind, IUnknown* application, BSTR* path) {
  using namespace vyn;
  if (path == nullptr) return E_POINTER;
  *path = nullptr;
  IQVynApp* app = wordProcessorApp(application);
  if (app == nullptr) return E_INVALIDARG;
  try {
    if (kind == 0) {
      // An empty user templates folder goes straight to the installation.
      std::u16string folder = userTemplateFolder(app);
      if (!folder.empty()) {
        std::u16string candidate = folder + u"/" + kNormalTemplate;
        if (readable(candidate)) return pathOut(candidate, path);
        InstallNormalTemplate(application, candidate.c_str());
        if (readable(candidate)) return pathOut(candidate, path);
      }
      std::u16string installed = installationTemplateFolder() + u"/" + kNormalTemplate;
      if (!readable(installed)) return E_ABORT;
      return pathOut(installed, path);
    }
    if (kind == 1) {
      std::u16string builtin = installationTemplateFolder() + u"/" + kBuiltinTemplate;
      if (!readable(builtin)) return E_ACCESSDENIED;
      return pathOut(builtin, path);
    }
    return pathOut(std::u16string(), path);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
