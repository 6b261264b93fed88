#pragma once

// The spreadsheet's automation layer (libnyxapp) as the other spreadsheet
// libraries see it.

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

struct INYX_ExternalBook;

// ---- Application host ----
// The object the automation layer hands to the core application with
// SetHost. The core's external links ask it for the folder that book names
// are relative to, and ask the user through it for a moved file or for the
// sheet that replaces a vanished one. Texts handed out are new BSTRs that
// belong to the caller.
inline constexpr IID IID_AppHost = {0x5B8E3C21, 0x7D4A, 0x4F1E, {0x9C, 0x36, 0x2A, 0x71, 0xE0, 0xD9, 0x4B, 0x58}};

struct AppHost : IUnknown {
  // The base folder, ending with a separator (null or empty when none).
  virtual HRESULT STDMETHODCALLTYPE GetBaseFolder(BSTR* folder) = 0;  // 3
  // The new path of a linked file that is no longer at path; a failure
  // means that the file was not found.
  virtual HRESULT STDMETHODCALLTYPE LocateLinkedFile(const WCHAR* path, BSTR* newPath) = 0;  // 4
  // The sheet of the opened file that replaces oldName; a failure abandons
  // relinking that entry.
  virtual HRESULT STDMETHODCALLTYPE ChooseReplacementSheet(const WCHAR* oldName, INYX_ExternalBook* file,
                                                           BSTR* chosen) = 0;  // 5

 protected:
  ~AppHost() = default;
};
