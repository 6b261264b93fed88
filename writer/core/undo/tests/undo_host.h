#pragma once

// A small document for the undo tests: a real data layer and text stream,
// the real undo manager and recorder, and stand-ins for the parts of the
// document they talk to: the change hub (with its quiet flag), the change
// dispatcher between the stream and the hub, and a selection per window
// that the document saves and restores.


#include <string>
#include <vector>

#include "writer/core.h"
#include "writer/formatting.h"

namespace vyn::undotest {

// One notification as a listener saw it.
struct Heard {
  char kind;  // 'i' inserted, 'r' removed, 'c' changed, 'd' document-wide, 'x' replaced span
  GCP position;
  CCP count;
  DWORD flags;
  LONG delta = 0;  // replaced spans: the change of length
  bool operator==(const Heard&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Heard& h);

// The document's change hub: listeners by interest mask, the quiet flag
// skipping the listeners that take replaced spans, and a log of every
// firing.
class TestHub final : public IQVynDocEventHub {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE FireReplace(GCP start, GCP end, LONG delta, DWORD flag) override;
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextChangeListener* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override;
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL suppressed) override;

  bool quiet = false;
  LONG quietCalls = 0;
  std::vector<Heard> fired;

 private:
  struct Entry {
    DWORD mask;
    IQTextChangeListener* listener;
  };
  template <class Call>
  HRESULT fire(DWORD bit, Call call);
  std::vector<Entry> m_entries;
};

// A listener that logs what reaches it.
class LoggingListener final : public IQTextChangeListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord* r) override { return log('i', *r); }
  HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord* r) override { return log('r', *r); }
  HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord* r) override { return log('c', *r); }
  HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD flags) override { return log('d', {0, 0, flags}); }
  HRESULT STDMETHODCALLTYPE OnReplace(GCP start, GCP end, LONG delta, DWORD flag) override {
    heard.push_back({'x', start, end - start, flag, delta});
    return S_OK;
  }
  std::vector<Heard> heard;

 private:
  HRESULT log(char kind, const TxChangeRecord& r) {
    heard.push_back({kind, r.position, r.count, r.flags});
    return S_OK;
  }
};

// A window's selection: its stamp changes whenever the selection does.
struct Selection {
  DWORD stamp;
  GCP start;
  GCP end;
  bool operator==(const Selection&) const = default;
};

class TestDocument final : public IQVynDocument, public IQClassNameLookup, public VynDocumentSelectionState {
 public:
  explicit TestDocument(int windows = 1);

  // IUnknown (shared by both faces)
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // IQVynDocument
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override;
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override;
  // IQClassNameLookup
  void* STDMETHODCALLTYPE LookupClass(const char* className) override;
  // VynDocumentSelectionState
  HRESULT SaveSelectionState(void* record, DWORD* size) override;
  BOOL SelectionStateMatches(const void* record, DWORD size) override;
  HRESULT RestoreSelectionState(const void* record, DWORD size) override;
  void MarkModified() override { ++modified; }

  // Selects [start, end) in the active window.
  void select(GCP start, GCP end);

  TestHub hub;
  IQTransactionToolEx* tool = nullptr;  // set by the host
  std::vector<Selection> windows;
  std::size_t active = 0;
  bool hasActiveWindow = true;
  bool restoreFails = false;  // RestoreSelectionState answers E_UNEXPECTED
  LONG modified = 0;
  LONG restores = 0;

 private:
  DWORD m_nextStamp = 1;
};

// The dispatcher between the text stream and the hub: every edit of the
// stream is fired on the hub as it was reported.
class TestDispatcher final : public IQTextEditListener {
 public:
  explicit TestDispatcher(TestHub* hub) : m_hub(hub) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP gcp, CCP ccp, DWORD kind) override;
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP gcp, CCP ccp, DWORD kind, QAttrBag*, QAttrBag*) override;
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }

 private:
  TestHub* m_hub;
};

// The document made in the core's order: data layer, text stream, undo
// manager, then (as after loading) the recorder registered with mask 15.
class UndoHost {
 public:
  explicit UndoHost(int windows = 1);
  ~UndoHost();
  UndoHost(const UndoHost&) = delete;
  UndoHost& operator=(const UndoHost&) = delete;

  // Typing as the user interface does it: one implicit step per run of
  // typed characters, each character its own edit.
  void type(GCP at, const std::u16string& text);
  // Backspaces before a position, one edit each, as one implicit step.
  void backspace(GCP from, int times);
  // An explicit step around an edit.
  void insertStep(GCP at, const std::u16string& text, const OLECHAR* name);
  std::u16string text();

  TestDocument doc;
  TestDispatcher dispatcher{&doc.hub};
  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  IQTransactionToolEx* tool = nullptr;
  IQTextChangeListener* recorder = nullptr;
};

// Keys of the two kinds of implicit step the tests use.
VynImplicitStepKey typingKey();
VynImplicitStepKey deletingKey();

// Frees a CoTaskMemAlloc array of names, returning them as strings.
std::vector<std::u16string> takeNames(BSTR* names, DWORD count);

}  // namespace vyn::undotest
