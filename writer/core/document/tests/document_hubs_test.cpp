// The document's faces, its three hubs and the edit fan-out.

#include <string>
#include <vector>

#include "writer/core/document/tests/document_host.h"

using vyn::document::QVynDocument;

namespace doctest {
namespace {

struct Log {
  std::vector<std::string> heard;
  QVynDocument* doc = nullptr;
  void note(const std::string& what) { heard.push_back(what + (doc && doc->modified() ? "+" : "-")); }
};

class HubListener final : public IQTextEditListener {
 public:
  explicit HubListener(Log* log) : m_log(log) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return note("hub:ins"); }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return note("hub:del"); }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return note("hub:chg"); }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return note("hub:state"); }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return E_UNEXPECTED; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return E_UNEXPECTED; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return E_UNEXPECTED; }
  IQEventHub* removeFrom = nullptr;  // removes itself on the first insertion

 private:
  HRESULT note(const char* what) {
    m_log->note(what);
    if (removeFrom) {
      EXPECT_EQ(removeFrom->RemoveListener(this), S_OK);
    }
    return S_OK;
  }
  Log* m_log;
};

class ComponentListener final : public IQVynComponentListener {
 public:
  explicit ComponentListener(Log* log) : m_log(log) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Notify3(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return note("cmp:3"); }
  HRESULT STDMETHODCALLTYPE Notify4(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return note("cmp:4"); }
  HRESULT STDMETHODCALLTYPE Notify5(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return note("cmp:5"); }
  HRESULT STDMETHODCALLTYPE Notify6(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return note("cmp:6"); }
  HRESULT STDMETHODCALLTYPE Notify7(ULONG_PTR a, ULONG_PTR b, ULONG_PTR) override {
    // The first firing passes addresses.
    m_log->note("cmp:7@" + std::to_string(*reinterpret_cast<GCP*>(a)) + "," +
                std::to_string(*reinterpret_cast<CCP*>(b)));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return note("cmp:8"); }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return note("cmp:9"); }
  HRESULT STDMETHODCALLTYPE Notify10(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return note("cmp:10"); }
  HRESULT STDMETHODCALLTYPE Notify11(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return note("cmp:11"); }
  ULONG refs = 1;

 private:
  HRESULT note(const char* what) {
    m_log->note(what);
    return S_OK;
  }
  Log* m_log;
};

class ChangeListener final : public IQTextChangeListener {
 public:
  explicit ChangeListener(Log* log, const char* name = "doc") : m_log(log), m_name(name) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord*) override { return note("ins"); }
  HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord*) override { return note("del"); }
  HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord*) override { return note("chg"); }
  HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD) override { return note("state"); }
  HRESULT STDMETHODCALLTYPE OnReplace(GCP start, GCP end, LONG delta, DWORD flag) override {
    m_log->note(m_name + ":rep" + std::to_string(start) + "," + std::to_string(end) + "," + std::to_string(delta) +
                "," + std::to_string(flag));
    return S_OK;
  }
  HRESULT answer = S_OK;

 private:
  HRESULT note(const char* what) {
    m_log->note(m_name + ":" + what);
    return answer;
  }
  Log* m_log;
  std::string m_name;
};

class FanOutTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    log.doc = doc;
    ASSERT_EQ(doc->eventHub.AddListener(0xF, nullptr, &hubListener), S_OK);
    ASSERT_EQ(doc->notifier.Add(&component), S_OK);
    ASSERT_EQ(doc->docEventHub.AddListener(0xF, nullptr, &change), S_OK);
  }
  void TearDown() override {
    DocumentTest::TearDown();
    EXPECT_EQ(component.refs, 1u) << "the notifier released its listener";
  }
  Log log;
  HubListener hubListener{&log};
  ComponentListener component{&log};
  ChangeListener change{&log};
};

TEST_F(FanOutTest, EachNotificationMarksThenReachesTheHubsInOrder) {
  struct Case {
    const char* name;
    std::function<HRESULT(IQVynTextEditSink*)> call;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"inserted", [](IQVynTextEditSink* s) { return s->OnTextInserted(4, 2, 0); },
       {"hub:ins+", "cmp:7@4,2+", "doc:ins+"}},
      {"deleted", [](IQVynTextEditSink* s) { return s->OnTextDeleted(1, 1, 0); }, {"hub:del+", "cmp:8+", "doc:del+"}},
      {"edited", [](IQVynTextEditSink* s) { return s->OnTextEdited(1, 1, 0); }, {"hub:chg+", "doc:chg+"}},
      {"state", [](IQVynTextEditSink* s) { return s->OnEditState(1); }, {"hub:state+", "doc:state+"}},
      {"state without marking", [](IQVynTextEditSink* s) { return s->OnEditState(0x2); },
       {"hub:state-", "doc:state-"}},
      {"character properties", [](IQVynTextEditSink* s) { return s->OnCharPropsChanged(0, 3, 0); },
       {"hub:chg+", "doc:chg+"}},
      {"paragraph properties", [](IQVynTextEditSink* s) { return s->OnParaPropsChanged(0, 3, 0, nullptr, nullptr); },
       {"hub:chg+", "cmp:10+", "doc:chg+"}},
      {"properties replaced", [](IQVynTextEditSink* s) { return s->OnPropsReplaced(0, 3, 4, nullptr, nullptr); },
       {"hub:chg+", "cmp:11+", "doc:chg+"}},
  };
  platform::ComPtr<IQVynTextEditSink> sink;
  ASSERT_EQ(doc->queryDocumentService(IID_IQVynTextEditSink, sink.putVoid()), S_OK);
  for (const Case& c : cases) {
    doc->setModified(false);
    log.heard.clear();
    change.answer = static_cast<HRESULT>(0x00000007);
    EXPECT_EQ(c.call(sink.get()), 0x7) << c.name << ": the document event hub's answer";
    EXPECT_EQ(log.heard, c.expected) << c.name;
  }
}

TEST_F(FanOutTest, TheTextStreamsListenerFaceForwardsTheSameWay) {
  platform::ComPtr<IQTextEditListener> listener;
  ASSERT_EQ(doc->queryDocumentService(IID_IQTextEditListener, listener.putVoid()), S_OK);
  EXPECT_EQ(listener->OnTextInserted(0, 1, 0), S_OK);
  EXPECT_EQ(listener->OnPropsReplaced(0, 1, 0), S_OK);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"hub:ins+", "cmp:7@0,1+", "doc:ins+", "hub:chg+", "cmp:11+",
                                                 "doc:chg+"}));
  // Both faces reach each other.
  platform::ComPtr<IQVynTextEditSink> sink;
  EXPECT_EQ(listener->QueryInterface(IID_IQVynTextEditSink, sink.putVoid()), S_OK);
}

TEST_F(FanOutTest, AListenerRemovingItselfIsNotCalledAgain) {
  HubListener second{&log};
  doc->eventHub.AddListener(0x2, nullptr, &second);
  hubListener.removeFrom = &doc->eventHub;
  doc->eventHub.FireInserted(0, 1, 0);
  doc->eventHub.FireInserted(0, 1, 0);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"hub:ins-", "hub:ins-", "hub:ins-"}));
  EXPECT_EQ(doc->eventHub.listenerCount(), 1u);
  EXPECT_EQ(doc->eventHub.RemoveListener(&hubListener), E_FAIL) << "already gone";
  EXPECT_EQ(doc->eventHub.RemoveListener(&second), S_OK);
  EXPECT_EQ(doc->eventHub.listenerCount(), 0u);
}

TEST_F(FanOutTest, RemovingAStrangerFails) {
  HubListener stranger{&log};
  ChangeListener other{&log};
  ComponentListener loose{&log};
  EXPECT_EQ(doc->eventHub.RemoveListener(&stranger), E_FAIL);
  EXPECT_EQ(doc->docEventHub.RemoveListener(&other), E_FAIL);
  EXPECT_EQ(doc->notifier.Remove(&loose), E_FAIL);
  EXPECT_EQ(doc->notifier.Remove(&component), S_OK);
  EXPECT_EQ(component.refs, 1u);
}

TEST_F(FanOutTest, TheQuietFlagSkipsReplacedSpanListenersButNeverTheFifthFiring) {
  ChangeListener layout{&log, "layout"};
  doc->docEventHub.AddListener(0x1F, nullptr, &layout);
  ASSERT_EQ(doc->docEventHub.SetSuppressed(TRUE), S_OK);
  TxChangeRecord r{1, 2, 0};
  doc->docEventHub.FireInsert(&r);
  doc->docEventHub.FireDelete(&r);
  doc->docEventHub.FireChange(&r);
  doc->docEventHub.FireFormatChange(0);
  doc->docEventHub.FireReplace(2, 6, 2, 0x8000);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"doc:ins-", "doc:del-", "doc:chg-", "doc:state-",
                                                 "layout:rep2,6,2,32768-"}));
  log.heard.clear();
  doc->docEventHub.SetSuppressed(FALSE);
  doc->docEventHub.FireInsert(&r);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"doc:ins-", "layout:ins-"}));
}

TEST_F(DocumentTest, FacesAnswerInterfacesAndShareTheObject) {
  struct Case {
    IID iid;
    bool answered;
  };
  const Case cases[] = {{IID_IUnknown, true},          {IID_IQVynDocProperty, true}, {IID_IQDocument, true},
                        {IID_IQVynDocument, true},     {IID_IQClassNameLookup, true}, {IID_IHlinkTarget, true},
                        {IID_IQVynEditHandlerChain, true}, {IID_IQVynEditHandlerChain2, true},
                        {IID_IPersistFile, true},
                        {IID_IQTextStream, false},     {IID_IQVynTextEditSink, false}};
  for (const Case& c : cases) {
    void* face = reinterpret_cast<void*>(1);
    HRESULT hr = doc->identity()->QueryInterface(c.iid, &face);
    EXPECT_EQ(SUCCEEDED(hr), c.answered);
    if (!c.answered) {
      EXPECT_EQ(hr, E_NOINTERFACE);
      EXPECT_EQ(face, nullptr);
    } else {
      EXPECT_EQ(vyn::document::documentOf(static_cast<IUnknown*>(face)), doc);
      static_cast<IUnknown*>(face)->Release();
    }
  }
  void* first = nullptr;
  void* second = nullptr;
  doc->identity()->QueryInterface(IID_IQVynEditHandlerChain, &first);
  doc->identity()->QueryInterface(IID_IQVynEditHandlerChain2, &second);
  EXPECT_EQ(first, second);
  static_cast<IUnknown*>(first)->Release();
  static_cast<IUnknown*>(second)->Release();
}

TEST_F(DocumentTest, TheHyperlinkTargetAnswersNotImplementedWithClearedResults) {
  platform::ComPtr<IHlinkTarget> target;
  ASSERT_EQ(doc->identity()->QueryInterface(IID_IHlinkTarget, target.putVoid()), S_OK);
  IUnknown* context = reinterpret_cast<IUnknown*>(1);
  IUnknown* moniker = reinterpret_cast<IUnknown*>(1);
  LPOLESTR name = reinterpret_cast<LPOLESTR>(1);
  EXPECT_EQ(target->GetBrowseContext(&context), E_NOTIMPL);
  EXPECT_EQ(target->GetMoniker(nullptr, 0, &moniker), E_NOTIMPL);
  EXPECT_EQ(target->GetFriendlyName(nullptr, &name), E_NOTIMPL);
  EXPECT_EQ(target->Navigate(0, nullptr), E_NOTIMPL);
  EXPECT_EQ(context, nullptr);
  EXPECT_EQ(moniker, nullptr);
  EXPECT_EQ(name, nullptr);
}

TEST_F(DocumentTest, TheTextPropertyTakesOnlyATextPointer) {
  platform::ComPtr<IQVynDocProperty> property;
  ASSERT_EQ(doc->identity()->QueryInterface(IID_IQVynDocProperty, property.putVoid()), S_OK);
  char16_t text[] = u"Ada";
  VARIANT byRef;
  VariantInit(&byRef);
  byRef.vt = VT_BYREF | VT_UI2;
  byRef.puiVal = reinterpret_cast<USHORT*>(text);
  EXPECT_EQ(property->SetValue(1, &byRef), S_OK);
  VARIANT bstr;
  VariantInit(&bstr);
  bstr.vt = VT_BSTR;
  bstr.bstrVal = SysAllocString(u"Other");
  EXPECT_EQ(property->SetValue(1, &bstr), E_FAIL);
  EXPECT_EQ(property->SetValue(2, &byRef), E_FAIL);
  VariantClear(&bstr);
  VARIANT out;
  EXPECT_EQ(property->GetValue(1, &out), S_OK);
  ASSERT_EQ(out.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(out.bstrVal)), u"Ada");
  VariantClear(&out);
  EXPECT_EQ(property->GetValue(2, &out), E_FAIL);
  EXPECT_EQ(out.vt, VT_EMPTY);
  EXPECT_TRUE(property->IsValidId(1));
  EXPECT_FALSE(property->IsWritable(2));
}

class CountingHandler final : public IQVynEditHandler {
 public:
  CountingHandler(LONG shift, LONG filterAnswer, LONG askAnswer)
      : m_shift(shift), m_filterAnswer(filterAnswer), m_askAnswer(askAnswer) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  LONG STDMETHODCALLTYPE Filter(const TxSpan* in, TxSpan* out, DWORD) override {
    *out = {in->gcp + m_shift, in->ccp};
    return m_filterAnswer;
  }
  LONG STDMETHODCALLTYPE Ask(LONG) override { return m_askAnswer; }
  ULONG refs = 1;

 private:
  LONG m_shift, m_filterAnswer, m_askAnswer;
};

TEST_F(DocumentTest, TheEditHandlerChainPassesSpansThroughEveryHandler) {
  platform::ComPtr<IQVynEditHandlerChain> chain;
  ASSERT_EQ(doc->identity()->QueryInterface(IID_IQVynEditHandlerChain, chain.putVoid()), S_OK);
  CountingHandler first(1, 0, 0), second(10, 1, 5), third(100, 0, 7);
  TxSpan in{0, 4}, out{};
  EXPECT_EQ(chain->Filter(&in, &out, 0), 0) << "no handlers";
  EXPECT_EQ(chain->Ask(3), 0);
  for (CountingHandler* h : {&first, &second, &third}) ASSERT_EQ(chain->AddHandler(h), S_OK);
  EXPECT_EQ(chain->Filter(&in, &out, 0), 1);
  EXPECT_EQ(out.gcp, 111);
  EXPECT_EQ(chain->Ask(3), 5) << "the first non-zero answer";
  EXPECT_EQ(first.refs, 2u);
  doc->terminate();
  EXPECT_EQ(first.refs + second.refs + third.refs, 3u) << "Terminate releases the handlers";
}

TEST_F(DocumentTest, TheDocumentEventsPointIsFoundThroughTheContainer) {
  platform::ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(doc->identity()->QueryInterface(IID_IConnectionPointContainer, container.putVoid()), S_OK);
  platform::ComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(IID_DocumentEvents, point.put()), S_OK);
  EXPECT_EQ(point.get(), doc->eventsPoint());
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(iid == IID_DocumentEvents);
  platform::ComPtr<IConnectionPoint> other;
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, other.put()), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(other.get(), nullptr);
  platform::ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(point->GetConnectionPointContainer(back.put()), S_OK);
  platform::ComPtr<IUnknown> a, b;
  back->QueryInterface(IID_IUnknown, a.putVoid());
  doc->identity()->QueryInterface(IID_IUnknown, b.putVoid());
  EXPECT_EQ(a.get(), b.get()) << "the point belongs to this document";
}

}  // namespace
}  // namespace doctest
