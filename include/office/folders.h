#pragma once

// Folders and configuration files of the suite, as the office module
// (libqmx10.so) answers them. The installation root R is the folder of the
// foundation module without a last "Norvale6" component; language-dependent
// folders carry the language number read once from "qmx.cfg".
//
// Every export answers S_OK, or E_INVALIDARG for a null buffer, a buffer size
// below 1 or a kind out of range. Results longer than the buffer are cut to
// the buffer size less one and always terminated. Folders are created only
// below R (with the root flag) or below the user's own folders, one level per
// call, and never for kind 0 of _qmx_GetDirInfo.

#include "platform/base/unknown.h"

// Installation folder of kind 0 to 20; language -1 reads it from "qmx.cfg";
// withRoot (low byte) prefixes R.
QZ_EXPORT HRESULT _qmx_GetDirInfo(int kind, int language, int withRoot, WCHAR* buffer, int size);
// User folder of kind 0 to 3: profile, application data of the suite,
// documents, backup; common (low byte) takes the all-users folders.
QZ_EXPORT HRESULT _qmx_GetUserDirInfo(int kind, int common, WCHAR* buffer, int size);
// Installation configuration file of kind 0 to 9, in R/Norvale6/cfgs (or
// R/Norvale6/addins for kind 9, "plugin.ini") when withFolder is set.
QZ_EXPORT HRESULT _qmx_GetCfgInfo(int kind, int withFolder, WCHAR* buffer, int size);
// User configuration file of kind 0 to 6, in the suite's application-data
// folder when withFolder is set.
QZ_EXPORT HRESULT _qmx_GetUserCfgInfo(int kind, int common, int withFolder, WCHAR* buffer, int size);

// Follows a hyperlink through the system's hyperlink module ("hlink", loaded
// on first use), with its nine arguments in order. Message boxes that module
// shows with a caption containing "Microsoft" read "Velmarin Office" instead,
// for the length of the call. The module's result, or E_NOTIMPL when the
// module or its entry is missing.
QZ_EXPORT HRESULT _qmx_HlinkNavigateToStringReference(const WCHAR* target, const WCHAR* location, IUnknown* site,
                                                      DWORD siteData, IUnknown* frame, DWORD flags,
                                                      IUnknown* bindContext, IUnknown* bindStatusCallback,
                                                      IUnknown* browseContext);
