#include "shell/actions/action.h"

#include <chrono>
#include <memory>
#include <optional>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/user/metrics.h"
#include "shell/actions/action_error.h"
#include "shell/actions/combo_action.h"
#include "shell/actions/property_names.h"
#include "shell/app/run_loop.h"

namespace qmx {
namespace {

// Receives the free notification of the process-wide cache's target.
class TQueryCacheFreeNotificationTarget : public TComponent {
 protected:
  void Notification(TComponent* component, TOperation operation) override;
};

struct UnitState {
  TQueryCache cache;
  std::unique_ptr<TQueryCacheFreeNotificationTarget> receiver;
  QCustomAction* lastExecuted = nullptr;
  DWORD lastExecuteTime = 0;
  bool started = false;
};

UnitState& unit() {
  static UnitState state;
  return state;
}

void TQueryCacheFreeNotificationTarget::Notification(TComponent* component, TOperation operation) {
  TQueryCache& cache = unit().cache;
  if (operation == TOperation::opRemove && component == cache.Target) {
    cache.invalidate();
    cache.Target = nullptr;
    cache.TargetInterface = nullptr;
  }
}

void invalidateGlobalCache(void*, void*, bool&) { unit().cache.invalidate(); }

DWORD nowMs() {
  if (Actions().Clock) return Actions().Clock();
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

std::u16string stringOf(const VARIANT* value) {
  if (!value || value->vt != VT_BSTR || !value->bstrVal) return {};
  return std::u16string(value->bstrVal, SysStringLen(value->bstrVal));
}

LONG integerOf(const VARIANT* value) {
  if (!value) return 0;
  switch (value->vt) {
    case VT_I4:
    case VT_INT:
      return value->lVal;
    case VT_BOOL:
      return value->boolVal ? -1 : 0;
    case VT_I2:
      return value->iVal;
    case VT_UI4:
      return static_cast<LONG>(value->ulVal);
    default:
      return 0;
  }
}

void putString(VARIANT* value, const std::u16string& text) {
  VariantClear(value);
  value->vt = VT_BSTR;
  value->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

void putInteger(VARIANT* value, LONG number) {
  VariantClear(value);
  value->vt = VT_I4;
  value->lVal = number;
}

bool releaseByKind(DWORD id, VARIANT* value) {
  const bool known = qmxPropKind(id) >= QMX_KIND_STRING && qmxPropKind(id) <= QMX_KIND_INTERFACE;
  const bool empty = value->vt == VT_EMPTY;
  VariantClear(value);
  return known || empty;
}

namespace {

void notifyLink(std::vector<QActionLink*>& links, const std::function<void(QActionLink&)>& call) {
  // A link may go while it is told; walk a copy.
  const std::vector<QActionLink*> copy = links;
  for (QActionLink* link : copy) call(*link);
}

}  // namespace

ActionEnvironment& Actions() {
  static ActionEnvironment environment;
  return environment;
}

TQueryCache& GlobalQueryCache() { return unit().cache; }

void ActionsUnitStart(shell::IdleHandlerList* idleHandlers, IUnknown* shellApplication) {
  UnitState& state = unit();
  if (state.started) ActionsUnitEnd();
  state.receiver = std::make_unique<TQueryCacheFreeNotificationTarget>();
  state.cache = TQueryCache{};
  state.cache.Receiver = state.receiver.get();
  ActionEnvironment& environment = Actions();
  environment.IdleHandlers = idleHandlers;
  delete environment.ShellApplication;
  environment.ShellApplication = shellApplication ? new TObjectComponent(shellApplication) : nullptr;
  environment.DoubleClickTime = GetDoubleClickTime();
  if (idleHandlers) idleHandlers->AddAppEventHandler(&invalidateGlobalCache, nullptr);
  RegisterActionPropertyNames();
  state.started = true;
}

void ActionsUnitEnd() {
  UnitState& state = unit();
  if (!state.started) return;
  ActionEnvironment& environment = Actions();
  if (environment.IdleHandlers) environment.IdleHandlers->RemoveAppEventHandler(&invalidateGlobalCache, nullptr);
  environment.IdleHandlers = nullptr;
  delete environment.ShellApplication;
  environment.ShellApplication = nullptr;
  if (state.cache.Target) state.cache.Target->RemoveFreeNotification(state.receiver.get());
  state.cache = TQueryCache{};
  state.receiver.reset();
  state.lastExecuted = nullptr;
  state.started = false;
}

// Automatic hint ------------------------------------------------------------

std::u16string BuildAutoHint(const std::u16string& caption, TShortCut shortCut, const std::u16string& description,
                             TAutoHintOptions options) {
  std::u16string hint = caption;
  const size_t open = hint.find(u"(&");
  if (open != std::u16string::npos && (hint.size() < open + 3 || (open + 3 < hint.size() && hint[open + 3] == u')'))) {
    hint.erase(open, 4);
  } else if (const size_t amp = hint.find(u'&'); amp != std::u16string::npos) {
    hint.erase(amp, 1);
  }
  const size_t first = hint.find_first_not_of(u' ');
  if (first == std::u16string::npos) {
    hint.clear();
  } else {
    hint = hint.substr(first, hint.find_last_not_of(u' ') - first + 1);
  }
  if ((options & ahoShowShortCut) && shortCut != 0) hint += u" (" + ShortCutToText(shortCut) + u")";
  if ((options & ahoShowDescription) && !description.empty()) hint += u"|" + description;
  return hint;
}

// QCustomAction ---------------------------------------------------------------

QCustomAction::QCustomAction() : m_cache(&unit().cache) {
  VariantInit(&m_varParam);
  InitUpdateFilter();
}

QCustomAction::~QCustomAction() {
  for (QActionLink* link : m_clients) link->Detach();
  m_clients.clear();
  SetParentComponent(nullptr);
  if (unit().lastExecuted == this) unit().lastExecuted = nullptr;
  VariantClear(&m_varParam);
}

HRESULT QCustomAction::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDataPump) return E_NOINTERFACE;
  *object = static_cast<IDataPump*>(this);
  return S_OK;
}

HRESULT QCustomAction::TransferProperty(const GUID*, DWORD packedId, DWORD, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantInit(value);
  if (m_cmdId == 0 || m_cmdId != (packedId & 0xFFFF)) return SHELL_S_COMMANDNOTHANDLED;
  try {
    bool unHandled = false;
    GetPropertyValue(packedId >> 16, value, unHandled);
    if (!unHandled) return S_OK;
  } catch (...) {
  }
  VariantClear(value);
  return SHELL_S_COMMANDNOTHANDLED;
}

void QCustomAction::forEachLink(const std::function<void(QActionLink&)>& call) { notifyLink(m_clients, call); }

void QCustomAction::SetCaption(const std::u16string& caption) {
  if (caption == m_caption) return;
  forEachLink([&](QActionLink& link) { link.SetCaption(caption); });
  m_caption = caption;
  Change();
  rebuildHint();
}

void QCustomAction::applyHint(const std::u16string& hint) {
  if (hint == m_hint) return;
  forEachLink([&](QActionLink& link) { link.SetHint(hint); });
  m_hint = hint;
  Change();
}

void QCustomAction::SetHint(const std::u16string& hint) {
  if (hint == m_hint) return;
  m_autoHint = false;
  applyHint(hint);
}

void QCustomAction::rebuildHint() {
  if (m_autoHint) applyHint(BuildAutoHint(m_caption, m_shortCut, m_description, m_autoHintOptions));
}

bool QCustomAction::Enabled() const { return m_updating ? m_stagedEnabled : m_enabled; }

void QCustomAction::SetEnabled(bool enabled) {
  if (m_updating) {
    m_stagedEnabled = enabled;
    return;
  }
  applyEnabled(enabled);
}

void QCustomAction::applyEnabled(bool enabled) {
  if (enabled == m_enabled) return;
  forEachLink([&](QActionLink& link) { link.SetEnabled(enabled); });
  m_enabled = enabled;
  Change();
}

void QCustomAction::SetVisible(bool visible) {
  if (visible == m_visible) return;
  forEachLink([&](QActionLink& link) { link.SetVisible(visible); });
  m_visible = visible;
  Change();
}

void QCustomAction::SetChecked(bool checked) {
  if (checked == m_checked) return;
  forEachLink([&](QActionLink& link) { link.SetChecked(checked); });
  m_checked = checked;
  Change();
}

void QCustomAction::SetImageIndex(int index) {
  if (index == m_imageIndex) return;
  forEachLink([&](QActionLink& link) { link.SetImageIndex(index); });
  m_imageIndex = index;
  Change();
}

void QCustomAction::SetShortCut(TShortCut shortCut) {
  if (shortCut == m_shortCut) return;
  forEachLink([&](QActionLink& link) { link.SetShortCut(shortCut); });
  m_shortCut = shortCut;
  Change();
  rebuildHint();
}

void QCustomAction::SetCmdID(QMX_CmdID id) {
  if (id > 0xFFFF) throw EActionError("CmdID out of range.");
  m_cmdId = id;
}

bool QCustomAction::UpdateFilterStored() const { return !m_filter.Equals(CreateUpdateFilter()); }

void QCustomAction::SetDescription(const std::u16string& description) {
  if (description == m_description) return;
  forEachLink([&](QActionLink& link) {
    if (link.IsDescriptionLinked()) link.SetDescription(description);
  });
  m_description = description;
  Change();
  rebuildHint();
}

void QCustomAction::SetVarParam(const VARIANT* value) {
  VariantClear(&m_varParam);
  if (value) VariantCopy(&m_varParam, value);
}

void QCustomAction::SetAutoHint(bool value) {
  if (value == m_autoHint) return;
  m_autoHint = value;
  rebuildHint();
}

void QCustomAction::SetAutoHintOptions(TAutoHintOptions options) {
  if (options == m_autoHintOptions) return;
  m_autoHintOptions = options;
  rebuildHint();
}

void QCustomAction::SetParentComponent(QActionList* list) {
  if (list == m_list) return;
  if (m_list) std::erase(m_list->m_actions, this);
  m_list = list;
  if (m_list) m_list->m_actions.push_back(this);
  m_cache = m_list ? &m_list->m_cache : &unit().cache;
}

void QCustomAction::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == m_actionComponent) m_actionComponent = nullptr;
}

QPropIDFilter QCustomAction::CreateUpdateFilter() const { return QPropIDFilter{QMX_PROP_ENABLED}; }

void QCustomAction::RegisterClient(QActionLink* link) {
  if (link && std::find(m_clients.begin(), m_clients.end(), link) == m_clients.end()) m_clients.push_back(link);
}

void QCustomAction::UnRegisterClient(QActionLink* link) { std::erase(m_clients, link); }

// Target search (invariants 1 and 2) ------------------------------------------

bool QCustomAction::HandlesTarget(TComponent* target) {
  if (m_cmdId == 0 || !target) return false;
  TQueryCache& cache = *m_cache;
  if (target == cache.Target && cache.valid()) return (cache.Flags & QMX_STATUS_HANDLED) != 0;
  platform::ComPtr<IActionTarget> held;
  if (!target->GetInterface(IID_IActionTarget, held.putVoid()) || !held) return false;
  IActionTarget* found = held.get();
  DWORD status = 0;
  const HRESULT hr = found->QueryStatus(cache.Group, &status);
  if (FAILED(hr) || (status & QMX_STATUS_UNUSABLE)) return false;
  cache.Flags = status;
  if (target != cache.Target || found != cache.TargetInterface) {
    TComponent* receiver = cache.Receiver;
    if (cache.Target && receiver) cache.Target->RemoveFreeNotification(receiver);
    cache.Target = target;
    cache.TargetInterface = found;  // invariant 2: no reference
    if (receiver) target->FreeNotification(receiver);
  }
  return (status & QMX_STATUS_HANDLED) != 0;
}

namespace {

bool boundToAction(const TControl* control) {
  for (; control; control = control->Parent())
    if (control->Action()) return true;
  return false;
}

template <typename Try>
bool searchVisibleChildren(TControl* control, Try& tryTarget) {
  for (TControl* child : control->Children()) {
    if (!child->Visible()) continue;
    if (tryTarget(child)) return true;
    if (child->Showing() && searchVisibleChildren(child, tryTarget)) return true;
  }
  return false;
}

}  // namespace

bool QCustomAction::FindTarget(TComponent*& target) {
  target = nullptr;
  if (m_cmdId == 0) return false;
  TQueryCache& cache = *m_cache;
  if (!cache.valid()) {
    auto tryTarget = [this](TComponent* component) { return component && HandlesTarget(component); };
    [&] {
      if (cache.OverrideTarget && tryTarget(*cache.OverrideTarget)) return;
      if (tryTarget(Actions().ShellApplication)) return;
      TControl* active = Screen().ActiveControl;
      if (!active) return;
      if (boundToAction(active)) {
        tryTarget(cache.Target);
        return;
      }
      if (tryTarget(active)) return;
      if (searchVisibleChildren(active, tryTarget)) return;
      TControl* top = active;
      for (TControl* parent = active->Parent(); parent; parent = parent->Parent()) {
        if (tryTarget(parent)) return;
        top = parent;
      }
      if (top->FormStyle() == TFormStyle::fsMDIChild) {
        for (TControl* form : Screen().Forms) {
          if (form->FormStyle() == TFormStyle::fsMDIForm) {
            if (tryTarget(form)) return;
            break;
          }
        }
      }
      if (cache.DefaultTarget) tryTarget(*cache.DefaultTarget);
    }();
  }
  if (!cache.valid()) return false;
  target = cache.Target;
  return (cache.Flags & QMX_STATUS_HANDLED) != 0;
}

bool QCustomAction::HasHandler() {
  if (OnExecute) return true;
  TComponent* target = nullptr;
  return FindTarget(target);
}

// Transfers ---------------------------------------------------------------------

template <typename Body>
void QCustomAction::transfer(Body body) {
  IActionTarget* target = m_cache->TargetInterface;
  const GUID* group = m_cache->Group;
  VARIANT slot;
  VariantInit(&slot);
  TransferTargetProperty(group, qmxPackedId(m_cmdId, QMX_PROP_OPEN), 0, &slot);
  VariantClear(&slot);
  // Invariant 4: the closing call is made on every path.
  struct Closer {
    QCustomAction* action;
    const GUID* group;
    DWORD packed;
    ~Closer() {
      VARIANT slot;
      VariantInit(&slot);
      action->TransferTargetProperty(group, packed, 0, &slot);
      VariantClear(&slot);
    }
  } closer{this, group, qmxPackedId(m_cmdId, QMX_PROP_CLOSE)};
  body(target, group);
}

HRESULT QCustomAction::TransferTargetProperty(const GUID* group, DWORD packedId, DWORD reserved, VARIANT* value) {
  IActionTarget* target = m_cache->TargetInterface;
  return target ? target->TransferProperty(group, packedId, reserved, value) : E_FAIL;
}

bool QCustomAction::pullProperty(DWORD id) {
  VARIANT slot;
  VariantInit(&slot);
  const HRESULT hr = TransferTargetProperty(m_cache->Group, qmxPackedId(m_cmdId, id), 0, &slot);
  if (!qmxTransferred(hr)) {
    VariantClear(&slot);
    return false;
  }
  bool unHandled = false;
  try {
    SetPropertyValue(id, &slot, unHandled);
  } catch (...) {
    VariantClear(&slot);
    throw;
  }
  if (unHandled) m_filter.Remove(id);
  if (!releaseByKind(id, &slot)) throw EActionError("Unexpected data type, free fault!");
  return true;
}

void QCustomAction::UpdateTarget(TComponent*) {
  const DWORD status = m_cache->Flags;
  if (m_filter.Count() == 0 || !m_cache->TargetInterface) {
    SetVisible((status & QMX_STATUS_VISIBLE) != 0);
    SetEnabled((status & QMX_STATUS_ENABLED) != 0);
    return;
  }
  transfer([&](IActionTarget*, const GUID*) {
    bool gotVisible = false;
    bool gotEnabled = false;
    // Walk a copy: ids the action cannot take leave the filter as it goes.
    const std::vector<int> ids = m_filter.WriteItems();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
      const DWORD id = static_cast<DWORD>(*it);
      if (!pullProperty(id)) continue;
      gotVisible |= id == QMX_PROP_VISIBLE;
      gotEnabled |= id == QMX_PROP_ENABLED;
    }
    if (!gotVisible) SetVisible((status & QMX_STATUS_VISIBLE) != 0);
    if (!gotEnabled) SetEnabled((status & QMX_STATUS_ENABLED) != 0);
  });
}

bool QCustomAction::QueryEnabled() {
  if (OnUpdate) return Enabled();
  const DWORD status = m_cache->Flags;
  if (m_filter.IndexOf(QMX_PROP_ENABLED) < 0 || !m_cache->TargetInterface) {
    SetEnabled((status & QMX_STATUS_ENABLED) != 0);
    return Enabled();
  }
  transfer([&](IActionTarget*, const GUID*) {
    if (!pullProperty(QMX_PROP_ENABLED)) SetEnabled((status & QMX_STATUS_ENABLED) != 0);
  });
  return Enabled();
}

// Update and execute chains ----------------------------------------------------------

bool QCustomAction::Update() {
  auto chain = [this] {
    if (m_list && m_list->OnUpdate && m_list->OnUpdate(*this)) return true;
    if (Actions().OnActionUpdate && Actions().OnActionUpdate(*this)) return true;
    if (OnUpdate) {
      OnUpdate(*this);
      return true;
    }
    TComponent* target = nullptr;
    if (FindTarget(target) && target) {
      UpdateTarget(target);
      return true;
    }
    return false;
  };
  if (!m_disableIfNoHandler) return chain();
  // Invariant 3.
  m_stagedEnabled = m_enabled;
  m_updating = true;
  bool handled = false;
  try {
    m_stagedEnabled = HasHandler();
    handled = chain();
  } catch (...) {
    m_updating = false;
    throw;
  }
  m_updating = false;
  applyEnabled(m_stagedEnabled);
  return handled;
}

bool QCustomAction::Execute() {
  if (m_list && m_list->State() != TActionListState::asNormal) return false;
  if (Enabled() && m_autoCheck && !(m_checked && m_groupIndex != 0)) SetChecked(!m_checked);
  if (OnUpdate && !Enabled()) return false;
  if (m_list && m_list->OnExecute && m_list->OnExecute(*this)) return true;
  if (Actions().OnActionExecute && Actions().OnActionExecute(*this)) return true;
  if (OnExecute) {
    OnExecute(*this);
    return true;
  }
  TComponent* target = nullptr;
  if (FindTarget(target) && target) {
    if (QueryEnabled()) ExecuteTarget(target);
    return true;
  }
  return false;
}

void QCustomAction::ExecuteTarget(TComponent*) {
  IActionTarget* target = m_cache->TargetInterface;
  if (!target) return;
  UnitState& state = unit();
  const DWORD now = nowMs();
  const bool repeat = state.lastExecuted == this && now - state.lastExecuteTime <= Actions().DoubleClickTime;
  target->Execute(m_cache->Group, m_cmdId, repeat ? QMX_EXEC_REPEAT : 0, static_cast<IDataPump*>(this));
  // A flagged execution is forgotten, so a third quick one counts as fresh.
  state.lastExecuted = repeat ? nullptr : this;
  state.lastExecuteTime = now;
}

bool QCustomAction::HandleShortCut() { return m_shortCutEnabled && Execute(); }

bool QCustomAction::DoHint(std::u16string& hint) { return OnHint ? OnHint(hint) : true; }

// Property values -------------------------------------------------------------

void QCustomAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  switch (id) {
    case QMX_PROP_CAPTION:
      putString(value, m_caption);
      break;
    case QMX_PROP_TOOLTIP:
      putString(value, m_hint);
      break;
    case QMX_PROP_DESCRIPTION:
      putString(value, m_description);
      break;
    case QMX_PROP_EXECUTEURL:
      putString(value, m_executeUrl);
      break;
    case QMX_PROP_IMAGEINDEX:
      putInteger(value, m_imageIndex);
      break;
    case QMX_PROP_VISIBLE:
      putInteger(value, m_visible ? -1 : 0);
      break;
    case QMX_PROP_ENABLED:
      putInteger(value, Enabled() ? -1 : 0);
      break;
    case QMX_PROP_CHECKED:
      putInteger(value, m_checked ? -1 : 0);
      break;
    case QMX_PROP_VARPARAM:
      VariantClear(value);
      if (m_varParam.vt != VT_EMPTY) VariantCopy(value, &m_varParam);
      break;
    default:
      unHandled = true;
  }
}

void QCustomAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  switch (id) {
    case QMX_PROP_CAPTION:
      SetCaption(stringOf(value));
      break;
    case QMX_PROP_TOOLTIP:
      SetHint(stringOf(value));
      break;
    case QMX_PROP_DESCRIPTION:
      SetDescription(stringOf(value));
      break;
    case QMX_PROP_EXECUTEURL:
      SetExecuteURL(stringOf(value));
      break;
    case QMX_PROP_IMAGEINDEX:
      SetImageIndex(integerOf(value));
      break;
    case QMX_PROP_VISIBLE:
      SetVisible(integerOf(value) != 0);
      break;
    case QMX_PROP_ENABLED:
      SetEnabled(integerOf(value) != 0);
      break;
    case QMX_PROP_CHECKED:
      SetChecked(integerOf(value) != 0);
      break;
    case QMX_PROP_VARPARAM:
      SetVarParam(value && value->vt != VT_EMPTY ? value : nullptr);
      break;
    default:
      unHandled = true;
  }
}

// QActionLink ---------------------------------------------------------------------

QActionLink::QActionLink(QCustomAction* action) : m_action(action) {
  if (m_action) m_action->RegisterClient(this);
}

QActionLink::~QActionLink() {
  if (m_action) m_action->UnRegisterClient(this);
}

bool QActionLink::DoShowHint(std::u16string& hint) {
  if (!m_action) return true;
  const bool show = m_action->DoHint(hint);
  if (show && Actions().HintShortCuts && m_action->ShortCut() != 0 && !hint.empty())
    hint = hint + u" (" + ShortCutToText(m_action->ShortCut()) + u")";
  return show;
}

bool QActionLink::ExecuteChanged(TComponent* component) {
  if (!m_action) return false;
  m_action->SetActionComponent(component);
  if (auto* combo = dynamic_cast<QCustomComboAction*>(m_action)) return combo->Changed();
  return false;
}

// QActionList ---------------------------------------------------------------------

QActionList::QActionList() {
  m_cache.Group = &m_group;
  m_cache.OverrideTarget = &m_overrideTarget;
  m_cache.DefaultTarget = &m_defaultTarget;
  m_cache.Receiver = this;
  m_idleHandlers = qmx::Actions().IdleHandlers;
  if (m_idleHandlers) m_idleHandlers->AddAppEventHandler(&QActionList::idleInvalidate, this);
}

QActionList::~QActionList() {
  if (m_idleHandlers) m_idleHandlers->RemoveAppEventHandler(&QActionList::idleInvalidate, this);
  const std::vector<QCustomAction*> actions = m_actions;
  for (QCustomAction* action : actions) action->SetParentComponent(nullptr);
}

void QActionList::idleInvalidate(void* object, void*, bool&) { static_cast<QActionList*>(object)->m_cache.invalidate(); }

std::u16string QActionList::GroupingGUIDText() const {
  return platform::formatGuid(m_group);
}

void QActionList::SetGroupingGUIDText(const std::u16string& text) {
  const std::optional<GUID> group = platform::parseGuid(text);
  if (!group) throw EActionError("Invalid GUID text.");
  m_group = *group;
}

void QActionList::SetOverrideTarget(TComponent* target) {
  if (m_overrideTarget && m_overrideTarget != m_defaultTarget) m_overrideTarget->RemoveFreeNotification(this);
  m_overrideTarget = target;
  if (target) target->FreeNotification(this);
}

void QActionList::SetDefaultTarget(TComponent* target) {
  if (m_defaultTarget && m_defaultTarget != m_overrideTarget) m_defaultTarget->RemoveFreeNotification(this);
  m_defaultTarget = target;
  if (target) target->FreeNotification(this);
}

bool QActionList::ChangedAction(QCustomAction& action) {
  bool handled = false;
  if (OnChanged) OnChanged(action, handled);
  return handled;
}

void QActionList::UpdateActions() {
  const std::vector<QCustomAction*> actions = m_actions;
  for (QCustomAction* action : actions) action->Update();
}

void QActionList::Notification(TComponent* component, TOperation operation) {
  if (operation != TOperation::opRemove) return;
  if (component == m_cache.Target) {
    m_cache.invalidate();
    m_cache.Target = nullptr;
    m_cache.TargetInterface = nullptr;
  }
  if (component == m_overrideTarget) m_overrideTarget = nullptr;
  if (component == m_defaultTarget) m_defaultTarget = nullptr;
}

}  // namespace qmx
