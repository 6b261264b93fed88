#pragma once

// One registration of a format for one medium kind and one direction. The
// entry names its module and its service's format table without holding
// either: both live as long as the service, and callers release entries
// before the service.

#include <atomic>
#include <string>

#include "office/format_table.h"

namespace qmx {

class FilterEntry final : public IQFilterEntry {
 public:
  struct Fields {
    IQModule* module;
    DWORD formatId;
    DWORD mediumKind;
    Direction direction;
    std::u16string pattern;
    std::u16string description;
    std::u16string baseName;
    std::u16string name;
  };

  // Made with one reference; null when memory runs out.
  static FilterEntry* create(Fields fields, FormatTable* table);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetPattern(BSTR* pattern) override;
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override;
  HRESULT STDMETHODCALLTYPE Transfer(FilterMedium* medium, IUnknown* options, IUnknown* document) override;

  IQModule* module() const { return m_fields.module; }
  DWORD formatId() const { return m_fields.formatId; }
  DWORD mediumKind() const { return m_fields.mediumKind; }

  FilterEntry(Fields fields, FormatTable* table);
  ~FilterEntry();

 private:
  HRESULT importInto(FilterMedium* medium, IUnknown* options, IUnknown* target);
  HRESULT exportFrom(FilterMedium* medium, IUnknown* options, IUnknown* document);
  // The base format's plain entry for this entry's kind, or null.
  FilterEntry* baseEntry(Direction direction);

  std::atomic<ULONG> m_refs{1};
  Fields m_fields;
  FormatTable* m_table;
};

// Format id ranges.
inline bool isConversionFormat(DWORD id) { return id <= 0x000FFFFFu; }
inline bool isPluginFormat(DWORD id) { return id >= 0x20000000u && id <= 0x202FFFFFu; }

}  // namespace qmx
