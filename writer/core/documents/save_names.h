#pragma once

// The file name proposed when a document without a file is saved: the first
// paragraph of its main story that holds more than one character, with path
// separators and control characters left out, cut to 130 characters. Text
// typed into a document can therefore never steer the save into another
// folder.

#include <string>
#include <string_view>

#include "writer/core/document/vyn_document.h"

namespace vyn::documents {

inline constexpr size_t kProposedNameLength = 130;

// storyText: paragraphs ended by code 13.
std::u16string ProposedFileName(std::u16string_view storyText);
// The same over the document's main story; empty when it cannot be read.
std::u16string ProposedFileName(document::QVynDocument* document);

}  // namespace vyn::documents
