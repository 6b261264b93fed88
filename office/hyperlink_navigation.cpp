#include "office/hyperlink_navigation.h"

#include <cstring>

#include "foundation/api_hook.h"
#include "foundation/module_binding.h"
#include "office/folders.h"
#include "platform/user/message_box.h"

namespace qmx {
namespace {

// What this module itself calls for a message box.
void* realMessageBox() { return reinterpret_cast<void*>(&MessageBoxA); }

int captionedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return MessageBoxA(owner, text, officeCaption(caption), type);
}

}  // namespace

const char* officeCaption(const char* caption) {
  if (caption != nullptr && std::strstr(caption, "Microsoft") != nullptr) return "Velmarin Office";
  return caption;
}

HRESULT HyperlinkNavigator::navigate(const WCHAR* target, const WCHAR* location, IUnknown* site, DWORD siteData,
                                     IUnknown* frame, DWORD flags, IUnknown* bindContext,
                                     IUnknown* bindStatusCallback, IUnknown* browseContext) {
  if (!m_looked) {
    m_looked = true;
    m_module = _Xloadlibrary(m_library.c_str(), 0);
    if (m_module != nullptr) m_entry = reinterpret_cast<Entry>(_XgetprocaddrA(m_module, "HlinkNavigateToStringReference", nullptr));
  }
  if (m_entry == nullptr) return E_NOTIMPL;
  // Only the library's own import table is patched, so boxes of other
  // modules keep their captions. A library that imports no message box runs
  // without the hook.
  WindowsApiHook hook{"MessageBoxA", "user32.dll", realMessageBox(), reinterpret_cast<void*>(&captionedMessageBox),
                      m_module};
  const bool hooked = SUCCEEDED(_XSetWindowsAPIHook(&hook));
  const HRESULT result =
      m_entry(target, location, site, siteData, frame, flags, bindContext, bindStatusCallback, browseContext);
  if (hooked) _XUnhookWindowsAPIHooks(&hook);
  return result;
}

}  // namespace qmx

HRESULT _qmx_HlinkNavigateToStringReference(const WCHAR* target, const WCHAR* location, IUnknown* site,
                                            DWORD siteData, IUnknown* frame, DWORD flags, IUnknown* bindContext,
                                            IUnknown* bindStatusCallback, IUnknown* browseContext) {
  // Loaded on first use and kept for the life of the process.
  static qmx::HyperlinkNavigator navigator(u"hlink");
  return navigator.navigate(target, location, site, siteData, frame, flags, bindContext, bindStatusCallback,
                            browseContext);
}
