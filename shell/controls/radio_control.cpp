#include "shell/controls/radio_control.h"

#include <algorithm>

namespace shell {

void TRadioParent::Focus(TRadioControl* control) {
  if (!control || !control->CanFocus()) return;
  Focused = control;
  if (OnFocus) OnFocus(control);
  control->FocusReceived();
}

TRadioControl::TRadioControl(TRadioParent* parent) : m_parent(parent) {
  if (m_parent) m_parent->Controls.push_back(this);
}

TRadioControl::~TRadioControl() {
  if (!m_parent) return;
  std::erase(m_parent->Controls, this);
  if (m_parent->Focused == this) m_parent->Focused = nullptr;
}

void TRadioControl::SetChecked(bool value) {
  if (value == m_checked) return;
  m_checked = value;
  if (!value || Loading || !m_parent) return;
  // Invariant 1.
  for (TRadioControl* other : m_parent->Controls) {
    if (other == this || other->m_groupIndex != m_groupIndex || !other->m_checked) continue;
    other->m_checked = false;
    if (other->UncheckAction) other->UncheckAction();
  }
}

void TRadioControl::SetGroupIndex(int value) {
  if (value == m_groupIndex) return;
  m_groupIndex = value;
  if (!Loading) m_checked = false;
}

void TRadioControl::SetTransparentColor(TColor value) {
  m_transparentColor = value;
  Transparent = true;
}

void TRadioControl::FocusReceived() { SetChecked(true); }

void TRadioControl::Click() {
  if (m_parent) m_parent->Focus(this);
  if (OnClick) OnClick();
}

bool TRadioControl::KeyDown(RadioKey key) {
  if (!m_parent || m_parent->KeyPreview) return false;
  const bool forward = key == RadioKey::Right || key == RadioKey::Down;
  std::vector<TRadioControl*> group;
  for (TRadioControl* c : m_parent->Controls)
    if (c->m_groupIndex == m_groupIndex) group.push_back(c);
  const auto n = static_cast<int>(group.size());
  if (n == 0) return false;
  const auto found = std::find(group.begin(), group.end(), this);
  // Missing from the order: start from the end going forward, from the
  // start going backward.
  int at = found == group.end() ? (forward ? n - 1 : 0) : static_cast<int>(found - group.begin());
  for (int step = 1; step <= n; ++step) {
    TRadioControl* next = group[((at + (forward ? step : -step)) % n + n) % n];
    if (next != this && next->CanFocus()) {
      m_parent->Focus(next);
      return true;
    }
  }
  return false;
}

void TRadioControl::Paint(ControlCanvas& canvas, bool focused) {
  if (OnPaint) {
    OnPaint();
    return;
  }
  RECT r{0, 0, Width, Height};
  canvas.fillRect(r, BackgroundColor);
  if (VisualStyles) {
    canvas.frameRect(r, clBtnShadow, 1);
  } else {
    DrawSunkenLevel(canvas, r, clWhite, clBtnShadow);
    DrawSunkenLevel(canvas, Inflated(r, -1), clBtnFace, cl3DDkShadow);
  }
  r = Inflated(r, -3);
  if (OnDrawChecked) {
    OnDrawChecked(canvas, r, focused, m_checked);
  } else if (m_checked) {
    if (focused) canvas.frameRect(r, clBlack, 1);
    canvas.frameRect(Inflated(r, -1), clHighlight, 1);
    canvas.frameRect(Inflated(r, -2), clHighlight, 1);
  }
  r = Inflated(r, -3);
  if (OnDrawImage) {
    OnDrawImage(canvas, r);
  } else if (DrawGlyph) {
    DrawGlyph(canvas, (Width - GlyphWidth + 1) / 2, (Height - GlyphHeight + 1) / 2);
  }
}

}  // namespace shell
