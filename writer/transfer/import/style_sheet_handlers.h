#pragma once

// The style sheet's element handlers ("office:styles" and below): fonts,
// character and paragraph styles, lists and their levels (style_readers.h).
// The main reader and the import target's formatting-only tree each hold one
// set, working on their own id maps.

#include "writer/transfer/import/style_readers.h"

namespace vynimport {

struct StyleSheetHandlers {
  StyleSheetHandlers();
  StyleSheetHandlers(const StyleSheetHandlers&) = delete;
  StyleSheetHandlers& operator=(const StyleSheetHandlers&) = delete;
  // Also lets go of the document services of the last transfer.
  void reset(ReaderState* state);

  DocumentServices services;
  StylesHandler styles;
  StyleHandler spanStyle{&services, false};
  StyleHandler paragraphStyle{&services, true};
  PlainNode fonts;
  FontHandler font{&services};
  PlainNode lists;
  LevelHandler level;
  ListHandler list{&services, &level};
};

}  // namespace vynimport
