#include "shell/dialogs/fill_effects_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <QColorDialog>
#include <QFileDialog>

#include <cmath>
#include <mutex>
#include <stdexcept>

#include "shell/controls/qt/qt_controls.h"
#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

constexpr int kShadingStyleCodes[6] = {1, 2, 3, 4, 5, 7};
constexpr int kPreviewStyleCodes[6] = {0, 1, 2, 3, 4, 6};
constexpr LONG kPresetTextureCodes[kPresetTextureCount] = {29, 1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 10, 13, 14,
                                                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr const char16_t* kTextureNames[kPresetTextureCount] = {
    u"Woven_mat", u"Animal_skin", u"Coarse_cloth", u"Corolitic",        u"Cotton",     u"Cottonfabric",
    u"Dope",      u"Fell",        u"Fire",         u"Flash",            u"Grainy2",    u"Grainy3",
    u"Grainy",    u"Ironrust",    u"Metal",        u"Nap_list",         u"Oil_paint",  u"Old_cottonfabric",
    u"Pane_woven", u"Paper",      u"Papyraceous",  u"Propylene",        u"Reglet_woven", u"Rubber",
    u"Rust",      u"Seawater",    u"Twine",        u"Water",            u"Watercolour"};
constexpr LONG kPatternCodes[kPatternCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 21, 22, 15, 16,
                                               25, 26, 20, 19, 29, 30, 14, 13, 28, 27, 32, 31, 37, 33, 38, 48,
                                               40, 35, 44, 42, 46, 45, 24, 47, 18, 43, 23, 34, 17, 36, 41, 39};
constexpr const char16_t* kPatternNames[kPatternCount] = {
    u"5%",       u"10%",      u"20%",      u"25%",      u"30%",      u"40%",      u"50%",      u"60%",
    u"70%",      u"75%",      u"80%",      u"90%",      u"浅色下对角线", u"浅色上对角线", u"深色下对角线", u"深色上对角线",
    u"宽下对角线",   u"宽上对角线",   u"浅色竖线",    u"浅色横线",    u"窄竖线",     u"窄横线",     u"深色竖线",    u"深色横线",
    u"下对角虚线",   u"上对角虚线",   u"横虚线",     u"竖虚线",     u"小纸屑",     u"大纸屑",     u"之字形",     u"波浪线",
    u"对角砖形",    u"横向砖形",    u"编织物",     u"苏格兰方格呢",  u"草皮",      u"虚线网格",    u"点式菱形",    u"瓦形",
    u"棚架",      u"球体",      u"小网格",     u"大网格",     u"小棋盘",     u"大棋盘",     u"轮廓式菱形",   u"实心菱形"};

struct PresetGradient {
  const char16_t* name;
  const char* stops;
};
constexpr PresetGradient kPresets[kPresetGradientCount] = {
    {u"红日西斜", "120084:0 700089:33 C70051:66 FF8200:97 FF8200:100"},
    {u"金鸟坠地", "000011:0 4E0040:53 E36109:77 E36109:100"},
    {u"暮蔼沉沉", "01031B:0 0E159F:9 7918BC:78 7918BC:100"},
    {u"雨后初睛", "65A4FF:0 F4E7F7:45 F4E7F7:50 F4E7F7:51 F4E7F7:55 65A4FF:100"},
    {u"极目远眺",
     "CFE1EE:0 768FB9:11 768FB9:12 83A7C3:24 95B3CB:25 FFFFFF:54 9C6563:56 80302D:57 C0524E:71 C0524E:72 EBDAD4:96 "
     "EBDAD4:97 55261C:100"},
    {u"漫漫黄沙",
     "FBA0BF:0 F8B457:24 FDE3E6:62 FEE7F2:62 FEE7F2:66 F952A0:69 F952A0:69 C50849:86 C50849:87 C65C74:100"},
    {u"碧海青天", "04D4AA:0 21D6E0:28 1DCEE0:29 005CBF:100"},
    {u"心如止水", "C8CCFF:0 99CCFF:22 99ADFF:23 CC99FF:64 C0A4FF:65 C0A4FF:80 99CCFF:81 C8CCFF:100"},
    {u"熊熊火焰", "FFEF00:0 FF7A00:48 FF6200:49 FF0300:71 E40301:72 4D0808:100"},
    {u"薄雾浓云", "8589C5:0 D4DEFF:86 C6D2E7:87 9EB1A1:100"},
    {u"茵茵绿原", "D5E5C4:0 9CB86E:53 90B165:54 156B13:100"},
    {u"孔雀开屏",
     "2F9CFB:0 00CCCC:20 19C3D4:21 19C3D4:35 65AAED:36 9999FF:51 6E84D3:52 6E84D3:60 6E84D3:61 6E84D3:63 304CAF:64 "
     "1170FF:84 0C6DE6:85 0C6DE6:100"},
    {u"麦浪滚滚", "FBE9D4:0 FEE7F2:22 FCDDCF:23 FAC77D:40 FAC07D:41 FBA97D:64 FEE7F2:100"},
    {u"羊皮纸", "FEEED1:0 F0EBD5:66 EDE7CF:67 D1C39F:100"},
    {u"红木", "D5B09A:0 D49E6C:33 CE9564:34 A65528:73 663012:100"},
    {u"彩虹出岫",
     "9D04AF:0 0819FB:24 0D3EC0:25 1051A4:28 136387:29 FFFF00:55 FBD405:56 E81766:91 D00F7E:92 A603AB:100"},
    {u"彩虹出岫II", "FF3594:0 FF6633:26 FF8428:27 FFFF00:53 D1EF19:54 3366FF:100"},
    {u"金色年华", "E6DBA8:0 E6D78A:15 D0B85E:16 E1D080:33 D0B85E:34 C7AC4C:80 CCB45D:81 E6DCAC:100"},
    {u"金色年华II",
     "F5DCA2:0 CBA448:11 BD922A:12 FBE4AE:64 BD922A:65 BD922A:68 835E17:69 A28949:86 B9A166:87 E5CD9D:100"},
    {u"铜黄色",
     "CC8700:0 FFA800:15 E09300:16 825600:31 A56D00:32 FFA800:46 D78D00:47 825600:62 B17500:63 FFA800:75 D78D00:76 "
     "825600:91 B47600:92 FFA800:100"},
    {u"铬色",
     "FFFFFF:0 535353:15 343434:16 1F1F1F:20 FFFFFF:21 FFFFFF:22 E0E0E0:23 636363:44 858585:45 B1B1B1:53 CFCFCF:54 "
     "CFCFCF:71 8E8E8E:80 1F1F1F:81 8E8E8E:83 FFFFFF:84 E5E5E5:100"},
    {u"铬色II",
     "C1C1C1:0 777777:11 5F5F5F:12 5F5F5F:22 6C6C6C:23 FFFFFF:66 B2B2B2:67 B2B2B2:68 292929:69 777777:86 969696:87 "
     "DDDDDD:100"},
    {u"银波荡漾",
     "FFFFFF:0 E6E6E6:13 D0D1D5:14 9DA2AE:37 9DA2AE:38 E6E6E6:53 D7D8DB:54 7D8496:91 9FA4B0:92 E6E6E6:100"},
    {u"宝石篮",
     "00068C:0 0047FF:15 0035E0:16 000082:31 00068C:32 0047FF:47 0035E0:48 000082:62 00068C:63 0047FF:77 0035E0:78 "
     "000082:94 00068C:95 0047FF:100"},
};

// "RRGGBB:p ..." to stops with 0x00BBGGRR colours.
std::vector<TGradientStop> parseStops(const char* text) {
  std::vector<TGradientStop> stops;
  unsigned rgb = 0;
  int position = 0, used = 0;
  while (std::sscanf(text, " %6x:%d%n", &rgb, &position, &used) == 2) {
    const TColor colour = static_cast<TColor>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    stops.push_back({colour, position});
    text += used;
  }
  return stops;
}

std::mutex g_choosersLock;
FillColourChooser g_colourChooser;
FillFileChooser g_fileChooser;

bool chooseColour(TColor& colour) {
  FillColourChooser chooser;
  {
    std::lock_guard<std::mutex> guard(g_choosersLock);
    chooser = g_colourChooser;
  }
  if (chooser) return chooser(colour);
  const QColor chosen = QColorDialog::getColor(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  if (!chosen.isValid()) return false;
  colour = static_cast<TColor>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
  return true;
}

bool chooseFile(const std::u16string& title, std::u16string& path) {
  FillFileChooser chooser;
  {
    std::lock_guard<std::mutex> guard(g_choosersLock);
    chooser = g_fileChooser;
  }
  if (chooser) return chooser(title, path);
  const QString chosen =
      QFileDialog::getOpenFileName(nullptr, qt::toQString(title), QString(), QStringLiteral("*.Bmp *.JPG (*.Bmp *.JPG)"));
  if (chosen.isEmpty()) return false;
  path = qt::fromQString(chosen);
  return true;
}

// The file name up to its first '.'.
std::u16string baseName(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// A failed call whose result the dialog checks ends the operation.
class EFillCallFailed : public std::runtime_error {
 public:
  explicit EFillCallFailed(HRESULT code) : std::runtime_error("fill format call failed"), m_code(code) {}
  HRESULT code() const { return m_code; }

 private:
  HRESULT m_code;
};

void check(HRESULT hr) {
  if (FAILED(hr)) throw EFillCallFailed(hr);
}

template <typename T>
void releaseAndClear(T*& value) {
  if (value) value->Release();
  value = nullptr;
}

// Takes a colour object through `get` and hands it to `use`; the object is
// released however `use` ends.
template <typename Get, typename Use>
void withFormat(Get get, Use use) {
  IDispatch* format = nullptr;
  check(get(&format));
  try {
    use(format);
  } catch (...) {
    releaseAndClear(format);
    throw;
  }
  releaseAndClear(format);
}

}  // namespace

TColor DarkLightColor(TColor color, int position) {
  if (position == 255) return color;
  const int target = position > 255 ? 255 : 0;
  const int weight = position > 255 ? position - 255 : 255 - position;
  TColor out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int c = static_cast<int>((color >> shift) & 0xFF);
    const int v = c + (target - c) * weight / 256;
    out |= static_cast<TColor>(v & 0xFF) << shift;
  }
  return out;
}

std::vector<TGradientStop> MakeGradientStops(const std::vector<TGradientStop>& stops, int variant) {
  std::vector<TGradientStop> reversed;
  for (auto it = stops.rbegin(); it != stops.rend(); ++it) reversed.push_back({it->Color, 100 - it->Position});
  std::vector<TGradientStop> out;
  switch (variant) {
    case 2:
      return reversed;
    case 3:
      for (const auto& s : stops) out.push_back({s.Color, s.Position / 2});
      for (const auto& s : reversed) out.push_back({s.Color, s.Position / 2 + 50});
      return out;
    case 4:
      for (const auto& s : reversed) out.push_back({s.Color, s.Position / 2});
      for (const auto& s : stops) out.push_back({s.Color, s.Position / 2 + 50});
      return out;
    default:
      return stops;
  }
}

const std::vector<TGradientStop>& PresetGradientStops(int preset) {
  static const std::vector<std::vector<TGradientStop>> table = [] {
    std::vector<std::vector<TGradientStop>> all;
    for (const auto& p : kPresets) all.push_back(parseStops(p.stops));
    return all;
  }();
  static const std::vector<TGradientStop> none;
  return preset >= 1 && preset <= kPresetGradientCount ? table[static_cast<size_t>(preset - 1)] : none;
}

const char16_t* PresetGradientName(int preset) {
  return preset >= 1 && preset <= kPresetGradientCount ? kPresets[preset - 1].name : u"";
}
const char16_t* PatternName(int item) { return item >= 0 && item < kPatternCount ? kPatternNames[item] : u""; }
LONG PatternCode(int item) { return item >= 0 && item < kPatternCount ? kPatternCodes[item] : 0; }
const char16_t* TextureName(int cell) { return cell >= 0 && cell < kPresetTextureCount ? kTextureNames[cell] : u""; }
LONG PresetTextureCode(int cell) { return cell >= 0 && cell < kPresetTextureCount ? kPresetTextureCodes[cell] : 0; }

void SetFillEffectChoosers(FillColourChooser colour, FillFileChooser file) {
  std::lock_guard<std::mutex> guard(g_choosersLock);
  g_colourChooser = std::move(colour);
  g_fileChooser = std::move(file);
}

// ---- dialog ----

TFillEffectDlg::~TFillEffectDlg() = default;

void TFillEffectDlg::FormCreate() {
  setCaption(m_caption);
  setBounds(150, 150, 520, 420);
  btnOK.Caption = u"OK";
  cbRotateShape.Caption = u"Rotate fill effect &with shape";
  cbLockPicture.Caption = u"Lock &picture aspect ratio";
  ceFrom.Text = u"0 %";
  SixthStyleCaption = u"Fro&m center";
}

void TFillEffectDlg::releaseAll() {
  releaseAndClear(m_fill);
  releaseAndClear(m_fill2);
  releaseAndClear(m_pages);
  releaseAndClear(m_textures);
  releaseAndClear(m_line);
  releaseAndClear(m_wrapper);
  releaseAndClear(m_extra);
  releaseAndClear(m_scheme);
  releaseAndClear(m_pictureTexture);
  for (IUserTexture* texture : m_userTextures) texture->Release();
  m_userTextures.clear();
  m_userTextureNames.clear();
}

void TFillEffectDlg::BeforeDestruction() {
  releaseAll();
  TShellDialog::BeforeDestruction();
}

void TFillEffectDlg::OnSourceChanged() {
  releaseAndClear(m_fill);
  releaseAndClear(m_fill2);
  releaseAndClear(m_pages);
  releaseAndClear(m_textures);
  releaseAndClear(m_line);
  releaseAndClear(m_wrapper);
  IUnknown* from = source();
  m_fill = queryAs<qmxlib::FillFormat>(from, qmxlib::IID_FillFormat);
  m_fill2 = queryAs<IFillFormat2>(from, IID_IFillFormat2);
  m_pages = queryAs<IDlgPageControl>(from, IID_IDlgPageControl);
  m_textures = queryAs<IQMX_UserTextureMgr>(from, IID_IQMX_UserTextureMgr);
  if (m_textures && m_fill2) m_fill2->SetFillFormat(m_fill);
  m_line = queryAs<qmxlib::LineFormat>(from, qmxlib::IID_LineFormat);
  m_wrapper = queryAs<ILineFormatWapper>(from, IID_ILineFormatWapper);
}

void TFillEffectDlg::OnDataChanged() {
  releaseAndClear(m_extra);
  releaseAndClear(m_scheme);
  if (auto* document = queryAs<IQDocumentServices>(dataObject(), IID_IQDocumentServices)) {
    void* service = nullptr;
    if (SUCCEEDED(document->QueryDocumentService(IID_ExtraColors, &service))) m_extra = static_cast<ExtraColors*>(service);
    service = nullptr;
    if (SUCCEEDED(document->QueryDocumentService(IID_ColorScheme, &service))) m_scheme = static_cast<ColorScheme*>(service);
    document->Release();
  }
  for (IUserTexture* texture : m_userTextures) texture->Release();
  m_userTextures.clear();
  m_userTextureNames.clear();
  if (m_textures) {
    IEnumUserTextures* walk = nullptr;
    if (SUCCEEDED(m_textures->EnumTextures(&walk)) && walk) {
      IUserTexture* item = nullptr;
      while (walk->Next(1, &item, nullptr) == S_OK && item) {
        BSTR name = nullptr;
        item->GetName(&name);
        m_userTextures.push_back(item);
        m_userTextureNames.push_back(takeBstr(name));
        item = nullptr;
      }
      walk->Release();
    }
  }
  LONG count = 0;
  const bool extra = m_extra && SUCCEEDED(m_extra->get_Count(&count)) && count > 0;
  for (auto& popup : m_popups) popup.ExtraVisible = extra;
}

HRESULT TFillEffectDlg::DoRefresh() {
  if (m_line || m_wrapper) {
    m_caption = u"带图案线条";
    setCaption(m_caption);
  }
  LoadPageSettings();
  LoadSchemeColors();
  LoadColours();
  LoadFill();
  PageChanged();
  return S_OK;
}

void TFillEffectDlg::LoadPageSettings() {
  LONG visible = 15, enabled = -1;
  m_mode = 1;
  if (m_pages) {
    m_pages->GetFillMode(&m_mode);
    m_pages->GetVisiblePages(&visible);
    m_pages->GetEnabledPages(&enabled);
  }
  SixthStyleCaption = m_mode == 2 ? u"Fro&m center" : u"Fro&m title";
  TransparencyEnabled = m_mode == 2;
  for (int i = 0; i < 4; ++i) {
    PageVisible[static_cast<size_t>(i)] = (visible >> i) & 1;
    PageEnabled[static_cast<size_t>(i)] = (enabled >> i) & 1;
  }
}

void TFillEffectDlg::LoadSchemeColors() {
  for (int i = 1; i <= 8; ++i) {
    LONG colour = 0;
    if (m_scheme && SUCCEEDED(m_scheme->Colors(i, &colour))) m_schemeColours[static_cast<size_t>(i - 1)] = colour;
  }
}

TFillColor TFillEffectDlg::readColour(IDispatch* format) const {
  TFillColor colour;
  auto* color = queryAs<qmxlib::ColorFormat>(format, qmxlib::IID_ColorFormat);
  if (!color) throw EFillCallFailed(E_NOINTERFACE);
  try {
    check(color->get_Type(&colour.Type));
    if (colour.Type == 2) {
      INT index = 0;
      check(color->get_SchemeColor(&index));
      colour.SchemeIndex = index;
      colour.Color = index >= 1 && index <= 8 ? m_schemeColours[static_cast<size_t>(index - 1)] : 0;
    } else {
      LONG rgb = 0;
      check(color->get_RGB(&rgb));
      colour.Color = static_cast<TColor>(rgb);
    }
  } catch (...) {
    color->Release();
    throw;
  }
  color->Release();
  return colour;
}

void TFillEffectDlg::LoadColours() {
  TFillColor fore, back;
  try {
    if (m_wrapper) {
      fore.Type = m_wrapper->GetForeColorType();
      fore.SchemeIndex = m_wrapper->GetForeSchemeIndex();
      fore.Color = fore.Type == 2 && fore.SchemeIndex >= 1 && fore.SchemeIndex <= 8
                       ? m_schemeColours[static_cast<size_t>(fore.SchemeIndex - 1)]
                       : static_cast<TColor>(m_wrapper->GetForeRGB());
      back.Type = m_wrapper->GetBackColorType();
      back.SchemeIndex = m_wrapper->GetBackSchemeIndex();
      back.Color = back.Type == 2 && back.SchemeIndex >= 1 && back.SchemeIndex <= 8
                       ? m_schemeColours[static_cast<size_t>(back.SchemeIndex - 1)]
                       : static_cast<TColor>(m_wrapper->GetBackRGB());
    } else if (m_line) {
      withFormat([&](IDispatch** f) { return m_line->get_ForeColor(f); }, [&](IDispatch* f) { fore = readColour(f); });
      withFormat([&](IDispatch** f) { return m_line->get_BackColor(f); }, [&](IDispatch* f) { back = readColour(f); });
    } else if (m_fill) {
      withFormat([&](IDispatch** f) { return m_fill->get_ForeColor(f); }, [&](IDispatch* f) { fore = readColour(f); });
      withFormat([&](IDispatch** f) { return m_fill->get_BackColor(f); }, [&](IDispatch* f) { back = readColour(f); });
    }
  } catch (const EFillCallFailed&) {
    // The colours stay as they were.
  }
  SetPopupColour(ppFore, fore);
  SetPopupColour(ppBack, back);
  SetPopupColour(ppPatternFore, fore);
  SetPopupColour(ppPatternBack, back);
}

void TFillEffectDlg::openPage(int page) {
  if (PageVisible[static_cast<size_t>(page)]) m_page = page;
}

void TFillEffectDlg::LoadFill() {
  if (m_wrapper) {
    openPage(pgPattern);
    SetPattern(m_wrapper->GetPattern());
    return;
  }
  if (m_line) {
    openPage(pgPattern);
    LONG pattern = 0;
    if (SUCCEEDED(m_line->get_Pattern(&pattern))) SetPattern(pattern);
    return;
  }
  m_colorType = 1;
  m_style = 1;
  if (!m_fill) {
    openPage(pgGradient);
    BuildGradientPreviews();
    return;
  }
  LONG type = kFillSolid;
  m_fill->get_Type(&type);
  switch (type) {
    case kFillPatterned: {
      openPage(pgPattern);
      LONG pattern = 0;
      m_fill->get_Pattern(&pattern);
      SetPattern(pattern);
      break;
    }
    case kFillGradient:
      openPage(pgGradient);
      LoadGradient();
      break;
    case kFillTextured:
      openPage(pgTexture);
      LoadTexture();
      break;
    case kFillPicture:
      openPage(pgPicture);
      if (m_fill2) {
        IUserTexture* picture = nullptr;
        if (SUCCEEDED(m_fill2->GetPictureTexture(&picture)) && picture) {
          releaseAndClear(m_pictureTexture);
          m_pictureTexture = picture;
          BSTR name = nullptr;
          picture->GetName(&name);
          lblPictureName.Text = takeBstr(name);
          m_hasPicture = true;
        }
      }
      cbLockPicture.Enabled = true;
      if (auto* ex = queryAs<IQmxFillFormatEx>(m_fill, IID_IQmxFillFormatEx)) {
        VARIANT_BOOL locked = VARIANT_FALSE;
        cbLockPicture.Checked = SUCCEEDED(ex->GetLockAspectRatio(&locked)) && locked != VARIANT_FALSE;
        ex->Release();
      }
      break;
    default:  // solid or mixed
      openPage(pgGradient);
      BuildGradientPreviews();
      break;
  }
  if (type == kFillPatterned || type == kFillGradient || type == kFillTextured || type == kFillPicture) {
    cbRotateShape.Enabled = rotateAllowed();
    if (cbRotateShape.Enabled) {
      if (auto* ex = queryAs<IQmxFillFormatEx>(m_fill, IID_IQmxFillFormatEx)) {
        VARIANT_BOOL rotate = VARIANT_FALSE;
        cbRotateShape.Checked = SUCCEEDED(ex->GetRotateWithShape(&rotate)) && rotate != VARIANT_FALSE;
        ex->Release();
      }
    }
  }
}

void TFillEffectDlg::LoadGradient() {
  FLOAT transparency = 0;
  m_fill->get_Transparency(&transparency);
  SetTransparency(std::round(transparency * 100));
  LONG style = 1, colorType = 1;
  INT variant = 0;
  m_fill->get_GradientStyle(&style);
  m_fill->get_GradientVariant(&variant);
  m_fill->get_GradientColorType(&colorType);
  SetGradientStyle(style);
  SetGradientVariant(variant);
  SetGradientColorType(colorType);
  if (colorType == 1) {
    FLOAT degree = 0;
    m_fill->get_GradientDegree(&degree);
    SetGradientDegree(degree);
  } else if (colorType == 3) {
    LONG preset = 0;
    m_fill->get_PresetGradientType(&preset);
    SetPresetGradient(preset);
  }
}

void TFillEffectDlg::LoadTexture() {
  LONG type = 1;
  m_fill->get_TextureType(&type);
  m_textureType = type;
  if (type == 1) {
    LONG code = 0;
    m_fill->get_PresetTexture(&code);
    for (int cell = 0; cell < kPresetTextureCount; ++cell) {
      if (kPresetTextureCodes[cell] == code) {
        SetTexture(cell);
        break;
      }
    }
  } else if (type == 2) {
    SetTexture(TextureCellCount() - 1);
  }
}

// ---- setters ----

void TFillEffectDlg::SetGradientStyle(LONG style) {
  m_style = style;
  m_shadingItem = style >= 1 && style <= 5 ? static_cast<int>(style - 1) : style == 7 ? 5 : -1;
  m_variantCells = style == 7 ? 2 : 4;
  if (m_variantCell >= m_variantCells) m_variantCell = -1;
  if (m_variant == 0) m_variant = 1;
  BuildGradientPreviews();
}

void TFillEffectDlg::SetGradientVariant(int variant) {
  if (variant >= 1 && variant <= m_variantCells) {
    m_variant = variant;
    m_variantCell = variant - 1;
  }
}

void TFillEffectDlg::SetGradientColorType(LONG type) {
  m_colorType = type;
  ForeColorVisible = type == 1 || type == 2;
  DarkLightVisible = type == 1;
  BackColorVisible = type == 2;
  PresetsVisible = type == 3;
  if (type == 3 && m_preset == 0) m_preset = 1;
  BuildGradientPreviews();
}

void TFillEffectDlg::SetGradientDegree(double degree) {
  m_darkLight = static_cast<int>(std::lround(degree * 510));
  BuildGradientPreviews();
}

void TFillEffectDlg::SetPresetGradient(LONG preset) {
  if (preset < 1 || preset > kPresetGradientCount) return;
  m_preset = preset;
  BuildGradientPreviews();
}

void TFillEffectDlg::SetTransparency(double value) {
  m_transparency = value;
  ceFrom.Text = std::u16string(qt::fromQString(QString::number(value))) + u" %";
}

void TFillEffectDlg::SetPattern(LONG code) {
  if (m_patternHandlerRunning) return;
  for (int item = 0; item < kPatternCount; ++item) {
    if (kPatternCodes[item] == code) {
      m_patternItem = item;
      m_pattern = code;
      lblPatternName.Text = kPatternNames[item];
      return;
    }
  }
}

void TFillEffectDlg::SetPopupColour(int popup, const TFillColor& colour) {
  TColourPopupState& state = m_popups[static_cast<size_t>(popup)];
  m_colours[static_cast<size_t>(popup)] = colour;
  state.SchemeCell = -1;
  state.ExtraCell = -1;
  LONG count = 0;
  state.ExtraVisible = m_extra && SUCCEEDED(m_extra->get_Count(&count)) && count > 0;
  if (colour.Type == 2) {
    state.SchemeCell = static_cast<int>(colour.SchemeIndex - 1);
  } else if (colour.Type == 1 && m_extra) {
    for (LONG i = 1; i <= count; ++i) {
      LONG value = 0;
      if (SUCCEEDED(m_extra->Item(i, &value)) && static_cast<TColor>(value) == colour.Color) {
        state.ExtraCell = static_cast<int>(i - 1);
        break;
      }
    }
  }
  if (popup == ppFore || popup == ppBack) BuildGradientPreviews();
}

void TFillEffectDlg::BuildGradientPreviews() {
  const int item = m_shadingItem >= 0 && m_shadingItem < 6 ? m_shadingItem : 0;
  const int painter = kPreviewStyleCodes[item];
  std::vector<TGradientStop> stops;
  const TColor fore = m_colours[ppFore].Color, back = m_colours[ppBack].Color;
  if (m_colorType == 1) {
    stops = {{fore, 0}, {DarkLightColor(fore, m_darkLight), 100}};
  } else if (m_colorType == 2) {
    stops = {{fore, 0}, {back, 100}};
  } else {
    if (m_preset == 0) return;
    stops = PresetGradientStops(static_cast<int>(m_preset));
  }
  for (int i = 0; i < 4; ++i) {
    TVariantPreview& preview = m_previews[static_cast<size_t>(i)];
    preview = TVariantPreview();
    preview.PainterStyle = painter;
    if (painter == 6 && i > 1) {
      preview.ButtonFace = true;
      continue;
    }
    preview.Corner = painter == 4 ? i + 1 : 0;
    const int variant = painter == 4 ? 1 : i + 1;
    preview.Stops = MakeGradientStops(stops, variant);
  }
}

void TFillEffectDlg::SetTexture(int cell) {
  if (cell < 0 || cell >= TextureCellCount()) return;
  m_textureCell = cell;
  lblTextureName.Text = cell < kPresetTextureCount ? std::u16string(kTextureNames[cell])
                                                   : m_userTextureNames[static_cast<size_t>(cell - kPresetTextureCount)];
}

void TFillEffectDlg::PageChanged() {
  btnOK.Enabled = false;
  cbRotateShape.Enabled = false;
  if (m_page == pgPattern) cbRotateShape.Checked = false;
  switch (m_page) {
    case pgGradient:
      if (m_variantCell >= 0) {
        cbRotateShape.Enabled = rotateAllowed();
        btnOK.Enabled = true;
      }
      break;
    case pgTexture:
      if (m_textureCell >= 0) TextureCellSelected(m_textureCell);
      break;
    case pgPattern:
      if (m_patternItem >= 0) PatternCellSelected(m_patternItem);
      break;
    case pgPicture:
      if (m_hasPicture) {
        cbRotateShape.Enabled = rotateAllowed();
        btnOK.Enabled = true;
      }
      break;
  }
}

// ---- user actions ----

void TFillEffectDlg::SetActivePage(int page) {
  if (page < 0 || page > 3 || !PageVisible[static_cast<size_t>(page)] || !PageEnabled[static_cast<size_t>(page)])
    return;
  m_page = page;
  PageChanged();
}

void TFillEffectDlg::ColorTypeClicked(LONG type) { SetGradientColorType(type); }

void TFillEffectDlg::ShadingStyleClicked(int item) {
  if (item < 0 || item > 5) return;
  SetGradientStyle(kShadingStyleCodes[item]);
}

void TFillEffectDlg::VariantCellSelected(int cell) {
  if (cell < 0 || cell >= m_variantCells) return;
  m_fillType = kFillGradient;
  m_variantCell = cell;
  m_variant = cell + 1;
  SetGradientColorType(m_colorType);
  cbRotateShape.Enabled = rotateAllowed();
  btnOK.Enabled = true;
}

void TFillEffectDlg::DarkLightMoved(int position, bool released) {
  m_darkLight = std::clamp(position, 0, 510);
  if (released) BuildGradientPreviews();
}

void TFillEffectDlg::PresetChosen(int item) { SetPresetGradient(item + 1); }

void TFillEffectDlg::TransparencyFromMoved(int position) { SetTransparency(std::clamp(position, 0, 100)); }

void TFillEffectDlg::TextureCellSelected(int cell) {
  if (cell < 0 || cell >= TextureCellCount()) return;
  m_fillType = kFillTextured;
  btnOK.Enabled = true;
  cbRotateShape.Enabled = rotateAllowed();
  m_textureType = cell >= kPresetTextureCount ? 2 : 1;
  SetTexture(cell);
}

void TFillEffectDlg::PatternCellSelected(int item) {
  if (item < 0 || item >= kPatternCount) return;
  m_patternHandlerRunning = true;
  m_fillType = kFillPatterned;
  m_patternItem = item;
  m_pattern = kPatternCodes[item];
  lblPatternName.Text = kPatternNames[item];
  btnOK.Enabled = true;
  cbRotateShape.Enabled = false;
  cbRotateShape.Checked = false;
  m_patternHandlerRunning = false;
}

void TFillEffectDlg::afterPatternColour() {
  if (m_patternItem < 0) PatternCellSelected(0);
}

void TFillEffectDlg::SchemeColourChosen(int popup, int column) {
  if (popup < 0 || popup > 3 || column < 0 || column > 7) return;
  SetPopupColour(popup, TFillColor{2, column + 1, m_schemeColours[static_cast<size_t>(column)]});
  if (popup >= ppPatternFore) afterPatternColour();
}

void TFillEffectDlg::ExtraColourChosen(int popup, int column) {
  LONG value = 0;
  if (popup < 0 || popup > 3 || !m_extra || FAILED(m_extra->Item(column + 1, &value))) return;
  SetPopupColour(popup, TFillColor{1, 0, static_cast<TColor>(value)});
  if (popup >= ppPatternFore) afterPatternColour();
}

void TFillEffectDlg::MoreColoursClicked(int popup) {
  if (popup < 0 || popup > 3) return;
  TColor colour = m_colours[static_cast<size_t>(popup)].Color;
  if (!chooseColour(colour)) return;
  if (m_extra) m_extra->Add(static_cast<LONG>(colour));
  SetPopupColour(popup, TFillColor{1, 0, colour});
  LONG count = 0;
  const bool extra = m_extra && SUCCEEDED(m_extra->get_Count(&count)) && count > 0;
  for (auto& state : m_popups) state.ExtraVisible = extra;
  if (popup >= ppPatternFore) afterPatternColour();
}

void TFillEffectDlg::btnOtherTextureClick() {
  std::u16string path;
  if (chooseFile(u"选择纹理", path) && m_textures) {
    IUserTexture* texture = nullptr;
    const std::u16string name = baseName(path);
    if (SUCCEEDED(m_textures->AddTextureFromFile(path.c_str(), name.c_str(), &texture)) && texture) {
      m_userTextures.push_back(texture);
      m_userTextureNames.push_back(name);
      m_textureType = 2;
      SetTexture(TextureCellCount() - 1);
    }
  }
  m_fillType = kFillTextured;
  btnOK.Enabled = true;
  cbRotateShape.Enabled = rotateAllowed();
}

void TFillEffectDlg::btnSelectPictureClick() {
  std::u16string path;
  if (!chooseFile(u"选择图片", path)) return;
  m_fillType = kFillPicture;
  m_picturePath = path;
  const std::u16string name = baseName(path);
  if (m_textures) {
    IUserTexture* texture = nullptr;
    if (SUCCEEDED(m_textures->AddTextureFromFile(path.c_str(), name.c_str(), &texture)) && texture) {
      releaseAndClear(m_pictureTexture);
      m_pictureTexture = texture;
    }
  }
  lblPictureName.Text = name;
  m_hasPicture = true;
  btnOK.Enabled = true;
  cbRotateShape.Enabled = rotateAllowed();
}

void TFillEffectDlg::writeColour(IDispatch* format, const TFillColor& colour) const {
  auto* color = queryAs<qmxlib::ColorFormat>(format, qmxlib::IID_ColorFormat);
  if (!color) throw EFillCallFailed(E_NOINTERFACE);
  const HRESULT hr = colour.Type == 2 ? color->put_SchemeColor(static_cast<INT>(colour.SchemeIndex))
                                      : color->put_RGB(static_cast<LONG>(colour.Color));
  color->Release();
  check(hr);
}

void TFillEffectDlg::writeWrapper() {
  const TFillColor& fore = m_colours[ppPatternFore];
  const TFillColor& back = m_colours[ppPatternBack];
  m_wrapper->SetPattern(m_pattern);
  m_wrapper->SetBackColorType(back.Type);
  if (back.Type == 2) m_wrapper->SetBackSchemeIndex(back.SchemeIndex);
  else m_wrapper->SetBackRGB(static_cast<LONG>(back.Color));
  m_wrapper->SetForeColorType(fore.Type);
  if (fore.Type == 2) m_wrapper->SetForeSchemeIndex(fore.SchemeIndex);
  else m_wrapper->SetForeRGB(static_cast<LONG>(fore.Color));
}

void TFillEffectDlg::writeLine() {
  check(m_line->put_Visible(-1));
  check(m_line->put_Transparency(0));
  check(m_line->put_Pattern(m_pattern));
  m_colours[ppFore] = m_colours[ppPatternFore];
  m_colours[ppBack] = m_colours[ppPatternBack];
  withFormat([&](IDispatch** f) { return m_line->get_ForeColor(f); },
             [&](IDispatch* f) { writeColour(f, m_colours[ppFore]); });
  withFormat([&](IDispatch** f) { return m_line->get_BackColor(f); },
             [&](IDispatch* f) { writeColour(f, m_colours[ppBack]); });
}

void TFillEffectDlg::writeFill() {
  const FLOAT degree = static_cast<FLOAT>(m_darkLight) / 510.0f;
  check(m_fill->put_Transparency(static_cast<FLOAT>(m_transparency / 100.0)));
  switch (m_fillType) {
    case kFillPatterned:
      check(m_fill->Patterned(m_pattern));
      break;
    case kFillGradient:
      if (m_colorType == 1) check(m_fill->OneColorGradient(m_style, m_variant, degree));
      else if (m_colorType == 2) check(m_fill->TwoColorGradient(m_style, m_variant));
      else check(m_fill->PresetGradient(m_style, m_variant, m_preset));
      break;
    case kFillTextured:
      if (m_textureCell >= 0 && m_textureCell < kPresetTextureCount) {
        check(m_fill->PresetTextured(kPresetTextureCodes[m_textureCell]));
      } else if (m_fill2 && m_textureCell >= kPresetTextureCount && m_textureCell < TextureCellCount()) {
        check(m_fill2->ApplyUserTexture(m_userTextures[static_cast<size_t>(m_textureCell - kPresetTextureCount)]));
      }
      break;
    case kFillPicture: {
      if (m_fill2 && m_pictureTexture) {
        check(m_fill2->ApplyPictureTexture(m_pictureTexture));
      } else if (!m_picturePath.empty()) {
        BSTR path = SysAllocString(m_picturePath.c_str());
        const HRESULT hr = m_fill->UserPicture(path);
        SysFreeString(path);
        check(hr);
      }
      if (auto* ex = queryAs<IQmxFillFormatEx>(m_fill, IID_IQmxFillFormatEx)) {
        ex->PutLockAspectRatio(cbLockPicture.Checked ? VARIANT_TRUE : VARIANT_FALSE);
        ex->Release();
      }
      break;
    }
    default:
      break;
  }
  if (m_fillType == kFillPatterned) {
    m_colours[ppFore] = m_colours[ppPatternFore];
    m_colours[ppBack] = m_colours[ppPatternBack];
  }
  withFormat([&](IDispatch** f) { return m_fill->get_ForeColor(f); },
             [&](IDispatch* f) { writeColour(f, m_colours[ppFore]); });
  if (!(m_fillType == kFillGradient && m_colorType == 1)) {
    withFormat([&](IDispatch** f) { return m_fill->get_BackColor(f); },
               [&](IDispatch* f) { writeColour(f, m_colours[ppBack]); });
  }
  if (cbRotateShape.Enabled) {
    if (auto* ex = queryAs<IQmxFillFormatEx>(m_fill, IID_IQmxFillFormatEx)) {
      ex->PutRotateWithShape(cbRotateShape.Checked ? VARIANT_TRUE : VARIANT_FALSE);
      ex->Release();
    }
  }
}

void TFillEffectDlg::btnOKClick() {
  if (!btnOK.Enabled) return;
  try {
    if (m_wrapper) writeWrapper();
    else if (m_line) writeLine();
    else if (m_fill) writeFill();
  } catch (const EFillCallFailed&) {
    // The write ended; the dialog stays open.
    return;
  }
  modalForm().modalResult = 1;
}

void TFillEffectDlg::btnCancelClick() { modalForm().modalResult = kModalResultCancel; }

void RegisterFillEffectsDialog() { RegisterShellDialog(kFillEffectsDialogId, TFillEffectDlg::newInstance); }

void UnregisterFillEffectsDialog() { UnregisterShellDialog(kFillEffectsDialogId); }

}  // namespace shell::dialogs
