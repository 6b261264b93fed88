#pragma once

// The word processor's import side of the element stream: the import target
// through which a stream reaches a document, the register in which the
// components keep their element readers, the readers' interface, and the
// import context that every reader writes the document through.
//
// The readers of other libraries (notes, annotations, bookmarks, symbols,
// text frames, tables, drawing objects, fields) read and write ImportContext
// directly, so its field order is part of the interface. Pointer fields are
// pointer-sized; nothing in it is allocated per element or per story.

#include "platform/base/unknown.h"
#include "office/attr_bag.h"
#include "transfer/element_stream.h"
#include "writer/core.h"

struct IStorage;
struct IQImportReader;

inline constexpr IID IID_IQImportTarget = {0x9B52086B, 0x6AC0, 0x47EA, {0x9A, 0x50, 0x76, 0x4F, 0x71, 0x61, 0xC5, 0xCD}};
inline constexpr IID IID_IQImportReader = {0xF49236BE, 0xF227, 0x447D, {0xB7, 0xAE, 0xE4, 0x3C, 0x71, 0x93, 0x31, 0x02}};
inline constexpr IID IID_IQImportLookup = {0x0562C081, 0x930D, 0x4096, {0x9F, 0xB2, 0x10, 0xD3, 0x50, 0x72, 0xDA, 0x2D}};
// IID_IQImportRegister is declared with the document services (writer/core.h).

// Register slots of the readers.
inline constexpr LONG VYN_IMPORT_MAIN = 0;
inline constexpr LONG VYN_IMPORT_NOTES = 1;
inline constexpr LONG VYN_IMPORT_ANNOTATIONS = 2;
inline constexpr LONG VYN_IMPORT_BOOKMARKS = 3;
inline constexpr LONG VYN_IMPORT_SYMBOLS = 4;
inline constexpr LONG VYN_IMPORT_FRAMES = 5;
inline constexpr LONG VYN_IMPORT_TABLES = 6;
inline constexpr LONG VYN_IMPORT_SHAPES = 7;
inline constexpr LONG VYN_IMPORT_FIELDS = 8;
inline constexpr LONG VYN_IMPORT_SLOTS = 9;

// Transfer flags (the first argument of BeginImport).
inline constexpr LONG VYN_IMPORT_WHOLE = 0;
inline constexpr LONG VYN_IMPORT_INSERT = 0x01000000;
inline constexpr LONG VYN_IMPORT_FORMAT_ONLY = 0x02000000;
inline constexpr LONG VYN_IMPORT_INSERT_CLIPBOARD = 0x04000000;
inline constexpr DWORD VYN_IMPORT_POSITION_BITS = 0xFF000000;

// Story kind of OpenStory: the story that holds the position.
inline constexpr LONG VYN_IMPORT_STORY_AT = 8;

inline constexpr int kImportStories = 8;
inline constexpr int kImportStoryContexts = 3;
inline constexpr int kImportLevels = 100;
inline constexpr int kImportValues = 100;
inline constexpr int kImportAnchors = 1024;

struct StoryContext;

// One story being written. Both positions are -1 until the story is opened.
struct StoryRecord {
  LONG story;          // the record's own index once the readers are attached; 8 before
  LONG writePosition;  // where the next text goes
  LONG runStart;       // start of the text not yet given its paragraph properties
  StoryContext* context;
};

struct ImportLevel {
  LONG level;
  LONG count;
  LONG flag;
};

// A mark that a later element completes (the start of an annotation's range …).
struct ImportAnchor {
  LONG kind;
  LONG position;
};

// The writing state of one nesting level of stories.
struct StoryContext {
  IQVynDocument* document;       // no reference
  IQTextStream* stream;          // no reference
  QAttrBag* paragraphProps;      // pending paragraph properties, owned
  QAttrBag* characterProps;      // pending character properties, owned
  IUnknown* tableContext;        // owned; stamped on new paragraphs
  void* tableBuffer;             // counted buffer, owned; stamped on new paragraphs
  ImportLevel levels[kImportLevels];
  LONG levelTop;                 // -1 when empty
  LONG values[kImportValues];    // the top becomes paragraph attribute 6 of new paragraphs
  LONG valueTop;                 // -1 when empty
  ImportAnchor anchors[kImportAnchors];
  BYTE anchorInUse[kImportAnchors];
  LONG nextAnchor;               // cyclic over 0 to 1023
  LONG anchorCount;
  LONG reserved;
  IQVynSections* sections;       // fetched on first use, no reference
};

struct ImportContext {
  IQImportReader* readers[VYN_IMPORT_SLOTS];  // by register slot; no reference
  StoryRecord stories[kImportStories];
  LONG storyStack[kImportStories];  // story numbers, innermost last
  LONG storyTop;                    // -1 when no story is open
  StoryContext contexts[kImportStoryContexts];  // the story on stack entry n writes through contexts[n]
  LONG importActive;                // 1 from BeginImport to EndImport
  IQVynDocument* document;          // no reference
  IQDataLayer* dataLayer;           // no reference
  LONG flags;                       // of the current transfer
};

// Every reader of an import register.
struct IQImportReader : IUnknown {
  // Remembers the context (no reference); once, when the target binds.
  virtual HRESULT STDMETHODCALLTYPE Attach(ImportContext* context) = 0;  // slot 3
  // Forgets the transfer state and the context.
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;  // slot 4
  // At every BeginImport, before any story is opened.
  virtual HRESULT STDMETHODCALLTYPE BeginDocument(LONG flags) = 0;  // slot 5
  // The handler for an element at the top of a transfer, or null; no
  // reference is added.
  virtual IQElementHandler* STDMETHODCALLTYPE GetElementHandler(DWORD id) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** object) = 0;  // slot 7
  // At every EndImport, after the story contexts are cleared.
  virtual HRESULT STDMETHODCALLTYPE EndDocument() = 0;  // slot 8

 protected:
  ~IQImportReader() = default;
};

// The document's nine reader slots: 0 main reader, 1 notes, 2 annotations,
// 3 bookmarks, 4 symbols, 5 text frames, 6 tables, 7 drawing objects,
// 8 fields and hyperlinks.
struct IQImportRegister : IUnknown {
  // E_ACCESSDENIED outside 0 to 8 (nothing changes); null empties the slot.
  virtual HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQImportReader* reader) = 0;  // slot 3
  // The slot's reader with a reference (null for an empty slot); E_INVALIDARG
  // for a null out-pointer, E_ACCESSDENIED outside 0 to 8.
  virtual HRESULT STDMETHODCALLTYPE GetHandler(LONG index, IQImportReader** reader) = 0;  // slot 4

 protected:
  ~IQImportRegister() = default;
};

// Resolves the stream's font, picture and OLE-data ids during a transfer.
// It answers E_FAIL once its reader has been reset or destroyed.
struct IQImportLookup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFont(LONG id, LONG* fontIndex) = 0;  // slot 3
  // The data with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetPicture(LONG id, LONG* type, IUnknown** data) = 0;  // slot 4
  // The storage with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetOleData(LONG id, IStorage** storage) = 0;  // slot 5

 protected:
  ~IQImportLookup() = default;
};

// The document's import target. Flags 0 load a whole file into story 0;
// VYN_IMPORT_INSERT or VYN_IMPORT_INSERT_CLIPBOARD insert at the position;
// VYN_IMPORT_FORMAT_ONLY reads only formatting: result[0] receives the
// character and result[1] the paragraph properties (the caller owns them).
struct IQImportTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginImport(LONG flags, LONG position, QAttrBag** result) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE EndImport() = 0;                                                // slot 4

 protected:
  ~IQImportTarget() = default;
};

extern "C" {
// The import target of a document, bound to the readers of the document's
// import register. E_INVALIDARG for a null argument.
QZ_EXPORT HRESULT _TxImport(IQVynDocument* document, IQImportTarget** target);
// A register holding the main reader in slot 0. E_INVALIDARG for a null
// out-pointer.
QZ_EXPORT HRESULT _TxCreateImportRegister(IQImportRegister** importRegister);
}
