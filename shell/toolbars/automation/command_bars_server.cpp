#include "shell/toolbars/automation/command_bars_server.h"

#include "platform/base/guid.h"
#include "platform/registry/registry.h"
#include "platform/registry/typelib_registration.h"
#include "platform/user/message_box.h"
#include "shell/toolbars/automation/command_bars.h"

namespace shell::toolbars {

namespace {

std::string lowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

LSTATUS setDefault(const std::u16string& key, const std::u16string& value) {
  HKEY handle = nullptr;
  LSTATUS status =
      RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                      &handle, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
  RegCloseKey(handle);
  return status;
}

// The class names in the registry: the wrapper class without its "T".
std::u16string className(const TQmxDispObjFactory& factory) {
  std::u16string name;
  for (const char* c = factory.ClassName(); *c; ++c) name.push_back(static_cast<char16_t>(*c));
  return !name.empty() && name[0] == u'T' ? name.substr(1) : name;
}

}  // namespace

ServerStartMode ServerStartModeOf(const std::vector<std::string>& arguments) {
  ServerStartMode mode = ServerStartMode::Normal;
  for (const std::string& argument : arguments) {
    if (argument.size() < 2 || (argument[0] != '-' && argument[0] != '/')) continue;
    const std::string name = lowerAscii(argument.substr(1));
    if (name == "regserver") return ServerStartMode::RegServer;
    if (name == "unregserver") return ServerStartMode::UnregServer;
    if (name == "automation" || name == "embedding") mode = ServerStartMode::Automation;
  }
  return mode;
}

TCommandBarsServer::TCommandBarsServer(ITypeLib* typeLib, std::u16string typeLibPath, std::u16string exePath,
                                       std::u16string serverName)
    : typeLibPath_(std::move(typeLibPath)), exePath_(std::move(exePath)) {
  Process().TypeLib = platform::ComPtr<ITypeLib>(typeLib);
  Process().ServerName = std::move(serverName);
  // The shell's last-release handler: the program keeps running when the
  // last client lets go.
  Process().LastReleased = [](bool& shutDown) { shutDown = false; };
  RegisterCommandBarClasses();
}

TCommandBarsServer::~TCommandBarsServer() {
  UnregisterCommandBarClasses();
  Process().LastReleased = nullptr;
  Process().TypeLib.reset();
}

bool TCommandBarsServer::Start(ServerStartMode mode, HRESULT* result) {
  HRESULT hr = S_OK;
  bool ends = true;
  switch (mode) {
    case ServerStartMode::RegServer: hr = Register(); break;
    case ServerStartMode::UnregServer: hr = Unregister(); break;
    default: ends = false; break;
  }
  if (result) *result = hr;
  return ends;
}

HRESULT TCommandBarsServer::Register() {
  ITypeLib* lib = Process().TypeLib.get();
  if (!lib) return E_UNEXPECTED;
  HRESULT hr = RegisterTypeLib(lib, typeLibPath_.c_str(), nullptr);
  if (FAILED(hr)) return hr;
  TLIBATTR* attr = nullptr;
  if (FAILED(lib->GetLibAttr(&attr)) || !attr) return E_UNEXPECTED;
  const std::u16string libid = platform::formatGuid(attr->guid);
  lib->ReleaseTLibAttr(attr);
  for (TQmxDispObjFactory* f : CommandBarFactories()) {
    const std::u16string key = u"CLSID\\" + platform::formatGuid(f->ClassID());
    const std::u16string progId = f->ProgID();
    const LSTATUS failed[] = {
        setDefault(key, className(*f)),          setDefault(key + u"\\LocalServer32", exePath_),
        setDefault(key + u"\\ProgID", progId),   setDefault(key + u"\\TypeLib", libid),
        setDefault(progId, className(*f)),       setDefault(progId + u"\\CLSID", platform::formatGuid(f->ClassID())),
    };
    for (LSTATUS status : failed)
      if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  }
  return S_OK;
}

HRESULT TCommandBarsServer::Unregister() {
  HRESULT hr = S_OK;
  for (TQmxDispObjFactory* f : CommandBarFactories()) {
    const std::u16string key = u"CLSID\\" + platform::formatGuid(f->ClassID());
    const LSTATUS a = RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    const LSTATUS b = RegDeleteTreeW(HKEY_CLASSES_ROOT, f->ProgID().c_str());
    for (LSTATUS status : {a, b})
      if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) hr = HRESULT_FROM_WIN32(status);
  }
  if (ITypeLib* lib = Process().TypeLib.get()) {
    TLIBATTR* attr = nullptr;
    if (SUCCEEDED(lib->GetLibAttr(&attr)) && attr) {
      const HRESULT un = UnRegisterTypeLib(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid,
                                           attr->syskind);
      lib->ReleaseTLibAttr(attr);
      if (FAILED(un) && un != TYPE_E_LIBNOTREGISTERED && SUCCEEDED(hr)) hr = un;
    }
  }
  return hr;
}

long TCommandBarsServer::ObjectCount() { return Process().LiveObjects.load(); }

const std::u16string& TCommandBarsServer::CloseWarningText() {
  static const std::u16string text =
      u"Automation clients still hold objects of this program. Closing it may make them fail.\r\n\r\n"
      u"Close the program anyway?";
  return text;
}

bool TCommandBarsServer::CanClose(const AskFunction& ask) {
  if (ObjectCount() == 0) return true;
  if (!ask) return false;
  return ask(CloseWarningText(), u"Warning", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

}  // namespace shell::toolbars
