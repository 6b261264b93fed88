#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/storage/compound_file.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/tests/storage_test_support.h"

namespace {

using platform::ComPtr;
using namespace storage_test;

constexpr DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;  // 0x1012
constexpr CLSID kClass = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

std::vector<BYTE> pattern(size_t size, unsigned salt) {
  std::vector<BYTE> data(size);
  std::uint32_t x = 2166136261u ^ salt;
  for (size_t i = 0; i < size; ++i) {
    x = x * 16777619u + 7;
    data[i] = static_cast<BYTE>(x >> 24);
  }
  return data;
}

HRESULT writeStream(IStorage* storage, const std::u16string& name, const std::vector<BYTE>& data) {
  ComPtr<IStream> stream;
  HRESULT hr = storage->CreateStream(name.c_str(), kCreateMode, 0, 0, stream.put());
  if (FAILED(hr)) return hr;
  // Several writes, so the pieces must join.
  size_t done = 0;
  while (done < data.size()) {
    ULONG piece = static_cast<ULONG>(std::min<size_t>(data.size() - done, 1000));
    ULONG written = 0;
    hr = stream->Write(data.data() + done, piece, &written);
    if (FAILED(hr)) return hr;
    done += written;
  }
  return S_OK;
}

std::string line(const std::string& path, const std::vector<BYTE>& data) {
  return "stream " + path + " " + std::to_string(data.size()) + " " + sha1Hex(data);
}

// Fills a storage with streams of the sizes around the mini-stream cut-off and
// a sub-storage holding one stream; returns the expected listing.
std::vector<std::string> fillSample(IStorage* root) {
  std::vector<std::string> expected{"root " + clsidText(kClass)};
  const size_t sizes[] = {0, 100, 4095, 4096, 70000};
  for (size_t size : sizes) {
    std::string name = "s" + std::to_string(size);
    std::vector<BYTE> data = pattern(size, static_cast<unsigned>(size));
    EXPECT_EQ(writeStream(root, wide(name), data), S_OK);
    expected.push_back(line(name, data));
  }
  ComPtr<IStorage> sub;
  EXPECT_EQ(root->CreateStorage(u"Sub", kCreateMode, 0, 0, sub.put()), S_OK);
  std::vector<BYTE> inner = pattern(300, 99);
  EXPECT_EQ(writeStream(sub.get(), u"Inner", inner), S_OK);
  expected.push_back("storage Sub -");
  expected.push_back(line("Sub/Inner", inner));
  EXPECT_EQ(root->SetClass(kClass), S_OK);
  std::sort(expected.begin(), expected.end());
  return expected;
}

TEST(CompoundFileTest, DirectDocfileReadsBackInOlefile) {
  std::string path = tempPath("direct.cfb");
  std::vector<std::string> expected;
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), 0x1012, 0, root.put()), S_OK);
    expected = fillSample(root.get());
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(StgIsStorageFile(wide(path).c_str()), S_OK);
  HRESULT hr;
  EXPECT_EQ(listFile(path, &hr), expected);
  EXPECT_EQ(hr, S_OK);
  bool available = false;
  std::vector<std::string> theirs = listWithOlefile(path, &available);
  if (available) {
    EXPECT_EQ(theirs, expected);
  }
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

TEST(CompoundFileTest, DirectModeWritesOnReleaseWithoutCommit) {
  std::string path = tempPath("release.cfb");
  std::vector<BYTE> data = pattern(5000, 3);
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), kCreateMode, 0, root.put()), S_OK);
    ComPtr<IStream> stream;
    ASSERT_EQ(root->CreateStream(u"Late", kCreateMode, 0, 0, stream.put()), S_OK);
    root.reset();  // the stream keeps the file open
    ASSERT_EQ(stream->Write(data.data(), static_cast<ULONG>(data.size()), nullptr), S_OK);
  }
  HRESULT hr;
  EXPECT_EQ(listFile(path, &hr), (std::vector<std::string>{"root -", line("Late", data)}));
}

TEST(CompoundFileTest, InMemoryDocfileOnGlobalMemory) {
  ComPtr<ILockBytes> bytes;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put()), S_OK);
  std::vector<std::string> expected;
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes.get(), 0x1012, 0, root.put()), S_OK);
    expected = fillSample(root.get());
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(StgIsStorageILockBytes(bytes.get()), S_OK);
  HGLOBAL h = nullptr;
  ASSERT_EQ(GetHGlobalFromILockBytes(bytes.get(), &h), S_OK);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  std::vector<BYTE> image(p, p + GlobalSize(h));
  GlobalUnlock(h);
  EXPECT_EQ(image.size() % 512, 0u);
  std::string path = tempPath("memory.cfb");
  writeFile(path, image);
  bool available = false;
  std::vector<std::string> theirs = listWithOlefile(path, &available);
  if (available) {
    EXPECT_EQ(theirs, expected);
  }
  ComPtr<IStorage> again;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes.get(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, again.put()),
            S_OK);
  HRESULT hr;
  EXPECT_EQ(listStorage(again.get(), &hr), expected);

  ComPtr<ILockBytes> plain;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, plain.put()), S_OK);
  ASSERT_EQ(plain->WriteAt(ULARGE_INTEGER{}, "just some text", 14, nullptr), S_OK);
  EXPECT_EQ(StgIsStorageILockBytes(plain.get()), S_FALSE);
  ComPtr<IStorage> none;
  EXPECT_EQ(StgOpenStorageOnILockBytes(plain.get(), nullptr, STGM_READ, nullptr, 0, none.put()),
            STG_E_FILEALREADYEXISTS);
}

TEST(CompoundFileTest, TransactedChangesWaitForCommit) {
  std::string path = tempPath("transacted.cfb");
  std::vector<BYTE> first = pattern(200, 1), second = pattern(9000, 2);
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), kCreateMode, 0, root.put()), S_OK);
    ASSERT_EQ(writeStream(root.get(), u"First", first), S_OK);
  }
  const std::vector<std::string> committed{"root -", line("First", first)};
  const DWORD mode = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  HRESULT hr;
  {
    // Dropped by Revert.
    ComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(wide(path).c_str(), nullptr, mode, nullptr, 0, root.put()), S_OK);
    ComPtr<IStream> stream;
    ASSERT_EQ(root->CreateStream(u"Second", kCreateMode, 0, 0, stream.put()), S_OK);
    ASSERT_EQ(root->DestroyElement(u"First"), S_OK);
    ASSERT_EQ(root->Revert(), S_OK);
    EXPECT_EQ(stream->Write("x", 1, nullptr), STG_E_REVERTED);
    EXPECT_EQ(listStorage(root.get(), &hr), committed);
    // Dropped by release.
    ASSERT_EQ(writeStream(root.get(), u"Second", second), S_OK);
  }
  EXPECT_EQ(listFile(path, &hr), committed);
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(wide(path).c_str(), nullptr, mode, nullptr, 0, root.put()), S_OK);
    ASSERT_EQ(writeStream(root.get(), u"Second", second), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  std::vector<std::string> both{"root -", line("First", first), line("Second", second)};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(listFile(path, &hr), both);
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

TEST(CompoundFileTest, ErrorCodes) {
  ComPtr<IStorage> storage;
  EXPECT_EQ(StgOpenStorage(wide(tempPath("missing.cfb")).c_str(), nullptr, STGM_READ, nullptr, 0, storage.put()),
            STG_E_FILENOTFOUND);
  EXPECT_EQ(storage.get(), nullptr);
  EXPECT_EQ(StgIsStorageFile(wide(tempPath("missing.cfb")).c_str()), STG_E_FILENOTFOUND);

  std::string text = tempPath("plain.txt");
  writeFile(text, {'h', 'e', 'l', 'l', 'o', '\n'});
  EXPECT_EQ(StgOpenStorage(wide(text).c_str(), nullptr, STGM_READ, nullptr, 0, storage.put()),
            STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(StgIsStorageFile(wide(text).c_str()), S_FALSE);
  // Without STGM_CREATE an existing file is kept.
  EXPECT_EQ(StgCreateDocfile(wide(text).c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, storage.put()),
            STG_E_FILEALREADYEXISTS);

  ASSERT_EQ(StgCreateDocfile(wide(tempPath("errors.cfb")).c_str(), kCreateMode, 0, storage.put()), S_OK);
  ComPtr<IStream> stream;
  EXPECT_EQ(storage->OpenStream(u"Nothing", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put()),
            STG_E_FILENOTFOUND);
  struct NameCase {
    std::u16string name;
    HRESULT expected;
  };
  const NameCase names[] = {
      {std::u16string(31, u'a'), S_OK},
      {std::u16string(32, u'a'), STG_E_INVALIDNAME},
      {u"", STG_E_INVALIDNAME},
      {u"a/b", STG_E_INVALIDNAME},
      {u"a!b", STG_E_INVALIDNAME},
  };
  for (const NameCase& c : names) {
    EXPECT_EQ(storage->CreateStream(c.name.c_str(), kCreateMode, 0, 0, stream.put()), c.expected);
  }
  EXPECT_EQ(storage->CreateStream(std::u16string(31, u'A').c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  stream.put()),
            STG_E_FILEALREADYEXISTS);
  storage.reset();
  stream.reset();

  // A read-only storage refuses changes.
  ASSERT_EQ(StgOpenStorage(wide(tempPath("errors.cfb")).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr,
                           0, storage.put()),
            S_OK);
  EXPECT_EQ(storage->CreateStream(u"New", kCreateMode, 0, 0, stream.put()), STG_E_ACCESSDENIED);
  EXPECT_EQ(storage->DestroyElement(std::u16string(31, u'a').c_str()), STG_E_ACCESSDENIED);
  storage.reset();

  // The disk refuses the write.
  if (::access("/dev/full", W_OK) == 0) {
    EXPECT_EQ(StgCreateDocfile(u"/dev/full", kCreateMode, 0, storage.put()), STG_E_WRITEFAULT);
  }
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

TEST(CompoundFileTest, TransactedSubStorageKeepsItsOwnChanges) {
  std::string path = tempPath("nested.cfb");
  std::vector<BYTE> inner = pattern(5000, 4), extra = pattern(70, 5);
  {
    ComPtr<IStorage> root, sub;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), kCreateMode, 0, root.put()), S_OK);
    ASSERT_EQ(root->CreateStorage(u"Sub", kCreateMode, 0, 0, sub.put()), S_OK);
    ASSERT_EQ(writeStream(sub.get(), u"Inner", inner), S_OK);
  }
  const DWORD transacted = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  ComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(wide(path).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, root.put()),
            S_OK);
  auto listing = [&] {
    HRESULT hr;
    return listStorage(root.get(), &hr);
  };
  const std::vector<std::string> before = listing();
  ComPtr<IStorage> sub;
  ASSERT_EQ(root->OpenStorage(u"Sub", nullptr, transacted, nullptr, 0, sub.put()), S_OK);
  ASSERT_EQ(writeStream(sub.get(), u"Extra", extra), S_OK);
  EXPECT_EQ(listing(), before) << "not visible before its Commit";

  // The whole file is rewritten while the view still has unread streams.
  ASSERT_EQ(writeStream(root.get(), u"Top", extra), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  ComPtr<IStream> stream;
  ASSERT_EQ(sub->OpenStream(u"Inner", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put()), S_OK);
  EXPECT_EQ(readAll(stream.get()), inner);

  ASSERT_EQ(sub->Revert(), S_OK);
  EXPECT_EQ(stream->Read(nullptr, 0, nullptr), STG_E_REVERTED);
  ASSERT_EQ(sub->OpenStream(u"Extra", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put()), STG_E_FILENOTFOUND);
  ASSERT_EQ(writeStream(sub.get(), u"Extra", extra), S_OK);
  ASSERT_EQ(sub->Commit(STGC_DEFAULT), S_OK);
  sub.reset();
  stream.reset();
  root.reset();

  std::vector<std::string> expected{"root -", "storage Sub -", line("Sub/Inner", inner), line("Sub/Extra", extra),
                                    line("Top", extra)};
  std::sort(expected.begin(), expected.end());
  HRESULT hr;
  EXPECT_EQ(listFile(path, &hr), expected);
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

TEST(CompoundFileTest, SharingFlagsExcludeOtherOpeners) {
  std::string path = tempPath("shared.cfb");
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), kCreateMode, 0, root.put()), S_OK);
    ASSERT_EQ(writeStream(root.get(), u"Kept", pattern(10, 1)), S_OK);
  }
  struct Case {
    DWORD held, asked;
    HRESULT expected;
  };
  const DWORD readExclusive = STGM_READ | STGM_SHARE_EXCLUSIVE;          // 0x10, how documents are opened
  const DWORD readDenyWrite = STGM_READ | STGM_SHARE_DENY_WRITE;
  const DWORD readDenyNone = STGM_READ | STGM_SHARE_DENY_NONE;
  const DWORD writeExclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  const Case cases[] = {
      {readExclusive, readExclusive, STG_E_SHAREVIOLATION},
      {readExclusive, readDenyNone, S_OK},
      {readDenyWrite, readDenyWrite, S_OK},
      {readDenyWrite, writeExclusive, STG_E_SHAREVIOLATION},
      {writeExclusive, readDenyWrite, STG_E_SHAREVIOLATION},
      {writeExclusive, kCreateMode, STG_E_SHAREVIOLATION},
  };
  for (const Case& c : cases) {
    ComPtr<IStorage> first, second;
    ASSERT_EQ(StgOpenStorage(wide(path).c_str(), nullptr, c.held, nullptr, 0, first.put()), S_OK);
    HRESULT hr = (c.asked & STGM_CREATE) ? StgCreateDocfile(wide(path).c_str(), c.asked, 0, second.put())
                                         : StgOpenStorage(wide(path).c_str(), nullptr, c.asked, nullptr, 0, second.put());
    EXPECT_EQ(hr, c.expected) << std::hex << c.held << " then " << c.asked;
  }
  // The refused create did not cut the file.
  HRESULT hr;
  EXPECT_EQ(listFile(path, &hr), (std::vector<std::string>{"root -", line("Kept", pattern(10, 1))}));
}

TEST(CompoundFileTest, ElementsRenameDestroyMoveAndEnumerate) {
  ComPtr<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode, 0, root.put()), S_OK);
  STATSTG stat{};
  ASSERT_EQ(root->Stat(&stat, STATFLAG_DEFAULT), S_OK);
  std::string scratch = platform::toUtf8(stat.pwcsName);
  CoTaskMemFree(stat.pwcsName);
  EXPECT_EQ(::access(scratch.c_str(), F_OK), 0);

  std::vector<BYTE> a = pattern(10, 1), b = pattern(5000, 2);
  ASSERT_EQ(writeStream(root.get(), u"Alpha", a), S_OK);
  ASSERT_EQ(writeStream(root.get(), u"Beta", b), S_OK);
  ComPtr<IStorage> box;
  ASSERT_EQ(root->CreateStorage(u"Box", kCreateMode, 0, 0, box.put()), S_OK);
  ASSERT_EQ(root->RenameElement(u"Alpha", u"Gamma"), S_OK);
  EXPECT_EQ(root->RenameElement(u"Gamma", u"beta"), STG_E_FILEALREADYEXISTS);  // names ignore case
  ASSERT_EQ(root->MoveElementTo(u"Beta", box.get(), u"Moved", STGMOVE_MOVE), S_OK);
  ASSERT_EQ(root->MoveElementTo(u"Gamma", box.get(), u"Copied", STGMOVE_COPY), S_OK);
  ASSERT_EQ(root->SetStateBits(0x5, 0xF), S_OK);
  // A tree cannot be copied or moved into itself.
  EXPECT_EQ(root->CopyTo(0, nullptr, nullptr, box.get()), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->CopyTo(0, nullptr, nullptr, root.get()), STG_E_ACCESSDENIED);
  EXPECT_EQ(root->MoveElementTo(u"Box", box.get(), u"Inner", STGMOVE_COPY), STG_E_ACCESSDENIED);
  HRESULT hr;
  std::vector<std::string> expected{"root -", "storage Box -", line("Box/Copied", a), line("Box/Moved", b),
                                    line("Gamma", a)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listStorage(root.get(), &hr), expected);

  // The enumerator gives names in the directory's order: shorter first.
  ComPtr<IEnumSTATSTG> elements;
  ASSERT_EQ(box->EnumElements(0, nullptr, 0, elements.put()), S_OK);
  STATSTG items[3] = {};
  ULONG fetched = 0;
  EXPECT_EQ(elements->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(std::u16string(items[0].pwcsName), u"Moved");
  EXPECT_EQ(std::u16string(items[1].pwcsName), u"Copied");
  EXPECT_EQ(items[0].cbSize.QuadPart, b.size());
  for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(items[i].pwcsName);

  ComPtr<IStream> open;
  ASSERT_EQ(box->OpenStream(u"MOVED", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, open.put()), S_OK);
  ASSERT_EQ(box->DestroyElement(u"Moved"), S_OK);
  EXPECT_EQ(open->Write("x", 1, nullptr), STG_E_REVERTED);
  ASSERT_EQ(root->DestroyElement(u"Box"), S_OK);
  EXPECT_EQ(box->CreateStream(u"Late", kCreateMode, 0, 0, open.put()), STG_E_REVERTED);
  box.reset();
  elements.reset();
  open.reset();
  root.reset();
  EXPECT_NE(::access(scratch.c_str(), F_OK), 0) << "a scratch docfile goes with its storage";
}

TEST(CompoundFileTest, StreamSeekSetSizeAndClone) {
  ComPtr<IStorage> root;
  ASSERT_EQ(StgCreateDocfile(nullptr, kCreateMode, 0, root.put()), S_OK);
  ComPtr<IStream> stream;
  ASSERT_EQ(root->CreateStream(u"S", kCreateMode, 0, 0, stream.put()), S_OK);
  LARGE_INTEGER move;
  move.QuadPart = 5000;
  ULARGE_INTEGER position;
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_SET, &position), S_OK);
  ASSERT_EQ(stream->Write("end", 3, nullptr), S_OK);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 5003u);
  move.QuadPart = -3;
  ASSERT_EQ(stream->Seek(move, STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 5000u);
  move.QuadPart = -6000;
  EXPECT_EQ(stream->Seek(move, STREAM_SEEK_CUR, &position), STG_E_INVALIDFUNCTION);
  ComPtr<IStream> clone;
  ASSERT_EQ(stream->Clone(clone.put()), S_OK);
  char text[4] = {};
  ULONG got = 0;
  ASSERT_EQ(clone->Read(text, 3, &got), S_OK);
  EXPECT_EQ(std::string(text, got), "end");
  ULARGE_INTEGER size;
  size.QuadPart = 10;
  ASSERT_EQ(stream->SetSize(size), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  move.QuadPart = 0;
  ASSERT_EQ(clone->Seek(move, STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(readAll(clone.get()), std::vector<BYTE>(10, 0));
}

// Large enough that the FAT needs more than the header's 109 sectors, so the
// DIFAT chain is written and read; many streams fill several directory sectors.
TEST(CompoundFileTest, LargeStreamsAndManyElements) {
  std::string path = tempPath("large.cfb");
  std::vector<std::string> expected{"root -"};
  {
    ComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfile(wide(path).c_str(), kCreateMode, 0, root.put()), S_OK);
    std::vector<BYTE> big = pattern(9 << 20, 7);
    ComPtr<IStream> stream;
    ASSERT_EQ(root->CreateStream(u"Big", kCreateMode, 0, 0, stream.put()), S_OK);
    ASSERT_EQ(stream->Write(big.data(), static_cast<ULONG>(big.size()), nullptr), S_OK);
    expected.push_back(line("Big", big));
    for (int i = 0; i < 300; ++i) {
      std::vector<BYTE> small = pattern(i * 13, i);
      std::string name = "n" + std::to_string(i);
      ASSERT_EQ(writeStream(root.get(), wide(name), small), S_OK);
      expected.push_back(line(name, small));
    }
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  std::sort(expected.begin(), expected.end());
  std::vector<BYTE> image = fileBytes(path);
  ASSERT_GE(image.size(), 80u);
  DWORD difatCount = image[72] | image[73] << 8;
  EXPECT_GT(difatCount, 0u);
  HRESULT hr;
  EXPECT_EQ(listFile(path, &hr), expected);
  bool available = false;
  std::vector<std::string> theirs = listWithOlefile(path, &available);
  if (available) {
    EXPECT_EQ(theirs, expected);
  }
}

TEST(CompoundFileTest, NameOrder) {
  struct Case {
    std::u16string a, b;
    int expected;
  };
  const Case cases[] = {
      {u"b", u"aa", -1},       {u"abc", u"ABC", 0},     {u"abd", u"ABC", 1},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", 0}, {u"\u0431", u"\u0411", 0}, {u"Z", u"a", 1},
  };
  for (const Case& c : cases) {
    int result = platform::storage::compareNames(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.expected) << escape(c.a) << " vs " << escape(c.b);
  }
}

}  // namespace
