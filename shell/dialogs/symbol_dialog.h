// The insert symbol dialog (20483): browses a font's characters by charset
// and Unicode block, inserts any number of them while it stays open, and
// keeps a row of 32 recently used symbols and a list of 15 special
// characters.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "include/shell/symbol_source.h"
#include "shell/controls/font_list.h"
#include "shell/controls/unicode_mapper.h"
#include "shell/controls/virtual_grid.h"
#include "shell/dialogs/dialog_models.h"
#include "shell/forms/shell_dialog.h"

namespace shell::dialogs {

inline constexpr INT kSymbolDialogId = 20483;
inline constexpr int kRecentSymbolCount = 32;
inline constexpr char16_t kNormalText[] = u"(normal text)";

struct TSymbolInfo {
  std::u16string FontName;
  WORD Code = 0;
  char16_t Char = 0;
  bool Empty() const { return Code <= 31; }
};

struct TSpecialChar {
  char16_t Inserted;
  char16_t Shown;
  const char16_t* Name;
};
const TSpecialChar& SpecialChar(int index);
inline constexpr int kSpecialCharCount = 15;

// The history used when the core gives none: sixteen fixed symbols, last
// charset 0; storing into it does nothing.
class TTmpSymbolHistory final : public ISymbolHistory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE GetLastCharset(BYTE* kind) override;
  HRESULT STDMETHODCALLTYPE SetLastCharset(BYTE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetOption(LONG* value) override;
  HRESULT STDMETHODCALLTYPE SetOption(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetHistoryItem(INT index, BSTR* fontName, WORD* code, WORD* unicode) override;
  HRESULT STDMETHODCALLTYPE SetHistoryItem(INT, const OLECHAR*, WORD, WORD) override { return S_OK; }

 private:
  ~TTmpSymbolHistory() = default;
};

// Where the dialog's fonts and character names come from; tests replace
// them. Null source: the office module's fonts; null mapper source: the
// shared Unicode mapper.
void SetSymbolFontSource(FontSource* source);
void SetSymbolMapperSource(std::function<HRESULT(IUnicodeMapper**)> source);

// The symbol font box: TrueType fonts, sorted, "(normal text)" first once
// the font search completes.
class TSymbolFontBox final : public TFontComboBox {
 public:
  int ItemIndex = -1;
  std::u16string Text() const;
  int IndexOf(const std::u16string& name) const;

 protected:
  void enumComplete() override;
};

class TInsertSymbolDlg final : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new TInsertSymbolDlg; }
  INT dialogId() const override { return kSymbolDialogId; }

  // ---- user actions ----
  void FontChosen(const std::u16string& name);
  void CharsetChosen(int entry);
  void SubsetChosen(int entry);
  void CodeTyped(const std::u16string& text);
  void CellSelected(int index);
  void RecentCellSelected(int index);
  void CellDoubleClicked(int index);
  void RecentCellDoubleClicked(int index);
  void SpecialDoubleClicked(int index);
  void btnInsertClick();
  void btnCancelClick();

  // ---- state ----
  const std::u16string& CurrentFont() const { return m_fontName; }
  WORD CurrentCode() const { return m_code; }
  int Charset() const { return m_kind; }
  TFontInfo* FontInfo() const { return m_info; }
  const std::array<TSymbolInfo, kRecentSymbolCount>& Recent() const { return m_recent; }
  int CancelResult() const { return m_cancelResult; }
  ISymbolHistory* History() const { return m_history; }

  TSymbolFontBox fcbFont;
  TListModel cbSubset, cbCharset, lbSpecialChar;
  TEditModel edtCharCode, edtCharName;
  TButtonModel btnInsert, btnCancel;
  TVirtualGrid vgChars, vgMRUChars;
  int pcCharsPage = 0;  // 0 symbols, 1 special characters

 protected:
  void FormCreate() override;
  void OnSourceChanged() override;
  void OnDataChanged() override;
  HRESULT DoRefresh() override;
  void BeforeDestruction() override;

 private:
  ~TInsertSymbolDlg() override;
  void releaseNames();
  TFontInfo* infoOf(const std::u16string& name) const;
  void SetSymbolFont(const std::u16string& name, TFontInfo* info);
  void SetCharset(int kind);
  void SelectCurrentCell();
  void ShowSymbolInfo(const std::u16string& font, WORD code);
  void SelectCode(long value);
  bool passesNameCheck(WORD code) const;
  void InsertCurrentSymbol(const std::u16string& font, WORD code);
  void AddToRecent();
  void InsertSpecialChar(int index);
  void SwitchCancelToClose();

  std::unique_ptr<FontSource> m_ownSource;
  std::unique_ptr<TFontInfos> m_fonts;
  IUnicodeMapper* m_names = nullptr;
  bool m_sharedMapper = true;
  IUniGB2312Mapper* m_gb = nullptr;
  ISymbolSelection* m_selection = nullptr;
  ISymbolHistory* m_history = nullptr;

  std::u16string m_fontName;
  std::u16string m_boxName;  // as the font box shows it
  TFontInfo* m_info = nullptr;
  int m_kind = 0;
  WORD m_code = 32;
  bool m_checked = false;
  int m_textKind = 0, m_symbolKind = 4;
  std::array<TSymbolInfo, kRecentSymbolCount> m_recent{};
  bool m_pickFromRecent = false;
  int m_recentIndex = -1;
  int m_cancelResult = 2;
  bool m_muted = false;
};

void RegisterSymbolDialog();
void UnregisterSymbolDialog();

}  // namespace shell::dialogs
