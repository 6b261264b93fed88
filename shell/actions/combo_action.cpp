#include "shell/actions/combo_action.h"

#include <algorithm>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "shell/app/string_list.h"

namespace qmx {
namespace {

// A new IROStrings over a copy of the items.
IROStrings* stringsOf(const std::vector<std::u16string>& items) {
  auto* adapter = new shell::TROStringsAdapter();
  for (const std::u16string& item : items) adapter->list().Add(item);
  return adapter;
}

// The items of a received list; false when it cannot be read.
bool readStrings(IUnknown* object, std::vector<std::u16string>& items) {
  platform::ComPtr<IROStrings> strings;
  if (!object || FAILED(object->QueryInterface(IID_IROStrings, strings.putVoid())) || !strings) return false;
  LONG count = 0;
  if (FAILED(strings->GetCount(&count)) || count < 0) return false;
  items.clear();
  items.reserve(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    BSTR item = nullptr;
    if (FAILED(strings->GetItem(i, &item))) return false;
    items.emplace_back(item ? std::u16string(item, SysStringLen(item)) : std::u16string());
    SysFreeString(item);
  }
  return true;
}

}  // namespace

// QCustomComboAction -------------------------------------------------------------

QPropIDFilter QCustomComboAction::CreateUpdateFilter() const { return QPropIDFilter{QMX_PROP_TEXT}; }

bool QCustomComboAction::ValidateText(std::u16string&) { return true; }

bool QCustomComboAction::changeText(std::u16string text, bool skipValidation, bool userChange) {
  if (text == m_comboText) return true;
  if (!skipValidation) {
    m_lastError.clear();
    if (!ValidateText(text)) {
      TextRejected(text);
      return false;
    }
  }
  if (userChange) {
    int index = -1;
    if (m_whileTextChanged != wtcNone) {
      auto history = m_items.begin() + std::min<size_t>(static_cast<size_t>(m_historyCount), m_items.size());
      auto found = std::find(m_items.begin(), history, text);
      if (found != history) {
        std::rotate(m_items.begin(), found, found + 1);
        index = 0;
      } else if (m_whileTextChanged != wtcAddToUDB) {
        auto rest = std::find(history, m_items.end(), text);
        if (rest != m_items.end()) index = static_cast<int>(rest - m_items.begin());
      }
      if (index < 0 && m_whileTextChanged != wtcSelect && m_historyLimit > 0) {
        if (m_historyCount >= m_historyLimit) {
          m_items.erase(m_items.begin() + (m_historyCount - 1));
        } else {
          ++m_historyCount;
        }
        m_items.insert(m_items.begin(), text);
        index = 0;
      }
      forEachLink([&](QActionLink& link) { link.SetComboItems(m_items); });
    }
    forEachLink([&](QActionLink& link) {
      link.SetItemIndex(index);
      link.SetComboText(text);
    });
    m_itemIndex = index;
  } else {
    forEachLink([&](QActionLink& link) { link.SetComboText(text); });
  }
  m_comboText = std::move(text);
  return true;
}

bool QCustomComboAction::SetComboText(const std::u16string& text) {
  if (m_style == qmxcsDropDownList) return false;
  if (!changeText(text, false, true)) return false;
  Change();
  return true;
}

void QCustomComboAction::SetItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(m_items.size()) || index == m_itemIndex) return;
  const std::u16string text = index < 0 ? std::u16string() : m_items[static_cast<size_t>(index)];
  if (!changeText(text, false, false)) return;
  forEachLink([&](QActionLink& link) { link.SetItemIndex(index); });
  m_itemIndex = index;
  Change();
}

void QCustomComboAction::SetComboCaption(const std::u16string& caption) {
  if (caption == m_comboCaption) return;
  forEachLink([&](QActionLink& link) { link.SetComboCaption(caption); });
  m_comboCaption = caption;
  Change();
}

void QCustomComboAction::itemsChanged() {
  forEachLink([&](QActionLink& link) { link.SetComboItems(m_items); });
  if (m_itemIndex >= static_cast<int>(m_items.size())) m_itemIndex = -1;
  m_historyCount = std::min(m_historyCount, static_cast<int>(m_items.size()));
  Change();
}

void QCustomComboAction::SetComboItems(const std::vector<std::u16string>& items) {
  m_items = items;
  itemsChanged();
}

void QCustomComboAction::SetComboStyle(QMX_ComboStyle style) {
  if (style == m_style) return;
  forEachLink([&](QActionLink& link) { link.SetComboStyle(style); });
  m_style = style;
  Change();
}

void QCustomComboAction::SetUDB_ItemLimit(int limit) {
  limit = std::max(limit, 0);
  if (limit == m_historyLimit) return;
  m_historyLimit = limit;
  if (m_historyCount > limit) {
    m_items.erase(m_items.begin() + limit, m_items.begin() + m_historyCount);
    m_historyCount = limit;
    itemsChanged();
  }
}

void QCustomComboAction::SetUDB_ItemCount(int count) {
  if (count > m_historyLimit) {
    m_historyCount = m_historyLimit;
  } else {
    m_historyCount = std::max(0, std::min(count, static_cast<int>(m_items.size())));
  }
}

bool QCustomComboAction::Changed() {
  QActionList* list = ActionList();
  if (list && list->State() != TActionListState::asNormal) return false;
  if (OnUpdate && !Enabled()) return false;
  if (list && list->ChangedAction(*this)) return true;
  if (OnChanged) {
    OnChanged(*this);
    return true;
  }
  TComponent* target = nullptr;
  if (FindTarget(target) && target) {
    if (QueryEnabled()) ExecuteChange(target);
    return true;
  }
  return false;
}

void QCustomComboAction::ExecuteChange(TComponent*) {
  if (IActionTarget* target = QueryCache()->TargetInterface)
    target->Execute(QueryCache()->Group, CmdID(), QMX_EXEC_CHANGED, static_cast<IDataPump*>(this));
}

HRESULT QCustomComboAction::TransferTargetProperty(const GUID* group, DWORD packedId, DWORD reserved,
                                                   VARIANT* value) {
  const DWORD id = packedId >> 16;
  if (!m_autoUpdateStrings && (id == QMX_PROP_STRINGS || id == QMX_PROP_ITEMINDEX)) return E_NOTIMPL;
  return QCustomAction::TransferTargetProperty(group, packedId, reserved, value);
}

void QCustomComboAction::RefreshListProperties() {
  TComponent* found = nullptr;
  if (!FindTarget(found) || !found) return;
  platform::ComPtr<IActionTarget> target;
  if (!found->GetInterface(IID_IActionTarget, target.putVoid()) || !target) return;
  const GUID* group = ActionList() ? &ActionList()->GroupingGUID() : nullptr;
  for (DWORD id : {QMX_PROP_STRINGS, QMX_PROP_ITEMINDEX}) {
    if (UpdateFilter().IndexOf(id) < 0 || !m_autoUpdateStrings) continue;
    VARIANT slot;
    VariantInit(&slot);
    if (qmxTransferred(target->TransferProperty(group, qmxPackedId(CmdID(), id), 0, &slot))) {
      bool unHandled = false;
      SetPropertyValue(id, &slot, unHandled);
    }
    VariantClear(&slot);
  }
}

void QCustomComboAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  switch (id) {
    case QMX_PROP_TEXT:
      putString(value, m_comboText);
      break;
    case QMX_PROP_CHANGEDURL:
      putString(value, m_changedUrl);
      break;
    case QMX_PROP_ITEMINDEX:
      putInteger(value, m_itemIndex);
      break;
    case QMX_PROP_STRINGS:
      VariantClear(value);
      value->vt = VT_UNKNOWN;
      value->punkVal = stringsOf(m_items);
      break;
    default:
      QCustomAction::GetPropertyValue(id, value, unHandled);
  }
}

void QCustomComboAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  switch (id) {
    case QMX_PROP_TEXT:
      SetComboText(stringOf(value));
      break;
    case QMX_PROP_CHANGEDURL:
      m_changedUrl = stringOf(value);
      break;
    case QMX_PROP_ITEMINDEX:
      SetItemIndex(integerOf(value));
      break;
    case QMX_PROP_STRINGS: {
      IUnknown* object = value && (value->vt == VT_UNKNOWN || value->vt == VT_DISPATCH) ? value->punkVal : nullptr;
      std::vector<std::u16string> items;
      if (readStrings(object, items) && items != m_items) SetComboItems(items);
      break;
    }
    default:
      QCustomAction::SetPropertyValue(id, value, unHandled);
  }
}

// QCustomPopupAction ---------------------------------------------------------------

void QCustomPopupAction::SetPopupDrop(void* menu) {
  if (menu == m_popupDrop) return;
  forEachLink([&](QActionLink& link) { link.SetPopupDrop(menu); });
  m_popupDrop = menu;
  Change();
}

void QCustomPopupAction::SetPopupStyle(QMX_PopupStyle style) {
  if (style == m_popupStyle) return;
  forEachLink([&](QActionLink& link) { link.SetPopupStyle(style); });
  m_popupStyle = style;
  Change();
}

void QCustomPopupAction::SetPopupValue(LONG value) {
  if (value == m_popupValue) return;
  forEachLink([&](QActionLink& link) { link.SetPopupValue(value); });
  m_popupValue = value;
  Change();
}

void QCustomPopupAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) {
    putInteger(value, m_popupValue);
    return;
  }
  QCustomAction::GetPropertyValue(id, value, unHandled);
}

void QCustomPopupAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) {
    SetPopupValue(integerOf(value));
    return;
  }
  QCustomAction::SetPropertyValue(id, value, unHandled);
}

// QControlAction ---------------------------------------------------------------------

QControlAction::~QControlAction() { SetControl(nullptr); }

void QControlAction::SetControl(TComponent* control) {
  if (control == m_control) return;
  forEachLink([&](QActionLink& link) { link.SetControl(control); });
  if (m_control) m_control->RemoveFreeNotification(this);
  m_control = control;
  if (m_control) m_control->FreeNotification(this);
  Change();
}

void QControlAction::Notification(TComponent* component, TOperation operation) {
  QAction::Notification(component, operation);
  // A freed control clears the property, and the links let go of it too.
  if (operation == TOperation::opRemove && component == m_control) {
    m_control = nullptr;
    forEachLink([](QActionLink& link) { link.SetControl(nullptr); });
  }
}

}  // namespace qmx
