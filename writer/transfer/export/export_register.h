#pragma once

// The document's export register: an ordered list of component writers, each
// held with one reference, taken out by the export source at every export.

#include <vector>

#include "transfer/word_export.h"

class QExportRegister final : public IQExportRegister {
 public:
  // A new, empty register with one reference; null when memory runs out.
  static QExportRegister* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Add(IQExportWriter* writer) override;
  HRESULT STDMETHODCALLTYPE GetEntries(IQExportWriter** writers, ULONG capacity, ULONG* copied) override;
  HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override;

 private:
  QExportRegister();
  ~QExportRegister();

  LONG m_refs = 1;
  std::vector<IQExportWriter*> m_writers;
};
