// A simple-mail module for the office module's tests: records what the last
// MAPISendMail call was given, for the test that loaded this module first.
// Built twice: as a full module, and with QMX_TEST_MAIL_NO_ENTRY as a module
// that lacks the entry point.

#include <string>

#include "platform/base/export.h"
#include "platform/shell/mapi.h"

struct TestMailRecord {
  int calls;
  ULONG fileCount;
  ULONG position;
  ULONG fileFlags;
  FLAGS flags;
  ULONG_PTR window;
  LHANDLE session;
  bool hasSubject;
  bool hasRecipients;
  char path[512];
  char name[512];
};

QZ_EXPORT TestMailRecord testMailRecord;
TestMailRecord testMailRecord = {};

namespace {
void copy(char* to, const char* from) {
  std::string text = from != nullptr ? from : "<null>";
  text.resize(std::min<std::size_t>(text.size(), 511));
  text.copy(to, text.size());
  to[text.size()] = 0;
}
}  // namespace

#ifndef QMX_TEST_MAIL_NO_ENTRY
QZ_EXPORT ULONG MAPISendMail(LHANDLE session, ULONG_PTR window, MapiMessage* message, FLAGS flags, ULONG) {
  TestMailRecord& r = testMailRecord;
  ++r.calls;
  r.session = session;
  r.window = window;
  r.flags = flags;
  r.fileCount = message->nFileCount;
  r.hasSubject = message->lpszSubject != nullptr;
  r.hasRecipients = message->nRecipCount != 0 || message->lpRecips != nullptr;
  if (message->nFileCount > 0) {
    r.position = message->lpFiles[0].nPosition;
    r.fileFlags = message->lpFiles[0].flFlags;
    copy(r.path, message->lpFiles[0].lpszPathName);
    copy(r.name, message->lpFiles[0].lpszFileName);
  }
  return MAPI_E_FAILURE;  // the caller ignores the answer
}
#endif
