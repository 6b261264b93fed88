#pragma once

// DocumentAutomation: the _Document face of a word-processor document. It
// is attached to the document (QVynDocument::automation) by the documents
// collection and shares the document's reference count, so a client holding
// _Document holds the document. It keeps only what belongs to automation:
// the attached template and the collection that saves and closes the document (not counted: the collection forgets itself in every
// document it drops, so a document kept by a client after that saves and
// closes on its own terms).
//
// Invariants:
//  1. The document outlives the face (the document owns it).
//  2. The attached template, when set, is a Template held with one
//     reference.
//  3. Lengths cross the face in points and are stored in twips: a getter
//     answers twips * 0.05, a setter stores points * 20 + 0.01 truncated.

#include "platform/base/com_ptr.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/documents/automation_base.h"
#include "writer/documents.h"
#include "writer/model/formatting/type_library.h"

namespace vyn::documents {

class QDocuments;

// The document's settings in its attribute set.
inline constexpr DWORD kAttrDefaultTabStop = 0xE0020001;
inline constexpr DWORD kAttrGridDistanceHorizontal = 0xE002000C;
inline constexpr DWORD kAttrGridDistanceVertical = 0xE002000D;
inline constexpr DWORD kAttrGridOriginHorizontal = 0xE002000E;
inline constexpr DWORD kAttrGridOriginVertical = 0xE002000F;
inline constexpr DWORD kAttrGridSpaceHorizontalLines = 0xE0020010;
inline constexpr DWORD kAttrGridSpaceVerticalLines = 0xE0020011;
inline constexpr DWORD kAttrGridOriginFromMargin = 0xE0020012;
inline constexpr DWORD kAttrKerningByAlgorithm = 0xE0020016;
inline constexpr DWORD kAttrJustificationMode = 0xE0020017;
inline constexpr DWORD kAttrFarEastLineBreakLevel = 0xE0020019;
inline constexpr DWORD kAttrNoLineBreakBefore = 0xF002001A;
inline constexpr DWORD kAttrNoLineBreakAfter = 0xF002001B;
inline constexpr DWORD kAttrFormattingShowFilter = 0xE002001C;
inline constexpr DWORD kAttrSnapToGrid = 0xE0010027;
inline constexpr DWORD kAttrSnapToShapes = 0xE0010028;
// The value a grid-distance setter takes for "leave it".
inline constexpr float kUnchangedLength = 9999999.0f;
// The automation error raised for a failed save.
inline constexpr LONG kSaveFailedCode = 3011;

class DocumentAutomation final : public document::QVynDocument::AutomationFace, public AutomationBase<_Document> {
 public:
  // Attaches a new face to the document.
  static HRESULT attach(document::QVynDocument* document, QDocuments* collection);
  // The face of a document, or null when none is attached.
  static DocumentAutomation* of(document::QVynDocument* document);
  ~DocumentAutomation() override;

  IDispatch* face() override { return static_cast<_Document*>(this); }
  document::QVynDocument* document() const { return m_doc; }
  // The attached template without a reference, or null.
  IDispatch* attachedTemplate() const { return m_template.get(); }
  void forgetCollection() { m_collection = nullptr; }

  // IUnknown and IDispatch
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IQmxDispObj
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
  // _Document
  HRESULT STDMETHODCALLTYPE Undo(VARIANT times, VARIANT_BOOL* done) override;
  HRESULT STDMETHODCALLTYPE Redo(VARIANT times, VARIANT_BOOL* done) override;
  HRESULT STDMETHODCALLTYPE get_Content(IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE get_BuiltInDocumentProperties(IDispatch** properties) override;
  HRESULT STDMETHODCALLTYPE get_CustomDocumentProperties(IDispatch** properties) override;
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override;
  HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch** bookmarks) override;
  HRESULT STDMETHODCALLTYPE get_Tables(IDispatch** tables) override;
  HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch** notes) override;
  HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch** notes) override;
  HRESULT STDMETHODCALLTYPE get_Comments(IDispatch** comments) override;
  HRESULT STDMETHODCALLTYPE get_Type(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Sections(IDispatch** sections) override;
  HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch** paragraphs) override;
  HRESULT STDMETHODCALLTYPE get_Fields(IDispatch** fields) override;
  HRESULT STDMETHODCALLTYPE get_Styles(IDispatch** styles) override;
  HRESULT STDMETHODCALLTYPE get_Frames(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TablesOfFigures(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FullName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_TablesOfContents(IDispatch** tables) override;
  HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch** setup) override;
  HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch* setup) override;
  HRESULT STDMETHODCALLTYPE get_Windows(IDispatch** windows) override;
  HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* saved) override;
  HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL saved) override;
  HRESULT STDMETHODCALLTYPE get_ActiveWindow(IDispatch** window) override;
  HRESULT STDMETHODCALLTYPE get_Kind(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Kind(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReadOnly(VARIANT_BOOL* readOnly) override;
  HRESULT STDMETHODCALLTYPE get_DefaultTabStop(float* points) override;
  HRESULT STDMETHODCALLTYPE put_DefaultTabStop(float points) override;
  HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch** links) override;
  HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** shapes) override;
  HRESULT STDMETHODCALLTYPE get_ListTemplates(IDispatch** templates) override;
  HRESULT STDMETHODCALLTYPE get_Lists(IDispatch** lists) override;
  HRESULT STDMETHODCALLTYPE get_UpdateStylesOnOpen(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UpdateStylesOnOpen(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AttachedTemplate(VARIANT* templateObject) override;
  HRESULT STDMETHODCALLTYPE put_AttachedTemplate(VARIANT templateObject) override;
  HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch** shapes) override;
  HRESULT STDMETHODCALLTYPE get_ListParagraphs(IDispatch** paragraphs) override;
  HRESULT STDMETHODCALLTYPE get_Password(BSTR* password) override;
  HRESULT STDMETHODCALLTYPE put_Password(BSTR password) override;
  HRESULT STDMETHODCALLTYPE put_WritePassword(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasPassword(VARIANT_BOOL* has) override;
  HRESULT STDMETHODCALLTYPE get_UserControl(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UserControl(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SnapToGrid(VARIANT_BOOL* snap) override { return getFlag(kAttrSnapToGrid, snap); }
  HRESULT STDMETHODCALLTYPE put_SnapToGrid(VARIANT_BOOL snap) override { return putFlag(kAttrSnapToGrid, snap); }
  HRESULT STDMETHODCALLTYPE get_SnapToShapes(VARIANT_BOOL* snap) override { return getFlag(kAttrSnapToShapes, snap); }
  HRESULT STDMETHODCALLTYPE put_SnapToShapes(VARIANT_BOOL snap) override { return putFlag(kAttrSnapToShapes, snap); }
  HRESULT STDMETHODCALLTYPE get_GridDistanceHorizontal(float* points) override;
  HRESULT STDMETHODCALLTYPE put_GridDistanceHorizontal(float points) override;
  HRESULT STDMETHODCALLTYPE get_GridDistanceVertical(float* points) override;
  HRESULT STDMETHODCALLTYPE put_GridDistanceVertical(float points) override;
  HRESULT STDMETHODCALLTYPE get_GridOriginHorizontal(float* points) override;
  HRESULT STDMETHODCALLTYPE put_GridOriginHorizontal(float points) override;
  HRESULT STDMETHODCALLTYPE get_GridOriginVertical(float* points) override;
  HRESULT STDMETHODCALLTYPE put_GridOriginVertical(float points) override;
  HRESULT STDMETHODCALLTYPE get_GridSpaceBetweenHorizontalLines(LONG* v) override {
    return getLong(kAttrGridSpaceHorizontalLines, v);
  }
  HRESULT STDMETHODCALLTYPE put_GridSpaceBetweenHorizontalLines(LONG v) override {
    return putLong(kAttrGridSpaceHorizontalLines, v);
  }
  HRESULT STDMETHODCALLTYPE get_GridSpaceBetweenVerticalLines(LONG* v) override {
    return getLong(kAttrGridSpaceVerticalLines, v);
  }
  HRESULT STDMETHODCALLTYPE put_GridSpaceBetweenVerticalLines(LONG v) override {
    return putLong(kAttrGridSpaceVerticalLines, v);
  }
  HRESULT STDMETHODCALLTYPE get_GridOriginFromMargin(VARIANT_BOOL* v) override;
  HRESULT STDMETHODCALLTYPE put_GridOriginFromMargin(VARIANT_BOOL v) override;
  HRESULT STDMETHODCALLTYPE get_KerningByAlgorithm(VARIANT_BOOL* v) override;
  HRESULT STDMETHODCALLTYPE put_KerningByAlgorithm(VARIANT_BOOL v) override;
  HRESULT STDMETHODCALLTYPE get_JustificationMode(LONG* v) override { return getLong(kAttrJustificationMode, v); }
  HRESULT STDMETHODCALLTYPE put_JustificationMode(LONG v) override { return putLong(kAttrJustificationMode, v); }
  HRESULT STDMETHODCALLTYPE get_FarEastLineBreakLevel(LONG* v) override {
    return getLong(kAttrFarEastLineBreakLevel, v);
  }
  HRESULT STDMETHODCALLTYPE put_FarEastLineBreakLevel(LONG v) override {
    return putLong(kAttrFarEastLineBreakLevel, v);
  }
  HRESULT STDMETHODCALLTYPE get_NoLineBreakBefore(BSTR* text) override { return getText(kAttrNoLineBreakBefore, text); }
  HRESULT STDMETHODCALLTYPE put_NoLineBreakBefore(BSTR text) override { return putText(kAttrNoLineBreakBefore, text); }
  HRESULT STDMETHODCALLTYPE get_NoLineBreakAfter(BSTR* text) override { return getText(kAttrNoLineBreakAfter, text); }
  HRESULT STDMETHODCALLTYPE put_NoLineBreakAfter(BSTR text) override { return putText(kAttrNoLineBreakAfter, text); }
  HRESULT STDMETHODCALLTYPE get_PasswordEncryptionProvider(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_PasswordEncryptionAlgorithm(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_PasswordEncryptionKeyLength(LONG* length) override;
  HRESULT STDMETHODCALLTYPE get_PasswordEncryptionFileProperties(VARIANT_BOOL* encrypts) override;
  HRESULT STDMETHODCALLTYPE SetPasswordEncryptionOptions(BSTR provider, BSTR algorithm, LONG keyLength,
                                                         VARIANT fileProperties) override;
  HRESULT STDMETHODCALLTYPE get_FormattingShowFilter(LONG* filter) override;
  HRESULT STDMETHODCALLTYPE put_FormattingShowFilter(LONG filter) override;
  HRESULT STDMETHODCALLTYPE Close(VARIANT saveChanges, VARIANT originalFormat, VARIANT routeDocument) override;
  HRESULT STDMETHODCALLTYPE Repaginate() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE FitToPages() override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Select() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MakeCompatibilityDefault() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateStyles() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateSummaryProperties() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UndoClear() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DeleteAllCommentsShown() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Save() override;
  HRESULT STDMETHODCALLTYPE SendMail() override;
  HRESULT STDMETHODCALLTYPE Range(VARIANT start, VARIANT end, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE Activate() override;
  HRESULT STDMETHODCALLTYPE PrintPreview() override;
  HRESULT STDMETHODCALLTYPE Unprotect(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyStylesFromTemplate(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveNumbers(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ConvertNumbersToText(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CountNumberedItems(VARIANT, VARIANT, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCrossReferenceItems(VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DefaultTableStyle(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetDefaultTableStyle(VARIANT, VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_RemoveDateAndTime(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_RemoveDateAndTime(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Protect(LONG, VARIANT, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ClosePrintPreview() override;
  HRESULT STDMETHODCALLTYPE PrintOut(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT,
                                     VARIANT, VARIANT, VARIANT) override;
  HRESULT STDMETHODCALLTYPE DeleteAllComments() override;
  HRESULT STDMETHODCALLTYPE SaveAs(VARIANT fileName, VARIANT fileFormat, VARIANT lockComments, VARIANT password,
                                   VARIANT addToRecentFiles, VARIANT writePassword, VARIANT readOnlyRecommended,
                                   VARIANT embedTrueTypeFonts, VARIANT saveNativePictureFormat, VARIANT saveFormsData,
                                   VARIANT saveAsAOCELetter) override;
  HRESULT STDMETHODCALLTYPE get_SaveFormat(BSTR* format) override;
  HRESULT STDMETHODCALLTYPE get_ActiveView(IDispatch** view) override;
  HRESULT STDMETHODCALLTYPE get_Selection(IDispatch** selection) override;
  HRESULT STDMETHODCALLTYPE get_ExtraColors(IUnknown** colors) override;
  HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch** statistics) override;
  HRESULT STDMETHODCALLTYPE Terminate() override;

  // The main story's span: position and length; false without stories.
  bool mainStory(LONG* position, LONG* length) const;

 private:
  DocumentAutomation(document::QVynDocument* document, QDocuments* collection);

  IQAttributeSet* attributes() const { return m_doc->attributes; }
  HRESULT getLength(DWORD id, float* points);
  HRESULT putLength(DWORD id, float points);
  HRESULT getLong(DWORD id, LONG* value);
  HRESULT putLong(DWORD id, LONG value);
  HRESULT getFlag(DWORD id, VARIANT_BOOL* value);
  HRESULT putFlag(DWORD id, VARIANT_BOOL value);
  HRESULT getText(DWORD id, BSTR* text);
  HRESULT putText(DWORD id, BSTR text);
  // A component service by slot, with a reference.
  HRESULT componentService(LONG slot, REFIID iid, void** service);
  HRESULT wholeRange(IDispatch** range);
  // Fields (or hyperlinks) of the main story from the fields component.
  HRESULT fieldCollection(bool links, IDispatch** out);
  HRESULT noteCollection(bool endnotes, IDispatch** notes);
  HRESULT mainRange(IDispatch** range);
  // The window the shell shows as active when it is one of this document's,
  // else the document's first window; null without windows.
  document::QWindow* activeWindow();
  IQVynApplication* objectModelApplication();

  document::QVynDocument* m_doc;  // invariant 1
  QDocuments* m_collection;       // not counted; null once dropped
  platform::ComPtr<IDispatch> m_template;  // invariant 2
};

// The type information of _Document (for the faces' IDispatch).
TypeInfoHolder& documentTypeInfo();

}  // namespace vyn::documents
