#pragma once

// The office module's folders, configuration values and font enumeration as
// the shell asks for them. Folder answers use '/' throughout: every '\'
// becomes '/', and a folder ends in exactly one '/'. The module is bound
// late by name ("qmx10"); tests put their own functions in its place.

#include <stdexcept>
#include <string>

#include "graphics/qfreetype.h"
#include "platform/base/unknown.h"

namespace shell {

// A failed module call, carrying the module's HRESULT.
class EShellModuleError : public std::runtime_error {
 public:
  explicit EShellModuleError(HRESULT code);
  HRESULT code() const { return m_code; }

 private:
  HRESULT m_code;
};

// The office module's exports that the shell uses.
struct OfficeModuleFunctions {
  HRESULT (*GetDirInfo)(int kind, int language, int withRoot, WCHAR* buffer, int size) = nullptr;
  HRESULT (*GetUserDirInfo)(int kind, int common, WCHAR* buffer, int size) = nullptr;
  HRESULT (*GetCfgInfo)(int kind, int withFolder, WCHAR* buffer, int size) = nullptr;
  HRESULT (*QFT_CreateLibrary)(QFT_Library* library) = nullptr;
  HRESULT (*QFT_DestroyLibrary)() = nullptr;
  LONG (*QFT_GetFamilyCount)() = nullptr;
  DWORD (*QFT_GetFontUnicodeRanges)(LPCWSTR familyName, FontUnicodeRanges* ranges) = nullptr;
  LONG (*QFT_EnumFontFamInfo)(DWORD index, FontFamilyInfo* info) = nullptr;
};

// The functions in use: those set last, else the module's own, bound on
// first use (a function the module lacks stays null).
const OfficeModuleFunctions& officeModuleFunctions();
// Replaces them; a default-constructed table binds the module again.
void setOfficeModuleFunctions(const OfficeModuleFunctions& functions);

// Folder of a kind (language -1 for the current one), ending in '/'.
std::u16string GetShellDirectory(int kind, int language, bool absolute);
// User folder of a kind (1 configuration, 3 backup), ending in '/'.
std::u16string GetShellUserDirectory(int kind, bool flag);
// Configuration value of a kind; '\' becomes '/', no '/' is added.
std::u16string GetShellConfigInfo(int kind, bool flag);

// The font wrappers pass arguments and results through; a missing module
// answers 0 (count, ranges), 1 (family information) or E_NOTIMPL.
LONG ShellFontFamilyCount();
DWORD ShellFontUnicodeRanges(LPCWSTR familyName, FontUnicodeRanges* ranges);
HRESULT ShellCreateFontLibrary(QFT_Library* library);
HRESULT ShellDestroyFontLibrary();
LONG ShellFontFamilyInfo(DWORD index, FontFamilyInfo* info);

// A folder path in the shell's form: '\' turned into '/', one final '/'.
std::u16string shellFolderPath(std::u16string_view path);

}  // namespace shell
