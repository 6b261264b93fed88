#pragma once

// QVynDocumentFilters: a document's file binding. It checks a file before
// opening it, keeps the path, title, format name and the modified and
// read-only flags, keeps a stream open for reading on the bound file, and
// saves through a temporary file in the target's folder.
//
// Guarantees:
//  1. A save never writes into the target: the transfer writes a new file
//     created exclusively (no link followed) in the target's folder, which is
//     flushed to disk and then renamed over the target. After a failure the
//     target keeps its previous bytes and no temporary file remains.
//  2. After any failure the path, title, format name and the lock stream's
//     file are those of before the call (a failed save as gives the binding
//     back to the previous file).
//  3. The captions change only when the title or a flag changes.

#include <cstdio>
#include <functional>
#include <string>

#include "office/filters.h"
#include "platform/base/types.h"

namespace vyn::document {

// The codes of the file-open family.
inline constexpr HRESULT VYN_E_TRANSFER_INTERRUPTED = static_cast<HRESULT>(0xFFF10001u);
inline constexpr HRESULT VYN_E_NO_IMPORTER = static_cast<HRESULT>(0xFFF10002u);
inline constexpr HRESULT VYN_E_FILE_LOCKED = static_cast<HRESULT>(0xFFF10003u);
inline constexpr HRESULT VYN_E_FILE_UNREADABLE = static_cast<HRESULT>(0xFFF10004u);
inline constexpr HRESULT VYN_E_FILE_NOT_FOUND = static_cast<HRESULT>(0xFFF10005u);
inline constexpr HRESULT VYN_E_WRONG_PASSWORD = static_cast<HRESULT>(0xFFF10006u);
inline constexpr HRESULT VYN_E_TEMPLATE_FAILED = static_cast<HRESULT>(0xFFF10007u);
inline constexpr HRESULT VYN_E_FILE_READONLY = static_cast<HRESULT>(0xFFF10008u);
inline constexpr HRESULT VYN_E_CANCELLED = static_cast<HRESULT>(0xFFF10009u);

// What moves a document's content in and out of a file medium: the filters
// service with the document's import target and export source.
class FileTransfer {
 public:
  // Reads the medium; *used receives the format name of the importer that
  // ran (format may be null: the importer is detected).
  virtual HRESULT load(const OLECHAR* format, FilterMedium* medium, std::u16string* used) = 0;
  // Writes the document into the medium in the named format.
  virtual HRESULT save(const OLECHAR* format, FilterMedium* medium) = 0;

 protected:
  ~FileTransfer() = default;
};

class DocumentFilters {
 public:
  DocumentFilters() = default;
  ~DocumentFilters() { closeLock(); }
  DocumentFilters(const DocumentFilters&) = delete;
  DocumentFilters& operator=(const DocumentFilters&) = delete;

  void setTransfer(FileTransfer* transfer) { m_transfer = transfer; }
  FileTransfer* transfer() const { return m_transfer; }
  // Called whenever the captions change (the document's windows take them).
  void setCaptionSink(std::function<void()> sink) { m_captionSink = std::move(sink); }

  HRESULT ImportDocumentFile(BOOL readOnly, const OLECHAR* format, const OLECHAR* fileName);
  // A null file name saves to the bound file.
  HRESULT SaveDocumentFile(const OLECHAR* format, const OLECHAR* fileName);
  // An untitled document: "文档<number>"; a format name already set becomes
  // the XML document (or template) format.
  HRESULT SetUntitledName(LONG number, BOOL isTemplate);

  bool hasFile() const { return m_hasFile; }
  const std::u16string& title() const { return m_title; }
  const std::u16string& fullPath() const { return m_fullPath; }
  const std::u16string& formatName() const { return m_format; }
  bool modified() const { return m_modified; }
  void setModified(bool modified);
  bool readOnly() const { return m_readOnly; }
  void setReadOnly(bool readOnly);
  // Title, " *" when modified, then "%s (只读)" when read-only.
  std::u16string caption() const;
  LONG captionUpdates() const { return m_captionUpdates; }
  bool lockOpen() const { return m_lock != nullptr; }
  const std::string& lockPath() const { return m_lockPath; }

 private:
  void closeLock();
  void reopenLock();
  void updateCaptions() {
    ++m_captionUpdates;
    if (m_captionSink) m_captionSink();
  }
  void setFormat(const std::u16string& name);

  FileTransfer* m_transfer = nullptr;  // not owned
  std::function<void()> m_captionSink;
  std::u16string m_format;
  std::u16string m_title;
  std::u16string m_fullPath;
  bool m_hasFile = true;
  bool m_modified = false;
  bool m_readOnly = false;
  FILE* m_lock = nullptr;
  std::string m_lockPath;  // UTF-8
  LONG m_captionUpdates = 0;
};

}  // namespace vyn::document
