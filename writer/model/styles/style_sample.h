#pragma once

// The one-line sample of a style (its name in its font) and the listener
// behind a Style object's live preview.

#include <string>

#include "graphics/qgdi.h"
#include "office/font_table.h"
#include "office/style_sheet.h"
#include "text/store.h"
#include "writer/core.h"
#include "writer/formatting.h"

namespace vyn {

struct StyleSample {
  std::u16string text;
  QAttrBag* paragraph = nullptr;  // a paragraph style's flattened paragraph attributes
  QAttrBag* character = nullptr;  // the style's effective character attributes, or null
  IQStyleSheet* sheet = nullptr;
  IQFontTable* fonts = nullptr;  // names the font indices; may be null
};

// What a sample is drawn with, as read from the attributes.
struct StyleSampleLook {
  std::u16string face;
  float points = 10.0f;  // at most 16
  INT fontStyle = 0;     // 1 bold, 2 italic, 4 underline, 8 strikethrough
  ARGB colour = 0;
  GpStringAlignment alignment = StringAlignmentNear;
};

// Reads the look: character attributes (else style 65's own bag, else an
// empty character bag) give face, size, style bits and colour; a paragraph
// alignment of 2 centres, 3 draws at the far edge. A stored colour
// reference (automatic) draws black.
StyleSampleLook ReadStyleSampleLook(const StyleSample& sample);

// Draws the text in the rectangle on dc; S_OK also when no paint device
// can be made on dc (nothing is drawn).
HRESULT DrawStyleSampleText(const StyleSample& sample, HDC dc, LONG x, LONG y, LONG width, LONG height);

// Listens to the document's edit state (interest bit 8) while a preview
// runs and repaints the style's sample through its IQVynStyle face.
class PreviewListener : public IQTextEditListener {
 public:
  virtual HRESULT draw(HDC dc, const RECT& rect) = 0;
  // Unregisters from the document's event hub.
  virtual void stop() = 0;
  // Whether the document changed since the last draw.
  virtual bool stale() const = 0;

 protected:
  ~PreviewListener() = default;
};

// A listener bound to style (not referenced: the Style object owns the
// listener); null when it cannot be made.
PreviewListener* CreatePreviewListener(IQVynDocument* document, IQVynStyle* style);

}  // namespace vyn
