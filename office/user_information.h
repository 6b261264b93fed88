#pragma once

// Seams of the user information and the mail call for tests: fixed file
// paths in place of the configured ones, and a search path in place of the
// default one.

#include <string>

#include "office/user_info.h"

namespace qmx {

// Files to read and write; an empty path takes the configured file.
struct UserInformationFiles {
  std::u16string user;
  std::u16string product;
};

HRESULT createUserInformation(const UserInformationFiles& files, IUserInformation** information);
// searchPath null: the default search path.
HRESULT sendMail(const WCHAR* path, HWND window, const WCHAR* searchPath);
// The attachment name: the bytes after the last '\', '/' or ':' of an 8-bit
// path, stepping over double-byte characters, at most 259 bytes.
std::string attachmentName(const std::string& acpPath);

}  // namespace qmx
