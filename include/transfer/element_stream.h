#pragma once

// The element stream: how a whole document travels between a document source
// and an acceptor (file readers and writers, the word processor's import
// target and export source, the spreadsheet's persistence, drawing-object
// transfer).
//
// A source drives an acceptor in this order:
//   transfer: [BeginDocument(0)] top element [EndDocument(failed)]
//   element:  BeginElement(id); when that fails nothing more of the element
//             is sent (no attributes, content, children or end) and the source
//             goes on with the next sibling; otherwise at most one
//             SetAttributes, then content values and child elements in
//             document order, then EndElement(id).
// E_ABORT and E_ACCESSDENIED from any acceptor call stop the transfer at
// once: the source makes no further call, leaves the open elements unended
// and returns that code from Transfer. Other failures of SetAttributes,
// AddValue and EndElement are not looked at.
//
// Element and attribute ids share one 32-bit numbering: the top byte names
// the family, the next byte the group (0xFF: attributes shared within a
// family), the low 16 bits the member.

#include "platform/base/unknown.h"
#include "platform/com/variant.h"

// Never an element id: marks "no element pending or begun".
inline constexpr DWORD QELEMENT_NONE = 0x8FFFFFFF;
// The top element of a word-processing document, "office:document".
inline constexpr DWORD QELEMENT_DOCUMENT = 0x01000000;
// IQAttrList::GetAt with an index not below the count.
inline constexpr HRESULT QATTRLIST_E_INDEX = static_cast<HRESULT>(0xFFF10001);
// The VARIANT type of a nested attribute list: the value field holds an
// IQAttrList pointer (pointer-sized). The number is also VT_UINT, so a reader
// tests the type before it reads a 32-bit value.
inline constexpr VARTYPE VT_QATTRLIST = 23;

// Filter medium kinds.
inline constexpr DWORD QMEDIUM_GLOBAL_TEXT = 1;
inline constexpr DWORD QMEDIUM_FILE_NAME = 2;
inline constexpr DWORD QMEDIUM_STORAGE = 8;

inline constexpr IID IID_IQSource = {0xA890C831, 0x2F35, 0x43B9, {0xA7, 0x64, 0xD4, 0x8C, 0xC4, 0x39, 0x7D, 0xD9}};
inline constexpr IID IID_IQAcceptor = {0x387A2745, 0xEA5E, 0x42C1, {0xAA, 0x66, 0x56, 0x5F, 0x4F, 0x07, 0x10, 0x60}};
inline constexpr IID IID_IQAttrList = {0x2165A50D, 0xA3F6, 0x4B0E, {0xA9, 0x81, 0x1A, 0x78, 0x52, 0xBB, 0x58, 0x8A}};
inline constexpr IID IID_IQFilter = {0xC7DF0EA1, 0x5466, 0x44AA, {0xAA, 0x0B, 0x73, 0xAE, 0x0D, 0xB0, 0x45, 0x1D}};
inline constexpr IID IID_IQElementHandler = {0x67E5BA7A, 0xDB0B, 0x4E26, {0x85, 0x42, 0x06, 0x42, 0xE7, 0x4A, 0x66, 0x32}};

// An ordered list of (attribute id, VARIANT) entries. The VARIANT pointers it
// hands out stay valid while the list lives; a reader keeps none of them
// beyond the call that handed it the list.
struct IQAttrList : IUnknown {
  // The number of entries (a plain count).
  virtual ULONG STDMETHODCALLTYPE GetCount() = 0;  // slot 3
  // QATTRLIST_E_INDEX when index is not below the count; id and value may be null.
  virtual HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) = 0;  // slot 4
  // The index of the first entry with the id, or -1; value may be null.
  virtual LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) = 0;  // slot 5

 protected:
  ~IQAttrList() = default;
};

struct IQAcceptor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) = 0;           // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) = 0;         // slot 5
  virtual HRESULT STDMETHODCALLTYPE EndElement(DWORD id) = 0;             // slot 6
  virtual HRESULT STDMETHODCALLTYPE BeginDocument(LONG reserved) = 0;     // slot 7, always 0
  // failed is non-zero when the source's walk failed.
  virtual HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) = 0;  // slot 8

 protected:
  ~IQAcceptor() = default;
};

struct IQSource : IUnknown {
  // Pushes the whole document; E_INVALIDARG for a null acceptor.
  virtual HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                         // slot 4

 protected:
  ~IQSource() = default;
};

// What a filter is opened on: text in global memory (kind 1), a file name
// (kind 2, a UTF-16 string) or an IStorage (kind 8).
struct QFilterMedium {
  DWORD kind;
  void* data;
};

// The object a file-format plug-in creates; it also answers IQSource when it
// reads a format and IQAcceptor when it writes one.
struct IQFilter : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) = 0;  // slot 3

 protected:
  ~IQFilter() = default;
};

// The per-element object behind an acceptor frame. A handler that is a member
// of a larger object answers QueryInterface with E_NOTIMPL and keeps no count
// (AddRef 2, Release 1).
struct IQElementHandler : IUnknown {
  // The element starts with its attributes (an empty list when none came).
  virtual HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) = 0;                 // slot 4
  virtual HRESULT STDMETHODCALLTYPE End(DWORD id) = 0;                            // slot 5
  // The handler of a child element with a reference; E_UNEXPECTED and null
  // refuse the child, a null out-pointer gives E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) = 0;  // slot 6

 protected:
  ~IQElementHandler() = default;
};
