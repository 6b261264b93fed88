#include "shell/host/folder_helpers.h"

#include <mutex>

#include "platform/base/hresult.h"
#include "platform/base/loader.h"

namespace shell {
namespace {

constexpr int kBufferSize = 260;

std::mutex g_lock;
OfficeModuleFunctions g_functions;
bool g_bound = false;

template <typename T>
void bind(HMODULE module, T& slot, const char* name) {
  slot = reinterpret_cast<T>(GetProcAddress(module, name));
}

OfficeModuleFunctions moduleFunctions() {
  OfficeModuleFunctions functions;
  HMODULE module = LoadLibraryA("qmx10");
  if (!module) return functions;
  bind(module, functions.GetDirInfo, "_qmx_GetDirInfo");
  bind(module, functions.GetUserDirInfo, "_qmx_GetUserDirInfo");
  bind(module, functions.GetCfgInfo, "_qmx_GetCfgInfo");
  bind(module, functions.QFT_CreateLibrary, "_qmx_QFT_CreateLibrary");
  bind(module, functions.QFT_DestroyLibrary, "_qmx_QFT_DestroyLibrary");
  bind(module, functions.QFT_GetFamilyCount, "_qmx_QFT_GetFamilyCount");
  bind(module, functions.QFT_GetFontUnicodeRanges, "_qmx_QFT_GetFontUnicodeRanges");
  bind(module, functions.QFT_EnumFontFamInfo, "_qmx_QFT_EnumFontFamInfo");
  return functions;
}

std::u16string bufferText(const WCHAR* buffer) {
  size_t length = 0;
  while (length < kBufferSize && buffer[length] != 0) ++length;
  return std::u16string(buffer, length);
}

void check(HRESULT result) {
  if (FAILED(result)) throw EShellModuleError(result);
}

std::u16string slashes(std::u16string text) {
  for (char16_t& c : text) {
    if (c == u'\\') c = u'/';
  }
  return text;
}

}  // namespace

EShellModuleError::EShellModuleError(HRESULT code)
    : std::runtime_error([code] {
        char text[64];
        snprintf(text, sizeof text, "Office module call failed (0x%08X)", static_cast<unsigned>(code));
        return std::string(text);
      }()),
      m_code(code) {}

const OfficeModuleFunctions& officeModuleFunctions() {
  std::lock_guard<std::mutex> guard(g_lock);
  if (!g_bound) {
    g_functions = moduleFunctions();
    g_bound = true;
  }
  return g_functions;
}

void setOfficeModuleFunctions(const OfficeModuleFunctions& functions) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_functions = functions;
  g_bound = functions.GetDirInfo || functions.GetUserDirInfo || functions.GetCfgInfo || functions.QFT_GetFamilyCount;
}

std::u16string shellFolderPath(std::u16string_view path) {
  std::u16string folder = slashes(std::u16string(path));
  if (folder.empty() || folder.back() != u'/') folder += u'/';
  return folder;
}

std::u16string GetShellDirectory(int kind, int language, bool absolute) {
  const auto call = officeModuleFunctions().GetDirInfo;
  if (!call) throw EShellModuleError(E_NOTIMPL);
  WCHAR buffer[kBufferSize + 1] = {};
  check(call(kind, language, absolute ? -1 : 0, buffer, kBufferSize));
  return shellFolderPath(bufferText(buffer));
}

std::u16string GetShellUserDirectory(int kind, bool flag) {
  const auto call = officeModuleFunctions().GetUserDirInfo;
  if (!call) throw EShellModuleError(E_NOTIMPL);
  WCHAR buffer[kBufferSize + 1] = {};
  check(call(kind, flag ? -1 : 0, buffer, kBufferSize));
  return shellFolderPath(bufferText(buffer));
}

std::u16string GetShellConfigInfo(int kind, bool flag) {
  const auto call = officeModuleFunctions().GetCfgInfo;
  if (!call) throw EShellModuleError(E_NOTIMPL);
  WCHAR buffer[kBufferSize + 1] = {};
  check(call(kind, flag ? -1 : 0, buffer, kBufferSize));
  return slashes(bufferText(buffer));
}

LONG ShellFontFamilyCount() {
  const auto call = officeModuleFunctions().QFT_GetFamilyCount;
  return call ? call() : 0;
}

DWORD ShellFontUnicodeRanges(LPCWSTR familyName, FontUnicodeRanges* ranges) {
  const auto call = officeModuleFunctions().QFT_GetFontUnicodeRanges;
  return call ? call(familyName, ranges) : 0;
}

HRESULT ShellCreateFontLibrary(QFT_Library* library) {
  const auto call = officeModuleFunctions().QFT_CreateLibrary;
  return call ? call(library) : E_NOTIMPL;
}

HRESULT ShellDestroyFontLibrary() {
  const auto call = officeModuleFunctions().QFT_DestroyLibrary;
  return call ? call() : E_NOTIMPL;
}

LONG ShellFontFamilyInfo(DWORD index, FontFamilyInfo* info) {
  const auto call = officeModuleFunctions().QFT_EnumFontFamInfo;
  return call ? call(index, info) : 1;
}

}  // namespace shell
