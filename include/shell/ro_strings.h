#pragma once

// Read-only string lists as the shell and the engines hand them to each
// other: IROStrings (a list) and IROStringsMap (a list of name/value items,
// extending the list's slot table). Out strings are new BSTRs that the caller
// frees; operations that answer an index answer -1 for none.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

// {8C70E764-B4C4-4530-881F-28442CCF473A}
inline constexpr IID IID_IROStrings = {0x8C70E764, 0xB4C4, 0x4530, {0x88, 0x1F, 0x28, 0x44, 0x2C, 0xCF, 0x47, 0x3A}};
// {CFFAB09E-5D17-4ECE-B041-F82FC526B4D9}
inline constexpr IID IID_IROStringsMap = {
    0xCFFAB09E, 0x5D17, 0x4ECE, {0xB0, 0x41, 0xF8, 0x2F, 0xC5, 0x26, 0xB4, 0xD9}};

struct IROStrings : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(LONG* count) = 0;                    // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(LONG index, BSTR* item) = 0;          // slot 4
  virtual LONG STDMETHODCALLTYPE IndexOf(BSTR text, LONG start) = 0;              // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetText(BSTR* text) = 0;                      // slot 6

 protected:
  ~IROStrings() = default;
};

struct IROStringsMap : IROStrings {
  virtual HRESULT STDMETHODCALLTYPE GetName(LONG index, BSTR* name) = 0;            // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetValueFromIndex(LONG index, BSTR* value) = 0;  // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetValue(BSTR name, BSTR* value) = 0;           // slot 9
  virtual LONG STDMETHODCALLTYPE IndexOfName(BSTR name) = 0;                        // slot 10

 protected:
  ~IROStringsMap() = default;
};
