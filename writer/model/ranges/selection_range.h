#pragma once

// QVynSelectionRange: the range of a selection shown in a view. It is a
// QVynRange whose changes are reported to the owning selection and to the
// view, whose character, word, line and paragraph moves go through the
// view's page layout, and whose edits drop the selection's caret location.
//
// Guarantees:
//  1. The reported start and length describe the extent last announced to
//     the owner; a change that leaves Start and End as they were announces
//     nothing.
//  2. The layout-move flag is set only right after a move made through the
//     view's layout, when the owner's caret location already describes the
//     range; the next report consumes it.
//  3. The owner is not referenced: it outlives its ranges.

#include "writer/model/ranges/api_range.h"

namespace vyn {

// The render engine's character iterator over the document text as laid out.
struct IQCharIterator : IUnknown {
  // Non-zero when pos lies outside the iterator's span.
  virtual LONG STDMETHODCALLTYPE Seek(LONG pos) = 0;
  virtual BOOL STDMETHODCALLTYPE IsAtEnd() = 0;
  virtual BOOL STDMETHODCALLTYPE IsAtStart() = 0;
  // unit 0 character, 1 layout line, 2 paragraph; non-zero when it cannot move.
  virtual LONG STDMETHODCALLTYPE Next(LONG unit) = 0;
  virtual LONG STDMETHODCALLTYPE Prev(LONG unit) = 0;
  // Reads at the current position without moving; non-zero on failure.
  virtual LONG STDMETHODCALLTYPE Read(WCHAR* buffer, LONG count, LONG* read) = 0;
  // The characters of the current line that lie in the iterator's span,
  // from the current position on; valid until the iterator moves.
  virtual HRESULT STDMETHODCALLTYPE GetLineText(const WCHAR** text, LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* pos) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IQCharIterator** iterator) = 0;

 protected:
  ~IQCharIterator() = default;
};

inline constexpr IID IID_IQRenderEngine = {0x4A08E5F9, 0x35B2, 0x4838, {0xB7, 0x30, 0x9F, 0x37, 0x22, 0x1E, 0x82, 0x24}};

struct IQRenderEngine : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTextSource(IUnknown* host) = 0;
  // E_FAIL and null when no page holds pos.
  virtual HRESULT STDMETHODCALLTYPE CreateCharIterator(const TxSpan* span, LONG pos, IQCharIterator** iterator) = 0;

 protected:
  ~IQRenderEngine() = default;
};

// Where the view shows a position. The view fills it (LocatePosition) and
// moves it by motion codes.
struct CaretLocation {
  LONG pageKey = -1;
  LONG position = -1;
  LONG layoutWord = 0;
  LONG flags = 0;  // 4096 an ordinary position, 8192 the start of its story
  LONG x = 0;
  LONG y = 0;
  LONG lineStart = 0;
  LONG lineLength = 0;
};

inline constexpr LONG kLocateOrdinary = 4096;
inline constexpr LONG kLocateStoryStart = 8192;

// Motion codes of MoveCaretLocation.
enum CaretMotion : LONG {
  kPreviousCharacter = 0,
  kNextCharacter = 1,
  kPreviousLine = 2,
  kNextLine = 3,
  kLineStart = 4,
  kLineEnd = 5,
  kWordStart = 6,
  kWordEnd = 7,
  kPreviousParagraph = 8,
  kNextParagraph = 9,
};

// What counting needs of a view: its render engine and its pages.
class StatisticsView {
 public:
  // The first character position of a page (0-based); a failure past the
  // last page.
  virtual HRESULT getPageStart(LONG page, LONG* pos) = 0;
  virtual HRESULT renderEngine(IQRenderEngine** engine) = 0;

 protected:
  ~StatisticsView() = default;
};

// The view as a selection range uses it.
class SelectionView : public StatisticsView {
 public:
  virtual bool isActiveView() = 0;
  virtual bool isLayoutMode4() = 0;
  // The layout engine's IsBusy: a layout pass is pending.
  virtual bool layoutBusy() = 0;
  // Raises the pending update level to at least level (1 caret only, 2).
  virtual void raiseUpdateLevel(LONG level) = 0;
  // The page object brings the page display up to date.
  virtual void updatePages() = 0;
  // 0 when located.
  virtual LONG locatePosition(LONG pos, LONG flags, LONG pageKey, CaretLocation* location) = 0;
  virtual HRESULT moveCaretLocation(CaretLocation* location, LONG motion) = 0;

 protected:
  ~SelectionView() = default;
};

class QVynSelectionRange;

// The Selection that owns a selection range.
class SelectionRangeOwner {
 public:
  // The cached caret location, or null.
  virtual const CaretLocation* caretLocation() = 0;
  // Stores a copy, or drops the cache with null.
  virtual void setCaretLocation(const CaretLocation* location) = 0;
  virtual void invalidateSelectionKind() = 0;
  // One of the owner's ranges was emptied by a deletion.
  virtual void rangeCollapsed(QVynSelectionRange* range) = 0;
  virtual void rangeChanged(QVynSelectionRange* range, LONG start, LONG length) = 0;
  virtual SelectionView* view() = 0;
  // The selection's extent as its automation face reports it.
  virtual HRESULT selectionExtent(LONG* start, LONG* end, BOOL* startIsActive) = 0;
  virtual HRESULT setRange(LONG start, LONG end) = 0;
  virtual LONG caretPageKey() = 0;

 protected:
  ~SelectionRangeOwner() = default;
};

class QVynSelectionRange final : public QVynRange {
 public:
  static HRESULT create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                        LONG end, SelectionRangeOwner* owner, QVynSelectionRange** range);

  void OnRangeChanged(LONG oldStart, LONG oldEnd, BOOL storyChanged) override;
  HRESULT STDMETHODCALLTYPE put_Case(LONG code) override;
  HRESULT STDMETHODCALLTYPE GetUnitSpan(LONG pos, LONG unit, LONG* start, LONG* end) override;
  LONG STDMETHODCALLTYPE MoveByUnits(LONG pos, LONG unit, LONG* count, LONG arg) override;
  IDispatch* STDMETHODCALLTYPE GetSectionStartRange() override;

  // Home and End: unit 5 (line) or 6 (story).
  HRESULT MoveToLineOrStoryEdge(BOOL toStart, LONG unit, LONG extend, LONG* moved);
  // Appends the active end and the anchor, 32-bit little-endian each.
  void SaveEnds(std::vector<BYTE>& buffer) const;

  LONG reportedStart() const { return m_reportedStart; }
  LONG reportedLength() const { return m_reportedLength; }
  bool layoutMoveFlag() const { return m_layoutMove != 0; }

 private:
  QVynSelectionRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                     SelectionRangeOwner* owner)
      : QVynRange(parent, application, document), m_owner(owner) {}
  const char* const* classNames() const override;
  void consumeLayoutMove();
  void beforeEdit(LONG position);
  HRESULT onTextEditHook(const TxChangeRecord& record, bool insertion) override;
  void onTextChangedHook(const TxChangeRecord* record, DWORD flags) override;
  // The caret location at pos: the owner's when it stands there, else pos
  // located on the pages.
  HRESULT locationAt(LONG pos, CaretLocation* location);

  SelectionRangeOwner* m_owner;
  LONG m_reportedStart = 0;
  LONG m_reportedLength = 0;
  LONG m_layoutMove = 0;
};

// A selection range over [start, end) of the document that reports to owner.
HRESULT CreateSelectionRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                             LONG end, SelectionRangeOwner* owner, Range** range);

// Character case and width conversions of put_Case; false when the code
// converts nothing (the character stays).
bool convertCase(LONG code, WCHAR ch, WCHAR* converted);

}  // namespace vyn
