#pragma once

// The range classes: QVynRange, the automation Range around an embedded text
// range, and its concrete class QApiRange that automation clients and the
// other word-processor libraries receive.
//
// Guarantees:
//  1. QueryInterface answers IUnknown with the identity face, IDispatch and
//     Range with the Range face, IQVynRange with the embedded range,
//     IQTextChangeListener with its listener face and IQClassCast with the
//     cast face; anything else is E_NOINTERFACE with a null result. Every
//     face shares the object's one reference count.
//  2. The object holds no reference on its parent, application or document
//     (the creator guarantees they outlive it); it holds the document's
//     services through the embedded range.
//  3. Every change of the text reaches the object before the editing call
//     returns: its caches are dropped and, after a move of its ends,
//     OnRangeChanged runs.
//  4. A mutating member runs as one undo step "VBA-Range.<member>"; a failing
//     member cancels it, and nested steps fold into the outermost one.

#include <vector>

#include "office/style_sheet.h"
#include "writer/components.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/ranges/text_selection.h"

namespace vyn {

class QVynRange;
class QApiRange;

// The embedded text range of a range class: it follows edits with the
// range-object policy and hands every notification to its owner.
class RangeText final : public QTextSelection {
 public:
  RangeText(QVynRange* owner, IUnknown* outer);

  HRESULT STDMETHODCALLTYPE GetCharAttributes(LONG count, QAttrBag** bags, LONG* got) override;
  HRESULT STDMETHODCALLTYPE ApplyCharAttributes(QAttrBag* bag, LONG flags) override;
  HRESULT STDMETHODCALLTYPE ApplyParaAttributes(QAttrBag* bag, LONG flags) override;

  HRESULT baseApplyCharAttributes(QAttrBag* bag, LONG flags) { return QTextSelection::ApplyCharAttributes(bag, flags); }
  void follow(const TxChangeRecord& record, bool insertion) {
    insertion ? followInsert(record) : followDelete(record);
  }
  using QTextSelection::setEnds;

 protected:
  HRESULT onInsert(const TxChangeRecord& record) override;
  HRESULT onDelete(const TxChangeRecord& record) override;
  HRESULT onChange(const TxChangeRecord& record) override;
  HRESULT onFormatChange(DWORD flags) override;

 private:
  QVynRange* m_owner;
};

// The formatting sources of a range (characters, paragraphs, sections).
//  - GetAttrs answers a fresh merged bag on every call (nothing is cached, so
//    a read after any edit sees the text as it is): an attribute that differs
//    between two runs (paragraphs, sections) is absent from the bag and
//    carries its mixed mark; row-ending paragraphs take no part. pair[1]
//    (characters; pair[0] is not written) receives the font summary: the
//    font of the first character that is not a tab, paragraph mark or space,
//    or VYN_UNDEFINED when two such characters use different fonts.
//  - ApplyAttrs(bag, mode): the mode is the text store's (0 merge, 1 clear,
//    2 replace); modes 0 and 2 drop every plain value VYN_UNDEFINED first,
//    and a merge left with nothing changes nothing.
//  - Sections: only ranges of the main text (E_ACCESSDENIED elsewhere); a
//    range ending exactly at a section's start neither reads nor writes it.
//  - CopyAttrs answers E_ACCESSDENIED; TransformAttrs calls the
//    IQAttrTransform callback per run (paragraph) and writes what it answers.
class RangeAttrSource final : public IQAttrSource {
 public:
  enum class Kind { Characters, Paragraphs, Sections };
  RangeAttrSource(Kind kind, IUnknown* owner) : m_kind(kind), m_owner(owner) {}
  ~RangeAttrSource() { unbind(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG mode, LONG difference) override;
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override;
  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG reserved) override;
  // TransformAttrs with the spans written already: a run (paragraph) whose
  // span done refuses (S_FALSE from AddSpan) is not written again; the others
  // are added to it.
  HRESULT transformAttrs(DWORD id, LONG steps, IUnknown* callback, IQSpanSet* done);

  // sections: the document's sections service (one reference), sections only.
  void bind(QTextSelection* range, IQVynSections* sections);
  void unbind();
  void dropCache() { ++m_cacheDrops; }
  Kind kind() const { return m_kind; }
  QTextSelection* range() const { return m_range; }
  ULONG cacheDrops() const { return m_cacheDrops; }

 private:
  HRESULT readCharacters(QAttrBag** bag, LONG* fontSummary);
  HRESULT readParagraphs(QAttrBag** bag);
  HRESULT readSections(QAttrBag** bag);
  HRESULT sectionSpan(LONG* first, LONG* last);
  HRESULT writeSections(QAttrBag* bag, LONG mode);
  HRESULT mergeList(std::vector<QAttrBag*>& bags, QAttrBag** bag);
  // An unshared copy of bag holding what mode writes; S_FALSE (with the
  // copy) when a merge would write nothing.
  static HRESULT writableBag(QAttrBag* bag, LONG mode, QAttrBag** out);

  Kind m_kind;
  IUnknown* m_owner;
  QTextSelection* m_range = nullptr;
  IQVynSections* m_sections = nullptr;
  ULONG m_cacheDrops = 0;
};

// Merges other into *merged (made unshared): every attribute whose value
// (own, inherited or default) differs is removed from *merged and marked
// mixed; a mixed mark of other carries over. Bags of different sets are
// refused (E_INVALIDARG).
HRESULT mergeRangeBags(QAttrBag** merged, QAttrBag* other);

class QVynRange : public ApiObject<Range> {
 public:
  // ---- Range-class operations ----
  BOOL EndsAtParagraphEnd();
  HRESULT GetInsertionFormat(QAttrBag** bag, LONG flags);
  HRESULT GetFirstParaFormat(QAttrBag** bag);
  HRESULT SetEnds(LONG a, LONG b);
  HRESULT SetStart(LONG pos);
  HRESULT SetEndPosition(LONG pos);
  virtual void OnRangeChanged(LONG oldStart, LONG oldEnd, BOOL storyChanged) = 0;
  // ApplyCharAttributes of the embedded range: a collapsed range keeps the
  // format for the next typed text (the pending insertion format).
  HRESULT applyTypingFormat(QAttrBag* bag, LONG flags);

  // ---- Range ----
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;
  HRESULT STDMETHODCALLTYPE get_FormattedText(IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE put_FormattedText(IDispatch* range) override;
  HRESULT STDMETHODCALLTYPE get_Start(LONG* start) override;
  HRESULT STDMETHODCALLTYPE get_End(LONG* end) override;
  HRESULT STDMETHODCALLTYPE get_Font(IDispatch** font) override;
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) override;
  HRESULT STDMETHODCALLTYPE get_Duplicate(IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE get_StoryType(LONG* type) override;
  HRESULT STDMETHODCALLTYPE get_Tables(IDispatch** tables) override;
  HRESULT STDMETHODCALLTYPE get_Footnotes(IDispatch** notes) override;
  HRESULT STDMETHODCALLTYPE get_Endnotes(IDispatch** notes) override;
  HRESULT STDMETHODCALLTYPE get_Comments(IDispatch** comments) override;
  HRESULT STDMETHODCALLTYPE get_Cells(IDispatch** cells) override;
  HRESULT STDMETHODCALLTYPE get_Sections(IDispatch** sections) override;
  HRESULT STDMETHODCALLTYPE get_Borders(IDispatch** borders) override;
  HRESULT STDMETHODCALLTYPE put_Borders(IDispatch* borders) override;
  HRESULT STDMETHODCALLTYPE get_Paragraphs(IDispatch** paragraphs) override;
  HRESULT STDMETHODCALLTYPE get_Fields(IDispatch** fields) override;
  HRESULT STDMETHODCALLTYPE get_Frames(IDispatch** frames) override;
  HRESULT STDMETHODCALLTYPE get_ParagraphFormat(IDispatch** format) override;
  HRESULT STDMETHODCALLTYPE put_ParagraphFormat(IDispatch* format) override;
  HRESULT STDMETHODCALLTYPE get_ListFormat(IDispatch** format) override;
  HRESULT STDMETHODCALLTYPE get_Bookmarks(IDispatch** bookmarks) override;
  HRESULT STDMETHODCALLTYPE get_Bold(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Bold(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Italic(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Italic(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Underline(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Underline(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_EmphasisMark(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_EmphasisMark(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Style(VARIANT* style) override;
  HRESULT STDMETHODCALLTYPE put_Style(VARIANT style) override;
  HRESULT STDMETHODCALLTYPE get_StoryLength(LONG* length) override;
  HRESULT STDMETHODCALLTYPE get_Hyperlinks(IDispatch** links) override;
  HRESULT STDMETHODCALLTYPE get_ListParagraphs(IDispatch** paragraphs) override;
  HRESULT STDMETHODCALLTYPE get_HighlightColor(LONG* color) override;
  HRESULT STDMETHODCALLTYPE put_HighlightColor(LONG color) override;
  HRESULT STDMETHODCALLTYPE get_Columns(IDispatch** columns) override;
  HRESULT STDMETHODCALLTYPE get_Rows(IDispatch** rows) override;
  HRESULT STDMETHODCALLTYPE get_BookmarkID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_PreviousBookmarkID(LONG* id) override;
  HRESULT STDMETHODCALLTYPE get_PageSetup(IDispatch** setup) override;
  HRESULT STDMETHODCALLTYPE put_PageSetup(IDispatch* setup) override;
  HRESULT STDMETHODCALLTYPE get_ShapeRange(IDispatch** shapes) override;
  HRESULT STDMETHODCALLTYPE get_Case(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Case(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_Orientation(LONG* value) override;
  HRESULT STDMETHODCALLTYPE put_Orientation(LONG value) override;
  HRESULT STDMETHODCALLTYPE get_InlineShapes(IDispatch** shapes) override;
  HRESULT STDMETHODCALLTYPE get_NextStoryRange(IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE Select() override;
  HRESULT STDMETHODCALLTYPE SetRange(LONG start, LONG end) override;
  HRESULT STDMETHODCALLTYPE Collapse(LONG direction) override;
  HRESULT STDMETHODCALLTYPE InsertBefore(BSTR text) override;
  HRESULT STDMETHODCALLTYPE InsertAfter(BSTR text) override;
  HRESULT STDMETHODCALLTYPE Next(LONG unit, LONG count, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE Previous(LONG unit, LONG count, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE StartOf(LONG unit, LONG extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE EndOf(LONG unit, LONG extend, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE Move(LONG unit, LONG count, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveStart(LONG unit, LONG count, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE MoveEnd(LONG unit, LONG count, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE Cut() override;
  HRESULT STDMETHODCALLTYPE Copy() override;
  HRESULT STDMETHODCALLTYPE Paste() override;
  HRESULT STDMETHODCALLTYPE InsertBreak(LONG type) override;
  HRESULT STDMETHODCALLTYPE InStory(IDispatch* range, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE InRange(IDispatch* range, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE Delete(LONG unit, LONG count, LONG* deleted) override;
  HRESULT STDMETHODCALLTYPE WholeStory() override;
  HRESULT STDMETHODCALLTYPE Expand(LONG unit, LONG* moved) override;
  HRESULT STDMETHODCALLTYPE InsertParagraph() override;
  HRESULT STDMETHODCALLTYPE InsertParagraphAfter() override;
  HRESULT STDMETHODCALLTYPE InsertSymbol(LONG character, VARIANT font, VARIANT unicode, VARIANT bias) override;
  HRESULT STDMETHODCALLTYPE IsEqual(IDispatch* range, VARIANT_BOOL* result) override;
  HRESULT STDMETHODCALLTYPE GoTo(VARIANT what, VARIANT which, VARIANT count, VARIANT name,
                                 IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE GoToNext(LONG what, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE GoToPrevious(LONG what, IDispatch** range) override;
  HRESULT STDMETHODCALLTYPE InsertParagraphBefore() override;
  HRESULT STDMETHODCALLTYPE InsertDateTime(VARIANT format, VARIANT asField, VARIANT fullWidth, VARIANT language,
                                           VARIANT calendar) override;
  HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override;
  HRESULT STDMETHODCALLTYPE get_FootnoteOptions(IDispatch** options) override;
  HRESULT STDMETHODCALLTYPE get_EndnoteOptions(IDispatch** options) override;
  HRESULT STDMETHODCALLTYPE InsertCaption(VARIANT label, VARIANT title, VARIANT titleAutoText, VARIANT position,
                                          VARIANT excludeLabel) override;
  HRESULT STDMETHODCALLTYPE ModifyEnclosure(VARIANT style, VARIANT symbol, VARIANT text) override;
  HRESULT STDMETHODCALLTYPE PhoneticGuide(BSTR text, VARIANT alignment, VARIANT raise, VARIANT fontSize,
                                          VARIANT fontName) override;
  HRESULT STDMETHODCALLTYPE get_CombineCharacters(VARIANT_BOOL* value) override;
  HRESULT STDMETHODCALLTYPE put_CombineCharacters(VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE get_DropCap(IDispatch** dropCap) override;
  HRESULT STDMETHODCALLTYPE EnableDropCap(VARIANT position, VARIANT fontName, VARIANT lines,
                                          VARIANT distance) override;
  HRESULT STDMETHODCALLTYPE get_SymbolFontName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_Symbol(LONG* character) override;
  HRESULT STDMETHODCALLTYPE get_WordStat(IDispatch** statistics) override;
  HRESULT STDMETHODCALLTYPE GetUnitSpan(LONG pos, LONG unit, LONG* start, LONG* end) override;
  LONG STDMETHODCALLTYPE MoveByUnits(LONG pos, LONG unit, LONG* count, LONG arg) override;
  IDispatch* STDMETHODCALLTYPE GetSectionStartRange() override;

  // ---- Marks and breaks ----
  // Replaces the range's text by the paragraph-level mark ch (12 to 15):
  // the new paragraph gets the next style, table membership and list; at
  // an end-of-row mark a row is added instead. The range ends collapsed at
  // the new mark.
  HRESULT InsertMark(WCHAR ch, BOOL outOfTable);
  // Replaces the range's text by ch (11, 14 or 15); the range ends
  // collapsed after it (S_FALSE when that lies in no story).
  HRESULT InsertLineBreak(WCHAR ch);
  // Inside a table: collapses at the start of the top-level row holding
  // Start (of the table for its first row); elsewhere nothing moves.
  HRESULT SkipTableStartForBreak();
  // True when a drawing object shown inline (or an inline picture) is
  // anchored at pos: text written there goes in front of the anchor.
  bool inlineObjectAt(LONG pos);

  // The word holding pos (both ends included: a position between two words
  // is the earlier's); S_FALSE without writing the outputs when none does.
  HRESULT WordSpanAt(LONG pos, LONG* start, LONG* end);

  RangeText& text() { return m_text; }
  QAttrBag* pendingFormat() const { return m_pending; }
  void dropPendingFormat();
  // The caches beside the text range: the sources' bags and the auxiliary
  // object's cache.
  void dropCaches();
  RangeAttrSource& charSource() { return m_charSource; }
  RangeAttrSource& paraSource() { return m_paraSource; }
  RangeAttrSource& sectSource() { return m_sectSource; }

 protected:
  QVynRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document);
  ~QVynRange() override;

  // The class names the cast face answers (null-terminated list).
  virtual const char* const* classNames() const = 0;
  // Runs the initialisation of a new range over [start, end).
  HRESULT InitRange(LONG start, LONG end);
  void* queryFace(REFIID iid) override;
  // A component's interface through the application's component list.
  HRESULT component(LONG index, REFIID iid, void** out) const;
  // Edit tracking of the range classes (invariant 3).
  friend class RangeText;
  HRESULT onTextEdit(const TxChangeRecord& record, bool insertion);
  void onTextChanged(DWORD flags, bool dropCursor);
  // What a concrete class adds around the edit tracking: an insertion or a
  // deletion, and a change in place (record) or of formatting only (null).
  virtual HRESULT onTextEditHook(const TxChangeRecord& record, bool insertion) {
    return onTextEdit(record, insertion);
  }
  virtual void onTextChangedHook(const TxChangeRecord* record, DWORD flags) {
    onTextChanged(flags, record != nullptr);
  }

  // The section-start range (null for QApiRange).
  IDispatch* m_sectionStart = nullptr;

 private:
  class CastFace final : public ObjectFace<IQClassCast> {
   public:
    CastFace(QVynRange* owner, IUnknown* identity) : ObjectFace<IQClassCast>(identity), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;

   private:
    QVynRange* m_owner;
  };

  HRESULT fontProperty(const OLECHAR* name, LONG* get, const LONG* put);
  // True when the range lies in one paragraph without its mark.
  HRESULT bordersAreCharacters(bool* characters);
  // ---- GoTo ----
  void seekMainView();
  HRESULT goToSection(LONG which, LONG count, IDispatch** range);
  HRESULT goToBookmark(const VARIANT& name, LONG which, LONG count, IDispatch** range);
  HRESULT goToPage(LONG which, LONG count, const VARIANT& name, IDispatch** range);
  HRESULT goToComment(LONG which, LONG count, IDispatch** range);
  // The main story's range from start to end through the document's
  // automation face, with a reference.
  HRESULT documentRange(IDispatch* doc, LONG start, LONG end, IDispatch** range);
  // Narrows the search range R past the item that holds the reference
  // position, then picks the item to go to; *item null when none.
  HRESULT pickItem(IDispatch* doc, const OLECHAR* collection, LONG which, LONG count, LONG from, IDispatch** item);
  HRESULT collapsedAt(LONG pos, IDispatch** range);
  // Moves by table columns (9), rows (10) or cells (12) through the table
  // objects of the range; *count becomes the units moved, *end (cells,
  // when given) the cell's last position before its mark.
  LONG moveInTable(LONG pos, LONG unit, LONG* count, LONG* end);
  HRESULT addRowForNextCell();

  // ---- Deletion ----
  // Deletes [Start, End) keeping the story's final mark and the formatting
  // of a paragraph that loses its mark; check asks the document's span
  // adjusters first. Answers 1 (a success) when the check selected the span
  // instead of deleting it.
  HRESULT DeleteRangeContent(BOOL check);
  // 1 when a deletion starting in an empty paragraph must not happen.
  HRESULT PrepareEmptyParagraphDelete(BOOL deleting);
  HRESULT KeepParagraphFormat(QAttrBag** out);
  HRESULT PassParagraphAttr5();
  HRESULT ResetFormatAfterStoryDelete();
  HRESULT deleteEmptyBookmarksAt(LONG s0);
  HRESULT duplicateAt(LONG start, LONG end, QApiRange** out);

  // The paragraph holding pos and its text.
  HRESULT paragraphText(LONG pos, TxSpan* span, std::vector<WCHAR>* text);
  // The word boundaries of the paragraph holding pos, its start and end
  // included, from the application's segmenter.
  HRESULT wordBounds(LONG pos, std::vector<LONG>* bounds);
  // The unit holding the character at pos (for words: not the word ending
  // at pos).
  HRESULT unitAfter(LONG pos, LONG unit, LONG* start, LONG* end);

  RangeText m_text;
  QAttrBag* m_pending = nullptr;
  CastFace m_cast;
  RangeAttrSource m_charSource;
  RangeAttrSource m_paraSource;
  RangeAttrSource m_sectSource;
};

class QApiRange final : public QVynRange {
 public:
  static HRESULT create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, LONG start,
                        LONG end, QApiRange** range);
  void OnRangeChanged(LONG oldStart, LONG oldEnd, BOOL storyChanged) override;
  ULONG rangeChangeReports() const { return m_reports; }

 private:
  QApiRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document)
      : QVynRange(parent, application, document) {}
  const char* const* classNames() const override;

  ULONG m_reports = 0;
};

// The paragraph style of a paragraph bag (no reference), or null.
IQStyle* paragraphStyle(QAttrBag* papx);
// The style's next paragraph style with a reference; null when it has none
// or names itself.
IQStyle* nextStyleOf(IQStyle* style);

// Case and width conversion of one character by a VynCharacterCase code
// (0 lower, 1 upper, 5 toggle, 6 half width, 7 full width); other codes
// leave it.
WCHAR ToFullWidth(WCHAR c);
WCHAR ToHalfWidth(WCHAR c);
WCHAR convertCharacterCase(LONG code, WCHAR c);

// The live Range objects of the module.
LONG liveRangeCount();

// Start and End of a Range given by automation: the core's own ranges are
// read directly, others through their dispatch members.
HRESULT readRangeEnds(IDispatch* range, LONG* start, LONG* end);

// A member of an automation object that answers an object (*out with a
// reference; E_FAIL for no object) or a number.
HRESULT dispatchObject(IDispatch* target, const OLECHAR* name, const VARIANT* args, UINT count, IDispatch** out);
HRESULT dispatchNumber(IDispatch* target, const OLECHAR* name, LONG* out);

// Releases, at its end, the automation objects that a walk took.
class HeldObjects {
 public:
  HeldObjects() = default;
  HeldObjects(const HeldObjects&) = delete;
  HeldObjects& operator=(const HeldObjects&) = delete;
  ~HeldObjects() {
    for (IDispatch* o : m_objects)
      if (o != nullptr) o->Release();
  }
  IDispatch* operator()(IDispatch* object) {
    m_objects.push_back(object);
    return object;
  }

 private:
  std::vector<IDispatch*> m_objects;
};

// Calls a member by name with positional arguments (first to last).
HRESULT invokeByName(IDispatch* target, const OLECHAR* name, WORD flags, const VARIANT* args, UINT count,
                     VARIANT* result);

}  // namespace vyn
