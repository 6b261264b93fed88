#pragma once

// The breaks collection of a laid-out page.

#include "writer/pages.h"

namespace vyn {

// page: the Page automation object (the parent); pageIndex: the page's
// 1-based index.
HRESULT CreateApiBreaks(IQVynApplication* application, IDispatch* page, IQVynApplication* itemApplication,
                        IQVynPageLayout* layout, LONG pageIndex, IDispatch** out);
HRESULT CreateApiBreak(IDispatch* parent, IQVynApplication* application, IDispatch* range, LONG pageIndex,
                       Break** out);

}  // namespace vyn
