// Placing a paragraph's list number into the first line of the paragraph.

#include "writer/layout/list_number_placement.h"

#include <atomic>
#include <string>

#include "foundation/global_mem_blob.h"
#include "text/lines.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/layout_object.h"
#include "writer/layout/picture_bullet.h"

namespace vynlayout {
namespace {

std::atomic<NumberPageFactory> g_pageFactory{nullptr};

class ListNumber final : public LayoutObject<IQListNumber, IID_IQListNumber> {
 public:
  ListNumber(const ListLevelRecord* level, QAttrBag* numberBag, QAttrBag* paragraphBag, const WCHAR* text)
      : m_level(level), m_numberBag(numberBag), m_paragraphBag(paragraphBag) {
    if (m_numberBag) m_numberBag->AddRef();
    if (m_paragraphBag) m_paragraphBag->AddRef();
    if (text) {
      m_text.assign(text);
      m_hasText = true;
    }
  }
  ~ListNumber() override {
    if (m_numberBag) m_numberBag->Release();
    if (m_paragraphBag) m_paragraphBag->Release();
  }

  HRESULT STDMETHODCALLTYPE Place(ListNumberContext* context) override {
    if (!context || !m_level || !m_numberBag) return E_POINTER;
    if (!m_level->pictureBullet && !m_hasText) return E_FAIL;
    if (!context->sink) return E_INVALIDARG;
    Held<IQLineObjectSink> sink;
    HRESULT hr = context->sink->QueryInterface(IID_IQLineObjectSink, reinterpret_cast<void**>(sink.put()));
    if (FAILED(hr) || !sink.p) return FAILED(hr) ? hr : E_NOINTERFACE;
    Held<QAttrBag> insertBag;
    hr = numberBagWithoutUnderline(m_numberBag, insertBag.put());
    if (FAILED(hr)) return hr;
    const WCHAR follower = followerCharacter(m_level->follower);
    if (m_level->pictureBullet) return placePicture(sink.p, insertBag.p, follower);
    return placeText(context, sink.p, insertBag.p, follower);
  }

 private:
  HRESULT placePicture(IQLineObjectSink* sink, QAttrBag* insertBag, WCHAR follower) {
    Held<IQGlobalMemBlob> blob;
    m_level->pictureBullet->QueryInterface(IID_IQGlobalMemBlob, reinterpret_cast<void**>(blob.put()));
    Held<IQInlineObject> bullet;
    HRESULT hr = createPictureBullet(blob.p, readLong(m_numberBag, kChpSize), bullet.put());
    if (FAILED(hr)) return hr;
    int extent[4] = {0, 0, 0, 0};
    bullet.p->GetExtent(extent);
    return sink->InsertObject(insertBag, bullet.p, extent[3], follower);
  }

  HRESULT placeText(ListNumberContext* context, IQLineObjectSink* sink, QAttrBag* insertBag, WCHAR follower) {
    if (!m_paragraphBag) return E_INVALIDARG;
    const NumberPageFactory factory = g_pageFactory.load();
    if (!factory) return E_NOTIMPL;
    if (!context->host) return E_INVALIDARG;
    Held<QAttrBag> numberParagraph;
    HRESULT hr = numberParagraphBag(m_paragraphBag, numberParagraph.put());
    if (FAILED(hr)) return hr;
    Held<IQTextReader> source;
    hr = _TxCreateSimpleReadIterator(m_text.data(), static_cast<unsigned>(m_text.size()), m_numberBag,
                                     numberParagraph.p, source.put());
    if (FAILED(hr)) return hr;
    Held<IQRenderHost> child;
    hr = context->host->Clone(nullptr, nullptr, child.put());
    if (FAILED(hr)) return hr;
    // The width a number may take is the line's; the line being built does
    // not tell it yet, so the number is laid out without a limit.
    constexpr LONG kLayoutWidth = 0;
    std::unique_ptr<NumberPage> page;
    hr = factory(source.p, child.p, kLayoutWidth, &page);
    if (FAILED(hr)) return hr;
    Held<IQInlineObject> object;
    LONG height = 0;
    if (page && page->lineCount() > 0) {
      height = page->firstLineBaseline();
      hr = createTextNumberObject(std::move(page), m_level->alignment, m_paragraphBag, kLayoutWidth, object.put());
      if (FAILED(hr)) return hr;
    }
    return sink->InsertObject(insertBag, object.p, height, follower);
  }

  const ListLevelRecord* m_level;
  QAttrBag* m_numberBag;
  QAttrBag* m_paragraphBag;
  std::u16string m_text;
  bool m_hasText = false;
};

}  // namespace

NumberPageFactory setNumberPageFactory(NumberPageFactory factory) { return g_pageFactory.exchange(factory); }

HRESULT createListNumber(const ListLevelRecord* level, QAttrBag* numberBag, QAttrBag* paragraphBag,
                         const WCHAR* text, IQListNumber** out) {
  return createObject<ListNumber>(out, level, numberBag, paragraphBag, text);
}

HRESULT placeListNumber(IQTextReader* cursor, QAttrBag* paragraphBag, LONG paragraphEnd,
                        ListNumberContext* context) {
  if (!cursor || !context) return E_POINTER;
  auto* list = reinterpret_cast<IUnknown*>(readAttr(paragraphBag, VYN_PAP_LIST_TEMPLATE));
  if (!list) return 1;
  Held<IQVynListTemplate> numbering;
  HRESULT hr = list->QueryInterface(IID_IQVynListTemplate, reinterpret_cast<void**>(numbering.put()));
  if (FAILED(hr) || !numbering.p) return FAILED(hr) ? hr : E_NOINTERFACE;
  const LONG mark = paragraphEnd - 1;
  ListNumberInfo info{};
  hr = numbering.p->GetEntryNumber(mark, &info);
  if (hr != S_OK) return FAILED(hr) ? hr : 1;
  if (info.level < 0 || info.level >= kListLevelCount || !info.levels) return E_FAIL;
  const ListLevelRecord& level = info.levels[info.level];

  // The paragraph mark's formatting, read by a clone so the cursor stays.
  Held<IQTextReader> reader;
  hr = cursor->Clone(reader.put());
  if (SUCCEEDED(hr)) hr = reader.p->Seek(mark);
  Held<QAttrBag> markBag;
  if (SUCCEEDED(hr)) hr = reader.p->GetProps(markBag.put(), TX_READ_RUN, TRUE);
  if (FAILED(hr)) return hr;
  if (!markBag.p && !level.charBag) return E_FAIL;  // no table to make an empty bag over
  Held<QAttrBag> numberBag;
  hr = buildNumberCharBag(markBag.p, level.charBag, nullptr, numberBag.put());
  if (FAILED(hr)) return hr;

  unsigned counters[kListLevelCount];
  for (int i = 0; i < kListLevelCount; ++i) counters[i] = static_cast<unsigned>(info.counters[i]);
  BSTR text = nullptr;
  hr = BuildListNumberText(info.levels, kListLevelCount, counters, static_cast<unsigned>(info.level), &text);
  if (FAILED(hr)) return hr;
  Held<IQListNumber> number;
  hr = createListNumber(&level, numberBag.p, paragraphBag, text, number.put());
  SysFreeString(text);
  if (FAILED(hr)) return hr;
  return number.p->Place(context);
}

}  // namespace vynlayout
