// The WordStat automation object.

#include "writer/model/ranges/word_stat.h"

#include <algorithm>
#include <string>

#include "office/option_store.h"
#include "office/segmentation.h"
#include "platform/com/variant.h"
#include "writer/layout_font_classes.h"

namespace vyn {

TypeInfoHolder g_wordStatType{&IID_WordStat};

namespace {

constexpr WCHAR kParagraphMark = 13;

bool isWordBreak(WCHAR c) {
  switch (c) {
    case 1: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 32:
      return true;
    default:
      return false;
  }
}

bool isEastAsian(WCHAR c) {
  return layout_font_classes::FontClassOf(static_cast<char16_t>(c)) == layout_font_classes::kFontClassEastAsian;
}

// Characters that never count: the word breaks other than tab and space.
bool neverCounted(WCHAR c) { return isWordBreak(c) && c != 9 && c != 32; }

// Moves the iterator one unit (1 line, 2 paragraph); true when the end of
// its span is reached.
bool advance(IQCharIterator* it, LONG unit) { return it->Next(unit) != 0 || it->IsAtEnd(); }

// Owns the word lengths a segmenter hands out.
struct WordLengths {
  LONG count = 0;
  LONG* lengths = nullptr;
  ~WordLengths() { CoTaskMemFree(lengths); }
};

class QApiWordStat final : public ApiObject<WordStat> {
 public:
  QApiWordStat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, StatisticsView* view)
      : ApiObject<WordStat>(g_wordStatType, parent, application, document, nullptr), m_view(view) {}

  HRESULT init();

  HRESULT STDMETHODCALLTYPE get_WordCount(LONG* count) override { return count_(StatKind::Words, false, count); }
  HRESULT STDMETHODCALLTYPE CharacterCount(VARIANT_BOOL includeSpace, LONG* count) override {
    return count_(StatKind::Characters, includeSpace != 0, count);
  }
  HRESULT STDMETHODCALLTYPE get_ParagraphCount(LONG* count) override {
    return count_(StatKind::Paragraphs, true, count);
  }
  HRESULT STDMETHODCALLTYPE get_LineCount(LONG* count) override { return count_(StatKind::Lines, false, count); }
  HRESULT STDMETHODCALLTYPE Phrase(VARIANT_BOOL asiaPhrase, LONG* count) override {
    return count_(StatKind::Phrases, asiaPhrase != 0, count);
  }
  HRESULT STDMETHODCALLTYPE put_IncludeNotes(VARIANT_BOOL include) override;
  HRESULT STDMETHODCALLTYPE get_IncludeNotes(VARIANT_BOOL* include) override;
  HRESULT STDMETHODCALLTYPE get_PageCount(LONG* count) override;

 private:
  ~QApiWordStat() override {
    if (m_range != nullptr) m_range->Release();
    if (m_set != nullptr) m_set->Release();
  }

  HRESULT count_(StatKind kind, bool flag, LONG* count);
  HRESULT countWithNotes(IDispatch* range, StatKind kind, bool flag, LONG* count);
  HRESULT countRange(IDispatch* range, StatKind kind, bool flag, LONG* count);
  HRESULT iteratorOver(IDispatch* range, IQCharIterator** iterator, LONG* end);
  HRESULT countCharacters(IQCharIterator* it, bool withSpaces, LONG* count);
  HRESULT countParagraphs(IQCharIterator* it, LONG end, bool dropOpenLast, LONG* count);
  HRESULT countWords(IQCharIterator* it, StatKind kind, bool asiaPhrase, LONG* count);
  HRESULT attributeSet(IQAttributeSet** set);

  StatisticsView* m_view;
  IDispatch* m_range = nullptr;
  IQTextSelectionSet* m_set = nullptr;
};

HRESULT QApiWordStat::init() {
  IDispatch* parentObject = parent();
  if (parentObject == nullptr) return E_INVALIDARG;
  void* face = nullptr;
  HRESULT hr = parentObject->QueryInterface(IID__Document, &face);
  if (SUCCEEDED(hr) && face != nullptr) {
    // The whole main text.
    auto* doc = static_cast<IDispatch*>(face);
    platform::Variant args[2], result;
    for (auto& a : args) {
      a->vt = VT_I4;
      a->lVal = -1;
    }
    VARIANT both[2] = {*args[0].get(), *args[1].get()};
    hr = invokeByName(doc, u"Range", DISPATCH_METHOD, both, 2, result.get());
    doc->Release();
    if (FAILED(hr)) return hr;
    if (result->vt != VT_DISPATCH || result->pdispVal == nullptr) return E_FAIL;
    m_range = result->pdispVal;
    m_range->AddRef();
    return S_OK;
  }
  hr = parentObject->QueryInterface(IID_Range, &face);
  if (SUCCEEDED(hr) && face != nullptr) {
    m_range = static_cast<IDispatch*>(static_cast<Range*>(face));
    return S_OK;
  }
  hr = parentObject->QueryInterface(IID_IQVynSelection, &face);
  if (FAILED(hr) || face == nullptr) return FAILED(hr) ? hr : E_NOINTERFACE;
  auto* selection = static_cast<IQVynSelection*>(face);
  hr = selection->GetSelectionSet(&m_set);
  selection->Release();
  return hr;
}

HRESULT QApiWordStat::attributeSet(IQAttributeSet** set) {
  *set = nullptr;
  if (document() == nullptr) return E_FAIL;
  HRESULT hr = document()->QueryDocumentService(IID_IQAttributeSet, reinterpret_cast<void**>(set));
  if (SUCCEEDED(hr) && *set == nullptr) hr = E_FAIL;
  return hr;
}

HRESULT QApiWordStat::put_IncludeNotes(VARIANT_BOOL include) {
  IQAttributeSet* set = nullptr;
  HRESULT hr = attributeSet(&set);
  if (FAILED(hr)) return hr;
  hr = set->SetValue(VYN_DOC_INCLUDE_NOTES, include != 0 ? 1 : 0);
  set->Release();
  return hr;
}

HRESULT QApiWordStat::get_IncludeNotes(VARIANT_BOOL* include) {
  if (include == nullptr) return E_INVALIDARG;
  *include = VARIANT_FALSE;
  IQAttributeSet* set = nullptr;
  HRESULT hr = attributeSet(&set);
  if (FAILED(hr)) return hr;
  *include = set->GetValue(VYN_DOC_INCLUDE_NOTES) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  set->Release();
  return S_OK;
}

HRESULT QApiWordStat::count_(StatKind kind, bool flag, LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  if (m_view == nullptr) return E_ACCESSDENIED;
  if (m_set == nullptr) return countWithNotes(m_range, kind, flag, count);
  const LONG lists = m_set->GetCount();
  if (lists <= 0) return E_FAIL;
  HRESULT hr = S_OK;
  for (LONG i = 0; i < lists; ++i) {
    IQTextSelectionList* list = nullptr;
    hr = m_set->GetAt(i, &list);
    if (FAILED(hr)) return hr;
    const LONG ranges = list->GetCount();
    for (LONG j = 0; j < ranges && SUCCEEDED(hr); ++j) {
      LONG part = 0;
      Range* range = list->GetAt(j);
      hr = range != nullptr ? countWithNotes(range, kind, flag, &part) : E_FAIL;
      *count += part;
    }
    list->Release();
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT QApiWordStat::countWithNotes(IDispatch* range, StatKind kind, bool flag, LONG* count) {
  LONG own = 0;
  HRESULT hr = countRange(range, kind, flag, &own);
  *count += own;
  if (FAILED(hr)) return hr;
  VARIANT_BOOL include = VARIANT_FALSE;
  if (FAILED(get_IncludeNotes(&include)) || include != VARIANT_TRUE) return hr;
  // Paragraphs of a note are counted whole, the open last one included.
  const bool noteFlag = kind == StatKind::Paragraphs ? false : flag;
  for (const OLECHAR* collectionName : {u"Footnotes", u"Endnotes"}) {
    platform::Variant notes;
    hr = invokeByName(range, collectionName, DISPATCH_PROPERTYGET, nullptr, 0, notes.get());
    if (FAILED(hr)) return hr;
    if (notes->vt != VT_DISPATCH || notes->pdispVal == nullptr) return E_FAIL;
    platform::Variant total;
    hr = invokeByName(notes->pdispVal, u"Count", DISPATCH_PROPERTYGET, nullptr, 0, total.get());
    if (SUCCEEDED(hr)) hr = VariantChangeType(total.get(), total.get(), 0, VT_I4);
    if (FAILED(hr)) return hr;
    LONG sum = 0;
    for (LONG i = 1; i <= total->lVal; ++i) {
      platform::Variant index, note, noteRange;
      index->vt = VT_I4;
      index->lVal = i;
      hr = invokeByName(notes->pdispVal, u"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, index.get(), 1, note.get());
      if (SUCCEEDED(hr) && (note->vt != VT_DISPATCH || note->pdispVal == nullptr)) hr = E_FAIL;
      if (SUCCEEDED(hr)) hr = invokeByName(note->pdispVal, u"Range", DISPATCH_PROPERTYGET, nullptr, 0, noteRange.get());
      if (SUCCEEDED(hr) && (noteRange->vt != VT_DISPATCH || noteRange->pdispVal == nullptr)) hr = E_FAIL;
      if (FAILED(hr)) return hr;
      LONG part = 0;
      hr = countRange(noteRange->pdispVal, kind, noteFlag, &part);
      if (FAILED(hr)) return hr;
      sum += part;
    }
    *count += sum;
  }
  return hr;
}

HRESULT QApiWordStat::iteratorOver(IDispatch* range, IQCharIterator** iterator, LONG* end) {
  *iterator = nullptr;
  IQRenderEngine* engine = nullptr;
  HRESULT hr = m_view->renderEngine(&engine);
  if (FAILED(hr)) return hr;
  if (engine == nullptr) return E_FAIL;
  LONG s = 0, e = 0;
  hr = readRangeEnds(range, &s, &e);
  const TxSpan span{s, e - s};
  if (SUCCEEDED(hr)) hr = engine->CreateCharIterator(&span, s, iterator);
  engine->Release();
  if (SUCCEEDED(hr) && *iterator == nullptr) hr = E_FAIL;
  if (SUCCEEDED(hr) && (*iterator)->Seek(s) != 0) hr = E_FAIL;
  if (FAILED(hr) && *iterator != nullptr) {
    (*iterator)->Release();
    *iterator = nullptr;
  }
  *end = e;
  return hr;
}

HRESULT QApiWordStat::countRange(IDispatch* range, StatKind kind, bool flag, LONG* count) {
  *count = 0;
  IQCharIterator* it = nullptr;
  LONG end = 0;
  HRESULT hr = iteratorOver(range, &it, &end);
  if (FAILED(hr)) return hr;
  switch (kind) {
    case StatKind::Characters:
      hr = countCharacters(it, flag, count);
      break;
    case StatKind::Lines:
      *count = 1;
      while (!advance(it, 1)) ++*count;
      break;
    case StatKind::Paragraphs:
      hr = countParagraphs(it, end, flag, count);
      break;
    case StatKind::Words:
    case StatKind::Phrases:
      hr = countWords(it, kind, flag, count);
      break;
    default:
      hr = E_FAIL;
  }
  it->Release();
  return hr;
}

HRESULT QApiWordStat::countCharacters(IQCharIterator* it, bool withSpaces, LONG* count) {
  for (;;) {
    const WCHAR* text = nullptr;
    LONG n = 0;
    HRESULT hr = it->GetLineText(&text, &n);
    if (FAILED(hr)) return hr;
    for (LONG i = 0; i < n; ++i) {
      const WCHAR c = text[i];
      if (neverCounted(c)) continue;
      if ((c == 9 || c == 32) && !withSpaces) continue;
      ++*count;
    }
    if (advance(it, 1)) return S_OK;
  }
}

HRESULT QApiWordStat::countParagraphs(IQCharIterator* it, LONG end, bool dropOpenLast, LONG* count) {
  for (;;) {
    IQCharIterator* look = nullptr;
    HRESULT hr = it->Clone(&look);
    if (FAILED(hr)) return hr;
    WCHAR c = 0;
    LONG read = 0;
    // An empty paragraph (its mark alone) does not count.
    if (look->Read(&c, 1, &read) == 0 && read == 1 && c != kParagraphMark) ++*count;
    look->Release();
    if (advance(it, 2)) break;
  }
  // A last paragraph held without its mark does not count either.
  WCHAR c = 0;
  LONG read = 0;
  if (dropOpenLast && it->Seek(end - 1) == 0 && it->Read(&c, 1, &read) == 0 && read == 1 && c != kParagraphMark)
    --*count;
  return S_OK;
}

HRESULT QApiWordStat::countWords(IQCharIterator* it, StatKind kind, bool asiaPhrase, LONG* count) {
  IQSegmentation* segmenter = nullptr;
  HRESULT hr = application() != nullptr
                   ? application()->QueryAppService(IID_IQSegmentation, reinterpret_cast<void**>(&segmenter))
                   : E_FAIL;
  if (FAILED(hr)) return hr;
  if (segmenter == nullptr) return E_FAIL;
  std::u16string run;
  bool afterBreak = true;
  auto flush = [&]() -> HRESULT {
    if (run.empty() || !afterBreak) return S_OK;
    WordLengths words;
    HRESULT result = segmenter->Segment(run.data(), static_cast<LONG>(run.size()), &words.count, &words.lengths);
    if (SUCCEEDED(result)) *count += words.count;
    run.clear();
    return result;
  };
  const bool phrases = kind == StatKind::Phrases;
  for (bool done = false; !done && SUCCEEDED(hr);) {
    const WCHAR* text = nullptr;
    LONG n = 0;
    hr = it->GetLineText(&text, &n);
    for (LONG i = 0; i < n && SUCCEEDED(hr); ++i) {
      const WCHAR c = text[i];
      const bool eastAsian = isEastAsian(c);
      if (phrases && asiaPhrase) {
        // East Asian text makes the runs; everything else breaks them.
        if (eastAsian) {
          run.push_back(c);
          afterBreak = false;
        } else {
          afterBreak = true;
          hr = flush();
        }
      } else if (isWordBreak(c) || eastAsian) {
        // Every East Asian character is a word (phrases leave it out).
        if (eastAsian && !phrases) ++*count;
        afterBreak = true;
        hr = flush();
      } else {
        run.push_back(c);
        afterBreak = false;
      }
    }
    if (SUCCEEDED(hr) && advance(it, 1)) {
      afterBreak = true;
      hr = flush();
      done = true;
    }
  }
  segmenter->Release();
  return hr;
}

HRESULT QApiWordStat::get_PageCount(LONG* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 0;
  if (m_view == nullptr) return E_ACCESSDENIED;
  LONG start = 0, end = 0;
  if (m_set == nullptr) {
    HRESULT hr = readRangeEnds(m_range, &start, &end);
    if (FAILED(hr)) return hr;
  } else {
    start = 0x7FFFFFFF;
    end = 0;
    for (LONG i = 0; i < m_set->GetCount(); ++i) {
      IQTextSelectionList* list = nullptr;
      if (FAILED(m_set->GetAt(i, &list)) || list == nullptr) continue;
      if (list->GetCount() > 0) {
        start = std::min(start, list->GetStart());
        end = std::max(end, list->GetEnd());
      }
      list->Release();
    }
  }
  LONG pages = 1;
  for (LONG page = 0;; ++page) {
    LONG pageStart = 0;
    if (FAILED(m_view->getPageStart(page, &pageStart)) || pageStart > end) break;
    if (pageStart > start) ++pages;
  }
  *count = pages;
  return S_OK;
}

}  // namespace

HRESULT CreateApiWordStat(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                          StatisticsView* view, WordStat** statistics) {
  if (statistics == nullptr) return E_INVALIDARG;
  *statistics = nullptr;
  auto* made = new QApiWordStat(parent, application, document, view);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->init();
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *statistics = made;
  return hr;
}

HRESULT QVynRange::get_WordStat(IDispatch** statistics) {
  if (statistics == nullptr) return E_INVALIDARG;
  *statistics = nullptr;
  // A plain range has no view: its counts answer E_ACCESSDENIED.
  WordStat* made = nullptr;
  HRESULT hr = CreateApiWordStat(static_cast<Range*>(this), application(), document(), nullptr, &made);
  *statistics = made;
  return hr;
}

}  // namespace vyn
