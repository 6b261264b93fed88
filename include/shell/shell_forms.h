#pragma once

// The interfaces of the shell's forms beyond IShellWindow and IShellDialog:
// their initialisation before construction, the window list and its
// manager, timers, the modal run a core may suspend, tab pages and the
// marker of counted forms. Engines include this header, never Qt.

#include "shell/dialog.h"
#include "shell/shell_application.h"

// {46A3354E-735A-4F39-B98D-46FB6647B18B}
inline constexpr IID IID_IShellWindow = {0x46A3354E, 0x735A, 0x4F39, {0xB9, 0x8D, 0x46, 0xFB, 0x66, 0x47, 0xB1, 0x8B}};
// {221727CD-9F88-47CF-A092-44B39EF40684}
inline constexpr IID IID_IShellWindowInit = {
    0x221727CD, 0x9F88, 0x47CF, {0xA0, 0x92, 0x44, 0xB3, 0x9E, 0xF4, 0x06, 0x84}};
// {5899849F-20FB-424B-8BAF-8879C641F6B7}
inline constexpr IID IID_IShellDialogInit = {
    0x5899849F, 0x20FB, 0x424B, {0x8B, 0xAF, 0x88, 0x79, 0xC6, 0x41, 0xF6, 0xB7}};
// {9DFFDD3F-085B-4890-8841-22FF1876530B}
inline constexpr IID IID_IShellTimer = {0x9DFFDD3F, 0x085B, 0x4890, {0x88, 0x41, 0x22, 0xFF, 0x18, 0x76, 0x53, 0x0B}};
// {E28B1858-EC86-4559-8FCD-6B4F824151ED}
inline constexpr IID IID_IShellRefCounted = {
    0xE28B1858, 0xEC86, 0x4559, {0x8F, 0xCD, 0x6B, 0x4F, 0x82, 0x41, 0x51, 0xED}};
// {8359D8A8-1F3A-4D3C-941E-415F163AB5AF}
inline constexpr IID IID__ShellWindowMgr = {
    0x8359D8A8, 0x1F3A, 0x4D3C, {0x94, 0x1E, 0x41, 0x5F, 0x16, 0x3A, 0xB5, 0xAF}};
// {7444DF20-01F5-4CDD-8BDF-4B1EF581E1C4}
inline constexpr IID IID_IROShellWindows = {
    0x7444DF20, 0x01F5, 0x4CDD, {0x8B, 0xDF, 0x4B, 0x1E, 0xF5, 0x81, 0xE1, 0xC4}};
// {91B6BA66-43B2-47EC-B107-EC72F5F35459}
inline constexpr IID IID_IShellDialogHost = {
    0x91B6BA66, 0x43B2, 0x47EC, {0xB1, 0x07, 0xEC, 0x72, 0xF5, 0xF3, 0x54, 0x59}};
// {8D342A87-8AD6-4889-BF7F-17140733DF97}
inline constexpr IID IID_IShellDialogModal = {
    0x8D342A87, 0x8AD6, 0x4889, {0xBF, 0x7F, 0x17, 0x14, 0x07, 0x33, 0xDF, 0x97}};
// {8A16B4D6-D393-4D7F-A177-5F104D816EAE}
inline constexpr IID IID_IShellTabs = {0x8A16B4D6, 0xD393, 0x4D7F, {0xA1, 0x77, 0x5F, 0x10, 0x4D, 0x81, 0x6E, 0xAE}};

// The window list's manager, used by the windows themselves.
struct _ShellWindowMgr : IUnknown {
  // Appends the window; it becomes active when none is.
  virtual HRESULT STDMETHODCALLTYPE AddWindow(IShellWindow* window) = 0;  // slot 3
  // Removes it; removing the active window leaves none active.
  virtual HRESULT STDMETHODCALLTYPE RemoveWindow(IShellWindow* window) = 0;          // slot 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5(ULONG_PTR first, ULONG_PTR second) = 0;  // slot 5, S_OK
  // Makes it active and moves it to the end of the list.
  virtual HRESULT STDMETHODCALLTYPE SetActiveWindow(IShellWindow* window) = 0;                    // slot 6
  virtual HRESULT STDMETHODCALLTYPE IsActiveWindow(IShellWindow* window, VARIANT_BOOL* active) = 0;  // slot 7

 protected:
  ~_ShellWindowMgr() = default;
};

// The shell application's document windows in activation order, the active
// one last. Lookups answer the position itself, -1 when absent.
struct IROShellWindows : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(INT* count) = 0;                        // slot 3
  virtual HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellWindow** window) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow** window) = 0;      // slot 5
  virtual INT STDMETHODCALLTYPE IndexOf(IShellWindow* window) = 0;                   // slot 6
  virtual INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) = 0;                // slot 7

 protected:
  ~IROShellWindows() = default;
};

struct IShellWindowInit : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* source, IGeneralEvent* sink, INT_PTR userData,
                                         _ShellWindowMgr* manager) = 0;  // slot 3

 protected:
  ~IShellWindowInit() = default;
};

struct IShellDialogInit : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink,
                                         INT_PTR userData) = 0;  // slot 3

 protected:
  ~IShellDialogInit() = default;
};

// Window timers of a form. A non-zero id in the variable is stopped first;
// the new id (one above the last one the form issued) is written back. Both
// answer 1 when the platform failed, else 0.
struct IShellTimer : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetTimer(UINT* timerId, UINT interval) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE KillTimer(UINT* timerId) = 0;                // slot 4

 protected:
  ~IShellTimer() = default;
};

// Marks a form that counts its own references.
struct IShellRefCounted : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // slot 3, does nothing

 protected:
  ~IShellRefCounted() = default;
};

// Lets a core hand the screen back during a dialog's modal run; the two
// arguments go to the sink unchanged (events 786, 787, 788).
struct IShellDialogModal : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SuspendModal(INT first, INT second) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE ResumeModal(INT first, INT second) = 0;   // slot 4
  virtual HRESULT STDMETHODCALLTYPE SignalModal(INT first, INT second) = 0;   // slot 5

 protected:
  ~IShellDialogModal() = default;
};

// A dialog's tab pages; an index not below the page count does nothing.
struct IShellTabs : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetActiveTab(INT index) = 0;                           // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetTabEnabled(INT index, VARIANT_BOOL enabled) = 0;    // slot 4
  virtual HRESULT STDMETHODCALLTYPE SetTabVisible(INT index, VARIANT_BOOL visible) = 0;    // slot 5

 protected:
  ~IShellTabs() = default;
};

struct IShellDialogHost : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTabs(IShellTabs** tabs) = 0;  // slot 3

 protected:
  ~IShellDialogHost() = default;
};
