#pragma once

// The word-processor core's internal interfaces as the object model holds
// them: the application reference of every automation object, the document
// and the document's option set. Only the slots the object model calls are
// named; the others are the core's own (ReservedN keeps their places).

#include "platform/com/dispatch.h"
#include "office/data_layer.h"
#include "office/option_store.h"
#include "text/store.h"


// Document option: the default tab-stop interval in twips.
inline constexpr DWORD VYN_OPTION_DEFAULT_TAB = 0xE0020001;

// What RaiseApiError takes: callers leave the description empty and give the
// code; codes 1000 to 1003 and 3000 to 3011 take their text from the
// application's tables.
struct QApiErrorRecord {
  BSTR description;
  DWORD helpContext;
  LONG code;
};

struct IQVynComponentList;

// The application's table as the object model calls it; every slot is
// named in IQVynApp of writer/application.h.
struct IQVynApplication : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  // The automation _Application with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryAppService(REFIID iid, void** service) = 0;  // slot 12
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
  // The table of the application's components (service slots 0 to 9) with
  // a reference.
  virtual HRESULT STDMETHODCALLTYPE GetComponentList(IQVynComponentList** list) = 0;  // slot 15
  virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  // Sets the thread's error information and answers 0x800A0000 + code for
  // codes 1000 to 9000 (else 1).
  virtual HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord* record) = 0;  // slot 18

 protected:
  ~IQVynApplication() = default;
};

struct IQVynDocument : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  // A document service with a reference; E_NOINTERFACE for one it lacks.
  virtual HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) = 0;  // slot 12
  // The document's transaction tool with a reference that callers drop at
  // once: the tool lives as long as the document.
  virtual HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) = 0;  // slot 13

 protected:
  ~IQVynDocument() = default;
};

// The application's components by number: 0 bookmarks, 1 comments, 2 notes,
// 3 drawing objects, 4 tables, 5 fields, 6 drop caps, 7 frames, 8 ruler, 9
// the automation-object factory.
struct IQVynComponentList : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetComponent(LONG index, REFIID iid, IUnknown* component) = 0;  // slot 3
  // The component's interface with a reference; E_INVALIDARG for an index
  // beyond the table, E_ACCESSDENIED for another interface than the slot's,
  // E_NOINTERFACE for an empty slot.
  virtual HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** component) = 0;  // slot 4

 protected:
  ~IQVynComponentList() = default;
};

// ---- Document services that the text ranges take --------------------------


inline constexpr IID IID_IQVynDocEventHub = {0x9A1A564B, 0x6A2B, 0x4ADD, {0xA6, 0x12, 0x1C, 0xA9, 0xD7, 0xB2, 0x30, 0xEA}};
inline constexpr IID IID_IQTextChangeListener = {0xAA971913, 0xB4C2, 0x47A3, {0x81, 0x21, 0xB8, 0x4F, 0x49, 0x3F, 0xB8, 0x07}};
inline constexpr IID IID_IQVynSubDocuments = {0xE7191F37, 0xB152, 0x4EE9, {0xAB, 0x5E, 0xE2, 0x85, 0x5C, 0xBA, 0x81, 0x15}};
inline constexpr IID IID_IQVynSections = {0xF47F449D, 0xE0E7, 0x4029, {0xA5, 0x16, 0x7E, 0x39, 0x9E, 0xB3, 0x14, 0x1D}};

// Interest mask bits of a change listener.
inline constexpr DWORD VYN_NOTIFY_DELETE = 0x1;
inline constexpr DWORD VYN_NOTIFY_INSERT = 0x2;
inline constexpr DWORD VYN_NOTIFY_CHANGE = 0x4;
inline constexpr DWORD VYN_NOTIFY_FORMAT = 0x8;
inline constexpr DWORD VYN_NOTIFY_REPLACE = 0x10;

// Flag word bit of a change: the typing format kept at an insertion point
// no longer applies.
inline constexpr DWORD VYN_CHANGE_DROP_TYPING_FORMAT = 0x8000;

// One change of the text as the stream reports it.
struct TxChangeRecord {
  GCP position;
  CCP count;
  DWORD flags;
};

// Hears the document's text changes before the editing call returns.
struct IQTextChangeListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord* record) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord* record) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord* record) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD flags) = 0;             // slot 6
  // A replaced span: the text from start to end (before the change) became
  // delta units longer (negative: shorter); flag is the change's flag word.
  virtual HRESULT STDMETHODCALLTYPE OnReplace(GCP start, GCP end, LONG delta, DWORD flag) = 0;  // slot 7

 protected:
  ~IQTextChangeListener() = default;
};

// The document's list of change listeners. Listeners are not referenced;
// a removal during a firing is carried out when the firing ends.
struct IQVynDocEventHub : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord* record) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord* record) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord* record) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD flags) = 0;             // slot 6
  virtual HRESULT STDMETHODCALLTYPE FireReplace(GCP start, GCP end, LONG delta, DWORD flag) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextChangeListener* listener) = 0;  // 8
  // E_FAIL when the listener is not registered.
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL suppressed) = 0;                  // slot 10

 protected:
  ~IQVynDocEventHub() = default;
};

// Story (sub-document) indexes: 0 main text, 1 footnotes, 2 headers and
// footers, 3 no automation story, 4 comments, 5 endnotes, 6 and 7 text frames,
// 8 none.
inline constexpr LONG VYN_STORY_MAIN = 0;
inline constexpr LONG VYN_STORY_HEADERS = 2;
inline constexpr LONG VYN_STORY_COMMENTS = 4;
inline constexpr LONG VYN_STORY_NONE = 8;

// Range classes of the stories, of the headers and footers and of the text
// frames.
inline constexpr LONG VYN_RANGE_CLASS_STORIES = 0x170000;
inline constexpr LONG VYN_RANGE_CLASS_HEADERS = 0x1000F;
inline constexpr LONG VYN_RANGE_CLASS_FRAMES = 0x5000E;

struct IQVynSubDocuments : IUnknown {
  // The story's span; (-1, 0) and S_FALSE when the story does not exist.
  virtual HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) = 0;  // slot 3
  // The first story whose span, both ends included, holds the position;
  // 8 when none does.
  virtual HRESULT STDMETHODCALLTYPE FindSubDoc(GCP position, LONG* index) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG index, TxSpan* span) = 0;  // slot 5

 protected:
  ~IQVynSubDocuments() = default;
};

struct IQVynSections : IUnknown {
  virtual LONG STDMETHODCALLTYPE GetCount() = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE InsertSectionBreak(GCP position, QAttrBag* chpx, QAttrBag* papx, QAttrBag* sepx,
                                                       LONG* index) = 0;  // slot 4
  // S_FALSE and index 0 outside the main text.
  virtual HRESULT STDMETHODCALLTYPE FindSectionAt(GCP position, LONG* index) = 0;                 // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetSectionRange(LONG index, TxSpan* span) = 0;                // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetSectionBag(LONG index, QAttrBag** bag) = 0;                // slot 7
  virtual HRESULT STDMETHODCALLTYPE SetSectionBag(LONG index, QAttrBag* bag, LONG mode) = 0;      // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetSection(LONG index, IUnknown** section) = 0;               // slot 9
  virtual HRESULT STDMETHODCALLTYPE FindHeaderFooterAt(GCP position, LONG* section, LONG* item) = 0;  // slot 10

 protected:
  ~IQVynSections() = default;
};

// ---- Undo manager and undo items ----------------------------------------

inline constexpr IID IID_IQTransactionToolEx = {0xBA33A894, 0x368E, 0x4DBF, {0xA7, 0x14, 0x79, 0xEC, 0x05, 0x95, 0x58, 0x09}};
inline constexpr IID IID_IQVynUndoItem = {0x62D00A27, 0x81E7, 0x404F, {0xA6, 0x52, 0x82, 0x1C, 0x48, 0xBF, 0x52, 0xF5}};

// Kinds of the word processor's own undo items.
inline constexpr DWORD VYN_UNDO_CHANGE_NOTE = 0x10001;
inline constexpr DWORD VYN_UNDO_CHANGE_ACCUMULATOR = 0x10002;

// Flag word bit of a change fired again by undo or redo.
inline constexpr DWORD VYN_CHANGE_REPLAY = 0x8000;

// An undo item that can absorb the next item of its kind, so that a run of
// small changes becomes one.
struct IQVynUndoItem : IQUndoItem {
  // 1 when Merge would take the other item in, else 0.
  virtual LONG STDMETHODCALLTYPE CanMerge(IQUndoItem* other) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE Merge(IQUndoItem* other) = 0;  // slot 7
  // An independent copy with a reference.
  virtual HRESULT STDMETHODCALLTYPE Clone(IQUndoItem** copy) = 0;  // slot 8

 protected:
  ~IQVynUndoItem() = default;
};

struct VynImplicitStepKey;
// True when two keys name the same kind of edit.
using VynImplicitStepEqual = BOOL (*)(const VynImplicitStepKey* stored, const VynImplicitStepKey* next);
// The name of the pending step: current is the pending name (empty text when
// none); a null *name clears it.
using VynImplicitStepNamer = HRESULT (*)(const OLECHAR* current, const VynImplicitStepKey* key, BSTR* name);

// What a run of edits of one kind (typing) is recognised and named by. Null
// functions stand for the defaults: keys are equal when their first words
// are, and the step is named after the key's text.
struct VynImplicitStepKey {
  ULONG_PTR first;
  ULONG_PTR second;
  VynImplicitStepEqual equal;
  const OLECHAR* text;
  ULONG_PTR parameter;
  VynImplicitStepNamer namer;
};

// The document's undo manager. The first slots are IQTransactionTool's with
// signed counts (a negative Undo redoes, a negative Redo undoes; limit -1 is
// "no limit"); QueryInterface also answers IQTransactionTool.
struct IQTransactionToolEx : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginTransaction() = 0;                            // slot 3
  virtual HRESULT STDMETHODCALLTYPE Mark(IQUndoItem* item) = 0;                        // slot 4
  virtual HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD mode) = 0;    // slot 5
  virtual HRESULT STDMETHODCALLTYPE CancelTransaction() = 0;                           // slot 6
  virtual HRESULT STDMETHODCALLTYPE Undo(LONG count) = 0;                              // slot 7
  virtual HRESULT STDMETHODCALLTYPE Redo(LONG count) = 0;                              // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR** names, DWORD maximum, DWORD* count) = 0;  // 9
  virtual HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR** names, DWORD maximum, DWORD* count) = 0;  // 10
  virtual DWORD STDMETHODCALLTYPE GetUndoCount() = 0;                                  // slot 11
  virtual DWORD STDMETHODCALLTYPE GetRedoCount() = 0;                                  // slot 12
  virtual HRESULT STDMETHODCALLTYPE SetUndoLimit(LONG limit) = 0;                      // slot 13
  virtual LONG STDMETHODCALLTYPE GetDepth() = 0;                                       // slot 14
  virtual HRESULT STDMETHODCALLTYPE StartImplicitStep(const VynImplicitStepKey* key) = 0;  // slot 15
  virtual HRESULT STDMETHODCALLTYPE EndImplicitStep() = 0;                             // slot 16
  // E_INVALIDARG for null or a listener already added.
  virtual HRESULT STDMETHODCALLTYPE AddListener(IQTransactionListener* listener) = 0;  // slot 17
  // E_ACCESSDENIED for a listener not added.
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(IQTransactionListener* listener) = 0;  // slot 18
  virtual HRESULT STDMETHODCALLTYPE DropMergeItem() = 0;                               // slot 19

 protected:
  ~IQTransactionToolEx() = default;
};

// The document's selection record as the undo manager keeps it with every
// step. The object a document answers for the class name "QVynDocument"
// (IQClassNameLookup) is used as this class. A record's first 32-bit word
// stamps the selection it was taken from; the rest is the document's.
class VynDocumentSelectionState {
 public:
  // Writes the active window's selection into record (record may be null to
  // learn the size); S_FALSE and nothing written without an active window.
  virtual HRESULT SaveSelectionState(void* record, DWORD* size) = 0;
  // True when the record's stamp is the active window's selection's.
  virtual BOOL SelectionStateMatches(const void* record, DWORD size) = 0;
  // Puts the record into the selection of every window of the document.
  virtual HRESULT RestoreSelectionState(const void* record, DWORD size) = 0;
  virtual void MarkModified() = 0;

 protected:
  ~VynDocumentSelectionState() = default;
};

// The undo manager over the document's data layer (document may be null:
// no selection is kept and no hub is quieted).
QZ_EXPORT HRESULT CreateDocumentTransactionTool(IQVynDocument* document, IQDataLayer* layer,
                                                IQTransactionToolEx** tool);
// The listener that turns the document's change notifications into undo
// items; the document adds it to its IQVynDocEventHub with mask 15.
QZ_EXPORT HRESULT CreateChangeRecorder(IQVynDocument* document, IQTransactionToolEx* tool,
                                       IQTextChangeListener** recorder);

namespace vyn {
// Closes the pending implicit step of one of this library's undo managers
// (nothing for null or another tool), as before the selection moves.
HRESULT CommitPendingImplicitStep(IQTransactionToolEx* tool);
}  // namespace vyn

// ---- Stories and sections ---------------------------------------------------

struct IQStyleSheet;

// The document's style sheet service answers the office module's IQStyleSheet.
inline constexpr IID IID_IQDocStyleSheet = {0xF32F6E76, 0x1F58, 0x4338, {0xAD, 0xFB, 0x81, 0xE0, 0x39, 0xBA, 0x7E, 0x69}};
inline constexpr IID IID_IQVynTextEditSink = {0x132D1E07, 0xBFD8, 0x48C8, {0xB6, 0xD2, 0x5A, 0x28, 0x92, 0x2A, 0x03, 0x74}};

// Range class of the sections: one range over each section's closing mark.
inline constexpr LONG VYN_RANGE_CLASS_SECTIONS = 1;
// The number of stories; FindSubDoc answers it for a position in none.
inline constexpr LONG VYN_STORY_COUNT = 8;

// The document's change dispatcher: the text-edit sink's face through which
// the document's own services report changes that the text stream does not
// see. Each operation marks the document modified (OnEditState unless the
// flags have bit 2) and fires the change on the document's hubs.
struct IQVynTextEditSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnTextInserted(GCP gcp, CCP ccp, DWORD flags) = 0;      // slot 3
  virtual HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP gcp, CCP ccp, DWORD flags) = 0;       // slot 4
  virtual HRESULT STDMETHODCALLTYPE OnTextEdited(GCP gcp, CCP ccp, DWORD flags) = 0;        // slot 5
  // A document-wide change; flags 1: the whole main story.
  virtual HRESULT STDMETHODCALLTYPE OnEditState(DWORD flags) = 0;                           // slot 6
  virtual HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP gcp, CCP ccp, DWORD flags) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before,
                                                       QAttrBag* after) = 0;  // slot 8
  // Properties of a span replaced; flags 4: lay out again from gcp on.
  virtual HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before,
                                                    QAttrBag* after) = 0;  // slot 9

 protected:
  ~IQVynTextEditSink() = default;
};

// The document's general event hub. Listeners are not referenced; each
// answers the first four operations of IQTextEditListener (inserted for mask
// bit 2, deleted for 1, edited for 4, OnEditState for 8).
struct IQEventHub : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE FireInserted(GCP gcp, CCP ccp, DWORD flags) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE FireDeleted(GCP gcp, CCP ccp, DWORD flags) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE FireChanged(GCP gcp, CCP ccp, DWORD flags) = 0;   // slot 5
  virtual HRESULT STDMETHODCALLTYPE FireState(DWORD flags) = 0;                       // slot 6
  virtual HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextEditListener* listener) = 0;  // 7
  // E_FAIL when the listener is not registered.
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(IQTextEditListener* listener) = 0;  // slot 8

 protected:
  ~IQEventHub() = default;
};

// The sub-document manager of a document: asks the document for its text
// stream, range-class manager and data layer and keeps the eight stories as
// ranges of class VYN_RANGE_CLASS_STORIES. Story indexes outside 0 to 7 give
// E_INVALIDARG.
QZ_EXPORT HRESULT _TxCreateSubdocMgr(IQVynDocument* document, IQVynSubDocuments** manager);
// The section list of a document whose stories exist: one section over the
// main story's end mark, with the default section properties. Section
// indexes outside 0 to GetCount() - 1 give E_INVALIDARG.
QZ_EXPORT HRESULT CreateDocumentSections(IQVynDocument* document, IQVynSections** sections);

// ---- Paragraph change span handler ------------------------------------------

inline constexpr IID IID_IQParaChangeHandler = {0x92DA9608, 0x0989, 0x4C94, {0xA0, 0x80, 0x32, 0x5E, 0x31, 0x45, 0x3A, 0x0E}};

// A handler of the document's paragraph-change hub. The hub calls every
// handler's WidenChangedSpan, in registration order, with the same in/out
// values when the paragraph properties of a span change; the other slots are
// the hub's other operations, forwarded by place.
struct IQParaChangeHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3(LONG a, LONG b, LONG c) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4(LONG a, LONG b, LONG c) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5(LONG a, LONG b, LONG c) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6(LONG a) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7(LONG a, LONG b, LONG c) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8(LONG a, LONG b, LONG c) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9(LONG a, LONG b, LONG c) = 0;
  // start and length: the changed span, in/out; extra: a third in/out value;
  // first and second: the paragraph bags of the change.
  virtual HRESULT STDMETHODCALLTYPE WidenChangedSpan(int* start, int* length, int* extra, QAttrBag* first,
                                                     QAttrBag* second) = 0;  // slot 10
  virtual HRESULT STDMETHODCALLTYPE Reserved11(LONG a, LONG b, LONG c, LONG d, LONG e) = 0;

 protected:
  ~IQParaChangeHandler() = default;
};

// The core's handler that widens a changed span backwards over the block of
// bordered paragraphs it joins, or over the paragraph before it when page
// break before changes. One reference for the caller; no document yet.
QZ_EXPORT IQParaChangeHandler* CreateParaBorderSpanHandler();
// Gives a handler of CreateParaBorderSpanHandler its document (not
// referenced: the document owns the hub that holds the handler).
// E_INVALIDARG for a null or foreign handler.
QZ_EXPORT HRESULT BindDocument(IQParaChangeHandler* handler, IQVynDocument* document);

// ---- Document object and services ---------------------------------------------

inline constexpr IID IID_IQVynDocument = {0x33E8295D, 0x1A64, 0x408D, {0xA5, 0x02, 0x7B, 0x44, 0xE5, 0x5C, 0x4C, 0x16}};
inline constexpr IID IID_IQDocument = {0xC5255B3B, 0xA006, 0x4B94, {0x8C, 0xD0, 0xC1, 0x26, 0x02, 0xFD, 0x43, 0x32}};
inline constexpr IID IID_IQEventHub = {0x45EFEBDA, 0xBED0, 0x425D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
inline constexpr IID IID_IQVynComponentNotifier = {
    0x69E5035E, 0x6C54, 0x4C58, {0x97, 0x2C, 0xC6, 0xD5, 0x8F, 0x11, 0xAB, 0x2A}};
inline constexpr IID IID_IQVynStyleWatch = {0x3C83B1B0, 0xA8BB, 0x4F72, {0x91, 0x8F, 0xFB, 0xFE, 0x97, 0xF8, 0xB0, 0xA9}};
inline constexpr IID IID_IQVynDocProperty = {0x751916CC, 0xBA70, 0x47F3, {0x94, 0xD6, 0xDA, 0x3D, 0x2C, 0x12, 0x0F, 0x2A}};
inline constexpr IID IID_IHlinkTarget = {0x1F1A8235, 0x7DF3, 0x452B, {0xAD, 0x2E, 0x88, 0xFC, 0xE5, 0xEC, 0xA9, 0x5F}};
// The edit-handler chain answers both ids with the same face.
inline constexpr IID IID_IQVynEditHandlerChain = {
    0xFEBFF633, 0xD19D, 0x4F7F, {0x80, 0x90, 0x10, 0x5D, 0x33, 0xCD, 0x97, 0x69}};
inline constexpr IID IID_IQVynEditHandlerChain2 = {
    0x6CBCF9D7, 0x285A, 0x4F6F, {0x98, 0xD7, 0x3A, 0x94, 0x33, 0x48, 0xED, 0x25}};
inline constexpr IID IID_ExtraColors = {0x00027778, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// The filters part's import register (its export register's id is in
// transfer/word_export.h).
inline constexpr IID IID_IQImportRegister = {0x987E38E7, 0xB4E0, 0x4133, {0xA1, 0x59, 0xB0, 0x9A, 0x6C, 0x6B, 0x23, 0x5D}};
inline constexpr IID IID_IQMX_DrawUtils = {0xC26E0C9B, 0x2307, 0x4B45, {0x92, 0x6B, 0xB5, 0x21, 0x6E, 0x3B, 0x33, 0x6A}};

// A component's listener on the document's component notifier. The nine
// slots take pointer-sized words: the first two firings pass the addresses
// of position, count and flags, the others the values; slots 10 and 11 take
// the two property bags as well.
struct IQVynComponentListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Notify3(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Notify4(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE Notify5(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE Notify6(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE Notify7(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;  // slot 9
  virtual HRESULT STDMETHODCALLTYPE Notify10(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before, QAttrBag* after) = 0;
  virtual HRESULT STDMETHODCALLTYPE Notify11(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before, QAttrBag* after) = 0;

 protected:
  ~IQVynComponentListener() = default;
};

// The document's component notifier: listeners held with a reference, called
// in the order of addition. Firings always answer S_OK.
struct IQVynComponentNotifier : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE FireInserted(GCP* gcp, CCP* ccp, DWORD* flags) = 0;  // slot 3 -> slot 7
  virtual HRESULT STDMETHODCALLTYPE FireDeleted(GCP* gcp, CCP* ccp, DWORD* flags) = 0;   // slot 4 -> slot 8
  virtual HRESULT STDMETHODCALLTYPE Fire3(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;    // -> slot 5
  virtual HRESULT STDMETHODCALLTYPE Fire4(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;    // -> slot 6
  virtual HRESULT STDMETHODCALLTYPE Fire5(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;    // -> slot 7
  virtual HRESULT STDMETHODCALLTYPE Fire6(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;    // -> slot 8
  virtual HRESULT STDMETHODCALLTYPE Fire7(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) = 0;    // -> slot 9
  virtual HRESULT STDMETHODCALLTYPE FireParaProps(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before,
                                                  QAttrBag* after) = 0;  // -> slot 10
  virtual HRESULT STDMETHODCALLTYPE FirePropsReplaced(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before,
                                                      QAttrBag* after) = 0;  // -> slot 11
  virtual HRESULT STDMETHODCALLTYPE Add(IQVynComponentListener* listener) = 0;
  // E_FAIL when the listener is not in the list.
  virtual HRESULT STDMETHODCALLTYPE Remove(IQVynComponentListener* listener) = 0;

 protected:
  ~IQVynComponentNotifier() = default;
};

// One text-valued property of the document (id 1), which the fields read.
struct IQVynDocProperty : IUnknown {
  // Id 1: a VT_BSTR copy (empty when none); other ids: VT_EMPTY and E_FAIL.
  virtual HRESULT STDMETHODCALLTYPE GetValue(LONG id, VARIANT* value) = 0;
  virtual BOOL STDMETHODCALLTYPE IsValidId(LONG id) = 0;
  // Id 1 with VT_BYREF|VT_UI2 and a non-null text stores a copy; anything
  // else is E_FAIL and leaves the value.
  virtual HRESULT STDMETHODCALLTYPE SetValue(LONG id, const VARIANT* value) = 0;
  virtual BOOL STDMETHODCALLTYPE IsWritable(LONG id) = 0;

 protected:
  ~IQVynDocProperty() = default;
};

// A component's edit handler, consulted through the document's chain.
struct IQVynEditHandler : IUnknown {
  // Maps the span; answers 1 when it changed or vetoes it, else 0.
  virtual LONG STDMETHODCALLTYPE Filter(const TxSpan* in, TxSpan* out, DWORD flags) = 0;
  virtual LONG STDMETHODCALLTYPE Ask(LONG value) = 0;

 protected:
  ~IQVynEditHandler() = default;
};

// The document's edit handlers in the order of addition.
struct IQVynEditHandlerChain : IUnknown {
  // Each handler's output is the next one's input; 1 when any answered 1.
  virtual LONG STDMETHODCALLTYPE Filter(const TxSpan* in, TxSpan* out, DWORD flags) = 0;
  // The first non-zero answer, else 0.
  virtual LONG STDMETHODCALLTYPE Ask(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddHandler(IQVynEditHandler* handler) = 0;

 protected:
  ~IQVynEditHandlerChain() = default;
};

// What the drawing service (component slot 3) makes for one document on
// its first request: the extra colours (IID_ExtraColors) and the drawing
// utilities (IID_IQMX_DrawUtils). The document keeps what it is given.
inline constexpr IID IID_IQVynDrawingDocumentParts = {
    0xAC641B2B, 0x8ED2, 0x484F, {0xB8, 0x19, 0x2A, 0xBC, 0xCD, 0xCC, 0x21, 0x49}};
struct IQVynDrawingDocumentParts : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateDocumentPart(REFIID iid, IQVynDocument* document, IUnknown** part) = 0;

 protected:
  ~IQVynDrawingDocumentParts() = default;
};

// The hyperlink-target face of a document; it has no targets.
struct IHlinkTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetBrowseContext(IUnknown* context) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBrowseContext(IUnknown** context) = 0;
  virtual HRESULT STDMETHODCALLTYPE Navigate(DWORD flags, LPCOLESTR location) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMoniker(LPCOLESTR location, DWORD assign, IUnknown** moniker) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFriendlyName(LPCOLESTR location, LPOLESTR* name) = 0;

 protected:
  ~IHlinkTarget() = default;
};

// A document opened from, or named after, a file by another program.
inline constexpr IID IID_IPersist = {0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IPersistFile : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) = 0;                    // slot 3
  virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;                                     // slot 4
  virtual HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD mode) = 0;          // slot 5
  virtual HRESULT STDMETHODCALLTYPE Save(LPCOLESTR fileName, BOOL remember) = 0;       // slot 6
  virtual HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR fileName) = 0;             // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* fileName) = 0;                // slot 8

 protected:
  ~IPersistFile() = default;
};

// ---- Print dialog mark ----
// Answered by a document beside IQVynDocument: the print command marks the
// document while the print dialog runs, and at its end the document reports
// a failed print job and releases the job's resources.
// {44121438-4C1C-4EA6-ACC2-91269FC21F92}
inline constexpr IID IID_IQVynPrintDialog = {
    0x44121438, 0x4C1C, 0x4EA6, {0xAC, 0xC2, 0x91, 0x26, 0x9F, 0xC2, 0x1F, 0x92}};

struct IQVynPrintDialog : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginPrintDialog() = 0;              // slot 3
  virtual HRESULT STDMETHODCALLTYPE EndPrintDialog(BOOL printed) = 0;    // slot 4

 protected:
  ~IQVynPrintDialog() = default;
};
