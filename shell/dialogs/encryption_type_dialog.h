// The encryption type dialog: the user picks an encryption provider of a
// document's crypt document, a key length within that provider's bounds
// and (left disabled) whether document properties are encrypted too. The
// options dialog fills it, runs it modally and reads the choice back.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

#include "include/office/crypt_document.h"
#include "shell/controls/integer_edit.h"
#include "shell/controls/qt/qt_controls.h"

namespace shell::dialogs {

class TEncryptionTypeDlg final : public QDialog {
 public:
  explicit TEncryptionTypeDlg(QWidget* parent = nullptr);
  ~TEncryptionTypeDlg() override;

  // Lists the providers: "label, name", or the name alone for a blank
  // label. The document is kept (one reference) for SelectProvider.
  void SetProviders(IQCryptDocument* providers);
  // Remembers the name and selects its line (any case); a listed provider
  // gives the key-length bounds, the proposed length and the flag.
  void SelectProvider(const std::u16string& name);
  void SetKeyLength(int length);
  void SetEncryptProperties(int16_t flag);

  // The choice.
  std::u16string ProviderName;
  std::u16string ProviderLabel;
  int KeyLength() const { return m_keyLength; }
  int16_t EncryptProperties() const { return m_encryptProperties; }
  // The listed providers' names and labels, in list order.
  const std::vector<std::u16string>& Names() const { return m_names; }
  const std::vector<std::u16string>& Labels() const { return m_labels; }
  TIntegerComboEdit& KeyLengthEdit() { return m_keyEdit; }

  // OK: closes when the edit holds a multiple of 8 within its bounds,
  // otherwise warns and stays open.
  void bnOKClick();

  QLabel* Label1;
  QLabel* Label2;
  qt::QComboEditWidget* iceKeyLength;
  QCheckBox* cbEncryptDocAttr;
  QPushButton* bnOK;
  QPushButton* bnCancel;
  QListWidget* kdlbxEncryptionType;

 private:
  void listRowChanged(int row);
  void keyLengthChanged();

  IQCryptDocument* m_providers = nullptr;
  std::vector<std::u16string> m_names;
  std::vector<std::u16string> m_labels;
  TIntegerComboEdit m_keyEdit;
  int m_keyLength = 0;
  int16_t m_encryptProperties = 0;
  bool m_editChanging = false;
  bool m_filling = false;
};

}  // namespace shell::dialogs
