#include "writer/ui/command_dispatcher.h"

#include <memory>
#include <utility>

// CommandState ---------------------------------------------------------------

void CommandState::SetVisible(LONG value) { SetProperty(kPropVisible, static_cast<ULONG_PTR>(value)); }
void CommandState::SetEnabled(LONG value) { SetProperty(kPropEnabled, static_cast<ULONG_PTR>(value)); }
void CommandState::SetChecked(LONG value) { SetProperty(kPropChecked, static_cast<ULONG_PTR>(value)); }
void CommandState::SetValue(LONG value) { SetProperty(kPropValue, static_cast<ULONG_PTR>(value)); }
void CommandState::SetItemIndex(LONG value) { SetProperty(kPropItemIndex, static_cast<ULONG_PTR>(value)); }

// The string and interface setters hand over an owned value; when the command
// has no slot for it the copy is freed (or the reference dropped) here, so a
// setter never leaks.
void CommandState::SetStrings(IUnknown* strings) {
  if (strings) strings->AddRef();
  if (!SetProperty(kPropStrings, reinterpret_cast<ULONG_PTR>(strings)) && strings) strings->Release();
}

void CommandState::SetMapValues(IUnknown* mapValues) {
  if (mapValues) mapValues->AddRef();
  if (!SetProperty(kPropMapValues, reinterpret_cast<ULONG_PTR>(mapValues)) && mapValues) mapValues->Release();
}

void CommandState::SetCaption(LPCWSTR caption) {
  BSTR copy = SysAllocString(caption);
  if (!SetProperty(kPropCaption, reinterpret_cast<ULONG_PTR>(copy))) SysFreeString(copy);
}

void CommandState::SetText(LPCWSTR text) {
  BSTR copy = SysAllocString(text);
  if (!SetProperty(kPropText, reinterpret_cast<ULONG_PTR>(copy))) SysFreeString(copy);
}

bool CommandState::SetProperty(DWORD propertyId, ULONG_PTR value) {
  PropertySlot* slot = findSlot(propertyId);
  if (!slot) return false;
  releaseSlot(*slot);  // invariant 1: a set value is owned, free it first
  slot->value = value;
  slot->isSet = 1;
  return true;
}

PropertySlot* CommandState::findSlot(DWORD propertyId) {
  for (DWORD i = 0; i < m_count; ++i)
    if (m_slots[i].propertyId == propertyId) return &m_slots[i];
  return nullptr;
}

bool CommandState::addSlot(DWORD propertyId, LONG_PTR defaultValue) {
  if (m_count >= kMaxSlots) return false;
  m_slots[m_count] = PropertySlot{0, 0, propertyId, defaultValue};
  ++m_count;
  return true;
}

void CommandState::releaseSlot(PropertySlot& slot) {
  if (slot.isSet) {
    switch (propertyKind(slot.propertyId)) {
      case PropertyKind::WideString:
        SysFreeString(reinterpret_cast<BSTR>(slot.value));
        break;
      case PropertyKind::Interface:
        if (slot.value) reinterpret_cast<IUnknown*>(slot.value)->Release();
        break;
      default:
        break;
    }
  }
  slot.value = 0;
  slot.isSet = 0;
}

void CommandState::releaseAll() {
  for (DWORD i = 0; i < m_count; ++i) releaseSlot(m_slots[i]);
}

// QCmdDispatcher -------------------------------------------------------------

QCmdDispatcher::~QCmdDispatcher() {
  for (auto& [id, state] : m_commands) state.releaseAll();
}

HRESULT QCmdDispatcher::RegisterCommand(DWORD commandId, DWORD propertyId, ICommandHandler* handler,
                                        LONG_PTR defaultValue) {
  auto it = m_commands.find(commandId);
  if (it == m_commands.end()) {
    CommandState state(handler);
    state.addSlot(propertyId, defaultValue);
    m_commands.emplace(commandId, state);
    return S_OK;
  }
  // Invariant 2: the first handler and the first default stay.
  if (it->second.findSlot(propertyId)) return S_OK;
  return it->second.addSlot(propertyId, defaultValue) ? S_OK : S_FALSE;
}

CommandState* QCmdDispatcher::find(DWORD commandId) {
  auto it = m_commands.find(commandId & 0xFFFF);
  return it == m_commands.end() ? nullptr : &it->second;
}

HRESULT CommandDispatcher::Execute(ICommandHandler* handler, const GUID* group, DWORD commandId, DWORD flags,
                                   IDataPump* source) {
  if (!handler) return E_POINTER;
  return handler->Execute(group, commandId, flags, source, m_application);
}

HRESULT CommandDispatcher::TransferProperty(CommandState* state, DWORD code, DWORD context, ULONG_PTR* out) {
  if (!state) return S_OK;
  const DWORD commandId = code & 0xFFFF;
  const DWORD propertyId = code >> 16;
  ICommandHandler* handler = state->handler();

  if (propertyId == kPropertyRefresh) {
    state->releaseAll();
    if (handler) handler->QueryState(commandId, context, m_application, state);
    for (DWORD i = 0; i < state->slotCount(); ++i) {
      const PropertySlot& slot = state->slot(i);
      // Interface slots are filled on their read, never by a refresh.
      if (slot.isSet || propertyKind(slot.propertyId) == PropertyKind::Interface) continue;
      state->SetProperty(slot.propertyId, static_cast<ULONG_PTR>(slot.defaultValue));
    }
    return S_OK;
  }
  if (propertyId == kPropertyRelease) {
    state->releaseAll();
    return S_OK;
  }

  PropertySlot* slot = state->findSlot(propertyId);
  if (!slot) return S_OK;  // the caller keeps the value it pre-set
  if (!slot->isSet && propertyKind(propertyId) == PropertyKind::Interface) {
    if (handler) handler->QueryObjectProperty(commandId, context, m_application, state);
    if (!slot->isSet) state->SetProperty(propertyId, static_cast<ULONG_PTR>(slot->defaultValue));
  }
  // Ownership of a string or an interface passes to the caller.
  if (out) {
    *out = slot->value;
  } else {
    // Nobody takes the value: free it rather than lose it.
    state->SetProperty(propertyId, 0);
  }
  slot->value = 0;
  slot->isSet = 0;
  return S_OK;
}

// The registry ---------------------------------------------------------------

namespace {

struct DispatcherPair {
  std::unique_ptr<QCmdDispatcher> application;
  std::unique_ptr<QCmdDispatcher> document;
};

// Invariant 3: the key is the whole pointer, so no two applications collide.
std::map<IUnknown*, DispatcherPair>& registry() {
  static std::map<IUnknown*, DispatcherPair> pairs;
  return pairs;
}

}  // namespace

void DestroyCmdDispatchers(IUnknown* application) { registry().erase(application); }

QZ_EXPORT QCmdDispatcher* _TxGetCmdDispatcher(IUnknown* application, DWORD selector) {
  try {
    auto& pairs = registry();
    auto it = pairs.find(application);
    if (it == pairs.end()) {
      DispatcherPair pair{std::make_unique<CommandDispatcher>(application),
                          std::make_unique<CommandDispatcher>(application)};
      it = pairs.emplace(application, std::move(pair)).first;
    }
    return selector ? it->second.application.get() : it->second.document.get();
  } catch (...) {
    return nullptr;  // out of memory: no dispatcher
  }
}
