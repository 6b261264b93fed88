#pragma once

// Stand-ins for what the tables component meets when a document is opened
// and a view is created: a document with its registers, handler chain,
// notifier and a real text stream, and a view with its render engine and
// layout slot table. The fakes are not counted (AddRef 2, Release 1); what
// they are given they hold with a reference and release when destroyed.

#include <map>
#include <vector>

#include "office/data_layer.h"
#include "office/option_store.h"
#include "office/uil.h"
#include "platform/base/com_ptr.h"
#include "text/lines.h"
#include "transfer/word_export.h"
#include "transfer/word_import.h"
#include "writer/core.h"
#include "writer/layout.h"
#include "writer/view.h"

namespace vyntables::fakes {

template <class Interface>
class Fixed : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Holds each given object with one reference.
template <class T>
struct Held {
  std::vector<T*> items;
  ~Held() {
    for (T* item : items) item->Release();
  }
  void add(T* item) {
    item->AddRef();
    items.push_back(item);
  }
};

#define VYNTABLES_NOT_USED(name) \
  HRESULT STDMETHODCALLTYPE name() override { return E_NOTIMPL; }

class ImportSlots final : public Fixed<IQImportRegister> {
 public:
  ~ImportSlots() {
    for (IQImportReader* reader : readers)
      if (reader) reader->Release();
  }
  HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQImportReader* reader) override {
    if (index < 0 || index >= VYN_IMPORT_SLOTS) return E_ACCESSDENIED;
    if (reader) reader->AddRef();
    if (readers[index]) readers[index]->Release();
    readers[index] = reader;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHandler(LONG, IQImportReader**) override { return E_NOTIMPL; }
  IQImportReader* readers[VYN_IMPORT_SLOTS] = {};
};

class ExportList final : public Fixed<IQExportRegister> {
 public:
  HRESULT STDMETHODCALLTYPE Add(IQExportWriter* writer) override {
    writers.add(writer);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEntries(IQExportWriter**, ULONG, ULONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override {
    *count = static_cast<ULONG>(writers.items.size());
    return S_OK;
  }
  Held<IQExportWriter> writers;
};

class HandlerChain final : public Fixed<IQVynEditHandlerChain> {
 public:
  LONG STDMETHODCALLTYPE Filter(const TxSpan*, TxSpan*, DWORD) override { return 0; }
  LONG STDMETHODCALLTYPE Ask(LONG) override { return 0; }
  HRESULT STDMETHODCALLTYPE AddHandler(IQVynEditHandler* handler) override {
    if (refuse) return E_ACCESSDENIED;
    handlers.add(handler);
    return S_OK;
  }
  Held<IQVynEditHandler> handlers;
  bool refuse = false;
};

class Notifier final : public Fixed<IQVynComponentNotifier> {
 public:
  HRESULT STDMETHODCALLTYPE FireInserted(GCP*, CCP*, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireDeleted(GCP*, CCP*, DWORD*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Fire3(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Fire4(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Fire5(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Fire6(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Fire7(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireParaProps(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FirePropsReplaced(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Add(IQVynComponentListener* listener) override {
    listeners.add(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Remove(IQVynComponentListener*) override { return E_FAIL; }
  Held<IQVynComponentListener> listeners;
};

class QuietSink final : public Fixed<IQTextEditListener> {
 public:
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }
};

class Stories final : public Fixed<IQVynSubDocuments> {
 public:
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG, TxSpan* span) override {
    *span = TxSpan{-1, 0};
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP, LONG* index) override {
    *index = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }
};

class Sections final : public Fixed<IQVynSections> {
 public:
  LONG STDMETHODCALLTYPE GetCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE InsertSectionBreak(GCP, QAttrBag*, QAttrBag*, QAttrBag*, LONG*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindSectionAt(GCP, LONG* index) override {
    *index = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSectionRange(LONG, TxSpan*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSectionBag(LONG, QAttrBag**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSectionBag(LONG, QAttrBag*, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSection(LONG, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindHeaderFooterAt(GCP, LONG*, LONG*) override { return E_NOTIMPL; }
};

// A document whose services can each be withheld.
class Document final : public Fixed<IQVynDocument> {
 public:
  Document() {
    _qmx_CreateDataLayer(layer.put());
    _TxCreateTextStream(layer.get(), &sink, stream.put());
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQVynDocument || iid == IID_IUnknown) {
      *out = static_cast<IQVynDocument*>(this);
      return S_OK;
    }
    if (iid == IID_IQVynEditHandlerChain2 && chainAsFace) {
      *out = static_cast<IQVynEditHandlerChain*>(&chain);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  VYNTABLES_NOT_USED(Reserved3)
  VYNTABLES_NOT_USED(Reserved4)
  VYNTABLES_NOT_USED(Reserved5)
  VYNTABLES_NOT_USED(Reserved6)
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch**) override { return E_NOTIMPL; }
  VYNTABLES_NOT_USED(Reserved8)
  VYNTABLES_NOT_USED(Reserved9)
  VYNTABLES_NOT_USED(Reserved10)
  VYNTABLES_NOT_USED(Reserved11)
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid == IID_IQImportRegister && hasImport) *service = static_cast<IQImportRegister*>(&importSlots);
    if (iid == IID_IQExportRegister && hasExport) *service = static_cast<IQExportRegister*>(&exportList);
    if (iid == IID_IQVynEditHandlerChain2 && !chainAsFace && hasChain)
      *service = static_cast<IQVynEditHandlerChain*>(&chain);
    if (iid == IID_IQVynComponentNotifier && hasNotifier) *service = static_cast<IQVynComponentNotifier*>(&notifier);
    if (iid == IID_IQVynSections) *service = static_cast<IQVynSections*>(&sections);
    if (iid == IID_IQVynSubDocuments) *service = static_cast<IQVynSubDocuments*>(&stories);
    if (iid == IID_IQTextStream && stream) {
      stream->AddRef();
      *service = stream.get();
    }
    return *service ? S_OK : E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool**) override { return E_NOTIMPL; }

  ImportSlots importSlots;
  ExportList exportList;
  HandlerChain chain;
  Notifier notifier;
  Sections sections;
  Stories stories;
  QuietSink sink;
  platform::ComPtr<IQDataLayer> layer;
  platform::ComPtr<IQTextStream> stream;
  bool hasImport = true, hasExport = true, hasChain = true, hasNotifier = true;
  bool chainAsFace = false;  // the chain as a face of the document, as the core hands it out
};

class RenderEngine final : public Fixed<IQRenderEngine> {
 public:
  HRESULT STDMETHODCALLTYPE AttachSource(IQRenderHost*, LinePainter**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invalidate(LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateLayout(LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE UpdateAll() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLineCursor(const LONG*, LONG, IQLineCursor**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TakeDirtyRect(LinePainter*, LONG*) override { return S_FALSE; }
};

class SlotTable final : public Fixed<IQLayoutSlotTable2> {
 public:
  ~SlotTable() {
    for (IQLayoutHandler* handler : slots)
      if (handler) handler->Release();
  }
  HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQLayoutHandler* handler) override {
    if (index < 0 || index >= kLayoutSlotCount) return E_FAIL;
    if (handler) handler->AddRef();
    if (slots[index]) slots[index]->Release();
    slots[index] = handler;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHandler(LONG, IQLayoutHandler**) override { return E_NOTIMPL; }
  IQLayoutHandler* slots[kLayoutSlotCount] = {};
};

class View final : public Fixed<IQView> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQView || iid == IID_IUnknown) {
      *out = static_cast<IQView*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationView(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryViewService(REFIID iid, void** service) override {
    *service = nullptr;
    if (iid == IID_IQRenderEngine && hasEngine) *service = static_cast<IQRenderEngine*>(&engine);
    if (iid == IID_IQLayoutSlotTable2) *service = static_cast<IQLayoutSlotTable2*>(&slots);
    return *service ? S_OK : E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE QueryDocument(IQVynDocument** out) override {
    *out = document;
    return document ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetSelection(IUnknown**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetInterfaceControl(IQUilControl** control) override {
    *control = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE HitTest(LONG, LONG, QViewHit*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetHostControl(IShellControlHost**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetGeometry(IQViewGeometry**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCommandTarget(IActionTarget**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCharacterBox(LONG, LONG, DWORD, QCharacterBox*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PointToPosition(const POINT*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PointToStoryPosition(const POINT*, DWORD, LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetPageCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetPageRect(LONG, QViewRect*, QViewRect*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetPageStartPosition(LONG, LONG*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE UpdateView() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Paint(QGpObject*, const RECT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetFirstHeaderFooterStart(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSecondHeaderFooterStart(LONG, LONG*) override { return E_NOTIMPL; }

  RenderEngine engine;
  SlotTable slots;
  IQVynDocument* document = nullptr;
  bool hasEngine = true;
};

// Application options by id; absent ones read 0.
class Options final : public Fixed<IQAttributeSet> {
 public:
  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override {
    auto it = values.find(id);
    return it == values.end() ? 0 : it->second;
  }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }
  std::map<DWORD, ULONG_PTR> values;
};

#undef VYNTABLES_NOT_USED

}  // namespace vyntables::fakes
