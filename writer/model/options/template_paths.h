#pragma once

// The folders behind GetTemplatePath and InstallNormalTemplate
// (writer/options.h).

#include <optional>
#include <string>
#include <string_view>

#include "writer/options.h"

namespace vyn {

// The installation's template folder without a trailing separator.
std::u16string installationTemplateFolder();
// Tests put the installation's template folder where they want it; nullopt
// goes back to the office module's answer.
void overrideTemplateFolderForTesting(std::optional<std::u16string> folder);

// The directory part of path ("/" for a file in the root, empty without a
// separator).
std::u16string folderOfPath(std::u16string_view path);
// Creates every folder along path (separators "/" and "\"); a leading
// separator keeps the path absolute; failures are ignored.
void MakeFolders(std::u16string_view path);

}  // namespace vyn
