#pragma once

// Helpers of the storage tests: listing a compound file through our IStorage
// and through python3-olefile in one line format, so the two can be compared.

#include <gtest/gtest.h>
#include <nettle/sha1.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/guid.h"
#include "platform/storage/storage.h"

namespace storage_test {

inline std::string tempDir() {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::string dir = base != nullptr ? base : "/tmp/platform_storage_tests";
  for (size_t pos = 1; pos <= dir.size(); ++pos)
    if (pos == dir.size() || dir[pos] == '/') mkdir(dir.substr(0, pos).c_str(), 0755);
  return dir;
}

inline std::string tempPath(const std::string& name) { return tempDir() + "/" + name; }
inline std::u16string wide(const std::string& s) { return platform::fromUtf8(s); }
inline std::string fixture(const std::string& name) { return std::string(OFFICE_SOURCE_DIR) + "/testdata/storage/" + name; }

inline std::string sha1Hex(const std::vector<BYTE>& data) {
  sha1_ctx ctx;
  sha1_init(&ctx);
  sha1_update(&ctx, data.size(), data.data());
  BYTE digest[SHA1_DIGEST_SIZE];
  sha1_digest(&ctx, sizeof(digest), digest);
  std::string out;
  char buf[3];
  for (BYTE b : digest) {
    std::snprintf(buf, sizeof(buf), "%02x", b);
    out += buf;
  }
  return out;
}

inline std::string escape(std::u16string_view name) {
  std::string out;
  char buf[8];
  for (char16_t c : name) {
    if (c >= 0x20 && c < 0x7F && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof(buf), "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

inline std::string clsidText(const CLSID& clsid) {
  if (clsid == GUID_NULL) return "-";
  std::string text = platform::formatGuidA(clsid);
  return text.substr(1, text.size() - 2);
}

inline std::vector<BYTE> readAll(IStream* stream) {
  std::vector<BYTE> data;
  BYTE buffer[8192];
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(buffer, sizeof(buffer), &got)) || got == 0) break;
    data.insert(data.end(), buffer, buffer + got);
  }
  return data;
}

// Lists the elements below `storage`; the first failure goes to *failure.
inline void listInto(IStorage* storage, const std::string& prefix, std::vector<std::string>& lines, HRESULT* failure) {
  platform::ComPtr<IEnumSTATSTG> elements;
  HRESULT hr = storage->EnumElements(0, nullptr, 0, elements.put());
  if (FAILED(hr)) {
    *failure = hr;
    return;
  }
  STATSTG stat;
  ULONG fetched = 0;
  while (elements->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
    std::u16string name = stat.pwcsName;
    CoTaskMemFree(stat.pwcsName);
    std::string path = prefix + escape(name);
    if (stat.type == STGTY_STREAM) {
      platform::ComPtr<IStream> stream;
      hr = storage->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put());
      if (FAILED(hr)) {
        *failure = hr;
        return;
      }
      std::vector<BYTE> data = readAll(stream.get());
      STATSTG s{};
      stream->Stat(&s, STATFLAG_NONAME);
      if (s.cbSize.QuadPart != data.size()) *failure = STG_E_READFAULT;
      lines.push_back("stream " + path + " " + std::to_string(data.size()) + " " + sha1Hex(data));
    } else {
      platform::ComPtr<IStorage> child;
      hr = storage->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, child.put());
      if (FAILED(hr)) {
        *failure = hr;
        return;
      }
      lines.push_back("storage " + path + " " + clsidText(stat.clsid));
      listInto(child.get(), path + "/", lines, failure);
    }
  }
}

inline std::vector<std::string> listStorage(IStorage* root, HRESULT* failure) {
  *failure = S_OK;
  STATSTG stat{};
  root->Stat(&stat, STATFLAG_NONAME);
  std::vector<std::string> lines{"root " + clsidText(stat.clsid)};
  listInto(root, "", lines, failure);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The listing python3-olefile gives; empty with *available false when the
// module is missing.
inline std::vector<std::string> listWithOlefile(const std::string& path, bool* available) {
  std::string command = "/usr/bin/python3 " + std::string(OFFICE_SOURCE_DIR) +
                        "/platform/storage/tests/olefile_list.py '" + path + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::vector<std::string> lines;
  if (pipe == nullptr) {
    *available = false;
    return lines;
  }
  char buffer[4096];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  int status = ::pclose(pipe);
  *available = !(WIFEXITED(status) && WEXITSTATUS(status) == 77);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0 && *available) lines.push_back("olefile failed");
  return lines;
}

inline std::vector<std::string> listFile(const std::string& path, HRESULT* failure) {
  platform::ComPtr<IStorage> root;
  *failure = StgOpenStorage(wide(path).c_str(), nullptr, STGM_TRANSACTED | STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                            0, root.put());
  if (FAILED(*failure)) return {};
  return listStorage(root.get(), failure);
}

inline std::vector<BYTE> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::vector<BYTE>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace storage_test
