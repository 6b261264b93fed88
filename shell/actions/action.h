#pragma once

// Actions bound to command ids: the shell's half of the command protocol.
// An action (QCustomAction) carries a 16-bit command id and belongs to an
// action list (QActionList) that names the command group. It finds a command
// target (an IActionTarget), pulls the properties it shows from it by
// property id, executes the command on it and answers the target's questions
// about its own properties through its IDataPump.
//
// Invariants:
//   1. A query cache is valid only between the QueryStatus that filled it and
//      the next idle pass, the free of its target or its creation; the
//      invalid bit is 0x10 of its flag word.
//   2. The cached interface pointer is held without a reference: the cached
//      target component's free notification clears it.
//   3. While an action updates (DisableIfNoHandler set), its enabled state is
//      staged: reads and writes of it go to the staged value, and the staged
//      value is applied once, when the update chain returned.
//   4. Every transfer that was opened with property id 0 is closed with
//      property id 0xFFFF, whatever happened in between.
//   5. Values in transfer slots travel as VARIANTs: kind 1 VT_BSTR, kind 2
//      VT_I4 (booleans -1 and 0), kind 3 any VARIANT, kind 4 VT_UNKNOWN; the
//      receiver clears what it received.

#include <functional>
#include <string>
#include <vector>

#include "include/shell/action_properties.h"
#include "include/shell/shell_application.h"
#include "platform/base/guid.h"
#include "shell/actions/component.h"
#include "shell/actions/prop_id_filter.h"

namespace shell {
class IdleHandlerList;
}

namespace qmx {

class QActionList;
class QActionLink;

// The class library's shortcut: a virtual key in the low byte with the
// modifier bits below.
using TShortCut = WORD;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
// "Ctrl+S", "Shift+F3", ...; empty for 0.
std::u16string ShortCutToText(TShortCut shortCut);

using QMX_CmdID = DWORD;

enum TAutoHintOption : unsigned { ahoShowShortCut = 1, ahoShowDescription = 2 };
using TAutoHintOptions = unsigned;

enum class TActionListState { asNormal, asSuspended, asSuspendedEnabled };

// One per action list, one process-wide for actions in no list.
struct TQueryCache {
  DWORD Flags = QMX_STATUS_UNUSABLE;  // the last status word; bit 4 marks it invalid
  TComponent* Target = nullptr;
  IActionTarget* TargetInterface = nullptr;  // invariant 2
  const GUID* Group = nullptr;
  TComponent** OverrideTarget = nullptr;
  TComponent** DefaultTarget = nullptr;
  TComponent* Receiver = nullptr;  // receives the target's free notification

  bool valid() const { return (Flags & QMX_STATUS_UNUSABLE) == 0; }
  void invalidate() { Flags |= QMX_STATUS_UNUSABLE; }
};

class QCustomAction : public TComponent, public IDataPump {
 public:
  QCustomAction();
  ~QCustomAction() override;

  // IUnknown: the action's lifetime is its owner's; counting does nothing.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // IDataPump: a target reads the action's properties.
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID* group, DWORD packedId, DWORD reserved,
                                             VARIANT* value) override;

  // The class library's properties.
  const std::u16string& Caption() const { return m_caption; }
  void SetCaption(const std::u16string& caption);
  const std::u16string& Hint() const { return m_hint; }
  // A different hint turns AutoHint off first.
  void SetHint(const std::u16string& hint);
  // Both go to the staged value while the action updates (invariant 3).
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible);
  bool Checked() const { return m_checked; }
  void SetChecked(bool checked);
  int ImageIndex() const { return m_imageIndex; }
  void SetImageIndex(int index);
  TShortCut ShortCut() const { return m_shortCut; }
  void SetShortCut(TShortCut shortCut);
  bool AutoCheck() const { return m_autoCheck; }
  void SetAutoCheck(bool value) { m_autoCheck = value; }
  int GroupIndex() const { return m_groupIndex; }
  void SetGroupIndex(int value) { m_groupIndex = value; }
  std::function<void(QCustomAction&)> OnExecute;
  std::function<void(QCustomAction&)> OnUpdate;
  // The change notification: raised after a property that the links follow
  // took a new value.
  std::function<void(QCustomAction&)> OnChange;
  void Change() {
    if (OnChange) OnChange(*this);
  }
  // Decides whether a hint shows (true) and may change it.
  std::function<bool(std::u16string& hint)> OnHint;

  // This class's properties.
  QMX_CmdID CmdID() const { return m_cmdId; }
  // Raises "CmdID out of range." above 0xFFFF.
  void SetCmdID(QMX_CmdID id);
  const QPropIDFilter& UpdateFilter() const { return m_filter; }
  void SetUpdateFilter(const QPropIDFilter& filter) { m_filter.Assign(filter); }
  // True when the filter is not the class's own (so a form stores it).
  bool UpdateFilterStored() const;
  bool DisableIfNoHandler() const { return m_disableIfNoHandler; }
  void SetDisableIfNoHandler(bool value) { m_disableIfNoHandler = value; }
  const std::u16string& Description() const { return m_description; }
  void SetDescription(const std::u16string& description);
  const std::u16string& ExecuteURL() const { return m_executeUrl; }
  void SetExecuteURL(const std::u16string& url) { m_executeUrl = url; }
  const VARIANT& VarParam() const { return m_varParam; }
  void SetVarParam(const VARIANT* value);
  bool AutoHint() const { return m_autoHint; }
  void SetAutoHint(bool value);
  TAutoHintOptions AutoHintOptions() const { return m_autoHintOptions; }
  void SetAutoHintOptions(TAutoHintOptions options);
  bool ShortCutEnabled() const { return m_shortCutEnabled; }
  void SetShortCutEnabled(bool value) { m_shortCutEnabled = value; }
  const std::u16string& CmdName() const { return m_cmdName; }
  void SetCmdName(const std::u16string& name) { m_cmdName = name; }
  // Hint stored in a form only without AutoHint.
  bool HintStored() const { return !m_autoHint; }

  QActionList* ActionList() const { return m_list; }
  // Joins a list (null: none) and takes its query cache, or the
  // process-wide one.
  void SetParentComponent(QActionList* list);
  TQueryCache* QueryCache() const { return m_cache; }
  bool Updating() const { return m_updating; }

  // The target search; `target` is the found component or null.
  bool FindTarget(TComponent*& target);
  bool QueryEnabled();
  virtual bool HasHandler();
  virtual bool HandlesTarget(TComponent* target);
  virtual void UpdateTarget(TComponent* target);
  virtual void ExecuteTarget(TComponent* target);
  // The update and execute chains; true when a step handled them.
  virtual bool Update();
  virtual bool Execute();
  // A shortcut executes the action only while ShortCutEnabled.
  bool HandleShortCut();
  // Lets OnHint decide whether the hint shows.
  bool DoHint(std::u16string& hint);

  virtual void SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled);
  virtual void GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled);
  virtual QPropIDFilter CreateUpdateFilter() const;
  // Every transfer from the target goes through here (combo actions hold
  // back some ids).
  virtual HRESULT TransferTargetProperty(const GUID* group, DWORD packedId, DWORD reserved, VARIANT* value);

  // Links of the clients (menu items, toolbar buttons) that follow it.
  const std::vector<QActionLink*>& Clients() const { return m_clients; }
  void RegisterClient(QActionLink* link);
  void UnRegisterClient(QActionLink* link);
  // The component that executed the action last (a link's ExecuteChanged).
  TComponent* ActionComponent() const { return m_actionComponent; }
  void SetActionComponent(TComponent* component) { m_actionComponent = component; }

 protected:
  // Both run when the object's class is complete (its CreateUpdateFilter
  // answers for the class).
  void InitUpdateFilter() { m_filter = CreateUpdateFilter(); }
  void Notification(TComponent* component, TOperation operation) override;
  void forEachLink(const std::function<void(QActionLink&)>& call);
  // Pulls one property; true when the target supplied it.
  bool pullProperty(DWORD id);

 private:
  // Opens a transfer, runs `body`, closes it (invariant 4).
  template <typename Body>
  void transfer(Body body);
  void rebuildHint();
  void applyHint(const std::u16string& hint);
  // The class library's setter: tells the links and stores.
  void applyEnabled(bool enabled);

  TQueryCache* m_cache;
  QPropIDFilter m_filter;
  QMX_CmdID m_cmdId = 0;
  std::u16string m_description;
  std::u16string m_executeUrl;
  VARIANT m_varParam;
  bool m_autoHint = true;
  TAutoHintOptions m_autoHintOptions = ahoShowDescription;
  bool m_stagedEnabled = true;
  bool m_updating = false;
  bool m_shortCutEnabled = true;
  std::u16string m_cmdName;
  bool m_disableIfNoHandler = true;

  std::u16string m_caption;
  std::u16string m_hint;
  bool m_enabled = true;
  bool m_visible = true;
  bool m_checked = false;
  int m_imageIndex = -1;
  TShortCut m_shortCut = 0;
  bool m_autoCheck = false;
  int m_groupIndex = 0;

  QActionList* m_list = nullptr;
  std::vector<QActionLink*> m_clients;
  TComponent* m_actionComponent = nullptr;
};

// The published action of menus and toolbars.
class QAction : public QCustomAction {
 public:
  QAction() { InitUpdateFilter(); }
};

// The link of a client control. Client classes override the setters; the
// base setters do nothing.
class QActionLink {
 public:
  explicit QActionLink(QCustomAction* action);
  virtual ~QActionLink();
  QActionLink(const QActionLink&) = delete;
  QActionLink& operator=(const QActionLink&) = delete;

  QCustomAction* Action() const { return m_action; }
  // Called by the action when it goes.
  void Detach() { m_action = nullptr; }

  // Lets the action decide and adds the shortcut when the application shows
  // shortcuts in hints.
  virtual bool DoShowHint(std::u16string& hint);
  virtual bool IsDescriptionLinked() const { return m_action != nullptr; }

  // The class library's own setters.
  virtual void SetCaption(const std::u16string&) {}
  virtual void SetHint(const std::u16string&) {}
  virtual void SetEnabled(bool) {}
  virtual void SetVisible(bool) {}
  virtual void SetChecked(bool) {}
  virtual void SetImageIndex(int) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetDescription(const std::u16string&) {}

  // Combo, popup and control hooks (linked when the action is of that kind).
  virtual void SetItemIndex(int) {}
  virtual void SetComboCaption(const std::u16string&) {}
  virtual void SetComboText(const std::u16string&) {}
  virtual void SetComboItems(const std::vector<std::u16string>&) {}
  virtual void SetComboStyle(int) {}
  virtual void SetPopupDrop(void*) {}
  virtual void SetPopupStyle(int) {}
  virtual void SetPopupValue(LONG) {}
  virtual void SetControl(TComponent*) {}

  // Sets the acting component; a combo action then runs its Changed.
  virtual bool ExecuteChanged(TComponent* component);

 private:
  QCustomAction* m_action;
};

class QActionList : public TComponent {
 public:
  QActionList();
  ~QActionList() override;

  const GUID& GroupingGUID() const { return m_group; }
  void SetGroupingGUID(const GUID& group) { m_group = group; }
  // The group as text in braces; a malformed text raises EActionError.
  std::u16string GroupingGUIDText() const;
  void SetGroupingGUIDText(const std::u16string& text);
  TComponent* OverrideTarget() const { return m_overrideTarget; }
  void SetOverrideTarget(TComponent* target);
  TComponent* DefaultTarget() const { return m_defaultTarget; }
  void SetDefaultTarget(TComponent* target);
  TActionListState State() const { return m_state; }
  void SetState(TActionListState state) { m_state = state; }
  TQueryCache& QueryCache() { return m_cache; }

  // The list's events: true handles the update or execution.
  std::function<bool(QCustomAction&)> OnUpdate;
  std::function<bool(QCustomAction&)> OnExecute;
  std::function<void(QCustomAction&, bool& handled)> OnChanged;
  virtual bool ChangedAction(QCustomAction& action);

  const std::vector<QCustomAction*>& Actions() const { return m_actions; }
  // Updates every action (what the idle step does for visible forms).
  void UpdateActions();

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class QCustomAction;
  static void idleInvalidate(void* object, void* sender, bool& done);

  GUID m_group{};
  TComponent* m_overrideTarget = nullptr;
  TComponent* m_defaultTarget = nullptr;
  TActionListState m_state = TActionListState::asNormal;
  TQueryCache m_cache;
  std::vector<QCustomAction*> m_actions;
  shell::IdleHandlerList* m_idleHandlers = nullptr;
};

// What the actions use of the application around them. Set by the shell at
// start-up (ActionsUnitStart); tests set their own.
struct ActionEnvironment {
  shell::IdleHandlerList* IdleHandlers = nullptr;
  // The shell application object as a place for the target search.
  TComponent* ShellApplication = nullptr;
  // The application's action events: true handles them.
  std::function<bool(QCustomAction&)> OnActionUpdate;
  std::function<bool(QCustomAction&)> OnActionExecute;
  bool HintShortCuts = false;
  // Milliseconds; read once when the unit starts.
  UINT DoubleClickTime = 500;
  // The clock of the repeat flag, in milliseconds.
  std::function<DWORD()> Clock;
  // The message box of the actions' warnings (text, caption, flags); the
  // shell's own when empty.
  std::function<int(const std::u16string&, const std::u16string&, UINT)> MessageBox;
};

ActionEnvironment& Actions();
// The process-wide query cache of actions in no list.
TQueryCache& GlobalQueryCache();

// Registers the process-wide cache's idle invalidation and the property
// names, reads the double-click time and keeps `shellApplication` (may be
// null) as the shell application object of the target search.
void ActionsUnitStart(shell::IdleHandlerList* idleHandlers, IUnknown* shellApplication);
// Undoes ActionsUnitStart.
void ActionsUnitEnd();

// Value slots of transfers (invariant 5).
std::u16string stringOf(const VARIANT* value);
LONG integerOf(const VARIANT* value);
void putString(VARIANT* value, const std::u16string& text);
void putInteger(VARIANT* value, LONG number);
// Frees a received value by its kind; false for a value of a kind outside
// 1..4 (freed all the same: the caller reports it).
bool releaseByKind(DWORD id, VARIANT* value);

// The hint that AutoHint builds from a caption, shortcut and description.
std::u16string BuildAutoHint(const std::u16string& caption, TShortCut shortCut, const std::u16string& description,
                             TAutoHintOptions options);

}  // namespace qmx
