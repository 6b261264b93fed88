#pragma once

// ---- View listeners ----
//
// Each document view keeps one list of listeners: the view broadcasts a
// notification code to all of them, and asks them in turn (before its
// layout engine) what lies under a point.

#include "writer/layout_engine.h"

// {1FC639CB-F500-4D90-864A-F1AAF37DEC4E}
inline constexpr IID IID_IQVynViewListeners = {
    0x1FC639CB, 0xF500, 0x4D90, {0x86, 0x4A, 0xF1, 0xAA, 0xF3, 0x7D, 0xEC, 0x4E}};

struct IQVynViewListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Notify(LONG code, LONG a, LONG b, LONG c) = 0;              // slot 3
  virtual HRESULT STDMETHODCALLTYPE Query(LONG first, LONG second, QLayoutHit* answer) = 0;  // slot 4

 protected:
  ~IQVynViewListener() = default;
};

struct IQVynViewListeners : IUnknown {
  // E_INVALIDARG for null; the same listener may be added again.
  virtual HRESULT STDMETHODCALLTYPE AddListener(IQVynViewListener* listener) = 0;  // slot 3
  // Removes the first entry equal to it; E_ACCESSDENIED when absent.
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(IQVynViewListener* listener) = 0;  // slot 4
  // Every listener in order; the last one's answer (S_OK when empty).
  virtual HRESULT STDMETHODCALLTYPE NotifyListeners(LONG code) = 0;  // slot 5
  // Until one answers S_OK, whose record is copied; S_FALSE when empty.
  virtual HRESULT STDMETHODCALLTYPE QueryListeners(LONG first, LONG second, QLayoutHit* answer) = 0;  // slot 6

 protected:
  ~IQVynViewListeners() = default;
};
