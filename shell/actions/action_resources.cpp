#include "shell/actions/action_resources.h"

#include <memory>

#include "shell/actions/ugs_data.h"
#include "shell/app/shell_application.h"
#include "shell/host/folder_helpers.h"

namespace qmx {

namespace {
constexpr int kUgsFolderKind = 8;
}  // namespace

void UGSDataLayerStart(shell::TShellApplication* application, std::function<std::u16string()> ugsFolder) {
  if (!ugsFolder) ugsFolder = [] { return shell::GetShellDirectory(kUgsFolderKind, -1, true); };
  auto storage = std::make_shared<TUGSDataStorage>(std::move(ugsFolder), nullptr);
  SetUGSStorage(storage);
  auto* manager = new TImageManager(storage);
  if (application) application->setImageManager(manager);
  manager->Release();
}

void UGSDataLayerEnd(shell::TShellApplication* application) {
  if (application) application->setImageManager(nullptr);
  SetUGSStorage(nullptr);
}

}  // namespace qmx
