#pragma once

// Doubles of the layout library's services for tests of the text line engine
// and of whatever builds on it: a render host serving registered services, a
// render iterator over a UTF-16 buffer with a property set per range, a
// fixed-advance run measurer, a paragraph interpreter with a tab grid and a
// line-height service without a grid.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "text/lines.h"

namespace textkit {

// Objects made by the kit that are still alive (all kinds together).
extern long g_liveKitObjects;

// Reference counting and QueryInterface for one interface.
template <typename Interface>
class KitObject : public Interface {
 public:
  explicit KitObject(const IID& iid) : m_iid(iid) { ++g_liveKitObjects; }
  virtual ~KitObject() { --g_liveKitObjects; }
  KitObject(const KitObject&) = delete;
  KitObject& operator=(const KitObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == m_iid || iid == IID_IUnknown) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG STDMETHODCALLTYPE Release() override {
    long count = --m_count;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }
  long RefCount() const { return m_count; }

 private:
  IID m_iid;
  long m_count = 1;
};

// A render host: services by interface id; Clone makes a child that serves the
// parent's services, the given flow site and render iterator, and a paragraph
// interpreter of its own.
class RenderHost final : public KitObject<IQRenderHost> {
 public:
  RenderHost();
  HRESULT STDMETHODCALLTYPE QueryService(REFIID id, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE RegisterService(REFIID id, IUnknown* service) override;
  HRESULT STDMETHODCALLTYPE Clone(IUnknown* flowSite, IQRenderIterator* iterator, IQRenderHost** out) override;

  IUnknown* Peek(REFIID id) const;  // no reference
  // The last child made by Clone (not counted), and the interpreter it made.
  RenderHost* lastChild = nullptr;
  IUnknown* lastChildOwnInterpreter = nullptr;
  HRESULT cloneResult = S_OK;  // a failure here makes Clone fail

 private:
  ~RenderHost() override;
  std::vector<std::pair<IID, IUnknown*>> m_services;
};

// A render iterator over a UTF-16 buffer. Ranges give each stretch its
// character property set; paragraph ends (13) end what one fetch delivers.
class RenderIterator final : public KitObject<IQRenderIterator> {
 public:
  struct Range {
    LONG start;
    LONG count;
    QAttrBag* bag;  // one reference held
  };
  RenderIterator(std::u16string text, LONG flowStart = 0);

  // Attributes of the characters from start on (until the next range).
  void SetCharacterBag(LONG start, QAttrBag* bag);
  // Properties of every paragraph without its own.
  void SetParagraphBag(QAttrBag* bag);
  // Edits the text: removes `removed` characters at `at` (relative to the
  // flow start) and puts `inserted` there.
  void ReplaceText(LONG at, LONG removed, const std::u16string& inserted) {
    m_text.replace(static_cast<size_t>(at), static_cast<size_t>(removed), inserted);
  }
  // Properties of the paragraphs from `start` on (until the next such start).
  void SetParagraphBagFrom(LONG start, QAttrBag* bag);

  HRESULT STDMETHODCALLTYPE FetchParagraph(IQContentSink* sink) override;
  HRESULT STDMETHODCALLTYPE GetParagraphProperties(QAttrBag** out, int which) override;
  HRESULT STDMETHODCALLTYPE Seek(int position) override;
  HRESULT STDMETHODCALLTYPE GetRange(int range[2]) override;
  HRESULT STDMETHODCALLTYPE CreateSubIterator(int, int, int, IQRenderIterator** out) override;
  HRESULT STDMETHODCALLTYPE SetParaFilterList(IUnknown* list) override;
  HRESULT STDMETHODCALLTYPE Reset(int, int, int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PlaceListNumber(void*, QAttrBag*) override { return 1; }

  std::vector<LONG> seeks;        // absolute positions asked for
  std::vector<IUnknown*> filterLists;  // what SetParaFilterList received
  int fetches = 0;
  int paragraphQueries = 0;
  LONG position = 0;  // relative to the flow start

 private:
  ~RenderIterator() override;
  std::u16string m_text;
  LONG m_flowStart;
  std::vector<std::pair<LONG, QAttrBag*>> m_bags;
  std::vector<std::pair<LONG, QAttrBag*>> m_paragraphBags;
  QAttrBag* m_paragraph = nullptr;
};

// Measures 200 twips per ASCII character and 400 per other character.
class FixedAdvanceMeasurer final : public KitObject<IQRunAdjuster> {
 public:
  FixedAdvanceMeasurer() : KitObject(IID_IQRunAdjuster) {}
  static constexpr int kAscii = 200;
  static constexpr int kWide = 400;
  HRESULT STDMETHODCALLTYPE SetSection(QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MeasureRun(LayoutRun* run, const ParagraphFormat* paragraph) override;
  HRESULT STDMETHODCALLTYPE GetObjectExtents(QAttrBag*, IUnknown*, int* above, int* below,
                                             const ParagraphFormat*) override;
  HRESULT STDMETHODCALLTYPE AdjustRun(LayoutRun* previous, LayoutRun* run, LayoutRun* next,
                                      const ParagraphFormat*) override;

  int measured = 0;
  // (previous, run, next) kinds of each adjustment; -1 for none.
  std::vector<std::vector<LONG>> adjustments;
};

// A paragraph interpreter with tab stops every `grid` twips (left aligned).
class PapxInterpreter final : public KitObject<IQPapxInterpreter> {
 public:
  explicit PapxInterpreter(LONG grid = 720) : KitObject(IID_IQPapxInterpreter), m_grid(grid) {}
  HRESULT STDMETHODCALLTYPE SetParagraph(QAttrBag* bag) override;
  HRESULT STDMETHODCALLTYPE GetParagraphLayout(ParagraphFormat* out) override;
  HRESULT STDMETHODCALLTYPE GetTabStop(const ParagraphFormat*, int position, int, TabStop* out,
                                       int* usedDefault) override;
  int paragraphsSet = 0;

 private:
  ~PapxInterpreter() override;
  LONG m_grid;
  QAttrBag* m_bag = nullptr;
};

// Line heights without a document grid: the natural height is the height.
class PlainDocGrid final : public KitObject<IQDocGrid> {
 public:
  PlainDocGrid() : KitObject(IID_IQDocGrid) {}
  HRESULT STDMETHODCALLTYPE SetProperties(int, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCharCellMargins(int, int* before, int* after) override;
  HRESULT STDMETHODCALLTYPE SnapToCharGrid(int width, int offset, int* w, int* o) override;
  HRESULT STDMETHODCALLTYPE GetLineHeight(int, int natural, int* height, int* again) override;
  HRESULT STDMETHODCALLTYPE GetLineSpacingKind(unsigned, int* kind) override;
  HRESULT STDMETHODCALLTYPE GetParagraphGeometry(QAttrBag*, QAttrBag*, ParagraphFormat*, int) override;
  HRESULT STDMETHODCALLTYPE GetLineHeightEx(int single, int a, int d, int a2, int d2, int* height,
                                            int* again) override;
};

// A flow site recording the requests it passes to the column factory.
class RecordingFlowSite final : public KitObject<IQFlowSite> {
 public:
  RecordingFlowSite() : KitObject(IID_IQFlowSite) {}
  HRESULT STDMETHODCALLTYPE SetColumnFactory(IQColumnFactory* factory) override;
  HRESULT STDMETHODCALLTYPE GetColumn(LONG position, StreamPage* page, LinePainter** out) override;
  HRESULT STDMETHODCALLTYPE OnBreak(LONG, void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnProgress(void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCharProperties(LONG, QAttrBag** out) override;
  HRESULT STDMETHODCALLTYPE SetColumnsUsed(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnColumnChanged(LinePainter*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RepaintVisiblePages() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetColumnSource(LinePainter*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetExistingColumnBox(LONG, LinePainter*, LONG, ColumnBox*) override { return S_FALSE; }

  ColumnBox box{};  // handed to the factory; width and height may be set by tests
  std::vector<LONG> positions;

 private:
  ~RecordingFlowSite() override;
  IQColumnFactory* m_factory = nullptr;
};

// A core drawer recording its calls: "begin x y", "line", "end".
class RecordingCoreDrawer final : public KitObject<IQCoreDrawer> {
 public:
  RecordingCoreDrawer() : KitObject(IID_IQCoreDrawer) {}
  HRESULT STDMETHODCALLTYPE BeginColumn(void*, LONG x, LONG y, const void* record) override {
    calls.push_back("begin " + std::to_string(x) + " " + std::to_string(y));
    columnRecords.push_back(record);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawLine(void*, const void* record) override {
    calls.push_back("line");
    lineRecords.push_back(record);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndColumn(void*) override {
    calls.push_back("end");
    return S_OK;
  }
  std::vector<std::string> calls;
  std::vector<const void*> columnRecords;
  std::vector<const void*> lineRecords;
};

// A bag type for tests: a character or paragraph set with values by index.
QAttrBag* MakeBag(std::initializer_list<std::pair<DWORD, AttrValue>> values);

}  // namespace textkit
