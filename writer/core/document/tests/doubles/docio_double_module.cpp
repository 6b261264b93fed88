// Stands in for the modules a document binds by name: the transfer module
// (import target, export source, registers, plain-text reader and writer),
// the XML reader and writer and the user-interface logic's window hook.
// Each call is counted; the counters are read through DocIoDoubleState.
#include <cstring>

#include "office/filters.h"
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"
#include "transfer/element_stream.h"
#include "transfer/word_export.h"
#include "transfer/word_import.h"

namespace {

struct State {
  LONG importCreated, importBegins, importEnds, exportCreated, exportPrepares, exportResets;
  LONG importRegisters, exportRegisters, textReaders, textWriters, xmlReaders, xmlWriters, formatChecks;
  LONG windowConnects;
  DWORD lastBeginFlags, lastTextFlag;
};
State g_state{};

// A reference-counted filter object: IQFilter, IQSource and IQAcceptor
// faces over one count.
class Object final : public IQFilter, public IQSource, public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IQFilter)
      *object = static_cast<IQFilter*>(this);
    else if (iid == IID_IQSource)
      *object = static_cast<IQSource*>(this);
    else if (iid == IID_IQAcceptor)
      *object = static_cast<IQAcceptor*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override { return acceptor ? S_OK : E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }

 private:
  ~Object() = default;
  ULONG m_refs = 1;
};

// A register: IUnknown only.
// An import register with empty slots.
class ImportRegister final : public IQImportRegister {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQImportRegister) return E_NOINTERFACE;
    *object = static_cast<IQImportRegister*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE SetHandler(LONG, IQImportReader*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetHandler(LONG, IQImportReader** reader) override {
    if (reader == nullptr) return E_INVALIDARG;
    *reader = nullptr;
    return S_OK;
  }

 private:
  ULONG m_refs = 1;
};

class Register final : public IQExportRegister {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQExportRegister) return E_NOINTERFACE;
    *object = static_cast<IQExportRegister*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Add(IQExportWriter*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEntries(IQExportWriter**, ULONG, ULONG* copied) override {
    if (copied != nullptr) *copied = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }

 private:
  ~Register() = default;
  ULONG m_refs = 1;
};


// The import target; answers IQAcceptor.
class ImportTarget final : public IQImportTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown) {
      *object = static_cast<IQImportTarget*>(this);
    } else if (iid == IID_IQAcceptor) {
      *object = static_cast<IQAcceptor*>(&m_acceptor);
    } else {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE BeginImport(LONG flags, LONG, QAttrBag**) override {
    ++g_state.importBegins;
    g_state.lastBeginFlags = static_cast<DWORD>(flags);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndImport() override {
    ++g_state.importEnds;
    return S_OK;
  }

 private:
  // The acceptor face shares the target's count.
  class Acceptor final : public IQAcceptor {
   public:
    explicit Acceptor(ImportTarget* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return m_owner->QueryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE BeginElement(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndElement(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }

   private:
    ImportTarget* m_owner;
  };
  Acceptor m_acceptor{this};
  ULONG m_refs = 1;
};

// The export source of every document: owned by this module.
class ExportSource final : public IQExportSetup, public IQSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown)
      *object = static_cast<IQExportSetup*>(this);
    else if (iid == IID_IQSource)
      *object = static_cast<IQSource*>(this);
    else
      return E_NOINTERFACE;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Prepare(DWORD, const QExportSpanGroup*, ULONG, const QExportFormatting*) override {
    ++g_state.exportPrepares;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    ++g_state.exportResets;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override { return acceptor ? S_OK : E_INVALIDARG; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
};
ExportSource g_exportSource;

}  // namespace

QZ_EXPORT HRESULT _TxImport(IQVynDocument*, IQImportTarget** target) {
  if (target == nullptr) return E_POINTER;
  ++g_state.importCreated;
  *target = new ImportTarget();
  return S_OK;
}

QZ_EXPORT HRESULT _TxExport(IQVynDocument*, IQExportSetup** source) {
  if (source == nullptr) return E_POINTER;
  ++g_state.exportCreated;
  *source = &g_exportSource;
  return S_OK;
}

QZ_EXPORT HRESULT _TxCreateImportRegister(IQImportRegister** out) {
  ++g_state.importRegisters;
  *out = new ImportRegister();
  return S_OK;
}

QZ_EXPORT HRESULT _TxCreateExportRegister(IQExportRegister** out) {
  ++g_state.exportRegisters;
  *out = new Register();
  return S_OK;
}

QZ_EXPORT HRESULT _TxCreateTextReader(IQSource** out, DWORD flag) {
  ++g_state.textReaders;
  g_state.lastTextFlag = flag;
  *out = new Object();
  return S_OK;
}

QZ_EXPORT HRESULT _TxCreateTextWriter(IQAcceptor** out, DWORD flag) {
  ++g_state.textWriters;
  g_state.lastTextFlag = flag;
  *out = new Object();
  return S_OK;
}

QZ_EXPORT HRESULT _qmx_CreateXmlIn(DWORD, IUnknown** out) {
  ++g_state.xmlReaders;
  *out = static_cast<IQFilter*>(new Object());
  return S_OK;
}

QZ_EXPORT HRESULT _qmx_CreateXmlOut(DWORD, IUnknown** out) {
  ++g_state.xmlWriters;
  *out = static_cast<IQFilter*>(new Object());
  return S_OK;
}

// Recognises a file medium whose name ends in ".xml".
QZ_EXPORT HRESULT filterpluginFormatCorrect(FilterMedium* medium, DWORD) {
  ++g_state.formatChecks;
  if (medium == nullptr || medium->kind != QMEDIUM_FILE || medium->value == nullptr) return E_FAIL;
  const auto* name = static_cast<const char16_t*>(medium->value);
  size_t n = 0;
  while (name[n] != 0) ++n;
  return n >= 4 && name[n - 4] == u'.' && name[n - 3] == u'x' && name[n - 2] == u'm' && name[n - 1] == u'l' ? S_OK
                                                                                                              : E_FAIL;
}

QZ_EXPORT HRESULT _TxConnectWindowEvent(IUnknown*, IUnknown*) {
  ++g_state.windowConnects;
  return S_OK;
}

QZ_EXPORT void* DocIoDoubleState() { return &g_state; }
