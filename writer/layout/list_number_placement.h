#pragma once

// Placing a paragraph's list number: the numbering service's level
// information, the number's bags and text, the inline object (text number or
// picture bullet) and its insertion into the line being built.

#include <memory>

#include "writer/layout/list_numbers.h"

namespace vynlayout {

// Lays a number's text out as one line of the line engine: source is a
// simple read iterator over the text, host a child of the line's render
// host. A null page with S_OK means nothing was laid out.
using NumberPageFactory = HRESULT (*)(IQTextReader* source, IQRenderHost* host, LONG layoutWidth,
                                      std::unique_ptr<NumberPage>* out);
// Installs the page maker of text numbers (null: text numbers are not
// placed, E_NOTIMPL). Returns the previous one.
NumberPageFactory setNumberPageFactory(NumberPageFactory factory);

// Places the list number of the paragraph whose bag is paragraphBag and
// whose end is paragraphEnd; cursor is a reader of the document (cloned, not
// moved). 1 when the paragraph is in no list or has no entry in its list;
// the numbering service's failure as it is; otherwise Place's answer.
HRESULT placeListNumber(IQTextReader* cursor, QAttrBag* paragraphBag, LONG paragraphEnd,
                        ListNumberContext* context);

// The list number object itself, over a level of the records (borrowed for
// the object's life), the number's character bag and the paragraph bag
// (both referenced) and the number text (copied; may be null).
HRESULT createListNumber(const ListLevelRecord* level, QAttrBag* numberBag, QAttrBag* paragraphBag,
                         const WCHAR* text, IQListNumber** out);

}  // namespace vynlayout
