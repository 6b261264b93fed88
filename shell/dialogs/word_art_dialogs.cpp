#include "shell/dialogs/word_art_dialogs.h"

#include "shell/dialogs/dialog_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/base/codepage.h"
#include "shell/controls/office_font_source.h"
#include "shell/forms/form_registry.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

constexpr const char16_t* kSizes[] = {u"  8", u"  9", u" 10", u" 12", u" 14", u" 16", u" 18",
                                      u" 20", u" 24", u" 28", u" 32", u" 36", u" 40", u" 44",
                                      u" 48", u" 54", u" 60", u" 66", u" 72", u" 80", u" 96"};

std::mutex g_lock;
FontSource* g_fontSource = nullptr;

std::u16string trimmed(const std::u16string& text) {
  size_t start = 0, end = text.size();
  while (start < end && text[start] <= u' ') ++start;
  while (end > start && text[end - 1] <= u' ') --end;
  return text.substr(start, end - start);
}

bool parseWhole(const std::u16string& text, long& value) {
  const std::string narrow = platform::toUtf8(trimmed(text));
  if (narrow.empty() || narrow.size() > 9) return false;
  char* end = nullptr;
  value = std::strtol(narrow.c_str(), &end, 10);
  return end && *end == '\0';
}

bool parseReal(const std::u16string& text, double& value) {
  const std::string narrow = platform::toUtf8(trimmed(text));
  if (narrow.empty() || narrow.size() > 32) return false;
  char* end = nullptr;
  value = std::strtod(narrow.c_str(), &end);
  return end && *end == '\0' && std::isfinite(value) && value > 0;
}

}  // namespace

RECT WordArtCellRect(int column, int row) { return RECT{66 * column - 65, 51 * row - 50, 66 * column + 1, 51 * row + 1}; }

bool WordArtHitTest(int x, int y, int& column, int& row) {
  column = row = -1;
  for (int c = 1; c <= 6; ++c) {
    for (int r = 1; r <= 5; ++r) {
      if ((c - 1) * 66 + 4 <= x && x < 66 * c - 2 && (r - 1) * 51 + 4 <= y && y <= 51 * r - 2) {
        column = c;
        row = r;
      }
    }
  }
  return column > 0;
}

// ---- gallery ----

TWordArtDlg::~TWordArtDlg() = default;

void TWordArtDlg::FormCreate() {
  setCaption(u"WordArt Gallery");
  setBounds(200, 160, 420, 330);
  bnOK.Caption = u"OK";
  bnCancel.Caption = u"Cancel";
  bnPreview.Caption = u"&Preview";
  try {
    const std::u16string folder = GetShellDirectory(10, -1, true);
    std::error_code error;
    m_pictureLoaded =
        std::filesystem::is_regular_file(std::filesystem::path(platform::toUtf8(folder + u"WordArtsAll.bmp")), error);
  } catch (const std::exception&) {
    m_pictureLoaded = false;  // the frames stay on an empty picture
  }
}

void TWordArtDlg::BeforeDestruction() {
  if (m_effect) m_effect->Release();
  m_effect = nullptr;
  TShellDialog::BeforeDestruction();
}

void TWordArtDlg::OnSourceChanged() {
  if (m_effect) m_effect->Release();
  m_effect = queryAs<IWordArtTextEffect>(source(), IID_IWordArtTextEffect);
}

HRESULT TWordArtDlg::DoRefresh() {
  LONG index = 0;
  if (m_effect && SUCCEEDED(m_effect->GetEffect(&index))) {
    if (index < 0 || index > 29) index = 0;
    m_column = static_cast<int>(index % 6) + 1;
    m_row = static_cast<int>(index / 6) + 1;
  }
  INT_PTR data = 0;
  GetUserData(&data);
  if (data & 0xFF) {
    bnPreview.Visible = true;
    bnPreview.Enabled = false;
  } else {
    // OK moves to Cancel's place and Cancel to Preview's.
    bnPreview.Visible = false;
  }
  return S_OK;
}

void TWordArtDlg::MouseDown(int x, int y) {
  int column = -1, row = -1;
  if (WordArtHitTest(x, y, column, row)) {
    m_column = column;
    m_row = row;
  }
  bnPreview.Enabled = true;
}

void TWordArtDlg::DoubleClick(int x, int y) {
  MouseDown(x, y);
  bnOKClick();
}

void TWordArtDlg::bnOKClick() {
  if (m_effect && m_column > 0) m_effect->SetEffect(StyleIndex());
  modalForm().modalResult = 1;
}

void TWordArtDlg::bnPreviewClick() {
  if (m_effect && m_column > 0) m_effect->SetEffect(StyleIndex());
  bnPreview.Enabled = false;
}

void TWordArtDlg::bnCancelClick() { modalForm().modalResult = kModalResultCancel; }

// ---- text dialog ----

void SetWordArtFontSource(FontSource* source) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_fontSource = source;
}

TEditWordArtTextDlg::~TEditWordArtTextDlg() = default;

void TEditWordArtTextDlg::FormCreate() {
  setCaption(u"Edit Word Art Text");
  setBounds(200, 160, 440, 320);
  bnOK.Caption = u"OK";
  bnCancel.Caption = u"Cancel";
  bnPreview.Caption = u"&Preview";
  for (const char16_t* size : kSizes) cbxFontSize.Add(size);
  selectSize(FontSizeText);
  FontSource* source = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    source = g_fontSource;
  }
  if (!source) {
    m_ownSource = std::make_unique<OfficeFontSource>();
    source = m_ownSource.get();
  }
  m_fonts = std::make_unique<TFontInfos>(source);
  m_fontBox = std::make_unique<TFontComboBox>();
  m_fontBox->SetFontInfos(m_fonts.get());
  m_fonts->Refresh();
  for (const auto& item : m_fontBox->Items) fcbFontName.Add(item.first);
  fcbFontName.ItemIndex = fcbFontName.IndexOf(u"Times New Roman");
}

void TEditWordArtTextDlg::BeforeDestruction() {
  if (m_format) m_format->Release();
  if (m_edit) m_edit->Release();
  m_format = nullptr;
  m_edit = nullptr;
  m_fontBox.reset();
  m_fonts.reset();
  TShellDialog::BeforeDestruction();
}

void TEditWordArtTextDlg::OnSourceChanged() {
  if (m_format) m_format->Release();
  if (m_edit) m_edit->Release();
  m_edit = nullptr;
  m_format = queryAs<qmxlib::TextEffectFormat>(source(), qmxlib::IID_TextEffectFormat);
  if (m_format) {
    bnPreview.Enabled = false;
  } else if ((m_edit = queryAs<IWordArtEditText>(source(), IID_IWordArtEditText))) {
    bnPreview.Visible = false;
  }
}

void TEditWordArtTextDlg::selectSize(const std::u16string& text) {
  FontSizeText = text;
  cbxFontSize.ItemIndex = cbxFontSize.IndexOf(text);
}

HRESULT TEditWordArtTextDlg::DoRefresh() {
  if (m_format) {
    LONG bold = 0, italic = 0;
    BSTR text = nullptr, font = nullptr;
    FLOAT size = 0;
    m_format->get_FontBold(&bold);
    m_format->get_FontItalic(&italic);
    sbnBold.Checked = bold == -1 || bold == 1;
    sbnItalic.Checked = italic == -1 || italic == 1;
    if (SUCCEEDED(m_format->get_Text(&text))) rdWordArtText.Text = takeBstr(text);
    if (SUCCEEDED(m_format->get_FontName(&font))) {
      const std::u16string name = takeBstr(font);
      const int index = fcbFontName.IndexOf(name);
      if (index >= 0) fcbFontName.ItemIndex = index;
    }
    if (SUCCEEDED(m_format->get_FontSize(&size))) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%3.0f", static_cast<double>(size));
      selectSize(platform::fromUtf8(buffer));
    }
  } else if (m_edit) {
    BSTR text = nullptr, font = nullptr;
    LONG size = 0;
    VARIANT_BOOL bold = VARIANT_FALSE, italic = VARIANT_FALSE;
    if (m_edit->GetValues(&text, &font, &size, &bold, &italic) == S_OK) {
      rdWordArtText.Text = takeBstr(text);
      FontSizeText = platform::fromUtf8(std::to_string(size));
      cbxFontSize.ItemIndex = -1;
      const std::u16string name = takeBstr(font);
      const int index = fcbFontName.IndexOf(name);
      if (index >= 0) fcbFontName.ItemIndex = index;
      sbnBold.Checked = bold != VARIANT_FALSE;
      sbnItalic.Checked = italic != VARIANT_FALSE;
    } else {
      SysFreeString(text);
      SysFreeString(font);
    }
  }
  ApplyFormatting();
  bnPreview.Enabled = false;
  return S_OK;
}

void TEditWordArtTextDlg::ApplyFormatting() {
  AppliedItalic = sbnItalic.Checked;
  AppliedBold = sbnBold.Checked;
  long size = 0;
  if (parseWhole(FontSizeText, size)) AppliedSize = static_cast<int>(size);
  AppliedFont = fcbFontName.Text();
}

void TEditWordArtTextDlg::FontChosen(const std::u16string& name) {
  const int index = fcbFontName.IndexOf(name);
  if (index >= 0) fcbFontName.ItemIndex = index;
  ApplyFormatting();
  m_fontChanged = true;
  bnPreview.Enabled = true;
}

void TEditWordArtTextDlg::SizeTyped(const std::u16string& text) {
  selectSize(text);
  ApplyFormatting();
  m_sizeChanged = true;
  bnPreview.Enabled = true;
}

void TEditWordArtTextDlg::BoldClicked(bool down) {
  sbnBold.Checked = down;
  ApplyFormatting();
  m_boldChanged = true;
  bnPreview.Enabled = true;
}

void TEditWordArtTextDlg::ItalicClicked(bool down) {
  sbnItalic.Checked = down;
  ApplyFormatting();
  m_italicChanged = true;
  bnPreview.Enabled = true;
}

void TEditWordArtTextDlg::TextEdited(const std::u16string& text) {
  rdWordArtText.Text = text;
  m_textChanged = true;
  bnPreview.Enabled = true;
}

void TEditWordArtTextDlg::bnPreviewClick() {
  if (!m_format) return;
  double size = 0;
  if (m_sizeChanged && !parseReal(FontSizeText, size)) return;  // not a size: nothing is written
  if (m_fontChanged) {
    BSTR name = SysAllocString(fcbFontName.Text().c_str());
    m_format->put_FontName(name);
    SysFreeString(name);
  }
  if (m_sizeChanged) m_format->put_FontSize(static_cast<FLOAT>(size));
  if (m_boldChanged) m_format->put_FontBold(sbnBold.Checked ? -1 : 0);
  if (m_italicChanged) m_format->put_FontItalic(sbnItalic.Checked ? -1 : 0);
  if (m_textChanged) {
    BSTR text = SysAllocString(rdWordArtText.Text.c_str());
    m_format->put_Text(text);
    SysFreeString(text);
  }
  bnPreview.Enabled = false;
}

void TEditWordArtTextDlg::bnOKClick() {
  if (m_format) {
    bnPreviewClick();
  } else if (m_edit) {
    // The size is read as a real number (10.5 is a size) and handed over
    // rounded to the whole points the interface carries.
    double size = 0;
    if (!parseReal(FontSizeText, size)) return;
    m_edit->SetValues(rdWordArtText.Text.c_str(), fcbFontName.Text().c_str(), std::lround(size),
                      sbnBold.Checked ? -1 : 0, sbnItalic.Checked ? -1 : 0);
  }
  modalForm().modalResult = 1;
}

void TEditWordArtTextDlg::bnCancelClick() { modalForm().modalResult = kModalResultCancel; }

void RegisterWordArtDialogs() {
  RegisterShellDialog(kWordArtGalleryId, TWordArtDlg::newInstance);
  RegisterShellDialog(kWordArtTextId, TEditWordArtTextDlg::newInstance);
}

void UnregisterWordArtDialogs() {
  UnregisterShellDialog(kWordArtGalleryId);
  UnregisterShellDialog(kWordArtTextId);
}

}  // namespace shell::dialogs
