// The document's undo manager: implicit steps, empty steps, undo and redo
// with the selection, the undo limit and the listeners.

#include <gtest/gtest.h>

#include <memory>

#include "writer/core/undo/tests/undo_host.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn::undotest {
namespace {

class UndoManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline = moduleLockCount();
    host = std::make_unique<UndoHost>(2);
    ASSERT_EQ(host->tool->BeginTransaction(), S_OK);
    ASSERT_EQ(host->stream->ReplaceText(0, 0, u"hello", 5, nullptr), S_OK);
    ASSERT_EQ(host->tool->EndTransaction(nullptr, QMX_END_FORGET_HISTORY), S_OK);
  }
  void TearDown() override {
    host.reset();
    EXPECT_EQ(moduleLockCount(), baseline) << "the manager, its items and its list are gone";
  }

  std::vector<std::u16string> undoNames(DWORD maximum = 100) {
    BSTR* names = nullptr;
    DWORD count = 0;
    EXPECT_EQ(host->tool->GetUndoDescriptions(&names, maximum, &count), S_OK);
    return takeNames(names, count);
  }
  std::vector<std::u16string> redoNames() {
    BSTR* names = nullptr;
    DWORD count = 0;
    EXPECT_EQ(host->tool->GetRedoDescriptions(&names, 100, &count), S_OK);
    return takeNames(names, count);
  }

  LONG baseline = 0;
  std::unique_ptr<UndoHost> host;
};

// Each entry types one character at the end under a key of its first word.
TEST_F(UndoManagerTest, ImplicitStepsJoinWhileTheKeysAreEqual) {
  struct Case {
    std::vector<ULONG_PTR> firstWords;
    DWORD steps;
  };
  const Case cases[] = {
      {{1, 1}, 1},
      {{1, 2}, 2},
      {{1, 1, 1, 2, 2, 1}, 3},
      {{7}, 1},
  };
  for (const Case& c : cases) {
    host = std::make_unique<UndoHost>();
    for (ULONG_PTR word : c.firstWords) {
      VynImplicitStepKey key{word, 99, nullptr, u"Typing", 0, nullptr};
      ASSERT_EQ(host->tool->StartImplicitStep(&key), S_OK);
      ASSERT_EQ(host->stream->ReplaceText(host->stream->GetLength(), 0, u"x", 1, nullptr), S_OK);
      ASSERT_EQ(host->tool->EndImplicitStep(), S_OK);
    }
    ASSERT_EQ(CommitPendingImplicitStep(host->tool), S_OK);
    EXPECT_EQ(host->tool->GetUndoCount(), c.steps) << c.firstWords.size() << " keys";
    EXPECT_EQ(host->tool->GetDepth(), 0);
  }
}

TEST_F(UndoManagerTest, AnImplicitStepThatChangedNothingIsDropped) {
  host->insertStep(5, u"!", u"Bang");
  VynImplicitStepKey key = typingKey();
  ASSERT_EQ(host->tool->StartImplicitStep(&key), S_OK);
  EXPECT_EQ(host->tool->GetUndoCount(), 2u);
  ASSERT_EQ(host->tool->EndImplicitStep(), S_OK);
  EXPECT_EQ(host->tool->GetDepth(), 0);
  EXPECT_EQ(host->tool->GetUndoCount(), 1u);
  EXPECT_EQ(undoNames(), std::vector<std::u16string>{u"Bang"});
}

TEST_F(UndoManagerTest, ANestedCancelKeepsTheTypingStep) {
  host->type(5, u"ab");
  // The next character's command opens a step of its own and gives up.
  VynImplicitStepKey key = typingKey();
  ASSERT_EQ(host->tool->StartImplicitStep(&key), S_OK);
  ASSERT_EQ(host->tool->BeginTransaction(), S_OK);
  EXPECT_EQ(host->tool->GetDepth(), 2);
  ASSERT_EQ(host->stream->ReplaceText(7, 0, u"c", 1, nullptr), S_OK);
  EXPECT_EQ(host->tool->CancelTransaction(), S_FALSE);
  ASSERT_EQ(host->tool->EndImplicitStep(), S_OK);
  EXPECT_EQ(host->tool->GetDepth(), 1);
  EXPECT_EQ(host->text(), u"helloabc") << "the nested step's change stays until the outer step ends";
  ASSERT_EQ(CommitPendingImplicitStep(host->tool), S_OK);
  EXPECT_EQ(host->tool->GetUndoCount(), 1u);
  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(host->text(), u"hello");
}

TEST_F(UndoManagerTest, OwnEqualityAndNamingDecide) {
  // Equal when the second words are; named after the key's text and its
  // parameter, which the continuing step takes over.
  static auto equalSecond = [](const VynImplicitStepKey* a, const VynImplicitStepKey* b) -> BOOL {
    return a->second == b->second;
  };
  static auto namer = [](const OLECHAR* current, const VynImplicitStepKey* key, BSTR* name) -> HRESULT {
    std::u16string text = std::u16string(key->text) + u" " + std::u16string(1, static_cast<char16_t>(u'0' + key->parameter));
    if (current && *current) text += u"+";
    *name = SysAllocString(text.c_str());
    return S_OK;
  };
  VynImplicitStepKey first{1, 5, equalSecond, u"Paste", 1, namer};
  VynImplicitStepKey second{2, 5, equalSecond, u"Other", 2, nullptr};
  ASSERT_EQ(host->tool->StartImplicitStep(&first), S_OK);
  ASSERT_EQ(host->stream->ReplaceText(0, 0, u"a", 1, nullptr), S_OK);
  EXPECT_EQ(undoNames(), std::vector<std::u16string>{u"Paste 1"});
  ASSERT_EQ(host->tool->StartImplicitStep(&second), S_OK);
  ASSERT_EQ(host->stream->ReplaceText(0, 0, u"b", 1, nullptr), S_OK);
  ASSERT_EQ(host->tool->EndImplicitStep(), S_OK);
  EXPECT_EQ(undoNames(), std::vector<std::u16string>{u"Paste 2+"});
  EXPECT_EQ(host->tool->GetUndoCount(), 1u);
}

TEST_F(UndoManagerTest, APendingStepCountsAndComesFirst) {
  host->insertStep(5, u" world", u"Insert");
  EXPECT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(host->tool->GetRedoCount(), 1u);
  host->insertStep(5, u"!", u"Bang");
  host->type(6, u"ab");
  EXPECT_EQ(host->tool->GetDepth(), 1) << "the typing step is held open";
  EXPECT_EQ(host->tool->GetUndoCount(), 2u);
  EXPECT_EQ(host->tool->GetRedoCount(), 0u);
  EXPECT_EQ(undoNames(), (std::vector<std::u16string>{u"Typing", u"Bang"}));
  EXPECT_EQ(undoNames(1), (std::vector<std::u16string>{u"Typing"}));
  ASSERT_EQ(CommitPendingImplicitStep(host->tool), S_OK);
  EXPECT_EQ(host->tool->GetDepth(), 0);
  EXPECT_EQ(undoNames(), (std::vector<std::u16string>{u"Typing", u"Bang"}));
}

TEST_F(UndoManagerTest, UndoCommitsThePendingStepAndUndoesOnlyIt) {
  host->insertStep(5, u" world", u"Insert");
  host->type(11, u"!!");
  ASSERT_EQ(host->text(), u"hello world!!");
  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(host->text(), u"hello world");
  EXPECT_EQ(host->tool->GetUndoCount(), 1u);
  EXPECT_EQ(host->tool->GetRedoCount(), 1u);
  EXPECT_EQ(redoNames(), std::vector<std::u16string>{u"Typing"});
  EXPECT_EQ(host->tool->GetDepth(), 0);
}

TEST_F(UndoManagerTest, EmptyTransactionsLeaveNoStepUnlessCommitted) {
  host->insertStep(5, u"!", u"Bang");
  struct Case {
    const char* name;
    bool edit;
    DWORD mode;
    DWORD undoCount;
    DWORD lastEvent;
  };
  const Case cases[] = {
      {"empty step", false, QMX_END_NEW_STEP, 1, QMX_EVENT_CANCEL},
      {"empty join", false, QMX_END_JOIN, 1, QMX_EVENT_CANCEL},
      {"step with an edit", true, QMX_END_NEW_STEP, 2, QMX_EVENT_END},
      {"empty commit clears the history", false, QMX_END_FORGET_HISTORY, 0, QMX_EVENT_END},
  };
  struct Listener final : IQTransactionListener {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnTransactionEvent(IQTransactionTool*, DWORD event) override {
      events.push_back(event);
      return S_OK;
    }
    std::vector<DWORD> events;
  } listener;
  ASSERT_EQ(host->tool->AddListener(&listener), S_OK);
  for (const Case& c : cases) {
    ASSERT_EQ(host->tool->BeginTransaction(), S_OK);
    if (c.edit) ASSERT_EQ(host->stream->ReplaceText(0, 0, u"x", 1, nullptr), S_OK);
    ASSERT_EQ(host->tool->EndTransaction(u"Named", c.mode), S_OK) << c.name;
    EXPECT_EQ(host->tool->GetUndoCount(), c.undoCount) << c.name;
    ASSERT_FALSE(listener.events.empty());
    EXPECT_EQ(listener.events.back(), c.lastEvent) << c.name;
  }
  ASSERT_EQ(host->tool->RemoveListener(&listener), S_OK);
}

TEST_F(UndoManagerTest, NegativeCountsTurnRound) {
  host->insertStep(5, u"1", u"One");
  host->insertStep(6, u"2", u"Two");
  host->insertStep(7, u"3", u"Three");
  ASSERT_EQ(host->tool->Undo(3), S_OK);
  EXPECT_EQ(host->text(), u"hello");
  ASSERT_EQ(host->tool->Undo(-2), S_OK);
  EXPECT_EQ(host->text(), u"hello12");
  EXPECT_EQ(host->tool->GetUndoCount(), 2u);
  EXPECT_EQ(host->tool->GetRedoCount(), 1u);
  ASSERT_EQ(host->tool->Redo(-1), S_OK);
  EXPECT_EQ(host->text(), u"hello1");
  ASSERT_EQ(host->tool->Redo(5), S_OK) << "counts beyond the history are cut to it";
  EXPECT_EQ(host->text(), u"hello123");
}

TEST_F(UndoManagerTest, UndoAndRedoBringBackEveryWindowsSelection) {
  TestDocument& doc = host->doc;
  doc.select(2, 4);
  Selection beforeOne = doc.windows[0];
  host->insertStep(5, u" world", u"One");  // selects (11, 11)
  Selection afterOne = doc.windows[0];
  doc.select(0, 1);
  Selection beforeTwo = doc.windows[0];
  host->insertStep(0, u">", u"Two");  // selects (1, 1)
  Selection afterTwo = doc.windows[0];
  doc.active = 1;
  doc.select(3, 3);  // the other window has its own selection

  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(doc.windows, (std::vector<Selection>{beforeTwo, beforeTwo}));
  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(doc.windows, (std::vector<Selection>{beforeOne, beforeOne}));
  ASSERT_EQ(host->tool->Redo(1), S_OK);
  EXPECT_EQ(doc.windows, (std::vector<Selection>{afterOne, afterOne}));
  ASSERT_EQ(host->tool->Redo(1), S_OK);
  EXPECT_EQ(doc.windows, (std::vector<Selection>{afterTwo, afterTwo}));
  EXPECT_EQ(doc.restores, 4);
  EXPECT_EQ(doc.modified, 4);
  // A step that left the selection as it was restores nothing.
  LONG restores = doc.restores;
  ASSERT_EQ(host->tool->BeginTransaction(), S_OK);
  ASSERT_EQ(host->stream->ReplaceText(0, 0, u"!", 1, nullptr), S_OK);
  ASSERT_EQ(host->tool->EndTransaction(u"Three", 0), S_OK);
  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(doc.restores, restores);
  EXPECT_EQ(doc.windows, (std::vector<Selection>{afterTwo, afterTwo}));
}

TEST_F(UndoManagerTest, FailingUndoAndRedoLeaveTheHubSpeaking) {
  struct Broken final : public IQTextChangeListener {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
  };
  host->doc.select(1, 1);
  host->insertStep(5, u"!", u"Bang");
  struct Case {
    LONG count;
  };
  for (Case c : {Case{1}, Case{-1}}) {
    host->doc.restoreFails = true;
    host->doc.select(3, 3);
    EXPECT_EQ(host->tool->Undo(c.count), E_UNEXPECTED) << c.count;
    EXPECT_FALSE(host->doc.hub.quiet) << c.count;
    host->doc.restoreFails = false;
  }
  EXPECT_EQ(host->doc.hub.quietCalls, 4);
}

TEST_F(UndoManagerTest, LimitCapsCountsAndNamesOnlyWhenSet) {
  host->insertStep(5, u"1", u"One");
  host->insertStep(6, u"2", u"Two");
  host->insertStep(7, u"3", u"Three");
  host->type(8, u"ab");
  struct Case {
    LONG limit;
    DWORD count;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {-1, 4, {u"Typing", u"Three", u"Two", u"One"}},
      {-5, 4, {u"Typing", u"Three", u"Two", u"One"}},
      {10, 4, {u"Typing", u"Three", u"Two", u"One"}},
      {2, 2, {u"Typing", u"Three"}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(host->tool->SetUndoLimit(c.limit), S_OK);
    EXPECT_EQ(host->tool->GetUndoCount(), c.count) << c.limit;
    EXPECT_EQ(undoNames(), c.names) << c.limit;
  }
}

TEST_F(UndoManagerTest, ListenersInOrder) {
  struct Listener final : IQTransactionListener {
    Listener(std::vector<std::pair<int, DWORD>>* log, int id) : log(log), id(id) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnTransactionEvent(IQTransactionTool*, DWORD event) override {
      log->emplace_back(id, event);
      return S_OK;
    }
    std::vector<std::pair<int, DWORD>>* log;
    int id;
  };
  std::vector<std::pair<int, DWORD>> log;
  Listener one(&log, 1), two(&log, 2), three(&log, 3);
  IQTransactionToolEx* tool = host->tool;
  EXPECT_EQ(tool->AddListener(nullptr), E_INVALIDARG);
  EXPECT_EQ(tool->AddListener(&one), S_OK);
  EXPECT_EQ(tool->AddListener(&two), S_OK);
  EXPECT_EQ(tool->AddListener(&three), S_OK);
  EXPECT_EQ(tool->AddListener(&two), E_INVALIDARG);
  EXPECT_EQ(tool->RemoveListener(&two), S_OK);
  EXPECT_EQ(tool->RemoveListener(&two), E_ACCESSDENIED);
  EXPECT_EQ(tool->RemoveListener(nullptr), E_ACCESSDENIED);
  host->insertStep(5, u"!", u"Bang");
  ASSERT_EQ(tool->Undo(1), S_OK);
  using Log = std::vector<std::pair<int, DWORD>>;
  EXPECT_EQ(log, (Log{{1, QMX_EVENT_BEGIN}, {3, QMX_EVENT_BEGIN}, {1, QMX_EVENT_END}, {3, QMX_EVENT_END},
                      {1, QMX_EVENT_UNDO_REDO}, {3, QMX_EVENT_UNDO_REDO}}));
  EXPECT_EQ(tool->RemoveListener(&one), S_OK);
  EXPECT_EQ(tool->RemoveListener(&three), S_OK);
}

TEST_F(UndoManagerTest, AnswersBothToolInterfaces) {
  void* face = nullptr;
  ASSERT_EQ(host->tool->QueryInterface(IID_IQTransactionTool, &face), S_OK);
  auto* plain = static_cast<IQTransactionTool*>(face);
  // Steps opened through the office module's interface are the manager's.
  ASSERT_EQ(plain->BeginTransaction(), S_OK);
  ASSERT_EQ(host->stream->ReplaceText(0, 0, u"x", 1, nullptr), S_OK);
  ASSERT_EQ(plain->EndTransaction(u"Plain", 0), S_OK);
  EXPECT_EQ(host->tool->GetUndoCount(), 1u);
  EXPECT_EQ(plain->SetUndoLimit(QMX_NO_UNDO_LIMIT), S_OK);
  EXPECT_EQ(plain->GetUndoCount(), 1u);
  EXPECT_EQ(plain->Undo(1), S_OK);
  EXPECT_EQ(host->text(), u"hello");
  EXPECT_EQ(plain->Attach(nullptr, nullptr, nullptr), E_NOTIMPL);
  void* back = nullptr;
  ASSERT_EQ(plain->QueryInterface(IID_IQTransactionToolEx, &back), S_OK);
  EXPECT_EQ(back, host->tool);
  static_cast<IUnknown*>(back)->Release();
  plain->Release();
  IQTransactionTool* viaDocument = nullptr;
  ASSERT_EQ(host->doc.GetTransactionTool(&viaDocument), S_OK);
  EXPECT_EQ(viaDocument, plain);
  viaDocument->Release();
}

TEST(UndoManagerCreation, RefusesWhatItCannotWorkWith) {
  IQDataLayer* layer = nullptr;
  ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
  EXPECT_EQ(CreateDocumentTransactionTool(nullptr, layer, nullptr), E_FAIL);
  IQTransactionToolEx* tool = reinterpret_cast<IQTransactionToolEx*>(1);
  EXPECT_EQ(CreateDocumentTransactionTool(nullptr, nullptr, &tool), E_FAIL) << "no layer for the atoms";
  EXPECT_EQ(tool, nullptr);
  // Without a document there is no selection to keep and no hub to quiet.
  ASSERT_EQ(CreateDocumentTransactionTool(nullptr, layer, &tool), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"Empty", 0), S_OK);
  EXPECT_EQ(tool->StartImplicitStep(nullptr), E_INVALIDARG);
  EXPECT_EQ(tool->Mark(nullptr), E_INVALIDARG);
  EXPECT_EQ(CommitPendingImplicitStep(nullptr), S_OK);
  tool->Release();
  layer->Release();
}

}  // namespace
}  // namespace vyn::undotest
