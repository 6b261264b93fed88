#include "foundation/folders.h"

#include <algorithm>
#include <cstring>

#include "platform/base/loader.h"
#include "platform/base/thread_locale.h"

// This file is compiled into more than one module and must stay free of any
// one module's internals: it uses the platform base only.
//
// Each folder routine keeps one answer per flag value, so that asking for the
// user's folder after the common one (or the other way round) answers the
// folder asked for. The answers are plain module state without a lock; two
// threads that ask at once compute the same text into the same buffer.
namespace {

constexpr int kFolderProfile = 0x28;
constexpr int kFolderAppData = 0x1A;
constexpr int kFolderCommonAppData = 0x23;
constexpr int kFolderPersonal = 0x05;
constexpr int kFolderCommonDocuments = 0x2E;

constexpr char16_t kAllUsers[] = u"/all users";
constexpr size_t kAllUsersLength = sizeof kAllUsers / sizeof kAllUsers[0] - 1;

struct Answer {
  WCHAR text[MAX_PATH + kAllUsersLength];
  const WCHAR* cached;
};

// One answer per routine and flag value: [0] flag clear, [1] flag set.
struct FolderAnswers {
  Answer byFlag[2];
};

HINSTANCE g_module = nullptr;
Answer g_modulePath;
Answer g_userName;
FolderAnswers g_profile;
FolderAnswers g_appData;
FolderAnswers g_documents;

void toForwardSlashes(WCHAR* text) {
  for (; *text != 0; ++text) {
    if (*text == u'\\') *text = u'/';
  }
}

using FolderPathEntry = HRESULT (*)(HWND, int, HANDLE, DWORD, LPWSTR);

// The shell-folder module is bound by name for each computation and freed
// again; a missing module or entry, or a failed call, gives the empty text.
void queryFolder(int folderId, WCHAR (&path)[MAX_PATH]) {
  path[0] = 0;
  HMODULE shell = LoadLibraryA("ShFolder.dll");
  if (shell == nullptr) return;
  if (auto entry = reinterpret_cast<FolderPathEntry>(GetProcAddress(shell, "SHGetFolderPathW"))) {
    if (entry(nullptr, folderId, nullptr, 0, path) < 0) path[0] = 0;
    path[MAX_PATH - 1] = 0;
  }
  FreeLibrary(shell);
}

// Replaces the text after the last '/' (the '/' included) by "/all users";
// a text without '/' stays as it is.
void rewriteForAllUsers(WCHAR* text) {
  WCHAR* lastSlash = nullptr;
  for (WCHAR* p = text; *p != 0; ++p) {
    if (*p == u'/') lastSlash = p;
  }
  if (lastSlash != nullptr) std::copy(kAllUsers, kAllUsers + kAllUsersLength + 1, lastSlash);
}

enum class Rewrite { None, AllUsersOnFlag };

const WCHAR* folderAnswer(FolderAnswers& answers, BYTE flag, int plainId, int flaggedId, Rewrite rewrite) {
  const bool flagged = flag != 0;
  Answer& answer = answers.byFlag[flagged ? 1 : 0];
  if (answer.cached != nullptr) return answer.cached;
  WCHAR path[MAX_PATH];
  queryFolder(flagged ? flaggedId : plainId, path);
  toForwardSlashes(path);
  std::memcpy(answer.text, path, sizeof path);
  if (flagged && rewrite == Rewrite::AllUsersOnFlag) rewriteForAllUsers(answer.text);
  answer.cached = answer.text;
  return answer.cached;
}

}  // namespace

void InitPathHelpers(HINSTANCE module, DWORD reason, void*) {
  g_modulePath.cached = nullptr;
  g_userName.cached = nullptr;
  g_profile.byFlag[0].cached = nullptr;
  g_profile.byFlag[1].cached = nullptr;
  g_module = module;
  if (reason == 1) DisableThreadLibraryCalls(module);
}

const WCHAR* GetOwnModulePath() {
  if (g_modulePath.cached != nullptr) return g_modulePath.cached;
  // On failure the buffer keeps what it held, empty on first use.
  GetModuleFileNameW(g_module, g_modulePath.text, MAX_PATH);
  g_modulePath.text[MAX_PATH - 1] = 0;
  toForwardSlashes(g_modulePath.text);
  g_modulePath.cached = g_modulePath.text;
  return g_modulePath.cached;
}

const WCHAR* _XGetOSUserPath(BYTE allUsers) {
  return folderAnswer(g_profile, allUsers, kFolderProfile, kFolderProfile, Rewrite::AllUsersOnFlag);
}

const WCHAR* _XGetOSUserName() {
  if (g_userName.cached != nullptr) return g_userName.cached;
  DWORD size = MAX_PATH;
  GetUserNameW(g_userName.text, &size);
  g_userName.text[MAX_PATH - 1] = 0;
  g_userName.cached = g_userName.text;
  return g_userName.cached;
}

const WCHAR* _XGetOSUserAppDataPath(BYTE common) {
  return folderAnswer(g_appData, common, kFolderAppData, kFolderCommonAppData, Rewrite::None);
}

const WCHAR* _XGetOSUserMyDocumentPath(BYTE common) {
  return folderAnswer(g_documents, common, kFolderPersonal, kFolderCommonDocuments, Rewrite::None);
}
