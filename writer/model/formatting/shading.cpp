// The Shading object: texture and pattern colours of characters (attributes
// 38 to 40) or paragraphs (48 to 50), chosen by a flag at creation. The
// texture table is not one-to-one: percentages are grouped, so a texture
// reads back as the group's representative.

#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/model/formatting/units.h"

namespace vyn {
namespace {

constexpr DWORD kNoColour = 0x00FFFFFF;
constexpr LONG kMixedTexture = 150;

struct TextureRow {
  LONG automation;
  DWORD stored;
};

// Stored pattern -> VynTextureIndex as the getter answers it.
constexpr TextureRow kTextureRead[] = {
    {0, 0},    {1000, 1}, {50, 8},   {100, 9},  {200, 10}, {250, 11}, {300, 12}, {400, 13}, {500, 14},
    {600, 15}, {700, 16}, {750, 17}, {800, 18}, {900, 19}, {-9, 20},  {-10, 21}, {-3, 22},  {-4, 23},
    {-8, 26},  {-7, 27},  {-2, 30},  {-1, 31},  {-6, 48},  {-11, 50}, {-5, 51},
};

DWORD textureToStored(LONG texture) {
  switch (texture) {
    case 1000: return 1;
    case 25: case 50: case 75: return 8;
    case 100: case 125: case 150: case 175: return 9;
    case 200: return 10;
    case 225: case 250: return 11;
    case 275: case 300: case 325: case -12: return 12;
    case 350: case 375: case 400: case 425: return 13;
    case 450: case 475: case 500: case 525: return 14;
    case 550: case 575: case 600: case 625: return 15;
    case 650: case 675: case 700: return 16;
    case 725: case 750: return 17;
    case 775: case 800: case 825: return 18;
    case 850: case 875: case 900: case 925: case 950: case 975: return 19;
    case -9: return 20;
    case -10: return 21;
    case -3: return 22;
    case -4: return 23;
    case -8: return 26;
    case -7: return 27;
    case -2: return 30;
    case -1: return 31;
    case -6: return 48;
    case -11: return 50;
    case -5: return 51;
    default: return 0;
  }
}

// Every value outside the table, the mixed value included, reads 150.
LONG textureFromStored(LONG stored) {
  for (const TextureRow& row : kTextureRead) {
    if (static_cast<LONG>(row.stored) == stored) return row.automation;
  }
  return kMixedTexture;
}

TypeInfoHolder g_shadingType{&IID_Shading};

class QApiShading final : public ApiObject<Shading> {
 public:
  QApiShading(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner, IQAttrSource* source,
              LONG flag)
      : ApiObject(g_shadingType, parent, application, owner, source), m_paragraph(flag != 0) {
    m_texture = plainId(m_paragraph ? 49 : 39);
    m_foreground = plainId(m_paragraph ? 48 : 38);
    m_background = plainId(m_paragraph ? 50 : 40);
    makeTemplateBag(source, &m_template);
  }
  ~QApiShading() override {
    if (m_template != nullptr) m_template->Release();
  }

  HRESULT STDMETHODCALLTYPE get_Texture(LONG* texture) override {
    if (texture == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), m_texture, &stored);
    if (FAILED(hr)) return hr;
    *texture = textureFromStored(stored);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Texture(LONG texture) override {
    return write(u"VBA-Shading.put_Texture", m_texture, textureToStored(texture));
  }
  HRESULT STDMETHODCALLTYPE get_ForegroundPatternColor(LONG* color) override { return readColor(m_foreground, color); }
  HRESULT STDMETHODCALLTYPE put_ForegroundPatternColor(LONG color) override {
    return write(u"VBA-Shading.put_ForegroundPatternColor", m_foreground, colorToStored(color, 8));
  }
  HRESULT STDMETHODCALLTYPE get_BackgroundPatternColor(LONG* color) override { return readColor(m_background, color); }
  HRESULT STDMETHODCALLTYPE put_BackgroundPatternColor(LONG color) override {
    return write(u"VBA-Shading.put_BackgroundPatternColor", m_background, colorToStored(color, kNoColour));
  }

 private:
  HRESULT readColor(DWORD id, LONG* color) {
    if (color == nullptr) return E_INVALIDARG;
    LONG stored = 0;
    HRESULT hr = readPlainAttr(source(), id, &stored);
    if (FAILED(hr)) return hr;
    *color = stored == VYN_UNDEFINED ? VYN_UNDEFINED : colorFromStored(static_cast<DWORD>(stored));
    return S_OK;
  }
  HRESULT write(const OLECHAR* step, DWORD id, DWORD value) {
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, step);
    hr = applyTemplateAttr(source(), m_template, m_paragraph ? GetParaAttrDefs() : GetCharAttrDefs(), id, value);
    return hr;
  }

  bool m_paragraph;
  DWORD m_texture = 0, m_foreground = 0, m_background = 0;
  QAttrBag* m_template = nullptr;
};

platform::TypeDesc shadingType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_Shading;
  type.name = u"Shading";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  type.members = {
      platform::propertyGet<&Shading::get_Texture>(u"Texture", 3),
      platform::propertyPut<&Shading::put_Texture>(u"Texture", 3, {platform::param(u"prop")}),
      platform::propertyGet<&Shading::get_ForegroundPatternColor>(u"ForegroundPatternColor", 4),
      platform::propertyPut<&Shading::put_ForegroundPatternColor>(u"ForegroundPatternColor", 4,
                                                                  {platform::param(u"prop")}),
      platform::propertyGet<&Shading::get_BackgroundPatternColor>(u"BackgroundPatternColor", 5),
      platform::propertyPut<&Shading::put_BackgroundPatternColor>(u"BackgroundPatternColor", 5,
                                                                  {platform::param(u"prop")}),
  };
  return type;
}

const TypeRegistration g_registerShading(&shadingType);

}  // namespace

HRESULT CreateApiShading(IDispatch* parent, IQVynApplication* application, IQVynDocument* owner,
                         IQAttrSource* source, LONG flag, Shading** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  auto* object = new QApiShading(parent, application, owner, source, flag);
  if (object == nullptr) return E_OUTOFMEMORY;
  *out = object;
  return S_OK;
}

}  // namespace vyn
