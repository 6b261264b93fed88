#include "platform/registry/registry_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/base/codepage.h"
#include "platform/registry/atomic_file.h"

namespace platform::registry_detail {
namespace {

constexpr const char* kHeader = "velmarin-registry 1";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

void makeFolders(const std::string& path) {
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') mkdir(path.substr(0, pos).c_str(), 0700);
  }
}

// ---- Text form: one line per key ("key" and its quoted path) followed by
// its values ("value", quoted name, type, data in hex). ----

std::string quote(const std::u16string& text) {
  std::string utf8 = toUtf8(text);
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads a quoted string at pos; false when the text is malformed.
bool unquote(const std::string& line, size_t* pos, std::u16string* out) {
  if (*pos >= line.size() || line[*pos] != '"') return false;
  std::string utf8;
  for (size_t i = *pos + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      *pos = i + 1;
      *out = fromUtf8(utf8);
      return true;
    }
    if (c == '\\') {
      if (++i >= line.size()) return false;
      if (line[i] == 'x') {
        if (i + 2 >= line.size()) return false;
        int hi = hexDigit(line[i + 1]), lo = hexDigit(line[i + 2]);
        if (hi < 0 || lo < 0) return false;
        utf8 += static_cast<char>(hi << 4 | lo);
        i += 2;
      } else {
        utf8 += line[i];
      }
    } else {
      utf8 += c;
    }
  }
  return false;
}

void writeKey(std::ostringstream& out, const Key& key, const std::u16string& path) {
  if (!path.empty()) {
    out << "key " << quote(path) << '\n';
    for (const auto& [folded, value] : key.values) {
      out << "value " << quote(value.name) << ' ' << value.type << ' ';
      static constexpr char kDigits[] = "0123456789ABCDEF";
      for (unsigned char b : value.data) out << kDigits[b >> 4] << kDigits[b & 0xF];
      out << '\n';
    }
  }
  for (const auto& [folded, sub] : key.subkeys)
    writeKey(out, *sub, path.empty() ? sub->name : path + u"\\" + sub->name);
}

// Malformed lines are skipped: the file is only ever replaced whole, so a
// damaged line comes from outside and must not stop the rest from loading.
void parse(const std::string& text, Key& root) {
  std::istringstream in(text);
  std::string line;
  Key* current = nullptr;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {
      first = false;
      if (line == kHeader) continue;
    }
    size_t pos = 0;
    if (line.rfind("key ", 0) == 0) {
      pos = 4;
      std::u16string path;
      if (!unquote(line, &pos, &path)) {
        current = nullptr;
        continue;
      }
      bool created = false;
      current = createKey(root, splitPath(path), &created);
    } else if (line.rfind("value ", 0) == 0 && current != nullptr) {
      pos = 6;
      Value value;
      if (!unquote(line, &pos, &value.name)) continue;
      char* end = nullptr;
      if (pos >= line.size() || line[pos] != ' ') continue;
      unsigned long type = std::strtoul(line.c_str() + pos + 1, &end, 10);
      if (end == nullptr || *end != ' ') continue;
      std::string hex(end + 1);
      if (hex.size() % 2 != 0) continue;
      bool good = true;
      for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) {
          good = false;
          break;
        }
        value.data.push_back(static_cast<char>(hi << 4 | lo));
      }
      if (!good) continue;
      value.type = static_cast<DWORD>(type);
      current->values[fold(value.name)] = std::move(value);
    }
  }
}

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  bool operator==(const Identity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

Identity identityOf(const std::string& path) {
  struct stat st {};
  Identity id;
  if (stat(path.c_str(), &st) == 0) {
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modified = st.st_mtim;
  }
  return id;
}

// The parsed file of one path, reused while the file is unchanged (invariant 2).
struct Cache {
  std::mutex mutex;
  std::string path;
  Identity identity;
  Key root;
};

Cache& cache() {
  static Cache* instance = new Cache();  // lives to the end of the process
  return *instance;
}

void refresh(Cache& c, const std::string& path) {
  Identity now = identityOf(path);
  if (c.path == path && c.identity == now && now.size >= 0) return;
  c.path = path;
  c.identity = now;
  c.root = Key();
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  std::ostringstream text;
  text << file.rdbuf();
  parse(text.str(), c.root);
}

bool save(const std::string& path, const Key& root) {
  std::ostringstream out;
  out << kHeader << '\n';
  writeKey(out, root, u"");
  return writeFileAtomically(path, out.str());
}

}  // namespace

std::u16string fold(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

std::vector<std::u16string> splitPath(std::u16string_view path) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == u'\\') {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

Key* findKey(Key& root, const std::vector<std::u16string>& parts) {
  Key* key = &root;
  for (const auto& part : parts) {
    auto it = key->subkeys.find(fold(part));
    if (it == key->subkeys.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

Key* createKey(Key& root, const std::vector<std::u16string>& parts, bool* created) {
  Key* key = &root;
  *created = false;
  for (const auto& part : parts) {
    auto& slot = key->subkeys[fold(part)];
    *created = !slot;
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = part;
    }
    key = slot.get();
  }
  return key;
}

std::string filePath() {
  std::string config = environment("XDG_CONFIG_HOME");
  if (config.empty()) {
    std::string home = environment("HOME");
    config = (home.empty() ? std::string("/tmp") : home) + "/.config";
  }
  return config + "/velmarin/registry";
}

LSTATUS readTree(const std::function<void(Key& root)>& look) {
  std::string path = filePath();
  Cache& c = cache();
  std::lock_guard guard(c.mutex);
  FileLock lock(path, FileLock::Mode::Shared);  // without a folder there is no file and nothing to guard
  refresh(c, path);
  look(c.root);
  return ERROR_SUCCESS;
}

LSTATUS updateTree(const std::function<bool(Key& root, LSTATUS* status)>& change) {
  std::string path = filePath();
  makeFolders(path.substr(0, path.rfind('/')));
  Cache& c = cache();
  std::lock_guard guard(c.mutex);
  FileLock lock(path, FileLock::Mode::Exclusive);
  if (!lock.held()) return ERROR_ACCESS_DENIED;
  refresh(c, path);
  LSTATUS status = ERROR_SUCCESS;
  if (!change(c.root, &status)) return status;
  if (!save(path, c.root)) {
    c.path.clear();  // the tree in memory no longer matches the disk
    return ERROR_ACCESS_DENIED;
  }
  c.identity = identityOf(path);
  return status;
}

}  // namespace platform::registry_detail
