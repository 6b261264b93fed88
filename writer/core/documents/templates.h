#pragma once

// Templates: the template objects the documents collection keeps (the
// normal template first) and their Templates collection.
//
// A template object (QApiTemplate) carries a template file's text, styles,
// lists and settings in a document model that is never shown: no window is
// made for it and its main face has no transaction tool. Its faces are the
// Template automation face (also IUnknown and IDispatch), the document face
// (IQDocument only; a template is not an IQVynDocument) and the class lookup
// ("QApiTemplate").
//
// Invariants:
//  1. The model is created with the object and shut down by Terminate (or
//     the destructor); the model holds no reference back.
//  2. The collection holds one reference on each template, in the order
//     they were added; Term shuts each down before releasing it.

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "writer/core/document/vyn_document.h"
#include "writer/core/documents/automation_base.h"
#include "writer/documents.h"
#include "writer/formatting.h"

namespace vyn::documents {

// The template kinds of Template.Type.
inline constexpr LONG kNormalTemplateType = 0;
inline constexpr LONG kAttachedTemplateType = 2;

class QApiTemplate {
 public:
  static constexpr const char* kClassName = "QApiTemplate";
  // CreateTemplateObject: an empty template (type 2) with one reference.
  static QApiTemplate* create();
  ULONG addRef() { return ++m_refs; }
  ULONG release();
  HRESULT queryInterface(REFIID iid, void** out);

  // CreateDocumentModel: the model's parts, over the application.
  HRESULT createModel(IQVynApp* application);
  // Brings the template files in: the built-in template first, then the
  // template itself, whose file the template is bound to. Any failure of
  // the template's own file answers 0xFFF10007.
  HRESULT load(const OLECHAR* converter, const std::u16string& path, const std::u16string& builtinPath);
  HRESULT terminate();

  ::Template* automation() { return &m_automation; }
  document::QVynDocument* model() const { return m_model; }
  LONG type() const { return m_type; }
  void setType(LONG type) { m_type = type; }

 private:
  QApiTemplate();
  ~QApiTemplate();

  class Automation final : public AutomationBase<::Template> {
   public:
    explicit Automation(QApiTemplate* owner);
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->queryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->release(); }
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override;
    HRESULT STDMETHODCALLTYPE get_Saved(VARIANT_BOOL* saved) override;
    HRESULT STDMETHODCALLTYPE put_Saved(VARIANT_BOOL saved) override;
    HRESULT STDMETHODCALLTYPE get_Type(LONG* type) override;
    HRESULT STDMETHODCALLTYPE get_FullName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE OpenAsDocument(IDispatch** document) override;
    HRESULT STDMETHODCALLTYPE Save() override;
    HRESULT STDMETHODCALLTYPE Terminate() override { return m_owner->terminate(); }

   private:
    QApiTemplate* m_owner;
  };
  class Main final : public IQVynDocument {
   public:
    explicit Main(QApiTemplate* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->queryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->release(); }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return m_owner->terminate(); }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** automation) override;
    HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override;
    // A template keeps no undo.
    HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override;

   private:
    QApiTemplate* m_owner;
  };
  class Lookup final : public IQClassNameLookup {
   public:
    explicit Lookup(QApiTemplate* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->queryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->release(); }
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;

   private:
    QApiTemplate* m_owner;
  };

  std::atomic<ULONG> m_refs{1};
  Automation m_automation{this};
  Main m_main{this};
  Lookup m_lookup{this};
  document::QVynDocument* m_model = nullptr;  // invariant 1
  IQVynApp* m_application = nullptr;          // not counted
  LONG m_type = kAttachedTemplateType;
};

class QApiTemplates final : public AutomationBase<::Templates> {
 public:
  static constexpr const char* kClassName = "QApiTemplates";
  static QApiTemplates* create(IQVynApp* application);

  // IUnknown, IDispatch and Templates
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override;
  HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** item) override;

  // Takes over the caller's reference (invariant 2).
  void append(QApiTemplate* item) { m_items.push_back(item); }
  LONG count() const { return static_cast<LONG>(m_items.size()); }
  // 1-based, without a reference; null outside 1..count.
  QApiTemplate* item(LONG index) const;
  // Shuts every template down and empties the list.
  void term();

 private:
  explicit QApiTemplates(IQVynApp* application);
  ~QApiTemplates() { term(); }

  class Lookup final : public IQClassNameLookup {
   public:
    explicit Lookup(QApiTemplates* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;

   private:
    QApiTemplates* m_owner;
  };

  std::atomic<ULONG> m_refs{1};
  Lookup m_lookup{this};
  IQVynApp* m_application;  // not counted
  std::vector<QApiTemplate*> m_items;
};

}  // namespace vyn::documents
