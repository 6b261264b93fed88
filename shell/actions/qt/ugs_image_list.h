#pragma once

// TUGSGlobalImageList: the command images of one cell size, in image-index
// order, drawn over the list's back image, as Qt pixmaps masked by fuchsia
// (0xFF00FF), the colour written where a picture is fully transparent.

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>

#include "shell/actions/ugs_data.h"

namespace qmx {

class TUGSGlobalImageList {
 public:
  // `storage` null: the program's (UGSStorage()).
  explicit TUGSGlobalImageList(std::shared_ptr<TUGSDataStorage> storage = nullptr);

  const std::u16string& ProjectName() const { return m_projectName; }
  // Only while the list is loaded (BeginLoad/Loaded); otherwise raises
  // "Property ProjectName is read-only at run-time.".
  void SetProjectName(const std::u16string& name);
  void BeginLoad() { m_loading = true; }
  // Ends loading and builds the images.
  void Loaded();

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void SetSize(int width, int height);
  const QImage& BackImage() const { return m_backImage; }
  // Assigning it rebuilds the images.
  void SetBackImage(const QImage& image);

  int Count() const { return static_cast<int>(m_images.size()); }
  const QPixmap& Image(int index) const { return m_images.at(static_cast<size_t>(index)); }
  void Build();

 private:
  std::shared_ptr<TUGSDataStorage> m_storage;
  std::u16string m_projectName;
  bool m_loading = false;
  int m_width = 16;
  int m_height = 16;
  QImage m_backImage;
  std::vector<QPixmap> m_images;
};

}  // namespace qmx
