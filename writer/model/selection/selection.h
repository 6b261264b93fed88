#pragma once

// QSelection: the caret and the selection of one document view. What is
// selected is held by a set of range lists (QTextSelectionSet) whose pieces
// are selection ranges; most members apply the matching Range member to
// those pieces inside one named undo step.
//
// Invariants:
//  1. The selection set exists from creation to destruction; its first list
//     is "the first list" of every member.
//  2. The mode word caches the selection kind: family in the high 16 bits
//     (1 drawing objects, 3 text), kind in the low 16 bits; family 3 with
//     kind 0 (and 0 itself) means "not yet computed". Every change of a
//     piece or of the text under it resets the kind and renews the change
//     stamp.
//  3. Every member that begins an undo step ends or cancels it before it
//     returns; the busy count is back to its entry value on every exit of
//     the members that raise it.
//  4. The Selection holds no reference on its application, document or
//     view; it holds its set, the sub-documents, the options, the cached
//     span list and Find object, and one reference per dragged range.

#include <map>
#include <vector>

#include "office/uil.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/ranges/selection_list.h"
#include "writer/model/ranges/span_list.h"
#include "writer/selection.h"

struct ListFormat;

namespace vyn {

// The view as the Selection uses it beyond what its ranges need.
class SelectionViewHost : public SelectionView {
 public:
  // The view's own object, handed to the drawing-object component.
  virtual IUnknown* viewObject() = 0;
  // 0 when a character position lies at the point (x, y).
  virtual LONG hitTest(LONG x, LONG y, LONG* position) = 0;
  virtual HRESULT clientRect(LONG* x, LONG* y, LONG* width, LONG* height) = 0;
  // The vertical scroller's page size and position.
  virtual HRESULT scroller(LONG* pageSize, LONG* position) = 0;
  virtual HRESULT scrollTo(LONG position) = 0;
  // The View automation object with a reference.
  virtual HRESULT automationView(IDispatch** view) = 0;
  // The user-interface control's id map (no reference), or null.
  virtual IQUilIdMap* idMap() = 0;

 protected:
  ~SelectionViewHost() = default;
};

class QSelection final : public ApiObject<Selection>, public SelectionRangeOwner {
 public:
  static HRESULT create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                        SelectionViewHost* view, QSelection** out);

  // ---- Saved selection state (the view's undo bookkeeping) ----
  // Writes the state into buffer (null: only *size is set); E_INVALIDARG
  // when the buffer is smaller than the state.
  HRESULT SaveSelectionState(void* buffer, DWORD* size);
  BOOL SelectionStateMatches(const void* buffer, DWORD size) const;
  // E_INVALIDARG for a short or damaged block (the set then holds one list
  // with a caret at the start of the text).
  HRESULT RestoreSelectionState(const void* buffer, DWORD size);
  // The idle drawing synchronisation, when the pending flag is set.
  void SyncDrawingAtIdle();

  LONG busyCount() const { return m_busy; }
  ULONG changeStamp() const { return m_stamp; }
  DWORD storedMode() const { return m_mode; }
  bool dragInProgress() const { return m_dragging != 0; }
  bool pendingDrawingSync() const { return m_pendingSync != 0; }
  IQTextSelectionSet* selectionSet() const { return m_set; }
  IQVynSelection* internalFace() { return &m_face; }

  // ---- SelectionRangeOwner ----
  const CaretLocation* caretLocation() override { return m_caret.pageKey == kNoCaret ? nullptr : &m_caret; }
  void setCaretLocation(const CaretLocation* location) override;
  void invalidateSelectionKind() override;
  void rangeCollapsed(QVynSelectionRange* range) override;
  void rangeChanged(QVynSelectionRange* range, LONG start, LONG length) override;
  SelectionView* view() override { return m_view; }
  HRESULT selectionExtent(LONG* start, LONG* end, BOOL* startIsActive) override;
  HRESULT setRange(LONG start, LONG end) override { return SetRange(start, end); }
  LONG caretPageKey() override { return m_hfPageKey; }

  // ---- IQmxDispObj ----
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override;

  // ---- Reading ----
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE get_FormattedText(IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE get_Start(LONG* start) override;
  HRESULT STDMETHODCALLTYPE get_End(LONG* end) override;
  HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_StoryType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override;
  HRESULT STDMETHODCALLTYPE get_StoryLength(LONG* length) override;
  HRESULT STDMETHODCALLTYPE get_BookmarkID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_PreviousBookmarkID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch** links) override;
  HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch** setup) override;
  HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch* setup) override;
  HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch** notes) override;
  HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch** notes) override;
  HRESULT STDMETHODCALLTYPE get_Comments(IDispatch** comments) override;
  HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch** bookmarks) override;
  HRESULT STDMETHODCALLTYPE get_Fields(IDispatch** fields) override;
  HRESULT STDMETHODCALLTYPE get_Frames(IDispatch** frames) override;
  HRESULT STDMETHODCALLTYPE get_FootnoteOptions(IDispatch** options) override;
  HRESULT STDMETHODCALLTYPE get_EndnoteOptions(IDispatch** options) override;
  HRESULT STDMETHODCALLTYPE get_Sections(IDispatch** sections) override;
  HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch** paragraphs) override;
  HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch** shapes) override;
  HRESULT STDMETHODCALLTYPE get_ShapeRange(IDispatch** shapes) override;
  HRESULT STDMETHODCALLTYPE get_Find(IDispatch** find) override;
  HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch** statistics) override;
  HRESULT STDMETHODCALLTYPE get_HeaderFooter(IDispatch** item) override;
  HRESULT STDMETHODCALLTYPE get_Information(LONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Information(LONG, VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Flags(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Flags(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Active(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Active(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_IPAtEndOfLine(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_IPAtEndOfLine(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ExtendMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ExtendMode(VARIANT_BOOL) override { return E_NOTIMPL; }

  // ---- Typing and editing ----
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;
  HRESULT STDMETHODCALLTYPE put_FormattedText(IDispatch* range) override;
  HRESULT STDMETHODCALLTYPE Delete(VARIANT unit, VARIANT count, LONG* deleted) override;
  HRESULT STDMETHODCALLTYPE TypeText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE TypeParagraph() override;
  HRESULT STDMETHODCALLTYPE TypeBackspace() override;
  HRESULT STDMETHODCALLTYPE InsertParagraph() override;
  HRESULT STDMETHODCALLTYPE InsertParagraphAfter() override;
  HRESULT STDMETHODCALLTYPE InsertParagraphBefore() override;
  HRESULT STDMETHODCALLTYPE InsertBefore(BSTR text) override;
  HRESULT STDMETHODCALLTYPE InsertAfter(BSTR text) override;
  HRESULT STDMETHODCALLTYPE InsertBreak(VARIANT type) override;
  HRESULT STDMETHODCALLTYPE InsertSymbol(LONG character, VARIANT font, VARIANT unicode, VARIANT bias) override;
  HRESULT STDMETHODCALLTYPE InsertDateTime(VARIANT format, VARIANT asField, VARIANT fullWidth, VARIANT language,
                                           VARIANT calendar) override;
  HRESULT STDMETHODCALLTYPE Cut() override;
  HRESULT STDMETHODCALLTYPE Copy() override;
  HRESULT STDMETHODCALLTYPE Paste() override;
  HRESULT STDMETHODCALLTYPE PasteSpecial(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) override;
  HRESULT STDMETHODCALLTYPE CopyFormat() override;
  HRESULT STDMETHODCALLTYPE PasteFormat() override;
  HRESULT STDMETHODCALLTYPE PasteAsNestedTable() override;
  HRESULT STDMETHODCALLTYPE PasteAppendTable() override;
  HRESULT STDMETHODCALLTYPE BoldRun() override;
  HRESULT STDMETHODCALLTYPE ItalicRun() override;

  // ---- Movement ----
  HRESULT STDMETHODCALLTYPE Select() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetRange(LONG start, LONG end) override;
  HRESULT STDMETHODCALLTYPE Collapse(VARIANT direction) override;
  HRESULT STDMETHODCALLTYPE Next(VARIANT unit, VARIANT count, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE Previous(VARIANT unit, VARIANT count, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE StartOf(VARIANT unit, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE EndOf(VARIANT unit, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE Move(VARIANT unit, VARIANT count, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveStart(VARIANT unit, VARIANT count, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEnd(VARIANT unit, VARIANT count, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE Expand(VARIANT unit, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveLeft(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveRight(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveUp(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveDown(VARIANT unit, VARIANT count, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE HomeKey(VARIANT unit, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE EndKey(VARIANT unit, VARIANT extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE EscapeKey() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE WholeStory() override;
  HRESULT STDMETHODCALLTYPE GoTo(VARIANT what, VARIANT which, VARIANT count, VARIANT name,
                                 IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE GoToNext(LONG what, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE GoToPrevious(LONG what, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE NextField(IDispatch** field) override;
  HRESULT STDMETHODCALLTYPE get_StartIsActive(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_StartIsActive(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE InStory(IDispatch* range, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE InRange(IDispatch* range, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE IsEqual(IDispatch* range, VARIANT_BOOL* result) override;

  // ---- Formatting, lists and tables (other areas; see selection_other.cpp) ----
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) override;
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) override;
  HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) override;
  HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) override;
  HRESULT STDMETHODCALLTYPE get_Style(VARIANT* style) override;
  HRESULT STDMETHODCALLTYPE put_Style(VARIANT style) override;
  HRESULT STDMETHODCALLTYPE get_Borders(IDispatch** borders) override;
  HRESULT STDMETHODCALLTYPE put_Borders(IDispatch* borders) override;
  HRESULT STDMETHODCALLTYPE get_Orientation(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Orientation(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Case(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Case(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG* color) override;
  HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG color) override;
  HRESULT STDMETHODCALLTYPE get_DropCap(IDispatch** dropCap) override;
  HRESULT STDMETHODCALLTYPE EnableDropCap(VARIANT, VARIANT, VARIANT, VARIANT) override;
  HRESULT STDMETHODCALLTYPE ClearFormatting() override;
  HRESULT STDMETHODCALLTYPE ApplyListTemplate(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) override;
  HRESULT STDMETHODCALLTYPE RemoveNumbers(VARIANT) override;
  HRESULT STDMETHODCALLTYPE get_ListType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_ListTemplate(IDispatch** listTemplate) override;
  HRESULT STDMETHODCALLTYPE CanContinuePreviousList(IDispatch*, LONG* result) override;
  HRESULT STDMETHODCALLTYPE get_Tables(IDispatch** tables) override;
  HRESULT STDMETHODCALLTYPE get_Rows(IDispatch** rows) override;
  HRESULT STDMETHODCALLTYPE get_Columns(IDispatch** columns) override;
  HRESULT STDMETHODCALLTYPE get_Cells(IDispatch** cells) override;
  HRESULT STDMETHODCALLTYPE SelectRow() override;
  HRESULT STDMETHODCALLTYPE SelectColumn() override;
  HRESULT STDMETHODCALLTYPE SplitTable() override;
  HRESULT STDMETHODCALLTYPE InsertRows(VARIANT) override;
  HRESULT STDMETHODCALLTYPE InsertRowsAbove(VARIANT) override;
  HRESULT STDMETHODCALLTYPE InsertRowsBelow(VARIANT) override;
  HRESULT STDMETHODCALLTYPE InsertColumns() override;
  HRESULT STDMETHODCALLTYPE InsertColumnsRight() override;
  HRESULT STDMETHODCALLTYPE InsertCells(VARIANT) override;
  HRESULT STDMETHODCALLTYPE InsertCaption(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT) override;
  HRESULT STDMETHODCALLTYPE CreateTextbox(VARIANT) override;

  // ---- IQVynSelection operations ----
  HRESULT GetSelectionMode(DWORD* mode);
  HRESULT SetSelectionMode(DWORD mode);
  HRESULT GetCaretLocation(QCaretLocation* location);
  HRESULT SetCaretLocation(const QCaretLocation* location);
  LONG GetCaretPage();
  HRESULT BeginDrag(IUnknown* target);
  HRESULT EndDrag(BOOL move);
  HRESULT Drop(LONG position, BOOL atEnd, IUnknown* data);
  HRESULT GetSpanList(LONG key, QSpanList** list);

 private:
  static constexpr LONG kNoCaret = 0x7FFFFFFF;

  class InternalFace final : public ObjectFace<IQVynSelection> {
   public:
    InternalFace(QSelection* owner, IUnknown* identity) : ObjectFace<IQVynSelection>(identity), m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** application) override;
    HRESULT STDMETHODCALLTYPE GetShell(IUnknown** shell) override;
    HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** selection) override;
    HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSelectionMode(DWORD* mode) override { return m_owner->GetSelectionMode(mode); }
    HRESULT STDMETHODCALLTYPE LeaveDrawingSelection() override { return m_owner->leaveDrawing(0); }
    HRESULT STDMETHODCALLTYPE GetSelectedShapes(IDispatch** shapes) override;
    HRESULT STDMETHODCALLTYPE QueryDrawingSelection(IUnknown** selection) override;
    HRESULT STDMETHODCALLTYPE HasDrawingSelection(VARIANT_BOOL* has) override;
    HRESULT STDMETHODCALLTYPE GetSelectionSet(IQTextSelectionSet** set) override;
    LONG STDMETHODCALLTYPE GetCaretPage() override { return m_owner->GetCaretPage(); }
    HRESULT STDMETHODCALLTYPE SetCaretPageKey(LONG key) override;
    HRESULT STDMETHODCALLTYPE GetCaretLocation(QCaretLocation* location) override {
      return m_owner->GetCaretLocation(location);
    }
    HRESULT STDMETHODCALLTYPE SetCaretLocation(const QCaretLocation* location) override {
      return m_owner->SetCaretLocation(location);
    }
    HRESULT STDMETHODCALLTYPE BeginDrag(IUnknown* target) override { return m_owner->BeginDrag(target); }
    HRESULT STDMETHODCALLTYPE EndDrag(BOOL move) override { return m_owner->EndDrag(move); }
    HRESULT STDMETHODCALLTYPE Drop(LONG position, BOOL atEnd, IUnknown* data) override {
      return m_owner->Drop(position, atEnd, data);
    }
    HRESULT STDMETHODCALLTYPE SetSelectionMode(DWORD mode) override { return m_owner->SetSelectionMode(mode); }
    HRESULT STDMETHODCALLTYPE GetSpanList(LONG key, QSpanList** list) override {
      return m_owner->GetSpanList(key, list);
    }

   private:
    QSelection* m_owner;
  };

  class CastFace final : public ObjectFace<IQClassCast> {
   public:
    CastFace(QSelection* owner, IUnknown* identity) : ObjectFace<IQClassCast>(identity), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;

   private:
    QSelection* m_owner;
  };

  class CaptionFace final : public IQCaptionHelper {
   public:
    explicit CaptionFace(QSelection* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE InsertSequenceField(BSTR, LONG) override { return E_NOTIMPL; }

   private:
    QSelection* m_owner;
  };

  // Raises the busy count for the life of the guard.
  class Busy {
   public:
    explicit Busy(QSelection* owner) : m_owner(owner) { ++m_owner->m_busy; }
    ~Busy() { --m_owner->m_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    QSelection* m_owner;
  };

  QSelection(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, SelectionViewHost* view);
  ~QSelection() override;

  void* queryFace(REFIID iid) override;
  IDispatch* self() { return static_cast<Selection*>(this); }

  // The first list (no reference), or null.
  IQTextSelectionList* firstList() const;
  // The ListFormat of the first list's union range, with a reference.
  HRESULT unionListFormat(::ListFormat** format);
  // The first list's first piece, or null.
  QVynSelectionRange* firstPiece() const;
  // Keeps only the first list (mode word 0 when lists were removed) and
  // answers its first piece, or null.
  QVynSelectionRange* reduce();
  // The selection type of the mode word.
  LONG typeOfMode(DWORD mode) const;
  DWORD modeNow();
  // Closes the pending typing record and scrolls the Selection into view.
  void scrollIntoView();
  void closePendingTyping();
  // The drawing-object component with a reference.
  HRESULT shapes(IQVynShapesService** service) const;
  HRESULT leaveDrawing(LONG flag);
  // The document's transfer service with a reference.
  HRESULT transfer(IQVynDocTransfer** service) const;
  HRESULT shellApplication(IUnknown** shell) const;
  // Passes a span through the document's span adjusters; true when changed.
  bool adjustSpan(TxSpan* span, LONG flag) const;
  void syncDrawing();
  bool markFlag() const;
  bool replaceSelectionOn() const;
  // The spans of the selection: every piece of every list, each list's
  // spans by start (the anchors of the selected shapes for a drawing-object
  // selection).
  HRESULT collectSpans(std::vector<TxSpan>* spans);
  // A reduced member forwarding to the first piece.
  template <class Call>
  HRESULT onReducedPiece(Call call) {
    QVynSelectionRange* piece = reduce();
    return piece != nullptr ? call(piece) : E_ACCESSDENIED;
  }

  InternalFace m_face;
  CastFace m_cast;
  CaptionFace m_caption;
  SelectionViewHost* m_view;
  QTextSelectionSet* m_set = nullptr;
  IQVynSubDocuments* m_subdocs = nullptr;
  IQAttributeSet* m_options = nullptr;
  CaretLocation m_caret;
  LONG m_hfPageKey = 0;
  LONG m_dragging = 0;
  DWORD m_mode = 0x30000;
  std::vector<IDispatch*> m_dragged;
  QSpanList* m_spanList = nullptr;
  IDispatch* m_find = nullptr;
  LONG m_pendingSync = 0;
  ULONG m_stamp = 0;
  LONG m_busy = 0;
  // The span each piece covered when last reported (span adjustment).
  std::map<QVynSelectionRange*, TxSpan> m_lastSpans;
  bool m_adjusting = false;
};

// The Selection of a view: out receives the Selection dispinterface.
HRESULT CreateSelection(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                        SelectionViewHost* view, Selection** out);

}  // namespace vyn
