// A hyperlink module for the office module's tests: it records the arguments
// of each navigation, touches the site (AddRef and Release, as a real
// navigation does), and, when a location is given, shows a message box
// through its own import table with the location as the caption.
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/unknown.h"
#include "platform/shell/shell_services.h"

#define HLINK_ENTRY extern "C" __attribute__((visibility("default")))

struct TestHlinkCall {
  const WCHAR* target;
  const WCHAR* location;
  IUnknown* site;
  DWORD siteData;
  IUnknown* frame;
  DWORD flags;
  IUnknown* bindContext;
  IUnknown* bindStatusCallback;
  IUnknown* browseContext;
  int calls;
};

HLINK_ENTRY QzImportEntry QzImportTable[];
QzImportEntry QzImportTable[] = {
    {"user32.dll", "MessageBoxA", nullptr},
    {nullptr, nullptr, nullptr},
};

namespace {

TestHlinkCall g_last{};
constexpr HRESULT kNavigated = 0x00040001;  // a success code of its own
using MessageBoxAFunction = int (*)(HWND, LPCSTR, LPCSTR, UINT);

// The slots are filled when the module is loaded, as a system module's are.
__attribute__((constructor)) void resolveOwnImports() { platform::resolveImports(QzImportTable); }

}  // namespace

HLINK_ENTRY const TestHlinkCall* qmxTestHlinkLastCall() { return &g_last; }

HLINK_ENTRY HRESULT HlinkNavigateToStringReference(const WCHAR* target, const WCHAR* location, IUnknown* site,
                                                   DWORD siteData, IUnknown* frame, DWORD flags,
                                                   IUnknown* bindContext, IUnknown* bindStatusCallback,
                                                   IUnknown* browseContext) {
  const int calls = g_last.calls + 1;
  g_last = {target, location, site, siteData, frame, flags, bindContext, bindStatusCallback, browseContext, calls};
  if (site != nullptr) {
    site->AddRef();
    site->Release();
  }
  if (location != nullptr) {
    auto messageBox = reinterpret_cast<MessageBoxAFunction>(QzImportTable[0].address);
    const std::string caption = platform::toUtf8(location);
    if (messageBox != nullptr) messageBox(nullptr, "navigating", caption.c_str(), 0);
  }
  return kNavigated;
}
