#pragma once

// QDocuments: the word processor's list of open documents and the place
// where documents are born. Add makes a document from a template, Open loads
// one or more files; both append the document only after it was created,
// initialised and loaded. Each document in the list is held with one
// reference and its closeHandler points back here, so closing a document
// (or its last window) asks about unsaved changes, saves when told to and
// removes it from the list.
//
// Invariants:
//  1. The list keeps the order of addition; a document is in it at most
//     once and leaves it only through remove (or term), which shuts the
//     document down before releasing the list's reference.
//  2. The template counter only grows: untitled documents of one run are
//     numbered 1, 2, 3 ... in creation order.
//  3. The remembered blank document holds one reference of its own.

#include <atomic>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "shell/core_services.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/documents/automation_base.h"
#include "writer/core/documents/clipboard_transfer.h"
#include "writer/core/documents/file_converters.h"
#include "writer/core/documents/templates.h"
#include "writer/documents.h"
#include "writer/formatting.h"

namespace vyn::documents {

using document::QVynDocument;

inline constexpr HRESULT VYN_E_INDEX_OUT_OF_RANGE = static_cast<HRESULT>(0xFFF10001u);
// The busy cursor shown while files load, and the default cursor.
inline constexpr INT kBusyCursor = -11;
inline constexpr INT kDefaultCursor = 0;
// The status bar's busy indicators: saving and opening.
inline constexpr INT kSaveIndicator = 7;
inline constexpr INT kOpenIndicator = 8;
// SaveChanges values of Close.
inline constexpr LONG kDoNotSave = 0;
inline constexpr LONG kSaveChanges = -1;
inline constexpr LONG kPromptToSave = -2;
inline constexpr LONG kSaveFailedError = 3011;
inline constexpr char16_t kNativeFormat[] = u"Velmarin.VYN.V6";

class QDocuments {
 public:
  static QDocuments* create();
  // Runs on every collection create() makes, before anything uses it: the
  // place where tests put their template paths, dialogs and registry.
  static std::function<void(QDocuments*)>& creationHook();
  ULONG addRef() { return ++m_refs; }
  ULONG release();
  static constexpr const char* kClassName = "QDocuments";

  // Documents, IUnknown and IDispatch answer the automation face,
  // IQClassNameLookup the lookup face (class "QDocuments").
  HRESULT queryInterface(REFIID iid, void** out);
  ::Documents* automation() { return &m_automation; }
  // The collection behind an interface of it, or null.
  static QDocuments* of(IUnknown* face);

  // Keeps the application (not counted) and its shell; the shell's failure
  // is answered unchanged.
  HRESULT init(IQVynApp* application);
  // Shuts every document down and empties the list.
  HRESULT term();

  LONG count() const { return static_cast<LONG>(m_documents.size()); }
  // 1-based; VT_BSTR gives E_FAIL, other types are converted to VT_I4.
  HRESULT item(const VARIANT& index, QVynDocument** document);
  HRESULT add(const OLECHAR* templatePath, VARIANT_BOOL newTemplate, QVynDocument** document);
  // fileName null: the open dialog. Names are separated by '|'. A format
  // other than -1 selects the converter registered under that open number.
  HRESULT open(const OLECHAR* fileName, VARIANT_BOOL readOnly, const OLECHAR* password, LONG format,
               QVynDocument** document);
  // Closes from the last document to the first; S_FALSE with none.
  HRESULT close(const VARIANT& saveChanges);
  // Saves from the first to the last; E_FAIL with none.
  HRESULT save();

  // One document's Close and Save (the document's closeHandler runs the
  // first).
  HRESULT closeDocument(QVynDocument* document, const VARIANT& saveChanges);
  HRESULT saveDocument(QVynDocument* document);
  // Saving under a new name: fileName null runs the save dialog with the
  // proposed name; format null keeps the document's format (or the native
  // one). S_FALSE when the dialog is cancelled.
  HRESULT saveDocumentAs(QVynDocument* document, const OLECHAR* fileName, const OLECHAR* format,
                         bool addToRecentFiles);

  // The emergency backup: every modified document is written, as a copy in
  // the native format, into folder under "<name><extension or .vyn>
  // .MMDDhhmmss.vyn" for the time given. A copy leaves the document's
  // binding, names and modified flag as they were; a document that cannot
  // be written is skipped. Answers the number of copies written.
  LONG emergencyBackup(const std::u16string& folder, const std::tm& when);

  HRESULT remove(QVynDocument* document);
  // S_OK with a reference when a document's full name equals name exactly;
  // S_FALSE otherwise.
  HRESULT findOpen(const std::u16string& name, QVynDocument** document);
  // The document one of whose windows the shell window shows, with a
  // reference; S_FALSE and null when none does (also for null).
  HRESULT documentShowing(IShellWindow* window, QVynDocument** document);
  void setBlankDocument(QVynDocument* document);
  void forgetBlankDocument(QVynDocument* document);
  void closeUntouchedBlank();
  QVynDocument* blankDocument() const { return m_blank; }
  // The templates collection (the normal template first), or null before
  // init and after term; no reference.
  QApiTemplates* templates() const { return m_templates; }
  // Puts the installation's normal template in place of the file at path,
  // keeping the file that was there as path + ".bak". Nothing is touched
  // when path is the installation's own copy.
  HRESULT restoreNormalTemplate(const std::u16string& path);

  // What the collection asks of its surroundings. The defaults use the
  // application's template paths and open dialog; tests put their own.
  std::function<HRESULT(LONG kind, std::u16string* path)> templatePath;
  std::function<bool(std::u16string* names)> openDialog;
  // The save dialog: name and format proposed in, chosen out; false when
  // cancelled.
  std::function<bool(std::u16string* name, std::u16string* format)> saveDialog;
  // The busy feedback of Open: the shell's cursor and the status bar (for
  // its opening indicator, number 8). The defaults reach the shell and the
  // application's status bar; tests watch them here.
  std::function<void(INT cursor)> showCursor;
  std::function<IShellStatusBarObject*()> statusBar;
  // Runs right after a document is initialised, before anything is loaded.
  std::function<void(QVynDocument*)> prepareDocument;

  // Built from the application's filter registry on first use.
  FileConverters converters;
  // Copy and paste through the registry's clipboard filters; set up by init
  // with the shell's clipboard service.
  ClipboardTransfer clipboard;

 private:
  QDocuments();
  ~QDocuments();
  HRESULT newDocument(QVynDocument** document);
  // Loads the normal template and appends it to the templates collection.
  HRESULT createNormalTemplate();
  HRESULT loadNormalTemplate(const std::u16string& path, const std::u16string& builtin, QApiTemplate** made);
  HRESULT openOne(const std::u16string& name, VARIANT_BOOL readOnly, const OLECHAR* password, LONG format,
                  QVynDocument** document, bool* busy);
  void adopt(QVynDocument* document);
  void setCursor(INT cursor);
  // Starts (run 1) or stops (run 0) a busy indicator of the status bar;
  // false when there is none to run.
  bool animateIndicator(INT number, LONG run);
  HRESULT saveInPlaceOrAs(QVynDocument* document);
  LONG ask(const std::u16string& text, UINT flags);
  void reportSaveFailure();

  // The automation face (Documents); defined in documents_automation.cpp.
  class Automation final : public AutomationBase<::Documents> {
   public:
    explicit Automation(QDocuments* owner);
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->queryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->release(); }
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
    HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** document) override;
    HRESULT STDMETHODCALLTYPE Close(VARIANT saveChanges, VARIANT originalFormat, VARIANT routeDocument) override;
    HRESULT STDMETHODCALLTYPE Save(VARIANT noPrompt, VARIANT originalFormat) override;
    HRESULT STDMETHODCALLTYPE Add(BSTR templateName, VARIANT_BOOL newTemplate, VARIANT documentType, VARIANT visible,
                                  IDispatch** document) override;
    HRESULT STDMETHODCALLTYPE Open(BSTR fileName, VARIANT confirmConversions, VARIANT_BOOL readOnly,
                                   VARIANT addToRecentFiles, BSTR passwordDocument, VARIANT passwordTemplate,
                                   VARIANT revert, VARIANT writePasswordDocument, VARIANT writePasswordTemplate,
                                   LONG format, VARIANT encoding, VARIANT visible, VARIANT openAndRepair,
                                   VARIANT documentDirection, VARIANT noEncodingDialog, IDispatch** document) override;

   private:
    QDocuments* m_owner;
  };
  class Lookup final : public IQClassNameLookup {
   public:
    explicit Lookup(QDocuments* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->queryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->release(); }
    void* STDMETHODCALLTYPE LookupClass(const char* className) override;

   private:
    QDocuments* m_owner;
  };

  std::atomic<ULONG> m_refs{1};
  Automation m_automation{this};
  Lookup m_lookup{this};
  IQVynApp* m_application = nullptr;  // not counted
  std::vector<QVynDocument*> m_documents;
  QVynDocument* m_blank = nullptr;
  QApiTemplates* m_templates = nullptr;  // one reference
  LONG m_templateCounter = 1;
  bool m_indicatorRunning = false;
};

// The emergency backup's file name for a document name: the name, its
// extension (".vyn" without one), ".MMDDhhmmss" and ".vyn".
std::u16string emergencyBackupName(const std::u16string& name, const std::tm& when);

// The document's full name: its file's path, or its title without a file.
std::u16string fullNameOf(QVynDocument* document);

}  // namespace vyn::documents
