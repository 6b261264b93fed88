// _Document members over the document's parts: the page setup of every
// section, word statistics, windows and the notes collections.

#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "writer/application.h"
#include "writer/common/attr_sets.h"
#include "writer/components.h"
#include "writer/core/documents/document_automation.h"
#include "writer/core/documents/tests/documents_fixture.h"
#include "writer/pages.h"
#include "writer/ranges.h"

using vyn::documents::DocumentAutomation;

namespace doctest {
namespace {

class DocumentMembers : public DocumentsTest {
 protected:
  // Text with a section break at 10: two sections.
  static void twoSections(QVynDocument* d) {
    ASSERT_EQ(d->stream->ReplaceText(0, 0, u"First part. Second part.", 24, nullptr), S_OK);
    ASSERT_EQ(d->tool->BeginTransaction(), S_OK);
    LONG index = -1;
    EXPECT_EQ(d->sections->InsertSectionBreak(10, nullptr, nullptr, nullptr, &index), S_OK);
    d->tool->EndTransaction(u"break", QMX_END_NEW_STEP);
    ASSERT_EQ(d->sections->GetCount(), 2);
  }
  static float topMargin(IDispatch* setup) {
    float points = -1;
    EXPECT_EQ(static_cast<::PageSetup*>(setup)->get_TopMargin(&points), S_OK);
    return points;
  }
  static float documentTopMargin(_Document* face) {
    platform::ComPtr<IDispatch> setup;
    EXPECT_EQ(face->get_PageSetup(setup.put()), S_OK);
    return setup ? topMargin(setup.get()) : -1;
  }
  static std::u16string newestUndo(QVynDocument* d) {
    BSTR* names = nullptr;
    DWORD got = 0;
    if (FAILED(d->tool->GetUndoDescriptions(&names, 1, &got)) || got == 0) return {};
    std::u16string name(reinterpret_cast<const char16_t*>(names[0]));
    for (DWORD i = 0; i < got; ++i) SysFreeString(names[i]);
    CoTaskMemFree(names);
    return name;
  }
};

TEST_F(DocumentMembers, PageSetupReadsAndWritesEverySection) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  twoSections(d);
  const float initial = documentTopMargin(face.get());
  ASSERT_NE(initial, static_cast<float>(VYN_UNDEFINED)) << "both sections start alike";

  // The first section alone gets 50 points through a range's page setup.
  platform::ComPtr<IDispatch> first, firstSetup;
  ASSERT_EQ(face->Range(longValue(0), longValue(2), first.put()), S_OK);
  ASSERT_EQ(static_cast<::Range*>(first.get())->get_PageSetup(firstSetup.put()), S_OK);
  ASSERT_EQ(static_cast<::PageSetup*>(firstSetup.get())->put_TopMargin(50.0f), S_OK);
  EXPECT_EQ(documentTopMargin(face.get()), static_cast<float>(VYN_UNDEFINED))
      << "a value that differs between the sections reads as mixed";

  // Writing that page setup to the document gives every section its values,
  // in one undo step.
  const DWORD steps = d->tool->GetUndoCount();
  ASSERT_EQ(face->put_PageSetup(firstSetup.get()), S_OK);
  EXPECT_FLOAT_EQ(documentTopMargin(face.get()), 50.0f);
  EXPECT_EQ(d->tool->GetUndoCount(), steps + 1);
  EXPECT_EQ(newestUndo(d), u"_Document::put_PageSetup");
  platform::ComPtr<IDispatch> second, secondSetup;
  ASSERT_EQ(face->Range(longValue(15), longValue(16), second.put()), S_OK);
  ASSERT_EQ(static_cast<::Range*>(second.get())->get_PageSetup(secondSetup.put()), S_OK);
  EXPECT_FLOAT_EQ(topMargin(secondSetup.get()), 50.0f);

  // Writing through the document's own page setup reaches both sections.
  platform::ComPtr<IDispatch> all;
  ASSERT_EQ(face->get_PageSetup(all.put()), S_OK);
  EXPECT_EQ(static_cast<::PageSetup*>(all.get())->put_TopMargin(30.0f), S_OK);
  EXPECT_FLOAT_EQ(topMargin(firstSetup.get()), 30.0f);
  EXPECT_FLOAT_EQ(topMargin(secondSetup.get()), 30.0f);
}

TEST_F(DocumentMembers, PageSetupRefusesAnObjectThatIsNoPageSetup) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  twoSections(d);
  platform::ComPtr<IDispatch> range;
  ASSERT_EQ(face->Range(longValue(0), longValue(2), range.put()), S_OK);
  const DWORD steps = d->tool->GetUndoCount();
  const float before = documentTopMargin(face.get());
  EXPECT_EQ(face->put_PageSetup(range.get()), E_FAIL);
  EXPECT_EQ(face->put_PageSetup(nullptr), E_INVALIDARG);
  EXPECT_EQ(d->tool->GetUndoCount(), steps) << "the failed write leaves no undo step";
  EXPECT_FLOAT_EQ(documentTopMargin(face.get()), before);
  EXPECT_EQ(face->get_PageSetup(nullptr), E_INVALIDARG);
}

TEST_F(DocumentMembers, WordStatCountsTheWholeDocumentAndNeedsAView) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  ASSERT_EQ(implOf(face.get())->stream->ReplaceText(0, 0, u"one two", 7, nullptr), S_OK);
  platform::ComPtr<IDispatch> statistics, again;
  ASSERT_EQ(face->get_WordStat(statistics.put()), S_OK);
  ASSERT_EQ(face->get_WordStat(again.put()), S_OK);
  EXPECT_NE(statistics.get(), again.get()) << "a new object on every call";
  platform::ComPtr<IUnknown> typed;
  EXPECT_EQ(statistics->QueryInterface(IID_WordStat, typed.putVoid()), S_OK);
  LONG words = -1;
  EXPECT_EQ(static_cast<::WordStat*>(statistics.get())->get_WordCount(&words), E_ACCESSDENIED)
      << "counting reads the layout of a view, and there is none";
  EXPECT_EQ(words, 0);
  EXPECT_EQ(face->get_WordStat(nullptr), E_INVALIDARG);
}

TEST_F(DocumentMembers, ClosePrintPreviewClosesTheActiveWindowWithoutSaving) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  ASSERT_NE(d->windows, nullptr);
  ASSERT_EQ(d->windows->count(), 1);
  vyn::document::QWindow* second = nullptr;
  ASSERT_EQ(d->windows->Add(nullptr, &second), S_OK);
  second->Release();
  ASSERT_EQ(d->windows->count(), 2);
  vyn::document::QWindow* first = d->windows->item(1);
  ASSERT_NE(second->shellWindow(), nullptr);
  d->setModified(true);

  app.shell.active = second->shellWindow();
  EXPECT_EQ(face->ClosePrintPreview(), S_OK);
  EXPECT_EQ(d->windows->count(), 1);
  EXPECT_EQ(d->windows->item(1), first) << "the shell's active window was closed";
  app.shell.active = nullptr;
  EXPECT_EQ(docs->count(), 1);

  // With one window left, closing it closes the document without asking.
  const size_t asked = app.shell.messages.size();
  EXPECT_EQ(face->ClosePrintPreview(), S_OK);
  EXPECT_EQ(app.shell.messages.size(), asked) << "no question about the changes";
  EXPECT_EQ(docs->count(), 0);
}

TEST_F(DocumentMembers, TheCollectionFindsTheDocumentAShellWindowShows) {
  platform::ComPtr<_Document> first = added(), second = added();
  ASSERT_TRUE(first && second);
  QVynDocument* d2 = implOf(second.get());
  ASSERT_NE(d2->windows, nullptr);
  vyn::document::QWindow* extra = nullptr;
  ASSERT_EQ(d2->windows->Add(nullptr, &extra), S_OK);
  extra->Release();
  for (LONG i = 1; i <= d2->windows->count(); ++i) {
    QVynDocument* found = nullptr;
    EXPECT_EQ(docs->documentShowing(d2->windows->item(i)->shellWindow(), &found), S_OK) << i;
    EXPECT_EQ(found, d2);
    if (found != nullptr) found->release();
  }
  QVynDocument* found = nullptr;
  EXPECT_EQ(docs->documentShowing(implOf(first.get())->windows->item(1)->shellWindow(), &found), S_OK);
  EXPECT_EQ(found, implOf(first.get()));
  if (found != nullptr) found->release();
  FakeShellWindow stranger;
  EXPECT_EQ(docs->documentShowing(&stranger, &found), S_FALSE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(docs->documentShowing(nullptr, &found), S_FALSE);
}

TEST_F(DocumentMembers, WindowsNeedALoadedDocument) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  platform::ComPtr<IDispatch> window;
  EXPECT_EQ(face->get_ActiveWindow(nullptr), E_INVALIDARG);
  EXPECT_EQ(face->get_Windows(nullptr), E_INVALIDARG);
  // The collection answers with its automation face once it has one.
  HRESULT hr = face->get_Windows(window.put());
  EXPECT_EQ(hr == S_OK, window.get() != nullptr);
  window.reset();
  hr = face->get_ActiveWindow(window.put());
  EXPECT_EQ(hr == S_OK, window.get() != nullptr);
  window.reset();

  // Without windows there is no active window and nothing to close.
  vyn::document::QWindows* kept = d->windows;
  d->windows = nullptr;
  EXPECT_EQ(face->get_Windows(window.put()), E_FAIL);
  EXPECT_EQ(face->get_ActiveWindow(window.put()), E_FAIL);
  EXPECT_EQ(face->ClosePrintPreview(), E_FAIL);
  EXPECT_EQ(window.get(), nullptr);
  d->windows = kept;
}

// The notes component as a service slot: records each request and answers
// the range it was given as the collection.
class NotesService final : public IQVynNotes, public IQVynComponentList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override {
    *o = nullptr;
    if (iid != IID_IQVynNotes) return E_NOINTERFACE;
    *o = static_cast<IQVynNotes*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateNotes(IQVynDocument*, IDispatch*, IUnknown*, IDispatch** out, LONG) override {
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetFootnotes(IQVynDocument* d, IDispatch* range, IUnknown* sections,
                                         IDispatch** out) override {
    return record(u"footnotes", d, range, sections, out);
  }
  HRESULT STDMETHODCALLTYPE GetEndnotes(IQVynDocument* d, IDispatch* range, IUnknown* sections,
                                        IDispatch** out) override {
    return record(u"endnotes", d, range, sections, out);
  }
  HRESULT STDMETHODCALLTYPE SetComponent(LONG, REFIID, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** out) override {
    *out = nullptr;
    if (index != 2) return E_NOINTERFACE;
    if (iid != IID_IQVynNotes) return E_ACCESSDENIED;
    *out = static_cast<IQVynNotes*>(this);
    return S_OK;
  }

  struct Call {
    std::u16string kind;
    IQVynDocument* document;
    LONG start, end;
    bool sections;
  };
  std::vector<Call> calls;

 private:
  HRESULT record(const char16_t* kind, IQVynDocument* d, IDispatch* range, IUnknown* sections, IDispatch** out) {
    Call call{kind, d, -1, -1, sections != nullptr};
    if (range != nullptr) {
      static_cast<::Range*>(range)->get_Start(&call.start);
      static_cast<::Range*>(range)->get_End(&call.end);
    }
    calls.push_back(call);
    *out = range;
    if (range != nullptr) range->AddRef();
    return S_OK;
  }
};

TEST_F(DocumentMembers, NotesComeFromTheNotesComponentOverTheWholeText) {
  NotesService service;
  app.serviceSlots = &service;
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  QVynDocument* d = implOf(face.get());
  ASSERT_EQ(d->stream->ReplaceText(0, 0, u"Some text", 9, nullptr), S_OK);
  platform::ComPtr<IDispatch> whole;
  ASSERT_EQ(face->Range(longValue(-1), longValue(-1), whole.put()), S_OK);
  LONG wholeStart = -1, wholeEnd = -1;
  static_cast<::Range*>(whole.get())->get_Start(&wholeStart);
  static_cast<::Range*>(whole.get())->get_End(&wholeEnd);

  platform::ComPtr<IDispatch> footnotes, endnotes;
  EXPECT_EQ(face->get_Footnotes(footnotes.put()), S_OK);
  EXPECT_EQ(face->get_Endnotes(endnotes.put()), S_OK);
  EXPECT_NE(footnotes.get(), nullptr);
  EXPECT_NE(endnotes.get(), nullptr);
  ASSERT_EQ(service.calls.size(), 2u);
  const char16_t* kinds[] = {u"footnotes", u"endnotes"};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(service.calls[i].kind, kinds[i]);
    EXPECT_EQ(service.calls[i].document, d->document());
    EXPECT_EQ(service.calls[i].start, wholeStart);
    EXPECT_EQ(service.calls[i].end, wholeEnd);
    EXPECT_TRUE(service.calls[i].sections) << "the range's section source goes with it";
  }
  footnotes.reset();
  endnotes.reset();
  VARIANT no = longValue(0);
  face->Close(no, VARIANT{}, VARIANT{});
  app.serviceSlots = nullptr;
}

TEST_F(DocumentMembers, WithoutTheNotesComponentThereAreNoNotes) {
  platform::ComPtr<_Document> face = added();
  ASSERT_TRUE(face);
  for (bool end : {false, true}) {
    platform::ComPtr<IDispatch> notes;
    EXPECT_EQ(end ? face->get_Endnotes(notes.put()) : face->get_Footnotes(notes.put()), S_FALSE);
    EXPECT_EQ(notes.get(), nullptr);
  }
  EXPECT_EQ(face->get_Footnotes(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace doctest
