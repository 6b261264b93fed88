#include "shell/controls/unit_ctrl.h"

#include "shell/controls/name_match.h"

namespace shell {

TCustomUnitCtrl::TCustomUnitCtrl() {
  m_edit.OnGoBackward = [this] { spinDown(); };
  m_edit.OnGoForward = [this] { spinUp(); };
  m_selector.OnChange = [this] { unitChanged(); };
  m_logic.OnUnitText = [this](qmx::TUnitLogic&, const std::u16string& text) {
    for (size_t i = 0; i < m_selector.Items.size(); ++i)
      if (m_selector.Items[i] == text) {
        m_selector.SetItemIndex(static_cast<int>(i));
        break;
      }
    m_selector.SetCaption(text);
  };
}

void TCustomUnitCtrl::fillUnits() {
  m_selector.Items.clear();
  m_unitNames.clear();
  qmx::TUnitDefineEx& define = m_logic.UnitDefine();
  for (int i = 0; i < define.Count(); ++i) {
    const qmx::TUnitFamily* family = define.Items(i).Family;
    if (!family) break;
    if (const qmx::TFamilyRendering* rendering = qmx::RenderingPacket().FindFamily(family->Name()))
      for (const qmx::TRenderingRec& record : rendering->Records()) {
        m_selector.Items.push_back(record.Text);
        m_unitNames.push_back(record.Name);
      }
  }
  for (size_t i = 0; i < m_selector.Items.size(); ++i)
    if (m_selector.Items[i] == m_selector.Caption()) m_selector.SetItemIndex(static_cast<int>(i));
}

void TCustomUnitCtrl::refresh() {
  std::u16string before = m_edit.Text();
  m_edit.SetTextSilently(m_logic.Text());
  if (!sameNameIgnoringCase(before, m_edit.Text())) ComboEditChange();
}

void TCustomUnitCtrl::SetComboText(const std::u16string& text) {
  m_logic.SetComboText(text);
  refresh();
}

void TCustomUnitCtrl::SetComboValue(double value) {
  m_logic.SetComboValue(value);
  refresh();
}

void TCustomUnitCtrl::SetFamilyIndex(int index) {
  m_logic.SetFamilyIndex(index);
  refresh();
}

void TCustomUnitCtrl::SetUnitOptions(qmx::TUnitOptionSet options) {
  m_logic.SetOptions(options);
  refresh();
}

void TCustomUnitCtrl::SetUnitDefine(const std::vector<std::u16string>& items) {
  m_logic.UnitDefine().LoadFromStrings(items);
  fillUnits();
  refresh();
  m_logic.SetComboValue(m_logic.Value());
  refresh();
}

void TCustomUnitCtrl::spinDown() {
  if (OnBeforeGoBackward) OnBeforeGoBackward();
  m_logic.SetComboText(m_edit.Text());
  m_logic.StepDown(false);
  refresh();
  if (OnGoBackward) OnGoBackward();
}

void TCustomUnitCtrl::spinUp() {
  if (OnBeforeGoForward) OnBeforeGoForward();
  m_logic.SetComboText(m_edit.Text());
  m_logic.StepUp(false);
  refresh();
  if (OnGoForward) OnGoForward();
}

bool TCustomUnitCtrl::KeyPress(char16_t key) {
  switch (key) {
    case 3: case 8: case 13: case 22: case 24: case u'-': case u'.':
      return true;
    default:
      break;
  }
  if (key >= u'0' && key <= u'9') return true;
  if (key == u'c' && !m_selector.Items.empty()) {
    std::u16string before = m_selector.Caption();
    m_selector.SetItemIndex(0);
    if (m_selector.Caption() != before) unitChanged();
  }
  return false;
}

void TCustomUnitCtrl::unitChanged() {
  int index = m_selector.ItemIndex();
  if (m_selector.Caption().empty() || index < 0 || index >= static_cast<int>(m_unitNames.size())) return;
  m_logic.SetUnitText(m_unitNames[static_cast<size_t>(index)]);
  m_edit.SetTextSilently(m_logic.Text());
  if (OnUnitChange) OnUnitChange();
  m_edit.SelStart = static_cast<int>(m_edit.Text().size());
}

void TCustomUnitCtrl::EditEnter() {
  if (OnComboEditEnter) OnComboEditEnter();
}

void TCustomUnitCtrl::EditExit() {
  if (!m_edit.Text().empty()) m_logic.SetComboText(m_edit.Text());
  if (OnComboEditExit) OnComboEditExit();
}

void TCustomUnitCtrl::EditTextTyped(const std::u16string& text) {
  m_edit.SetTextSilently(text);
  ComboEditChange();
}

void TUnitCtrl::EditExit() {
  TCustomUnitCtrl::EditExit();
  std::u16string error = GetErrorText();
  if (ErrorHandler == ehShowErrorOnExit && !error.empty() && ShowMessage) {
    ShowMessage(error);
  } else if (ErrorHandler == ehAddErrorToDialog && OwnerDialog) {
    if (error.empty())
      OwnerDialog->ClearControlError(Handle);
    else
      OwnerDialog->SetControlError(Handle, error);
  }
  if (AutoUpdateText && error.empty()) refresh();
}

}  // namespace shell
