#pragma once

// The word-processor core's application object as the word processor's
// libraries reach it, its module entry points and the services it owns.
//
// IQVynApp is the application's full internal table (identified by
// IID_IQApplication and IID_IQVynApplication); writer/core.h's
// IQVynApplication is the object model's view of the same table, with the
// slots it does not call kept as reserved places. The slot numbers below are
// counted from QueryInterface (slot 0).

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "shell/shell_application.h"
#include "writer/core.h"
#include "writer/options.h"

// ---- Class and interface ids -------------------------------------------------

// {000209FF-0000-4B30-A977-D214852036FE}
inline constexpr CLSID CLSID_VynApplication = {
    0x000209FF, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {00020906-0000-4B30-A977-D214852036FE}
inline constexpr CLSID CLSID_VynDocument = {
    0x00020906, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {00020970-0000-4B30-A977-D214852036FE}
inline constexpr IID IID__Application = {0x00020970, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {000209FE-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_ApplicationEvents = {
    0x000209FE, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {000209F6-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_DocumentEvents = {
    0x000209F6, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};
// {60EFEBDA-BED0-405D-A60F-B26F167A1748}
inline constexpr IID IID_IQApplication = {0x60EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
// {10EFEBDA-BED0-405D-A60F-B26F167A1748}
inline constexpr IID IID_IQVynApplication = {
    0x10EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
// {14EFEBDA-BED0-405D-A60F-B26F167A1748}: IQAppEvents on the application and
// the components (a view answers the same id with its own main interface).
inline constexpr IID IID_IQAppEvents = {0x14EFEBDA, 0xBED0, 0x405D, {0xA6, 0x0F, 0xB2, 0x6F, 0x16, 0x7A, 0x17, 0x48}};
// {CBF0C2CF-8C5D-4CBF-A8AC-A2F89F387DCF}
inline constexpr IID IID_IQEmergencySave = {
    0xCBF0C2CF, 0x8C5D, 0x4CBF, {0xA8, 0xAC, 0xA2, 0xF8, 0x9F, 0x38, 0x7D, 0xCF}};
// {41912088-41C4-42E7-A37D-06B0A607C6AB}: a host interface the shell may
// offer; the application keeps it and forwards service requests to it.
inline constexpr IID IID_IQAppHost = {0x41912088, 0x41C4, 0x42E7, {0xA3, 0x7D, 0x06, 0xB0, 0xA6, 0x07, 0xC6, 0xAB}};
// {000209B0-0000-4B30-A977-D214852036FE}
inline constexpr IID IID_Find = {0x000209B0, 0x0000, 0x4B30, {0xA9, 0x77, 0xD2, 0x14, 0x85, 0x20, 0x36, 0xFE}};

// The ten service slots and the interfaces they take (the slot face is
// IQVynComponentList of writer/core.h).
inline constexpr LONG VYN_SERVICE_SLOT_COUNT = 10;
inline constexpr IID IID_IQVynNotes = {0xC60E1C73, 0x1FD5, 0x495B, {0x99, 0x99, 0xAA, 0xEF, 0x25, 0xC9, 0xAA, 0xBF}};
inline constexpr IID IID_IQVynDropCapService = {
    0xDEADCDC3, 0x071C, 0x4EA0, {0x87, 0x4E, 0x01, 0xAE, 0x69, 0x6C, 0x32, 0xD3}};
inline constexpr IID IID_IQVynRuler = {0xA161E2C7, 0xC790, 0x4F97, {0xAB, 0x49, 0xBF, 0xEE, 0xC2, 0x64, 0x59, 0x70}};
using IQVynServiceTable = IQVynComponentList;

// Answer of SetService for a slot that is already filled.
inline constexpr HRESULT VYN_E_SLOTTAKEN = static_cast<HRESULT>(0xFFF20001u);
// Connection-point answers.
inline constexpr HRESULT VYN_CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);

// ---- Interfaces --------------------------------------------------------------

// What every component implements and the application's notification face
// answers. The application's face fans each notification out to its
// components in table order and answers the last one's result (S_OK for
// none); its Initialize and Terminate answer E_ACCESSDENIED.
struct IQAppEvents : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Initialize(IUnknown* application) = 0;                // slot 3
  virtual HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown* document) = 0;        // slot 4
  virtual HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG layoutMode, IUnknown* view) = 0;  // slot 5
  virtual HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG layoutMode, IUnknown* view) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown* document) = 0;        // slot 7
  virtual HRESULT STDMETHODCALLTYPE Terminate(IUnknown* application) = 0;                 // slot 8

 protected:
  ~IQAppEvents() = default;
};

// The part that documents, views and selections carry too.
struct IQCoreObject : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Terminate() = 0;                                // slot 3
  virtual HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** application) = 0;   // slot 4
  // The shell application with a reference; E_FAIL and null without one.
  virtual HRESULT STDMETHODCALLTYPE GetShell(IUnknown** shell) = 0;                 // slot 5
  virtual HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) = 0;  // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** automation) = 0;      // slot 7
  virtual HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) = 0;              // slots 8 to 11 do
  virtual HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) = 0;              // nothing on the
  virtual HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) = 0;             // application
  virtual HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) = 0;

 protected:
  ~IQCoreObject() = default;
};

struct IQVynApp : IQCoreObject {
  // Font table, option store, word segmentation, Find, then the host's
  // services; E_NOINTERFACE and null for anything else.
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) = 0;     // slot 12
  // S_FALSE and null when no window is active.
  virtual HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** document) = 0;  // slot 13
  // E_FAIL and null without an active view.
  virtual HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** view) = 0;                // slot 14
  virtual HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** slots) = 0;   // slot 15
  // E_ACCESSDENIED without a view.
  virtual HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** selection) = 0;  // slot 16
  // E_ACCESSDENIED without one.
  virtual HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown** global) = 0;            // slot 17
  // Raises the automation error of the record; answers the HRESULT for the
  // client (0x800A0000 | code for codes 1000 to 9000, E_FAIL otherwise).
  virtual HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord* record) = 0;         // slot 18
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;
  // Pastes the data object, or the clipboard's with null.
  virtual HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown* dataObject) = 0;        // slot 28

 protected:
  ~IQVynApp() = default;
};

// The host interface a shell may offer: its first operation is a service
// lookup, to which the application forwards the ids it does not serve.
struct IQAppHost : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) = 0;

 protected:
  ~IQAppHost() = default;
};

// The emergency backup the shell's crash handler calls; always S_OK.
struct IQEmergencySave : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SaveAll() = 0;

 protected:
  ~IQEmergencySave() = default;
};

// ---- Creators the text object model provides ------------------------------------
// CreateApiOptions, CreateApiRecentFiles, LoadRecentFiles and SaveRecentFiles
// are declared with their objects in writer/options.h.

// ---- Module entry points (libvyncore.so) ----------------------------------------

// mode: 0 started by the user, 1 by an automation client, 2 and 3 neither.
QZ_EXPORT HRESULT QZDllInitialize(const WCHAR* exePath, LONG mode, IShellApplication* shell);
QZ_EXPORT HRESULT QZDllTerminate();
QZ_EXPORT HRESULT QZDllUpdateRegistry(LONG reserved, BOOL registerServer);
QZ_EXPORT HRESULT QZDllGetApplication(IQVynApp** application);
QZ_EXPORT HRESULT _TxInitVynCore();
QZ_EXPORT HRESULT _TxTermVynCore();
QZ_EXPORT HRESULT _TxCreateVynApp(const WCHAR* exePath, IShellApplication* shell, IQVynApp** application);

// ---- Drag and drop ----
// {7D3E9A51-2C84-4B6F-A1E0-5F9B2D6C8A43}: whether the application can paste
// a data object (the clipboard's content with null): S_OK when it offers a
// format the word processor pastes, a failure otherwise. The application
// answers it beside IQVynApp.
inline constexpr IID IID_IQVynPasteCheck = {0x7D3E9A51, 0x2C84, 0x4B6F, {0xA1, 0xE0, 0x5F, 0x9B, 0x2D, 0x6C, 0x8A, 0x43}};
struct IQVynPasteCheck : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CanPaste(IUnknown* data) = 0;  // slot 3

 protected:
  ~IQVynPasteCheck() = default;
};
