#pragma once

// QVynApplication: the one application object of a running word processor.
// It owns the documents collection, the option store, the font table, the
// user-interface global, the macro link, the recent-files list, the
// components and the ten service slots, and carries the server-lifetime
// rules of the module.
//
// Invariants:
//  1. Every face forwards IUnknown to the object; the identity face is the
//     object's IUnknown. One reference count, interlocked.
//  2. The shell is borrowed (no reference of its own) and dropped when the
//     shell offers the host interface.
//  3. After Term the documents collection is gone; a second Term does
//     nothing and answers S_OK.
//  4. The component list holds only components whose Initialize answered
//     S_OK, in table order.

#include <atomic>
#include <string>
#include <vector>

#include "office/disp_obj.h"
#include "office/font_table.h"
#include "office/segmentation.h"
#include "platform/base/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/com/running_objects.h"
#include "writer/application.h"
#include "writer/core/server/com_server_module.h"
#include "writer/formatting.h"

namespace vyn {

class QVynMacroProjectLink;
}  // namespace vyn
struct IShellStatusBarObject;
namespace vyn {
namespace documents {
class QDocuments;
}

// The automation face's own members beyond the shared base.
struct IVynApplicationAutomation : IQmxDispObj {
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  // The Options object and the recent-files list made at start-up, with a
  // reference; E_FAIL before start-up and after shut-down.
  virtual HRESULT STDMETHODCALLTYPE get_Options(IDispatch** options) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RecentFiles(IDispatch** list) = 0;
  // ---- Documents ----
  // The documents collection; E_FAIL after shut-down.
  virtual HRESULT STDMETHODCALLTYPE get_Documents(IDispatch** documents) = 0;
  // The templates collection and its first item; E_POINTER for a null out,
  // E_FAIL without a templates collection (or without a normal template).
  virtual HRESULT STDMETHODCALLTYPE get_Templates(IDispatch** templates) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_NormalTemplate(IDispatch** normal) = 0;
  // The documents collection's converter list, built first; E_INVALIDARG
  // for a null out.
  virtual HRESULT STDMETHODCALLTYPE get_FileConverters(IDispatch** converters) = 0;

 protected:
  ~IVynApplicationAutomation() = default;
};

// The extended IExternalConnection of the application, in slot order.
struct IVynServerConnection : IExternalConnection {
  virtual HRESULT STDMETHODCALLTYPE CountDocuments(LONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE Quit() = 0;
  virtual HRESULT STDMETHODCALLTYPE HasConnections() = 0;  // S_OK when some, S_FALSE when none
  virtual HRESULT STDMETHODCALLTYPE CloseAllDocuments() = 0;
  virtual HRESULT STDMETHODCALLTYPE CloseAndHide() = 0;

 protected:
  ~IVynServerConnection() = default;
};

class QVynApplication {
 public:
  static constexpr const char* kClassName = "QVynApplication";

  static HRESULT create(QVynApplication** out);

  HRESULT queryInterface(REFIID iid, void** out);
  ULONG addRef() { return ++m_refs; }
  ULONG release();

  HRESULT Init(const WCHAR* exePath, IShellApplication* shell);
  HRESULT Term();

  IQVynApp* primary() { return &m_primary; }
  IUnknown* identity() { return &m_identity; }
  IDispatch* automation() { return &m_automation; }
  IVynServerConnection* serverConnection() { return &m_connection; }
  IQOptionStore* options() { return m_options.get(); }
  IQFontTable* fontTable() { return m_fontTable.get(); }
  const std::u16string& applicationDirectory() const { return m_appDirectory; }
  QVynMacroProjectLink* macroLink() { return m_macroLink; }
  // The documents collection; null after Term (invariant 3).
  documents::QDocuments* documents() { return m_documents; }
  // The shell's status bar, borrowed; null without a main form.
  IShellStatusBarObject* GetStatusBar() { return m_statusBar; }
  IShellApplication* shell() { return m_shell; }
  IShellApplication* initShell() { return m_initShell; }
  LONG componentCount() const { return static_cast<LONG>(m_components.size()); }
  bool terminated() const { return m_terminated; }

  // ReportError of the primary face.
  HRESULT ReportError(QApiErrorRecord* record);
  // The option-change walk over the documents.
  HRESULT OnOptionChanged(LONG scope);

 private:
  template <typename Interface>
  class Face : public Interface {
   public:
    explicit Face(QVynApplication* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
      return m_owner->queryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->release(); }

   protected:
    QVynApplication* m_owner;
  };

  class Identity final : public Face<IUnknown> {
   public:
    using Face::Face;
  };

  class Primary final : public Face<IQVynApp> {
   public:
    using Face::Face;
    HRESULT STDMETHODCALLTYPE Terminate() override { return m_owner->Term(); }
    HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** application) override;
    HRESULT STDMETHODCALLTYPE GetShell(IUnknown** shell) override;
    HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** automation) override;
    HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryService(REFIID iid, void** service) override;
    HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** document) override;
    HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** view) override;
    HRESULT STDMETHODCALLTYPE GetServiceSlots(IQVynServiceTable** slots) override;
    HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** selection) override;
    HRESULT STDMETHODCALLTYPE QueryUilGlobal(IUnknown** global) override;
    HRESULT STDMETHODCALLTYPE ReportError(QApiErrorRecord* record) override { return m_owner->ReportError(record); }
    HRESULT STDMETHODCALLTYPE Reserved19() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved20() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved21() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved22() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved23() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved24() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved25() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved26() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved27() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE PasteDataObject(IUnknown* dataObject) override;
  };

  class Automation final : public Face<IVynApplicationAutomation> {
   public:
    using Face::Face;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excepInfo, UINT* argErr) override;
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) override;
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Options(IDispatch** options) override;
    HRESULT STDMETHODCALLTYPE get_RecentFiles(IDispatch** list) override;
    HRESULT STDMETHODCALLTYPE get_Documents(IDispatch** documents) override;
    HRESULT STDMETHODCALLTYPE get_Templates(IDispatch** templates) override;
    HRESULT STDMETHODCALLTYPE get_NormalTemplate(IDispatch** normal) override;
    HRESULT STDMETHODCALLTYPE get_FileConverters(IDispatch** converters) override;
  };

  class Container final : public Face<IConnectionPointContainer> {
   public:
    using Face::Face;
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;
  };

  class Connection final : public Face<IVynServerConnection> {
   public:
    using Face::Face;
    DWORD STDMETHODCALLTYPE AddConnection(DWORD, DWORD) override;
    DWORD STDMETHODCALLTYPE ReleaseConnection(DWORD, DWORD, BOOL) override;
    HRESULT STDMETHODCALLTYPE CountDocuments(LONG* count) override;
    HRESULT STDMETHODCALLTYPE Quit() override;
    HRESULT STDMETHODCALLTYPE HasConnections() override;
    HRESULT STDMETHODCALLTYPE CloseAllDocuments() override;
    HRESULT STDMETHODCALLTYPE CloseAndHide() override;
  };

  class Events final : public Face<IQAppEvents> {
   public:
    using Face::Face;
    HRESULT STDMETHODCALLTYPE Initialize(IUnknown*) override { return E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown* document) override;
    HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG mode, IUnknown* view) override;
    HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG mode, IUnknown* view) override;
    HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown* document) override;
    HRESULT STDMETHODCALLTYPE Terminate(IUnknown*) override { return E_ACCESSDENIED; }
  };

  class Slots final : public Face<IQVynComponentList> {
   public:
    using Face::Face;
    HRESULT STDMETHODCALLTYPE SetComponent(LONG index, REFIID iid, IUnknown* object) override;
    HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** out) override;
  };

  class Lookup final : public Face<IQClassNameLookup> {
   public:
    using Face::Face;
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;
  };

  class Listener final : public Face<IQOptionListener> {
   public:
    using Face::Face;
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnOptionChanged(LONG scope) override { return m_owner->OnOptionChanged(scope); }
  };

  class EmergencySave final : public Face<IQEmergencySave> {
   public:
    using Face::Face;
    // Every unsaved document is copied to the backup folder.
    HRESULT STDMETHODCALLTYPE SaveAll() override;
  };

  QVynApplication();
  ~QVynApplication();

  HRESULT loadAppComponents();
  HRESULT putApiFactory();
  void releaseMembers();
  // The fan-out of a notification: the last component's answer.
  template <typename Call>
  HRESULT notifyComponents(Call call);

  std::atomic<ULONG> m_refs{1};
  Primary m_primary{this};
  Automation m_automation{this};
  Identity m_identity{this};
  Container m_container{this};
  Connection m_connection{this};
  Events m_events{this};
  Slots m_slots{this};
  Lookup m_lookup{this};
  Listener m_listener{this};
  EmergencySave m_emergency{this};

  IShellApplication* m_shell = nullptr;      // invariant 2
  IShellApplication* m_initShell = nullptr;  // the shell Init was given, borrowed
  LONG m_connections = 0;
  platform::ComPtr<IConnectionPoint> m_eventsPoint;
  std::vector<IQAppEvents*> m_components;  // invariant 4, owned
  IUnknown* m_serviceSlots[VYN_SERVICE_SLOT_COUNT] = {};
  std::vector<IID> m_slotIds;
  documents::QDocuments* m_documents = nullptr;  // invariant 3, one reference
  platform::ComPtr<IUnknown> m_uilGlobal;
  IShellStatusBarObject* m_statusBar = nullptr;  // borrowed
  QVynMacroProjectLink* m_macroLink = nullptr;
  platform::ComPtr<IQOptionStore> m_options;
  platform::ComPtr<IDispatch> m_apiOptions;
  platform::ComPtr<RecentFiles> m_recentFiles;
  std::u16string m_appDirectory;
  platform::ComPtr<IQSegmentation> m_segmentation;
  platform::ComPtr<IUnknown> m_find;
  platform::ComPtr<IQAppHost> m_host;
  platform::ComPtr<IQFontTable> m_fontTable;
  const OLECHAR* m_errorSource = nullptr;
  const OLECHAR* m_errorHelpFile = nullptr;
  bool m_terminated = false;
};

// The component class ids in the order they are loaded.
extern const CLSID kComponentClasses[9];

}  // namespace vyn
