#pragma once

// The word processor's option store: the table of 41 options of category 1,
// the start-up values, loading and saving under "Application Settings" of the
// user configuration file, and the application font table.

#include <ctime>
#include <string>

#include "office/font_table.h"
#include "platform/qzxml/qzxml.h"
#include "writer/core/server/attribute_set_store.h"

namespace vyn {

inline constexpr DWORD kOptionActivePrinter = 0xF0010001;
inline constexpr DWORD kOptionMeasurementUnit = 0xE0010008;
inline constexpr DWORD kOptionDefaultDocFilePath = 0xF0010009;
inline constexpr DWORD kOptionDefaultUserTempPath = 0xF001000A;
inline constexpr DWORD kOptionDisplayGridLines = 0xE0010012;
inline constexpr DWORD kOptionUseCharacterUnit = 0xE0010016;
inline constexpr DWORD kOptionBookmarksDefaultSorting = 0xE001001C;
inline constexpr DWORD kOptionDisplayTaskPaneAtStartup = 0xE001001E;
inline constexpr DWORD kOptionDefaultSaveFormat = 0xF0010020;
inline constexpr DWORD kOptionShowWhat = 0xE0010023;

inline constexpr const OLECHAR* kSettingsKey = u"Application Settings";
inline constexpr const OLECHAR* kNativeFormat = u"Velmarin.VYN.V6";

const comserver::AttrDefinition& optionDefinition();

// Steps 1 to 5 of the start-up: a new store with the application as
// listener, the two paths and the save format set, then the user's saved
// values loaded (a configuration file that cannot be opened leaves the
// defaults). Answers the creation's result.
HRESULT createOptionStore(IQOptionListener* listener, IQOptionStore** out);

// Writes every persisted option under "Application Settings"; a file or key
// that cannot be opened gives its code.
HRESULT saveOptionStore(IQOptionStore* store);

// The user configuration file as a registration file, created when missing.
HRESULT openUserConfig(RegistrationFile** file);

// The font table with ("Times New Roman", "Times New Roman") and
// ("宋体", "SimSun"); the first failing add gives its code.
HRESULT createAppFontTable(IQFontTable** out);

// The emergency backup's file name for a document name at a local time:
// the name, its extension (".vyn" when it has none), ".%m%d%H%M%S", ".vyn".
std::u16string emergencyBackupName(const std::u16string& documentName, const struct tm& localTime);

// Trailing '/' and '\' removed; the leading ones stay.
std::u16string trimTrailingSeparators(std::u16string path);

}  // namespace vyn
