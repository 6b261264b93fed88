#include "writer/transfer/import/style_sheet_handlers.h"

namespace vynimport {

StyleSheetHandlers::StyleSheetHandlers() {
  styles.addChild(0x02000005, &spanStyle);
  styles.addChild(0x02000006, &paragraphStyle);
  styles.addChild(0x02000007, &fonts);
  styles.addChild(0x02000008, &lists);
  fonts.addChild(0x010C0000, &font);
  lists.addChild(0x03070001, &list);
}

void StyleSheetHandlers::reset(ReaderState* state) {
  services.release();
  for (ElementNode* node : std::initializer_list<ElementNode*>{&styles, &spanStyle, &paragraphStyle, &fonts, &font,
                                                               &lists, &list, &level})
    node->reset(state);
}

}  // namespace vynimport
