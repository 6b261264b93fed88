#pragma once

// Content items (the line builder's queue entries) with their pooled
// payloads, and the glyph runs that finished lines are made of.

#include <vector>

#include "text/lines.h"

namespace textengine {

// Accounting units of the module's run-memory counter.
inline constexpr LONG kPayloadBytes = 88;
inline constexpr LONG kRunMetricsBytes = 12;
inline constexpr LONG kExtraValueBytes = 4;

enum ContentKind : LONG {
  kContentText = 1,
  kContentSpan = 2,
  kContentInlineObject = 3,
  kContentPlacedObject = 4,
  kContentNested = 5,
  kContentSpecial = 6,
  kContentEndMark = 7,
};

// One record for every kind; the fields a kind does not use stay zero.
// Copying it is the "payload copy" the queue hands out.
struct ItemPayload {
  LONG code;                 // RunCode (text, special)
  LONG count;                // text characters, span or nested length, end-mark count
  WCHAR* text;               // text: owned (malloc)
  CharMetrics* metrics;      // text: owned (malloc), one per character
  QAttrBag* attributes;      // character attributes (not counted by the payload)
  IUnknown* object;          // inline/placed object or nested content: counted
  LONG metricValues[3];      // height values, reversed from the itemizer's order
  LONG width;                // special character
  WCHAR character;           // special character
  uint16_t tabAlignment;     // tab: set when a stop resolves it
  LONG height, descent, ascent;  // inline object
  LONG placement[19];        // placed object
  LONG contentType;          // nested content
  LONG stateBits;
};

struct ContentItem;

struct ChildList {
  std::vector<ContentItem*> items;
  size_t readIndex = 0;
};

struct ContentItem {
  ItemPayload* payload;
  LONG kind;
  LONG length;
  LONG countedLength;
  LONG consumed;
  LONG secondSkip;
  QAttrBag* paragraphAttributes;  // counted
  IUnknown* extra;                // counted
  ContentItem* nested;            // span only
  QAttrBag* characterAttributes;  // counted
  ChildList* children;
};

// A zeroed item with a payload from the pool; the caller fills it.
ContentItem* NewContentItem(LONG kind, LONG length, bool counting);
// Frees children first, then the payload's resources by kind, the references
// and the item; the payload goes back to the pool.
void FreeContentItem(ContentItem* item);
void AttachChild(ContentItem* parent, ContentItem* child);
// 0 with the next unread child, 1 when there is none.
LONG TakeNextChild(ContentItem* parent, ContentItem** out);
void SetItemLength(ContentItem* item, LONG length);
// Payloads held by the pool's free list (for tests).
size_t PooledPayloads();

// ---- Glyph runs -----------------------------------------------------------

class GlyphRun {
 public:
  GlyphRun(LONG code, LONG counted, LONG positions, QAttrBag* attributes, const LONG* runMetrics, LONG stateBits);
  virtual ~GlyphRun();
  GlyphRun(const GlyphRun&) = delete;
  GlyphRun& operator=(const GlyphRun&) = delete;
  virtual LONG GetWidth() const = 0;
  // One advance per position, or null.
  virtual const LONG* GetAdvances() const = 0;
  // The run's per-run value, made on first use.
  LONG& Extra();

  LONG code;
  LONG counted;
  LONG positions;
  QAttrBag* attributes;
  LONG* runMetrics = nullptr;  // height, descent, ascent (object order)
  LONG* extra = nullptr;
  LONG stateBits;
};

class TextRun final : public GlyphRun {
 public:
  // Copies the text; advances and offsets (either may be null) too.
  TextRun(LONG code, LONG counted, LONG positions, QAttrBag* attributes, const LONG* runMetrics, LONG stateBits,
          const LONG* offsets, const WCHAR* text, const LONG* advances);
  ~TextRun() override;
  LONG GetWidth() const override;
  const LONG* GetAdvances() const override { return advances; }
  // Shrinks the run to its first n positions.
  void Truncate(LONG n);

  LONG* offsets = nullptr;
  WCHAR* text = nullptr;
  LONG* advances = nullptr;
  LONG allocated;  // positions the arrays were counted for
};

class SpecialCharRun final : public GlyphRun {
 public:
  SpecialCharRun(LONG code, LONG counted, QAttrBag* attributes, const LONG* runMetrics, LONG stateBits, LONG width,
                 WCHAR character, uint16_t tabAlignment = 0);
  LONG GetWidth() const override { return width; }
  const LONG* GetAdvances() const override { return &width; }
  LONG width;
  WCHAR character;
  uint16_t tabAlignment;
};

class ObjectRun final : public GlyphRun {
 public:
  ObjectRun(LONG counted, QAttrBag* attributes, const LONG* runMetrics, LONG stateBits, IUnknown* object,
            LONG width);
  ~ObjectRun() override;
  LONG GetWidth() const override { return width; }
  const LONG* GetAdvances() const override { return &width; }
  IUnknown* object;
  LONG width;
};

class SpanRun final : public GlyphRun {
 public:
  SpanRun(LONG counted, QAttrBag* attributes, LONG stateBits)
      : GlyphRun(kRunSpan, counted, 0, attributes, nullptr, stateBits) {}
  LONG GetWidth() const override { return 0; }
  const LONG* GetAdvances() const override { return nullptr; }
};

class EndMarkRun final : public GlyphRun {
 public:
  explicit EndMarkRun(LONG counted) : GlyphRun(kRunEndMark, counted, 0, nullptr, nullptr, 0) {}
  LONG GetWidth() const override { return 0; }
  const LONG* GetAdvances() const override { return nullptr; }
};

}  // namespace textengine
