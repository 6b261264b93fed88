// Gallery placement: which gallery entry matches a template or the list at
// the selection, the document list made for a template or a gallery's
// default, the custom gallery's history of applied templates, template
// cloning and the number text of a preview.

#include <algorithm>

#include "writer/common/attr_sets.h"
#include "writer/layout_lists.h"
#include "writer/list_levels.h"
#include "writer/ranges.h"
#include "writer/selection.h"
#include "writer/model/lists/level_builder.h"

namespace vyn {
namespace {

constexpr LONG kMatchedTemplates = 7;

template <class T>
void releaseAndClear(T*& pointer) {
  if (pointer != nullptr) pointer->Release();
  pointer = nullptr;
}

HRESULT galleryTemplates(ListGalleries* galleries, LONG type, ListTemplates** templates) {
  *templates = nullptr;
  ListGallery* gallery = nullptr;
  HRESULT hr = galleries->Item(type, &gallery);
  if (FAILED(hr)) return hr;
  hr = gallery->get_ListTemplates(templates);
  gallery->Release();
  return hr;
}

// Searches gallery type; S_OK and the position when found, S_FALSE when not.
HRESULT searchGallery(ListGalleries* galleries, LONG type, ListLevels* levels, LONG* position) {
  ListGallery* gallery = nullptr;
  HRESULT hr = galleries->Item(type, &gallery);
  if (FAILED(hr)) return hr;
  hr = FindTemplateInGallery(levels, gallery, position);
  gallery->Release();
  return hr;
}

}  // namespace

HRESULT CreateListFromTemplate(IQVynDocument* document, ListGalleries* galleries, LONG galleryType,
                               ListTemplate* listTemplate, IQVynListTemplate** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  HRESULT hr = S_OK;
  ListTemplate* chosen = listTemplate;
  if (chosen == nullptr) {
    if (galleries == nullptr) return E_INVALIDARG;
    ListTemplates* templates = nullptr;
    hr = galleryTemplates(galleries, galleryType, &templates);
    if (FAILED(hr)) return hr;
    hr = templates->Item(1, &chosen);
    templates->Release();
    if (FAILED(hr) || chosen == nullptr) return hr;
  } else {
    chosen->AddRef();
  }
  IQVynListTemplates* service = nullptr;
  if (document == nullptr ||
      FAILED(document->QueryDocumentService(IID_IQVynListTemplates, reinterpret_cast<void**>(&service))) ||
      service == nullptr) {
    chosen->Release();
    return hr;
  }
  ListLevels* levels = nullptr;
  LevelBuffer buffer;
  LONG count = 0;
  hr = chosen->get_ListLevels(&levels);
  if (SUCCEEDED(hr) && levels != nullptr) hr = copyLevels(levels, buffer.records, nullptr, &count);
  BSTR name = nullptr;
  if (SUCCEEDED(hr) && listTemplate != nullptr) hr = chosen->get_Name(&name);
  if (SUCCEEDED(hr)) {
    const OLECHAR* listName = name != nullptr && SysStringLen(name) > 0 ? name : nullptr;
    hr = service->CreateTemplate(buffer.records, static_cast<UINT>(count), 0, listName, list);
  }
  SysFreeString(name);
  releaseAndClear(levels);
  service->Release();
  chosen->Release();
  return hr;
}

void RememberCustomTemplate(IQVynApplication* application, ListTemplate* listTemplate, LONG limit,
                            BOOL keepDuplicates) {
  ListGalleries* galleries = nullptr;
  if (listTemplate == nullptr || FAILED(GetApplicationListGalleries(application, &galleries))) return;
  ListTemplates* custom = nullptr;
  if (SUCCEEDED(galleryTemplates(galleries, vynCustomGallery, &custom)) && custom != nullptr) {
    GalleryInsertTemplate(custom, 0, listTemplate, limit, TRUE, keepDuplicates);
    custom->Release();
  }
  galleries->Release();
}

HRESULT FindTemplateInGallery(ListLevels* levels, ListGallery* gallery, LONG* position) {
  if (position == nullptr) return E_INVALIDARG;
  *position = -1;
  if (gallery == nullptr) return E_INVALIDARG;
  ListTemplates* templates = nullptr;
  HRESULT hr = gallery->get_ListTemplates(&templates);
  if (FAILED(hr)) return hr;
  LONG count = 0;
  templates->get_Count(&count);
  HRESULT answer = S_FALSE;
  for (LONG i = 1; i <= std::min(count, kMatchedTemplates) && answer == S_FALSE; ++i) {
    ListTemplate* item = nullptr;
    ListLevels* itemLevels = nullptr;
    if (SUCCEEDED(templates->Item(i, &item)) && SUCCEEDED(item->get_ListLevels(&itemLevels)) &&
        LevelSetsEqual(itemLevels, levels)) {
      *position = i;
      answer = S_OK;
    }
    releaseAndClear(itemLevels);
    releaseAndClear(item);
  }
  templates->Release();
  return answer;
}

HRESULT PlaceTemplateInGallery(ListGalleries* galleries, LONG listType, ListTemplate* listTemplate,
                               LONG* galleryType, LONG* position) {
  if (galleryType == nullptr || position == nullptr) return E_INVALIDARG;
  if (listTemplate == nullptr) return E_FAIL;
  if (galleries == nullptr) return E_FAIL;
  ListLevels* levels = nullptr;
  HRESULT hr = listTemplate->get_ListLevels(&levels);
  if (FAILED(hr)) return hr;
  LONG first = 0;
  if (listType == vynListBullet || listType == vynListPictureBullet) first = vynBulletGallery;
  if (listType == vynListSimpleNumbering) first = vynNumberGallery;
  if (listType == vynListOutlineNumbering) first = vynOutlineNumberGallery;
  hr = S_FALSE;
  if (first != 0) {
    hr = searchGallery(galleries, first, levels, position);
    if (hr == S_OK) *galleryType = first;
  }
  if (hr == S_FALSE) {
    hr = searchGallery(galleries, vynCustomGallery, levels, position);
    if (hr == S_OK) *galleryType = vynCustomGallery;
  }
  levels->Release();
  if (hr != S_FALSE) return hr;
  // Found nowhere: the template becomes the custom gallery's first.
  ListTemplates* custom = nullptr;
  hr = galleryTemplates(galleries, vynCustomGallery, &custom);
  if (FAILED(hr)) return hr;
  hr = GalleryInsertTemplate(custom, 0, listTemplate, kMatchedTemplates, TRUE, TRUE);
  custom->Release();
  *galleryType = vynCustomGallery;
  *position = 1;
  return hr;
}

HRESULT FindGalleryForSelection(ListGalleries* galleries, IDispatch* object, LONG* galleryType, LONG* position,
                                LONG* level) {
  if (galleryType == nullptr || position == nullptr || level == nullptr) return E_INVALIDARG;
  *galleryType = vynNumberGallery;
  *position = -1;
  *level = 1;
  Selection* selection = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(IID_Selection, reinterpret_cast<void**>(&selection))) ||
      selection == nullptr) {
    return S_OK;
  }
  LONG type = vynListNoNumbering;
  HRESULT hr = selection->get_ListType(&type);
  IDispatch* templateObject = nullptr;
  if (SUCCEEDED(hr) && type == vynListNoNumbering) *position = 0;
  if (SUCCEEDED(hr) && type != vynListMixedNumbering && type != vynListNoNumbering) {
    hr = selection->get_ListTemplate(&templateObject);
  }
  ListTemplate* listTemplate = nullptr;
  if (templateObject != nullptr) {
    templateObject->QueryInterface(IID_ListTemplate, reinterpret_cast<void**>(&listTemplate));
    templateObject->Release();
  }
  if (SUCCEEDED(hr) && listTemplate != nullptr) {
    hr = PlaceTemplateInGallery(galleries, type, listTemplate, galleryType, position);
  }
  releaseAndClear(listTemplate);
  // The level of the selection's first paragraph.
  if (SUCCEEDED(hr) && *position > 0) {
    IDispatch* range = nullptr;
    IQVynRange* text = nullptr;
    if (SUCCEEDED(selection->get_Range(&range)) && range != nullptr &&
        SUCCEEDED(range->QueryInterface(IID_IQVynRange, reinterpret_cast<void**>(&text))) && text != nullptr) {
      QAttrBag* bag = nullptr;
      LONG got = 0;
      if (SUCCEEDED(text->GetParaAttributes(1, &bag, &got)) && got == 1 && bag != nullptr) {
        DWORD inherited = 0;
        *level = static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag, para::kListLevel, &inherited))) + 1;
        bag->Release();
      }
    }
    releaseAndClear(text);
    releaseAndClear(range);
  }
  selection->Release();
  return hr;
}

HRESULT CloneListTemplate(IQVynApplication* application, ListTemplate* source, ListTemplate** clone) {
  if (clone == nullptr) return E_INVALIDARG;
  *clone = nullptr;
  if (source == nullptr) return E_INVALIDARG;
  ListLevels* levels = nullptr;
  HRESULT hr = source->get_ListLevels(&levels);
  if (FAILED(hr) || levels == nullptr) return FAILED(hr) ? hr : E_FAIL;
  LevelBuffer buffer;
  LONG count = 0;
  hr = copyLevels(levels, buffer.records, nullptr, &count);
  levels->Release();
  IDispatch* parent = nullptr;
  if (SUCCEEDED(hr)) hr = source->get_Parent(&parent);
  if (SUCCEEDED(hr)) {
    ListLevelArray array{count, buffer.records};
    hr = CreateApiListTemplate(parent, application, nullptr, &array, clone);
  }
  releaseAndClear(parent);
  return hr;
}

HRESULT CopyTemplateLevels(ListLevels* levels, ListLevelRecord* records, unsigned* startNumbers, LONG* count) {
  return copyLevels(levels, records, startNumbers, count);
}

HRESULT GetPreviewNumberText(ListLevels* levels, LONG level, BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = nullptr;
  LevelBuffer buffer;
  unsigned starts[kListLevelCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  LONG count = 0;
  HRESULT hr = copyLevels(levels, buffer.records, starts, &count);
  if (FAILED(hr)) return hr;
  return BuildListNumberText(buffer.records, count, starts, static_cast<unsigned>(level), text);
}

}  // namespace vyn
