#pragma once

// The context menus of a document view: which named popup menu fits the
// selection and its story, and popping it up at a point (view coordinates)
// or, without a point, just below the caret line.

#include <string>

#include "writer/ui/view_binding.h"

// Fills name with the fitting menu's name (empty when none fits, as for
// drawing-object selections). A failure reading the selection's owner,
// kind, span or story is returned with the name empty.
HRESULT ChooseContextMenu(IQVynDocument* document, IQVynSelection* selection, std::u16string* name);

// The command bar of the name, popped up at the point (view coordinates) or,
// with a null point, where the shell places it (the mouse). The result of
// the bar's ShowPopup, or the failure reaching it.
HRESULT ShowNamedPopup(IQView* view, const std::u16string& name, const POINT* point);

// Chooses the menu for the view's selection and shows it at the point, or
// below the caret when point is null.
HRESULT ShowContextMenu(const ViewBinding& view, const POINT* point);
