#pragma once

#include <string>

#include "platform/base/unknown.h"

namespace qmx {

// Follows hyperlinks through a hyperlink library loaded by name on first use
// (and kept loaded). While the library's entry runs, message boxes that the
// library itself shows through its import table get the caption "Velmarin
// Office" in place of any caption containing "Microsoft"; boxes of other
// modules are left alone, and the hook is gone when the call returns.
class HyperlinkNavigator {
 public:
  explicit HyperlinkNavigator(std::u16string library) : m_library(std::move(library)) {}
  HyperlinkNavigator(const HyperlinkNavigator&) = delete;
  HyperlinkNavigator& operator=(const HyperlinkNavigator&) = delete;

  // The entry's result; E_NOTIMPL when the library or its entry is missing.
  HRESULT navigate(const WCHAR* target, const WCHAR* location, IUnknown* site, DWORD siteData, IUnknown* frame,
                   DWORD flags, IUnknown* bindContext, IUnknown* bindStatusCallback, IUnknown* browseContext);

 private:
  using Entry = HRESULT (*)(const WCHAR*, const WCHAR*, IUnknown*, DWORD, IUnknown*, DWORD, IUnknown*, IUnknown*,
                            IUnknown*);
  std::u16string m_library;
  bool m_looked = false;
  HMODULE m_module = nullptr;
  Entry m_entry = nullptr;
};

// The caption a hooked message box shows instead of caption.
const char* officeCaption(const char* caption);

}  // namespace qmx
