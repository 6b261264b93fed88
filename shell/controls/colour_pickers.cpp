#include "shell/controls/colour_pickers.h"

#include <algorithm>
#include <cmath>

namespace shell {
namespace {

int clampByte(int v) { return std::clamp(v, 0, 255); }

int keyStep(unsigned shift) {
  if (shift & psCtrl) return 1;
  if (shift & psShift) return 20;
  return 10;
}

uint32_t lerpRGB(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int shift) {
    const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return static_cast<uint32_t>(std::clamp(RoundEven(va + (vb - va) * t), 0, 255)) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// A linear gradient through stops (position 0..1, 0xRRGGBB) at t in 0..1.
uint32_t gradientAt(const std::vector<std::pair<double, uint32_t>>& stops, double t) {
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const double span = stops[i].first - stops[i - 1].first;
      return lerpRGB(stops[i - 1].second, stops[i].second, span > 0 ? (t - stops[i - 1].first) / span : 0);
    }
  }
  return stops.back().second;
}

double fraction(int i, int n) { return n > 1 ? static_cast<double>(i) / (n - 1) : 0; }

// Row starts of the honeycomb's 13 rows of colours.
constexpr int kRowStart[14] = {0, 7, 15, 24, 34, 45, 57, 70, 82, 93, 103, 112, 120, 127};

}  // namespace

// ---- TCustomDualColors ----

void TCustomDualColors::SetBorderWidth(int value) {
  if (value == m_borderWidth) return;
  m_borderWidth = value;
  repaint();
}
void TCustomDualColors::SetBorderColor(TColor value) {
  if (value == m_borderColor) return;
  m_borderColor = value;
  repaint();
}
void TCustomDualColors::SetLayout(TDualColorsLayout value) {
  if (value == m_layout) return;
  m_layout = value;
  repaint();
}
void TCustomDualColors::SetNewColor(TColor value) {
  if (value == m_newColor) return;
  m_newColor = value;
  repaint();
}
void TCustomDualColors::SetCurrentColor(TColor value) {
  if (value == m_currentColor) return;
  m_currentColor = value;
  repaint();
}

RECT TCustomDualColors::NewRect() const {
  if (m_layout == dclVertical) return RECT{0, 0, Width, RoundEven(Height / 2.0)};
  return RECT{0, 0, RoundEven(Width / 2.0), Height};
}

RECT TCustomDualColors::CurrentRect() const {
  const RECT n = NewRect();
  if (m_layout == dclVertical) return RECT{0, n.bottom, Width, Height};
  return RECT{n.right, 0, Width, Height};
}

void TCustomDualColors::Paint(ControlCanvas& canvas) {
  canvas.fillRect(NewRect(), m_newColor);
  canvas.fillRect(CurrentRect(), m_currentColor);
  if (m_borderWidth != 0) canvas.frameRect(RECT{0, 0, Width, Height}, m_borderColor, m_borderWidth);
}

void TCustomDualColors::MouseUp(int x, int y) {
  if (!OnSelectColor) return;
  if (PtInside(NewRect(), x, y)) {
    OnSelectColor(dcsNew, m_newColor);
  } else if (PtInside(CurrentRect(), x, y)) {
    OnSelectColor(dcsCurrent, m_currentColor);
  }
}

// ---- TCustomHSPicker ----

TCustomHSPicker::TCustomHSPicker() = default;

TCustomHSPicker::~TCustomHSPicker() {
  if (m_lpicker && m_lpicker->m_plane == this) m_lpicker->m_plane = nullptr;
}

void TCustomHSPicker::SetBounds(int width, int height) {
  if (width == m_width && height == m_height) return;
  m_width = width;
  m_height = height;
  m_bitmap = PixelBuffer{};
  repaint();
}

void TCustomHSPicker::SetBorderWidth(int value) {
  if (value == m_borderWidth) return;
  m_borderWidth = value;
  m_bitmap = PixelBuffer{};
  repaint();
}

void TCustomHSPicker::SetLPicker(TCustomLPicker* strip) {
  if (strip == m_lpicker) return;
  if (m_lpicker && m_lpicker->m_plane == this) m_lpicker->m_plane = nullptr;
  m_lpicker = strip;
  if (strip && !strip->m_plane) strip->SetHSPicker(this);
  updateStrip();
}

void TCustomHSPicker::changed() {
  const uint32_t rgb = HSLToRGB(HSLValue());
  m_red = TripleHigh(rgb);
  m_green = TripleMid(rgb);
  m_blue = TripleLow(rgb);
  updateStrip();
  repaint();
}

void TCustomHSPicker::updateStrip() {
  if (!m_lpicker) return;
  m_lpicker->SetBaseColor(PackedRGBToColor(HSLToRGB(PackTriple(m_hue, m_saturation, 128))));
  m_lpicker->SetLightness(m_luminance);
}

void TCustomHSPicker::SetHue(int value) {
  value = clampByte(value);
  if (value == m_hue) return;
  m_hue = value;
  changed();
}
void TCustomHSPicker::SetSaturation(int value) {
  value = clampByte(value);
  if (value == m_saturation) return;
  m_saturation = value;
  changed();
}
void TCustomHSPicker::SetLuminance(int value) {
  value = clampByte(value);
  if (value == m_luminance) return;
  m_luminance = value;
  changed();
}

void TCustomHSPicker::SetHSLValue(uint32_t value) {
  m_hue = TripleHigh(value);
  m_saturation = TripleMid(value);
  m_luminance = TripleLow(value);
  changed();
}

void TCustomHSPicker::SetRGBValue(uint32_t value) {
  m_red = TripleHigh(value);
  m_green = TripleMid(value);
  m_blue = TripleLow(value);
  const uint32_t hsl = RGBToHSL(value & 0xFFFFFF);
  m_hue = TripleHigh(hsl);
  m_saturation = TripleMid(hsl);
  m_luminance = TripleLow(hsl);
  updateStrip();
  repaint();
}

void TCustomHSPicker::SelectColor() {
  if (OnSelectColor) OnSelectColor();
}

const PixelBuffer& TCustomHSPicker::PlaneBitmap() {
  const int w = planeWidth(), h = planeHeight();
  if (w <= 0 && h <= 0) {
    m_bitmap = PixelBuffer{};
    return m_bitmap;
  }
  if (m_bitmap.width == w && m_bitmap.height == h) return m_bitmap;
  m_bitmap.width = std::max(0, w);
  m_bitmap.height = std::max(0, h);
  m_bitmap.pixels.assign(static_cast<size_t>(m_bitmap.width) * m_bitmap.height, 0x808080);
  static const std::vector<std::pair<double, uint32_t>> hueStops = {
      {0.0, 0xFF0000}, {0.17, 0xFFFF00}, {0.33, 0x00FF00}, {0.50, 0x00FFFF},
      {0.67, 0x0000FF}, {0.83, 0xFF00FF}, {1.0, 0xFF0000}};
  std::vector<uint32_t> hueRow(m_bitmap.width);
  for (int x = 0; x < m_bitmap.width; ++x) hueRow[x] = gradientAt(hueStops, fraction(x, m_bitmap.width));
  for (int y = 0; y < m_bitmap.height; ++y) {
    const int m = RoundEven(255 * (1 - fraction(y, m_bitmap.height)));
    for (int x = 0; x < m_bitmap.width; ++x) {
      uint32_t out = 0;
      for (int shift : {16, 8, 0}) {
        const int grey = 0x80, hue = (hueRow[x] >> shift) & 0xFF;
        // Integer division truncates toward zero, as the blend does.
        out |= static_cast<uint32_t>(grey + (hue - grey) * m / 256) << shift;
      }
      m_bitmap.set(x, y, out);
    }
  }
  return m_bitmap;
}

POINT TCustomHSPicker::MarkerCentre() const {
  const int w = planeWidth(), h = planeHeight();
  return POINT{m_borderWidth + RoundEven(w * m_hue / 255.0), m_borderWidth + RoundEven(h * (255 - m_saturation) / 255.0)};
}

void TCustomHSPicker::Paint(ControlCanvas& canvas) {
  const RECT plane{m_borderWidth, m_borderWidth, m_width - m_borderWidth, m_height - m_borderWidth};
  const PixelBuffer& bitmap = PlaneBitmap();
  if (!bitmap.empty()) canvas.picture(plane, bitmap, clNone);
  const TColor marker = Focused ? clBlack : clWhite;
  const POINT c = MarkerCentre();
  const int x = c.x, y = c.y;
  if (PickerCursor == cpcCircle) {
    canvas.ellipse(RECT{x - 5, y - 5, x + 5, y + 5}, marker, 1, clNone);
  } else {
    canvas.fillRect(RECT{x - 1, y - 9, x + 1, y - 4}, marker);
    canvas.fillRect(RECT{x - 1, y + 4, x + 1, y + 9}, marker);
    canvas.fillRect(RECT{x - 9, y - 1, x - 4, y + 1}, marker);
    canvas.fillRect(RECT{x + 4, y - 1, x + 9, y + 1}, marker);
  }
  if (m_borderWidth != 0) canvas.frameRect(RECT{0, 0, m_width, m_height}, BorderColor, m_borderWidth);
}

void TCustomHSPicker::pick(int x, int y) {
  const int w = planeWidth(), h = planeHeight();
  if (w <= 0 || h <= 0) return;
  m_hue = clampByte(RoundEven(x * 255.0 / w));
  m_saturation = clampByte(255 - RoundEven(y * 255.0 / h));
  changed();
}

void TCustomHSPicker::MouseDown(int x, int y) {
  const RECT inner{m_borderWidth, m_borderWidth, m_width - m_borderWidth, m_height - m_borderWidth};
  if (!PtInside(inner, x, y)) return;
  if (CanMouseFocus && OnTakeFocus) OnTakeFocus();
  m_dragging = true;
  pick(x - m_borderWidth, y - m_borderWidth);
  SelectColor();
}

void TCustomHSPicker::MouseMove(int x, int y) {
  if (!m_dragging) return;
  pick(std::clamp(x - m_borderWidth, 0, planeWidth()), std::clamp(y - m_borderWidth, 0, planeHeight()));
  SelectColor();
}

void TCustomHSPicker::MouseUp() { m_dragging = false; }

void TCustomHSPicker::KeyDown(PickerKey key, unsigned shift) {
  const int step = keyStep(shift);
  switch (key) {
    case PickerKey::Left: SetHue(m_hue - step); break;
    case PickerKey::Right: SetHue(m_hue + step); break;
    case PickerKey::Up: SetSaturation(m_saturation + step); break;
    case PickerKey::Down: SetSaturation(m_saturation - step); break;
  }
  SelectColor();
}

void TCustomHSPicker::FocusChanged(bool focused) {
  Focused = focused;
  repaint();
}

// ---- TCustomLPicker ----

TCustomLPicker::TCustomLPicker() = default;

TCustomLPicker::~TCustomLPicker() {
  if (m_plane && m_plane->m_lpicker == this) m_plane->m_lpicker = nullptr;
}

void TCustomLPicker::SetBounds(int width, int height) {
  if (width == m_width && height == m_height) return;
  m_width = width;
  m_height = height;
  m_bitmap = PixelBuffer{};
  repaint();
}

void TCustomLPicker::SetHSPicker(TCustomHSPicker* plane) {
  if (plane == m_plane) return;
  if (m_plane && m_plane->m_lpicker == this) m_plane->m_lpicker = nullptr;
  m_plane = plane;
  if (plane) {
    if (!plane->m_lpicker) plane->m_lpicker = this;
    SetBaseColor(PackedRGBToColor(HSLToRGB(PackTriple(plane->Hue(), plane->Saturation(), 128))));
    SetLightness(plane->Luminance());
  }
}

void TCustomLPicker::SetBaseColor(TColor value) {
  if (value == m_baseColor) return;
  m_baseColor = value;
  m_bitmap = PixelBuffer{};
  repaint();
}

void TCustomLPicker::SetLightness(int value) {
  value = clampByte(value);
  if (value == m_lightness) return;
  m_lightness = value;
  repaint();
}

void TCustomLPicker::SelectColor() {
  if (!m_plane) return;
  m_plane->SetLuminance(m_lightness);
  m_plane->SelectColor();
}

const PixelBuffer& TCustomLPicker::StripBitmap() {
  if (m_width < 11 || m_height < 9) {
    m_bitmap = PixelBuffer{};
    return m_bitmap;
  }
  const int w = m_width - 10, h = m_height - 8;
  if (m_bitmap.width == w && m_bitmap.height == h) return m_bitmap;
  m_bitmap.width = w;
  m_bitmap.height = h;
  m_bitmap.pixels.resize(static_cast<size_t>(w) * h);
  const std::vector<std::pair<double, uint32_t>> stops = {
      {0.0, 0xFFFFFF}, {0.5, ColorToPackedRGB(m_baseColor)}, {1.0, 0x000000}};
  for (int y = 0; y < h; ++y) {
    const uint32_t c = gradientAt(stops, fraction(y, h));
    for (int x = 0; x < w; ++x) m_bitmap.set(x, y, c);
  }
  return m_bitmap;
}

int TCustomLPicker::MarkerY() const { return RoundEven((m_height - 9) * (255 - m_lightness) / 255.0) + 4; }

void TCustomLPicker::Paint(ControlCanvas& canvas) {
  const PixelBuffer& bitmap = StripBitmap();
  if (!bitmap.empty()) canvas.picture(RECT{0, 4, m_width - 10, m_height - 4}, bitmap, clNone);
  const int y = MarkerY();
  const std::vector<POINT> triangle = {{m_width - 7, y}, {m_width - 1, y - 4}, {m_width - 1, y + 4}};
  canvas.polygon(triangle, clWindowFrame, 1, Focused ? clWindowFrame : clBtnShadow);
}

void TCustomLPicker::pickY(int y) {
  const int span = m_height - 8;
  if (span <= 0) return;
  const int a = std::clamp(y - 4, 0, span);
  m_lightness = clampByte(255 - RoundEven(a * 255.0 / span));
  repaint();
  SelectColor();
}

void TCustomLPicker::MouseDown(int, int y) {
  if (CanMouseFocus && OnTakeFocus) OnTakeFocus();
  m_dragging = true;
  pickY(y);
}

void TCustomLPicker::MouseMove(int, int y) {
  if (m_dragging) pickY(y);
}

void TCustomLPicker::MouseUp() { m_dragging = false; }

void TCustomLPicker::KeyDown(PickerKey key, unsigned shift) {
  const int step = keyStep(shift);
  const bool raise = key == PickerKey::Left || key == PickerKey::Up;
  SetLightness(m_lightness + (raise ? step : -step));
  SelectColor();
}

void TCustomLPicker::FocusChanged(bool focused) {
  Focused = focused;
  repaint();
}

// ---- TCustomHexColorPicker ----

const std::array<uint32_t, TCustomHexColorPicker::kCellCount>& TCustomHexColorPicker::CellRGB() {
  static const std::array<uint32_t, kCellCount> cells = {
      0x003366, 0x336699, 0x3366CC, 0x003399, 0x000099, 0x0000CC, 0x000066,
      0x006666, 0x006699, 0x0099CC, 0x0066CC, 0x0033CC, 0x0000FF, 0x3333FF, 0x333399,
      0x008080, 0x009999, 0x33CCCC, 0x00CCFF, 0x0099FF, 0x0066FF, 0x3366FF, 0x3333CC, 0x666699,
      0x339966, 0x00CC99, 0x00FFCC, 0x00FFFF, 0x33CCFF, 0x3399FF, 0x6699FF, 0x6666FF, 0x6600FF, 0x6600CC,
      0x339933, 0x00CC66, 0x00FF99, 0x66FFCC, 0x66FFFF, 0x66CCFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9900FF,
      0x006600, 0x00CC00, 0x00FF00, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCECFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC00FF,
      0x9900CC,
      0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
      0xCC00CC, 0x660066,
      0x336600, 0x009900, 0x66FF33, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF33CC, 0xCC0099,
      0x800080,
      0x333300, 0x669900, 0x99FF33, 0xCCFF66, 0xFFFF99, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xCC3399, 0x990099,
      0x666633, 0x99CC00, 0xCCFF33, 0xFFFF66, 0xFFCC66, 0xFF9966, 0xFF7C80, 0xFF0066, 0xD60093, 0x993366,
      0x808000, 0xCCCC00, 0xFFFF00, 0xFFCC00, 0xFF9933, 0xFF6600, 0xFF5050, 0xCC0066, 0x660033,
      0x996633, 0xCC9900, 0xFF9900, 0xCC6600, 0xFF3300, 0xFF0000, 0xCC0000, 0x990033,
      0x663300, 0x996600, 0xCC3300, 0x993300, 0x990000, 0x800000, 0xA50021,
      0xF8F8F8, 0xDDDDDD, 0xB2B2B2, 0x808080, 0x5F5F5F, 0x333333, 0x1C1C1C, 0x080808,
      0xEAEAEA, 0xC0C0C0, 0x969696, 0x777777, 0x4D4D4D, 0x292929, 0x111111,
      0xFFFFFF, 0x000000};
  return cells;
}

int TCustomHexColorPicker::CellOf(TColor color) {
  if (color == clNone) return -1;
  const uint32_t rgb = ColorToPackedRGB(color);
  const auto& cells = CellRGB();
  // White is also an ordinary cell (63), which comes first.
  for (int i = 0; i < kCellCount; ++i) {
    if (cells[i] == rgb) return i;
  }
  return -1;
}

void TCustomHexColorPicker::SetBounds(int width, int height) {
  m_width = width;
  m_height = height;
  geometry();
  repaint();
}

void TCustomHexColorPicker::geometry() {
  const double w = m_width - 2 * kMargin, h = m_height - 2 * kMargin;
  if (w <= 0 || h <= 0) {
    m_dx = m_dy = 0;
    return;
  }
  const double sqrt3 = std::sqrt(3.0);
  double a = 0;
  if (h / w < 24.5 / (13 * sqrt3)) {
    a = h / 24.5;
    m_dx = static_cast<int>(std::floor(a * sqrt3 / 2));
  } else {
    a = w / (13 * sqrt3);
    // a * sqrt(3) / 2 is w / 26 exactly; computed so, no rounding error
    // takes a whole pixel off.
    m_dx = static_cast<int>(std::floor(w / 26));
  }
  m_dy = static_cast<int>(std::floor(a / 2));
}

POINT TCustomHexColorPicker::topVertex(int index) const {
  const int dx = m_dx, dy = m_dy;
  if (index >= 142) return POINT{kMargin + (index == 142 ? 2 : 24) * dx, kMargin + 41 * dy};
  if (index >= 135) return POINT{kMargin + 7 * dx + 2 * dx * (index - 135), kMargin + 45 * dy};
  if (index >= 127) return POINT{kMargin + 6 * dx + 2 * dx * (index - 127), kMargin + 42 * dy};
  int r = 0;
  while (kRowStart[r + 1] <= index) ++r;
  const int s = r <= 5 ? dx * (7 - r) : r == 6 ? dx : dx * (r - 5);
  return POINT{kMargin + s + (index - kRowStart[r]) * 2 * dx, kMargin + 3 * r * dy};
}

std::vector<POINT> TCustomHexColorPicker::CellPolygon(int index) const {
  if (index < 0 || index >= kCellCount) return {};
  const POINT t = topVertex(index);
  const int k = index >= 142 ? 2 : 1;
  const int dx = k * m_dx, dy = k * m_dy;
  return {{t.x, t.y}, {t.x + dx, t.y + dy}, {t.x + dx, t.y + 3 * dy},
          {t.x, t.y + 4 * dy}, {t.x - dx, t.y + 3 * dy}, {t.x - dx, t.y + dy}};
}

RECT TCustomHexColorPicker::CellBounds(int index) const {
  const std::vector<POINT> p = CellPolygon(index);
  if (p.empty()) return RECT{0, 0, 0, 0};
  return RECT{p[5].x, p[0].y, p[1].x, p[3].y};
}

int TCustomHexColorPicker::HitTest(int x, int y) const {
  for (int i = 0; i < kCellCount; ++i) {
    if (PtInside(CellBounds(i), x, y)) return i;
  }
  return -1;
}

void TCustomHexColorPicker::SetSelectedColor(TColor value) {
  if (value == m_selectedColor) return;
  m_selectedColor = value;
  m_selectedCell = value == clNone ? -1 : CellOf(value);
  repaint();
}

void TCustomHexColorPicker::Paint(ControlCanvas& canvas) {
  if (m_width <= 2 * kMargin || m_height <= 2 * kMargin) return;
  // The cells are drawn straight onto the canvas, which shows the
  // parent's background between them.
  for (int i = 0; i < kCellCount; ++i) {
    const TColor c = CellColor(i);
    canvas.polygon(CellPolygon(i), c, 1, c);
  }
  if (m_selectedCell >= 0) {
    const std::vector<POINT> p = CellPolygon(m_selectedCell);
    canvas.polygon(p, Focused ? clBlack : clGray, 5, clNone);
    canvas.polygon(p, clWhite, 2, clNone);
  }
}

void TCustomHexColorPicker::selectCell(int index) {
  if (index < 0) return;
  m_selectedColor = CellColor(index);
  m_selectedCell = index;
  repaint();
  if (OnSelectColor) OnSelectColor();
}

void TCustomHexColorPicker::MouseDown(int x, int y) {
  if (m_dragging) return;
  const RECT inner{kMargin, kMargin, m_width - kMargin, m_height - kMargin};
  if (!PtInside(inner, x, y)) return;
  if (CanMouseFocus && OnTakeFocus) OnTakeFocus();
  m_dragging = true;
  selectCell(HitTest(x, y));
}

void TCustomHexColorPicker::MouseMove(int x, int y) {
  if (!m_dragging) return;
  const RECT inner{kMargin, kMargin, m_width - kMargin, m_height - kMargin};
  if (PtInside(inner, x, y)) selectCell(HitTest(x, y));
}

void TCustomHexColorPicker::MouseUp() { m_dragging = false; }

void TCustomHexColorPicker::KeyDown(PickerKey key) {
  const int current = m_selectedCell;
  const bool back = key == PickerKey::Left || key == PickerKey::Up;
  int next = 0;
  if (current < 0) {
    // Without a palette colour: back starts from the last cell, forward
    // from the first.
    next = back ? kCellCount - 1 : 0;
  } else {
    next = back ? (current == 0 ? kCellCount - 1 : current - 1) : (current == kCellCount - 1 ? 0 : current + 1);
  }
  selectCell(next);
}

void TCustomHexColorPicker::FocusChanged(bool focused) {
  Focused = focused;
  repaint();
}

}  // namespace shell
