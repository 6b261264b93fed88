#pragma once

#include <optional>
#include <string>

#include "platform/base/types.h"

// Internals of the folder exports, open to the tests.
namespace qmx {

// R for a module folder (with or without a final '/'): the folder without a
// last component "Norvale6" (any letter case).
std::u16string installRootFor(std::u16string_view moduleFolder);
// R of this process.
std::u16string installRoot();
// The path of an installation folder kind (1 to 20) below the root, without
// the root: "/Norvale6/2052/resource" for kind 3 and language 2052.
std::u16string installFolderPath(int kind, long language);
// Wide atol: leading blanks and a sign, digits up to the first other
// character; 0 for null or no digits.
long parseLanguage(const WCHAR* text);
// The language from "qmx.cfg", read on the first call and kept.
long configuredLanguage();

// Tests point the module folder elsewhere (nullopt restores the real one) and
// forget the kept language.
void overrideModuleFolderForTesting(std::optional<std::u16string> folder);
void forgetLanguageForTesting();

// Copies text into a caller's buffer of size units (size >= 1): cut to
// size - 1 units and terminated.
void copyToBuffer(std::u16string_view text, WCHAR* buffer, int size);

}  // namespace qmx
