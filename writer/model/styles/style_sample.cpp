// Style samples and the preview listener.

#include "writer/model/styles/style_sample.h"

#include <algorithm>

#include "platform/base/sync.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/formatting/undo_step.h"
#include "writer/model/styles/style_internal.h"

namespace vyn {
namespace {

constexpr DWORD kFontIndex = chr::kFontFarEast;  // attribute 9
constexpr DWORD kUnderlineStyle = plainId(16), kStrikethrough = plainId(18);
constexpr float kMaxSamplePoints = 16.0f;
constexpr ARGB kAutomaticColour = 0xFF000000;

// The empty character bag a sample falls back to, made once per process.
QAttrBag* emptyCharacterBag() {
  static QAttrBag* bag = [] {
    QAttrBag* made = nullptr;
    if (FAILED(AttrBagCreate(GetCharAttrDefs(), &made))) made = nullptr;
    return made;
  }();
  return bag;
}

AttrValue valueOf(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

class Listener final : public PreviewListener {
 public:
  Listener(IQEventHub* hub, IQVynStyle* style) : m_hub(hub), m_style(style) {
    if (m_hub != nullptr) {
      if (FAILED(m_hub->AddListener(8, this, this))) {
        m_hub->Release();
        m_hub = nullptr;
      }
    }
    moduleLock();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQTextEditListener) return E_NOINTERFACE;
    *object = static_cast<IQTextEditListener*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override {
    m_stale = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return S_OK; }

  HRESULT draw(HDC dc, const RECT& rect) override {
    m_stale = false;
    if (m_style == nullptr) return S_OK;
    m_style->DrawStyleSample(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return S_OK;
  }
  void stop() override {
    if (m_hub != nullptr) {
      m_hub->RemoveListener(this);
      m_hub->Release();
      m_hub = nullptr;
    }
    m_style = nullptr;
  }
  bool stale() const override { return m_stale; }

 private:
  ~Listener() {
    stop();
    moduleUnlock();
  }

  LONG m_refs = 1;
  IQEventHub* m_hub;
  IQVynStyle* m_style;
  bool m_stale = true;
};

}  // namespace

StyleSampleLook ReadStyleSampleLook(const StyleSample& sample) {
  StyleSampleLook look;
  QAttrBag* chars = sample.character;
  if (chars == nullptr && sample.sheet != nullptr) {
    IQStyle* fallback = nullptr;
    try {
      if (FAILED(sample.sheet->GetStyleById(kDefaultLinkedStyleId, &fallback))) fallback = nullptr;
    } catch (const QmxAccessDenied&) {
      fallback = nullptr;
    }
    if (fallback != nullptr) {
      chars = QSheetStyleLayoutOf(fallback)->bag;
      fallback->Release();  // the sheet keeps it and its bag for this call
    }
  }
  if (chars == nullptr) chars = emptyCharacterBag();
  if (chars == nullptr) return look;
  LONG index = static_cast<LONG>(valueOf(chars, kFontIndex));
  if (sample.fonts != nullptr) {
    FontDescription description{};
    if (SUCCEEDED(sample.fonts->GetFontInfo(index, &description))) {
      size_t length = 0;
      while (length < 256 && description.name[length] != 0) ++length;
      look.face.assign(reinterpret_cast<const char16_t*>(description.name), length);
    }
  }
  if (valueOf(chars, chr::kBold) != 0) look.fontStyle |= 1;
  if (valueOf(chars, chr::kItalic) != 0) look.fontStyle |= 2;
  if (valueOf(chars, kUnderlineStyle) != 0) look.fontStyle |= 4;
  if (valueOf(chars, kStrikethrough) != 0) look.fontStyle |= 8;
  look.points = std::min(static_cast<float>(static_cast<LONG>(valueOf(chars, chr::kSize))) * 0.05f, kMaxSamplePoints);
  DWORD colour = static_cast<DWORD>(valueOf(chars, chr::kColor));
  // References (automatic, none) are no colour a brush can take.
  look.colour = colour > 0x00FFFFFF ? colour : kAutomaticColour;
  if (sample.paragraph != nullptr) {
    AttrValue alignment = valueOf(sample.paragraph, para::kAlignment);
    if (alignment == 2) look.alignment = StringAlignmentCenter;
    if (alignment == 3) look.alignment = StringAlignmentFar;
  }
  return look;
}

HRESULT DrawStyleSampleText(const StyleSample& sample, HDC dc, LONG x, LONG y, LONG width, LONG height) {
  PaintDevice* device = nullptr;
  if (FAILED(QGpCreatePaintDevice(dc, &device)) || device == nullptr) return S_OK;
  QGpGraphics* graphics = nullptr;
  QGpCreateFromDevice(device, &graphics);
  if (graphics == nullptr) {
    device->Release();
    return S_OK;
  }
  QGpSetSmoothingMode(graphics, SmoothingModeAntiAlias);
  StyleSampleLook look = ReadStyleSampleLook(sample);
  QGpFont* font = nullptr;
  QGpStringFormat* format = nullptr;
  QGpBrush* brush = nullptr;
  std::u16string face = look.face;
  QGpCreateFontFromFamilyName(reinterpret_cast<const WCHAR*>(face.c_str()), look.points, look.fontStyle, UnitPoint,
                              nullptr, &font);
  QGpCreateStringFormat(StringFormatFlagsNoWrap, 0, &format);
  QGpCreateSolidFill(look.colour, &brush);
  if (format != nullptr) {
    QGpSetStringFormatLineAlign(format, StringAlignmentCenter);
    QGpSetStringFormatAlign(format, look.alignment);
  }
  GpRectF rect{static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width), static_cast<REAL>(height)};
  if (font != nullptr && brush != nullptr) {
    QGpDrawString(graphics, reinterpret_cast<const WCHAR*>(sample.text.c_str()), static_cast<INT>(sample.text.size()),
                  font, &rect, format, brush);
  }
  if (brush != nullptr) QGpDeleteBrush(brush);
  if (format != nullptr) QGpDeleteStringFormat(format);
  if (font != nullptr) QGpDeleteFont(font);
  QGpDeleteGraphics(graphics);
  device->Release();
  return S_OK;
}

PreviewListener* CreatePreviewListener(IQVynDocument* document, IQVynStyle* style) {
  if (document == nullptr || style == nullptr) return nullptr;
  IQEventHub* hub = nullptr;
  if (FAILED(document->QueryDocumentService(IID_IQEventHub, reinterpret_cast<void**>(&hub)))) hub = nullptr;
  return new (std::nothrow) Listener(hub, style);
}

}  // namespace vyn
