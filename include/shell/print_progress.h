#pragma once

// The print progress dialog a core fills while it prints (shell dialog
// 20485): the file and printer shown, the page counter and the progress
// bars. Cancel reaches the core's IAbortPrint, given as the dialog's source.

#include "platform/com/com.h"

// {0B7D3C21-6A0E-4F52-9C1D-5E8A7B2F4410}
inline constexpr IID IID_IProgressBar = {
    0x0B7D3C21, 0x6A0E, 0x4F52, {0x9C, 0x1D, 0x5E, 0x8A, 0x7B, 0x2F, 0x44, 0x10}};

struct IProgressBar : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetMax(LONG* value) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetMin(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStep(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMax(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetMin(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStep(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPosition(LONG value) = 0;
  virtual HRESULT STDMETHODCALLTYPE StepIt() = 0;  // slot 11

 protected:
  ~IProgressBar() = default;
};

// {09E4AA82-C044-4645-8518-E68D26F38BF8}
inline constexpr IID IID_IShellPrintProgress = {
    0x09E4AA82, 0xC044, 0x4645, {0x85, 0x18, 0xE6, 0x8D, 0x26, 0xF3, 0x8B, 0xF8}};

struct IShellPrintProgress : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFileName(const OLECHAR* name) = 0;     // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetPrinterName(const OLECHAR* name) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE SetPageCount(LONG count) = 0;             // slot 5
  virtual HRESULT STDMETHODCALLTYPE SetCurrentPage(LONG page) = 0;            // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetProgressBarCount(LONG* count) = 0;     // slot 7
  virtual HRESULT STDMETHODCALLTYPE GetProgressBar(LONG index, IProgressBar** bar) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9(LONG value) = 0;  // accepted, no effect

 protected:
  ~IShellPrintProgress() = default;
};

// {E9940F31-EA1D-4A4E-8589-88D331773123}
inline constexpr IID IID_IAbortPrint = {
    0xE9940F31, 0xEA1D, 0x4A4E, {0x85, 0x89, 0x88, 0xD3, 0x31, 0x77, 0x31, 0x23}};

struct IAbortPrint : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Abort() = 0;  // slot 3

 protected:
  ~IAbortPrint() = default;
};
