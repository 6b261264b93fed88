#include "writer/core/app_options.h"

#include <cstring>

#include "office/folders.h"
#include "platform/base/com_ptr.h"

namespace vyn {
namespace {

using comserver::AttrDefault;
using comserver::AttrDefEntry;

constexpr DWORD kValue = comserver::kAttrKindValue;
constexpr DWORD kString = comserver::kAttrKindString;

constexpr AttrDefEntry kEntries[] = {
    {0xA0010000, nullptr, 0},
    {0xF0010001, nullptr, 4},
    {0xE0010002, u"PrintHiddenText", 5},
    {0xE0010003, u"PrintFieldCodes", 5},
    {0xE0010004, u"PrintDrawingObjects", 5},
    {0xE0010005, u"UpdateFieldsAtPrint", 5},
    {0xE0010006, u"UpdateLinksAtPrint", 5},
    {0xE0010007, u"PrintReverse", 5},
    {0xE0010008, u"MeasurementUnit", 5},
    {0xF0010009, u"DefaultDocFilePath", 5},
    {0xF001000A, u"defaultUserTempPath", 5},
    {0xE001000B, u"ReplaceSelection", 5},
    {0xE001000C, u"AllowDragAndDrop", 5},
    {0xE001000D, u"TabIndentKey", 5},
    {0xE001000E, u"DefaultHighlightColor", 5},
    {0xE001000F, u"DefaultBorderLineStyle", 13},
    {0xE0010010, u"DefaultBorderLineWidth", 13},
    {0xE0010011, u"DefaultBorderColor", 13},
    {0xE0010012, u"DisplayGridLines", 5},
    {0xE0010013, u"MapPaperSize", 5},
    {0xE0010014, u"CommentsColor", 5},
    {0xE0010015, u"CtrlClickHyperlinkToOpen", 5},
    {0xE0010016, u"UseCharacterUnit", 5},
    {0xF0010017, u"UserName", 5},
    {0xF0010018, u"UserInitials", 5},
    {0xF0010019, u"UserAddress", 5},
    {0xE001001A, u"PrintEvenPagesInAscendingOrder", 5},
    {0xE001001B, u"PrintOddPagesInAscendingOrder", 5},
    {0xE001001C, u"BookmarksDefaultSorting", 4},
    {0xE001001D, u"DisplayStatusBar", 5},
    {0xE001001E, u"DisplayTaskPaneAtStartup", 5},
    {0xE001001F, u"DisplayRecentFiles", 5},
    {0xF0010020, u"DefaultSaveFormat", 5},
    {0xE0010021, u"BookmarksHidden", 5},
    {0xE0010022, u"BrowserTarget", 5},
    {0xE0010023, u"ShowWhat", 13},
    {0xE0010024, u"ShowEscChar", 13},
    {0xE0010025, u"FieldShadingShow", 13},
    {0xE0010026, u"TOCTabLeader", 5},
    {0xE0010027, u"SnapToGrid", 5},
    {0xE0010028, u"SnapToOtherShape", 5},
};

constexpr AttrDefault kDefaults[] = {
    {comserver::kAttrKindInterface, 0},
    {kString, 0},
    {kValue, 0},           // PrintHiddenText
    {kValue, 0},           // PrintFieldCodes
    {kValue, 1},           // PrintDrawingObjects
    {kValue, 0},           // UpdateFieldsAtPrint
    {kValue, 0},           // UpdateLinksAtPrint
    {kValue, 0},           // PrintReverse
    {kValue, 2},           // MeasurementUnit
    {kString, 0},          // DefaultDocFilePath
    {kString, 0},          // defaultUserTempPath
    {kValue, 1},           // ReplaceSelection
    {kValue, 1},           // AllowDragAndDrop
    {kValue, 1},           // TabIndentKey
    {kValue, 0xFFFF},      // DefaultHighlightColor
    {kValue, 1},           // DefaultBorderLineStyle
    {kValue, 4},           // DefaultBorderLineWidth
    {kValue, 0xFF000000},  // DefaultBorderColor
    {kValue, 0},           // DisplayGridLines
    {kValue, 1},           // MapPaperSize
    {kValue, 255},         // CommentsColor
    {kValue, 1},           // CtrlClickHyperlinkToOpen
    {kValue, 1},           // UseCharacterUnit
    {kString, 0},          // UserName
    {kString, 0},          // UserInitials
    {kString, 0},          // UserAddress
    {kValue, 1},           // PrintEvenPagesInAscendingOrder
    {kValue, 0},           // PrintOddPagesInAscendingOrder
    {kValue, 0},           // BookmarksDefaultSorting
    {kValue, 1},           // DisplayStatusBar
    {kValue, 1},           // DisplayTaskPaneAtStartup
    {kValue, 1},           // DisplayRecentFiles
    {kString, 0},          // DefaultSaveFormat
    {kValue, 0},           // BookmarksHidden
    {kValue, 1},           // BrowserTarget
    {kValue, 9},           // ShowWhat
    {kValue, 4},           // ShowEscChar
    {kValue, 0},           // FieldShadingShow
    {kValue, 1},           // TOCTabLeader
    {kValue, 1},           // SnapToGrid
    {kValue, 0},           // SnapToOtherShape
};

static_assert(std::size(kEntries) == 41 && std::size(kDefaults) == 41);

const comserver::AttrDefinition kDefinition = {1, 41, kEntries, kDefaults};

std::u16string userDir(int kind) {
  WCHAR buffer[260] = {};
  _qmx_GetUserDirInfo(kind, 0, buffer, 260);
  return buffer;
}

ULONG_PTR text(const std::u16string& s) { return reinterpret_cast<ULONG_PTR>(s.c_str()); }

}  // namespace

const comserver::AttrDefinition& optionDefinition() { return kDefinition; }

std::u16string trimTrailingSeparators(std::u16string path) {
  // Only the end: a leading '/' makes the path absolute and must stay.
  while (!path.empty() && (path.back() == u'/' || path.back() == u'\\')) path.pop_back();
  return path;
}

HRESULT openUserConfig(RegistrationFile** file) {
  *file = nullptr;
  WCHAR path[260] = {};
  HRESULT hr = _qmx_GetUserCfgInfo(1, 0, 1, path, 260);
  if (FAILED(hr)) return hr;
  return _XCreateRegFileEx(path, file, XREGFILE_CREATE);
}

HRESULT createOptionStore(IQOptionListener* listener, IQOptionStore** out) {
  platform::ComPtr<IQOptionStore> store;
  HRESULT hr = comserver::createAttributeSet(&kDefinition, nullptr, listener, store.put());
  if (FAILED(hr)) return hr;
  std::u16string documents = trimTrailingSeparators(userDir(2));
  store->SetValue(kOptionDefaultDocFilePath, text(documents));
  WCHAR entry[260] = {};
  _qmx_GetDirInfo(18, -1, 0, entry, 260);
  std::u16string temp = trimTrailingSeparators(userDir(1)) + entry;
  store->SetValue(kOptionDefaultUserTempPath, text(temp));
  store->SetValue(kOptionDefaultSaveFormat, reinterpret_cast<ULONG_PTR>(kNativeFormat));
  platform::ComPtr<RegistrationFile> file;
  if (SUCCEEDED(openUserConfig(file.put()))) store->LoadFrom(file.get(), kSettingsKey);
  *out = store.detach();
  return S_OK;
}

HRESULT saveOptionStore(IQOptionStore* store) {
  platform::ComPtr<RegistrationFile> file;
  HRESULT hr = openUserConfig(file.put());
  if (FAILED(hr)) return hr;
  return store->SaveTo(file.get(), kSettingsKey);
}

HRESULT createAppFontTable(IQFontTable** out) {
  platform::ComPtr<IQFontTable> table;
  HRESULT hr = _qmx_CreateFontTable(table.put());
  if (FAILED(hr)) return hr;
  struct Pair {
    const OLECHAR* name;
    const OLECHAR* alternate;
  };
  for (Pair p : {Pair{u"Times New Roman", u"Times New Roman"}, Pair{u"宋体", u"SimSun"}}) {
    FontDescription font{};
    size_t nameLength = std::char_traits<char16_t>::length(p.name);
    std::memcpy(font.name, p.name, nameLength * sizeof(WCHAR));
    font.alternateIndex = static_cast<WORD>(nameLength + 1);
    std::memcpy(font.name + nameLength + 1, p.alternate,
                std::char_traits<char16_t>::length(p.alternate) * sizeof(WCHAR));
    font.charSet = p.name[0] < 0x80 ? 0 : 134;
    LONG index = 0;
    hr = table->FindFont(&font, &index);
    if (FAILED(hr)) return hr;
  }
  *out = table.detach();
  return S_OK;
}

std::u16string emergencyBackupName(const std::u16string& documentName, const struct tm& localTime) {
  std::u16string name = documentName;
  size_t slash = name.find_last_of(u"/\\");
  size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) name += u".vyn";
  char stamp[65] = {};
  size_t length = std::strftime(stamp, sizeof stamp, ".%m%d%H%M%S", &localTime);
  for (size_t i = 0; i < length; ++i) name.push_back(static_cast<char16_t>(stamp[i]));
  return name + u".vyn";
}

}  // namespace vyn
