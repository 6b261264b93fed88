#include "shell/dialogs/template_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/gdi/gdiplus_image.h"
#include "platform/storage/property_set.h"
#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

namespace fs = std::filesystem;

std::u16string widen(const char* text) { return std::u16string(text, text + std::strlen(text)); }

bool isTemplate(const std::u16string& name) {
  auto endsWith = [&](const char16_t* suffix) {
    const size_t n = std::char_traits<char16_t>::length(suffix);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
      char16_t c = name[name.size() - n + i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != suffix[i]) return false;
    }
    return true;
  };
  return endsWith(u".pot") || endsWith(u".dpt");
}

std::u16string withSlash(std::u16string path) {
  for (char16_t& c : path)
    if (c == u'\\') c = u'/';
  if (path.empty() || path.back() != u'/') path += u'/';
  return path;
}

uint16_t u16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The thumbnail of a template: property 17 of its summary information.
bool readThumbnail(const std::u16string& path, std::vector<BYTE>& data) {
  IStorage* storage = nullptr;
  if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, nullptr, 0,
                            &storage)))
    return false;
  IStream* stream = nullptr;
  const HRESULT opened = storage->OpenStream(u"\005SummaryInformation", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                             &stream);
  storage->Release();
  if (FAILED(opened)) return false;
  IPropertyStorage* set = nullptr;
  const HRESULT hr = StgOpenPropStg(stream, FMTID_SummaryInformation, 0, 0, &set);
  stream->Release();
  if (FAILED(hr)) return false;
  PROPSPEC spec;
  spec.ulKind = PRSPEC_PROPID;
  spec.propid = PIDSI_THUMBNAIL;
  PROPVARIANT value;
  const HRESULT read = set->ReadMultiple(1, &spec, &value);
  set->Release();
  bool ok = false;
  if (read == S_OK && value.vt == VT_CF && value.pclipdata && value.pclipdata->ulClipFmt == -1 &&
      value.pclipdata->cbSize >= 4) {
    const BYTE* bytes = value.pclipdata->pClipData;
    data.assign(bytes, bytes + (value.pclipdata->cbSize - 4));
    ok = true;
  }
  PropVariantClear(&value);
  return ok;
}

}  // namespace

std::u16string FormatFileSize(unsigned long long s) {
  char buffer[64];
  const double kb = static_cast<double>(s) / 1024.0, mb = static_cast<double>(s) / 1048576.0;
  if (s < 1024) std::snprintf(buffer, sizeof buffer, "%llu Byte", s);
  else if (s <= 102399) std::snprintf(buffer, sizeof buffer, "%.4f KB", kb);
  else if (s <= 1023999) std::snprintf(buffer, sizeof buffer, "%.3f KB", kb);
  else if (s <= 1048575) std::snprintf(buffer, sizeof buffer, "%.4f KB", kb);
  else if (s <= 104857599) std::snprintf(buffer, sizeof buffer, "%.4f MB", mb);
  else if (s <= 1048575999) std::snprintf(buffer, sizeof buffer, "%.3f MB", mb);
  else if (s <= 1073741823) std::snprintf(buffer, sizeof buffer, "%.4f MB", mb);
  else std::snprintf(buffer, sizeof buffer, "%f GB", static_cast<double>(s) / 1073741824.0);
  return widen(buffer);
}

bool DrawTemplateThumbnail(const std::u16string& path, HDC dc, const RECT& box) {
  std::vector<BYTE> data;
  if (!readThumbnail(path, data)) return false;
  // Clipboard format 3 (a metafile picture): mapping mode, x and y extents
  // and a reserved word, 16 bits each, then the metafile's records.
  if (data.size() < 4 + 8 || u32(data.data()) != 3) return false;
  const int mode = static_cast<int16_t>(u16(data.data() + 4));
  const int xExt = static_cast<int16_t>(u16(data.data() + 6));
  const int yExt = static_cast<int16_t>(u16(data.data() + 8));
  const BYTE* bits = data.data() + 12;
  const size_t size = data.size() - 12;
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(size), bits);
  if (!metafile) return false;
  const int level = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  int width = box.right - box.left, height = box.bottom - box.top;
  if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
    width = std::min(width, std::max(xExt, 0));
    height = std::min(height, std::max(yExt, 0));
  }
  SetMapMode(dc, MM_ANISOTROPIC);
  SetViewportOrgEx(dc, box.left, box.top, nullptr);
  SetViewportExtEx(dc, width, height, nullptr);
  const BOOL played = PlayMetaFile(dc, metafile);
  RestoreDC(dc, level);
  DeleteMetaFile(metafile);
  return played != FALSE;
}

// ---- dialog ----

TNewTemplateDlg::~TNewTemplateDlg() = default;

void TNewTemplateDlg::FormCreate() {
  setCaption(u"Templates");
  setBounds(140, 140, 560, 400);
  sbnUpPath.Caption = u"Up";
  sbnUpPath.Enabled = false;
  btnOK.Caption = u"OK";
  btnOK.Enabled = false;
  lbNotPreview.Caption = u"Not Preview";
  lbNotPreview.Visible = true;
  m_previewDC = CreateCompatibleDC(nullptr);
  m_previewBitmap = CreateCompatibleBitmap(m_previewDC, kPreviewWidth, kPreviewHeight);
  if (m_previewDC && m_previewBitmap) m_oldBitmap = SelectObject(m_previewDC, m_previewBitmap);
}

void TNewTemplateDlg::BeforeDestruction() {
  if (m_source) m_source->Release();
  m_source = nullptr;
  if (m_previewDC) {
    if (m_oldBitmap) SelectObject(m_previewDC, m_oldBitmap);
    DeleteDC(m_previewDC);
  }
  if (m_previewBitmap) DeleteObject(m_previewBitmap);
  m_previewDC = nullptr;
  m_previewBitmap = nullptr;
  TShellDialog::BeforeDestruction();
}

void TNewTemplateDlg::OnSourceChanged() {
  if (m_source) m_source->Release();
  m_source = nullptr;
  void* out = nullptr;
  if (source() && SUCCEEDED(source()->QueryInterface(IID_INewTemplate, &out))) m_source = static_cast<INewTemplate*>(out);
}

std::u16string TNewTemplateDlg::folderName(const std::u16string& folder) {
  std::u16string path = folder;
  while (!path.empty() && (path.back() == u'/' || path.back() == u'\\')) path.pop_back();
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

HRESULT TNewTemplateDlg::DoRefresh() {
  if (!m_source) return S_OK;
  IROStrings* folders = nullptr;
  if (FAILED(m_source->GetTemplateFolders(&folders)) || !folders) return S_OK;
  m_tabs.clear();
  int general = -1;
  LONG count = 0;
  folders->GetCount(&count);
  for (LONG i = 0; i < count; ++i) {
    BSTR item = nullptr;
    folders->GetItem(i, &item);
    const std::u16string path = withSlash(takeBstr(item));
    TTemplateTab tab{folderName(path), path, path};
    if (general < 0 && tab.Text == u"General") general = static_cast<int>(m_tabs.size());
    m_tabs.push_back(tab);
  }
  folders->Release();
  if (general < 0) {
    general = static_cast<int>(m_tabs.size());
    m_tabs.push_back(TTemplateTab{u"General", u"General/", u"General/"});
  }
  std::swap(m_tabs[0], m_tabs[static_cast<size_t>(general)]);
  m_tab = 0;
  FillList(m_tabs[0].Root, true);
  SelectItem(0);
  return S_OK;
}

void TNewTemplateDlg::FillList(const std::u16string& folder, bool blank) {
  m_items.clear();
  m_selected = -1;
  if (blank) m_items.push_back(TTemplateItem{u"Blank Presentation", kBlankEntry, FormatFileSize(0), false, 2});
  std::vector<TTemplateItem> found;
  std::error_code error;
  for (fs::directory_iterator it(fs::path(platform::toUtf8(folder)), error), end; !error && it != end;
       it.increment(error)) {
    const std::u16string name = platform::fromUtf8(it->path().filename().string());
    const std::u16string path = folder + name;
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      found.push_back(TTemplateItem{name, path, u"", true, 1});
    } else if (isTemplate(name)) {
      const auto size = it->file_size(kindError);
      found.push_back(TTemplateItem{name, path, FormatFileSize(kindError ? 0 : size), false, 2});
    }
  }
  // Folders first, each kind by name, whatever order the file system keeps.
  std::sort(found.begin(), found.end(), [](const TTemplateItem& a, const TTemplateItem& b) {
    return a.Folder != b.Folder ? a.Folder : a.Caption < b.Caption;
  });
  m_items.insert(m_items.end(), found.begin(), found.end());
  RepaintPreview();
}

void TNewTemplateDlg::SelectItem(int index) {
  m_selected = index >= 0 && index < static_cast<int>(m_items.size()) ? index : -1;
  btnOK.Enabled = m_selected >= 0 && !m_items[static_cast<size_t>(m_selected)].Folder;
  RepaintPreview();
}

void TNewTemplateDlg::RepaintPreview() {
  m_previewShown = false;
  if (m_previewDC) {
    const RECT all{0, 0, kPreviewWidth, kPreviewHeight};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(m_previewDC, &all, white);
    if (m_selected >= 0) {
      const TTemplateItem& item = m_items[static_cast<size_t>(m_selected)];
      if (!item.Folder && item.Path != kBlankEntry) {
        const RECT box{1, 1, kPreviewWidth - 1, kPreviewHeight - 1};
        m_previewShown = DrawTemplateThumbnail(item.Path, m_previewDC, box);
        // A thumbnail the player refused midway leaves nothing half drawn.
        if (!m_previewShown) FillRect(m_previewDC, &all, white);
      }
    }
    DeleteObject(white);
  }
  lbNotPreview.Visible = !m_previewShown;
}

void TNewTemplateDlg::OpenItem(int index) {
  if (index < 0 || index >= static_cast<int>(m_items.size())) return;
  const TTemplateItem item = m_items[static_cast<size_t>(index)];
  if (!item.Folder) {
    SelectItem(index);
    btnOKClick();
    return;
  }
  TTemplateTab& tab = m_tabs[static_cast<size_t>(m_tab)];
  tab.Current = withSlash(item.Path);
  FillList(tab.Current, false);
  sbnUpPath.Enabled = true;
  SelectItem(-1);
}

void TNewTemplateDlg::UpPath() {
  if (m_tabs.empty()) return;
  TTemplateTab& tab = m_tabs[static_cast<size_t>(m_tab)];
  if (tab.Current == tab.Root) return;
  std::u16string path = tab.Current;
  path.pop_back();
  const size_t slash = path.find_last_of(u'/');
  path = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
  FillList(path, folderName(path) == u"General");
  tab.Current = path;
  sbnUpPath.Enabled = tab.Current != tab.Root;
  SelectItem(0);
}

void TNewTemplateDlg::TabChanged(int index) {
  if (index < 0 || index >= static_cast<int>(m_tabs.size())) return;
  m_tab = index;
  const TTemplateTab& tab = m_tabs[static_cast<size_t>(index)];
  sbnUpPath.Enabled = tab.Current != tab.Root;
  FillList(tab.Current, folderName(tab.Current) == u"General");
  SelectItem(0);
}

void TNewTemplateDlg::CtrlTab() {
  if (m_tabs.empty()) return;
  TabChanged((m_tab + 1) % static_cast<int>(m_tabs.size()));
}

void TNewTemplateDlg::btnOKClick() {
  if (!m_source || m_selected < 0) return;
  const TTemplateItem& item = m_items[static_cast<size_t>(m_selected)];
  if (item.Folder) return;
  if (item.Path == kBlankEntry) m_source->SetName(nullptr);
  else m_source->SetName(item.Path.c_str());
  modalForm().modalResult = 1;
}

void TNewTemplateDlg::btnCancelClick() { modalForm().modalResult = kModalResultCancel; }

void RegisterTemplatesDialog() { RegisterShellDialog(kTemplatesDialogId, TNewTemplateDlg::newInstance); }

void UnregisterTemplatesDialog() { UnregisterShellDialog(kTemplatesDialogId); }

}  // namespace shell::dialogs
