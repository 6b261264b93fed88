#include "platform/shell/special_folders.h"

// Callers bind SHGetFolderPathW by name from this module. Lookup by handle
// also searches a module's dependencies, so the entry of the platform's shell
// area answers; this reference keeps that dependency recorded.
__attribute__((used)) static auto* const kFolderEntry = &SHGetFolderPathW;
