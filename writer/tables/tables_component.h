#pragma once

// QVynTables, the one creatable object of the tables library, and the class
// factory that makes it. The object carries IQAppEvents (its primary
// IUnknown), IQVynTablePreview and IQVynTableModel; a separate
// non-delegating IUnknown serves aggregation.

#include <unordered_set>

#include "writer/application.h"
#include "writer/components.h"
#include "writer/tables.h"

namespace vyntables {

class QVynTables final : public IQAppEvents, public IQVynTablePreview, public IQVynTableModel {
 public:
  // A new object with count 1; controlling is outer, or the object's own
  // non-delegating IUnknown for null.
  static QVynTables* create(IUnknown* outer);

  IUnknown* nonDelegating() { return &m_inner; }
  // The non-delegating lookup: IQAppEvents or IUnknown, IQVynTablePreview,
  // IQVynTableModel; anything else null and E_NOINTERFACE.
  HRESULT lookup(REFIID iid, void** out);
  // Drops the creation reference: count 1 destroys at once.
  ULONG releaseOwn();

  // Delegating IUnknown of the three interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IQAppEvents.
  HRESULT STDMETHODCALLTYPE Initialize(IUnknown* application) override;
  HRESULT STDMETHODCALLTYPE NotifyDocumentCreated(IUnknown* document) override;
  HRESULT STDMETHODCALLTYPE NotifyViewAttached(LONG layoutMode, IUnknown* view) override;
  HRESULT STDMETHODCALLTYPE NotifyViewDetached(LONG layoutMode, IUnknown* view) override;
  HRESULT STDMETHODCALLTYPE NotifyDocumentClosing(IUnknown* document) override;
  HRESULT STDMETHODCALLTYPE Terminate(IUnknown* application) override;

  // IQVynTablePreview.
  HRESULT STDMETHODCALLTYPE BuildPreviewTable(IDispatch* range) override;

  // IQVynTableModel: the table query and the automation collections
  // (table_model_api.cpp).
  HRESULT STDMETHODCALLTYPE RangeHasTable(IQVynDocument* document, const LONG* span, LONG reserved,
                                          BOOL* inTable) override;
  HRESULT STDMETHODCALLTYPE CreateTables(IDispatch* parent, IQVynDocument* document, IDispatch* range,
                                         IDispatch** tables) override;
  HRESULT STDMETHODCALLTYPE CreateRows(IDispatch* parent, IQVynDocument* document, IDispatch* range,
                                       IDispatch** rows) override;
  HRESULT STDMETHODCALLTYPE CreateCells(IDispatch* parent, IQVynDocument* document, IDispatch* const* ranges,
                                        LONG count, IDispatch** cells) override;
  HRESULT STDMETHODCALLTYPE CreateColumns(IDispatch* parent, IQVynDocument* document, IDispatch* const* ranges,
                                          LONG count, IDispatch** columns) override;

  IUnknown* application() const { return m_application; }
  IUnknown* sharedTableData() const { return m_shared; }
  // Documents attached through NotifyDocumentCreated (null before attach).
  const std::unordered_set<IUnknown*>* documents() const { return m_documents; }

  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);

 private:
  class Inner final : public IUnknown {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    QVynTables* owner = nullptr;
  };

  explicit QVynTables(IUnknown* outer);
  ~QVynTables();

  LONG volatile m_refs = 1;
  std::unordered_set<IUnknown*>* m_documents = nullptr;  // per-document table
  IUnknown* m_application = nullptr;                      // no reference
  IUnknown* m_shared = nullptr;                           // shared table data, one reference
  Inner m_inner;
  IUnknown* m_controlling;
};

// The class object of CLSID_VynTables: IClassFactory or IUnknown, else null
// and E_NOINTERFACE. The factory is built on the first call and lives as
// long as the library.
HRESULT getTablesClassObject(REFIID iid, void** out);

}  // namespace vyntables
