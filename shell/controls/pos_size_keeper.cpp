#include "shell/controls/pos_size_keeper.h"

namespace shell {

void TPlaceElement::AssignTo(TPlaceElement* dest) const {
  if (!dest) throw std::invalid_argument("Assign Dest not Exists.");
  *dest = *this;
}

TPlaceHolder::TPlaceHolder(Loader loader, Saver saver) : m_saver(std::move(saver)) {
  if (!loader) return;
  for (TPlaceElement element; loader(element); element = TPlaceElement{})
    m_elements.push_back(std::make_unique<TPlaceElement>(element));
}

TPlaceHolder::~TPlaceHolder() {
  if (!m_saver) return;
  for (const auto& element : m_elements) m_saver(*element);
}

TPlaceElement* TPlaceHolder::Find(const std::u16string& name) {
  for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
    if ((*it)->OwnerName == name) return it->get();
  }
  return nullptr;
}

TPlaceElement& TPlaceHolder::Add(const std::u16string& name) {
  m_elements.push_back(std::make_unique<TPlaceElement>());
  m_elements.back()->OwnerName = name;
  return *m_elements.back();
}

TPlaceHolder& PlaceHolder() {
  static TPlaceHolder holder;
  return holder;
}

TPosSizeKeeper::TPosSizeKeeper(KeeperOwner& owner) : m_owner(owner), m_key(owner.Name()) {
  if (TPlaceElement* element = PlaceHolder().Find(m_key)) {
    if (!element->AllZero()) m_owner.SetBounds(element->Left, element->Top, element->Width, element->Height);
  } else {
    PlaceHolder().Add(m_key);
  }
}

TPosSizeKeeper::~TPosSizeKeeper() {
  TPlaceElement* element = PlaceHolder().Find(m_key);
  if (!element || !m_ownerLeaving) return;
  m_owner.GetBounds(element->Left, element->Top, element->Width, element->Height);
}

}  // namespace shell
