#pragma once

// The built-in templates of the four list galleries, built from fixed
// tables: seven one-level bullet templates, seven one-level number
// templates, seven nine-level outline templates, none for the custom gallery.

#include "writer/list_levels.h"

namespace vyn {

inline constexpr LONG kGalleryTemplateCount = 7;

// The built-in templates of galleryType as a new collection (empty for 4).
HRESULT BuildGalleryTemplates(IDispatch* parent, IQVynApplication* application, LONG galleryType,
                              ListTemplates** out);
// Fills one level of built-in template t (0-based) at level l (0-based).
HRESULT BuildGalleryLevel(IQVynApplication* application, LONG galleryType, LONG t, LONG l, ListLevelRecord* out);

}  // namespace vyn
