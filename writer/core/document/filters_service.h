#pragma once

// The word processor's side of file transfer.
//
// QVynFiltersService owns the office module's filter service, created on
// first use with the core's built-in plug-in module under the plug-in list
// section "VYNV6-TEXT"; Load finds an importer by format name or by
// detection, Save an exporter by format name.
//
// DocumentFilterIo is a document's binding to the transfer module "vynio":
// its import target, export source, the two registers and the two host
// options objects. It moves a document's content through the filters
// service for the document's file binding (DocumentFilters).
//
// Invariants:
//  1. vynio is loaded at most once per process; the registers, the import
//     target and the export source are created on first use and kept until
//     release().
//  2. A password asked for by a filter goes to that filter only; nothing
//     here keeps it.

#include <functional>
#include <string>

#include "office/crypt_document.h"
#include "office/filters.h"
#include "transfer/word_export.h"
#include "writer/core.h"
#include "writer/core/document/document_filters.h"
#include "transfer/word_import.h"

struct IQVynApp;

namespace vyn::document {

class QVynDocument;

// The plug-in list section of the word processor's formats.
inline constexpr WCHAR kFilterSection[] = u"VYNV6-TEXT";
// The password dialog of the shell.
inline constexpr INT kPasswordDialog = 12294;

// {A18C6279-AFFF-4262-9C98-EF58EB8046B0}
inline constexpr IID IID_FilterHostOptions = {
    0xA18C6279, 0xAFFF, 0x4262, {0x9C, 0x98, 0xEF, 0x58, 0xEB, 0x80, 0x46, 0xB0}};

// What a filter asks its host while it runs. Option ids: 0 the password
// (imports), 2 the encryption settings of a protected document (exports), 3
// encryption settings found in a file (imports). Settings handles travel as
// VT_I8.
struct FilterHostOptions : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetOption(LONG option, LONG reserved, VARIANT* value) = 0;

 protected:
  ~FilterHostOptions() = default;
};

// Copy and paste through the registered clipboard formats: a document
// source pushed to a clipboard as one data object, a clipboard's or a
// dropped data object's content run into an acceptor.
class ClipboardTransfer {
 public:
  virtual HRESULT CopyToClipboard(DWORD mediumKind, IQSource* source) = 0;
  virtual HRESULT CopyToPrivateClipboard(DWORD mediumKind, IQSource* source) = 0;
  virtual HRESULT PasteFromClipboard(IQAcceptor* acceptor) = 0;
  virtual HRESULT PasteFromPrivateClipboard(IQAcceptor* acceptor) = 0;
  // The data object is not placed on any clipboard (drag and drop).
  virtual HRESULT CreateClipboardDataObject(DWORD mediumKind, IQSource* source, IUnknown** dataObject) = 0;
  virtual HRESULT PasteFromDataObject(IQAcceptor* acceptor, IUnknown* dataObject) = 0;

 protected:
  ~ClipboardTransfer() = default;
};

// The medium kind of the document-level copies: a stream.
inline constexpr DWORD kClipboardMediumKind = 4;

class QVynFiltersService {
 public:
  QVynFiltersService() = default;
  ~QVynFiltersService() { Term(); }
  QVynFiltersService(const QVynFiltersService&) = delete;
  QVynFiltersService& operator=(const QVynFiltersService&) = delete;

  // Creates the service on the first call (a failed creation is tried
  // again next time); a non-null out receives it with a reference.
  HRESULT GetFilterService(IQFilterService** service);
  // nameBuffer (256 units) receives the name of the importer that ran, at
  // most 255 units. 0xFFF10002 when no importer accepts the medium.
  HRESULT Load(const OLECHAR* format, FilterMedium* medium, IUnknown* options, IUnknown* acceptor,
               OLECHAR* nameBuffer);
  // 0xFFF10002 when no exporter is registered under the name for the
  // medium's kind.
  HRESULT Save(const OLECHAR* format, FilterMedium* medium, IUnknown* options, IUnknown* source);
  void Term();

  // Tests hand in a service of their own (one reference is taken).
  void adoptService(IQFilterService* service);

  // The clipboard side; until one is set every clipboard entry of a
  // document answers E_NOTIMPL.
  void setClipboardTransfer(ClipboardTransfer* transfer) { m_clipboard = transfer; }
  ClipboardTransfer* clipboardTransfer() const { return m_clipboard; }

 private:
  IQFilterService* m_service = nullptr;
  ClipboardTransfer* m_clipboard = nullptr;  // not owned
};

// The application's filters service. It lives with the core library until
// the documents collection, which is to embed it, exists.
QVynFiltersService& applicationFiltersService();

class DocumentFilterIo final : public FileTransfer {
 public:
  DocumentFilterIo() = default;
  ~DocumentFilterIo() { release(); }
  DocumentFilterIo(const DocumentFilterIo&) = delete;
  DocumentFilterIo& operator=(const DocumentFilterIo&) = delete;

  // InitDocumentFilters: binds the document, asks it for its data layer,
  // makes the two options objects and loads vynio once per process (E_FAIL
  // when it cannot be loaded; the binding stays and a later call retries).
  HRESULT init(QVynFiltersService* service, IQVynApp* application, QVynDocument* document);
  // ReleaseDocumentFilters.
  void release();

  // The registers (borrowed; null when vynio lacks the entry).
  IQImportRegister* importRegister();
  IQExportRegister* exportRegister();
  FilterHostOptions* importOptions() const { return m_importOptions; }
  FilterHostOptions* exportOptions() const { return m_exportOptions; }

  // FileTransfer
  HRESULT load(const OLECHAR* format, FilterMedium* medium, std::u16string* used) override;
  HRESULT save(const OLECHAR* format, FilterMedium* medium) override;

  // ---- Clipboard entry points ----
  // A range list is an array of span groups. The exports prepare the export
  // source with the ranges (or, for a value, with the formatting pair alone)
  // and copy it with the stream medium kind; the export source is reset
  // afterwards on every path.
  HRESULT ExportThroughIo(const QExportSpanGroup* ranges, ULONG count);
  HRESULT ExportToPrivateClipboard(const QExportSpanGroup* ranges, ULONG count);
  HRESULT ExportValueToPrivateClipboard(const QExportFormatting* value);
  HRESULT CreateDragDataObject(IUnknown** dataObject, const QExportSpanGroup* ranges, ULONG count);
  // The imports begin the import target at the position (insert), paste
  // and end it on every path.
  HRESULT ImportThroughIo(LONG position);
  HRESULT ImportFromPrivateClipboard(LONG position);
  HRESULT ImportDroppedData(IUnknown* dataObject, LONG position);
  // Formatting only: the character and paragraph properties that the
  // private clipboard's content carries (the caller owns them).
  HRESULT ImportToPrivateRange(QAttrBag** characters, QAttrBag** paragraphs);

 private:
  HRESULT ensureImportTarget();
  HRESULT ensureExportSource();
  HRESULT copy(const QExportSpanGroup* ranges, ULONG count, const QExportFormatting* value,
               const std::function<HRESULT(ClipboardTransfer*, IQSource*)>& run);
  HRESULT paste(LONG flags, LONG position, QAttrBag** result,
                const std::function<HRESULT(ClipboardTransfer*, IQAcceptor*)>& run);

  QVynFiltersService* m_service = nullptr;
  IQVynApp* m_application = nullptr;  // not counted
  QVynDocument* m_document = nullptr;  // not counted
  IQDataLayer* m_layer = nullptr;
  IQExportRegister* m_exportRegister = nullptr;
  IQImportRegister* m_importRegister = nullptr;
  IQImportTarget* m_importTarget = nullptr;
  FilterHostOptions* m_importOptions = nullptr;
  FilterHostOptions* m_exportOptions = nullptr;
  IQExportSetup* m_exportSource = nullptr;  // the document owns it
};

// The process-wide vynio handle (null when not loaded); freed when the core
// library unloads, or by tests.
HMODULE documentIoModule();
void releaseDocumentIoModule();

}  // namespace vyn::document
