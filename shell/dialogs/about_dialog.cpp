#include "shell/dialogs/about_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <filesystem>
#include <mutex>

#include "platform/base/codepage.h"
#include "platform/user/message_box.h"
#include "platform/user/shell_execute.h"
#include "shell/app/message_box.h"
#include "shell/forms/form_registry.h"
#include "shell/host/folder_helpers.h"

namespace shell::dialogs {
namespace {

std::mutex g_lock;
std::u16string g_program = u"zyd";
std::function<void(const std::u16string&)> g_opener;

}  // namespace

void SetAboutProgram(const std::u16string& program) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_program = program;
}

void SetHelpOpener(std::function<void(const std::u16string& page)> opener) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_opener = std::move(opener);
}

TAboutDlg::~TAboutDlg() = default;

void TAboutDlg::FormCreate() {
  std::u16string program;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    program = g_program;
  }
  m_caption = u"About Velmarin " + asciiUpper(program);
  setCaption(m_caption);
  setBounds(240, 140, 535, 434);
  Label1.Text = u"Velmarin " + asciiUpper(program);
  lbVersion.Text = u"(1.0)";
  Label2.Text = u"Part of Velmarin Office";
  Label3.Text = u"Copyright (C) Velmarin. All rights reserved.";
  Label7.Text = u"This product is licensed under the terms of its license agreement.";
  Label6.Text =
      u"Warning: this computer program is protected by copyright law. Unauthorized reproduction or distribution of "
      u"this program, or any portion of it, may result in civil and criminal penalties.";
  bnOK.Caption = u"OK";
  bnTechSupport.Caption = u"&Tech Support...";
}

void TAboutDlg::BeforeDestruction() {
  if (m_information) m_information->Release();
  m_information = nullptr;
  TShellDialog::BeforeDestruction();
}

void TAboutDlg::OnDataChanged() {
  if (m_information) m_information->Release();
  m_information = nullptr;
  void* out = nullptr;
  if (dataObject() && SUCCEEDED(dataObject()->QueryInterface(IID_IUserInformation, &out)))
    m_information = static_cast<IUserInformation*>(out);
}

HRESULT TAboutDlg::DoRefresh() {
  m_initResult = FillAboutTexts();
  return m_initResult;
}

HRESULT TAboutDlg::FillAboutTexts() {
  if (!m_information) return S_OK;
  BSTR version = nullptr;
  HRESULT hr = m_information->GetBuildVersion(&version);
  if (FAILED(hr)) {
    SysFreeString(version);
    return hr;
  }
  lbVersion.Text = u"(" + takeBstr(version) + u")";
  BSTR product = nullptr;
  hr = m_information->GetProductName(&product);
  if (FAILED(hr)) {
    SysFreeString(product);
    return hr;
  }
  // "Part of %s %s": the product and an edition text, empty in this build.
  Label2.Text = u"Part of " + takeBstr(product) + u" ";
  return S_OK;
}

void TAboutDlg::bnTechSupportClick() {
  std::u16string program;
  std::function<void(const std::u16string&)> opener;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    program = g_program;
    opener = g_opener;
  }
  std::u16string page;
  try {
    page = GetShellDirectory(20, -1, true) + program + u"/" + program + u"_support.htm";
  } catch (const std::exception&) {
    page.clear();
  }
  std::error_code error;
  if (page.empty() || !std::filesystem::is_regular_file(std::filesystem::path(platform::toUtf8(page)), error)) {
    ShellMessageBox(u"Help file doesn't exist or is broken!", u"", MB_OK | MB_ICONERROR);
    return;
  }
  if (opener) opener(page);
  else ShellExecuteW(handle(), u"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TAboutDlg::bnOKClick() { modalForm().modalResult = 1; }

void RegisterAboutDialog() { RegisterShellDialog(kAboutDialogId, TAboutDlg::newInstance); }

void UnregisterAboutDialog() { UnregisterShellDialog(kAboutDialogId); }

}  // namespace shell::dialogs
