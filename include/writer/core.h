#pragma once

// The word-processor core's internal interfaces as the object model holds
// them: the application reference of every automation object, the document
// and the document's option set. Only the slots the object model calls are
// named; the others are the core's own (ReservedN keeps their places).

#include "platform/com/dispatch.h"
#include "office/data_layer.h"

inline constexpr IID IID_IQAttributeSet = {0x7B1D3459, 0x647C, 0x4E31, {0xB9, 0x68, 0x96, 0x59, 0x75, 0x67, 0x41, 0x58}};

// Document option: the default tab-stop interval in twips.
inline constexpr DWORD VYN_OPTION_DEFAULT_TAB = 0xE0020001;

// What RaiseApiError takes: callers leave the description empty and give the
// code; codes 1000 to 1003 and 3000 to 3011 take their text from the
// application's tables.
struct QApiErrorRecord {
  BSTR description;
  DWORD helpContext;
  LONG code;
};

struct IQVynApplication : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  // The automation _Application with a reference.
  virtual HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** application) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryAppService(REFIID iid, void** service) = 0;  // slot 12
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  // Sets the thread's error information and answers 0x800A0000 + code for
  // codes 1000 to 9000 (else 1).
  virtual HRESULT STDMETHODCALLTYPE RaiseApiError(QApiErrorRecord* record) = 0;  // slot 18

 protected:
  ~IQVynApplication() = default;
};

struct IQVynDocument : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  // A document service with a reference; E_NOINTERFACE for one it lacks.
  virtual HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) = 0;  // slot 12
  // The document's transaction tool with a reference that callers drop at
  // once: the tool lives as long as the document.
  virtual HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) = 0;  // slot 13

 protected:
  ~IQVynDocument() = default;
};

// The document's option set.
struct IQAttributeSet : IUnknown {
  virtual ULONG_PTR STDMETHODCALLTYPE GetAttr(DWORD id) = 0;                 // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetAttr(DWORD id, ULONG_PTR value) = 0;  // slot 4

 protected:
  ~IQAttributeSet() = default;
};
