#pragma once

// Call traces: nested records of functions, blocks and expression calls with
// their durations, written call by call as XML into "calltrack.xml" beside
// this module, so that a trace survives a crash.
//
// Tracing is off unless the environment variable QJV12_CALLTRACK is "1" when
// the module first needs the setting (it is read once). While it is off, the
// enter calls still answer rising depths, the leave calls lower them, and no
// file is made. With tracing on, the file is created by the first call.
//
// Elements close with their own end tags; a leave or abort whose depth lies
// outside the open levels is ignored. Levels left open above the given depth
// are closed as <abort-or-missing-return/></name>.

#include <cstdarg>

#include "platform/base/types.h"

// Each enter answers the new depth; the leave and abort calls take the depth
// their enter answered and answer 0. Texts are 8-bit (code page 936).
QZ_EXPORT LONG _XDiagEnterFunction(const char* name);
QZ_EXPORT LONG _XDiagLeaveFunction(LONG depth, LONG duration);
QZ_EXPORT LONG _XDiagEnterBlock(const char* name);
QZ_EXPORT LONG _XDiagLeaveBlock(LONG depth, LONG duration);
QZ_EXPORT LONG _XDiagCall(const char* expression);
QZ_EXPORT LONG _XDiagLeaveCall(LONG depth);
QZ_EXPORT LONG _XDiagAbortCall(LONG depth, const char* file, LONG line);
// Writes nothing; answers 0.
QZ_EXPORT LONG _Xvtracef(const char* format, va_list args);
