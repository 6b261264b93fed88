#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace qmx {

// The plug-in libraries that the list file names for a section, in list
// order, each as the list file's folder followed by the line's first token.
//
// The file is read line by line in pieces of at most 1023 bytes (a longer
// line counts as several); of each piece only the first token counts (tokens
// are separated by space, tab, CR and LF). A token starting with '[' begins a
// section named by the text up to the first ']'; a section whose name equals
// the requested one exactly (letter case counts) is used, any other ignored,
// and several used sections may occur. A header without a name ("[" or "[]")
// ends the reading. Lines before the first header are ignored. The file is in
// the system's 8-bit code page. Returns false when the file cannot be opened.
bool readPluginList(const std::u16string& listPath, const std::u16string& section, std::vector<std::u16string>* libraries);

}  // namespace qmx
