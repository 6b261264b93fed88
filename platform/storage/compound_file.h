#pragma once

// The compound-file format: reading a file's header, allocation tables and
// directory into a tree of nodes, reading stream bytes through cached sector
// chains, and writing the whole tree back as a version-3 file (512-byte
// sectors). Versions 3 and 4 (4096-byte sectors) are read.
//
// Guarantees: nothing read from the file is used before it is checked against
// the file's size and the tables' sizes; every chain walk is bounded by the
// size of its table, so a looping or dangling chain gives
// STG_E_DOCFILECORRUPT, never a hang or a read outside the data.
// Where it ends: one CompoundFile serves one thread at a time.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/storage/storage.h"

namespace platform::storage {

constexpr DWORD kFreeSector = 0xFFFFFFFF;
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
constexpr DWORD kFatSector = 0xFFFFFFFD;
constexpr DWORD kDifatSector = 0xFFFFFFFC;
constexpr DWORD kNoStream = 0xFFFFFFFF;
constexpr BYTE kTypeStorage = 1;
constexpr BYTE kTypeStream = 2;
constexpr BYTE kTypeRoot = 5;
constexpr size_t kMaxNameChars = 31;

// The order of names inside a storage: shorter names first, then by code
// unit after upper-casing. Names equal under it are the same element.
int compareNames(std::u16string_view a, std::u16string_view b);
struct NameLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const { return compareNames(a, b) < 0; }
};

struct Node {
  std::u16string name;
  BYTE type = kTypeStream;
  CLSID clsid{};
  DWORD stateBits = 0;
  FILETIME ctime{};
  FILETIME mtime{};
  bool removed = false;  // destroyed while an object still held it
  std::map<std::u16string, std::shared_ptr<Node>, NameLess> children;

  // A stream's bytes are either in `data` (written or read whole) or in the
  // file at `start` through the big or the mini allocation table.
  ULONGLONG size = 0;
  bool inMemory = true;
  std::vector<BYTE> data;
  DWORD start = kEndOfChain;
  bool mini = false;
  bool chainReady = false;
  std::vector<DWORD> chain;

  bool isStorage() const { return type != kTypeStream; }
};

// Marks a node and everything below it as destroyed, for the objects that
// still hold them.
void markRemoved(Node& node);

class CompoundFile {
 public:
  // Writes an empty compound file (a root storage only) onto `bytes`.
  static HRESULT create(ILockBytes* bytes, DWORD mode, std::shared_ptr<CompoundFile>& out);
  // Reads the structure of `bytes`. Bytes that do not start with the
  // compound-file signature give STG_E_FILEALREADYEXISTS.
  static HRESULT open(ILockBytes* bytes, DWORD mode, std::shared_ptr<CompoundFile>& out);
  // A direct-mode file with unsaved changes is written out here.
  ~CompoundFile();

  std::shared_ptr<Node> root() const { return m_root; }
  unsigned generation() const { return m_generation; }
  DWORD mode() const { return m_mode; }
  bool writable() const { return (m_mode & 3) != STGM_READ; }
  bool transacted() const { return (m_mode & STGM_TRANSACTED) != 0; }
  ILockBytes* lockBytes() const { return m_bytes.get(); }
  void markDirty() { m_dirty = true; }

  HRESULT readStream(Node& node, ULONGLONG offset, void* out, ULONG count, ULONG* read);
  // Brings a stream's bytes into memory so that it can be changed.
  HRESULT materialize(Node& node);
  // Writes the tree to the file (direct and transacted alike).
  HRESULT commit();
  // Drops every change since the last commit (transacted mode).
  HRESULT revert();

  // A transacted sub-storage works on a copy of its subtree (a shadow) and
  // copies it back on its Commit. Shadows are registered so that a commit of
  // the whole file first brings their streams into memory: the file's old
  // layout, which their unread streams point into, is about to be replaced.
  std::shared_ptr<Node> makeShadow(const Node& original);
  // Copies a shadow's contents over the original node.
  void commitShadow(const Node& shadow, Node& original);

 private:
  CompoundFile(ILockBytes* bytes, DWORD mode);
  // Runs a step that allocates, turning an exception into an HRESULT.
  template <typename Step>
  static HRESULT guarded(Step step);
  HRESULT load();
  HRESULT save();
  HRESULT ensureChain(Node& node);
  HRESULT readSectors(const std::vector<DWORD>& chain, ULONGLONG offset, BYTE* out, size_t count);
  HRESULT readMini(const std::vector<DWORD>& chain, ULONGLONG offset, BYTE* out, size_t count);
  HRESULT readDirectory(const std::vector<BYTE>& bytes, DWORD version);

  ComPtr<ILockBytes> m_bytes;
  DWORD m_mode;
  bool m_dirty = false;
  unsigned m_generation = 0;
  std::shared_ptr<Node> m_root;

  // The file's tables as last read or written.
  DWORD m_sectorShift = 9;
  ULONGLONG m_fileSize = 0;
  ULONGLONG m_sectorCount = 0;
  std::vector<DWORD> m_fat;
  std::vector<DWORD> m_miniFat;
  std::vector<DWORD> m_miniStreamChain;
  ULONGLONG m_miniStreamSize = 0;
  std::vector<std::weak_ptr<Node>> m_shadows;
};

}  // namespace platform::storage
