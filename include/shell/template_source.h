#pragma once

// What the templates dialog (shell dialog 20486) asks of a core: the
// template folders and the new document from the chosen template.

#include "include/shell/ro_strings.h"

namespace shell {

// {DFFD46DD-C180-40AF-852E-575E0E75F96E}
inline constexpr IID IID_INewTemplate = {0xDFFD46DD, 0xC180, 0x40AF, {0x85, 0x2E, 0x57, 0x5E, 0x0E, 0x75, 0xF9, 0x6E}};

struct INewTemplate : IUnknown {
  // The chosen template with '/' separators; null for the blank document.
  virtual HRESULT STDMETHODCALLTYPE SetName(const OLECHAR* path) = 0;  // slot 3
  // The template folders, '/' separators.
  virtual HRESULT STDMETHODCALLTYPE GetTemplateFolders(IROStrings** folders) = 0;  // slot 4

 protected:
  ~INewTemplate() = default;
};

}  // namespace shell
