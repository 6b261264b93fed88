#pragma once

// The actions that a toolbar shows as more than a button: the combo action
// (a text box with a drop-down list and a history of typed texts), the popup
// action (a button with a drop-down menu and a value) and the control action
// (an action bound to a control that a menu item shows and hides).
//
// Invariants:
//   1. The history is the first UDB_ItemCount entries of ComboItems, and
//      UDB_ItemCount <= min(UDB_ItemLimit, item count) whenever the limit
//      is set.
//   2. ItemIndex is -1 or indexes an item.

#include <string>
#include <vector>

#include "shell/actions/action.h"

namespace qmx {

enum QMX_ComboStyle { qmxcsCombo, qmxcsEdit, qmxcsDropDownList };
enum TWhileTextChanged { wtcNone, wtcSelect, wtcAddToUDB, wtcSelectOrAddToUDB };
enum QMX_PopupStyle { qmxpsButtonAndDrop, qmxpsButtonOnly, qmxpsDropOnly };

class QCustomComboAction : public QCustomAction {
 public:
  QCustomComboAction() { InitUpdateFilter(); }

  int ItemIndex() const { return m_itemIndex; }
  // Selects an item (-1 none); ignores indexes out of range and the current.
  void SetItemIndex(int index);
  const std::u16string& ComboText() const { return m_comboText; }
  // A user's change (validated, with the history); nothing for
  // qmxcsDropDownList. False when the text was rejected.
  bool SetComboText(const std::u16string& text);
  const std::u16string& ComboCaption() const { return m_comboCaption; }
  void SetComboCaption(const std::u16string& caption);
  const std::vector<std::u16string>& ComboItems() const { return m_items; }
  void SetComboItems(const std::vector<std::u16string>& items);
  QMX_ComboStyle ComboStyle() const { return m_style; }
  void SetComboStyle(QMX_ComboStyle style);
  const std::u16string& ChangedURL() const { return m_changedUrl; }
  void SetChangedURL(const std::u16string& url) { m_changedUrl = url; }
  TWhileTextChanged WhileTextChanged() const { return m_whileTextChanged; }
  void SetWhileTextChanged(TWhileTextChanged value) { m_whileTextChanged = value; }
  int UDB_ItemLimit() const { return m_historyLimit; }
  void SetUDB_ItemLimit(int limit);
  int UDB_ItemCount() const { return m_historyCount; }
  void SetUDB_ItemCount(int count);
  bool AutoUpdateStrings() const { return m_autoUpdateStrings; }
  void SetAutoUpdateStrings(bool value) { m_autoUpdateStrings = value; }
  // The message of the last rejected text; cleared before each validation.
  const std::u16string& LastError() const { return m_lastError; }
  std::function<void(QCustomComboAction&)> OnChanged;

  // The combo's counterpart of Execute: reports a changed text or selection.
  bool Changed();
  // Asks the target for 1025 and 517 (those in the filter) before the list
  // shows.
  void RefreshListProperties();

  virtual bool ValidateText(std::u16string& text);
  virtual void TextRejected(const std::u16string&) {}
  virtual void ExecuteChange(TComponent* target);
  virtual bool StepDown(bool) { return false; }
  virtual bool StepUp(bool) { return false; }

  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;
  QPropIDFilter CreateUpdateFilter() const override;
  HRESULT TransferTargetProperty(const GUID* group, DWORD packedId, DWORD reserved, VARIANT* value) override;

 protected:
  // The change of a text: `skipValidation` and `userChange` as named.
  bool changeText(std::u16string text, bool skipValidation, bool userChange);
  void setLastError(const std::u16string& message) { m_lastError = message; }
  void itemsChanged();

 private:
  int m_itemIndex = -1;
  std::u16string m_comboCaption;
  std::u16string m_comboText;
  std::vector<std::u16string> m_items;
  QMX_ComboStyle m_style = qmxcsCombo;
  std::u16string m_changedUrl;
  int m_historyLimit = 0;
  int m_historyCount = 0;
  TWhileTextChanged m_whileTextChanged = wtcNone;
  bool m_autoUpdateStrings = true;
  std::u16string m_lastError;
};

class QComboAction : public QCustomComboAction {};

class QCustomPopupAction : public QCustomAction {
 public:
  void* PopupDrop() const { return m_popupDrop; }
  void SetPopupDrop(void* menu);
  QMX_PopupStyle PopupStyle() const { return m_popupStyle; }
  void SetPopupStyle(QMX_PopupStyle style);
  LONG PopupValue() const { return m_popupValue; }
  void SetPopupValue(LONG value);

  void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) override;
  void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) override;

 private:
  void* m_popupDrop = nullptr;
  QMX_PopupStyle m_popupStyle = qmxpsButtonAndDrop;
  LONG m_popupValue = 0;
};

class QPopupAction : public QCustomPopupAction {};

class QControlAction : public QAction {
 public:
  ~QControlAction() override;
  TComponent* Control() const { return m_control; }
  void SetControl(TComponent* control);

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TComponent* m_control = nullptr;
};

}  // namespace qmx
