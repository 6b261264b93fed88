#pragma once

// ApplicationEventSink: the command target and event sink of the word
// processor's main window. While no document view takes a request it
// answers the application dispatcher's commands through their handlers and
// the document dispatcher's with their registered defaults; during print
// preview only the listed commands stay enabled. As the shell application's
// notification sink it opens the files the shell hands it, answers the main
// window's close query by closing the document windows first, and forwards
// task-pane changes to the task-pane sink.
//
// Entry points of libvynui.so that the core calls at start-up and shut-down:
// _TxInitializeUilGbl, _TxConnectAppEvent and _TxTerminateUilGbl.

#include "office/uil.h"
#include "writer/ui/command_table.h"

// Command groups the sink tells apart.
// {00010010-0000-4583-A6CE-16D4FC87A9A8}
inline constexpr GUID kGroupRuler = {0x00010010, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
// {00040003-0000-4583-A6CE-16D4FC87A9A8}
inline constexpr GUID kGroupLocalHotkeys = {
    0x00040003, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
// {00010008-0000-4583-A6CE-16D4FC87A9A8}
inline constexpr GUID kGroupHotkey = {0x00010008, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};
// {00040001-0000-4583-A6CE-16D4FC87A9A8}
inline constexpr GUID kGroupObject = {0x00040001, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

// Shell events the sink answers.
inline constexpr DWORD kEventMainWindowCloseQuery = 783;
inline constexpr DWORD kEventMainWindowClosed = 784;
inline constexpr DWORD kEventOpenFiles = 795;

// Answers to the main window's close query.
inline constexpr HRESULT kCloseQueryKeepOpen = 1;
inline constexpr HRESULT kCloseQueryAllow = 2;

// Key of the sink's command target in the interface global.
inline constexpr DWORD kAppCommandTargetKey = 1000;

// The print-preview view type of the automation View.
inline constexpr LONG kViewTypePrintPreview = 4;

class ApplicationEventSink final : public IActionTarget, public AppCommandBinding {
 public:
  // A sink with one reference; raises the library's live-object count.
  static ApplicationEventSink* Create();

  // IUnknown (shared by both faces)
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  // IDataPump / IActionTarget
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID* group, DWORD code, DWORD context, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE Execute(const GUID* group, DWORD commandId, DWORD flags, IDataPump* source) override;
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, DWORD* status) override;

  IGeneralEvent* events() { return &m_events; }
  // Adds a command to the application dispatcher (what other libraries'
  // command tables call); the dispatcher's answer, E_UNEXPECTED before the
  // table was built.
  HRESULT RegisterCommand(DWORD commandId, DWORD propertyId, ICommandHandler* handler, LONG_PTR defaultValue);

  void setApplication(IUnknown* application) { m_application = application; }
  void setCommandService(IQUilCommands* service) { m_commandService = service; }
  bool printPreview() const { return m_printPreview != 0; }

 private:
  class Events final : public IGeneralEvent {
   public:
    explicit Events(ApplicationEventSink* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR argument1,
                                      ULONG_PTR argument2) override {
      return m_owner->OnEvent(sender, eventId, argument1, argument2);
    }

   private:
    ApplicationEventSink* m_owner;
  };

  ApplicationEventSink();
  ~ApplicationEventSink();

  HRESULT OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR argument1, ULONG_PTR argument2);
  HRESULT OpenFiles(ULONG_PTR list);
  // Closes every document window, last first; 2 (the main window may close)
  // when no document is left open, else 1.
  HRESULT CloseQuery();
  void RefreshPrintPreview();
  bool InPreviewList(DWORD commandId) const;
  // The active view's own command target with a reference; null without.
  IActionTarget* ViewTarget();
  // True when the caret's story is footnotes, endnotes or comments.
  bool InNoteStory();

  Events m_events{this};
  IUnknown* m_application = nullptr;          // no reference
  IQUilCommands* m_commandService = nullptr;  // no reference
  DWORD m_printPreview = 0;
  ULONG m_refs = 1;
};

// Library entry points the core binds by name.
QZ_EXPORT HRESULT _TxInitializeUilGbl(IUnknown* global);
QZ_EXPORT HRESULT _TxTerminateUilGbl(IUnknown* global);
// Connects the application to the shell through a new ApplicationEventSink
// and builds the command table. cookie (optional) receives 1 on success: the
// core keeps nothing, and a 32-bit word cannot carry the sink's address.
QZ_EXPORT HRESULT _TxConnectAppEvent(IUnknown* application, IUnknown* global, DWORD* cookie);
