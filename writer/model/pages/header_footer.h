#pragma once

// The header and footer automation objects of a section.

#include "writer/pages.h"

namespace vyn {

// The items' parent is document's automation parent passed as parent; set
// is the section's header/footer set; section the automation Section.
HRESULT CreateApiHeaders(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQVynHeaderFooterSet* set, IDispatch* section, IDispatch** out);
HRESULT CreateApiFooters(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                         IQVynHeaderFooterSet* set, IDispatch* section, IDispatch** out);
// kind 0 to 5 (primary, even-page, first-page headers, then the footers).
HRESULT CreateApiHeaderFooter(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                              IDispatch* section, LONG kind, HeaderFooter** out);

// The story a section bag's story attribute holds (a counted reference);
// null for none or for a story that no longer reads (its text was deleted).
IQVynStory* storyOfValue(AttrValue value);

}  // namespace vyn
