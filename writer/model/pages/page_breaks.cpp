// QApiBreaks and QApiBreak: the break characters on one page. The page's
// characters run from its start to the next page's start, and on the last
// page to the end of the main text.

#include "writer/model/pages/page_breaks.h"

#include <vector>

#include "platform/com/invoker.h"
#include "text/store.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/pages/automation_calls.h"

namespace platform::invoker_detail {
template <>
struct Arg<Break*> {
  static constexpr VARTYPE vt = VT_DISPATCH;
  static void store(Break* value, VARIANT* out) {
    out->vt = VT_DISPATCH;
    out->pdispVal = value;
  }
};
}  // namespace platform::invoker_detail

namespace vyn {
namespace {

bool isBreakCharacter(WCHAR ch) { return ch == 12 || ch == 14 || ch == 15; }

TypeInfoHolder g_breaksType{&IID_Breaks};
TypeInfoHolder g_breakType{&IID_Break};

class QApiBreak final : public ApiObject<Break> {
 public:
  QApiBreak(IDispatch* parent, IQVynApplication* application, IDispatch* range, LONG pageIndex)
      : ApiObject(g_breakType, parent, application, nullptr, nullptr), m_range(range), m_pageIndex(pageIndex) {
    m_range->AddRef();
  }
  ~QApiBreak() override { m_range->Release(); }

  HRESULT STDMETHODCALLTYPE get_Range(IDispatch** range) override {
    if (range == nullptr) return E_INVALIDARG;
    return autoGetObject(m_range, u"Duplicate", range);
  }
  HRESULT STDMETHODCALLTYPE get_PageIndex(LONG* index) override {
    if (index == nullptr) return E_INVALIDARG;
    *index = m_pageIndex;
    return S_OK;
  }

 private:
  IDispatch* m_range;
  LONG m_pageIndex;
};

class QApiBreaks final : public ApiObject<Breaks> {
 public:
  QApiBreaks(IDispatch* page, IQVynApplication* application, IQVynPageLayout* layout, LONG pageIndex)
      : ApiObject(g_breaksType, page, application, nullptr, nullptr), m_layout(layout), m_pageIndex(pageIndex) {
    m_layout->AddRef();
  }
  ~QApiBreaks() override { m_layout->Release(); }

  HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override {
    if (enumerator != nullptr) *enumerator = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (count == nullptr) return E_INVALIDARG;
    *count = 0;
    std::vector<LONG> breaks;
    HRESULT hr = breakPositions(&breaks);
    if (FAILED(hr)) return hr;
    *count = static_cast<LONG>(breaks.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(LONG index, Break** item) override {
    if (item == nullptr) return E_INVALIDARG;
    *item = nullptr;
    std::vector<LONG> breaks;
    HRESULT hr = breakPositions(&breaks);
    if (FAILED(hr)) return hr;
    if (index < 1 || index > static_cast<LONG>(breaks.size())) return E_ACCESSDENIED;
    LONG after = breaks[index - 1] + 1;
    IDispatch* range = nullptr;
    hr = createRange(after, &range);
    if (FAILED(hr)) return hr;
    if (range == nullptr) return E_FAIL;
    auto* object = new QApiBreak(static_cast<Breaks*>(this), application(), range, m_pageIndex);
    range->Release();
    if (object == nullptr) return E_OUTOFMEMORY;
    *item = object;
    return S_OK;
  }

 private:
  struct Owner {
    IQVynDocument* document = nullptr;
    ~Owner() {
      if (document != nullptr) document->Release();
    }
  };

  // The positions of the break characters of the page, in order.
  HRESULT breakPositions(std::vector<LONG>* positions) {
    Owner owner;
    HRESULT hr = m_layout->GetDocument(&owner.document);
    if (FAILED(hr)) return hr;
    if (owner.document == nullptr) return E_FAIL;
    LONG start = 0, end = 0;
    hr = m_layout->GetPageStart(m_pageIndex, &start);
    if (FAILED(hr)) return hr;
    if (m_pageIndex + 1 < m_layout->GetPageCount()) {
      hr = m_layout->GetPageStart(m_pageIndex + 1, &end);
    } else {
      IQVynSubDocuments* stories = nullptr;
      hr = owner.document->QueryDocumentService(IID_IQVynSubDocuments, reinterpret_cast<void**>(&stories));
      if (FAILED(hr)) return hr;
      TxSpan main{};
      hr = stories->GetSubDocInfo(0, &main);
      stories->Release();
      end = main.gcp + main.ccp;
    }
    if (FAILED(hr)) return hr;
    if (end <= start) return S_OK;
    IQTextStream* stream = nullptr;
    hr = owner.document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(&stream));
    if (FAILED(hr)) return hr;
    TxSpan span{start, end - start};
    IQTextReader* reader = nullptr;
    hr = stream->CreateReader(&span, &reader);
    stream->Release();
    if (FAILED(hr)) return hr;
    std::vector<WCHAR> text(static_cast<size_t>(span.ccp));
    LONG copied = 0;
    hr = reader->Seek(start);
    if (SUCCEEDED(hr)) hr = reader->ReadText(text.data(), span.ccp, &copied);
    reader->Release();
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < copied && i < span.ccp; ++i)
      if (isBreakCharacter(text[static_cast<size_t>(i)])) positions->push_back(start + i);
    return S_OK;
  }

  HRESULT createRange(LONG position, IDispatch** range) {
    Owner owner;
    HRESULT hr = m_layout->GetDocument(&owner.document);
    if (FAILED(hr)) return hr;
    return createRangeThroughFactory(application(), static_cast<Breaks*>(this), owner.document, position, position,
                                     range);
  }

  IQVynPageLayout* m_layout;
  LONG m_pageIndex;  // 0-based
};

platform::TypeDesc breaksType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Breaks;
  type.name = u"Breaks";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&Breaks::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM, {}, VT_UNKNOWN,
                                                    FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED),
      platform::propertyGet<&Breaks::get_Count>(u"Count", 2),
      platform::method<&Breaks::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index")}),
  };
  return type;
}

platform::TypeDesc breakType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Break;
  type.name = u"Break";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&Break::get_Range>(u"Range", 1),
      platform::propertyGet<&Break::get_PageIndex>(u"PageIndex", 2),
  };
  return type;
}

const TypeRegistration g_registerBreaks(&breaksType);
const TypeRegistration g_registerBreak(&breakType);

}  // namespace

HRESULT CreateApiBreaks(IQVynApplication*, IDispatch* page, IQVynApplication* itemApplication,
                        IQVynPageLayout* layout, LONG pageIndex, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (layout == nullptr) return E_INVALIDARG;
  auto* object = new QApiBreaks(page, itemApplication, layout, pageIndex - 1);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = static_cast<Breaks*>(object);
  return S_OK;
}

HRESULT CreateApiBreak(IDispatch* parent, IQVynApplication* application, IDispatch* range, LONG pageIndex,
                       Break** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (range == nullptr) return E_INVALIDARG;
  auto* object = new QApiBreak(parent, application, range, pageIndex);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

}  // namespace vyn
