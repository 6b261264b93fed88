#include "shell/controls/tool_tip.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_text.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"

namespace shell {
namespace {

constexpr const char16_t* kToolTipClass = u"TToolTipCtrl";
constexpr int kTextMargin = 6;
constexpr int kFrameHeight = 2;

template <typename F>
HRESULT guarded(F&& operation) {
  try {
    return operation();
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Lines end at CR, LF or CR LF.
template <typename Visit>
void forEachLine(std::u16string_view text, Visit&& visit) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\r' && text[i] != u'\n') continue;
    visit(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
}

class TToolTipTextRange final : public IShellToolTipRange {
 public:
  TToolTipTextRange(TToolTipCtrl* tip, INT start, INT length) : m_tip(tip), m_start(start), m_length(length) {
    m_tip->AddRef();
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IShellToolTipRange) return E_NOINTERFACE;
    *object = static_cast<IShellToolTipRange*>(this);
    AddRef();
    return S_OK;
  }
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetStart(INT* start) override {
    if (!start) return E_POINTER;
    *start = m_start;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetEnd(INT* end) override {
    if (!end) return E_POINTER;
    *end = m_start + m_length;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = nullptr;
    return guarded([&] {
      const std::u16string selected = m_tip->selectedText();
      *text = SysAllocStringLen(selected.data(), static_cast<UINT>(selected.size()));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* text) override {
    return guarded([&] {
      const std::u16string_view value = text ? std::u16string_view(text) : std::u16string_view();
      INT maxWidth = 0;
      m_tip->GetMaxWidth(&maxWidth);
      const int measured = m_tip->measureWidth(value);
      const int width = maxWidth < measured ? maxWidth : measured + kTextMargin;
      RECT bounds{};
      GetWindowRect(m_tip->handle(), &bounds);
      SetWindowPos(m_tip->handle(), nullptr, 0, 0, width, bounds.bottom - bounds.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      m_tip->replaceSelection(value);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetBold(VARIANT_BOOL* bold) override {
    if (!bold) return E_POINTER;
    *bold = VARIANT_FALSE;  // the tip's text carries no bold attribute
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBold(VARIANT_BOOL) override { return S_OK; }

 private:
  ~TToolTipTextRange() { m_tip->Release(); }
  TToolTipCtrl* m_tip;
  INT m_start;
  INT m_length;
};

}  // namespace

TToolTipCtrl* TToolTipCtrl::Create(HWND parent) { return new TToolTipCtrl(parent); }

TToolTipCtrl::TToolTipCtrl(HWND parent) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.lpszClassName = kToolTipClass;
  RegisterClassW(&windowClass);
  m_window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, kToolTipClass, u"", WS_POPUP, 0,
                             0, 0, 19, parent, nullptr, nullptr, nullptr);
  LOGFONTW font{};
  font.lfHeight = -11;  // 8 points at 96 pixels per inch
  font.lfWeight = 400;
  std::u16string_view face = u"Tahoma";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  m_font = CreateFontIndirectW(&font);
}

TToolTipCtrl::~TToolTipCtrl() {
  if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
  if (m_font) DeleteObject(static_cast<HFONT>(m_font));
}

HRESULT TToolTipCtrl::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IShellToolTip) return E_NOINTERFACE;
  *object = static_cast<IShellToolTip*>(this);
  AddRef();
  return S_OK;
}

int TToolTipCtrl::measureWidth(std::u16string_view text) const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(m_font));
  int widest = 0;
  forEachLine(text, [&](std::u16string_view line) {
    SIZE size{};
    if (!line.empty()) GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  });
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return widest;
}

int TToolTipCtrl::lineHeight() const {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(m_font));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight > 0 ? metrics.tmHeight : 13;
}

std::u16string TToolTipCtrl::selectedText() const { return m_text.substr(m_selectionStart, m_selectionLength); }

void TToolTipCtrl::replaceSelection(std::u16string_view text) {
  m_text.replace(m_selectionStart, m_selectionLength, text);
  m_selectionStart += static_cast<INT>(text.size());
  m_selectionLength = 0;
}

HRESULT TToolTipCtrl::Clear() {
  m_text.clear();
  m_selectionStart = m_selectionLength = 0;
  return S_OK;
}

HRESULT TToolTipCtrl::GetTextLength(INT* length) {
  if (!length) return E_POINTER;
  *length = static_cast<INT>(m_text.size());
  return S_OK;
}

HRESULT TToolTipCtrl::GetRange(INT start, INT length, IShellToolTipRange** range) {
  if (!range) return E_POINTER;
  *range = nullptr;
  return guarded([&] {
    const INT size = static_cast<INT>(m_text.size());
    const INT first = std::clamp(start, 0, size);
    const INT count = length < 0 ? size - first : std::min(length, size - first);
    m_selectionStart = first;
    m_selectionLength = count;
    *range = new TToolTipTextRange(this, start, length);
    return S_OK;
  });
}

HRESULT TToolTipCtrl::Show(INT x, INT y) {
  return guarded([&] {
    int lines = 0;
    forEachLine(m_text, [&](std::u16string_view) { ++lines; });
    RECT bounds{};
    GetWindowRect(m_window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = lines * lineHeight() + kFrameHeight;
    if (x == -1 || y == -1) {
      POINT cursor{};
      GetCursorPos(&cursor);
      x = cursor.x;
      y = cursor.y;
    }
    const int screenRight = GetSystemMetrics(SM_CXSCREEN);
    int left = x;
    if (left + width > screenRight) left = screenRight - width;
    const int top = std::max(0, y - height);
    SetWindowPos(m_window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    return S_OK;
  });
}

HRESULT TToolTipCtrl::Hide() {
  ShowWindow(m_window, SW_HIDE);
  return S_OK;
}

HRESULT TToolTipCtrl::GetMaxWidth(INT* width) {
  if (!width) return E_POINTER;
  *width = m_maxWidth;
  return S_OK;
}

HRESULT TToolTipCtrl::SetMaxWidth(INT width) {
  m_maxWidth = width;
  return S_OK;
}

}  // namespace shell
