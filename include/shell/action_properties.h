#pragma once

// The vocabulary of the command protocol between the shell's actions and a
// core's command targets (IActionTarget in shell_application.h): property
// ids, the kinds of their values, the status bits of QueryStatus and the
// flags of Execute. Engines include this header, never Qt.

#include "platform/base/types.h"

// A property id is 16 bits; its high byte names the kind of the value that
// travels with it.
inline constexpr DWORD QMX_KIND_STRING = 1;     // a BSTR, freed by the receiver
inline constexpr DWORD QMX_KIND_INTEGER = 2;    // a 32-bit integer; booleans are -1 and 0
inline constexpr DWORD QMX_KIND_VARIANT = 3;    // a VARIANT, cleared by the receiver
inline constexpr DWORD QMX_KIND_INTERFACE = 4;  // an interface, released by the receiver

inline constexpr DWORD qmxPropKind(DWORD propertyId) { return (propertyId >> 8) & 0xFF; }
// The packed id of IDataPump::TransferProperty.
inline constexpr DWORD qmxPackedId(DWORD commandId, DWORD propertyId) {
  return (commandId & 0xFFFF) | (propertyId << 16);
}

inline constexpr DWORD QMX_PROP_OPEN = 0;        // opens a transfer
inline constexpr DWORD QMX_PROP_CLOSE = 0xFFFF;  // closes a transfer
inline constexpr DWORD QMX_PROP_CAPTION = 257;
inline constexpr DWORD QMX_PROP_TOOLTIP = 258;
inline constexpr DWORD QMX_PROP_DESCRIPTION = 259;
inline constexpr DWORD QMX_PROP_TEXT = 260;
inline constexpr DWORD QMX_PROP_EXECUTEURL = 261;
inline constexpr DWORD QMX_PROP_CHANGEDURL = 262;
inline constexpr DWORD QMX_PROP_IMAGEINDEX = 513;
inline constexpr DWORD QMX_PROP_VISIBLE = 514;
inline constexpr DWORD QMX_PROP_ENABLED = 515;
inline constexpr DWORD QMX_PROP_CHECKED = 516;
inline constexpr DWORD QMX_PROP_ITEMINDEX = 517;
inline constexpr DWORD QMX_PROP_VALUE = 518;
inline constexpr DWORD QMX_PROP_FAMILYINDEX = 519;
inline constexpr DWORD QMX_PROP_GROUPINDEX = 520;
inline constexpr DWORD QMX_PROP_VARPARAM = 769;
inline constexpr DWORD QMX_PROP_STRINGS = 1025;
inline constexpr DWORD QMX_PROP_MAPVALUES = 1026;

// Bits of the status word that QueryStatus answers.
inline constexpr DWORD QMX_STATUS_HANDLED = 0x1;
inline constexpr DWORD QMX_STATUS_ENABLED = 0x2;
inline constexpr DWORD QMX_STATUS_VISIBLE = 0x4;
inline constexpr DWORD QMX_STATUS_UNUSABLE = 0x10;

// Flags of IActionTarget::Execute.
inline constexpr DWORD QMX_EXEC_CHANGED = 0x2;         // a combo's text or selection changed
inline constexpr DWORD QMX_EXEC_REPEAT = 0x10000000;   // again within the double-click time

// TransferProperty results from 0 to 0x1FFFF carry a value (or opened or
// closed a transfer); anything else is no value.
inline constexpr bool qmxTransferred(HRESULT result) { return result >= 0 && result <= 0x1FFFF; }
