#include "shell/actions/qt/ugs_image_list.h"

#include <QBitmap>
#include <QPainter>

#include "shell/actions/action_error.h"

namespace qmx {

TUGSGlobalImageList::TUGSGlobalImageList(std::shared_ptr<TUGSDataStorage> storage) : m_storage(std::move(storage)) {}

void TUGSGlobalImageList::SetProjectName(const std::u16string& name) {
  if (!m_loading) throw EActionError("Property ProjectName is read-only at run-time.");
  m_projectName = name;
}

void TUGSGlobalImageList::Loaded() {
  m_loading = false;
  Build();
}

void TUGSGlobalImageList::SetSize(int width, int height) {
  m_width = width;
  m_height = height;
}

void TUGSGlobalImageList::SetBackImage(const QImage& image) {
  m_backImage = image;
  Build();
}

void TUGSGlobalImageList::Build() {
  m_images.clear();
  std::shared_ptr<TUGSDataStorage> storage = m_storage ? m_storage : UGSStorage();
  if (!storage || m_width <= 0 || m_height <= 0) return;
  const int count = storage->ImageCount(m_projectName, m_width, m_height);
  constexpr QRgb kFuchsia = 0xFFFF00FF;
  for (int i = 0; i < count; ++i) {
    TUGSImage cell;
    storage->GetImage(m_projectName, i, m_width, m_height, cell);
    QImage result(m_width, m_height, QImage::Format_RGB32);
    result.fill(Qt::white);
    if (!m_backImage.isNull()) {
      QPainter painter(&result);
      painter.drawImage(0, 0, m_backImage);
    }
    // Straight alpha over the back image; fully transparent pixels become
    // the mask colour.
    for (int y = 0; y < m_height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
      for (int x = 0; x < m_width; ++x) {
        const uint32_t source = cell.pixels[static_cast<size_t>(y) * m_width + x];
        const int alpha = static_cast<int>(source >> 24);
        if (alpha == 0) {
          line[x] = kFuchsia;
          continue;
        }
        const QRgb under = line[x];
        auto blend = [alpha](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
        line[x] = qRgb(blend(qRed(source), qRed(under)), blend(qGreen(source), qGreen(under)),
                       blend(qBlue(source), qBlue(under)));
      }
    }
    QPixmap pixmap = QPixmap::fromImage(result);
    pixmap.setMask(pixmap.createMaskFromColor(QColor(kFuchsia)));
    m_images.push_back(std::move(pixmap));
  }
}

}  // namespace qmx
