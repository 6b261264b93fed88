#pragma once

// A small document for the story and section tests: a data layer, a real
// text stream whose edits reach the range classes, a transaction tool, a
// style sheet with the base, header and footer styles, an event hub and a
// change dispatcher that record what they are told, made in the order a
// document is initialised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/style_sheet.h"
#include "writer/core.h"
#include "writer/pages.h"
#include "writer/common/attr_sets.h"

inline bool operator==(const TxSpan& a, const TxSpan& b) { return a.gcp == b.gcp && a.ccp == b.ccp; }
inline std::ostream& operator<<(std::ostream& os, const TxSpan& s) { return os << "(" << s.gcp << "," << s.ccp << ")"; }

namespace storytest {

// One call the dispatcher heard.
struct DispatchCall {
  int operation;  // 4 document-wide, 7 properties replaced, 1-3, 5, 6 the others
  GCP gcp;
  CCP ccp;
  DWORD flags;
  QAttrBag* before;  // no references: valid only while the test holds the bags
  QAttrBag* after;
};

class RecordingDispatcher final : public IQVynTextEditSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override { return note(1, g, c, f); }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override { return note(2, g, c, f); }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP g, CCP c, DWORD f) override { return note(3, g, c, f); }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD f) override { return note(4, 0, 0, f); }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP g, CCP c, DWORD f) override { return note(5, g, c, f); }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) override {
    return note(6, g, c, f, b, a);
  }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP g, CCP c, DWORD f, QAttrBag* b, QAttrBag* a) override {
    return note(7, g, c, f, b, a);
  }

  ULONG refs = 1;
  std::vector<DispatchCall> calls;
  HRESULT answer = S_OK;

 private:
  HRESULT note(int op, GCP g, CCP c, DWORD f, QAttrBag* b = nullptr, QAttrBag* a = nullptr) {
    calls.push_back({op, g, c, f, b, a});
    return answer;
  }
};

// The general event hub: listeners by mask, not referenced.
class RecordingHub final : public IQEventHub {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE FireInserted(GCP g, CCP c, DWORD f) override;
  HRESULT STDMETHODCALLTYPE FireDeleted(GCP g, CCP c, DWORD f) override;
  HRESULT STDMETHODCALLTYPE FireChanged(GCP g, CCP c, DWORD f) override;
  HRESULT STDMETHODCALLTYPE FireState(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextEditListener* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextEditListener* listener) override;

  struct Entry {
    DWORD mask;
    IQTextEditListener* listener;
  };
  ULONG refs = 1;
  std::vector<Entry> listeners;
};

// The document: its services by interface id.
class StoryHost : public IQVynDocument, public IQTextEditListener {
 public:
  // Made with every part up to the section list; the eight stories exist
  // and the history is committed and cleared.
  StoryHost();
  ~StoryHost();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationDocument(IDispatch** document) override {
    *document = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override;
  HRESULT STDMETHODCALLTYPE GetTransactionTool(IQTransactionTool** tool) override;

  // The text stream's change sink: the range classes follow every edit.
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP g, CCP c, DWORD f) override;
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP g, CCP c, DWORD f) override;
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }

  // Edits, each in a transaction of its own (one undo step).
  HRESULT type(GCP at, const std::u16string& text);
  HRESULT erase(GCP at, CCP count);
  HRESULT undo();
  void begin() { tool->BeginTransaction(); }
  void end() { tool->EndTransaction(u"step", QMX_END_NEW_STEP); }
  // The text of a span (end marks included).
  std::u16string text(GCP at, CCP count);
  // Services a test may withhold.
  std::vector<IID> withheld;

  IQDataLayer* layer = nullptr;
  IQTextStream* stream = nullptr;
  IQRangeClassMgr* classes = nullptr;
  IQTextEditListener* classListener = nullptr;
  IQTransactionTool* tool = nullptr;
  IQStyleSheet* sheet = nullptr;
  IQStyle* baseStyle = nullptr;  // the sheet keeps the styles
  IQStyle* headerStyle = nullptr;
  IQStyle* footerStyle = nullptr;
  IQVynSubDocuments* stories = nullptr;
  IQVynSections* sections = nullptr;
  RecordingDispatcher dispatcher;
  RecordingHub hub;
  // A failure to report from the next insertion the stream tells of.
  HRESULT failNextInsert = S_OK;
};

// A section attribute by index: plain, or the interface kind for 22 to 27.
DWORD sectAttr(DWORD index);
// The character bag of style 0 (id 11 size, 26 scaling, 27 spacing).
void setBaseCharacter(StoryHost& host, DWORD index, AttrValue value);

}  // namespace storytest
