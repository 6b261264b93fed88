#include "shell/dialogs/shared_dialogs.h"

#include <gtest/gtest.h>

#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

TEST(SharedDialogs, EveryIdIsRegisteredAndRemovedAgain) {
  const INT dialogs[] = {20480, 20481, 20482, 20483, 20485, 20486, 20488, 20489, 20497};
  const INT entries[] = {12288, 12289, 12290, 12291, 12294};
  TROShellTaskPanes panes;
  RegisterSharedDialogs(&panes);
  for (INT id : dialogs) EXPECT_NE(FindShellDialogClass(id), nullptr) << id;
  for (INT id : entries) EXPECT_NE(FindShellEntry(id), nullptr) << id;
  EXPECT_EQ(panes.IndexOfId(8193), 0);
  UnregisterSharedDialogs(&panes);
  for (INT id : dialogs) EXPECT_EQ(FindShellDialogClass(id), nullptr) << id;
  for (INT id : entries) EXPECT_EQ(FindShellEntry(id), nullptr) << id;
  EXPECT_EQ(panes.IndexOfId(8193), -1);
}

}  // namespace
}  // namespace shell::dialogs
