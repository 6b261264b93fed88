#pragma once

// Command images from the "ugs" resource folder: the picture list
// ("<project>.ugs": name, cell width, cell height, a further value), the
// image map ("<project>.ugm": identifier, picture name, cell index) and the
// pictures ("<name>.bmp", 32-bit with alpha, cells in rows of ten).
//
// Invariants:
//   1. The files are read once, for the project of the first request; later
//      requests, whatever project they name, get that data.
//   2. Image indexes within a table are 0, 1, 2, ... in map order: an index
//      is taken only by an identifier that was added.
//   3. A picture is read on first use; one that cannot be read stays a blank
//      picture of its cell size.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "include/shell/image_manager.h"

namespace qmx {

// 32-bit pixels, 0xAARRGGBB, rows top-down.
struct TUGSImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Reads a 32-bit uncompressed BMP; false for anything else or damaged data.
bool ReadBitmap32(const std::vector<uint8_t>& bytes, TUGSImage& image);

class TUGSDataStorage {
 public:
  // `folder` ends with '/'; `message` shows the duplicate warnings (empty:
  // the shell's message box, captioned with the application's title).
  TUGSDataStorage(std::u16string folder, std::function<void(const std::u16string&)> message);
  // The folder comes from `folderSource` at the first request (an error it
  // raises reaches that request; the storage then stays empty).
  TUGSDataStorage(std::function<std::u16string()> folderSource, std::function<void(const std::u16string&)> message);

  // Loads on the first call (an unreadable column raises EActionError).
  int GetImageIndex(const std::u16string& project, const std::u16string& identifier);
  int ImageCount(const std::u16string& project, int width, int height);
  // Image i of a cell size; false when no identifier has that index.
  bool GetImage(const std::u16string& project, int index, int width, int height, TUGSImage& image);
  int TableCount() const { return static_cast<int>(m_tables.size()); }

 private:
  struct Picture {
    int width = 0;
    int height = 0;
    int further = 0;
    bool loaded = false;
    TUGSImage image;
  };
  struct Ident {
    int position;  // in the table's picture names
    int cell;
    int index;
  };
  struct Table {
    int width;
    int height;
    std::vector<std::u16string> pictures;
    std::unordered_map<std::u16string, Ident> idents;  // by folded identifier
    std::vector<const Ident*> byIndex;
  };

  void load(const std::u16string& project);
  Table& tableOf(int width, int height);
  Picture& picture(const std::u16string& folded, const std::u16string& name);

  std::u16string m_folder;
  std::function<std::u16string()> m_folderSource;
  std::function<void(const std::u16string&)> m_message;
  bool m_loaded = false;
  std::unordered_map<std::u16string, Picture> m_pictures;  // by folded name
  std::vector<std::unique_ptr<Table>> m_tables;
};

// The program's storage, shared by its image lists and its image manager;
// the program sets it when it starts (null until then).
std::shared_ptr<TUGSDataStorage> UGSStorage();
void SetUGSStorage(std::shared_ptr<TUGSDataStorage> storage);

// IImageManager over a storage; counts references, created with one.
class TImageManager final : public IImageManager {
 public:
  explicit TImageManager(std::shared_ptr<TUGSDataStorage> storage) : m_storage(std::move(storage)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetImageIndex(const OLECHAR* project, const OLECHAR* identifier, INT* index) override;

 private:
  ~TImageManager() = default;
  std::shared_ptr<TUGSDataStorage> m_storage;
  ULONG m_refs = 1;
};

}  // namespace qmx
