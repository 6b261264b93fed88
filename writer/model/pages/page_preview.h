#pragma once

// The page preview of a page setup: reads the section bag once and draws
// with integer rectangles and lines through the graphics device layer.

#include "writer/pages.h"

namespace vyn {

struct PreviewOptions {
  LONG width = 0;   // the preview box in pixels
  LONG height = 0;
  bool hatchGutter = false;
  bool separators = false;
  bool denseLines = false;
};

// Draws what the source's merged bag allows; columns come from setup's
// TextColumns. Stops early (leaving what was drawn) at an unusable device, a
// missing bag or an undefined value.
void drawPagePreview(PageSetup* setup, IQAttrSource* source, HDC hdc, const PreviewOptions& options);

}  // namespace vyn
