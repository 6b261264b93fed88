// The documents collection over real documents: adding from templates,
// opening one or more files, the blank start document, saving, closing with
// the questions, and the collection's lookups.

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/base/codepage.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/core/documents/tests/documents_fixture.h"

using namespace vyn::documents;
using vyn::document::liveDocumentCount;
namespace fs = std::filesystem;

namespace doctest {
namespace {

TEST_F(DocumentsTest, OpenSplitsNamesAtBarsAndAnswersTheLast) {
  struct Case {
    const char* names;  // joined by '|', relative to the test folder
    std::vector<std::u16string> loaded;
    std::u16string answer;
  };
  const Case cases[] = {
      {"a.vyn|b.vyn", {u"a.vyn", u"b.vyn"}, u"b.vyn"},
      {"a.vyn|", {u"a.vyn"}, u"a.vyn"},
      {"c.vyn", {u"c.vyn"}, u"c.vyn"},
  };
  for (const Case& c : cases) {
    std::u16string names;
    std::string list = c.names;
    size_t start = 0;
    while (start <= list.size()) {
      size_t bar = list.find('|', start);
      std::string one = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      if (!one.empty()) names += name(one.c_str());
      if (bar == std::string::npos) break;
      names += u"|";
      start = bar + 1;
    }
    transfer.loaded.clear();
    QVynDocument* answer = nullptr;
    EXPECT_EQ(open(names, &answer), S_OK) << c.names;
    EXPECT_EQ(transfer.loaded, c.loaded) << c.names;
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->filters.title(), c.answer);
    EXPECT_EQ(fullNameOf(answer), name(platform::toUtf8(c.answer).c_str()));
    answer->release();
    VARIANT no = longValue(kDoNotSave);
    EXPECT_EQ(docs->close(no), S_OK);
    EXPECT_EQ(docs->count(), 0);
  }
}

TEST_F(DocumentsTest, AnOpenDocumentIsFoundAndNotLoadedAgain) {
  ASSERT_EQ(open(name("a.vyn")), S_OK);
  transfer.loaded.clear();
  QVynDocument* again = nullptr;
  EXPECT_EQ(open(name("a.vyn"), &again), S_OK);
  EXPECT_TRUE(transfer.loaded.empty());
  EXPECT_EQ(docs->count(), 1);
  QVynDocument* first = nullptr;
  EXPECT_EQ(docs->item(longValue(1), &first), S_OK);
  EXPECT_EQ(again, first);
  again->release();
  first->release();
}

TEST_F(DocumentsTest, AFailureStopsTheRunAndKeepsWhatOpenedBefore) {
  transfer.answers[u"b.vyn"] = static_cast<HRESULT>(0xFFF10004u);
  QVynDocument* answer = nullptr;
  HRESULT hr = open(name("a.vyn") + u"|" + name("b.vyn") + u"|" + name("c.vyn"), &answer);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(answer, nullptr) << "no reference is left with the caller on failure";
  EXPECT_EQ(transfer.loaded, (std::vector<std::u16string>{u"a.vyn", u"b.vyn"}));
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"a.vyn"}));
}

TEST_F(DocumentsTest, TheOpenDialogGivesTheNamesOrCancels) {
  EXPECT_EQ(docs->open(nullptr, VARIANT_FALSE, nullptr, -1, nullptr), S_FALSE);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(docs->count(), 0);
  dialogNames = name("a.vyn") + u"|" + name("b.vyn");
  EXPECT_EQ(docs->open(nullptr, VARIANT_FALSE, nullptr, -1, nullptr), S_OK);
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"a.vyn", u"b.vyn"}));
  EXPECT_EQ(open(u""), E_FAIL);
}

TEST_F(DocumentsTest, AddNumbersNewDocumentsFromTheNormalTemplate) {
  QVynDocument* first = nullptr;
  QVynDocument* second = nullptr;
  ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &first), S_OK);
  ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &second), S_OK);
  EXPECT_EQ(first->filters.title(), u"文档1");
  EXPECT_EQ(second->filters.title(), u"文档2");
  EXPECT_FALSE(first->filters.hasFile());
  EXPECT_FALSE(first->modified());
  EXPECT_EQ(transfer.loaded, (std::vector<std::u16string>{u"normal.xmt", u"normal.xmt"}));
  EXPECT_EQ(docs->count(), 2);
  first->release();
  second->release();
}

TEST_F(DocumentsTest, AnUnreadableNamedTemplateAborts) {
  transfer.answers[u"c.vyn"] = E_FAIL;
  std::u16string templ = name("c.vyn");
  EXPECT_EQ(docs->add(reinterpret_cast<const OLECHAR*>(templ.c_str()), VARIANT_FALSE, nullptr), E_ABORT);
  EXPECT_EQ(docs->count(), 0);
  // The counter did not move.
  QVynDocument* d = nullptr;
  ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &d), S_OK);
  EXPECT_EQ(d->filters.title(), u"文档1");
  d->release();
}

TEST_F(DocumentsTest, ADamagedNormalTemplateIsKeptAsBackupAndReplacedOnce) {
  // The installation's copy cannot be read here, so the second import fails
  // too: the damaged file is kept beside, and Add gives up once.
  transfer.answers[u"normal.xmt"] = E_FAIL;
  EXPECT_EQ(docs->add(nullptr, VARIANT_FALSE, nullptr), E_ABORT);
  EXPECT_EQ(transfer.loaded.size(), 1u) << "the missing file is not imported again";
  EXPECT_TRUE(fs::exists(dir / "normal.xmt.bak"));
  EXPECT_EQ(docs->count(), 0);
}

TEST_F(DocumentsTest, TheUntouchedBlankDocumentClosesWhenAFileOpens) {
  for (bool typed : {false, true}) {
    QVynDocument* blank = nullptr;
    ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &blank), S_OK);
    docs->setBlankDocument(blank);
    if (typed) blank->editSink()->OnTextInserted(0, 1, 0);
    ASSERT_EQ(open(name("a.vyn")), S_OK);
    if (typed) {
      EXPECT_EQ(docs->count(), 2);
      EXPECT_EQ(docs->blankDocument(), blank);
    } else {
      EXPECT_EQ(titles(), (std::vector<std::u16string>{u"a.vyn"}));
      EXPECT_EQ(docs->blankDocument(), nullptr);
    }
    blank->release();
    VARIANT no = longValue(kDoNotSave);
    EXPECT_EQ(docs->close(no), S_OK);
    EXPECT_EQ(docs->blankDocument(), nullptr) << "closing forgets the blank document";
  }
}

TEST_F(DocumentsTest, ItemAnswersByPositionOnly) {
  ASSERT_EQ(open(name("a.vyn") + u"|" + name("b.vyn")), S_OK);
  struct Case {
    VARIANT index;
    HRESULT result;
    const char16_t* title;
  };
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(reinterpret_cast<const OLECHAR*>(u"x"));
  VARIANT real;
  VariantInit(&real);
  real.vt = VT_R8;
  real.dblVal = 2.0;
  const Case cases[] = {
      {longValue(0), VYN_E_INDEX_OUT_OF_RANGE, nullptr},
      {longValue(3), VYN_E_INDEX_OUT_OF_RANGE, nullptr},
      {longValue(-1), VYN_E_INDEX_OUT_OF_RANGE, nullptr},
      {text, E_FAIL, nullptr},
      {longValue(1), S_OK, u"a.vyn"},
      {real, S_OK, u"b.vyn"},
  };
  for (const Case& c : cases) {
    QVynDocument* d = reinterpret_cast<QVynDocument*>(1);
    EXPECT_EQ(docs->item(c.index, &d), c.result);
    if (c.title == nullptr) {
      EXPECT_EQ(d, nullptr);
    } else {
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->filters.title(), c.title);
      d->release();
    }
  }
  VariantClear(&text);
}

TEST_F(DocumentsTest, AnEmptyCollectionSavesNothingAndClosesNothing) {
  VARIANT no = longValue(kDoNotSave);
  EXPECT_EQ(docs->save(), E_FAIL);
  EXPECT_EQ(docs->close(no), S_FALSE);
}

TEST_F(DocumentsTest, CloseAsksOnlyAboutModifiedDocuments) {
  struct Case {
    bool modified;
    LONG saveChanges;
    std::vector<HRESULT> answers;  // of the shell's message boxes
    HRESULT saveAnswer;
    HRESULT result;
    size_t questions;
    int saves;
    bool stays;
  };
  const Case cases[] = {
      {false, kPromptToSave, {}, S_OK, S_OK, 0, 0, false},
      {true, kPromptToSave, {2}, S_OK, S_FALSE, 1, 0, true},     // Cancel
      {true, kPromptToSave, {7}, S_OK, S_OK, 1, 0, false},       // No
      {true, kPromptToSave, {6}, S_OK, S_OK, 1, 1, false},       // Yes, saved
      {true, kPromptToSave, {6}, E_FAIL, E_FAIL, 1, 1, true},   // Yes, the save fails
      {true, kSaveChanges, {}, E_FAIL, E_FAIL, 0, 1, true},     // save without asking fails
      {true, kDoNotSave, {}, S_OK, S_OK, 0, 0, false},
  };
  for (const Case& c : cases) {
    QVynDocument* d = nullptr;
    ASSERT_EQ(open(name("a.vyn"), &d), S_OK);
    if (c.modified) d->editSink()->OnTextInserted(0, 1, 0);
    app.shell.messages.clear();
    app.shell.answers = c.answers;
    app.reported.clear();
    transfer.saveAnswer = c.saveAnswer;
    transfer.saves = 0;
    VARIANT how = longValue(c.saveChanges);
    EXPECT_EQ(d->close(how), c.result) << c.saveChanges;
    ASSERT_EQ(app.shell.messages.size(), c.questions);
    if (c.questions == 1) {
      EXPECT_EQ(app.shell.messages[0].text, u"是否保存对 \"a.vyn\" 的更改?");
      EXPECT_EQ(app.shell.messages[0].flags, 51u);
    }
    EXPECT_EQ(transfer.saves, c.saves);
    EXPECT_EQ(docs->count(), c.stays ? 1 : 0);
    if (c.stays) {
      EXPECT_TRUE(d->modified()) << "the changes are kept";
    }
    if (FAILED(c.result)) {
      EXPECT_EQ(app.reported, (std::vector<LONG>{kSaveFailedError}));
    }
    d->release();
    VARIANT no = longValue(kDoNotSave);
    docs->close(no);
  }
}

TEST_F(DocumentsTest, CloseOfAllGoesOnPastADocumentTheUserKeeps) {
  ASSERT_EQ(open(name("a.vyn") + u"|" + name("b.vyn") + u"|" + name("c.vyn")), S_OK);
  for (LONG i = 1; i <= 3; ++i) {
    QVynDocument* d = nullptr;
    ASSERT_EQ(docs->item(longValue(i), &d), S_OK);
    d->editSink()->OnTextInserted(0, 1, 0);
    d->release();
  }
  app.shell.answers = {7, 2, 7};  // c.vyn: No, b.vyn: Cancel, a.vyn: No
  VARIANT prompt = longValue(kPromptToSave);
  EXPECT_EQ(docs->close(prompt), S_OK);
  ASSERT_EQ(app.shell.messages.size(), 3u);
  EXPECT_EQ(app.shell.messages[0].text, u"是否保存对 \"c.vyn\" 的更改?");
  EXPECT_EQ(app.shell.messages[2].text, u"是否保存对 \"a.vyn\" 的更改?");
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"b.vyn"}));
  // A failing save ends the walk with its failure.
  ASSERT_EQ(open(name("c.vyn")), S_OK);
  QVynDocument* c = nullptr;
  ASSERT_EQ(docs->item(longValue(2), &c), S_OK);
  c->editSink()->OnTextInserted(0, 1, 0);
  c->release();
  transfer.saveAnswer = E_FAIL;
  VARIANT save = longValue(kSaveChanges);
  EXPECT_EQ(docs->close(save), E_FAIL);
  EXPECT_EQ(titles(), (std::vector<std::u16string>{u"b.vyn", u"c.vyn"}));
}

TEST_F(DocumentsTest, ClosingTheLastWindowClosesTheDocumentThroughTheCollection) {
  QVynDocument* d = nullptr;
  ASSERT_EQ(open(name("a.vyn"), &d), S_OK);
  ASSERT_NE(d->windows, nullptr);
  ASSERT_EQ(d->windows->count(), 1);
  d->editSink()->OnTextInserted(0, 1, 0);
  app.shell.answers = {2};
  VARIANT prompt = longValue(kPromptToSave);
  EXPECT_EQ(d->windows->CloseWindow(d->windows->item(1), prompt), S_FALSE);
  EXPECT_EQ(docs->count(), 1);
  app.shell.answers = {7};
  EXPECT_EQ(d->windows->CloseWindow(d->windows->item(1), prompt), S_OK);
  EXPECT_EQ(docs->count(), 0);
  d->release();
}

TEST_F(DocumentsTest, SaveWritesEveryDocumentAndStopsAtTheFirstFailure) {
  ASSERT_EQ(open(name("a.vyn") + u"|" + name("b.vyn")), S_OK);
  EXPECT_EQ(docs->save(), S_OK);
  EXPECT_EQ(transfer.saves, 2);
  transfer.saves = 0;
  transfer.saveAnswer = E_FAIL;
  EXPECT_TRUE(FAILED(docs->save()));
  EXPECT_EQ(transfer.saves, 1);
  EXPECT_EQ(app.reported, (std::vector<LONG>{kSaveFailedError}));
}

TEST_F(DocumentsTest, ANewDocumentIsSavedUnderTheNameTheUserPicks) {
  const HRESULT noWriter = static_cast<HRESULT>(0xFFF10002u);
  const HRESULT notFound = static_cast<HRESULT>(0xFFF10005u);
  struct Case {
    std::vector<const char*> picks;  // answers of the save dialog
    std::vector<HRESULT> shellAnswers;
    HRESULT saveAnswer;
    HRESULT result;
    std::vector<UINT> messageFlags;
    bool reported;
  };
  const Case cases[] = {
      {{}, {}, S_OK, S_FALSE, {}, false},                        // dialog cancelled
      {{"new.vyn"}, {}, S_OK, S_OK, {}, false},                  // saved
      {{"new.vyn"}, {7}, E_FAIL, E_FAIL, {48, 68}, true},        // failed, no retry
      {{"new.vyn"}, {7}, noWriter, E_FAIL, {52}, true},          // no writer, No
      {{"new.vyn"}, {}, notFound, E_ABORT, {}, true},            // silent failure
  };
  for (const Case& c : cases) {
    QVynDocument* d = nullptr;
    ASSERT_EQ(docs->add(nullptr, VARIANT_FALSE, &d), S_OK);
    const char16_t text[] = u"Plan/2024\r";
    ASSERT_EQ(d->stream->ReplaceText(0, 0, reinterpret_cast<const WCHAR*>(text), 10, nullptr), S_OK);
    proposed.clear();
    saveAnswers.clear();
    for (const char* pick : c.picks) saveAnswers.push_back(name(pick));
    app.shell.messages.clear();
    app.shell.answers = c.shellAnswers;
    app.reported.clear();
    transfer.saveAnswer = c.saveAnswer;
    EXPECT_EQ(docs->saveDocument(d), c.result);
    ASSERT_FALSE(proposed.empty());
    EXPECT_EQ(proposed[0].first, u"Plan2024");
    EXPECT_EQ(proposed[0].second, u"Velmarin.VYN.V6");
    std::vector<UINT> flags;
    for (const auto& m : app.shell.messages) flags.push_back(m.flags);
    EXPECT_EQ(flags, c.messageFlags);
    if (c.messageFlags == std::vector<UINT>{52}) {
      EXPECT_EQ(app.shell.messages[0].text, u"文档将存为 “VYN 2005 文件” 格式，是否继续？\n(" + name("new.vyn") + u")");
    }
    if (c.messageFlags.size() == 2) {
      EXPECT_EQ(app.shell.messages[0].text, u"VYN无法保存或创建此文件。请确定需要将文件保存到的磁盘未满或未被破坏。\n(" +
                                                name("new.vyn") + u")");
      EXPECT_EQ(app.shell.messages[1].text, u"是否重试保存？\n(" + name("new.vyn") + u")");
    }
    EXPECT_EQ(app.reported, c.reported ? std::vector<LONG>{kSaveFailedError} : std::vector<LONG>{});
    EXPECT_EQ(d->filters.hasFile(), c.result == S_OK);
    if (c.result == S_OK) {
      EXPECT_EQ(fullNameOf(d), name("new.vyn"));
      EXPECT_FALSE(app.recentFiles.calls.empty()) << "the new name goes to the recent files";
    }
    d->release();
    VARIANT no = longValue(kDoNotSave);
    EXPECT_EQ(docs->close(no), S_OK);
  }
}

TEST_F(DocumentsTest, AFormatNumberSelectsItsConverter) {
  struct Case {
    LONG format;
    std::u16string used;
  };
  const Case cases[] = {{-1, u"(detect)"}, {5, u"Text"}, {100, u"Velmarin.VYN.V6"}, {42, u"(detect)"}};
  for (const Case& c : cases) {
    transfer.formats.clear();
    std::u16string file = name("a.vyn");
    ASSERT_EQ(docs->open(reinterpret_cast<const OLECHAR*>(file.c_str()), VARIANT_FALSE, nullptr, c.format, nullptr),
              S_OK);
    EXPECT_EQ(transfer.formats, (std::vector<std::u16string>{c.used})) << c.format;
    VARIANT no = longValue(kDoNotSave);
    EXPECT_EQ(docs->close(no), S_OK);
  }
}

TEST_F(DocumentsTest, AddNeedsTheConverterList) {
  registry.available = false;
  EXPECT_EQ(docs->add(nullptr, VARIANT_FALSE, nullptr), E_FAIL);
  EXPECT_EQ(docs->count(), 0);
  registry.available = true;
  EXPECT_EQ(docs->add(nullptr, VARIANT_FALSE, nullptr), S_OK);
  EXPECT_EQ(docs->count(), 1);
}

TEST_F(DocumentsTest, TheLastReleaseShutsTheListedDocumentsDown) {
  const LONG liveBefore = liveDocumentCount();  // the fixture's normal template lives on
  QDocuments* other = QDocuments::create();
  ASSERT_EQ(other->init(&app), S_OK);
  other->templatePath = docs->templatePath;
  other->prepareDocument = docs->prepareDocument;
  other->converters.setSource([this](IQFilterService** out) { return registry.get(out); });
  QVynDocument* blank = nullptr;
  ASSERT_EQ(other->add(nullptr, VARIANT_FALSE, &blank), S_OK);
  other->setBlankDocument(blank);
  blank->release();
  ASSERT_EQ(other->open(reinterpret_cast<const OLECHAR*>(name("b.vyn").c_str()), VARIANT_FALSE, nullptr, -1,
                        nullptr),
            S_OK);
  EXPECT_GT(liveDocumentCount(), liveBefore);
  EXPECT_EQ(other->release(), 0u);
  EXPECT_EQ(liveDocumentCount(), liveBefore);
}

// A DocumentEvents sink: records the dispatch ids and locales it is sent.
class EventSink final : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_DocumentEvents) return E_NOINTERFACE;
    *o = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT*,
                                   EXCEPINFO*, UINT*) override {
    calls.push_back({id, lcid, flags, params ? params->cArgs : 99u});
    return S_OK;
  }
  struct Call {
    DISPID id;
    LCID lcid;
    WORD flags;
    UINT args;
    bool operator==(const Call& o) const {
      return id == o.id && lcid == o.lcid && flags == o.flags && args == o.args;
    }
  };
  ULONG refs = 1;
  std::vector<Call> calls;
};

TEST_F(DocumentsTest, CloseTellsConnectedSinksOnlyWhenTheDocumentGoes) {
  QVynDocument* d = nullptr;
  ASSERT_EQ(open(name("a.vyn"), &d), S_OK);
  EventSink first, second;
  DWORD cookie = 0;
  ASSERT_NE(d->eventsPoint(), nullptr);
  ASSERT_EQ(d->eventsPoint()->Advise(&first, &cookie), S_OK);
  ASSERT_EQ(d->eventsPoint()->Advise(&second, &cookie), S_OK);
  d->editSink()->OnTextInserted(0, 1, 0);
  app.shell.answers = {2};  // Cancel: the document stays, nothing is sent
  VARIANT prompt = longValue(kPromptToSave);
  EXPECT_EQ(d->close(prompt), S_FALSE);
  EXPECT_TRUE(first.calls.empty());
  app.shell.answers = {7};
  EXPECT_EQ(d->close(prompt), S_OK);
  const std::vector<EventSink::Call> expected{{6, 1024, DISPATCH_METHOD, 0}};
  EXPECT_EQ(first.calls, expected);
  EXPECT_EQ(second.calls, expected);
  d->release();
  EXPECT_EQ(first.refs, 1u) << "the closed document lets its sinks go";
  EXPECT_EQ(second.refs, 1u);
}

TEST_F(DocumentsTest, RemoveAnswersUnknownDocuments) {
  QVynDocument* stranger = QVynDocument::create();
  EXPECT_EQ(docs->remove(stranger), E_INVALIDARG);
  stranger->terminate();
  stranger->release();
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

// The opening indicator: records every animation call.
class RecordingIndicator final : public IShellStatusIndicator {
 public:
  struct Call {
    LONG run;
    std::vector<LONG> frames;
    LONG interval, last;
    bool operator==(const Call&) const = default;
  };
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Animate(LONG run, VARIANT frames, LONG interval, LONG last) override {
    Call call{run, {}, interval, last};
    if (frames.vt == (VT_ARRAY | VT_I4) && frames.parray != nullptr) {
      LONG low = 0, high = -1;
      SafeArrayGetLBound(frames.parray, 1, &low);
      SafeArrayGetUBound(frames.parray, 1, &high);
      for (LONG i = low; i <= high; ++i) {
        LONG value = 0;
        SafeArrayGetElement(frames.parray, &i, &value);
        call.frames.push_back(value);
      }
    }
    calls.push_back(call);
    return S_OK;
  }
  std::vector<Call> calls;
};

class IndicatorBar final : public IShellStatusBarObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* v) override {
    *v = visible;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPaneCount(INT* c) override {
    *c = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPane(INT, IShellStatusPane**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIndicator(INT number, IShellStatusIndicator** out) override {
    asked.push_back(number);
    *out = &indicator;
    return S_OK;
  }
  VARIANT_BOOL visible = VARIANT_TRUE;
  RecordingIndicator indicator;
  std::vector<INT> asked;
};

TEST_F(DocumentsTest, OpeningShowsBusyFeedbackAndResetsIt) {
  using Call = RecordingIndicator::Call;
  const Call start{1, {1, 2}, 500, 1}, stop{0, {1, 2}, 500, 1};
  ASSERT_EQ(open(name("a.vyn")), S_OK);
  struct Case {
    const char* what;
    bool dialog;               // a null name: the dialog is cancelled
    std::u16string names;
    VARIANT_BOOL barVisible;
    std::vector<INT> cursors;
    std::vector<Call> animations;
  };
  const Case cases[] = {
      {"cancelled dialog", true, u"", VARIANT_TRUE, {}, {}},
      {"all open", false, name("a.vyn") + u"|" + name("a.vyn"), VARIANT_TRUE, {0}, {}},
      {"new files", false, name("b.vyn") + u"|" + name("c.vyn"), VARIANT_TRUE, {-11, 0}, {start, stop}},
      {"a failure", false, name("missing.vyn"), VARIANT_TRUE, {-11, 0}, {start, stop}},
      {"hidden status bar", false, name("a.vyn") + u"|" + name("missing.vyn"), VARIANT_FALSE, {-11, 0}, {}},
  };
  for (const Case& c : cases) {
    IndicatorBar bar;
    bar.visible = c.barVisible;
    std::vector<INT> cursors;
    docs->showCursor = [&cursors](INT cursor) { cursors.push_back(cursor); };
    docs->statusBar = [&bar]() -> IShellStatusBarObject* { return &bar; };
    if (c.dialog)
      docs->open(nullptr, VARIANT_FALSE, nullptr, -1, nullptr);
    else
      open(c.names);
    EXPECT_EQ(cursors, c.cursors) << c.what;
    EXPECT_EQ(bar.indicator.calls, c.animations) << c.what;
    for (INT number : bar.asked) EXPECT_EQ(number, kOpenIndicator) << c.what;
  }
  docs->statusBar = []() -> IShellStatusBarObject* { return nullptr; };
}

TEST_F(DocumentsTest, SavingRunsTheSavingIndicator) {
  using Call = RecordingIndicator::Call;
  ASSERT_EQ(open(name("a.vyn")), S_OK);
  QVynDocument* d = nullptr;
  ASSERT_EQ(docs->item(longValue(1), &d), S_OK);
  struct Case {
    HRESULT answer;
    VARIANT_BOOL barVisible;
    std::vector<Call> animations;
  };
  const Call start{1, {1, 2}, 500, 1}, stop{0, {1, 2}, 500, 1};
  const Case cases[] = {
      {S_OK, VARIANT_TRUE, {start, stop}},
      {E_FAIL, VARIANT_TRUE, {start, stop}},
      {S_OK, VARIANT_FALSE, {}},
  };
  for (const Case& c : cases) {
    IndicatorBar bar;
    bar.visible = c.barVisible;
    docs->statusBar = [&bar]() -> IShellStatusBarObject* { return &bar; };
    transfer.saveAnswer = c.answer;
    docs->saveDocument(d);
    EXPECT_EQ(bar.indicator.calls, c.animations) << c.answer;
    for (INT number : bar.asked) EXPECT_EQ(number, kSaveIndicator);
  }
  docs->statusBar = []() -> IShellStatusBarObject* { return nullptr; };
  transfer.saveAnswer = S_OK;
  d->release();
}

}  // namespace
}  // namespace doctest

namespace doctest {
namespace {

TEST_F(DocumentsTest, TheEmergencyBackupCopiesUnsavedDocumentsAndLeavesThemBound) {
  for (const char* file : {"Report.vyn", "Notes.vyn"}) std::ofstream(dir / file) << "content";
  ASSERT_EQ(open(name("Report.vyn") + u"|" + name("a.vyn") + u"|" + name("Notes.vyn")), S_OK);
  std::vector<QVynDocument*> all;
  for (LONG i = 1; i <= docs->count(); ++i) {
    QVynDocument* d = nullptr;
    ASSERT_EQ(docs->item(longValue(i), &d), S_OK);
    all.push_back(d);
  }
  ASSERT_EQ(all.size(), 3u);
  all[0]->setModified(true);
  all[2]->setModified(true);
  struct Bound {
    std::u16string full, title;
    bool modified;
  };
  std::vector<Bound> before;
  for (QVynDocument* d : all) before.push_back({fullNameOf(d), d->filters.title(), d->modified()});
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 3;
  when.tm_hour = 14;
  when.tm_min = 5;
  when.tm_sec = 9;
  fs::path backups = dir / "backup";
  fs::create_directories(backups);
  const std::u16string folder = platform::fromUtf8(backups.string());
  transfer.savedTo.clear();
  EXPECT_EQ(docs->emergencyBackup(folder, when), 2);
  EXPECT_EQ(transfer.savedTo, (std::vector<std::u16string>{folder + u"/Report.vyn.0303140509.vyn",
                                                            folder + u"/Notes.vyn.0303140509.vyn"}));
  for (const std::u16string& format : transfer.savedFormats) EXPECT_EQ(format, kNativeFormat);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(fullNameOf(all[i]), before[i].full);
    EXPECT_EQ(all[i]->filters.title(), before[i].title);
    EXPECT_EQ(all[i]->modified(), before[i].modified);
    all[i]->setModified(false);
    all[i]->release();
  }
}

TEST(EmergencyBackupNameTest, NamesKeepTheirExtensionOrGetTheNativeOne) {
  std::tm when{};
  when.tm_mon = 11;
  when.tm_mday = 31;
  when.tm_hour = 23;
  when.tm_min = 59;
  when.tm_sec = 58;
  struct Case {
    const char16_t* name;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"Report.vyn", u"Report.vyn.1231235958.vyn"},
      {u"文档1", u"文档1.vyn.1231235958.vyn"},
      {u"notes.txt", u"notes.txt.1231235958.vyn"},
      {u".hidden", u".hidden.vyn.1231235958.vyn"},
  };
  for (const Case& c : cases) EXPECT_EQ(emergencyBackupName(c.name, when), c.expected);
}


TEST_F(DocumentsTest, LoadThroughIPersistFileOpensTheFileInTheDocumentsPlace) {
  QVynDocument* first = nullptr;
  ASSERT_EQ(open(name("a.vyn"), &first), S_OK);
  IPersistFile* persist = nullptr;
  ASSERT_EQ(first->queryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)), S_OK);
  transfer.loaded.clear();
  const std::u16string other = name("b.vyn");
  EXPECT_EQ(persist->Load(reinterpret_cast<LPCOLESTR>(other.c_str()), 0), S_OK);
  EXPECT_EQ(transfer.loaded, std::vector<std::u16string>{u"b.vyn"});
  ASSERT_EQ(docs->count(), 1);
  QVynDocument* now = nullptr;
  ASSERT_EQ(docs->item(longValue(1), &now), S_OK);
  EXPECT_NE(now, first);
  EXPECT_EQ(now->filters.title(), u"b.vyn");
  now->release();
  persist->Release();
  first->release();
}
}  // namespace
}  // namespace doctest
