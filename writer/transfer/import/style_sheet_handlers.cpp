#include "writer/transfer/import/style_sheet_handlers.h"

namespace vynimport {

StyleSheetHandlers::StyleSheetHandlers() {
  styles.addChild(0x02000005, &spanStyle);
  styles.addChild(0x02000006, &paragraphStyle);
  styles.addChild(0x02000007, &fonts);
  styles.addChild(0x02000008, &lists);
  fonts.addChild(0x010C0000, &font);
  lists.addChild(0x03070001, &list);
  list.addChild(0x03070002, &level);
}

void StyleSheetHandlers::reset(ReaderState* state) {
  for (PlainNode* node : {&styles, &spanStyle, &paragraphStyle, &fonts, &font, &lists, &list, &level})
    node->reset(state);
}

}  // namespace vynimport
