#pragma once

// A dialog of the shell, created by IShellApplication::ShowDialog. Slots 3 to
// 7 are IShellBaseCtrl's; the dialog's own follow from slot 8. ShowModal
// answers the modal result (1 OK, 2 Cancel, 6 Yes, 7 No).

#include "shell/shell_application.h"

// {6FC7F19C-B159-4C7A-99A8-434DB0B8EEED}
inline constexpr IID IID_IShellDialog = {0x6FC7F19C, 0xB159, 0x4C7A, {0x99, 0xA8, 0x43, 0x4D, 0xB0, 0xB8, 0xEE, 0xED}};

struct IShellDialog : IShellBaseCtrl {
  virtual HRESULT STDMETHODCALLTYPE GetId(INT* id) = 0;                          // slot 8
  virtual HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) = 0;               // slot 9
  virtual HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) = 0;      // slot 10
  virtual HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) = 0;       // slot 11
  virtual HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) = 0;        // slot 12
  virtual HRESULT STDMETHODCALLTYPE Activate() = 0;                              // slot 13
  virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;                               // slot 14
  virtual HRESULT STDMETHODCALLTYPE ShowModal() = 0;                             // slot 15
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;                                 // slot 16
  virtual HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) = 0;            // slot 17
  virtual HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) = 0;             // slot 18
  virtual HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown** data) = 0;          // slot 19
  virtual HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown* data) = 0;           // slot 20
  virtual HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) = 0;      // slot 21
  virtual HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) = 0;       // slot 22
  virtual HRESULT STDMETHODCALLTYPE MoveDialogOffRect(const RECT* rect) = 0;     // slot 23

 protected:
  ~IShellDialog() = default;
};
