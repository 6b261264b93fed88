#pragma once

// Bringing content into an initialised document: LoadDocumentFile with its
// messages to the user, and ImportTemplate.

#include "writer/core/document/document_init.h"

namespace vyn::document {

// The message box flags: Yes/No with the warning icon, OK with it.
inline constexpr UINT kAskFlags = 52;
inline constexpr UINT kWarnFlags = 48;
inline constexpr LONG kOpenFailedError = 3010;

// 0 on success, 1 when the user declined or cancelled (the document is shut
// down), a failure code otherwise (the document is shut down and the
// automation error 3010 raised).
HRESULT LoadDocumentFile(QVynDocument* document, VARIANT_BOOL readOnly, const OLECHAR* converter,
                         const OLECHAR* fileName);
// RecentFiles.Add of the application's automation object with the file
// name and ReadOnly false; the load does not judge the answer.
HRESULT AddToRecentFiles(QVynDocument* document, const OLECHAR* fileName);
// A new document from a template: read-only import (any failure gives
// 0xFFF10007), untitled name, then the end of the load.
HRESULT ImportTemplate(QVynDocument* document, const OLECHAR* templatePath, BOOL newTemplate, LONG counter);

}  // namespace vyn::document
