// QApiListParagraphs: the listed paragraphs inside some ranges, rebuilt from
// the text at every Count and Item so that they follow the document. Each
// paragraph is handed out as a Range over its span (mark included).

#include <vector>

#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/lists/list_walk.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

TypeInfoHolder g_listParagraphsType{&IID_ListParagraphs};

class QApiListParagraphs final : public ApiObject<ListParagraphs> {
 public:
  QApiListParagraphs(IDispatch* parent, IQVynApplication* application, IQVynDocument* document)
      : ApiObject(g_listParagraphsType, parent, application, document, nullptr), m_document(document) {
    m_document->AddRef();
  }
  ~QApiListParagraphs() override {
    clear();
    for (IDispatch* range : m_ranges) range->Release();
    m_document->Release();
  }

  void addRange(IDispatch* range) {
    range->AddRef();
    m_ranges.push_back(range);
  }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    HRESULT hr = rebuild();
    if (FAILED(hr)) return hr;
    *count = static_cast<LONG>(m_paragraphs.size());
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, IDispatch** paragraph) override {
    if (paragraph == nullptr) return E_INVALIDARG;
    *paragraph = nullptr;
    HRESULT hr = rebuild();
    if (FAILED(hr)) return hr;
    if (index >= 1 && index <= static_cast<LONG>(m_paragraphs.size())) {
      *paragraph = m_paragraphs[static_cast<size_t>(index - 1)];
      (*paragraph)->AddRef();
      return S_OK;
    }
    return hr;
  }

 private:
  void clear() {
    for (IDispatch* paragraph : m_paragraphs) paragraph->Release();
    m_paragraphs.clear();
  }
  HRESULT rebuild() {
    clear();
    for (IDispatch* range : m_ranges) {
      TxSpan span{};
      if (FAILED(rangeSpan(range, &span))) continue;
      ParagraphSnapshot paragraphs;
      HRESULT hr = paragraphs.take(m_document, span);
      if (hr == E_ACCESSDENIED) return S_OK;
      if (FAILED(hr)) return hr;
      for (const WalkedParagraph& p : paragraphs.items()) {
        if (p.list == nullptr) continue;
        Range* made = nullptr;
        if (SUCCEEDED(CreateApiRange(static_cast<ListParagraphs*>(this), application(), m_document, p.span.gcp,
                                     p.span.gcp + p.span.ccp, &made)) &&
            made != nullptr) {
          m_paragraphs.push_back(made);
        }
      }
    }
    return S_OK;
  }

  IQVynDocument* m_document;
  std::vector<IDispatch*> m_ranges;
  std::vector<IDispatch*> m_paragraphs;
};

platform::TypeDesc listParagraphsType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListParagraphs;
  type.name = u"ListParagraphs";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&ListParagraphs::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                            FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&ListParagraphs::get_Count>(u"Count", 2),
      platform::method<&ListParagraphs::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

const TypeRegistration g_registerListParagraphs(&listParagraphsType);

}  // namespace

HRESULT CreateApiListParagraphs(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                LONG count, IDispatch* const* ranges, IDispatch** paragraphs) {
  if (paragraphs == nullptr) return E_INVALIDARG;
  *paragraphs = nullptr;
  if (parent == nullptr || application == nullptr || document == nullptr || ranges == nullptr) return E_INVALIDARG;
  auto* made = new QApiListParagraphs(parent, application, document);
  if (made == nullptr) return E_OUTOFMEMORY;
  for (LONG i = 0; i < count; ++i) {
    if (ranges[i] != nullptr) made->addRange(ranges[i]);
  }
  *paragraphs = static_cast<ListParagraphs*>(made);
  return S_OK;
}

}  // namespace vyn
