#pragma once

// The PANOSE font mapper: ranks candidate PANOSE numbers by their distance
// to a wanted one. Created in process by class id through the COM class
// registry (CLSID_PanoseMapper answers IID_IPanoseMapper); the class object
// is registered when this library loads.
//
// Ranking: only candidates whose first byte (the family kind) equals the
// kind asked for take part (kind 0, "any", takes all). The distance is the
// weighted sum over PANOSE bytes 1 to 9 of |wanted - candidate|, where a
// byte of 0 ("any") or 1 ("no fit") on either side adds nothing. Weights,
// byte by byte: serif style 8, weight 10, proportion 6, contrast 4, stroke
// variation 3, arm style 3, letterform 4, midline 2, x-height 2. Equal
// distances keep the candidates' order. A match value is the distance,
// capped at 0xFFFF.

#include "platform/base/unknown.h"

// {BD84B381-8CA2-1069-AB1D-08000948F534}
inline constexpr CLSID CLSID_PanoseMapper = {0xBD84B381, 0x8CA2, 0x1069, {0xAB, 0x1D, 0x08, 0x00, 0x09, 0x48, 0xF5, 0x34}};
// {BD84B382-8CA2-1069-AB1D-08000948F534}
inline constexpr IID IID_IPanoseMapper = {0xBD84B382, 0x8CA2, 0x1069, {0xAB, 0x1D, 0x08, 0x00, 0x09, 0x48, 0xF5, 0x34}};

inline constexpr BYTE kPanoseWeights[10] = {0, 8, 10, 6, 4, 3, 3, 4, 2, 2};

// Slots are counted from 1 with the three of IUnknown: PickFonts is the
// 10th, BeginMatching the 14th and EndMatching the 15th. The others are kept
// for the layout and answer E_NOTIMPL.
struct IPanoseMapper : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  // Writes up to wantedCount candidate indexes (best first) with their match
  // values and answers how many it wrote. Candidates are records of
  // recordSize bytes, the PANOSE number at their start; a record size below
  // 10 or null arrays write nothing.
  virtual USHORT STDMETHODCALLTYPE PickFonts(USHORT* best, USHORT* values, const BYTE* wanted, ULONG wantedCount,
                                             const BYTE* candidates, ULONG count, ULONG recordSize,
                                             LONG familyKind) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE BeginMatching() = 0;
  virtual HRESULT STDMETHODCALLTYPE EndMatching() = 0;

 protected:
  ~IPanoseMapper() = default;
};
