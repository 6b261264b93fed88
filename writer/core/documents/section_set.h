#pragma once

// The section set behind a document's PageSetup: an attribute source over
// every section of the document.
//  - GetAttrs answers the first section's properties combined with those of
//    each further section whose kind (0xE0000006, read along the bag's
//    based-on chain) is not 2: a value that differs between them is absent
//    and marked mixed. Nothing is cached.
//  - ApplyAttrs writes the bag to every section in order and answers the
//    last section's result.
//  - CopyAttrs and TransformAttrs answer E_NOTIMPL.
// The set holds one reference on the document's sections list.

#include "writer/core.h"
#include "writer/formatting.h"

namespace vyn::documents {

// The section kind whose properties take no part in the combined bag.
inline constexpr DWORD kSectionSetKind = 0xE0000006;

// A new section set over sections with one reference.
HRESULT CreateSectionSet(IQVynSections* sections, IQAttrSource** set);

}  // namespace vyn::documents
