#pragma once

// Filling a new document: InitDocument and its steps.

#include "writer/core/document/vyn_document.h"

namespace vyn::document {

// Document attribute ids.
inline constexpr DWORD kAttrDefaultTab = 0xE0020001;
inline constexpr DWORD kAttrGridDistanceHorizontal = 0xE002000C;
inline constexpr DWORD kAttrGridDistanceVertical = 0xE002000D;
inline constexpr DWORD kAttrGridOriginHorizontal = 0xE002000E;
inline constexpr DWORD kAttrGridOriginVertical = 0xE002000F;
inline constexpr DWORD kAttrLanguage = 0xE0020018;
inline constexpr DWORD kAttrNoLineBreakBefore = 0xF002001A;
inline constexpr DWORD kAttrNoLineBreakAfter = 0xF002001B;
// Application options read through the document's set.
inline constexpr DWORD kOptionSnapToGrid = 0xE0010027;
inline constexpr DWORD kOptionUserName = 0xF0010017;
// The document's undo limit.
inline constexpr LONG kUndoLimit = 30;

// The characters that may not begin a line and those that may not end one.
extern const char16_t kNoLineBreakBefore[];
extern const char16_t kNoLineBreakAfter[];

// Creates every part of the document in order; a failing step's code ends
// it and leaves the parts made so far (Terminate releases them). The
// template path is accepted and not used.
HRESULT InitDocument(QVynDocument* document, IUnknown* owner, IQVynApp* application, const WCHAR* templatePath);

// Ends every load: the style watcher, an empty committed transaction that
// forgets the history, the change recorder; clears the modified flag.
// Answers the style watcher's creation.
HRESULT FinishDocumentLoad(QVynDocument* document);

// The normal template's style sheet becomes the document's base sheet; its
// numbered paragraph and list styles give their list templates (copied once
// each) to the document's styles of the same names. Answers the base sheet's
// binding; E_FAIL without a normal template.
HRESULT BindNormalTemplateStyles(QVynDocument* document);
// The application's macro link registers the document under its name, or
// drops it; S_FALSE when the application has no macro link.
HRESULT LinkDocumentMacroProject(QVynDocument* document);
HRESULT UnlinkDocumentMacroProject(QVynDocument* document);

HRESULT CreateDocumentStore(QVynDocument* document);
HRESULT AddDefaultFonts(QVynDocument* document);
HRESULT InitDocumentProperties(QVynDocument* document);
HRESULT CopyGridOptions(QVynDocument* document);
HRESULT OfferUserName(QVynDocument* document);

}  // namespace vyn::document
