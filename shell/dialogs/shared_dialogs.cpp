#include "shell/dialogs/shared_dialogs.h"

#include "shell/dialogs/about_dialog.h"
#include "shell/dialogs/clip_art_pane.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/fill_effects_dialog.h"
#include "shell/dialogs/insert_object_dialog.h"
#include "shell/dialogs/print_progress_dialog.h"
#include "shell/dialogs/property_dialog.h"
#include "shell/dialogs/symbol_dialog.h"
#include "shell/dialogs/template_dialog.h"
#include "shell/dialogs/word_art_dialogs.h"

namespace shell::dialogs {

void RegisterSharedDialogs(TROShellTaskPanes* panes) {
  commondlg::RegisterCommonDialogEntries();
  RegisterAboutDialog();
  RegisterWordArtDialogs();
  RegisterSymbolDialog();
  RegisterPrintProgressDialog();
  RegisterTemplatesDialog();
  RegisterFillEffectsDialog();
  RegisterInsertObjectDialog();
  RegisterPropertyDialog();
  if (panes) RegisterClipArtPane(*panes);
}

void UnregisterSharedDialogs(TROShellTaskPanes* panes) {
  if (panes) UnregisterClipArtPane(*panes);
  UnregisterPropertyDialog();
  UnregisterInsertObjectDialog();
  UnregisterFillEffectsDialog();
  UnregisterTemplatesDialog();
  UnregisterPrintProgressDialog();
  UnregisterSymbolDialog();
  UnregisterWordArtDialogs();
  UnregisterAboutDialog();
  commondlg::UnregisterCommonDialogEntries();
}

}  // namespace shell::dialogs
