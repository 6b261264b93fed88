#pragma once

// A file transfer double for documents: loads answer by file name and are
// recorded, saves answer one value.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "writer/core/document/document_filters.h"

namespace doctest {

// Answers loads by file name (S_OK unless told) and records them; saves
// answer saveAnswer.
class RecordingTransfer final : public vyn::document::FileTransfer {
 public:
  HRESULT load(const OLECHAR* format, FilterMedium* medium, std::u16string* used) override {
    formats.push_back(format ? std::u16string(reinterpret_cast<const char16_t*>(format)) : u"(detect)");
    std::u16string name;
    if (medium != nullptr && medium->kind == 2 && medium->value != nullptr)
      name = reinterpret_cast<const char16_t*>(medium->value);
    std::u16string leaf = platform::fromUtf8(std::filesystem::path(platform::toUtf8(name)).filename().string());
    loaded.push_back(leaf);
    *used = u"Velmarin.VYN.V6";
    // A file holding just "damaged" cannot be read.
    std::ifstream file(platform::toUtf8(name));
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (content == "damaged") return E_FAIL;
    auto it = answers.find(leaf);
    return it == answers.end() ? S_OK : it->second;
  }
  HRESULT save(const OLECHAR* format, FilterMedium* medium) override {
    ++saves;
    if (medium != nullptr && medium->kind == 2 && medium->value != nullptr)
      savedTo.emplace_back(reinterpret_cast<const char16_t*>(medium->value));
    savedFormats.emplace_back(format != nullptr ? reinterpret_cast<const char16_t*>(format) : u"");
    return saveAnswer;
  }
  std::vector<std::u16string> loaded;
  std::vector<std::u16string> formats;
  std::map<std::u16string, HRESULT> answers;
  HRESULT saveAnswer = S_OK;
  int saves = 0;
  std::vector<std::u16string> savedTo;       // full names, in order
  std::vector<std::u16string> savedFormats;
};

}  // namespace doctest
