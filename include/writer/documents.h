#pragma once

// The word processor's documents as automation sees them: the Documents
// collection, the _Document face of each document, the Templates collection
// with its Template objects, and the file converter list. Slot numbers count
// from QueryInterface (slot 0); every interface starts its own members at
// slot 16, after IQmxDispObj.

#include "office/disp_obj.h"
#include "platform/com/variant.h"

// ---- Interface ids ---------------------------------------------------------------

// {0002096C-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Documents = {0x0002096C, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {000209A2-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Templates = {0x000209A2, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {0002099A-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_FileConverters = {
    0x0002099A, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {6D1F2A40-33C5-4E0B-9F21-5A7C0E3B8D01}
inline constexpr IID IID_Template = {0x6D1F2A40, 0x33C5, 0x4E0B, {0x9F, 0x21, 0x5A, 0x7C, 0x0E, 0x3B, 0x8D, 0x01}};
// {00020999-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_FileConverter = {
    0x00020999, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// Index outside 1..Count of a collection.
inline constexpr HRESULT VYN_E_BADINDEX = static_cast<HRESULT>(0xFFF10001u);

struct _Document;

// ---- Documents -------------------------------------------------------------------

struct Documents : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                                        // 16
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** document) = 0;                    // 17
  virtual HRESULT STDMETHODCALLTYPE Close(VARIANT saveChanges, VARIANT originalFormat, VARIANT routeDocument) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save(VARIANT noPrompt, VARIANT originalFormat) = 0;              // 19
  virtual HRESULT STDMETHODCALLTYPE Add(BSTR templateName, VARIANT_BOOL newTemplate, VARIANT documentType,
                                        VARIANT visible, IDispatch** document) = 0;                   // 20
  virtual HRESULT STDMETHODCALLTYPE Open(BSTR fileName, VARIANT confirmConversions, VARIANT_BOOL readOnly,
                                         VARIANT addToRecentFiles, BSTR passwordDocument,
                                         VARIANT passwordTemplate, VARIANT revert,
                                         VARIANT writePasswordDocument, VARIANT writePasswordTemplate,
                                         LONG format, VARIANT encoding, VARIANT visible, VARIANT openAndRepair,
                                         VARIANT documentDirection, VARIANT noEncodingDialog,
                                         IDispatch** document) = 0;                                    // 21

 protected:
  ~Documents() = default;
};

// ---- _Document -------------------------------------------------------------------

// The document's automation face. Lengths are exchanged in points.
struct _Document : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE Undo(VARIANT times, VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE Redo(VARIANT times, VARIANT_BOOL* done) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Content(IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BuiltInDocumentProperties(IDispatch** properties) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CustomDocumentProperties(IDispatch** properties) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch** bookmarks) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Tables(IDispatch** tables) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch** notes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch** notes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Comments(IDispatch** comments) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Sections(IDispatch** sections) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch** paragraphs) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Fields(IDispatch** fields) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Styles(IDispatch** styles) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Frames(IDispatch** frames) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TablesOfFigures(IDispatch** tables) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_TablesOfContents(IDispatch** tables) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch** setup) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch* setup) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Windows(IDispatch** windows) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* saved) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL saved) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ActiveWindow(IDispatch** window) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Kind(LONG kind) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ReadOnly(VARIANT_BOOL* readOnly) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DefaultTabStop(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_DefaultTabStop(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch** links) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListTemplates(IDispatch** templates) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Lists(IDispatch** lists) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UpdateStylesOnOpen(VARIANT_BOOL* update) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UpdateStylesOnOpen(VARIANT_BOOL update) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AttachedTemplate(VARIANT* templateObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AttachedTemplate(VARIANT templateObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch** shapes) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ListParagraphs(IDispatch** paragraphs) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Password(BSTR* password) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Password(BSTR password) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_WritePassword(BSTR password) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HasPassword(VARIANT_BOOL* has) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UserControl(VARIANT_BOOL* control) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UserControl(VARIANT_BOOL control) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SnapToGrid(VARIANT_BOOL* snap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SnapToGrid(VARIANT_BOOL snap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SnapToShapes(VARIANT_BOOL* snap) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SnapToShapes(VARIANT_BOOL snap) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridDistanceHorizontal(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridDistanceHorizontal(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridDistanceVertical(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridDistanceVertical(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridOriginHorizontal(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridOriginHorizontal(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridOriginVertical(float* points) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridOriginVertical(float points) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridSpaceBetweenHorizontalLines(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridSpaceBetweenHorizontalLines(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridSpaceBetweenVerticalLines(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridSpaceBetweenVerticalLines(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GridOriginFromMargin(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_GridOriginFromMargin(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_KerningByAlgorithm(VARIANT_BOOL* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_KerningByAlgorithm(VARIANT_BOOL value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_JustificationMode(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_JustificationMode(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FarEastLineBreakLevel(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FarEastLineBreakLevel(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NoLineBreakBefore(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NoLineBreakBefore(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NoLineBreakAfter(BSTR* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_NoLineBreakAfter(BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PasswordEncryptionProvider(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PasswordEncryptionAlgorithm(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PasswordEncryptionKeyLength(LONG* length) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_PasswordEncryptionFileProperties(VARIANT_BOOL* encrypts) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPasswordEncryptionOptions(BSTR provider, BSTR algorithm, LONG keyLength,
                                                                 VARIANT fileProperties) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FormattingShowFilter(LONG* filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_FormattingShowFilter(LONG filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE Close(VARIANT saveChanges, VARIANT originalFormat, VARIANT routeDocument) = 0;
  virtual HRESULT STDMETHODCALLTYPE Repaginate() = 0;
  virtual HRESULT STDMETHODCALLTYPE FitToPages() = 0;
  virtual HRESULT STDMETHODCALLTYPE Select() = 0;
  virtual HRESULT STDMETHODCALLTYPE MakeCompatibilityDefault() = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateStyles() = 0;
  virtual HRESULT STDMETHODCALLTYPE UpdateSummaryProperties() = 0;
  virtual HRESULT STDMETHODCALLTYPE UndoClear() = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAllCommentsShown() = 0;
  virtual HRESULT STDMETHODCALLTYPE Save() = 0;
  virtual HRESULT STDMETHODCALLTYPE SendMail() = 0;
  virtual HRESULT STDMETHODCALLTYPE Range(VARIANT start, VARIANT end, IDispatch** range) = 0;
  virtual HRESULT STDMETHODCALLTYPE Activate() = 0;
  virtual HRESULT STDMETHODCALLTYPE PrintPreview() = 0;
  virtual HRESULT STDMETHODCALLTYPE Unprotect(VARIANT password) = 0;
  virtual HRESULT STDMETHODCALLTYPE CopyStylesFromTemplate(BSTR templateName) = 0;
  virtual HRESULT STDMETHODCALLTYPE RemoveNumbers(VARIANT numberType) = 0;
  virtual HRESULT STDMETHODCALLTYPE ConvertNumbersToText(VARIANT numberType) = 0;
  virtual HRESULT STDMETHODCALLTYPE CountNumberedItems(VARIANT numberType, VARIANT level, LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCrossReferenceItems(VARIANT referenceType, VARIANT* items) = 0;
  virtual HRESULT STDMETHODCALLTYPE DefaultTableStyle(VARIANT style) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetDefaultTableStyle(VARIANT style, VARIANT_BOOL setInTemplate) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RemoveDateAndTime(VARIANT_BOOL* remove) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_RemoveDateAndTime(VARIANT_BOOL remove) = 0;
  virtual HRESULT STDMETHODCALLTYPE Protect(LONG type, VARIANT noReset, VARIANT password) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClosePrintPreview() = 0;
  virtual HRESULT STDMETHODCALLTYPE PrintOut(VARIANT background, VARIANT append, VARIANT range,
                                             VARIANT outputFileName, VARIANT from, VARIANT to, VARIANT item,
                                             VARIANT copies, VARIANT pages, VARIANT pageType,
                                             VARIANT printToFile, VARIANT collate) = 0;
  virtual HRESULT STDMETHODCALLTYPE DeleteAllComments() = 0;
  virtual HRESULT STDMETHODCALLTYPE SaveAs(VARIANT fileName, VARIANT fileFormat, VARIANT lockComments,
                                           VARIANT password, VARIANT addToRecentFiles, VARIANT writePassword,
                                           VARIANT readOnlyRecommended, VARIANT embedTrueTypeFonts,
                                           VARIANT saveNativePictureFormat, VARIANT saveFormsData,
                                           VARIANT saveAsAOCELetter) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SaveFormat(BSTR* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ActiveView(IDispatch** view) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Selection(IDispatch** selection) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ExtraColors(IUnknown** colors) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch** statistics) = 0;
  // Not in the type library: shuts the document down (the documents
  // collection calls it when it drops a document).
  virtual HRESULT STDMETHODCALLTYPE Terminate() = 0;

 protected:
  ~_Document() = default;
};

// ---- Templates -------------------------------------------------------------------

struct Template : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* saved) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL saved) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_FullName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenAsDocument(IDispatch** document) = 0;
  virtual HRESULT STDMETHODCALLTYPE Save() = 0;
  // Not in the type library: the shut-down at the collection's end.
  virtual HRESULT STDMETHODCALLTYPE Terminate() = 0;

 protected:
  ~Template() = default;
};

struct Templates : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** item) = 0;

 protected:
  ~Templates() = default;
};

// ---- File converters ---------------------------------------------------------------

struct FileConverter : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_FormatName(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ClassName(BSTR* name) = 0;
  // E_FAIL (the value left alone) when the format cannot be saved.
  virtual HRESULT STDMETHODCALLTYPE get_SaveFormat(LONG* format) = 0;
  // E_FAIL (the value left alone) when the format cannot be opened.
  virtual HRESULT STDMETHODCALLTYPE get_OpenFormat(LONG* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanSave(VARIANT_BOOL* can) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CanOpen(VARIANT_BOOL* can) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Extensions(BSTR* extensions) = 0;
  // Not in the type library; does nothing.
  virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;

 protected:
  ~FileConverter() = default;
};

struct FileConverters : IQmxDispObj {
  // E_FAIL when the list cannot be built.
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** converter) = 0;

 protected:
  ~FileConverters() = default;
};
