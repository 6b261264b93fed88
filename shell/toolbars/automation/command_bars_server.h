// The shell as automation server of its command-bar classes. Clients create
// the five classes in-process through the class registry; the registry file
// records them (and the shared type library) only when the program is
// started with REGSERVER, and UNREGSERVER removes them. A normal start
// writes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/com/typeinfo.h"

namespace shell::toolbars {

enum class ServerStartMode { Normal, Automation, RegServer, UnregServer };

// The switches after "-" or "/", in any letter case: "REGSERVER",
// "UNREGSERVER", "AUTOMATION" and "EMBEDDING" (both automation).
ServerStartMode ServerStartModeOf(const std::vector<std::string>& arguments);

// Asks a question; answers IDYES or IDNO.
using AskFunction = std::function<int(const std::u16string& text, const std::u16string& caption, unsigned flags)>;

class TCommandBarsServer {
 public:
  // typeLib: the shared type library, found at typeLibPath; exePath: the
  // program; serverName: the first part of the program ids ("zyd").
  TCommandBarsServer(ITypeLib* typeLib, std::u16string typeLibPath, std::u16string exePath,
                     std::u16string serverName);
  // Takes the classes out of the class registry and empties the process's
  // library slot.
  ~TCommandBarsServer();
  TCommandBarsServer(const TCommandBarsServer&) = delete;
  TCommandBarsServer& operator=(const TCommandBarsServer&) = delete;

  // Registers or unregisters for those modes and answers true: the program
  // then ends without its main form; *result is the outcome. Other modes
  // answer false and write nothing.
  bool Start(ServerStartMode mode, HRESULT* result);

  // The type library and, per class, HKCR\CLSID\{id} with "LocalServer32"
  // (the program), "ProgID" and "TypeLib", and HKCR\<program id>\CLSID.
  HRESULT Register();
  HRESULT Unregister();

  // Live automation objects of the process.
  static long ObjectCount();
  // Whether the program may close: with objects held by clients, asks
  // (Yes and No, No the default) and answers true only for Yes.
  static bool CanClose(const AskFunction& ask);
  static const std::u16string& CloseWarningText();

 private:
  std::u16string typeLibPath_;
  std::u16string exePath_;
};

}  // namespace shell::toolbars
