#pragma once

// QImportRegister: a document's nine reader slots (0 the main reader, 1 to 8
// the components' readers), each holding one reference or nothing.

#include "transfer/word_import.h"

namespace vynimport {

class QImportRegister final : public IQImportRegister {
 public:
  // A new register with empty slots and one reference; null without memory.
  static QImportRegister* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE SetHandler(LONG index, IQImportReader* reader) override;
  HRESULT STDMETHODCALLTYPE GetHandler(LONG index, IQImportReader** reader) override;

 private:
  QImportRegister();
  ~QImportRegister();

  LONG m_refs = 1;
  IQImportReader* m_slots[VYN_IMPORT_SLOTS] = {};
};

}  // namespace vynimport
