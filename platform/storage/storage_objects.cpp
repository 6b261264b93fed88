#include "platform/storage/storage_objects.h"

#include <cstring>
#include <vector>

#include "platform/base/sync.h"
#include "platform/storage/com_object.h"

namespace platform::storage {

std::atomic<long>& liveObjectCount() {
  static std::atomic<long> count{0};
  return count;
}

LPOLESTR copyName(std::u16string_view name) {
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(OLECHAR)));
  if (out == nullptr) return nullptr;
  std::memcpy(out, name.data(), name.size() * sizeof(OLECHAR));
  out[name.size()] = 0;
  return out;
}

namespace {

// Private interface id by which a storage recognises its own kind among the
// targets of CopyTo and MoveElementTo.
constexpr IID kIidStorageImpl = {0x3B1E6A72, 0x8C2D, 0x4F51, {0x9A, 0x13, 0x52, 0x7E, 0x0C, 0x44, 0xB1, 0x03}};

// A stream may hold at most what a version-3 directory entry can record.
constexpr ULONGLONG kMaxStreamSize = 0xFFFFFFFFull;

bool wantsWrite(DWORD mode) { return (mode & 3) != STGM_READ; }

HRESULT checkName(const OLECHAR* name) {
  if (name == nullptr) return STG_E_INVALIDPOINTER;
  std::u16string_view text(name);
  if (text.empty() || text.size() > kMaxNameChars) return STG_E_INVALIDNAME;
  for (char16_t c : text)
    if (c == u'/' || c == u'\\' || c == u':' || c == u'!') return STG_E_INVALIDNAME;
  return S_OK;
}

bool contains(const Node& tree, const Node* target) {
  if (&tree == target) return true;
  for (auto& [name, child] : tree.children)
    if (child->isStorage() && contains(*child, target)) return true;
  return false;
}

FILETIME now() {
  FILETIME t{};
  GetSystemTimeAsFileTime(&t);
  return t;
}

void fillStat(STATSTG* stat, const Node& node, std::u16string_view name, DWORD mode, DWORD flags, HRESULT& hr) {
  std::memset(stat, 0, sizeof(*stat));
  stat->type = node.isStorage() ? STGTY_STORAGE : STGTY_STREAM;
  stat->cbSize.QuadPart = node.isStorage() ? 0 : node.size;
  stat->mtime = node.mtime;
  stat->ctime = node.ctime;
  stat->grfMode = mode;
  stat->clsid = node.clsid;
  stat->grfStateBits = node.stateBits;
  hr = S_OK;
  if (!(flags & STATFLAG_NONAME)) {
    stat->pwcsName = copyName(name);
    if (stat->pwcsName == nullptr) hr = STG_E_INSUFFICIENTMEMORY;
  }
}

class StreamImpl final : public RefCounted<IStream> {
 public:
  StreamImpl(std::shared_ptr<CompoundFile> file, std::shared_ptr<Node> node, DWORD mode, ULONGLONG position = 0)
      : m_file(std::move(file)), m_node(std::move(node)), m_generation(m_file->generation()), m_mode(mode),
        m_position(position) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answer(riid, ppv, {IID_ISequentialStream, IID_IStream});
  }
  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
    ULONG n = 0;
    HRESULT hr = m_file->readStream(*m_node, m_position, pv, cb, &n);
    m_position += n;
    if (pcbRead) *pcbRead = n;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (HRESULT hr = writable(); FAILED(hr)) return hr;
    if (cb == 0) return S_OK;
    if (pv == nullptr) return STG_E_INVALIDPOINTER;
    if (m_position + cb > kMaxStreamSize) return STG_E_MEDIUMFULL;
    if (HRESULT hr = m_file->materialize(*m_node); FAILED(hr)) return hr;
    std::vector<BYTE>& data = m_node->data;
    try {
      if (m_position + cb > data.size()) data.resize(static_cast<size_t>(m_position + cb));
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    std::memcpy(data.data() + m_position, pv, cb);
    m_node->size = data.size();
    m_position += cb;
    m_file->markDirty();
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    LONGLONG base;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(m_position); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(m_node->size); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    LONGLONG target = base + move.QuadPart;
    if (target < 0) return STG_E_INVALIDFUNCTION;
    m_position = static_cast<ULONGLONG>(target);
    if (newPosition) newPosition->QuadPart = m_position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override {
    if (HRESULT hr = writable(); FAILED(hr)) return hr;
    if (size.QuadPart > kMaxStreamSize) return STG_E_MEDIUMFULL;
    if (size.QuadPart == m_node->size) return S_OK;
    if (HRESULT hr = m_file->materialize(*m_node); FAILED(hr)) return hr;
    try {
      m_node->data.resize(static_cast<size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      return STG_E_INSUFFICIENTMEMORY;
    }
    m_node->size = size.QuadPart;
    m_file->markDirty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                                   ULARGE_INTEGER* pcbWritten) override {
    ULONGLONG read = 0, written = 0;
    HRESULT hr = current();
    if (SUCCEEDED(hr)) hr = copyStream(this, target, cb.QuadPart, &read, &written);
    if (pcbRead) pcbRead->QuadPart = read;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return current(); }
  HRESULT STDMETHODCALLTYPE Revert() override { return current(); }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    HRESULT hr;
    fillStat(stat, *m_node, m_node->name, m_mode, flags, hr);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Clone(IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    *ppstm = new StreamImpl(m_file, m_node, m_mode, m_position);
    return S_OK;
  }

 private:
  HRESULT current() const {
    return m_generation != m_file->generation() || m_node->removed ? STG_E_REVERTED : S_OK;
  }
  HRESULT writable() const {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    return wantsWrite(m_mode) && m_file->writable() ? S_OK : STG_E_ACCESSDENIED;
  }

  std::shared_ptr<CompoundFile> m_file;
  std::shared_ptr<Node> m_node;
  unsigned m_generation;
  DWORD m_mode;
  ULONGLONG m_position;
};

struct Element {
  std::u16string name;
  DWORD type;
  ULONGLONG size;
  CLSID clsid;
  DWORD stateBits;
  FILETIME ctime, mtime;
};

class EnumImpl final : public RefCounted<IEnumSTATSTG> {
 public:
  explicit EnumImpl(std::shared_ptr<const std::vector<Element>> items, size_t index = 0)
      : m_items(std::move(items)), m_index(index) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answer(riid, ppv, {IID_IEnumSTATSTG});
  }
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override {
    if (pceltFetched) *pceltFetched = 0;
    if (rgelt == nullptr || (pceltFetched == nullptr && celt != 1)) return STG_E_INVALIDPOINTER;
    ULONG fetched = 0;
    while (fetched < celt && m_index < m_items->size()) {
      const Element& item = (*m_items)[m_index];
      STATSTG& out = rgelt[fetched];
      std::memset(&out, 0, sizeof(out));
      out.pwcsName = copyName(item.name);
      if (out.pwcsName == nullptr) {
        for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(rgelt[i].pwcsName);
        return STG_E_INSUFFICIENTMEMORY;
      }
      out.type = item.type;
      out.cbSize.QuadPart = item.size;
      out.clsid = item.clsid;
      out.grfStateBits = item.stateBits;
      out.ctime = item.ctime;
      out.mtime = item.mtime;
      ++fetched;
      ++m_index;
    }
    if (pceltFetched) *pceltFetched = fetched;
    return fetched == celt ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override {
    size_t left = m_items->size() - m_index;
    m_index += std::min<size_t>(celt, left);
    return celt <= left ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_index = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumSTATSTG** ppenum) override {
    if (ppenum == nullptr) return STG_E_INVALIDPOINTER;
    *ppenum = new EnumImpl(m_items, m_index);
    return S_OK;
  }

 private:
  std::shared_ptr<const std::vector<Element>> m_items;
  size_t m_index;
};

class StorageImpl final : public RefCounted<IStorage> {
 public:
  StorageImpl(std::shared_ptr<CompoundFile> file, std::shared_ptr<Node> node, DWORD mode, std::u16string rootName)
      : m_file(std::move(file)), m_node(std::move(node)), m_generation(m_file->generation()), m_mode(mode),
        m_rootName(std::move(rootName)) {}

  // A sub-storage: transacted ones work on a shadow of the node's subtree.
  static StorageImpl* child(const std::shared_ptr<CompoundFile>& file, const std::shared_ptr<Node>& node, DWORD mode) {
    if (!(mode & STGM_TRANSACTED)) return new StorageImpl(file, node, mode, {});
    auto* storage = new StorageImpl(file, file->makeShadow(*node), mode, {});
    storage->m_original = node;
    return storage;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answer(riid, ppv, {IID_IStorage, kIidStorageImpl});
  }

  HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    std::shared_ptr<Node> node;
    HRESULT hr = createElement(name, mode, kTypeStream, node);
    if (FAILED(hr)) return hr;
    *ppstm = new StreamImpl(m_file, node, mode);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* name, void*, DWORD mode, DWORD, IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    std::shared_ptr<Node> node;
    HRESULT hr = openElement(name, mode, kTypeStream, node);
    if (FAILED(hr)) return hr;
    *ppstm = new StreamImpl(m_file, node, mode);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* name, DWORD mode, DWORD, DWORD, IStorage** ppstg) override {
    if (ppstg == nullptr) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    std::shared_ptr<Node> node;
    HRESULT hr = createElement(name, mode, kTypeStorage, node);
    if (FAILED(hr)) return hr;
    *ppstg = child(m_file, node, mode);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* name, IStorage*, DWORD mode, SNB, DWORD,
                                        IStorage** ppstg) override {
    if (ppstg == nullptr) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    std::shared_ptr<Node> node;
    HRESULT hr = openElement(name, mode, kTypeStorage, node);
    if (FAILED(hr)) return hr;
    *ppstg = child(m_file, node, mode);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CopyTo(DWORD ciidExclude, const IID* rgiidExclude, SNB snbExclude,
                                   IStorage* dest) override {
    if (dest == nullptr) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (copiesIntoItself(*node(), dest)) return STG_E_ACCESSDENIED;
    bool skipStorages = false, skipStreams = false;
    for (DWORD i = 0; rgiidExclude != nullptr && i < ciidExclude; ++i) {
      if (rgiidExclude[i] == IID_IStorage) skipStorages = true;
      if (rgiidExclude[i] == IID_IStream) skipStreams = true;
    }
    return copyTree(*node(), dest, snbExclude, skipStorages, skipStreams);
  }
  HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR* name, IStorage* dest, const OLECHAR* newName,
                                          DWORD flags) override {
    if (dest == nullptr) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = checkName(newName); FAILED(hr)) return hr;
    std::shared_ptr<Node> element;
    if (HRESULT hr = find(name, element); FAILED(hr)) return hr;
    if (flags == STGMOVE_MOVE && !canWrite()) return STG_E_ACCESSDENIED;
    if (element->isStorage() && copiesIntoItself(*element, dest)) return STG_E_ACCESSDENIED;
    const DWORD createMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    HRESULT hr;
    if (element->isStorage()) {
      ComPtr<IStorage> target;
      hr = dest->CreateStorage(newName, createMode, 0, 0, target.put());
      if (SUCCEEDED(hr)) hr = copyTree(*element, target.get(), nullptr, false, false);
    } else {
      ComPtr<IStream> target;
      hr = dest->CreateStream(newName, createMode, 0, 0, target.put());
      if (SUCCEEDED(hr)) hr = copyStreamNode(element, target.get());
    }
    if (FAILED(hr) || flags != STGMOVE_MOVE) return hr;
    return DestroyElement(name);
  }

  HRESULT STDMETHODCALLTYPE Commit(DWORD) override {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (isRoot()) return m_file->commit();
    if (m_original && canWrite()) m_file->commitShadow(*m_node, *m_original);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Revert() override {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (isRoot()) return m_file->revert();
    if (m_original) {
      // Objects opened inside the dropped view answer STG_E_REVERTED.
      markRemoved(*m_node);
      m_node = m_file->makeShadow(*m_original);
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** ppenum) override {
    if (ppenum == nullptr) return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    auto items = std::make_shared<std::vector<Element>>();
    for (auto& [name, child] : node()->children) {
      items->push_back(Element{child->name, child->isStorage() ? DWORD(STGTY_STORAGE) : DWORD(STGTY_STREAM),
                               child->isStorage() ? 0 : child->size, child->clsid, child->stateBits, child->ctime,
                               child->mtime});
    }
    *ppenum = new EnumImpl(std::move(items));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* name) override {
    std::shared_ptr<Node> element;
    if (HRESULT hr = find(name, element); FAILED(hr)) return hr;
    if (!canWrite()) return STG_E_ACCESSDENIED;
    markRemoved(*element);
    node()->children.erase(element->name);
    m_file->markDirty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR* oldName, const OLECHAR* newName) override {
    if (HRESULT hr = checkName(newName); FAILED(hr)) return hr;
    std::shared_ptr<Node> element;
    if (HRESULT hr = find(oldName, element); FAILED(hr)) return hr;
    if (!canWrite()) return STG_E_ACCESSDENIED;
    auto& children = node()->children;
    auto clash = children.find(newName);
    if (clash != children.end() && clash->second != element) return STG_E_FILEALREADYEXISTS;
    children.erase(element->name);
    element->name = newName;
    children.emplace(element->name, element);
    m_file->markDirty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR* name, const FILETIME* pctime, const FILETIME*,
                                            const FILETIME* pmtime) override {
    std::shared_ptr<Node> element;
    if (name == nullptr) {
      if (HRESULT hr = current(); FAILED(hr)) return hr;
      element = node();
    } else if (HRESULT hr = find(name, element); FAILED(hr)) {
      return hr;
    }
    if (!canWrite()) return STG_E_ACCESSDENIED;
    if (pctime) element->ctime = *pctime;
    if (pmtime) element->mtime = *pmtime;
    m_file->markDirty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) override {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (!canWrite()) return STG_E_ACCESSDENIED;
    node()->clsid = clsid;
    m_file->markDirty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetStateBits(DWORD bits, DWORD mask) override {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (!canWrite()) return STG_E_ACCESSDENIED;
    node()->stateBits = (node()->stateBits & ~mask) | (bits & mask);
    m_file->markDirty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    HRESULT hr;
    fillStat(stat, *node(), isRoot() ? std::u16string_view(m_rootName) : node()->name, m_mode, flags, hr);
    return hr;
  }

 private:
  bool isRoot() const { return m_node == nullptr; }
  std::shared_ptr<Node> node() const { return isRoot() ? m_file->root() : m_node; }
  HRESULT current() const {
    if (isRoot()) return S_OK;
    bool gone = m_node->removed || (m_original && m_original->removed);
    return m_generation != m_file->generation() || gone ? STG_E_REVERTED : S_OK;
  }
  bool canWrite() const { return wantsWrite(m_mode) && m_file->writable(); }

  // A copy of a tree into a storage inside that tree would never end.
  static bool copiesIntoItself(const Node& source, IStorage* dest) {
    void* raw = nullptr;
    if (FAILED(dest->QueryInterface(kIidStorageImpl, &raw))) return false;
    auto* target = static_cast<StorageImpl*>(static_cast<IStorage*>(raw));
    bool inside = contains(source, target->node().get());
    target->Release();
    return inside;
  }

  HRESULT find(const OLECHAR* name, std::shared_ptr<Node>& out) const {
    if (name == nullptr) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    std::u16string key(name);
    if (key.size() > kMaxNameChars) return STG_E_INVALIDNAME;
    auto& children = node()->children;
    auto it = children.find(key);
    if (it == children.end()) return STG_E_FILENOTFOUND;
    out = it->second;
    return S_OK;
  }

  HRESULT openElement(const OLECHAR* name, DWORD mode, BYTE type, std::shared_ptr<Node>& out) const {
    if (name == nullptr) return STG_E_INVALIDPOINTER;
    if (HRESULT hr = checkName(name); FAILED(hr)) return hr;
    HRESULT hr = find(name, out);
    if (FAILED(hr)) return hr;
    if (out->isStorage() != (type != kTypeStream)) return STG_E_FILENOTFOUND;
    if (wantsWrite(mode) && !canWrite()) return STG_E_ACCESSDENIED;
    return S_OK;
  }

  HRESULT createElement(const OLECHAR* name, DWORD mode, BYTE type, std::shared_ptr<Node>& out) {
    if (HRESULT hr = current(); FAILED(hr)) return hr;
    if (HRESULT hr = checkName(name); FAILED(hr)) return hr;
    if (!canWrite()) return STG_E_ACCESSDENIED;
    auto& children = node()->children;
    auto it = children.find(name);
    if (it != children.end()) {
      if (!(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
      markRemoved(*it->second);
      children.erase(it);
    }
    auto created = std::make_shared<Node>();
    created->name = name;
    created->type = type;
    if (type == kTypeStorage) created->ctime = created->mtime = now();
    children.emplace(created->name, created);
    m_file->markDirty();
    out = std::move(created);
    return S_OK;
  }

  HRESULT copyStreamNode(const std::shared_ptr<Node>& source, IStream* target) {
    std::vector<BYTE> buffer(1 << 16);
    ULONGLONG offset = 0;
    if (HRESULT hr = target->SetSize(ULARGE_INTEGER{}); FAILED(hr)) return hr;
    while (offset < source->size) {
      ULONG got = 0;
      HRESULT hr = m_file->readStream(*source, offset, buffer.data(), static_cast<ULONG>(buffer.size()), &got);
      if (FAILED(hr)) return hr;
      if (got == 0) return STG_E_DOCFILECORRUPT;
      ULONG put = 0;
      hr = target->Write(buffer.data(), got, &put);
      if (FAILED(hr)) return hr;
      if (put != got) return STG_E_MEDIUMFULL;
      offset += got;
    }
    return S_OK;
  }

  HRESULT copyTree(const Node& source, IStorage* dest, SNB exclude, bool skipStorages, bool skipStreams) {
    HRESULT hr = dest->SetClass(source.clsid);
    if (SUCCEEDED(hr)) hr = dest->SetStateBits(source.stateBits, 0xFFFFFFFF);
    if (FAILED(hr)) return hr;
    const DWORD createMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    for (auto& [name, child] : source.children) {
      bool excluded = false;
      for (OLECHAR** p = exclude; p != nullptr && *p != nullptr; ++p)
        if (compareNames(*p, child->name) == 0) excluded = true;
      if (excluded || (child->isStorage() ? skipStorages : skipStreams)) continue;
      if (child->isStorage()) {
        ComPtr<IStorage> target;
        hr = dest->OpenStorage(child->name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                               target.put());
        if (FAILED(hr)) hr = dest->CreateStorage(child->name.c_str(), createMode, 0, 0, target.put());
        if (SUCCEEDED(hr)) hr = copyTree(*child, target.get(), nullptr, false, false);
      } else {
        ComPtr<IStream> target;
        hr = dest->CreateStream(child->name.c_str(), createMode, 0, 0, target.put());
        if (SUCCEEDED(hr)) hr = copyStreamNode(child, target.get());
      }
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

  std::shared_ptr<CompoundFile> m_file;
  std::shared_ptr<Node> m_node;  // null for the root, which follows the file across Revert
  std::shared_ptr<Node> m_original;  // the node a transacted sub-storage's shadow came from
  unsigned m_generation;
  DWORD m_mode;
  std::u16string m_rootName;
};

}  // namespace

IStorage* makeRootStorage(std::shared_ptr<CompoundFile> file, std::u16string name) {
  DWORD mode = file->mode();
  return new StorageImpl(std::move(file), nullptr, mode, std::move(name));
}

}  // namespace platform::storage

namespace platform {
long liveStorageObjects() { return storage::liveObjectCount().load(); }
}  // namespace platform
