#pragma once

// The TabStops collection and TabStop objects: views over paragraph
// attribute 15 of an attribute source. They read the list at every call,
// change a private copy and apply the copy as a whole, so a stored list is
// never changed in place.
//
// Unlike the list format's first form, the list stays ascending: a full list
// refuses Add with error 1002, and a TabStop whose position is put moves to
// its ascending place and then stands for its new index.

#include "writer/core.h"
#include "writer/formatting.h"

namespace vyn {

// E_INVALIDARG when parent, application, source or out is null. The document
// may be null (no undo steps, default interval 500 twips).
HRESULT CreateApiTabStops(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                          IQAttrSource* source, TabStops** out);
HRESULT CreateApiTabStop(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQAttrSource* source, LONG index, TabStop** out);

}  // namespace vyn
