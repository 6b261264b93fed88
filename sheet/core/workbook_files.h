#pragma once

// Workbook names and files: finding the open book a reference name stands
// for, turning a name into an existing file's full path, and telling what
// kind of workbook file a path holds.
//
// Book names often come from Windows: the splitter takes '/', '\' and a
// drive ("X:"); a drive or a leading separator makes a path absolute. When
// an exact file is missing, a case-insensitive match in its folder is used.

#include <string>

#include "sheet/core.h"

namespace nyxcore {

// Kinds of DetectWorkbookFileKind.
inline constexpr INT kFileMissing = 0;
inline constexpr INT kFileUnknown = 1;
inline constexpr INT kFileNative = 2;
inline constexpr INT kFileNativeTemplate = 3;
inline constexpr INT kFileBinaryWorkbook = 4;
inline constexpr INT kFileBinaryTemplate = 5;
inline constexpr INT kFileText = 6;
inline constexpr INT kFileDbase = 7;
inline constexpr INT kFileAccess = 8;
inline constexpr INT kFileHtml = 9;

// True when the path has neither a drive nor a leading separator.
bool IsRelativePath(const WCHAR* path);
// Whole-name lookup of name + ".xls"; out is null on failure.
bool FindBookByNameWithXls(INYX_CoreApplication* application, const WCHAR* name, INYX_CoreBook** book);
// The open book name stands for, with a reference; out is null first.
bool FindOpenBookForReference(INYX_CoreApplication* application, const WCHAR* name, INYX_CoreBook** book,
                              const WCHAR* baseFolder);
// A relative name is joined to the base (expected to end with a separator);
// the result names an existing file, tried with ".xls" when it has no
// extension.
bool MakeFullPath(const WCHAR* name, const WCHAR* baseFolder, BSTR* out);
// The book's external book table, without a reference of the caller's own.
INYX_ExternalBookList* GetLinkTable(INYX_CoreBook* book);
// 0 missing, 1 unknown, else the kind from the extension or the compound
// file's streams and class id (see the kinds above).
INT DetectWorkbookFileKind(const WCHAR* path);
// The open book of a live entry (no reference of the caller's own), or null.
INYX_CoreBook* GetLiveBook(INYX_ExternalBook* entry);

// The path of an existing file: the path itself, or the one entry of its
// folder whose name equals its file name ignoring case; empty when none.
std::u16string ExistingFilePath(const WCHAR* path);
bool FolderExists(const WCHAR* path);

// The file system as these services see it; tests replace it.
struct PathProbe {
  bool (*fileExists)(const WCHAR* path);
  bool (*folderExists)(const WCHAR* path);
};
// Installs probe (null restores the real file system); returns the old one.
const PathProbe* SetPathProbe(const PathProbe* probe);

}  // namespace nyxcore
