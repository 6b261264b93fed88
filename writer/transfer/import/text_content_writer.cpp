#include "writer/transfer/import/text_content_writer.h"

#include "writer/lists.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/story_writer.h"

namespace vynimport {

namespace {

constexpr WCHAR kTab = 9, kLineBreak = 11, kPageBreak = 12, kParagraphEnd = 13, kColumnBreak = 14,
                kSectionBreak = 15;
// The document's codes for the stream's 12 and 15.
constexpr WCHAR kDocumentPageBreak = 15, kDocumentSectionBreak = 12;

HRESULT InsertRun(StoryRecord* record, const WCHAR* characters, LONG count) {
  StoryContext* context = record->context;
  HRESULT hr = context->stream->ReplaceText(record->writePosition, 0, characters, count, context->characterProps);
  if (FAILED(hr)) return hr;
  record->writePosition += count;
  return S_OK;
}

// Registers the paragraph that ends at the position with the list its
// properties name (attributes 36 to 38, inherited, with the set's defaults).
HRESULT AddListParagraph(QAttrBag* paragraph, GCP position) {
  if (!paragraph) return S_OK;
  auto* list = reinterpret_cast<IQVynListTemplate*>(AttrBagGetInherited(paragraph, pap::kList, nullptr));
  if (!list) return S_OK;
  LONG level = static_cast<LONG>(AttrBagGetInherited(paragraph, pap::kListLevel, nullptr));
  LONG a38 = static_cast<LONG>(AttrBagGetInherited(paragraph, pap::kListRestart, nullptr));
  return list->AddEntry(position, static_cast<UINT>(level), a38 < 0 ? a38 : 0, a38 < 0 ? 1 : a38);
}

IQVynSections* sectionsOf(StoryContext* context) {
  if (!context->sections && context->document) {
    IQVynSections* sections = nullptr;
    if (SUCCEEDED(context->document->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections))) &&
        sections) {
      // The document keeps the list; the context holds it without a reference.
      context->sections = sections;
      sections->Release();
    }
  }
  return context->sections;
}

HRESULT InsertSpecial(StoryRecord* record, WCHAR code) {
  StoryContext* context = record->context;
  GCP at = record->writePosition;
  HRESULT hr = S_OK;
  switch (code) {
    case kLineBreak:
    case kDocumentPageBreak:
      hr = context->stream->InsertSpecialChar(at, code, context->characterProps);
      break;
    case kParagraphEnd:
      hr = context->stream->InsertParagraphEnd(at, kParagraphEnd, context->characterProps, context->paragraphProps,
                                               FALSE);
      if (SUCCEEDED(hr)) AddListParagraph(context->paragraphProps, at);
      break;
    case kDocumentSectionBreak: {
      IQVynSections* sections = sectionsOf(context);
      if (!sections) return E_FAIL;
      hr = sections->InsertSectionBreak(at, nullptr, nullptr, nullptr, nullptr);
      if (SUCCEEDED(hr)) AddListParagraph(context->paragraphProps, at);
      break;
    }
    default:
      return E_INVALIDARG;
  }
  if (FAILED(hr)) return hr;
  ++record->writePosition;
  return S_OK;
}

}  // namespace

HRESULT WriteText(ImportContext* context, const VARIANT* value) {
  StoryRecord* record = context ? openRecord(context) : nullptr;
  // Nothing is written outside a transfer, or into a story that could not
  // be opened.
  if (!record || !record->context->stream || record->writePosition < 0) return S_OK;
  if (!value || value->vt != VT_BSTR || !value->bstrVal || value->bstrVal[0] == 0) return S_FALSE;
  const WCHAR* text = value->bstrVal;
  const WCHAR* run = text;
  HRESULT hr = S_OK;
  const WCHAR* p = text;
  for (; *p; ++p) {
    WCHAR c = *p;
    if (c != kTab && c != kColumnBreak && c != kLineBreak && c != kPageBreak && c != kParagraphEnd &&
        c != kSectionBreak)
      continue;
    if (p > run) {
      hr = InsertRun(record, run, static_cast<LONG>(p - run));
      if (FAILED(hr)) return hr;
    }
    switch (c) {
      case kTab:
      case kColumnBreak:
        hr = record->context->stream->InsertSpecialChar(record->writePosition, c, record->context->characterProps);
        if (FAILED(hr)) return hr;
        ++record->writePosition;
        break;
      case kLineBreak:
        hr = InsertSpecial(record, kLineBreak);
        break;
      case kPageBreak:
        hr = InsertSpecial(record, kDocumentPageBreak);
        break;
      case kParagraphEnd:
        hr = InsertSpecial(record, kParagraphEnd);
        break;
      default:
        hr = InsertSpecial(record, kDocumentSectionBreak);
        break;
    }
    if (FAILED(hr)) return hr;
    run = p + 1;
  }
  if (p > run) return InsertRun(record, run, static_cast<LONG>(p - run));
  return hr;
}

}  // namespace vynimport
