#pragma once

// A document for the import tests: the story tests' document (text stream,
// stories, sections, style sheet) with an import register made through the
// library's export and a settings set that keeps what it is given; scripted
// element streams; recording component readers.

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "office/option_store.h"
#include "platform/com/bstr.h"
#include "transfer/word_import.h"
#include "writer/core/stories/tests/story_host.h"
#include "writer/transfer/frame/attr_list.h"
#include "writer/transfer/import/main_reader.h"

namespace importtest {

// Keeps plain values and counted strings (with a reference) by id.
class RecordingSettings final : public IQAttributeSet {
 public:
  ~RecordingSettings();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override;
  HRESULT STDMETHODCALLTYPE SetValue(DWORD id, ULONG_PTR value) override;
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }

  std::map<DWORD, ULONG_PTR> values;
};

class ImportHost : public storytest::StoryHost {
 public:
  ImportHost();
  ~ImportHost();
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override;

  // The register (made on first use, as the document does) and a target.
  IQImportRegister* importRegister();
  IQImportTarget* target();
  IQAcceptor* acceptor();
  // The main reader in slot 0 of the register (the register keeps it),
  // attached to the target.
  vynimport::QMainReader* mainReader();

  // The span of a story (without its end mark) and its text.
  TxSpan story(LONG index);
  std::u16string storyText(LONG index);
  // The paragraph or character bag in force at a position, with a reference.
  QAttrBag* propsAt(GCP at, DWORD kind);

  RecordingSettings settings;

 private:
  IQImportRegister* m_register = nullptr;
  IQImportTarget* m_target = nullptr;
  IQAcceptor* m_acceptor = nullptr;
};

// An attribute list built in place: numbers, texts and nested lists.
struct Attr;
using AttrValueOf = std::variant<LONG, std::u16string, std::vector<Attr>>;
struct Attr {
  DWORD id;
  AttrValueOf value;
};
inline Attr num(DWORD id, LONG value) { return Attr{id, AttrValueOf(std::in_place_index<0>, value)}; }
inline Attr str(DWORD id, const std::u16string& value) { return Attr{id, AttrValueOf(std::in_place_index<1>, value)}; }
inline Attr group(DWORD id, std::vector<Attr> items) {
  return Attr{id, AttrValueOf(std::in_place_index<2>, std::move(items))};
}
using Attrs = std::vector<Attr>;
// A new list with one reference.
QPlainAttrList* makeList(const std::vector<Attr>& attributes);

// Drives an acceptor as a source does.
class Script {
 public:
  explicit Script(IQAcceptor* acceptor) : m_acceptor(acceptor) {}
  // BeginElement, then SetAttributes when attributes are given.
  HRESULT begin(DWORD id, const std::vector<Attr>* attributes = nullptr);
  HRESULT begin(DWORD id, const std::vector<Attr>& attributes) { return begin(id, &attributes); }
  HRESULT text(const std::u16string& text);
  HRESULT end(DWORD id);
  // begin, one text value, end.
  HRESULT span(const std::u16string& text, const std::vector<Attr>* attributes = nullptr);
  HRESULT span(const std::u16string& text, const std::vector<Attr>& attributes) { return span(text, &attributes); }

 private:
  IQAcceptor* m_acceptor;
};

// A handler that records what reaches it as lines ("B 12", "V text", "E 12").
class RecordingHandler final : public IQElementHandler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOTIMPL;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Begin(DWORD id, IQAttrList* attributes) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE End(DWORD id) override;
  HRESULT STDMETHODCALLTYPE GetChild(DWORD id, IQElementHandler** child) override;

  std::vector<std::string> lines;
};

// A component reader: answers its handler for the ids it is given and
// records every call.
class RecordingReader final : public IQImportReader {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Attach(ImportContext* context) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG flags) override;
  IQElementHandler* STDMETHODCALLTYPE GetElementHandler(DWORD id) override;
  HRESULT STDMETHODCALLTYPE QueryService(REFIID, void** object) override;
  HRESULT STDMETHODCALLTYPE EndDocument() override;

  std::vector<DWORD> answers;  // ids it hands its handler out for
  RecordingHandler handler;
  std::vector<std::string> calls;
  ImportContext* context = nullptr;
  LONG refs = 1;
};

// A whole-document transfer held open inside the document and body
// elements; finish() ends them and the import.
class OpenTransfer : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { finish(); }
  void finish();
  LONG written() { return context->stories[0].writePosition; }
  StoryContext& story() { return context->contexts[0]; }

  ImportHost host;
  IQImportTarget* target = nullptr;
  ImportContext* context = nullptr;
  vynimport::QMainReader* reader = nullptr;  // slot 0 of the host's register
  Script s{host.acceptor()};
  bool done = false;
};

// Test bags of the word processor's sets.
QAttrBag* charBag();
QAttrBag* paraBag();
QAttrBag* sectBag();
// A value held by the bag itself (not inherited); 0xDEAD when absent.
AttrValue own(QAttrBag* bag, DWORD id);
inline constexpr AttrValue kAbsent = 0xDEAD;

}  // namespace importtest
