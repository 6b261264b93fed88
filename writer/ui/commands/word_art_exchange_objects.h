#pragma once

// The objects the decorative-text and insert-object dialogs exchange their
// values through: the edit-text holder, the two composites that answer two
// interfaces through their parts, and the insert-object record; plus the
// helpers that make a decorative-text object from the edit-text values and
// clean selected text for it.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch.h"

// {7C7DD32B-635A-4BDA-8082-DA66C86B1B45}
inline constexpr IID IID_IWordArtEditText = {
    0x7C7DD32B, 0x635A, 0x4BDA, {0x80, 0x82, 0xDA, 0x66, 0xC8, 0x6B, 0x1B, 0x45}};
// {000C031F-FFFF-0000-C000-000000000046}
inline constexpr IID IID_TextEffectFormat = {
    0x000C031F, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {9583A1E7-A2BD-4B9C-A833-1741D2A50BEA}
inline constexpr IID IID_IInsertObject = {0x9583A1E7, 0xA2BD, 0x4B9C, {0xA8, 0x33, 0x17, 0x41, 0xD2, 0xA5, 0x0B, 0xEA}};

struct IWordArtEditText : IUnknown {
  // New copies of both strings for the caller; bold and italic as -1 or 0.
  virtual HRESULT STDMETHODCALLTYPE GetValues(BSTR* text, BSTR* fontName, LONG* size, VARIANT_BOOL* bold,
                                              VARIANT_BOOL* italic) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetValues(const OLECHAR* text, const OLECHAR* fontName, LONG size, SHORT bold,
                                              SHORT italic) = 0;

 protected:
  ~IWordArtEditText() = default;
};

// The insert-object dialog's choice; the strings belong to the object.
struct InsertObjectRecord {
  SHORT reserved;
  SHORT fromFile;
  SHORT link;         // 1: link to the file
  SHORT displayAsIcon;  // -1: show as an icon
  BSTR fileName;
  BSTR classType;
  CLSID classId;
  BSTR iconFileName;
  BSTR iconLabel;
  LONG iconIndex;
};

struct IInsertObject : IUnknown {
  // A null class id keeps the previous one.
  virtual HRESULT STDMETHODCALLTYPE SetValues(SHORT reserved, SHORT fromFile, SHORT link, SHORT displayAsIcon,
                                              const OLECHAR* fileName, const OLECHAR* classType, const CLSID* classId,
                                              const OLECHAR* iconFileName, const OLECHAR* iconLabel,
                                              LONG iconIndex) = 0;

 protected:
  ~IInsertObject() = default;
};

// Created with one reference each.
IWordArtEditText* CreateWordArtEditText();
IInsertObject* CreateInsertObjectData();
// The two-part composites: the effect composite (IWordArtTextEffect and
// TextEffectFormat) and the edit composite (IWordArtEditText and
// TextEffectFormat). A query for one of their two interfaces goes to that
// part, E_FAIL while the part is missing; either part may be null.
IUnknown* CreateWordArtEffectData(IUnknown* effect, IUnknown* format);
IUnknown* CreateWordArtEditData(IUnknown* editText, IUnknown* format);
// Replaces the first part of an edit composite.
HRESULT SetWordArtEditDataFirst(IUnknown* editData, IUnknown* editText);

// Copies the record; its strings stay the object's. E_INVALIDARG for
// anything but an object of CreateInsertObjectData.
HRESULT GetInsertObjectRecord(IInsertObject* object, InsertObjectRecord* record);

// The default text and font; presets 6 and 11 are made italic as well.
HRESULT InitWordArtEditTextDefaults(IWordArtEditText* editText, LONG preset);

// InlineShapes.AddTextEffect with the edit text's values. The new object
// goes to *object when asked for.
HRESULT AddWordArtShape(IDispatch* inlineShapes, LONG preset, IWordArtEditText* editText, IDispatch** object);

// Drops field codes and control characters other than 3, 4, 6, 7, 10 and
// 16 to 18, in place; 1 when text remains, else 0.
int StripTextForWordArt(WCHAR* text);
