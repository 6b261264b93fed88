#pragma once

// The program-wide objects behind the actions that a front end (vyn, nyx,
// zyd) creates when its units start and frees when they end:
//   - the command-image storage (UGSStorage()) over the office module's
//     "ugs" folder, directory kind 8, asked once at the first request;
//   - the image manager over that storage, which the shell application
//     object then answers for IImageManager;
//   - the custom cursors, which the main form registers when it is created
//     (RegisterCustomCursors in cursor_pictures.h).
// The toolbars' image lists (TUGSGlobalImageList) read the same storage.

#include <functional>
#include <string>

namespace shell {
class TShellApplication;
}

namespace qmx {

// Creates the storage and the image manager and hands the manager to
// `application` (may be null). `ugsFolder` answers the folder at the first
// request; empty: the office module's directory kind 8.
void UGSDataLayerStart(shell::TShellApplication* application, std::function<std::u16string()> ugsFolder = {});
// Takes the manager back from `application` and lets the storage go (image
// lists that still hold it keep it alive).
void UGSDataLayerEnd(shell::TShellApplication* application);

}  // namespace qmx
