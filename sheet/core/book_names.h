#pragma once

// Names of books as paths: the splitter behind the by-file-name lookups and
// the one caseless comparison of book names.
//
// A path is [drive][folder][file name][extension]: the drive is a letter and
// a colon at the start, the folder runs to the last '/' or '\' (inclusive),
// the extension from the last '.' of what remains (inclusive).

#include <string_view>

#include "platform/com/bstr.h"

namespace nyxcore {

// Each out (any may be null) receives a new BSTR of its part, or null when
// the part is empty. A null path has only empty parts.
void SplitPathParts(const WCHAR* path, BSTR* drive, BSTR* folder, BSTR* fileName, BSTR* extension);
// File name and extension joined; an out of null does nothing.
void FileNameOfPath(const WCHAR* path, BSTR* out);
// The file name and extension of path as a view into it.
std::u16string_view fileNamePart(const WCHAR* path);
// 0 when the two texts are equal ignoring case (null as empty); else the sign
// of the first difference of the case-folded characters.
INT CompareNamesNoCase(const WCHAR* a, const WCHAR* b);
INT compareNamesNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace nyxcore
