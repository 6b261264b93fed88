#pragma once

// QVynDocument: the word-processor document. It owns every part of a
// document (text store, range classes, stories, sections, styles, fonts,
// lists, attributes, undo) and hands them out by interface id through
// QueryDocumentService; nothing is created on a request except the two
// objects of the drawing component (extra colours, drawing utilities).
//
// Invariants:
//  1. Every face forwards QueryInterface, AddRef and Release to the object;
//     the object deletes itself at the last Release.
//  2. A part pointer is null or holds one reference, until Terminate
//     releases it (the font table is the application's own, shared).
//  3. The text-edit sink always marks the document modified (unless told
//     otherwise) before it forwards a change, then forwards to the event
//     hub, the component notifier and the document event hub, in this order.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "office/crypt_document.h"
#include "platform/base/com_ptr.h"
#include "platform/com/connection_point.h"
#include "office/document_properties.h"
#include "office/font_table.h"
#include "office/style_sheet.h"
#include "transfer/word_export.h"
#include "writer/application.h"
#include "writer/core.h"
#include "writer/core/document/document_filters.h"
#include "writer/core/document/document_hubs.h"
#include "writer/core/document/filters_service.h"
#include "writer/core/document/windows.h"
#include "writer/formatting.h"
#include "writer/lists.h"
#include "writer/pages.h"

namespace vyn::document {

// The document's full main table. It extends IQVynDocument of
// writer/core.h, the object model's view of its first slots, so the main
// face is an IQVynDocument and no caller has to cast across types.
struct IQVynDocumentCore : IQVynDocument {
  // Slots 14 to 27: notifications that do nothing; 28 and 29 the printing
  // state.
  virtual HRESULT STDMETHODCALLTYPE Notify(LONG which, ULONG_PTR a, ULONG_PTR b) = 0;  // slot 14
  virtual HRESULT STDMETHODCALLTYPE ExportSpans(const TxSpan* spans, LONG count, IUnknown* target, BOOL mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExportSpan(GCP gcp, CCP ccp, IUnknown* target, BOOL mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE ImportAtPosition(GCP gcp, IUnknown* source, BOOL mode) = 0;

 protected:
  ~IQVynDocumentCore() = default;
};

class QVynDocument final : public VynDocumentSelectionState {
 public:
  // CreateDocumentObject: an empty document with one reference.
  static QVynDocument* create();

  ULONG addRef() { return ++m_refs; }
  ULONG release();

  // The faces.
  IQVynDocument* document() { return &m_main; }
  IQVynDocumentCore* core() { return &m_main; }
  IUnknown* identity() { return &m_identity; }
  // The point of the document's automation events (DocumentEvents).
  IConnectionPoint* eventsPoint() const { return m_eventsPoint; }
  IQTextEditListener* editListener() { return &m_listenerFace; }
  IQVynTextEditSink* editSink() { return &m_sinkFace; }

  HRESULT queryInterface(REFIID iid, void** object);
  HRESULT queryApplication(IUnknown** application);
  HRESULT getShell(IUnknown** shell);
  HRESULT queryAppAutomation(IDispatch** application);
  HRESULT getAutomation(IDispatch** automation);
  HRESULT queryDocumentService(REFIID iid, void** service);
  HRESULT terminate();
  // The document's Close: the owner's close handler with the caller's
  // SaveChanges; without a handler the document is shut down.
  HRESULT close(const VARIANT& saveChanges);
  std::function<HRESULT(const VARIANT& saveChanges)> closeHandler;
  // Opens a file as a new document of the owner's collection (Format 0,
  // visible, no encoding dialog) and hands it out with a reference; set by
  // the documents collection. Without one a file cannot be opened into the
  // document's place.
  std::function<HRESULT(const OLECHAR* fileName, QVynDocument** opened)> openHandler;
  // IPersistFile's Load: the opened document takes this one's place, which
  // closes without saving.
  HRESULT loadInPlace(const OLECHAR* fileName);
  // The automation face (_Document), attached by the documents collection.
  // It shares the document's count and goes with the document.
  struct AutomationFace {
    virtual ~AutomationFace() = default;
    virtual IDispatch* face() = 0;
  };
  std::unique_ptr<AutomationFace> automation;

  // VynDocumentSelectionState: the selection record kept with each undo
  // step. Without windows there is no active selection.
  HRESULT SaveSelectionState(void* record, DWORD* size) override;
  BOOL SelectionStateMatches(const void* record, DWORD size) override;
  HRESULT RestoreSelectionState(const void* record, DWORD size) override;
  void MarkModified() override { setModified(true); }

  // The modified flag lives in the file binding, which keeps the captions.
  bool modified() const { return filters.modified(); }
  void setModified(bool modified) { filters.setModified(modified); }

  // The parts (see the class comment); public for the initialisation steps
  // in document_init.cpp.
  IQVynApp* application = nullptr;  // not counted
  IUnknown* owner = nullptr;        // not counted
  IQCryptDocument* crypt = nullptr;
  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  IQRangeClassMgr* classes = nullptr;
  IQTransactionToolEx* tool = nullptr;
  IQFontTable* fonts = nullptr;
  IQVynSubDocuments* stories = nullptr;
  IQStyleSheet* styleSheet = nullptr;
  IQVynListTemplates* lists = nullptr;
  IQAttributeSet* attributes = nullptr;
  IQVynSections* sections = nullptr;
  qmxlib::DocumentProperties* customProperties = nullptr;
  qmxlib::DocumentProperties* builtinProperties = nullptr;
  IQCharUnitConverter* styleWatch = nullptr;
  IQTextChangeListener* changeRecorder = nullptr;
  IUnknown* extraColors = nullptr;
  IUnknown* drawUtils = nullptr;
  IUnknown* componentListener = nullptr;
  QWindows* windows = nullptr;
  std::vector<IQVynEditHandler*> handlers;
  DocumentFilters filters;
  DocumentFilterIo filterIo;
  EventHub eventHub{identity()};
  DocEventHub docEventHub{identity()};
  ComponentNotifier notifier{identity()};

 private:
  QVynDocument();
  ~QVynDocument();

  // Each face is a small record that forwards to the document.
  struct Identity final : IUnknown {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
  };
  struct Main final : IQVynDocumentCore {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    // Slot 3 shuts the document down. Slots 4 to 6 (application, shell,
    // application automation) are reserved in the shared declaration; the
    // document's own queryApplication, getShell and queryAppAutomation give
    // them inside the core.
    HRESULT STDMETHODCALLTYPE Reserved3() override { return self()->terminate(); }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** automation) override {
      return self()->getAutomation(automation);
    }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** s) override {
      return self()->queryDocumentService(iid, s);
    }
    HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override;
    HRESULT STDMETHODCALLTYPE Notify(LONG, ULONG_PTR, ULONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ExportSpans(const TxSpan* spans, LONG count, IUnknown* target, BOOL mode) override;
    HRESULT STDMETHODCALLTYPE ExportSpan(GCP gcp, CCP ccp, IUnknown* target, BOOL mode) override;
    HRESULT STDMETHODCALLTYPE ImportAtPosition(GCP gcp, IUnknown* source, BOOL mode) override;
  };
  struct ListenerFace final : IQTextEditListener {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override { return self()->onInserted(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override { return self()->onDeleted(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnTextEdited(GCP g, CCP c, DWORD f) override { return self()->onEdited(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnEditState(DWORD f) override { return self()->onEditState(f); }
    HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP g, CCP c, DWORD f) override { return self()->onEdited(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) override {
      return self()->onParaProps(g, c, f, b, a);
    }
    HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP g, CCP c, DWORD f) override {
      return self()->onPropsReplaced(g, c, f, nullptr, nullptr);
    }
  };
  struct SinkFace final : IQVynTextEditSink {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override { return self()->onInserted(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override { return self()->onDeleted(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnTextEdited(GCP g, CCP c, DWORD f) override { return self()->onEdited(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnEditState(DWORD f) override { return self()->onEditState(f); }
    HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP g, CCP c, DWORD f) override { return self()->onEdited(g, c, f); }
    HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) override {
      return self()->onParaProps(g, c, f, b, a);
    }
    HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) override {
      return self()->onPropsReplaced(g, c, f, b, a);
    }
  };
  struct PropertyFace final : IQVynDocProperty {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    HRESULT STDMETHODCALLTYPE GetValue(LONG id, VARIANT* value) override;
    BOOL STDMETHODCALLTYPE IsValidId(LONG id) override { return id == 1; }
    HRESULT STDMETHODCALLTYPE SetValue(LONG id, const VARIANT* value) override;
    BOOL STDMETHODCALLTYPE IsWritable(LONG id) override { return id == 1; }
  };
  struct LookupFace final : IQClassNameLookup {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;
  };
  struct HlinkFace final : IHlinkTarget {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    HRESULT STDMETHODCALLTYPE SetBrowseContext(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetBrowseContext(IUnknown** context) override;
    HRESULT STDMETHODCALLTYPE Navigate(DWORD, LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(LPCOLESTR, DWORD, IUnknown** moniker) override;
    HRESULT STDMETHODCALLTYPE GetFriendlyName(LPCOLESTR, LPOLESTR* name) override;
  };
  struct PersistFace final : IPersistFile {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;
    HRESULT STDMETHODCALLTYPE IsDirty() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Load(LPCOLESTR fileName, DWORD) override { return self()->loadInPlace(fileName); }
    HRESULT STDMETHODCALLTYPE Save(LPCOLESTR, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SaveCompleted(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetCurFile(LPOLESTR* fileName) override;
  };
  struct ContainerFace final : IConnectionPointContainer {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
  };
  struct ChainFace final : IQVynEditHandlerChain {
    QVynDocument* doc = nullptr;
    QVynDocument* self() const { return doc; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return self()->queryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return self()->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return self()->release(); }
    LONG STDMETHODCALLTYPE Filter(const TxSpan* in, TxSpan* out, DWORD flags) override;
    LONG STDMETHODCALLTYPE Ask(LONG value) override;
    HRESULT STDMETHODCALLTYPE AddHandler(IQVynEditHandler* handler) override;
  };

  IUnknown* drawingPart(REFIID iid, IUnknown*& part);
  HRESULT onInserted(GCP g, CCP c, DWORD f);
  HRESULT onDeleted(GCP g, CCP c, DWORD f);
  HRESULT onEdited(GCP g, CCP c, DWORD f);
  HRESULT onEditState(DWORD f);
  HRESULT onParaProps(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a);
  HRESULT onPropsReplaced(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a);

  std::atomic<ULONG> m_refs{1};
  Identity m_identity;
  Main m_main;
  ListenerFace m_listenerFace;
  SinkFace m_sinkFace;
  PropertyFace m_propertyFace;
  LookupFace m_lookupFace;
  HlinkFace m_hlinkFace;
  PersistFace m_persistFace;
  ChainFace m_chainFace;
  ContainerFace m_containerFace;
  IConnectionPoint* m_eventsPoint = nullptr;
  bool m_hasText = false;
  std::u16string m_text;  // the text property (id 1)
};

// The document behind one of its faces (through its class lookup), or null.
QVynDocument* documentOf(IUnknown* face);

// The number of live documents (for leak checks in tests).
LONG liveDocumentCount();

}  // namespace vyn::document
