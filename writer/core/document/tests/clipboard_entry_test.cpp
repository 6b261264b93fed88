// The document's clipboard entry points: copies prepare the export source
// with the spans and hand it to the clipboard transfer; pastes begin the
// import target at the position and run the clipboard's content into it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "writer/core/document/filters_service.h"
#include "writer/core/document/tests/document_host.h"
#include "writer/core/document/tests/text_attribute_list.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/tests/core_test_support.h"

using namespace vyn::document;

namespace doctest {
namespace {

// Takes the text of the document element it is told.
class TextCollector final : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
    *o = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    TextAttributeList::textOf(list, &text);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }
  std::u16string text;
};

// Two clipboards holding a text each; copies take the source's text, pastes
// send the held text as one document element.
class FakeClipboard final : public ClipboardTransfer {
 public:
  HRESULT CopyToClipboard(DWORD kind, IQSource* source) override { return copy("copy", kind, source, &system); }
  HRESULT CopyToPrivateClipboard(DWORD kind, IQSource* source) override {
    return copy("copy-private", kind, source, &privateText);
  }
  HRESULT PasteFromClipboard(IQAcceptor* acceptor) override { return paste("paste", system, acceptor); }
  HRESULT PasteFromPrivateClipboard(IQAcceptor* acceptor) override {
    return paste("paste-private", privateText, acceptor);
  }
  HRESULT CreateClipboardDataObject(DWORD kind, IQSource* source, IUnknown** dataObject) override {
    std::u16string dragged;
    HRESULT hr = copy("drag", kind, source, &dragged);
    if (FAILED(hr)) return hr;
    *dataObject = &dropped;
    return S_OK;
  }
  HRESULT PasteFromDataObject(IQAcceptor* acceptor, IUnknown* dataObject) override {
    calls.push_back(dataObject == &dropped ? "paste-dropped" : "paste-other");
    return paste(nullptr, u"dropped", acceptor);
  }

  // A data object that counts nothing: the fake's own.
  struct Dropped final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** o) override {
      *o = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
  } dropped;
  std::vector<std::string> calls;
  std::u16string system, privateText;
  HRESULT answer = S_OK;

 private:
  HRESULT copy(const char* what, DWORD kind, IQSource* source, std::u16string* into) {
    calls.push_back(std::string(what) + " " + std::to_string(kind));
    if (FAILED(answer)) return answer;
    TextCollector collector;
    HRESULT hr = source->Transfer(&collector);
    if (SUCCEEDED(hr)) *into = collector.text;
    return hr;
  }
  HRESULT paste(const char* what, const std::u16string& text, IQAcceptor* acceptor) {
    if (what != nullptr) calls.push_back(what);
    if (FAILED(answer)) return answer;
    TextAttributeList list(text);
    acceptor->BeginElement(QELEMENT_DOCUMENT);
    HRESULT hr = acceptor->SetAttributes(&list);
    acceptor->EndElement(QELEMENT_DOCUMENT);
    return hr;
  }
};

class ClipboardEntryTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_EQ(init(), S_OK);
    applicationFiltersService().setClipboardTransfer(&clipboard);
    ASSERT_EQ(doc->stream->ReplaceText(0, 0, u"alpha beta", 10, nullptr), S_OK);
    docIoState()->exportAnswer = S_OK;
  }
  void TearDown() override {
    applicationFiltersService().setClipboardTransfer(nullptr);
    DocumentTest::TearDown();
  }
  std::u16string text(GCP gcp, CCP ccp) {
    TxSpan span{gcp, ccp};
    IQTextReader* reader = nullptr;
    if (FAILED(doc->stream->CreateReader(&span, &reader)) || reader == nullptr) return u"?";
    std::u16string out(static_cast<size_t>(ccp), u'\0');
    LONG copied = 0;
    reader->Seek(gcp);
    reader->ReadText(out.data(), ccp, &copied);
    reader->Release();
    out.resize(static_cast<size_t>(copied));
    return out;
  }
  vyntest::ScopedHome home;
  FakeClipboard clipboard;
};

TEST_F(ClipboardEntryTest, CopiesHandTheSpansTextToTheChosenClipboard) {
  DocIoState* state = docIoState();
  const LONG resets = state->exportResets;
  ASSERT_EQ(doc->core()->ExportSpan(6, 4, nullptr, FALSE), S_OK);
  EXPECT_EQ(clipboard.system, u"beta");
  ASSERT_EQ(doc->core()->ExportSpan(0, 5, nullptr, TRUE), S_OK);
  EXPECT_EQ(clipboard.privateText, u"alpha");
  const TxSpan two[] = {{0, 6}, {6, 4}};
  ASSERT_EQ(doc->core()->ExportSpans(two, 2, nullptr, FALSE), S_OK);
  EXPECT_EQ(clipboard.system, u"alpha beta");
  EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"copy 4", "copy-private 4", "copy 4"}))
      << "document copies use the stream medium kind";
  EXPECT_EQ(state->exportResets, resets + 3) << "the export source is reset after every copy";
  EXPECT_EQ(doc->core()->ExportSpans(nullptr, 1, nullptr, FALSE), E_INVALIDARG);
}

TEST_F(ClipboardEntryTest, PastesInsertAtThePosition) {
  DocIoState* state = docIoState();
  const LONG ends = state->importEnds;
  clipboard.system = u"[sys]";
  clipboard.privateText = u"[own]";
  ASSERT_EQ(doc->core()->ImportAtPosition(5, nullptr, FALSE), S_OK);
  EXPECT_EQ(state->lastBeginFlags, 0x1000000u);
  EXPECT_EQ(state->lastBeginPosition, 5);
  EXPECT_EQ(text(0, 15), u"alpha[sys] beta");
  ASSERT_EQ(doc->core()->ImportAtPosition(0, nullptr, TRUE), S_OK);
  EXPECT_EQ(text(0, 20), u"[own]alpha[sys] beta");
  ASSERT_EQ(doc->core()->ImportAtPosition(5, &clipboard.dropped, FALSE), S_OK);
  EXPECT_EQ(state->lastBeginFlags, 0x4000000u) << "a dropped data object";
  EXPECT_EQ(text(0, 12), u"[own]dropped");
  EXPECT_EQ(clipboard.calls, (std::vector<std::string>{"paste", "paste-private", "paste-dropped"}));
  EXPECT_EQ(state->importEnds, ends + 3);
  EXPECT_EQ(doc->core()->ImportAtPosition(-1, nullptr, FALSE), E_INVALIDARG);
}

TEST_F(ClipboardEntryTest, FailuresPassThroughAndTheSourceAndTargetAreEnded) {
  DocIoState* state = docIoState();
  const LONG resets = state->exportResets, ends = state->importEnds;
  clipboard.answer = E_ACCESSDENIED;
  const QExportSpan span{0, 5};
  const QExportSpanGroup group{1, &span};
  EXPECT_EQ(doc->filterIo.ExportThroughIo(&group, 1), E_ACCESSDENIED);
  EXPECT_EQ(doc->filterIo.ImportThroughIo(0), E_ACCESSDENIED);
  IUnknown* dragged = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(doc->filterIo.CreateDragDataObject(&dragged, &group, 1), E_ACCESSDENIED);
  EXPECT_EQ(dragged, nullptr);
  EXPECT_EQ(state->exportResets, resets + 2);
  EXPECT_EQ(state->importEnds, ends + 1);
  EXPECT_EQ(text(0, 10), u"alpha beta") << "a failed paste leaves the text";

  clipboard.answer = S_OK;
  ASSERT_EQ(doc->filterIo.CreateDragDataObject(&dragged, &group, 1), S_OK);
  EXPECT_EQ(dragged, &clipboard.dropped);

  // Without a clipboard transfer nothing is copied or pasted.
  applicationFiltersService().setClipboardTransfer(nullptr);
  EXPECT_EQ(doc->filterIo.ExportToPrivateClipboard(&group, 1), E_NOTIMPL);
  EXPECT_EQ(doc->filterIo.ImportFromPrivateClipboard(0), E_NOTIMPL);
  QAttrBag* characters = nullptr;
  QAttrBag* paragraphs = nullptr;
  EXPECT_EQ(doc->filterIo.ImportToPrivateRange(&characters, &paragraphs), E_NOTIMPL);
}

TEST_F(ClipboardEntryTest, AFormattingPasteBeginsTheTargetForFormattingOnly) {
  QAttrBag* characters = reinterpret_cast<QAttrBag*>(1);
  QAttrBag* paragraphs = reinterpret_cast<QAttrBag*>(1);
  ASSERT_EQ(doc->filterIo.ImportToPrivateRange(&characters, &paragraphs), S_OK);
  EXPECT_EQ(docIoState()->lastBeginFlags, 0x2000000u);
  EXPECT_EQ(docIoState()->lastBeginPosition, -1);
  EXPECT_EQ(characters, nullptr) << "the double fills in nothing";
  EXPECT_EQ(paragraphs, nullptr);
  EXPECT_EQ(doc->filterIo.ImportToPrivateRange(nullptr, &paragraphs), E_POINTER);
  const QExportFormatting pair{nullptr, nullptr};
  EXPECT_EQ(doc->filterIo.ExportValueToPrivateClipboard(&pair), S_OK);
  EXPECT_EQ(clipboard.calls.back(), "copy-private 4");
  EXPECT_EQ(doc->filterIo.ExportValueToPrivateClipboard(nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace doctest
