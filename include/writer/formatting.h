#pragma once

// The formatting object model's shared interfaces: the attribute source that
// every formatting object reads and writes through, the class-name lookup
// that recognises the system's own objects, and the dispinterfaces of the
// word processor's type library that this area implements.

#include "office/attr_bag.h"
#include "office/disp_obj.h"

inline constexpr IID IID_IQAttrSource = {0x5DD8E76C, 0xDF13, 0x4262, {0xAA, 0x64, 0x16, 0xC5, 0xDB, 0xCA, 0x74, 0xE7}};
inline constexpr IID IID_IQClassNameLookup = {0xE58B7980, 0xB756, 0x4807, {0xA2, 0xBE, 0x40, 0xB2, 0x21, 0x25, 0x0F, 0x1B}};
// The word processor's type library, version 2.0, locale 0x409.
inline constexpr GUID LIBID_Vyn = {0x00020905, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_TabStops = {0x00020955, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
inline constexpr IID IID_TabStop = {0x00020954, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// The undefined value: getters answer it for mixed formatting, setters given
// it change nothing, sources drop plain values equal to it before applying.
inline constexpr LONG VYN_UNDEFINED = 9999999;
// VynColor: 0x00BBGGRR, or automatic.
inline constexpr LONG vynColorAutomatic = static_cast<LONG>(0xFF000000);

// GetAttrs modes and ApplyAttrs modes as the formatting objects pass them.
inline constexpr LONG QATTR_GET_MERGED = 1;
inline constexpr LONG QATTR_APPLY_SET = 0;
inline constexpr LONG QATTR_APPLY_RESET = 1;

struct IQAttrSource : IUnknown {
  // *bag receives the merged bag of the source's text with a reference (a
  // bag the variable held is released first); differing attributes carry
  // their mixed mark. pair, when given, receives two 32-bit values, the
  // second the font index of the text (VYN_UNDEFINED when it differs).
  virtual HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG mode, LONG difference) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) = 0;                           // 4
  // Copies *count attributes listed in ids from other.
  virtual HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG* count, const DWORD* ids, IQAttrSource* other) = 0;  // 5
  virtual HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG reserved) = 0;  // 6

 protected:
  ~IQAttrSource() = default;
};

// Given a class name, the object's own implementation when the name is its
// class's, else null. Not reference counted.
struct IQClassNameLookup : IUnknown {
  virtual void* STDMETHODCALLTYPE LookupClass(const char* className) = 0;  // slot 3

 protected:
  ~IQClassNameLookup() = default;
};

// VynTabAlignment and VynTabLeader.
inline constexpr LONG vynAlignTabLeft = 0, vynAlignTabCenter = 1, vynAlignTabRight = 2, vynAlignTabDecimal = 3,
                      vynAlignTabBar = 4, vynAlignTabList = 6;
inline constexpr LONG vynTabLeaderSpaces = 0, vynTabLeaderDots = 1, vynTabLeaderDashes = 2, vynTabLeaderLines = 3,
                      vynTabLeaderHeavy = 4, vynTabLeaderMiddleDot = 5;

struct TabStop;

// The custom tab stops of paragraphs; items beyond the count are default
// tab stops.
struct TabStops : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) = 0;                           // 16
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;                                        // 17
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT index, TabStop** item) = 0;                          // 18
  virtual HRESULT STDMETHODCALLTYPE Add(FLOAT position, VARIANT alignment, VARIANT leader, TabStop** added) = 0;  // 19
  virtual HRESULT STDMETHODCALLTYPE ClearAll() = 0;                                                    // 20
  virtual HRESULT STDMETHODCALLTYPE Before(FLOAT position, TabStop** item) = 0;                        // 21
  virtual HRESULT STDMETHODCALLTYPE After(FLOAT position, TabStop** item) = 0;                         // 22

 protected:
  ~TabStops() = default;
};

struct TabStop : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) = 0;  // 16
  virtual HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) = 0;   // 17
  virtual HRESULT STDMETHODCALLTYPE get_Leader(LONG* leader) = 0;        // 18
  virtual HRESULT STDMETHODCALLTYPE put_Leader(LONG leader) = 0;         // 19
  virtual HRESULT STDMETHODCALLTYPE get_Position(FLOAT* position) = 0;   // 20
  virtual HRESULT STDMETHODCALLTYPE put_Position(FLOAT position) = 0;    // 21
  virtual HRESULT STDMETHODCALLTYPE get_CustomTab(VARIANT_BOOL* custom) = 0;  // 22
  virtual HRESULT STDMETHODCALLTYPE get_Next(TabStop** next) = 0;       // 23
  virtual HRESULT STDMETHODCALLTYPE get_Previous(TabStop** previous) = 0;  // 24
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;                         // 25

 protected:
  ~TabStop() = default;
};
