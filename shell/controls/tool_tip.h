#pragma once

// TToolTipCtrl: the cores' tool tip, a pop-up tool window that is never
// activated, holding text in the "Tahoma" 8-point font. Its width follows
// the text last written (the widest line plus 6 pixels, or exactly the
// maximum width when that is smaller); Show fits the height to the text,
// keeps the tip on the screen and shows it without activating it.
//
// Lengths and positions count UTF-16 units, so the ranges a core asks for
// and the length it reads agree.

#include <string>

#include "include/shell/tool_tip.h"
#include "platform/com/ref_counted.h"
#include "platform/user/window.h"

namespace shell {

class TToolTipCtrl final : public IShellToolTip {
 public:
  // The tip is created hidden, 0 wide and 19 high, owned by `parent`.
  static TToolTipCtrl* Create(HWND parent);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE GetTextLength(INT* length) override;
  HRESULT STDMETHODCALLTYPE GetRange(INT start, INT length, IShellToolTipRange** range) override;
  HRESULT STDMETHODCALLTYPE Show(INT x, INT y) override;
  HRESULT STDMETHODCALLTYPE Hide() override;
  HRESULT STDMETHODCALLTYPE GetMaxWidth(INT* width) override;
  HRESULT STDMETHODCALLTYPE SetMaxWidth(INT width) override;

  HWND handle() const { return m_window; }
  const std::u16string& text() const { return m_text; }
  // The selection as start and length.
  std::pair<INT, INT> selection() const { return {m_selectionStart, m_selectionLength}; }

  // For the ranges.
  std::u16string selectedText() const;
  void replaceSelection(std::u16string_view text);
  // The widest line of the text in the tip's font, in pixels.
  int measureWidth(std::u16string_view text) const;

 private:
  explicit TToolTipCtrl(HWND parent);
  ~TToolTipCtrl();
  int lineHeight() const;

  HWND m_window = nullptr;
  void* m_font = nullptr;
  std::u16string m_text;
  INT m_selectionStart = 0;
  INT m_selectionLength = 0;
  INT m_maxWidth = 0x7FFFFFFF;
};

}  // namespace shell
