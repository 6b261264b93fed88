#include "shell/actions/ugs_data.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "platform/user/message_box.h"
#include "shell/actions/action.h"
#include "shell/actions/action_error.h"
#include "shell/app/message_box.h"

namespace qmx {
namespace {

std::u16string fold(const std::u16string& text) {
  std::u16string folded = text;
  for (char16_t& c : folded)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return folded;
}

std::string utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string widen(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    uint32_t c = b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (extra > 0) c = b & (0x3F >> extra);
    ++i;
    for (; extra > 0 && i < text.size(); --extra, ++i) c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

bool readFile(const std::u16string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(utf8(path), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Fields of a line: commas and unquoted blanks separate, double quotes group
// (a doubled quote inside is one).
std::vector<std::u16string> splitLine(const std::u16string& line) {
  std::vector<std::u16string> fields;
  size_t i = 0;
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::u16string field;
    if (line[i] == u'"') {
      for (++i; i < line.size(); ++i) {
        if (line[i] == u'"') {
          if (i + 1 < line.size() && line[i + 1] == u'"') {
            field += u'"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += line[i];
      }
    } else {
      while (i < line.size() && line[i] != u',' && !blank(line[i])) field += line[i++];
    }
    fields.push_back(field);
    while (i < line.size() && blank(line[i])) ++i;
    if (i < line.size() && line[i] == u',') ++i;
  }
  return fields;
}

int integerField(const std::u16string& field, const std::u16string& file) {
  if (field.empty() || field.size() > 9) throw EActionError("'" + utf8(field) + "' is not a valid integer in " + utf8(file));
  int value = 0;
  size_t i = 0;
  const bool negative = field[0] == u'-';
  if (negative || field[0] == u'+') ++i;
  if (i == field.size()) throw EActionError("'" + utf8(field) + "' is not a valid integer in " + utf8(file));
  for (; i < field.size(); ++i) {
    if (field[i] < u'0' || field[i] > u'9')
      throw EActionError("'" + utf8(field) + "' is not a valid integer in " + utf8(file));
    value = value * 10 + (field[i] - u'0');
  }
  return negative ? -value : value;
}

// The lines of a text file (UTF-8, a byte-order mark skipped), each split
// into fields; blank lines are left out. False when the file is missing.
bool readLines(const std::u16string& path, std::vector<std::vector<std::u16string>>& lines) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) return false;
  std::string text(bytes.begin(), bytes.end());
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::u16string> fields = splitLine(widen(text.substr(start, end - start)));
    if (!fields.empty()) lines.push_back(std::move(fields));
    start = end + 1;
  }
  return true;
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

}  // namespace

bool ReadBitmap32(const std::vector<uint8_t>& bytes, TUGSImage& image) {
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t offset = le32(bytes, 10);
  const uint32_t headerSize = le32(bytes, 14);
  const auto width = static_cast<int32_t>(le32(bytes, 18));
  const auto height = static_cast<int32_t>(le32(bytes, 22));
  const unsigned bits = bytes[28] | (bytes[29] << 8);
  const uint32_t compression = le32(bytes, 30);
  if (headerSize < 40 || bits != 32 || (compression != 0 && compression != 3)) return false;
  if (width <= 0 || height == 0 || height == INT32_MIN || width > 1 << 14 || std::abs(height) > 1 << 14) return false;
  const int rows = std::abs(height);
  const uint64_t need = static_cast<uint64_t>(offset) + static_cast<uint64_t>(width) * rows * 4;
  if (need > bytes.size()) return false;
  image.width = width;
  image.height = rows;
  image.pixels.assign(static_cast<size_t>(width) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    const int source = height > 0 ? rows - 1 - y : y;
    const size_t at = offset + static_cast<size_t>(source) * width * 4;
    for (int x = 0; x < width; ++x) image.pixels[static_cast<size_t>(y) * width + x] = le32(bytes, at + x * 4u);
  }
  return true;
}

TUGSDataStorage::TUGSDataStorage(std::u16string folder, std::function<void(const std::u16string&)> message)
    : m_folder(std::move(folder)), m_message(std::move(message)) {}

TUGSDataStorage::TUGSDataStorage(std::function<std::u16string()> folderSource,
                                 std::function<void(const std::u16string&)> message)
    : m_folderSource(std::move(folderSource)), m_message(std::move(message)) {}

void TUGSDataStorage::load(const std::u16string& project) {
  m_loaded = true;
  // The folder is asked once, here, and kept for the rest of the run.
  if (m_folderSource) m_folder = std::exchange(m_folderSource, nullptr)();
  auto duplicated = [this](const std::u16string& name) {
    const std::u16string text = u"'" + name + u"' might be duplicated.";
    if (m_message) {
      m_message(text);
    } else if (Actions().MessageBox) {
      Actions().MessageBox(text, u"", MB_ICONINFORMATION);
    } else {
      shell::ShellMessageBox(text, u"", MB_ICONINFORMATION);  // captioned with the application's title
    }
  };
  std::vector<std::vector<std::u16string>> lines;
  const std::u16string list = m_folder + project + u".ugs";
  if (readLines(list, lines)) {
    for (const auto& fields : lines) {
      if (fields.size() < 4) throw EActionError("Too few columns in " + utf8(list));
      Picture picture;
      picture.width = integerField(fields[1], list);
      picture.height = integerField(fields[2], list);
      picture.further = integerField(fields[3], list);
      if (!m_pictures.emplace(fold(fields[0]), std::move(picture)).second) duplicated(fields[0]);
    }
  }
  lines.clear();
  const std::u16string map = m_folder + project + u".ugm";
  if (!readLines(map, lines)) return;
  for (const auto& fields : lines) {
    if (fields.size() < 3) throw EActionError("Too few columns in " + utf8(map));
    const int cell = integerField(fields[2], map);
    auto found = m_pictures.find(fold(fields[1]));
    if (found == m_pictures.end()) continue;
    Table& table = tableOf(found->second.width, found->second.height);
    table.pictures.push_back(fields[1]);
    const Ident ident{static_cast<int>(table.pictures.size()) - 1, cell, static_cast<int>(table.byIndex.size())};
    auto [at, added] = table.idents.emplace(fold(fields[0]), ident);
    if (!added) {
      duplicated(fields[0]);
      continue;
    }
    table.byIndex.push_back(&at->second);
  }
}

TUGSDataStorage::Table& TUGSDataStorage::tableOf(int width, int height) {
  for (auto& table : m_tables)
    if (table->width == width && table->height == height) return *table;
  m_tables.push_back(std::make_unique<Table>(Table{width, height, {}, {}, {}}));
  return *m_tables.back();
}

TUGSDataStorage::Picture& TUGSDataStorage::picture(const std::u16string& folded, const std::u16string& name) {
  Picture& picture = m_pictures.at(folded);
  if (!picture.loaded) {
    picture.loaded = true;
    picture.image.width = picture.width;
    picture.image.height = picture.height;
    picture.image.pixels.assign(static_cast<size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0), 0);
    std::vector<uint8_t> bytes;
    TUGSImage read;
    if (readFile(m_folder + name + u".bmp", bytes) && ReadBitmap32(bytes, read)) picture.image = std::move(read);
  }
  return picture;
}

int TUGSDataStorage::GetImageIndex(const std::u16string& project, const std::u16string& identifier) {
  if (!m_loaded) load(project);
  const std::u16string key = fold(identifier);
  for (const auto& table : m_tables) {
    auto found = table->idents.find(key);
    if (found != table->idents.end()) return found->second.index;
  }
  return -1;
}

int TUGSDataStorage::ImageCount(const std::u16string& project, int width, int height) {
  if (!m_loaded) load(project);
  return static_cast<int>(tableOf(width, height).byIndex.size());
}

bool TUGSDataStorage::GetImage(const std::u16string& project, int index, int width, int height, TUGSImage& image) {
  if (!m_loaded) load(project);
  Table& table = tableOf(width, height);
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), 0);
  if (index < 0 || index >= static_cast<int>(table.byIndex.size())) return false;
  const Ident& ident = *table.byIndex[static_cast<size_t>(index)];
  const std::u16string& name = table.pictures[static_cast<size_t>(ident.position)];
  const TUGSImage& source = picture(fold(name), name).image;
  const int left = (ident.cell % 10) * width;
  const int top = (ident.cell / 10) * height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int sx = left + x;
      const int sy = top + y;
      if (ident.cell < 0 || sx >= source.width || sy >= source.height) continue;
      image.pixels[static_cast<size_t>(y) * width + x] = source.pixels[static_cast<size_t>(sy) * source.width + sx];
    }
  }
  return true;
}

namespace {
std::shared_ptr<TUGSDataStorage>& storageSlot() {
  static std::shared_ptr<TUGSDataStorage> storage;
  return storage;
}
}  // namespace

std::shared_ptr<TUGSDataStorage> UGSStorage() { return storageSlot(); }
void SetUGSStorage(std::shared_ptr<TUGSDataStorage> storage) { storageSlot() = std::move(storage); }

HRESULT TImageManager::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IImageManager) return E_NOINTERFACE;
  *object = static_cast<IImageManager*>(this);
  AddRef();
  return S_OK;
}

ULONG TImageManager::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT TImageManager::GetImageIndex(const OLECHAR* project, const OLECHAR* identifier, INT* index) {
  if (!index) return E_POINTER;
  *index = -1;
  try {
    *index = m_storage->GetImageIndex(project ? project : u"", identifier ? identifier : u"");
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace qmx
