#pragma once

// LineBuilder: the queue through which a line formatter pulls a paragraph's
// content. The render iterator renders into it (IQContentSink); its embedded
// text itemizer hands text back as segments (IQSegmentSink); the formatter
// takes items, gives characters back and seeks.

#include <map>
#include <vector>

#include "content_items.h"
#include "text_itemizer.h"

namespace textengine {

// Paragraph attribute ids read into the paragraph format.
namespace para {
inline constexpr DWORD kLeftIndent = 0xE0000008;
inline constexpr DWORD kLineSpacing = 0xE0000009;
inline constexpr DWORD kSpaceBefore = 0xE000000A;
inline constexpr DWORD kSpaceAfter = 0xE000000B;
inline constexpr DWORD kAlignment = 0xE000000C;
inline constexpr DWORD kSpaceFarEastDigit = 0xE0000010;
inline constexpr DWORD kSpaceFarEastAlpha = 0xE0000011;
inline constexpr DWORD kRightIndent = 0xE0000014;
inline constexpr DWORD kWidowControl = 0xE0000015;
inline constexpr DWORD kKeepWithNext = 0xE0000016;
inline constexpr DWORD kKeepTogether = 0xE0000017;
inline constexpr DWORD kPageBreakBefore = 0xE0000018;
inline constexpr DWORD kFirstLineIndent = 0xE0000019;
inline constexpr DWORD kBaseLineAlignment = 0xE000001B;
inline constexpr DWORD kWordWrap = 0xE000001E;
inline constexpr DWORD kHangingPunctuation = 0xE000001F;
inline constexpr DWORD kFarEastLineBreakControl = 0xE0000021;
inline constexpr DWORD kFlag25 = 0xE0000024;
}  // namespace para

void BuildParagraphFormat(QAttrBag* attributes, ParagraphFormat* out);

class LineBuilder final : public IQContentSink, public IQSegmentSink, public IQLineObjectSink {
 public:
  LineBuilder();
  ~LineBuilder();

  // IUnknown (shared by both faces)
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG STDMETHODCALLTYPE Release() override;

  // IQContentSink
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR* text, LONG count, QAttrBag* attributes) override;
  HRESULT STDMETHODCALLTYPE AddSpan(LONG count) override;
  HRESULT STDMETHODCALLTYPE AddPlacedObject(QAttrBag* attributes, IUnknown* object, const LONG* placement) override;
  HRESULT STDMETHODCALLTYPE AddInlineObject(QAttrBag* attributes, IUnknown* object, LONG ascent) override;
  HRESULT STDMETHODCALLTYPE AddNestedContent(LONG type, LONG count, IUnknown* content) override;
  HRESULT STDMETHODCALLTYPE GetFormatter(IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE PushStateBits(LONG bits) override;
  HRESULT STDMETHODCALLTYPE PopStateBits(LONG bits) override;
  HRESULT STDMETHODCALLTYPE Reserved(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }

  // IQLineObjectSink
  HRESULT STDMETHODCALLTYPE InsertObject(QAttrBag* bag, IUnknown* object, LONG height, WCHAR follower) override;

  // IQSegmentSink
  HRESULT STDMETHODCALLTYPE AddTextSegment(WCHAR* text, LONG count, QAttrBag* attributes, LONG code,
                                           LONG* metricValues, CharMetrics* metrics, LONG stateBits) override;
  HRESULT STDMETHODCALLTYPE AddSpecialChar(WCHAR character, QAttrBag* attributes, LONG width, LONG* metricValues,
                                           LONG stateBits) override;
  HRESULT STDMETHODCALLTYPE AddOtherSpecialChar(LONG flag, QAttrBag* attributes, LONG* metricValues,
                                                CharMetrics* metrics, LONG stateBits) override;
  HRESULT STDMETHODCALLTYPE AddSpanSegment(LONG count, QAttrBag* attributes, LONG stateBits) override;

  // For the formatter.
  void AttachSources(IQRenderIterator* source, IUnknown* formatter, IQRunAdjuster* calculator, LONG start,
                     IQPapxInterpreter* interpreter);
  void RestartAt(LONG position);
  void SetCounting(bool on) { m_counting = on; }
  bool IsCounting() const { return m_counting; }
  // 0 with the next item, 1 when the flow has no more content.
  LONG TakeNextItem(LONG* kind, ItemPayload* payload, bool* counted, QAttrBag** paragraphAttributes);
  void GiveBackChars(LONG count, LONG* flag, QAttrBag** paragraphAttributes);
  void SeekToPosition(LONG position, bool cut);
  // The character attributes that apply to an item, with a reference, or null.
  QAttrBag* GetItemAttributes(LONG kind, const ItemPayload* payload);

  // Drops the text the itemizer still holds back into the queue.
  void FlushItems() { m_itemizer.FlushItems(true); }
  // Frees the queued items and starts reading from the queue's start.
  void DiscardQueue() {
    FreeItems();
    m_readIndex = 0;
  }
  void SetLookingAhead(bool on) { m_lookingAhead = on; }
  // Marks the item taken last as wholly consumed, so that giving characters
  // back counts from its end.
  void MarkTakenConsumed() {
    if (m_readIndex > 0 && m_readIndex <= m_items.size()) {
      ContentItem* item = m_items[m_readIndex - 1];
      item->consumed = item->countedLength;
    }
  }
  // The n-th queued item after the read position, without taking it.
  bool PeekItem(size_t n, LONG* kind, ItemPayload* payload) const {
    size_t at = m_readIndex + n;
    if (at >= m_items.size()) return false;
    *kind = m_items[at]->kind;
    *payload = *m_items[at]->payload;
    return true;
  }

  LONG StateBits() const { return m_stateBits; }
  const TextItemizer& Itemizer() const { return m_itemizer; }
  const ParagraphFormat& Format() const { return m_format; }
  QAttrBag* ParagraphAttributes() const { return m_paragraph; }
  size_t ReadIndex() const { return m_readIndex; }
  const std::vector<ContentItem*>& Items() const { return m_items; }
  LONG StartPosition() const { return m_start; }

 private:
  void FetchParagraph();
  void Append(ContentItem* item);
  void FreeItems();
  ContentItem* MakeSpecial(WCHAR character, QAttrBag* attributes, LONG width, const LONG* metricValues,
                           LONG stateBits);

  LONG m_count = 1;
  IQRenderIterator* m_source = nullptr;
  IUnknown* m_formatter = nullptr;  // not counted
  bool m_counting = true;
  bool m_lookingAhead = false;
  LONG m_start = 0;
  LONG m_stateBits = 0;
  TextItemizer m_itemizer;
  ParagraphFormat m_format{};
  std::vector<ContentItem*> m_items;
  size_t m_readIndex = 0;
  QAttrBag* m_paragraph = nullptr;
  IQPapxInterpreter* m_interpreter = nullptr;
  IQRunAdjuster* m_calculator = nullptr;
  bool m_needsFormat = false;
  ContentItem* m_pendingParent = nullptr;
  std::map<LONG, LONG> m_bitCounts;
};

}  // namespace textengine
