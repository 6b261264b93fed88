#pragma once

// The per-view objects of the tables library: the table layout handler that
// the page layout calls for paragraphs whose nesting word asks for a table
// level, and the table data that every handler of one component shares.

#include "text/lines.h"
#include "writer/core.h"
#include "writer/layout.h"
#include "writer/tables/counted_object.h"

namespace vyntables {

// Shared by all table layout handlers of one component object, which holds
// the creation reference.
class QSharedTableData final : public CountedObject<IUnknown> {
 public:
  static QSharedTableData* create() { return new QSharedTableData(); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return answer(iid, IID_IUnknown, out); }

 private:
  QSharedTableData() = default;
};

// One per view, kept by the view's layout slot table in slot 2. It holds a
// reference to the render engine, sections, stories and shared data; the
// view is kept without one, since the view owns the slot table that owns
// the handler and a reference would keep both alive for good.
// TODO: building the table model and handing the layout one job per table;
// until the table layout lands every table paragraph is answered S_FALSE,
// which lets the layout set it as ordinary text.
class QTableLayoutHandler final : public CountedObject<IQLayoutHandler> {
 public:
  static QTableLayoutHandler* create() { return new QTableLayoutHandler(); }

  // Stores the five references; called once, before registration.
  void Configure(IQRenderEngine* engine, IQVynSections* sections, IQVynSubDocuments* stories, IUnknown* view,
                 IUnknown* shared);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE Handle(LONG key, IQTextReader* cursor, IQContentSink* sink) override;

  // 0x20000 or-ed with the depth of the table being laid out.
  DWORD levelWord() const { return m_level; }
  IQRenderEngine* engine() const { return m_engine; }
  IQVynSections* sections() const { return m_sections; }
  IQVynSubDocuments* stories() const { return m_stories; }
  IUnknown* view() const { return m_view; }
  IUnknown* shared() const { return m_shared; }

 private:
  QTableLayoutHandler() = default;
  ~QTableLayoutHandler() override;

  DWORD m_level = 0x20000;
  IQRenderEngine* m_engine = nullptr;
  IQVynSections* m_sections = nullptr;
  IQVynSubDocuments* m_stories = nullptr;
  IUnknown* m_view = nullptr;
  IUnknown* m_shared = nullptr;
};

// The view part of "view created": the view's render engine, document,
// sections and stories, the shared data (made into *shared when null) and a
// configured handler in slot 2 of the view's second layout slot table.
// E_FAIL when the view has no render engine, document or slot table.
HRESULT AttachViewLayout(IUnknown* view, IUnknown** shared);

}  // namespace vyntables
