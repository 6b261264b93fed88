#include "shell/dialogs/symbol_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "shell/controls/office_font_source.h"
#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

constexpr TSpecialChar kSpecialChars[kSpecialCharCount] = {
    {0x2014, 0x2014, u"Em Dash"},
    {0x2013, 0x2013, u"En Dash"},
    {0x3000, 0x0020, u"Em Space"},
    {0x0020, 0x0020, u"En Space"},
    {0x00A0, 0x00B0, u"Nonbreaking Space"},
    {0x00A9, 0x00A9, u"Copyright"},
    {0x00AE, 0x00AE, u"Registered"},
    {0x2122, 0x2122, u"Trademark"},
    {0x00A7, 0x00A7, u"Section"},
    {0x00B6, 0x00B6, u"Paragraph"},
    {0x2026, 0x2026, u"Ellipsis"},
    {0x2018, 0x2018, u"Single Opening Quote"},
    {0x2019, 0x2019, u"Single Closing Quote"},
    {0x201C, 0x201C, u"Double Opening Quote"},
    {0x201D, 0x201D, u"Double Closing Quote"},
};

struct FixedSymbol {
  const char16_t* font;
  WORD code;
};
constexpr FixedSymbol kTmpHistory[16] = {
    {u"Arial", 0x2260},       {u"Arial", 0x00A5},       {u"Wingdings 2", 0xF06A}, {u"Wingdings 2", 0xF06B},
    {u"Wingdings 2", 0xF06C}, {u"Arial", 0x2116},       {u"Arial", 0x221A},       {u"Arial", 0x00D7},
    {u"Arial", 0x2193},       {u"Arial", 0x2192},       {u"Arial", 0x2191},       {u"Arial", 0x2190},
    {u"Arial", 0x2030},       {u"Arial", 0x00BE},       {u"Arial", 0x00BD},       {u"Arial", 0x00BC},
};

std::mutex g_hooksLock;
FontSource* g_fontSource = nullptr;
std::function<HRESULT(IUnicodeMapper**)> g_mapperSource;

std::u16string formatCode(unsigned value, bool hex) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, hex ? "%04X" : "%u", value);
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

// "$" + text for the hexadecimal kinds, decimal otherwise; false for a text
// that does not parse.
bool parseCode(const std::u16string& text, bool hex, long& value) {
  if (text.empty() || text.size() > 8) return false;
  long v = 0;
  for (char16_t c : text) {
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else return false;
    v = v * (hex ? 16 : 10) + digit;
  }
  value = v;
  return true;
}

bool hexKind(int kind) { return kind == 0 || kind == 2 || kind == 3 || kind == 5; }

}  // namespace

const TSpecialChar& SpecialChar(int index) { return kSpecialChars[index]; }

void SetSymbolFontSource(FontSource* source) {
  std::lock_guard<std::mutex> guard(g_hooksLock);
  g_fontSource = source;
}

void SetSymbolMapperSource(std::function<HRESULT(IUnicodeMapper**)> source) {
  std::lock_guard<std::mutex> guard(g_hooksLock);
  g_mapperSource = std::move(source);
}

// ---- stand-alone history ----

HRESULT TTmpSymbolHistory::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_ISymbolHistory) {
    *object = static_cast<ISymbolHistory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TTmpSymbolHistory::GetLastCharset(BYTE* kind) {
  if (!kind) return E_POINTER;
  *kind = 0;
  return S_OK;
}

HRESULT TTmpSymbolHistory::GetOption(LONG* value) {
  if (!value) return E_POINTER;
  *value = 0;
  return S_OK;
}

HRESULT TTmpSymbolHistory::GetHistoryItem(INT index, BSTR* fontName, WORD* code, WORD* unicode) {
  if (!fontName || !code || !unicode) return E_POINTER;
  *fontName = nullptr;
  *code = 0;
  *unicode = 0;
  if (index < 0 || index >= kRecentSymbolCount) return E_INVALIDARG;
  if (index < 16) {
    *fontName = SysAllocString(kTmpHistory[index].font);
    *code = kTmpHistory[index].code;
    *unicode = kTmpHistory[index].code;
  }
  return S_OK;
}

// ---- font box ----

std::u16string TSymbolFontBox::Text() const {
  return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? Items[static_cast<size_t>(ItemIndex)].first
                                                                      : std::u16string();
}

int TSymbolFontBox::IndexOf(const std::u16string& name) const {
  for (size_t i = 0; i < Items.size(); ++i) {
    if (Items[i].first == name) return static_cast<int>(i);
  }
  return -1;
}

void TSymbolFontBox::enumComplete() {
  std::stable_sort(Items.begin(), Items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Items.insert(Items.begin(), {kNormalText, nullptr});
  if (OnFindComplete) OnFindComplete();
}

// ---- dialog ----

TInsertSymbolDlg::~TInsertSymbolDlg() = default;

void TInsertSymbolDlg::FormCreate() {
  setCaption(u"Symbol");
  setBounds(120, 120, 538, 396);
  FontSource* source = nullptr;
  std::function<HRESULT(IUnicodeMapper**)> mapperSource;
  {
    std::lock_guard<std::mutex> guard(g_hooksLock);
    source = g_fontSource;
    mapperSource = g_mapperSource;
  }
  if (!source) {
    m_ownSource = std::make_unique<OfficeFontSource>();
    source = m_ownSource.get();
  }
  // The GB2312 mapper comes with the character names; without it the
  // dialog cannot show the GB2312 charset and is not created.
  m_sharedMapper = !mapperSource;
  if (mapperSource) mapperSource(&m_names);
  else GetUnicodeMapper(&m_names);
  void* gb = nullptr;
  if (!m_names || FAILED(m_names->QueryInterface(IID_IUniGB2312Mapper, &gb)) || !gb) {
    releaseNames();
    throw std::runtime_error("Expected Interface Not Exists.");
  }
  m_gb = static_cast<IUniGB2312Mapper*>(gb);

  m_fonts = std::make_unique<TFontInfos>(source);
  m_fonts->AutoUpdate = true;
  fcbFont.SetFontInfos(m_fonts.get());
  fcbFont.SetTrueTypeOnly(true);  // reads the fonts

  btnInsert.Caption = u"&Insert";
  btnCancel.Caption = u"Cancel";
  edtCharName.Visible = false;
  for (int i = 0; i < kSpecialCharCount; ++i) lbSpecialChar.Add(kSpecialChars[i].Name, i);
  lbSpecialChar.ItemIndex = 0;

  vgChars.SetBorderSize(2);
  vgChars.SetItemWidth(30);
  vgChars.SetMinItemWidth(30);
  vgChars.SetItemHeight(34);
  vgChars.SetMinItemHeight(34);
  vgChars.Groups().assign(1, TVirtualGridGroup{});
  vgMRUChars.SetBorderSize(2);
  vgMRUChars.Groups().assign(1, TVirtualGridGroup{u"", false, kRecentSymbolCount});

  m_kind = 0;
  m_code = 32;
  m_fontName = kNormalText;
  SetSymbolFont(kNormalText, infoOf(u"Arial"));
  m_cancelResult = kModalResultCancel;
  m_history = new TTmpSymbolHistory;
}

void TInsertSymbolDlg::BeforeDestruction() {
  if (m_history) {
    m_history->SetLastCharset(static_cast<BYTE>(m_kind));
    for (int i = 0; i < kRecentSymbolCount; ++i) {
      const TSymbolInfo& entry = m_recent[static_cast<size_t>(i)];
      m_history->SetHistoryItem(i, entry.FontName.c_str(), entry.Code, entry.Char);
    }
    m_history->Release();
    m_history = nullptr;
  }
  if (m_selection) m_selection->Release();
  m_selection = nullptr;
  fcbFont.SetFontInfos(nullptr);
  m_fonts.reset();
  if (m_gb) m_gb->Release();
  m_gb = nullptr;
  releaseNames();
  TShellDialog::BeforeDestruction();
}

void TInsertSymbolDlg::OnSourceChanged() {
  if (m_selection) m_selection->Release();
  m_selection = nullptr;
  void* selection = nullptr;
  if (source() && SUCCEEDED(source()->QueryInterface(IID_ISymbolSelection, &selection)))
    m_selection = static_cast<ISymbolSelection*>(selection);
}

void TInsertSymbolDlg::OnDataChanged() {
  if (m_history) m_history->Release();
  m_history = nullptr;
  void* history = nullptr;
  if (dataObject() && SUCCEEDED(dataObject()->QueryInterface(IID_ISymbolHistory, &history)))
    m_history = static_cast<ISymbolHistory*>(history);
}

HRESULT TInsertSymbolDlg::DoRefresh() {
  bool shown = false;
  if (m_selection) {
    BSTR font = nullptr;
    LONG code = 0, extra = 0;
    if (m_selection->GetInitialSymbol(&font, &code, &extra) == S_OK) {
      std::u16string name = takeBstr(font);
      if (!name.empty() && !infoOf(name)) name = u"Tahoma";
      if (name.empty()) name = m_boxName;
      m_code = static_cast<WORD>(code);
      SetSymbolFont(name, infoOf(name == kNormalText ? u"Arial" : name));
      SelectCode(m_code);
      shown = true;
    } else {
      SysFreeString(font);
    }
  }
  if (m_history) {
    for (int i = kRecentSymbolCount - 1; i >= 0; --i) {
      BSTR font = nullptr;
      WORD code = 0, ch = 0;
      TSymbolInfo& entry = m_recent[static_cast<size_t>(i)];
      if (SUCCEEDED(m_history->GetHistoryItem(i, &font, &code, &ch))) {
        entry = TSymbolInfo{takeBstr(font), code, static_cast<char16_t>(ch)};
      } else {
        SysFreeString(font);
        entry = TSymbolInfo{};
      }
    }
  }
  if (!shown) {
    BYTE kind = 0;
    if (m_history) m_history->GetLastCharset(&kind);
    std::u16string name = m_boxName;
    if (!m_recent[0].Empty()) {
      name = m_recent[0].FontName;
      m_code = m_recent[0].Code;
    }
    SetSymbolFont(name, infoOf(name == kNormalText ? u"Arial" : name));
    SetCharset(kind);
  }
  return S_OK;
}

void TInsertSymbolDlg::releaseNames() {
  if (!m_names) return;
  if (m_sharedMapper) ReleaseUnicodeMapper(&m_names);
  else m_names->Release();
  m_names = nullptr;
}

TFontInfo* TInsertSymbolDlg::infoOf(const std::u16string& name) const {
  return m_fonts ? m_fonts->FindFontInfo(name) : nullptr;
}

void TInsertSymbolDlg::SetSymbolFont(const std::u16string& name, TFontInfo* info) {
  if (!info) return;
  const bool muted = m_muted;
  m_muted = true;
  fcbFont.ItemIndex = fcbFont.IndexOf(name);
  m_boxName = name;
  m_fontName = name == kNormalText ? std::u16string(u"Arial") : name;
  m_info = info;
  // The charset last chosen for a font of the previous kind.
  if (cbCharset.Count() == 2) m_symbolKind = m_kind;
  else if (cbCharset.Count() == 3 || cbCharset.Count() == 4) m_textKind = m_kind;
  cbCharset.Clear();
  int kind = -1;
  for (int done = info->EnumCharSets(true, kind); done == 0; done = info->EnumCharSets(false, kind))
    cbCharset.Add(CharSetName(kind), kind);
  cbCharset.ItemIndex = cbCharset.Count() > 0 ? 0 : -1;
  m_muted = muted;
  SetCharset(cbCharset.Count() == 2 ? m_symbolKind : m_textKind);
  vgChars.Relayout();
}

void TInsertSymbolDlg::SetCharset(int kind) {
  const bool muted = m_muted;
  m_muted = true;
  m_kind = kind;
  const int entry = cbCharset.IndexOfData(kind);
  cbCharset.ItemIndex = entry >= 0 ? entry : (cbCharset.Count() > 0 ? 0 : -1);
  if (entry < 0 && cbCharset.Count() > 0) m_kind = static_cast<int>(cbCharset.Items[0].second);
  cbSubset.Clear();
  if (m_kind != 0) {
    cbSubset.Visible = false;
  } else {
    if (m_info) {
      for (int i = 0; i < m_info->SubsetCount(); ++i) {
        const UnicodeSubset* subset = m_info->Subset(i);
        if (subset && subset->Name && *subset->Name)
          cbSubset.Add(subset->Name, static_cast<intptr_t>(subset->First) << 16 | subset->Last);
      }
    }
    cbSubset.Visible = true;
  }
  vgChars.Groups()[0].ItemCount = m_info ? m_info->CharCount(m_kind) : 0;
  vgChars.GroupsChanged();
  SelectCurrentCell();
  m_muted = muted;
}

void TInsertSymbolDlg::SelectCurrentCell() {
  if (!m_info) return;
  int index = -1;
  if (m_info->CharToIndex(m_kind, m_code, index) != 0) {
    index = 0;
    WORD code = 0;
    char16_t ch = 0;
    if (m_info->IndexToChar(m_kind, 0, code, ch) == 0) m_code = code;
  }
  vgChars.ClearSelection();
  if (index >= 0 && index < vgChars.Groups()[0].ItemCount) vgChars.SelectItem(0, index, true, false);
  ShowSymbolInfo(m_fontName, m_code);
}

bool TInsertSymbolDlg::passesNameCheck(WORD code) const {
  if (code < 32 || !m_names) return false;
  BSTR name = nullptr;
  if (m_names->GetCharName(code, &name) != S_OK) {
    SysFreeString(name);
    return false;
  }
  return takeBstr(name) != u"<control>";
}

void TInsertSymbolDlg::ShowSymbolInfo(const std::u16string& font, WORD code) {
  (void)font;
  const bool muted = m_muted;
  m_muted = true;
  m_checked = false;
  if (m_kind != 0 || passesNameCheck(code)) {
    BSTR name = nullptr;
    if (m_names && m_names->GetCharName(code, &name) == S_OK) edtCharName.Text = takeBstr(name);
    else {
      SysFreeString(name);
      edtCharName.Text.clear();
    }
    if (m_kind == 1 || m_kind == 4) {
      edtCharCode.Text = formatCode(code, false);
    } else if (m_kind == 3) {
      WORD gb = 0;
      edtCharCode.Text = m_gb->UnicodeToGB(code, &gb) == S_OK ? formatCode(m_gb->GBToEUC(gb), true) : u"";
    } else {
      edtCharCode.Text = formatCode(code, true);
    }
    m_checked = true;
  }
  const int subset = cbSubset.IndexOf(FindSubset(code).Name);
  if (subset >= 0) cbSubset.ItemIndex = subset;
  m_muted = muted;
}

void TInsertSymbolDlg::SelectCode(long value) {
  if (!m_info || value < 0 || value > 0xFFFF) return;
  WORD code = static_cast<WORD>(value);
  if (m_kind == 3) {
    WORD unicode = 0;
    if (m_gb->GBToUnicode(m_gb->EUCToGB(code), &unicode) != S_OK) return;
    code = unicode;
  }
  int index = -1;
  if (m_info->CharToIndex(m_kind, code, index) != 0) return;
  m_code = code;
  SelectCurrentCell();
}

// ---- user actions ----

void TInsertSymbolDlg::FontChosen(const std::u16string& name) {
  if (m_muted) return;
  if (name == kNormalText) SetSymbolFont(kNormalText, infoOf(u"Arial"));
  else SetSymbolFont(name, infoOf(name));
}

void TInsertSymbolDlg::CharsetChosen(int entry) {
  if (m_muted || entry < 0 || entry >= cbCharset.Count()) return;
  SetCharset(static_cast<int>(cbCharset.Items[static_cast<size_t>(entry)].second));
}

void TInsertSymbolDlg::SubsetChosen(int entry) {
  if (m_muted || !m_info || entry < 0 || entry >= cbSubset.Count()) return;
  cbSubset.ItemIndex = entry;
  const intptr_t range = cbSubset.Items[static_cast<size_t>(entry)].second;
  WORD code = 0;
  if (m_info->FirstCharIn(static_cast<WORD>(range >> 16), static_cast<WORD>(range & 0xFFFF), code) != 0) return;
  m_code = code;
  SelectCurrentCell();
}

void TInsertSymbolDlg::CodeTyped(const std::u16string& text) {
  edtCharCode.Text = text;
  if (m_muted) return;
  long value = 0;
  if (!parseCode(text, hexKind(m_kind), value)) return;
  SelectCode(value);
}

void TInsertSymbolDlg::CellSelected(int index) {
  if (!m_info) return;
  WORD code = 0;
  char16_t ch = 0;
  if (m_info->IndexToChar(m_kind, index, code, ch) != 0) return;
  vgMRUChars.ClearSelection();
  vgChars.ClearSelection();
  vgChars.SelectItem(0, index, true, false);
  ShowSymbolInfo(m_fontName, code);
  m_code = code;
  m_pickFromRecent = false;
  m_recentIndex = -1;
}

void TInsertSymbolDlg::RecentCellSelected(int index) {
  if (index < 0 || index >= kRecentSymbolCount) return;
  const TSymbolInfo& entry = m_recent[static_cast<size_t>(index)];
  if (entry.Empty()) return;
  vgChars.ClearSelection();
  vgMRUChars.ClearSelection();
  vgMRUChars.SelectItem(0, index, false, false);
  ShowSymbolInfo(entry.FontName, entry.Code);
  m_code = entry.Code;
  m_pickFromRecent = true;
  m_recentIndex = index;
}

void TInsertSymbolDlg::CellDoubleClicked(int index) {
  CellSelected(index);
  InsertCurrentSymbol(m_fontName, m_code);
  AddToRecent();
}

void TInsertSymbolDlg::RecentCellDoubleClicked(int index) {
  RecentCellSelected(index);
  if (m_pickFromRecent && m_recentIndex == index)
    InsertCurrentSymbol(m_recent[static_cast<size_t>(index)].FontName, m_code);
}

void TInsertSymbolDlg::SpecialDoubleClicked(int index) {
  lbSpecialChar.ItemIndex = index;
  InsertSpecialChar(index);
}

void TInsertSymbolDlg::btnInsertClick() {
  if (pcCharsPage == 1) {
    InsertSpecialChar(lbSpecialChar.ItemIndex);
  } else if (m_pickFromRecent && m_recentIndex >= 0) {
    InsertCurrentSymbol(m_recent[static_cast<size_t>(m_recentIndex)].FontName, m_code);
  } else {
    InsertCurrentSymbol(m_fontName, m_code);
    AddToRecent();
  }
}

void TInsertSymbolDlg::btnCancelClick() { modalForm().modalResult = m_cancelResult; }

void TInsertSymbolDlg::InsertCurrentSymbol(const std::u16string& font, WORD code) {
  if (code <= 31) return;
  if (!font.empty() && !m_checked) return;
  if (m_kind == 0 && !passesNameCheck(code)) return;
  if (!m_selection) return;
  m_selection->InsertSymbol(font.c_str(), code, -1);
  SwitchCancelToClose();
}

void TInsertSymbolDlg::AddToRecent() {
  if (m_code <= 31 || !m_checked) return;
  if (m_kind == 0 && !passesNameCheck(m_code)) return;
  int found = kRecentSymbolCount - 1;
  for (int i = 0; i < kRecentSymbolCount; ++i) {
    const TSymbolInfo& entry = m_recent[static_cast<size_t>(i)];
    if (entry.FontName == m_fontName && entry.Code == m_code) {
      found = i;
      break;
    }
  }
  for (int i = found; i > 0; --i) m_recent[static_cast<size_t>(i)] = m_recent[static_cast<size_t>(i - 1)];
  m_recent[0] = TSymbolInfo{m_fontName, m_code, static_cast<char16_t>(m_code)};
  vgMRUChars.Relayout();
}

void TInsertSymbolDlg::InsertSpecialChar(int index) {
  if (index < 0 || index >= kSpecialCharCount) return;
  InsertCurrentSymbol(std::u16string(), kSpecialChars[index].Inserted);
}

void TInsertSymbolDlg::SwitchCancelToClose() {
  btnCancel.Caption = u"Close";
  m_cancelResult = 1;
}

void RegisterSymbolDialog() { RegisterShellDialog(kSymbolDialogId, TInsertSymbolDlg::newInstance); }

void UnregisterSymbolDialog() { UnregisterShellDialog(kSymbolDialogId); }

}  // namespace shell::dialogs
