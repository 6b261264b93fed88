// The built-in gallery templates. Every level restarts after level 1
// (flags 3), starts at 1, is left-aligned and carries copies of the empty
// character and paragraph bags with the table's indents.

#include "writer/model/lists/gallery_templates.h"

#include "writer/model/lists/level_builder.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

constexpr WORD kTrailingTab = 0, kTrailingNone = 2;
constexpr LONG kNoTab = -1;

constexpr char16_t kBulletTexts[kGalleryTemplateCount] = {u'\u006C', u'\u006E', u'\u0075', u'\u0076',
                                                           u'\u00D8', u'\u00FC', u'\u00B2'};

struct NumberRow {
  const char16_t* format;
  DWORD style;
  WORD trailing;
  LONG left, first, tab;
};
constexpr NumberRow kNumberRows[kGalleryTemplateCount] = {
    {u"%1\u3001", 37, kTrailingNone, 0, 420, 840},   {u"\uFF08%1\uFF09", 37, kTrailingNone, 0, 420, 840},
    {u"%1.", 0, kTrailingTab, 425, -425, 425},         {u"%1\uFF0E", 0, kTrailingNone, 0, 400, 840},
    {u"%1)", 0, kTrailingTab, 425, -425, 425},         {u"%1.\u3000", 28, kTrailingNone, 0, 400, 840},
    {u"%1.", 4, kTrailingTab, 425, -425, 425},
};

constexpr const char16_t* kOutlineFormats[4][kListLevelCount] = {
    {u"%1\u3001", u"\uFF08%2\uFF09", u"%3\uFF0E", u"\uFF08%4\uFF09", u"%5", u"%6\uFF09", u"%7\uFF0E", u"%8\uFF09",
     u"%9 "},
    {u"%1\u3001", u"%2\uFF0E", u"\uFF08%3\uFF09", u"%4 ", u"%5\uFF09", u"%6\uFF0E", u"%7\uFF09", u"%8. ",
     u"%9\uFF09"},
    {u"\u7B2C%1\u7AE0", u"%2\u3001", u"%3\uFF0E", u"\uFF08%4\uFF09", u"%5 ", u"%6\uFF09", u"%7\uFF0E",
     u"%8\uFF09", u"%9. "},
    {u"\u7B2C%1\u7AE0\u3000", u"\u7B2C%2\u8282\u3000", u"\u7B2C%3\u6761\u3000", u"\uFF08%4\uFF09", u"%5\uFF0E",
     u"\uFF08%6\uFF09", u"%7 ", u"%8\uFF09", u"%9\uFF0E"},
};
constexpr const char16_t* kLegalFormats[kListLevelCount] = {
    u"%1.",           u"%1.%2.",           u"%1.%2.%3.",           u"%1.%2.%3.%4.",          u"%1.%2.%3.%4.%5.",
    u"%1.%2.%3.%4.%5.%6.", u"%1.%2.%3.%4.%5.%6.%7.", u"%1.%2.%3.%4.%5.%6.%7.%8.", u"%1.%2.%3.%4.%5.%6.%7.%8.%9.",
};
constexpr DWORD kOutlineStyles[4][kListLevelCount] = {
    {37, 37, 0, 0, 28, 0, 4, 4, 2},
    {37, 0, 0, 28, 0, 4, 4, 2, 2},
    {37, 37, 0, 0, 28, 0, 4, 4, 2},
    {37, 37, 37, 37, 0, 0, 28, 0, 4},
};
constexpr LONG kOutlineFirst[4][kListLevelCount] = {
    {0, 0, 400, 402, 402, 402, 402, 402, 402},
    {400, 400, 402, 402, 402, 402, 402, 402, 402},
    {0, 402, 402, 402, 402, 402, 402, 402, 402},
    {0, 402, 402, 402, 402, 402, 402, 402, 402},
};
constexpr LONG kLegalLeft[3][kListLevelCount] = {
    {425, 567, 709, 850, 991, 1134, 1275, 1418, 1558},
    {425, 850, 1508, 2053, 2495, 3136, 3673, 4218, 4648},
    {432, 575, 720, 864, 1008, 1151, 1296, 1440, 1583},
};
constexpr LONG kLegalFirst5[kListLevelCount] = {-425, -453, -708, -853, -895, -1136, -1273, -1418, -1448};
constexpr LONG kLegalTab5[kListLevelCount] = {425, 567, 709, 850, 991, 1134, 1275, 1418, 4648};

const char16_t* headingName(LONG level) {
  static const char16_t* const kNames[kListLevelCount] = {u"\u6807\u9898 1", u"\u6807\u9898 2", u"\u6807\u9898 3",
                                                           u"\u6807\u9898 4", u"\u6807\u9898 5", u"\u6807\u9898 6",
                                                           u"\u6807\u9898 7", u"\u6807\u9898 8", u"\u6807\u9898 9"};
  return kNames[level];
}

}  // namespace

HRESULT BuildGalleryLevel(IQVynApplication* application, LONG galleryType, LONG t, LONG l, ListLevelRecord* out) {
  *out = ListLevelRecord{};
  HRESULT hr = ownCharacterBag(out);
  if (SUCCEEDED(hr)) hr = ownParagraphBag(out);
  if (FAILED(hr)) return hr;
  DWORD style = 0;
  WORD trailing = kTrailingTab;
  LONG left = 0, first = 0, tab = kNoTab;
  const char16_t* format = nullptr;
  char16_t bullet[2] = {0, 0};
  const char16_t* linked = nullptr;
  if (galleryType == vynBulletGallery) {
    style = 23;
    bullet[0] = kBulletTexts[t];
    format = bullet;
    left = 420, first = -420, tab = 420;
  } else if (galleryType == vynNumberGallery) {
    const NumberRow& row = kNumberRows[t];
    format = row.format, style = row.style, trailing = row.trailing;
    left = row.left, first = row.first;
    tab = trailing == kTrailingTab ? row.tab : kNoTab;
  } else {
    if (t < 4) {
      format = kOutlineFormats[t][l];
      style = kOutlineStyles[t][l];
      trailing = kTrailingNone;
      first = kOutlineFirst[t][l];
    } else {
      format = kLegalFormats[l];
      left = kLegalLeft[t - 4][l];
      first = t == 5 ? kLegalFirst5[l] : -left;
      tab = t == 5 ? kLegalTab5[l] : left;
    }
    if (t == 0 || t == 6) linked = headingName(l);
  }
  out->follower = trailing;
  out->startAt = 1;
  out->styleWord = 3;
  setNumberStyleCode(out, style);
  // A bullet is stored as it stands: its character is no format.
  if (galleryType == vynBulletGallery) {
    out->text = SysAllocString(format);
    hr = out->text != nullptr ? S_OK : E_OUTOFMEMORY;
  } else {
    hr = ParseNumberText(out, format);
  }
  if (SUCCEEDED(hr) && linked != nullptr) {
    out->linkedStyle = SysAllocString(linked);
    if (out->linkedStyle == nullptr) hr = E_OUTOFMEMORY;
  }
  if (SUCCEEDED(hr)) hr = setLevelIndents(out, left, first, tab);
  if (SUCCEEDED(hr) && galleryType == vynBulletGallery) hr = setBulletFont(out, bulletFontIndex(application));
  return hr;
}

HRESULT BuildGalleryTemplates(IDispatch* parent, IQVynApplication* application, LONG galleryType,
                              ListTemplates** out) {
  if (galleryType < vynBulletGallery || galleryType > vynOutlineNumberGallery) {
    return CreateApiListTemplates(parent, application, 0, nullptr, out);
  }
  LONG levels = galleryType == vynOutlineNumberGallery ? kListLevelCount : 1;
  LevelBuffer buffers[kGalleryTemplateCount];
  ListLevelArray arrays[kGalleryTemplateCount];
  for (LONG t = 0; t < kGalleryTemplateCount; ++t) {
    for (LONG l = 0; l < levels; ++l) {
      HRESULT hr = BuildGalleryLevel(application, galleryType, t, l, &buffers[t].records[l]);
      if (FAILED(hr)) return hr;
    }
    arrays[t] = {levels, buffers[t].records};
  }
  return CreateApiListTemplates(parent, application, kGalleryTemplateCount, arrays, out);
}

}  // namespace vyn
