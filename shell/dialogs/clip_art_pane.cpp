#include "shell/dialogs/clip_art_pane.h"

#include "shell/dialogs/dialog_support.h"

#include <filesystem>
#include <mutex>

#include "include/shell/document_source.h"
#include "platform/base/codepage.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

namespace fs = std::filesystem;

std::mutex g_lock;
std::function<IUnknown*()> g_application;

// Releases what it holds when the walk ends, however it ends.
template <typename T>
struct Held {
  T* value = nullptr;
  ~Held() {
    if (value) value->Release();
  }
};

}  // namespace

void SetClipArtApplication(std::function<IUnknown*()> application) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_application = std::move(application);
}

void TClipArtTp::FormCreate() {
  setCaption(u"Clip Art");
  ShellComboBox.SetRootDisplayName(u"Clip Art");
  ShellComboBox.OnChange = [this] { FolderChanged(); };
  vgdClipArts.Groups().assign(1, TVirtualGridGroup{});
}

void TClipArtTp::PaneShowing() {
  try {
    const std::u16string folder = GetShellDirectory(17, -1, true);
    ShellComboBox.SetRoot(folder);
  } catch (const std::exception&) {
    pn1.Visible = pn2.Visible = false;
    return;
  }
  // The first category; the combo's change runs FolderChanged.
  if (ShellComboBox.Items().size() > 1) ShellComboBox.SelectFolder(ShellComboBox.Items()[1].Path);
}

void TClipArtTp::FolderChanged() {
  const std::u16string path = ShellComboBox.GetPath();
  if (path.empty()) return;
  m_folder = path.back() == u'/' ? path : path + u'/';
  m_clips.clear();
  std::error_code error;
  for (fs::directory_iterator it(fs::path(platform::toUtf8(m_folder)), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    // The extension is compared as written: ".WMF" is not a clip.
    const std::string name = it->path().filename().string();
    if (it->path().extension().string() == ".wmf") m_clips.push_back(platform::fromUtf8(name));
  }
  vgdClipArts.Groups()[0].ItemCount = static_cast<int>(m_clips.size());
  vgdClipArts.GroupsChanged();
}

void TClipArtTp::ItemDoubleClicked(int index) {
  if (index < 0 || index >= static_cast<int>(m_clips.size())) return;
  std::function<IUnknown*()> provider;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    provider = g_application;
  }
  IUnknown* core = provider ? provider() : nullptr;
  Held<IShellCoreApplication> application{queryAs<IShellCoreApplication>(core, IID_IShellCoreApplication)};
  if (!application.value) return;
  // Every failure on the way ends the insertion quietly.
  Held<IDispatch> windowDispatch;
  if (FAILED(application.value->get_ActiveWindow(&windowDispatch.value)) || !windowDispatch.value) return;
  Held<IShellCoreWindow> window{queryAs<IShellCoreWindow>(windowDispatch.value, IID_IShellCoreWindow)};
  Held<IDispatch> selectionDispatch;
  if (!window.value || FAILED(window.value->get_Selection(&selectionDispatch.value))) return;
  Held<IShellCoreSelection> selection{queryAs<IShellCoreSelection>(selectionDispatch.value, IID_IShellCoreSelection)};
  Held<IDispatch> rangeDispatch;
  if (!selection.value || FAILED(selection.value->get_SlideRange(&rangeDispatch.value))) return;
  Held<IShellCoreSlideRange> range{queryAs<IShellCoreSlideRange>(rangeDispatch.value, IID_IShellCoreSlideRange)};
  Held<IDispatch> shapesDispatch;
  if (!range.value || FAILED(range.value->get_Shapes(&shapesDispatch.value))) return;
  Held<IShellCoreShapes> shapes{queryAs<IShellCoreShapes>(shapesDispatch.value, IID_IShellCoreShapes)};
  if (!shapes.value) return;
  const std::u16string file = m_folder + m_clips[static_cast<size_t>(index)];
  BSTR path = SysAllocString(file.c_str());
  Held<IDispatch> shapeDispatch;
  const HRESULT added = shapes.value->AddPicture(path, 0, -1, 0, 0, 0, 0, &shapeDispatch.value);
  SysFreeString(path);
  if (FAILED(added)) return;
  Held<IShellCoreShape> shape{queryAs<IShellCoreShape>(shapeDispatch.value, IID_IShellCoreShape)};
  if (shape.value) shape.value->Select(-1);
}

void TClipArtTp::OnFlagChanged(bool horizontal) {
  if (horizontal) {
    pn1.Align = TPanelLayout::alLeft;
    pn1.Width = pn1.MinWidth = pn1.MaxWidth = 200;
    pn2.Align = TPanelLayout::alClient;
    m_minHeight = 140;
  } else {
    m_minHeight = 365;
    pn1.MinWidth = pn1.MaxWidth = 0;
    pn1.Align = TPanelLayout::alTop;
    pn1.Height = 48;  // the combo's bottom edge
    pn2.Align = TPanelLayout::alClient;
  }
}

void RegisterClipArtPane(TROShellTaskPanes& panes) {
  TShellTaskPaneInit init;
  init.Name = u"TClipArtTp";
  init.Title = u"Clip Art";
  init.Caption = u"Clip Art";
  init.Enabled = VARIANT_TRUE;
  panes.RegisterTaskPane(kClipArtPaneId, TClipArtTp::newInstance, init);
}

void UnregisterClipArtPane(TROShellTaskPanes& panes) { panes.UnregisterTaskPane(kClipArtPaneId); }

}  // namespace shell::dialogs
