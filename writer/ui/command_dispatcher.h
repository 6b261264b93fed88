#pragma once

// Command dispatchers: each binds a command id to one handler object and to up
// to eight property ids with their defaults, and answers the shell's property
// exchange (refresh, read, release) through the handler.
//
// Invariants:
//   1. A slot's set flag is 1 only while its value holds an answer that has
//      not been handed out; a set slot of a string or interface kind owns its
//      value (one BSTR, or one reference).
//   2. A command keeps the handler and the default of its first registration;
//      commands and slots are only ever added.
//   3. The registry keys an application by its whole pointer and never holds
//      a reference on it.

#include <cstdint>
#include <map>

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "shell/shell_application.h"

// Answers of the command targets in front of the dispatchers.
inline constexpr HRESULT CMDRES_NOT_HANDLED = 0x20001;
inline constexpr HRESULT CMDRES_OTHER_GROUP = 0x20002;

// Property ids of the exchange; the value kind is the id shifted right by 8.
enum CommandPropertyId : DWORD {
  kPropCaption = 257,
  kPropTooltip = 258,
  kPropDescription = 259,
  kPropText = 260,
  kPropExecuteURL = 261,
  kPropChangedURL = 262,
  kPropImageIndex = 513,
  kPropVisible = 514,
  kPropEnabled = 515,
  kPropChecked = 516,
  kPropItemIndex = 517,
  kPropValue = 518,
  kPropFamilyIndex = 519,
  kPropGroupIndex = 520,
  kPropVarParam = 769,
  kPropStrings = 1025,
  kPropMapValues = 1026,
};

// High words of a property code that are not property ids.
inline constexpr DWORD kPropertyRefresh = 0;
inline constexpr DWORD kPropertyRelease = 0xFFFF;

enum class PropertyKind : DWORD { WideString = 1, Integer = 2, Variant = 3, Interface = 4 };

inline PropertyKind propertyKind(DWORD propertyId) { return static_cast<PropertyKind>(propertyId >> 8); }

class CommandState;

// A command's handler: a static object without IUnknown. Application is the
// dispatcher's application pointer.
struct ICommandHandler {
  virtual HRESULT Execute(const GUID* group, DWORD commandId, DWORD flags, IDataPump* source,
                          IUnknown* application) = 0;
  virtual HRESULT QueryState(DWORD commandId, DWORD context, IUnknown* application, CommandState* state) = 0;
  virtual HRESULT QueryObjectProperty(DWORD commandId, DWORD context, IUnknown* application,
                                      CommandState* state) = 0;

 protected:
  ~ICommandHandler() = default;
};

// One property of a command. The value is pointer-sized: it carries a BSTR or
// an interface pointer as well as an integer.
struct PropertySlot {
  ULONG_PTR value = 0;
  DWORD isSet = 0;
  DWORD propertyId = 0;
  LONG_PTR defaultValue = 0;
};

// The record of one command and the object through which its handler reports
// state. A copy duplicates the slots word by word, so only records without a
// set slot are copied (the map takes them at registration).
class CommandState {
 public:
  static constexpr DWORD kMaxSlots = 8;

  CommandState() = default;
  explicit CommandState(ICommandHandler* handler) : m_handler(handler) {}
  virtual ~CommandState() = default;
  CommandState(const CommandState&) = default;
  CommandState& operator=(const CommandState&) = default;

  virtual void SetVisible(LONG value);
  virtual void SetEnabled(LONG value);
  virtual void SetChecked(LONG value);
  virtual void SetValue(LONG value);
  virtual void SetItemIndex(LONG value);
  virtual void SetStrings(IUnknown* strings);
  virtual void SetCaption(LPCWSTR caption);
  virtual void SetText(LPCWSTR text);
  virtual void SetMapValues(IUnknown* mapValues);
  // Stores the value when the command has a slot for the property id and
  // answers whether it did; a value it does not store stays the caller's.
  virtual bool SetProperty(DWORD propertyId, ULONG_PTR value);

  ICommandHandler* handler() const { return m_handler; }
  DWORD slotCount() const { return m_count; }
  const PropertySlot& slot(DWORD index) const { return m_slots[index]; }
  PropertySlot* findSlot(DWORD propertyId);

  // Adds a slot; false when the command has eight already.
  bool addSlot(DWORD propertyId, LONG_PTR defaultValue);
  // Frees every set value by kind and clears the set flags.
  void releaseAll();

 private:
  static void releaseSlot(PropertySlot& slot);

  ICommandHandler* m_handler = nullptr;
  PropertySlot m_slots[kMaxSlots] = {};
  DWORD m_count = 0;
};

// A dispatcher. The base keeps the command map; the concrete class runs
// commands and the property exchange for its application.
class QCmdDispatcher {
 public:
  explicit QCmdDispatcher(IUnknown* application) : m_application(application) {}
  virtual ~QCmdDispatcher();
  QCmdDispatcher(const QCmdDispatcher&) = delete;
  QCmdDispatcher& operator=(const QCmdDispatcher&) = delete;

  // 0 on success or when the pair is registered already, 1 when the command
  // has eight properties.
  virtual HRESULT RegisterCommand(DWORD commandId, DWORD propertyId, ICommandHandler* handler,
                                  LONG_PTR defaultValue);
  virtual HRESULT Execute(ICommandHandler* handler, const GUID* group, DWORD commandId, DWORD flags,
                          IDataPump* source) = 0;
  virtual HRESULT TransferProperty(CommandState* state, DWORD code, DWORD context, ULONG_PTR* out) = 0;

  // The caller's lookup by the low 16 bits of a code; null when absent.
  CommandState* find(DWORD commandId);
  const std::map<DWORD, CommandState>& commands() const { return m_commands; }
  IUnknown* application() const { return m_application; }

 protected:
  std::map<DWORD, CommandState> m_commands;
  IUnknown* m_application;
};

class CommandDispatcher final : public QCmdDispatcher {
 public:
  using QCmdDispatcher::QCmdDispatcher;
  HRESULT Execute(ICommandHandler* handler, const GUID* group, DWORD commandId, DWORD flags,
                  IDataPump* source) override;
  HRESULT TransferProperty(CommandState* state, DWORD code, DWORD context, ULONG_PTR* out) override;
};

// Removes the application's pair from the registry and frees both
// dispatchers; nothing happens for an application without a pair.
void DestroyCmdDispatchers(IUnknown* application);

// The application dispatcher for a non-zero selector, the document
// dispatcher for zero; both are created on the first call for an application.
QZ_EXPORT QCmdDispatcher* _TxGetCmdDispatcher(IUnknown* application, DWORD selector);
