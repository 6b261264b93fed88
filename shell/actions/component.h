#pragma once

// The small component model that the actions search for command targets:
// components with free notification, controls with parents, children,
// visibility and a bound action, forms with their MDI style, and the screen
// (the active control and the forms). The Qt binding mirrors its widgets
// into it; tests build trees of their own.
//
// Guarantees: a component that is destroyed tells every component that asked
// for its free notification before it goes, and no component keeps a
// pointer to it through the notification lists afterwards.

#include <map>
#include <vector>

#include "platform/base/types.h"
#include "platform/base/unknown.h"

namespace qmx {

class QCustomAction;

enum class TOperation { opInsert, opRemove };

class TComponent {
 public:
  TComponent() = default;
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // `component` is told (Notification with opRemove) when this one goes.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // An object-level interface query: a new reference in `object`, or false.
  virtual bool GetInterface(const IID& iid, void** object);

 protected:
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  std::vector<TComponent*> m_notifies;  // told when this one goes
  std::vector<TComponent*> m_watched;   // those this one asked to be told about
};

// A component standing for a COM object: the shell application object (or
// any other object that answers IActionTarget) as a place for the target
// search. Holds a reference to the object.
class TObjectComponent : public TComponent {
 public:
  explicit TObjectComponent(IUnknown* object);
  ~TObjectComponent() override;
  bool GetInterface(const IID& iid, void** object) override;

 private:
  IUnknown* m_object;
};

enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm };

class TControl : public TComponent {
 public:
  TControl() = default;
  ~TControl() override;

  TControl* Parent() const { return m_parent; }
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Children() const { return m_children; }
  bool Visible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }
  // Visible with every parent visible.
  bool Showing() const;
  // The action that drives this control (a toolbar item bound to an action).
  QCustomAction* Action() const { return m_action; }
  void SetAction(QCustomAction* action) { m_action = action; }
  TFormStyle FormStyle() const { return m_formStyle; }
  void SetFormStyle(TFormStyle style) { m_formStyle = style; }

 private:
  TControl* m_parent = nullptr;
  std::vector<TControl*> m_children;
  QCustomAction* m_action = nullptr;
  bool m_visible = true;
  TFormStyle m_formStyle = TFormStyle::fsNormal;
};

// The screen: the control with the focus, the forms in z-order and the
// cursor table (cursor number to cursor). Plain data that the window layer
// keeps current.
struct TScreen {
  TControl* ActiveControl = nullptr;
  std::vector<TControl*> Forms;
  std::map<int, HCURSOR> Cursors;
};

TScreen& Screen();

}  // namespace qmx
