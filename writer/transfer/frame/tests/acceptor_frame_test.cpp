#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "writer/transfer/frame/acceptor_frame.h"

namespace {

using Log = std::vector<std::string>;

std::string hex(DWORD id) {
  char text[16];
  snprintf(text, sizeof text, "%08X", id);
  return text;
}

// Records every call into a shared log; refuses the children in `refused`
// and answers `answers[event]` for "Begin", "Value" and "End".
class RecordingHandler final : public IQElementHandler {
 public:
  struct Shared {
    Log log;
    std::set<DWORD> refused;
    std::map<std::string, HRESULT> answers;
    int live = 0;
  };
  explicit RecordingHandler(Shared* shared) : m_shared(shared) { ++m_shared->live; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG count = --m_refs;
    if (count == 0) {
      --m_shared->live;
      delete this;
    }
    return count;
  }
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override {
    m_shared->log.push_back("Begin " + hex(id) + " attrs " + std::to_string(attributes->GetCount()));
    return answer("Begin");
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override {
    m_shared->log.push_back("Value " + std::to_string(value->lVal));
    return answer("Value");
  }
  HRESULT STDMETHODCALLTYPE End(DWORD id) override {
    m_shared->log.push_back("End " + hex(id));
    return answer("End");
  }
  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override {
    if (child == nullptr) return E_INVALIDARG;
    *child = nullptr;
    m_shared->log.push_back("GetChild " + hex(id));
    if (m_shared->refused.count(id) != 0) return E_UNEXPECTED;
    *child = new RecordingHandler(m_shared);
    return S_OK;
  }

 private:
  HRESULT answer(const std::string& event) {
    auto it = m_shared->answers.find(event);
    return it == m_shared->answers.end() ? S_OK : it->second;
  }
  Shared* m_shared;
  ULONG m_refs = 1;
};

class TestAcceptor final : public QAcceptorFrame {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override {
    resetStream();
    return S_OK;
  }
  using QAcceptorFrame::setRoot;
};

// A source that plays a script. An element whose BeginElement fails is
// skipped with its attributes, values and children; E_ABORT and
// E_ACCESSDENIED stop the walk at once.
struct Step {
  enum Kind { Begin, Attrs, Value, End } kind;
  DWORD id;  // element id, attribute count or value
};

class ScriptedSource final : public IQSource {
 public:
  explicit ScriptedSource(std::vector<Step> script) : m_script(std::move(script)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override {
    if (acceptor == nullptr) return E_INVALIDARG;
    calls = 0;
    HRESULT hr = acceptor->BeginDocument(0);
    if (stops(hr)) return hr;
    int skipping = 0;
    HRESULT walk = S_OK;
    for (const Step& step : m_script) {
      if (skipping > 0) {
        if (step.kind == Step::Begin) ++skipping;
        if (step.kind == Step::End) --skipping;
        continue;
      }
      ++calls;
      switch (step.kind) {
        case Step::Begin:
          hr = acceptor->BeginElement(step.id);
          if (FAILED(hr) && !stops(hr)) skipping = 1;
          break;
        case Step::Attrs: {
          QPlainAttrList* list = QPlainAttrList::create();
          for (DWORD i = 0; i < step.id; ++i) list->addLong(i + 1, static_cast<LONG>(i));
          hr = acceptor->SetAttributes(list);
          list->Release();
          break;
        }
        case Step::Value: {
          VARIANT v = platform::makeI4(static_cast<LONG>(step.id));
          hr = acceptor->AddValue(&v);
          break;
        }
        case Step::End:
          hr = acceptor->EndElement(step.id);
          results.push_back(hr);
          break;
      }
      if (stops(hr)) return hr;
    }
    acceptor->EndDocument(FAILED(walk) ? 1 : 0);
    return walk;
  }
  static bool stops(HRESULT hr) { return hr == E_ABORT || hr == E_ACCESSDENIED; }

  int calls = 0;
  std::vector<HRESULT> results;

 private:
  std::vector<Step> m_script;
};

constexpr DWORD kDoc = 0x01000000;
constexpr DWORD kBody = 0x0101000B;
constexpr DWORD kPara = 0x02000009;
constexpr DWORD kSpan = 0x0200000E;
constexpr DWORD kTable = 0x00000012;

struct Fixture {
  RecordingHandler::Shared shared;
  TestAcceptor acceptor;
  Fixture() {
    auto* root = new RecordingHandler(&shared);
    acceptor.setRoot(kDoc, root);
    root->Release();
  }
};

TEST(AcceptorFrame, StreamsReachTheHandlerTree) {
  struct Case {
    const char* name;
    std::vector<Step> script;
    std::set<DWORD> refused;
    Log expected;
  };
  const Case cases[] = {
      {"document without attributes",
       {{Step::Begin, kDoc}, {Step::End, kDoc}},
       {},
       {"Begin 01000000 attrs 0", "End 01000000"}},
      {"a child flushes its parent's Begin first",
       {{Step::Begin, kDoc}, {Step::Begin, kBody}, {Step::Attrs, 2}, {Step::End, kBody}, {Step::End, kDoc}},
       {},
       {"Begin 01000000 attrs 0", "GetChild 0101000B", "Begin 0101000B attrs 2",
        "End 0101000B", "End 01000000"}},
      {"attributes come with Begin",
       {{Step::Begin, kDoc}, {Step::Attrs, 3}, {Step::Value, 5}, {Step::End, kDoc}},
       {},
       {"Begin 01000000 attrs 3", "Value 5", "End 01000000"}},
      {"a refused child is skipped with its content, its siblings are not",
       {{Step::Begin, kDoc},
        {Step::Begin, kTable},
        {Step::Attrs, 1},
        {Step::Value, 9},
        {Step::Begin, kPara},
        {Step::End, kPara},
        {Step::End, kTable},
        {Step::Begin, kPara},
        {Step::Value, 4},
        {Step::End, kPara},
        {Step::End, kDoc}},
       {kTable},
       {"Begin 01000000 attrs 0", "GetChild 00000012", "GetChild 02000009",
        "Begin 02000009 attrs 0", "Value 4", "End 02000009", "End 01000000"}},
      {"a top element other than the root's",
       {{Step::Begin, kBody}, {Step::Value, 1}, {Step::End, kBody}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.shared.refused = c.refused;
    ScriptedSource source(c.script);
    EXPECT_EQ(source.Transfer(&f.acceptor), S_OK) << c.name;
    EXPECT_EQ(f.shared.log, c.expected) << c.name;
    EXPECT_EQ(f.acceptor.depth(), 0u) << c.name;
    EXPECT_EQ(f.shared.live, 1) << c.name;  // only the root's handler
  }
}

TEST(AcceptorFrame, EndElementChecks) {
  Fixture f;
  EXPECT_EQ(f.acceptor.EndElement(kDoc), E_UNEXPECTED);  // nothing open
  EXPECT_EQ(f.acceptor.BeginElement(kBody), E_UNEXPECTED);  // not the root's element
  ASSERT_EQ(f.acceptor.BeginElement(kDoc), S_OK);
  ASSERT_EQ(f.acceptor.BeginElement(kPara), S_OK);
  ASSERT_EQ(f.acceptor.BeginElement(kSpan), S_OK);
  EXPECT_EQ(f.acceptor.EndElement(kPara), E_UNEXPECTED);  // right after Begin(span)
  EXPECT_EQ(f.acceptor.depth(), 3u);
  EXPECT_EQ(f.acceptor.EndElement(kSpan), S_OK);
  EXPECT_EQ(f.acceptor.EndElement(0x12345678), S_OK);  // the outer end takes any id
  EXPECT_EQ(f.acceptor.EndElement(0x87654321), S_OK);
  EXPECT_EQ(f.acceptor.depth(), 0u);
  EXPECT_EQ(f.acceptor.EndElement(kDoc), E_UNEXPECTED);
  const Log expected = {"Begin 01000000 attrs 0", "GetChild 02000009",
                        "Begin 02000009 attrs 0", "GetChild 0200000E", "Begin 0200000E attrs 0",
                        "End 0200000E", "End 12345678", "End 87654321"};
  EXPECT_EQ(f.shared.log, expected);
  EXPECT_EQ(f.shared.live, 1);
}

TEST(AcceptorFrame, AbortAndAccessDeniedStopTheSource) {
  for (HRESULT stop : {E_ABORT, E_ACCESSDENIED}) {
    Fixture f;
    f.shared.answers["Value"] = stop;
    ScriptedSource source({{Step::Begin, kDoc},
                           {Step::Begin, kPara},
                           {Step::Value, 1},
                           {Step::Value, 2},
                           {Step::End, kPara},
                           {Step::End, kDoc}});
    EXPECT_EQ(source.Transfer(&f.acceptor), stop);
    EXPECT_EQ(source.calls, 3);  // nothing after the failing AddValue
    EXPECT_EQ(f.acceptor.depth(), 2u);
    EXPECT_EQ(f.shared.log.back(), "Value 1");
    f.acceptor.EndDocument(1);
    EXPECT_EQ(f.acceptor.depth(), 0u);
    EXPECT_EQ(f.shared.live, 1);
  }
}

TEST(AcceptorFrame, OtherFailuresAreRelayedButDoNotStop) {
  Fixture f;
  f.shared.answers["Begin"] = E_FAIL;
  f.shared.answers["End"] = E_FAIL;
  ScriptedSource source({{Step::Begin, kDoc}, {Step::Attrs, 1}, {Step::Value, 3}, {Step::End, kDoc}});
  EXPECT_EQ(source.Transfer(&f.acceptor), S_OK);
  EXPECT_EQ(source.results, std::vector<HRESULT>{E_FAIL});  // End's own result comes back
  const Log expected = {"Begin 01000000 attrs 1", "Value 3", "End 01000000"};
  EXPECT_EQ(f.shared.log, expected);
  EXPECT_EQ(source.Transfer(nullptr), E_INVALIDARG);
}

TEST(AcceptorFrame, DestructionReleasesOpenHandlers) {
  RecordingHandler::Shared shared;
  {
    TestAcceptor acceptor;
    auto* root = new RecordingHandler(&shared);
    acceptor.setRoot(kDoc, root);
    root->Release();
    ASSERT_EQ(acceptor.BeginElement(kDoc), S_OK);
    ASSERT_EQ(acceptor.BeginElement(kPara), S_OK);
    EXPECT_EQ(shared.live, 2);  // the root's handler serves the document element
  }
  EXPECT_EQ(shared.live, 0);
}

}  // namespace
