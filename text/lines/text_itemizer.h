#pragma once

// TextItemizer: cuts the text of a paragraph into items of one script class
// (and one item per tab, break, paragraph end and space), applies the
// capitals modes, has every item measured and handed on to a segment sink,
// always holding the last item back until its successor is known.

#include <vector>

#include "text/lines.h"

namespace textengine {

// Item kinds (the item's kind field).
enum ItemKind : LONG {
  kItemAscii = 0,
  kItemEastAsian = 1,
  kItemOther = 2,
  kItemAmbiguous = 3,
  kItemBreakChar = 0x1000,
  kItemTab = 0x1100,
  kItemLineBreak = 0x1200,
  kItemParagraphEnd = 0x1300,
  kItemSpace = 0x1400,
  kItemSpan = 0x3000,
};

// Character attribute indexes read by the itemizer (full ids).
inline constexpr DWORD kAttrCapsMode = 0xE0000018;       // index 24
inline constexpr DWORD kAttrAmbiguousWide = 0xE000002C;  // index 44

// The script class of a character: 0 ASCII, 1 East Asian, 2 and 5 other
// scripts, 3 ambiguous; -1 after the last block.
int ScriptClassOf(WCHAR ch);

// Text copies and metric arrays handed to a segment sink come from malloc;
// the sink frees them with free.
class TextItemizer {
 public:
  static constexpr LONG kChunk = 255;

  TextItemizer() = default;
  ~TextItemizer();
  TextItemizer(const TextItemizer&) = delete;
  TextItemizer& operator=(const TextItemizer&) = delete;

  void SetItemTargets(IQSegmentSink* output, IQRunAdjuster* sink, const ParagraphFormat* context);
  LONG AddText(const WCHAR* text, LONG count, QAttrBag* properties);
  LONG AddSpanItem(LONG length);
  LONG FlushItems(bool force);
  LONG SetItemFlags(LONG bits) {
    m_flags |= bits;
    return 0;
  }
  LONG ClearItemFlags(LONG bits) {
    m_flags &= ~bits;
    return 0;
  }
  LONG Flags() const { return m_flags; }
  size_t WaitingItems() const { return m_items.size(); }
  const TextItem& Item(size_t i) const { return m_items[i]; }
  // Drops every waiting item without handing it out.
  void Discard();

 private:
  LONG CutChunk(const WCHAR* text, LONG count, QAttrBag* properties);
  void CloseRun(const WCHAR* text, LONG count, LONG kind, QAttrBag* properties, LONG& made);
  void MakeItem(const WCHAR* text, LONG count, LONG kind, QAttrBag* properties, bool upper, LONG& made);
  void HandOut(TextItem& item);
  void Leave(TextItem& item, bool handedToSink);

  std::vector<TextItem> m_items;
  TextItem m_scratch[kChunk]{};
  IQSegmentSink* m_output = nullptr;
  IQRunAdjuster* m_sink = nullptr;
  const ParagraphFormat* m_context = nullptr;
  LONG m_flags = 0;
  LONG m_capsMode = -1;  // read once per chunk
};

}  // namespace textengine
