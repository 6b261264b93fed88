#pragma once

// The export source: a document, chosen spans of its text or a pair of
// property sets pushed into an acceptor as the element stream. The source
// writes the document's own content (document, users, style section, body,
// list pictures) and hands everything that belongs to a component to the
// writers of the document's export register.
//
// Invariants:
//  1. Mode 0 (not prepared) answers E_ACCESSDENIED to Transfer, Close and
//     Reset and never touches the acceptor; Prepare sets mode 1 (spans) or 2
//     (formatting only), Reset returns to mode 0.
//  2. Every attached writer is held with one reference from Prepare until
//     Reset, which detaches it first.
//  3. The spans of a group lie contiguous in m_spans; m_groups holds each
//     group's first index and count.
//  4. The document is kept without a reference (it owns the source).

#include <vector>

#include "transfer/word_export.h"
#include "writer/core.h"
#include "writer/transfer/export/export_attr_list.h"
#include "writer/transfer/export/export_context.h"
#include "writer/transfer/export/style_section.h"

class QExportSource final : public IQSource, public IQExportSetup, private ExportTextHost {
 public:
  static QExportSource* create(IQVynDocument* document);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE Prepare(DWORD flags, const QExportSpanGroup* groups, ULONG groupCount,
                                    const QExportFormatting* formatting) override;
  HRESULT STDMETHODCALLTYPE Reset() override;

 private:
  explicit QExportSource(IQVynDocument* document);
  ~QExportSource();

  struct Group {
    size_t first;
    ULONG count;
  };
  // A range mark of the walk: side -1 a start, 0 an end; a null writer is
  // the closing mark of a run.
  struct Mark {
    LONG position;
    LONG side;
    IQExportWriter* writer;
  };

  // ExportTextHost: the component writers' text services.
  void includeFormatting(ULONG count, const QExportSpan* spans) override;
  void writeText(const QExportSpan& span, IQAcceptor* acceptor) override;

  void attachWriters();
  void detachWriters();
  HRESULT transferSpans(IQAcceptor* acceptor);
  HRESULT transferFormatting(IQAcceptor* acceptor);
  HRESULT writeDocument(IQAcceptor* acceptor);
  HRESULT writeElementWriter(DWORD id, IQAcceptor* acceptor);
  HRESULT writeUsers(IQAcceptor* acceptor);

  // The body (body_walk.cpp). Each answers E_ABORT when the walk must end.
  HRESULT writeBody(IQAcceptor* acceptor);
  void writeSettingsElement(IQAcceptor* acceptor);
  bool writeSettings(ExportAttrList* target);
  HRESULT writeSections(IQAcceptor* acceptor);
  HRESULT writeSpanGroups(const Group* groups, size_t count, IQAcceptor* acceptor);
  HRESULT writeTableGroup(const Group& group, IQAcceptor* acceptor);
  // The story walk.
  HRESULT writeSpanText(const QExportSpan& span, IQAcceptor* acceptor);
  HRESULT writeParagraph(IQTextReader* reader, const TxSpan& range, bool whole, IQAcceptor* acceptor);
  HRESULT writeRun(IQTextReader* reader, const TxSpan& run, IQAcceptor* acceptor);
  HRESULT writeRunAttributes(IQTextReader* reader, IQAcceptor* acceptor);
  HRESULT writeTextSpan(IQTextReader* reader, const TxSpan& run, IQAcceptor* acceptor);
  HRESULT writeObjectSpan(IQTextReader* reader, const TxSpan& run, IQExportWriter* writer, IQAcceptor* acceptor);
  HRESULT writeFieldMark(IQTextReader* reader, const TxSpan& run, IQExportWriter* writer, IQAcceptor* acceptor);
  HRESULT writeRunText(IQTextReader* reader, const TxSpan& run, IQAcceptor* acceptor);
  // The marks within the run, in order, and a closing mark at its end.
  void collectRangeMarks(const TxSpan& run, std::vector<Mark>& out);
  LONG containerCode(QAttrBag* paragraph) const;
  LONG currentContainer() const { return m_containers.empty() ? 0 : m_containers.back(); }

  LONG m_refs = 1;
  IQVynDocument* m_document;
  ExportContext m_context;
  StyleSection m_styles;
  AttrListPool m_pool;
  std::vector<IQExportWriter*> m_writers;
  std::vector<QExportSpan> m_spans;
  std::vector<Group> m_groups;
  DWORD m_flags = 0;
  const QExportFormatting* m_formatting = nullptr;
  int m_mode = 0;
  bool m_collectedAll = false;
  // The walk state.
  std::vector<LONG> m_containers;  // container codes being written by container writers
  std::vector<LONG> m_levels;      // one field suppression counter per running story walk
  std::vector<Mark> m_marks;       // sorted on first use
  bool m_marksSorted = false;
  std::vector<WCHAR> m_text;
};
