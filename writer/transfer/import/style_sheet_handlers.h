#pragma once

// The style sheet's element handlers ("office:styles" and below): the shape
// of the tree that the style, font and list readers fill. The main reader and
// the import target's formatting-only tree each hold one set, working on
// their own id maps.
//
// TODO: the style, font and list readers themselves (styles found or created
// in the document's style sheet, fonts in its font table, lists in its list
// table, each entered in the id maps); until then these elements are accepted
// and read nothing.

#include "writer/transfer/import/element_node.h"

namespace vynimport {

struct StyleSheetHandlers {
  StyleSheetHandlers();
  StyleSheetHandlers(const StyleSheetHandlers&) = delete;
  StyleSheetHandlers& operator=(const StyleSheetHandlers&) = delete;
  void reset(ReaderState* state);

  PlainNode styles, spanStyle, paragraphStyle, fonts, font, lists, list, level;
};

}  // namespace vynimport
