#pragma once

// The word processor's export side of the element stream: the register in
// which components keep their export writers, the writer interfaces, and the
// context through which a writer tells one export what it writes.
//
// A span is two 32-bit numbers, the start (GCP) and the length (CCP).

#include "platform/base/unknown.h"
#include "office/attr_bag.h"
#include "transfer/element_stream.h"

struct QExportSpan {
  LONG gcp;
  LONG ccp;
};
static_assert(sizeof(QExportSpan) == 8);

inline constexpr IID IID_IQExportRegister = {0x3AE0BB86, 0xAB68, 0x4939, {0xB4, 0x10, 0x79, 0xBD, 0xBA, 0x99, 0x7E, 0x7C}};
inline constexpr IID IID_IQExportWriter = {0x1537094C, 0xAA8D, 0x4B19, {0xBE, 0x96, 0x8A, 0x9F, 0xD2, 0x4A, 0x3C, 0xA1}};
inline constexpr IID IID_IQExportSetup = {0x6DEDF3C5, 0x1622, 0x4DF0, {0xB3, 0xAF, 0xB4, 0xC7, 0xC5, 0x59, 0xEF, 0x2A}};

struct IQExportContext;

// Implemented by the components (tables, fields, notes, drawing objects …).
struct IQExportWriter : IUnknown {
  // Once per export before the stream starts; the writer keeps the context
  // with a reference and registers itself through it.
  virtual HRESULT STDMETHODCALLTYPE Attach(DWORD flags, IQExportContext* context) = 0;  // slot 3
  // Once per group of spans of the export.
  virtual HRESULT STDMETHODCALLTYPE SetRanges(ULONG count, const QExportSpan* spans) = 0;  // slot 4
  // Emits the elements of the objects in the spans; E_ABORT stops the walk.
  virtual HRESULT STDMETHODCALLTYPE Write(ULONG count, const QExportSpan* spans, IQAcceptor* acceptor) = 0;  // slot 5
  // When the export source is reset: the writer drops the context.
  virtual HRESULT STDMETHODCALLTYPE Detach() = 0;  // slot 6

 protected:
  ~IQExportWriter() = default;
};

// Writes one whole element (all bookmarks, all hyperlinks …) at its place.
struct IQExportElementWriter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Write(IQAcceptor* acceptor) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;                   // slot 4, does nothing

 protected:
  ~IQExportElementWriter() = default;
};

struct IQExportTextServices : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;  // slot 3, E_ACCESSDENIED
  // Adds the fonts, lists and styles the spans' text uses to the style section.
  virtual HRESULT STDMETHODCALLTYPE IncludeFormatting(ULONG count, const QExportSpan* spans) = 0;  // slot 4
  // Writes the paragraphs of the span into the acceptor as the body does.
  virtual HRESULT STDMETHODCALLTYPE WriteText(LONG unused, const QExportSpan* span, IQAcceptor* acceptor) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;  // slot 6, E_ACCESSDENIED

 protected:
  ~IQExportTextServices() = default;
};

// Handed to IQExportWriter::Attach. QueryInterface answers E_NOTIMPL; AddRef
// and Release do not count. Registrations answer E_ACCESSDENIED once the walk
// has begun; a later registration for a key replaces the earlier one.
struct IQExportContext : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RegisterElementWriter(DWORD elementId, IQExportElementWriter* writer) = 0;  // slot 3
  // Kind 2 tables, kind 1 frames.
  virtual HRESULT STDMETHODCALLTYPE RegisterObjectWriter(DWORD kind, IQExportWriter* writer) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE RegisterCharacterWriter(WCHAR character, IQExportWriter* writer) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE RegisterRange(const QExportSpan* span, IQExportWriter* writer) = 0;  // slot 6
  // The number the export gave the font with that index, or -1.
  virtual LONG STDMETHODCALLTYPE LookupValue(LONG fontIndex) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetTextServices(IQExportTextServices** services) = 0;  // slot 8

 protected:
  ~IQExportContext() = default;
};

// The document's list of component writers, each held with a reference.
struct IQExportRegister : IUnknown {
  // Appends the writer with a reference (duplicates allowed); E_INVALIDARG for null.
  virtual HRESULT STDMETHODCALLTYPE Add(IQExportWriter* writer) = 0;  // slot 3
  // Copies at most capacity writers in list order, each with a reference the
  // caller owns; E_INVALIDARG for a null array or capacity 0.
  virtual HRESULT STDMETHODCALLTYPE GetEntries(IQExportWriter** writers, ULONG capacity, ULONG* copied) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) = 0;  // slot 5

 protected:
  ~IQExportRegister() = default;
};

struct IQVynDocument;

// A group of spans an export writes: count spans lying contiguous in memory.
struct QExportSpanGroup {
  ULONG count;
  const QExportSpan* spans;
};

// The two property sets of a formatting-only export; either may be null.
struct QExportFormatting {
  QAttrBag* characters;
  QAttrBag* paragraphs;
};

// The export source's setup face. Prepare with a formatting pair makes a
// formatting-only export (the pair is read at Transfer and must live until
// then); without one the groups are appended to those held (their spans are
// copied) and the register's writers are attached. Reset detaches the
// writers and clears everything; a second Reset answers E_ACCESSDENIED.
struct IQExportSetup : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Prepare(DWORD flags, const QExportSpanGroup* groups, ULONG groupCount,
                                            const QExportFormatting* formatting) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                      // slot 4

 protected:
  ~IQExportSetup() = default;
};

extern "C" {
// The export source of a document (kept without a reference: the document
// owns the source), unprepared. E_POINTER for a null out-pointer,
// E_OUTOFMEMORY (null stored).
QZ_EXPORT HRESULT _TxExport(IQVynDocument* document, IQExportSetup** setup);
}

extern "C" {
// An empty register; E_POINTER for a null out-pointer, E_OUTOFMEMORY (null stored).
QZ_EXPORT HRESULT _TxCreateExportRegister(IQExportRegister** exportRegister);
}

extern "C" {
// The plain-text writer: flag 0 writes ANSI (code page 936) text, any other
// value UTF-16. Open it through IQFilter on a stream medium (kind 4).
// E_POINTER for a null out-pointer, E_OUTOFMEMORY (null stored).
QZ_EXPORT HRESULT _TxCreateTextWriter(IQAcceptor** writer, DWORD flag);
}

extern "C" {
// The plain-text reader: flag 0 reads 8-bit text (code page 936), any other
// value UTF-16. Open it through IQFilter on global memory (kind 1) or a
// stream (kind 4). E_POINTER for a null out-pointer, E_OUTOFMEMORY (null stored).
QZ_EXPORT HRESULT _TxCreateTextReader(IQSource** reader, DWORD flag);
}
