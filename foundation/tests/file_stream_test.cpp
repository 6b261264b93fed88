#include "foundation/file_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "foundation/global_mem_blob.h"
#include "foundation/tests/blob_test_support.h"

namespace {

using FileStreamTest = qjv::testing::TempFolderTest;

ULARGE_INTEGER u64(ULONGLONG v) {
  ULARGE_INTEGER value;
  value.QuadPart = v;
  return value;
}
LARGE_INTEGER i64(LONGLONG v) {
  LARGE_INTEGER value;
  value.QuadPart = v;
  return value;
}

TEST_F(FileStreamTest, OpenModes) {
  struct Case {
    const char* name;
    DWORD mode;
    bool existing;
    HRESULT result;
    std::string after;  // content after writing "XY" at the start (or reading)
  };
  const Case cases[] = {
      {"readwrite keeps the content", STGM_READWRITE, true, S_OK, "XY3456"},
      {"readwrite creates a missing file", STGM_READWRITE, false, S_OK, "XY"},
      {"create truncates", STGM_CREATE | STGM_READWRITE, true, S_OK, "XY"},
      {"write truncates", STGM_WRITE, true, S_OK, "XY"},
      {"read of a missing file", STGM_READ, false, E_ACCESSDENIED, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path("f"));
    if (c.existing) writeFile("f", "123456");
    IStream* stream = reinterpret_cast<IStream*>(1);
    ASSERT_EQ(_XCreateStreamOnFile(wide("f").c_str(), c.mode, &stream), c.result) << c.name;
    if (FAILED(c.result)) {
      EXPECT_EQ(stream, nullptr) << c.name;
      continue;
    }
    ULONG written = 0;
    EXPECT_EQ(stream->Write("XY", 2, &written), S_OK) << c.name;
    EXPECT_EQ(written, 2u);
    EXPECT_EQ(stream->Release(), 0u);
    EXPECT_EQ(readFile("f"), c.after) << c.name;
  }
  IStream* stream = nullptr;
  EXPECT_EQ(_XCreateStreamOnFile(u"", STGM_READ, &stream), E_ACCESSDENIED);
  EXPECT_EQ(_XCreateStreamOnFile(nullptr, STGM_READ, &stream), E_ACCESSDENIED);
  EXPECT_EQ(_XCreateStreamOnFile(wide("").c_str(), STGM_READWRITE, &stream), E_ACCESSDENIED) << "a folder";
  EXPECT_EQ(qjv::liveBlobObjects(), 0);
}

TEST_F(FileStreamTest, ReadSeekWriteAndStat) {
  writeFile("f", "0123456789");
  IStream* stream = nullptr;
  ASSERT_EQ(_XCreateStreamOnFile(wide("f").c_str(), STGM_READWRITE, &stream), S_OK);
  char buffer[16] = {};
  ULONG got = 0;
  EXPECT_EQ(stream->Read(buffer, 4, &got), S_OK);
  EXPECT_EQ(std::string(buffer, got), "0123");
  EXPECT_EQ(stream->Write("ab", 2, nullptr), S_OK);  // read then write in place
  ULARGE_INTEGER position{};
  EXPECT_EQ(stream->Seek(i64(-1), STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 9u);
  EXPECT_EQ(stream->Read(buffer, 16, &got), S_OK);
  EXPECT_EQ(got, 1u);
  EXPECT_EQ(stream->Seek(i64(-1), STREAM_SEEK_SET, nullptr), E_FAIL);
  STATSTG stat{};
  EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 10u);
  EXPECT_EQ(stream->Commit(0), S_OK);
  IStream* clone = nullptr;
  EXPECT_EQ(stream->Clone(&clone), E_NOTIMPL);
  EXPECT_EQ(stream->SetSize(u64(1)), E_NOTIMPL);
  EXPECT_EQ(stream->Revert(), E_NOTIMPL);
  stream->Release();
  EXPECT_EQ(readFile("f"), "0123ab6789");
}

TEST_F(FileStreamTest, CopyToPastTheEnd) {
  writeFile("src", std::string(10000, 'z'));
  IStream* source = nullptr;
  IStream* target = nullptr;
  ASSERT_EQ(_XCreateStreamOnFile(wide("src").c_str(), STGM_READ, &source), S_OK);
  ASSERT_EQ(_XCreateStreamOnFile(wide("dst").c_str(), STGM_CREATE | STGM_WRITE, &target), S_OK);
  ASSERT_EQ(source->Seek(i64(100), STREAM_SEEK_SET, nullptr), S_OK);
  ULARGE_INTEGER read{}, written{};
  EXPECT_EQ(source->CopyTo(target, u64(1000000), &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 9900u);
  EXPECT_EQ(written.QuadPart, 9900u);
  source->Release();
  target->Release();
  EXPECT_EQ(readFile("dst"), std::string(9900, 'z'));
}

TEST_F(FileStreamTest, SizesBeyondFourGigabytes) {
  constexpr ULONGLONG kSize = 5368709120ULL;
  {
    std::ofstream create(path("sparse"), std::ios::binary);
  }
  if (truncate(path("sparse").c_str(), static_cast<off_t>(kSize)) != 0) GTEST_SKIP() << "no sparse files here";
  IStream* stream = nullptr;
  ASSERT_EQ(_XCreateStreamOnFile(wide("sparse").c_str(), STGM_READWRITE, &stream), S_OK);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, kSize);
  ULARGE_INTEGER position{};
  ASSERT_EQ(stream->Seek(i64(static_cast<LONGLONG>(kSize)), STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position.QuadPart, kSize);
  EXPECT_EQ(stream->Write("!", 1, nullptr), S_OK);
  ASSERT_EQ(stream->Seek(i64(-1), STREAM_SEEK_CUR, &position), S_OK);
  EXPECT_EQ(position.QuadPart, kSize);
  char ch = 0;
  ULONG got = 0;
  EXPECT_EQ(stream->Read(&ch, 1, &got), S_OK);
  EXPECT_EQ(ch, '!');
  stream->Release();
}

TEST(FileStreamFullDiskTest, WriteAndCommitReportTheFault) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  IStream* stream = nullptr;
  ASSERT_EQ(_XCreateStreamOnFile(u"/dev/full", STGM_WRITE, &stream), S_OK);
  ULONG written = 99;
  EXPECT_EQ(stream->Write("data", 4, &written), STG_E_WRITEFAULT);
  EXPECT_EQ(written, 0u);
  EXPECT_EQ(stream->Commit(0), STG_E_WRITEFAULT);
  EXPECT_EQ(static_cast<DWORD>(STG_E_WRITEFAULT), 0x8003001Du);
  stream->Release();
}

}  // namespace
