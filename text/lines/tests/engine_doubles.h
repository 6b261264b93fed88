#pragma once

// Doubles of the document services a render engine listens to: a change hub
// that records its listeners and the stories of a document.

#include <vector>

#include "text/lines.h"
#include "writer/core.h"

namespace enginetest {

class RecordingHub final : public IQVynDocEventHub {
 public:
  struct Entry {
    DWORD mask;
    void* key;
    IQTextChangeListener* listener;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord* r) override {
    for (auto& e : added) if (e.mask & VYN_NOTIFY_INSERT) e.listener->OnInsert(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord* r) override {
    for (auto& e : added) if (e.mask & VYN_NOTIFY_DELETE) e.listener->OnDelete(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord* r) override {
    for (auto& e : added) if (e.mask & VYN_NOTIFY_CHANGE) e.listener->OnChange(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD flags) override {
    for (auto& e : added) if (e.mask & VYN_NOTIFY_FORMAT) e.listener->OnFormatChange(flags);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP start, GCP end, LONG delta, DWORD flag) override {
    for (auto& e : added) if (e.mask & VYN_NOTIFY_REPLACE) e.listener->OnReplace(start, end, delta, flag);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextChangeListener* listener) override {
    added.push_back({mask, key, listener});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override {
    removed.push_back(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }

  std::vector<Entry> added;
  std::vector<IQTextChangeListener*> removed;
};

// Stories as spans; a position belongs to the first story whose span, both
// ends included, holds it.
class Stories final : public IQVynSubDocuments {
 public:
  Stories() {
    for (auto& s : spans) s = {-1, 0};
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG index, TxSpan* span) override {
    if (index < 0 || index > 7) return E_INVALIDARG;
    *span = spans[index];
    return span->gcp < 0 ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP position, LONG* index) override {
    if (failQueries) return E_FAIL;
    for (LONG i = 0; i < 8; ++i) {
      const TxSpan& s = spans[i];
      if (s.gcp >= 0 && s.gcp <= position && position <= s.gcp + s.ccp) {
        *index = i;
        return S_OK;
      }
    }
    *index = 8;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }

  TxSpan spans[8];
  bool failQueries = false;
  long count = 1;
};

}  // namespace enginetest
