#pragma once

// The word processor's Options, RecentFiles and RecentFile automation
// objects, the units interfaces of the main window that the options feed, and
// the core's file dialogs and template paths (libvyncore.so, writer/model/options).

#include "office/disp_obj.h"
#include "platform/com/variant.h"

struct IQVynApp;

// {000209B7-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Options = {0x000209B7, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {00020963-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_RecentFiles = {0x00020963, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {00020964-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_RecentFile = {0x00020964, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {7D9457AE-1278-4690-9F31-C36132EE1F04}: answered by the main window.
inline constexpr IID IID_IUnitsControllerProvider = {
    0x7D9457AE, 0x1278, 0x4690, {0x9F, 0x31, 0xC3, 0x61, 0x32, 0xEE, 0x1F, 0x04}};
// {842B4C00-5F6D-4C0F-95AA-782034FEB9D9}
inline constexpr IID IID_IUnitsController = {
    0x842B4C00, 0x5F6D, 0x4C0F, {0x95, 0xAA, 0x78, 0x20, 0x34, 0xFE, 0xB9, 0xD9}};

// Takes the measurement unit and the character-unit flag for the main
// window's rulers and unit controls.
struct IUnitsController : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetMeasurementUnit(LONG unit) = 0;              // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetUseCharacterUnit(VARIANT_BOOL use) = 0;      // slot 4

 protected:
  ~IUnitsController() = default;
};

struct IUnitsControllerProvider : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetUnitsController(IUnitsController** controller) = 0;  // slot 3

 protected:
  ~IUnitsControllerProvider() = default;
};

// The application's options (slots 16 to 83, get before put). Booleans read
// VARIANT_TRUE or VARIANT_FALSE and are stored as 1 or 0.
struct Options : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_AllowAccentedUppercase(VARIANT_BOOL* value) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_AllowAccentedUppercase(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MeasurementUnit(LONG* value) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE put_MeasurementUnit(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UpdateFieldsAtPrint(VARIANT_BOOL* value) = 0;  // 20
  virtual HRESULT STDMETHODCALLTYPE put_UpdateFieldsAtPrint(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintFieldCodes(VARIANT_BOOL* value) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE put_PrintFieldCodes(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintComments(VARIANT_BOOL* value) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE put_PrintComments(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintHiddenText(VARIANT_BOOL* value) = 0;  // 26
  virtual HRESULT STDMETHODCALLTYPE put_PrintHiddenText(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintDrawingObjects(VARIANT_BOOL* value) = 0;  // 28
  virtual HRESULT STDMETHODCALLTYPE put_PrintDrawingObjects(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CreateBackup(VARIANT_BOOL* value) = 0;  // 30
  virtual HRESULT STDMETHODCALLTYPE put_CreateBackup(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BackgroundSave(VARIANT_BOOL* value) = 0;  // 32
  virtual HRESULT STDMETHODCALLTYPE put_BackgroundSave(VARIANT_BOOL value) = 0;
  // Path 0: the documents folder, 2: the user templates folder; else E_FAIL.
  virtual HRESULT STDMETHODCALLTYPE get_DefaultFilePath(LONG path, BSTR* value) = 0;  // 34
  virtual HRESULT STDMETHODCALLTYPE put_DefaultFilePath(LONG path, BSTR value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ReplaceSelection(VARIANT_BOOL* value) = 0;  // 36
  virtual HRESULT STDMETHODCALLTYPE put_ReplaceSelection(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AllowDragAndDrop(VARIANT_BOOL* value) = 0;  // 38
  virtual HRESULT STDMETHODCALLTYPE put_AllowDragAndDrop(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TabIndentKey(VARIANT_BOOL* value) = 0;  // 40
  virtual HRESULT STDMETHODCALLTYPE put_TabIndentKey(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SnapToGrid(VARIANT_BOOL* value) = 0;  // 42
  virtual HRESULT STDMETHODCALLTYPE put_SnapToGrid(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridDistanceHorizontal(float* value) = 0;  // 44
  virtual HRESULT STDMETHODCALLTYPE put_GridDistanceHorizontal(float value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridDistanceVertical(float* value) = 0;  // 46
  virtual HRESULT STDMETHODCALLTYPE put_GridDistanceVertical(float value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridOriginHorizontal(float* value) = 0;  // 48
  virtual HRESULT STDMETHODCALLTYPE put_GridOriginHorizontal(float value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridOriginVertical(float* value) = 0;  // 50
  virtual HRESULT STDMETHODCALLTYPE put_GridOriginVertical(float value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultHighlightColor(LONG* value) = 0;  // 52
  virtual HRESULT STDMETHODCALLTYPE put_DefaultHighlightColor(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultBorderLineStyle(LONG* value) = 0;  // 54
  virtual HRESULT STDMETHODCALLTYPE put_DefaultBorderLineStyle(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IgnoreUppercase(VARIANT_BOOL* value) = 0;  // 56
  virtual HRESULT STDMETHODCALLTYPE put_IgnoreUppercase(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_IgnoreMixedDigits(VARIANT_BOOL* value) = 0;  // 58
  virtual HRESULT STDMETHODCALLTYPE put_IgnoreMixedDigits(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultBorderLineWidth(LONG* value) = 0;  // 60
  virtual HRESULT STDMETHODCALLTYPE put_DefaultBorderLineWidth(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultOpenFormat(LONG* value) = 0;  // 62
  virtual HRESULT STDMETHODCALLTYPE put_DefaultOpenFormat(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MapPaperSize(VARIANT_BOOL* value) = 0;  // 64
  virtual HRESULT STDMETHODCALLTYPE put_MapPaperSize(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DisplayGridLines(VARIANT_BOOL* value) = 0;  // 66
  virtual HRESULT STDMETHODCALLTYPE put_DisplayGridLines(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultBorderColor(LONG* value) = 0;  // 68
  virtual HRESULT STDMETHODCALLTYPE put_DefaultBorderColor(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AllowPixelUnits(VARIANT_BOOL* value) = 0;  // 70
  virtual HRESULT STDMETHODCALLTYPE put_AllowPixelUnits(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UseCharacterUnit(VARIANT_BOOL* value) = 0;  // 72
  virtual HRESULT STDMETHODCALLTYPE put_UseCharacterUnit(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CtrlClickHyperlinkToOpen(VARIANT_BOOL* value) = 0;  // 74
  virtual HRESULT STDMETHODCALLTYPE put_CtrlClickHyperlinkToOpen(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CommentsColor(LONG* value) = 0;  // 76
  virtual HRESULT STDMETHODCALLTYPE put_CommentsColor(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintOddPagesInAscendingOrder(VARIANT_BOOL* value) = 0;  // 78
  virtual HRESULT STDMETHODCALLTYPE put_PrintOddPagesInAscendingOrder(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintEvenPagesInAscendingOrder(VARIANT_BOOL* value) = 0;  // 80
  virtual HRESULT STDMETHODCALLTYPE put_PrintEvenPagesInAscendingOrder(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PrintReverse(VARIANT_BOOL* value) = 0;  // 82
  virtual HRESULT STDMETHODCALLTYPE put_PrintReverse(VARIANT_BOOL value) = 0;

 protected:
  ~Options() = default;
};

// The recent-files list, newest first, Item counted from 1.
struct RecentFiles : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;               // 17
  virtual HRESULT STDMETHODCALLTYPE get_Maximum(LONG* maximum) = 0;           // 18
  virtual HRESULT STDMETHODCALLTYPE put_Maximum(LONG maximum) = 0;            // 19
  // The RecentFile objects travel as their dispatch face.
  virtual HRESULT STDMETHODCALLTYPE Item(LONG index, IDispatch** item) = 0;  // 20
  // document: a BSTR file name, or an object answering _Document. S_FALSE
  // when the maximum is 0. item may be null.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT document, VARIANT_BOOL readOnly, IDispatch** item) = 0;  // 21

 protected:
  ~RecentFiles() = default;
};

struct RecentFile : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;               // 16
  virtual HRESULT STDMETHODCALLTYPE get_Index(LONG* index) = 0;             // 17
  virtual HRESULT STDMETHODCALLTYPE get_ReadOnly(VARIANT_BOOL* value) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE put_ReadOnly(VARIANT_BOOL value) = 0;   // 19
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) = 0;               // 20
  virtual HRESULT STDMETHODCALLTYPE Open(IDispatch** document) = 0;         // 21
  virtual HRESULT STDMETHODCALLTYPE Delete() = 0;                           // 22

 protected:
  ~RecentFile() = default;
};

// ---- Creators and services ------------------------------------------------------

// E_INVALIDARG for a null out. The application's option set is taken through
// its service lookup. parent is the application's automation object.
HRESULT CreateApiOptions(IDispatch* parent, IQVynApp* application, IDispatch** options);

// An empty collection with maximum 0; E_INVALIDARG for a null out.
HRESULT CreateApiRecentFiles(IDispatch* parent, IQVynApp* application, RecentFiles** list);
// Reads and writes the list below key ("File\RecentFiles") of the
// registration file at configPath; the first failure of the file ends them.
HRESULT LoadRecentFiles(RecentFiles* list, const WCHAR* configPath, const WCHAR* key);
HRESULT SaveRecentFiles(RecentFiles* list, const WCHAR* configPath, const WCHAR* key);

// The shell's open dialog (12288): true with the chosen names joined by "|"
// when the user confirmed.
bool ShowOpenFileDialog(IQVynApp* application, BSTR* names);
// The shell's save dialog (12289): on true *fileName is the chosen name and
// *formatName the chosen converter's FormatName; both are kept otherwise.
bool ShowSaveFileDialog(IQVynApp* application, BSTR* fileName, BSTR* formatName);

// Kind 0 the normal template (installed into the user templates folder on
// first use), kind 1 the built-in template, other kinds S_OK and an empty
// string. application must cast to "QVynApplication" (E_INVALIDARG).
HRESULT GetTemplatePath(LONG kind, IUnknown* application, BSTR* path);
// Copies the installation's "normal.xmt" to target (UTF-16 path), making its
// folders, replacing a file there. Answers the copy's success flag, 1 when
// copied and 0 when not (callers look at the file afterwards), or
// E_ACCESSDENIED when the installation's copy cannot be read.
HRESULT InstallNormalTemplate(IUnknown* application, const WCHAR* target);
