// Compound files written by another writer (testdata/storage, see its
// README): our reader must list exactly what python3-olefile lists, and a
// copy we write must list the same again.

#include <algorithm>

#include "platform/storage/tests/storage_test_support.h"

namespace {

using platform::ComPtr;
using namespace storage_test;

struct Fixture {
  const char* file;
  std::vector<std::string> mustHold;
};

const Fixture kFixtures[] = {
    {"sample.doc", {"WordDocument", "1Table", "\\u0005SummaryInformation"}},
    {"sample.xls", {"Workbook", "\\u0005DocumentSummaryInformation"}},
    {"sample.ppt", {"PowerPoint Document", "Current User", "Pictures"}},
    {"synthetic.doc", {"WordDocument", "1Table", "ObjectPool/_1289301462/CONTENTS"}},
    {"synthetic.xls", {"Workbook"}},
    {"synthetic.ppt", {"PowerPoint Document", "Current User"}},
    {"synthetic-v4.doc", {"WordDocument", "ObjectPool/_1289301462/\\u0001Ole"}},
};

bool holds(const std::vector<std::string>& lines, const std::string& path) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("stream " + path + " ", 0) == 0;
  });
}

TEST(StorageFixturesTest, ListingEqualsOlefile) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    HRESULT hr;
    std::vector<std::string> ours = listFile(fixture(f.file), &hr);
    ASSERT_EQ(hr, S_OK);
    for (const std::string& path : f.mustHold) EXPECT_TRUE(holds(ours, path)) << path;
    bool available = false;
    std::vector<std::string> theirs = listWithOlefile(fixture(f.file), &available);
    if (!available) {
      GTEST_SKIP() << "python3-olefile is not installed";
    }
    EXPECT_EQ(ours, theirs);
  }
}

TEST(StorageFixturesTest, CopyToNewDocfileListsTheSame) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    std::string copyPath = tempPath(std::string("copy-") + f.file);
    {
      ComPtr<IStorage> source, target;
      ASSERT_EQ(StgOpenStorage(wide(fixture(f.file)).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                               source.put()),
                S_OK);
      ASSERT_EQ(StgCreateDocfile(wide(copyPath).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                 target.put()),
                S_OK);
      ASSERT_EQ(source->CopyTo(0, nullptr, nullptr, target.get()), S_OK);
      ASSERT_EQ(target->Commit(STGC_DEFAULT), S_OK);
    }
    HRESULT hr;
    std::vector<std::string> original = listFile(fixture(f.file), &hr);
    std::vector<std::string> copy = listFile(copyPath, &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(copy, original);
    bool available = false;
    std::vector<std::string> theirs = listWithOlefile(copyPath, &available);
    if (available) {
      EXPECT_EQ(theirs, original);
    }
  }
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

// Copies of a good file with one kind of damage each: opening and reading
// every stream must fail with a storage error (or, for harmless damage,
// succeed), never crash, hang or read outside the data (run under ASan).
TEST(StorageFixturesTest, DamagedCopiesFailCleanly) {
  const std::vector<BYTE> good = fileBytes(fixture("sample.doc"));
  ASSERT_GT(good.size(), 4096u);
  auto put32 = [](std::vector<BYTE>& bytes, size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(v >> (8 * i));
  };
  auto get32 = [](const std::vector<BYTE>& bytes, size_t at) {
    return DWORD(bytes[at]) | DWORD(bytes[at + 1]) << 8 | DWORD(bytes[at + 2]) << 16 | DWORD(bytes[at + 3]) << 24;
  };
  const DWORD fatSector = get32(good, 76);
  const size_t fatAt = (fatSector + 1) * 512;
  const DWORD dirSector = get32(good, 48);
  const size_t dirAt = (dirSector + 1) * 512;

  struct Damage {
    const char* what;
    std::function<void(std::vector<BYTE>&)> apply;
    bool mustFail;
  };
  const std::vector<Damage> damages = {
      {"cut inside the header", [](std::vector<BYTE>& b) { b.resize(300); }, true},
      {"cut to half", [](std::vector<BYTE>& b) { b.resize(b.size() / 2); }, true},
      {"cut by one sector", [](std::vector<BYTE>& b) { b.resize(b.size() - 512); }, true},
      {"FAT chain loops",
       [&](std::vector<BYTE>& b) {
         // The directory's chain points back at itself.
         put32(b, fatAt + 4 * dirSector, dirSector);
       },
       true},
      {"every FAT entry loops to sector 1",
       [&](std::vector<BYTE>& b) {
         for (size_t i = 1; i < 128; ++i)
           if (get32(b, fatAt + 4 * i) < 0xFFFFFFFA) put32(b, fatAt + 4 * i, 1);
       },
       true},
      {"directory entry starts past the end",
       [&](std::vector<BYTE>& b) {
         // Entry 1 onwards: give every stream a start far past the file.
         for (size_t e = 1; e < 16 && dirAt + (e + 1) * 128 <= b.size(); ++e)
           if (b[dirAt + e * 128 + 66] == 2) put32(b, dirAt + e * 128 + 116, 0x00100000);
       },
       true},
      {"directory child index past the table", [&](std::vector<BYTE>& b) { put32(b, dirAt + 76, 5000); }, true},
      {"directory sibling loop",
       [&](std::vector<BYTE>& b) {
         put32(b, dirAt + 128 + 72, 1);  // entry 1's right sibling is itself
       },
       true},
      {"FAT count larger than the file", [&](std::vector<BYTE>& b) { put32(b, 44, 100000); }, true},
      {"sector shift 7", [&](std::vector<BYTE>& b) { b[30] = 7; }, true},
      {"mini-stream cut-off zero", [&](std::vector<BYTE>& b) { put32(b, 56, 0); }, true},
      {"mini-stream cut-off 512", [&](std::vector<BYTE>& b) { put32(b, 56, 512); }, true},
      {"name length odd", [&](std::vector<BYTE>& b) { b[dirAt + 128 + 64] = 77; }, true},
      {"huge stream size",
       [&](std::vector<BYTE>& b) {
         for (size_t e = 1; e < 16 && dirAt + (e + 1) * 128 <= b.size(); ++e)
           if (b[dirAt + e * 128 + 66] == 2) put32(b, dirAt + e * 128 + 120, 0x7FFFFFFF);
       },
       true},
  };
  std::string path = tempPath("damaged.doc");
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<BYTE> bytes = good;
    d.apply(bytes);
    writeFile(path, bytes);
    HRESULT hr;
    listFile(path, &hr);
    if (d.mustFail) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_EQ(HRESULT_FACILITY(hr), FACILITY_STORAGE) << std::hex << hr;
    }
  }

  // Byte flips across whole files of both versions: any outcome but a crash
  // is fine, and a failure is a storage error.
  std::uint32_t seed = 12345;
  for (const char* name : {"sample.doc", "synthetic.doc", "synthetic-v4.doc", "sample.ppt"}) {
    const std::vector<BYTE> original = fileBytes(fixture(name));
    for (int round = 0; round < 150; ++round) {
      std::vector<BYTE> bytes = original;
      for (int k = 0; k < 4; ++k) {
        seed = seed * 1664525u + 1013904223u;
        size_t at = (seed >> 8) % bytes.size();
        seed = seed * 1664525u + 1013904223u;
        bytes[at] = static_cast<BYTE>(seed >> 24);
      }
      writeFile(path, bytes);
      HRESULT hr;
      listFile(path, &hr);
      if (FAILED(hr)) {
        EXPECT_EQ(HRESULT_FACILITY(hr), FACILITY_STORAGE) << std::hex << hr;
      }
    }
  }
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

}  // namespace
