#pragma once

// Start and stop of the office module (libqmx10.so) and the identity of the
// shared type library "QMX" that the module carries and registers whenever a
// process loads it.
//
// The programs call _qmx_Initialize once, before their own units start, and
// _qmx_Terminate once at the matching point of shutdown. Both pass straight
// through to the XML library's class support (libqzxml.so).

#include "platform/base/guid.h"
#include "platform/base/hresult.h"

// {4A1D9D13-2EC6-495B-A5B5-848228E0A1CE}
inline constexpr GUID LIBID_QMX = {0x4A1D9D13, 0x2EC6, 0x495B, {0xA5, 0xB5, 0x84, 0x82, 0x28, 0xE0, 0xA1, 0xCE}};
inline constexpr WORD QMX_TYPELIB_MAJOR = 6;
inline constexpr WORD QMX_TYPELIB_MINOR = 0;
inline constexpr LCID QMX_TYPELIB_LCID = 0x0409;

// Starts the XML library's class support for the calling thread. Answers 0
// whatever the XML library answered.
QZ_EXPORT HRESULT _qmx_Initialize();
// Ends it again; answers what the XML library answered (CO_E_NOTINITIALIZED
// when no start is open on this thread).
QZ_EXPORT HRESULT _qmx_Terminate();
