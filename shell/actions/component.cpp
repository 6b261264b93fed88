#include "shell/actions/component.h"

#include <algorithm>

namespace qmx {

TComponent::~TComponent() {
  for (TComponent* watched : m_watched) std::erase(watched->m_notifies, this);
  m_watched.clear();
  // A component told may drop its notifications while it is told.
  while (!m_notifies.empty()) {
    TComponent* told = m_notifies.back();
    m_notifies.pop_back();
    std::erase(told->m_watched, this);
    told->Notification(this, TOperation::opRemove);
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(m_notifies.begin(), m_notifies.end(), component) != m_notifies.end()) return;
  m_notifies.push_back(component);
  component->m_watched.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  std::erase(m_notifies, component);
  std::erase(component->m_watched, this);
}

bool TComponent::GetInterface(const IID&, void** object) {
  if (object) *object = nullptr;
  return false;
}

void TComponent::Notification(TComponent*, TOperation) {}

TObjectComponent::TObjectComponent(IUnknown* object) : m_object(object) {
  if (m_object) m_object->AddRef();
}

TObjectComponent::~TObjectComponent() {
  if (m_object) m_object->Release();
}

bool TObjectComponent::GetInterface(const IID& iid, void** object) {
  if (!object) return false;
  *object = nullptr;
  return m_object && SUCCEEDED(m_object->QueryInterface(iid, object)) && *object;
}

TControl::~TControl() {
  for (TControl* child : m_children) child->m_parent = nullptr;
  if (m_parent) std::erase(m_parent->m_children, this);
  TScreen& screen = Screen();
  if (screen.ActiveControl == this) screen.ActiveControl = nullptr;
  std::erase(screen.Forms, this);
}

void TControl::SetParent(TControl* parent) {
  if (parent == m_parent) return;
  if (m_parent) std::erase(m_parent->m_children, this);
  m_parent = parent;
  if (m_parent) m_parent->m_children.push_back(this);
}

bool TControl::Showing() const {
  for (const TControl* control = this; control; control = control->m_parent)
    if (!control->m_visible) return false;
  return true;
}

TScreen& Screen() {
  static TScreen screen;
  return screen;
}

}  // namespace qmx
