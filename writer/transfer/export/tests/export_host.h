#pragma once

// A document for the export source tests: the story tests' document (text
// stream, stories, sections, style sheet) with an export register, built-in
// document properties, a small font table and the list template service,
// and an acceptor that records the element stream as text lines.

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "office/font_table.h"
#include "transfer/word_export.h"
#include "writer/core/stories/tests/story_host.h"
#include "writer/lists.h"

namespace exporttest {

// Two fonts: "Alpha" and "Beta" (alternate name "B2").
class FakeFontTable final : public IQFontTable {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetFontCount(LONG* count) override {
    *count = 2;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindFont(const FontDescription*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontInfo(LONG index, FontDescription* font) override;
  HRESULT STDMETHODCALLTYPE GetGraphicsFont(const FontRequest*, QGpFont**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontMetrics(const FontRequest*, FontMetrics*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontFace(LONG, LONG, FontFaceRecord**) override { return E_NOTIMPL; }
};

// Document settings: each value is its id's low byte, the two rule texts
// "([" and ")]".
class FakeSettings final : public IQAttributeSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override {
    if (id == 0xF002001A) return reinterpret_cast<ULONG_PTR>(u"([");
    if (id == 0xF002001B) return reinterpret_cast<ULONG_PTR>(u")]");
    return id & 0xFF;
  }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }
};

// A component writer whose Attach runs a registration and which records
// every call it gets as a line in the acceptor it writes to ("W n gcp,ccp").
class FakeWriter final : public IQExportWriter, public IQExportElementWriter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Attach(DWORD flags, IQExportContext* context) override;
  HRESULT STDMETHODCALLTYPE SetRanges(ULONG count, const QExportSpan* spans) override;
  HRESULT STDMETHODCALLTYPE Write(ULONG count, const QExportSpan* spans, IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Detach() override;
  // The element writer's face.
  HRESULT STDMETHODCALLTYPE Write(IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }

  std::string name = "w";
  std::function<void(IQExportContext*)> onAttach;
  std::function<void(IQExportContext*, IQAcceptor*)> onWrite;  // run during Write, context still attached
  HRESULT answer = S_OK;
  IQExportContext* context = nullptr;
  std::vector<std::string> calls;
  LONG refs = 1;
};

// The change hub the list template service listens on.
class QuietHub final : public IQVynDocEventHub {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FireReplace(GCP, GCP, LONG, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(DWORD, void*, IQTextChangeListener*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL) override { return S_OK; }
};

class ExportHost : public storytest::StoryHost {
 public:
  ExportHost();
  ~ExportHost();
  HRESULT STDMETHODCALLTYPE QueryDocumentService(REFIID iid, void** service) override;

  // A paragraph of text ending in a paragraph mark, at the position.
  void paragraph(GCP at, const std::u16string& text, QAttrBag* papx = nullptr);
  void special(GCP at, WCHAR code);
  // The main story's span (without its end mark).
  TxSpan mainStory();

  IQExportRegister* exportRegister = nullptr;
  IUnknown* properties = nullptr;
  IQVynListTemplates* lists = nullptr;
  FakeFontTable fonts;
  QuietHub changes;
  FakeSettings settings;
  bool withSettings = false;
  bool withFonts = true;
  // A component writer that lives as long as the document (the register
  // holds it until the document goes).
  FakeWriter& writer();
  std::deque<FakeWriter> writers;
};

// Records the stream: "BD 0", "B 1010003", "A {2=0;3='x';...}", "V 'text'",
// "E 1010003", "ED 0". Begins of ids in refuse are refused with E_FAIL.
class RecordingAcceptor final : public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG reserved) override;
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override;

  // Every line; the lines between the begin and end of the first element
  // with the id (not included); the begins at one depth below that element.
  std::vector<std::string> lines;
  std::vector<std::string> inside(DWORD id) const;
  std::vector<std::string> children(DWORD id) const;
  std::string joined() const;
  std::set<DWORD> refuse;

  static std::string dump(IQAttrList* list);
  static std::string hex(DWORD id);
};

IQExportElementWriter* elementFace(FakeWriter& writer);

}  // namespace exporttest
