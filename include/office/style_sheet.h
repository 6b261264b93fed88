#pragma once

// Style sheets of the office module (libqmx10.so): named styles by id and by
// name, each with an attribute bag, kept in atoms so that every change is
// undone with the document.
//
// Sheets and styles are atoms of a data layer: their QueryInterface answers
// IQmxAtom and IUnknown only, and IQStyleSheet and IQStyle continue the same
// method table after the IQmxAtom operations. Only the enumerator has an
// interface id of its own.
//
// Ids: below 4094 built-in styles (found by id and by name); 4094 user and
// free-standing styles (found by name only, any number of them); 4095 a
// style not yet given an id.
//
// Every operation that writes a sheet or a style backs the atom up first.
// When the backup fails the operation throws QmxAccessDenied (code
// E_ACCESSDENIED) to its caller; engines catch it at their own interface.

#include "office/attr_bag.h"
#include "office/data_layer.h"

inline constexpr DWORD QMX_STYLE_USER_ID = 4094;
inline constexpr DWORD QMX_STYLE_NO_ID = 4095;

// Style flags.
inline constexpr DWORD QMX_STYLE_KIND_MASK = 0x3;      // copied with the style
inline constexpr DWORD QMX_STYLE_FREE_STANDING = 0x8;  // outside any sheet
inline constexpr DWORD QMX_STYLE_FORWARDING = 0x10;    // answers for its based-on style

// A style linked to itself.
inline constexpr HRESULT QMX_E_STYLE_SELF_LINK = static_cast<HRESULT>(0xFFF20401);

inline constexpr IID IID_IQStyleEnum = {0x63C9ADBA, 0x980B, 0x4C92, {0x96, 0x3A, 0x43, 0xE3, 0x04, 0x20, 0xFB, 0x35}};

// Thrown by style and sheet operations whose backup failed. Default
// visibility, so that a catch in another library matches it.
struct __attribute__((visibility("default"))) QmxAccessDenied {
  HRESULT code = E_ACCESSDENIED;
};

struct IQStyle;
struct IQStyleEnum;

struct IQStyle : IQmxAtom {
  // The id; a forwarding style answers its based-on style's id, or 4095.
  virtual DWORD STDMETHODCALLTYPE GetId() = 0;                  // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;    // slot 7
  // Null makes the style its own next style.
  virtual HRESULT STDMETHODCALLTYPE SetNext(IQStyle* next) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetNext(IQStyle** next) = 0;  // slot 9
  virtual DWORD STDMETHODCALLTYPE GetType() = 0;                 // slot 10
  // Links both ways; null unlinks both.
  virtual HRESULT STDMETHODCALLTYPE SetLink(IQStyle* link) = 0;  // slot 11
  virtual HRESULT STDMETHODCALLTYPE GetLink(IQStyle** link) = 0;  // slot 12

 protected:
  ~IQStyle() = default;
};

struct IQStyleSheet : IQmxAtom {
  virtual HRESULT STDMETHODCALLTYPE GetStyleByName(LPCOLESTR name, IQStyle** style) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetStyleById(DWORD id, IQStyle** style) = 0;         // slot 7
  virtual HRESULT STDMETHODCALLTYPE RenameStyle(LPCOLESTR oldName, LPCOLESTR newName) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE DeleteStyle(LPCOLESTR name) = 0;                     // slot 9
  virtual DWORD STDMETHODCALLTYPE GetCount() = 0;                                        // slot 10
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                                         // slot 11
  virtual HRESULT STDMETHODCALLTYPE CreateEnum(IQStyleEnum** styles) = 0;                // slot 12
  virtual HRESULT STDMETHODCALLTYPE AddStyle(DWORD id, LPCOLESTR name, DWORD type, DWORD flags,
                                             IQStyle** style) = 0;  // slot 13
  // Copies the source's styles and takes it as base sheet; null drops the base sheet.
  virtual HRESULT STDMETHODCALLTYPE CopyFrom(IQStyleSheet* source) = 0;  // slot 14

 protected:
  ~IQStyleSheet() = default;
};

// Walks a snapshot of a sheet's styles taken when the enumerator was made;
// it holds the sheet and each style it will hand out.
struct IQStyleEnum : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(DWORD count, IQStyle** styles, DWORD* fetched) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE Skip(DWORD count) = 0;                                    // slot 4
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                                              // slot 5
  virtual HRESULT STDMETHODCALLTYPE Clone(IQStyleEnum** copy) = 0;                            // slot 6

 protected:
  ~IQStyleEnum() = default;
};

// The payload of a style atom, shared between modules: engines write the bag
// and the flags in place, after the modify protocol. The word after the
// method table is the bag, so a style serves as a based-on holder.
struct QSheetStyleLayout {
  const void* methods;
  QAttrBag* bag;     // one reference; attribute 0 holds the based-on style
  DWORD flags;       // QMX_STYLE_*
  DWORD id;
  DWORD type;        // the engine's own number
  DWORD reserved;
  WCHAR* name;       // counted wide string; one reference
  IQStyle* next;     // no reference; the style itself when made
  IQStyle* link;     // no reference; null when made
};

inline QSheetStyleLayout* QSheetStyleLayoutOf(IQStyle* style) { return reinterpret_cast<QSheetStyleLayout*>(style); }

// The id map of a sheet: entries sorted by id.
struct QStyleIdEntry {
  DWORD id;
  IQStyle* style;  // no reference
};

// The payload of a sheet atom. Undo swaps it byte-wise, so the list and the
// map are heap arrays that belong to exactly one payload.
struct QStyleSheetLayout {
  const void* methods;
  IQStyle** styles;  // in the order of adding; one reference each
  DWORD styleCount;
  DWORD styleCapacity;
  QStyleIdEntry* ids;
  DWORD idCount;
  DWORD idCapacity;
  IQStyleSheet* base;  // StyleSheet only: the base sheet, one reference
};

// A new empty sheet atom in the layer (count 2, as every new atom).
// E_POINTER, E_INVALIDARG for a null layer, E_OUTOFMEMORY.
QZ_EXPORT HRESULT _qmx_CreateStyleSheet(IQDataLayer* layer, IQStyleSheet** sheet);
QZ_EXPORT HRESULT _qmx_CreateStyleSheetEx(IQDataLayer* layer, IQStyleSheet** sheet);
// A sheet that takes new styles and refuses renaming, deleting, clearing and copying.
QZ_EXPORT HRESULT _qmx_CreateRefStyleSheet(IQDataLayer* layer, IQStyleSheet** sheet);
// A style outside any sheet: empty name, id 4094, flags 8 (plus 16 when
// forwarding), no bag, its own next style, no link.
QZ_EXPORT HRESULT _qmx_CreateDissociativeStyle(IQDataLayer* layer, IQStyle** style, DWORD type, BOOL forwarding);
