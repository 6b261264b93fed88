#pragma once

// The context an export hands its component writers at Attach: through it a
// writer says which elements, objects, characters and ranges it writes, and
// the walks look those registrations up.
//
// Invariants:
//  1. Registrations are open from reopen() (the source's Prepare) until
//     close() (the start of the document walk); while closed every
//     registration answers E_ACCESSDENIED and changes nothing.
//  2. Every registered writer is held with one reference, dropped when a later
//     registration for the same key replaces it or when the context is cleared.
//  3. Range marks are kept ordered by position; marks at one position keep
//     their registration order.

#include <map>
#include <unordered_map>

#include "transfer/word_export.h"
#include "writer/transfer/export/property_export.h"

// What the text services forward to: the body walk of the export source.
class ExportTextHost {
 public:
  virtual void includeFormatting(ULONG count, const QExportSpan* spans) = 0;
  virtual void writeText(const QExportSpan& span, IQAcceptor* acceptor) = 0;

 protected:
  ~ExportTextHost() = default;
};

struct ExportRangeMark {
  enum class Kind { Start, End };
  Kind kind;
  IQExportWriter* writer;
};

class ExportContext final : public IQExportContext {
 public:
  ExportContext() : m_services(*this) {}
  ~ExportContext();
  ExportContext(const ExportContext&) = delete;
  ExportContext& operator=(const ExportContext&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE RegisterElementWriter(DWORD elementId, IQExportElementWriter* writer) override;
  HRESULT STDMETHODCALLTYPE RegisterObjectWriter(DWORD kind, IQExportWriter* writer) override;
  HRESULT STDMETHODCALLTYPE RegisterCharacterWriter(WCHAR character, IQExportWriter* writer) override;
  HRESULT STDMETHODCALLTYPE RegisterRange(const QExportSpan* span, IQExportWriter* writer) override;
  LONG STDMETHODCALLTYPE LookupValue(LONG fontIndex) override;
  HRESULT STDMETHODCALLTYPE GetTextServices(IQExportTextServices** services) override;

  // The source's side.
  void reopen(DWORD flags) {
    m_closed = false;
    m_flags = flags;
  }
  void close() { m_closed = true; }
  bool closed() const { return m_closed; }
  DWORD flags() const { return m_flags; }
  // Drops every registration (invariant 2) and the flags.
  void clear();
  void setNumbering(const ExportNumbering* numbering) { m_numbering = numbering; }
  void setTextHost(ExportTextHost* host) { m_host = host; }

  // Look-ups for the walks; null when nothing is registered.
  IQExportElementWriter* elementWriter(DWORD elementId) const;
  IQExportWriter* objectWriter(DWORD kind) const;
  IQExportWriter* characterWriter(WCHAR character) const;
  bool hasCharacterWriters() const { return !m_characterWriters.empty(); }
  using RangeMarks = std::multimap<LONG, ExportRangeMark>;
  const RangeMarks& rangeMarks() const { return m_marks; }

 private:
  class TextServices final : public IQExportTextServices {
   public:
    explicit TextServices(ExportContext& context) : m_context(context) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Reserved1() override { return E_ACCESSDENIED; }
    HRESULT STDMETHODCALLTYPE IncludeFormatting(ULONG count, const QExportSpan* spans) override;
    HRESULT STDMETHODCALLTYPE WriteText(LONG unused, const QExportSpan* span, IQAcceptor* acceptor) override;
    HRESULT STDMETHODCALLTYPE Reserved2() override { return E_ACCESSDENIED; }

   private:
    ExportContext& m_context;
  };

  template <typename Map, typename Writer>
  HRESULT put(Map& map, typename Map::key_type key, Writer* writer);

  bool m_closed = false;
  DWORD m_flags = 0;
  const ExportNumbering* m_numbering = nullptr;
  ExportTextHost* m_host = nullptr;
  std::unordered_map<DWORD, IQExportElementWriter*> m_elementWriters;
  std::unordered_map<DWORD, IQExportWriter*> m_objectWriters;
  std::unordered_map<WCHAR, IQExportWriter*> m_characterWriters;
  RangeMarks m_marks;
  TextServices m_services;
};
