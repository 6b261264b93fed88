// List numbers turned into text: the number a paragraph shows is built with
// the layout's number text (one helper for both, so placeholder positions
// from files get the same bounds check), the paragraph leaves its list, and
// the text goes in at the paragraph's start with the formatting of its last
// character overlaid with the level's own.

#include "foundation/number_format_apply.h"
#include "writer/common/attr_sets.h"
#include "writer/layout_lists.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/lists/list_walk.h"
#include "writer/ranges.h"

namespace vyn {
namespace {

constexpr WORD kNoNumberText = 0x0400;
constexpr DWORD kCharShading = plainId(38);

// The character bag of the inserted number: the bag of the paragraph's last
// character without underline, highlight and shading, overlaid with the
// level's own character formatting.
HRESULT buildNumberCharBag(IQTextStream* stream, GCP last, const ListLevelRecord& level, QAttrBag** out) {
  *out = nullptr;
  IQTextReader* reader = nullptr;
  TxSpan at{last, 1};
  QAttrBag* characters = nullptr;
  if (SUCCEEDED(stream->CreateReader(&at, &reader))) {
    reader->Seek(last);
    if (reader->GetProps(&characters, TX_READ_RUN, FALSE) != S_OK && characters != nullptr) {
      characters->Release();
      characters = nullptr;
    }
    reader->Release();
  }
  if (characters == nullptr) {
    if (level.charBag != nullptr) {
      level.charBag->AddRef();
      *out = level.charBag;
      return S_OK;
    }
    return AttrBagCreate(GetCharAttrDefs(), out);
  }
  QAttrBag* copy = nullptr;
  HRESULT hr = privateBag(characters, GetCharAttrDefs(), &copy);
  characters->Release();
  if (FAILED(hr)) return hr;
  for (DWORD id : {chr::kUnderline, chr::kHighlight, kCharShading}) AttrBagRemove(copy, id);
  if (level.charBag != nullptr) hr = AttrBagCopyInto(level.charBag, copy);
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *out = copy;
  return S_OK;
}

}  // namespace

HRESULT FormatListNumber(unsigned number, LONG style, BSTR* text) {
  if (text == nullptr) return E_FAIL;
  *text = nullptr;
  WORD flags = GetNumberStyleFlags(static_cast<int>(style));
  if (flags & kNoNumberText) return S_FALSE;
  BSTR picture = nullptr;
  HRESULT hr = BuildDbNumFormat(flags, &picture);
  if (FAILED(hr)) return hr;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_UI4;
  value.ulVal = number;
  hr = _XNFFormat(&value, picture, text, nullptr);
  SysFreeString(picture);
  if (FAILED(hr)) {
    SysFreeString(*text);
    *text = nullptr;
  }
  return hr;
}

HRESULT ConvertParagraphNumberToText(IQVynDocument* document, const TxSpan& span, QAttrBag** holder,
                                     IQVynListTemplate* list) {
  if (holder == nullptr || *holder == nullptr || list == nullptr) return E_INVALIDARG;
  GCP mark = span.gcp + span.ccp - 1;
  BSTR text = nullptr;
  HRESULT hr = paragraphNumberText(list, mark, &text);
  if (FAILED(hr)) return hr;
  IQVynRange* selection = nullptr;
  hr = _TxCreateTextSelection(document, span.gcp, 1, &selection);
  if (FAILED(hr) || selection == nullptr) {
    SysFreeString(text);
    return FAILED(hr) ? hr : S_OK;
  }
  DWORD inherited = 0;
  LONG level = static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(*holder, para::kListLevel, &inherited)));
  hr = RemoveParagraphList(holder, list, FALSE);
  if (SUCCEEDED(hr)) hr = selection->ApplyParaAttributes(*holder, TX_PROPS_REPLACE);
  ListLevelRecord record{};
  QAttrBag* characters = nullptr;
  if (SUCCEEDED(hr) && text != nullptr && SysStringLen(text) > 0) {
    if (level >= 0 && level < kListLevelCount && list->GetLevels(static_cast<UINT>(level), 1, &record) == S_OK) {
      IQTextStream* stream = documentStream(document);
      if (stream != nullptr) {
        hr = buildNumberCharBag(stream, mark, record, &characters);
        stream->Release();
      }
    }
    if (SUCCEEDED(hr)) hr = selection->ReplaceText(text, static_cast<LONG>(SysStringLen(text)), characters);
  }
  if (characters != nullptr) characters->Release();
  VynFreeListLevelRecords(&record, 1);
  selection->Release();
  SysFreeString(text);
  return hr;
}

}  // namespace vyn
