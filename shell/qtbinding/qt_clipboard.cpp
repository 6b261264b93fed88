#include "shell/qtbinding/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <QUrl>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/user/data_object.h"

namespace shell::qt {

namespace {

const QString kText = QStringLiteral("text/plain;charset=utf-8");
const QString kRegisteredPrefix = QStringLiteral("application/x-vyn-clip;name=");

std::vector<BYTE> terminatedWide(const QString& text) {
  std::vector<BYTE> out((static_cast<size_t>(text.size()) + 1) * 2, 0);
  std::memcpy(out.data(), text.utf16(), static_cast<size_t>(text.size()) * 2);
  return out;
}

QString wideText(const std::vector<BYTE>& bytes) {
  size_t units = bytes.size() / 2;
  QString text(reinterpret_cast<const QChar*>(bytes.data()), static_cast<qsizetype>(units));
  qsizetype end = text.indexOf(QChar(0));
  return end >= 0 ? text.left(end) : text;
}

}  // namespace

QString mimeTypeOfFormat(UINT format) {
  if (format == CF_UNICODETEXT || format == CF_TEXT) return kText;
  if (format >= 0xC000) {
    char16_t name[256];
    int n = GetClipboardFormatNameW(format, name, 256);
    if (n > 0) return kRegisteredPrefix + QString::fromUtf16(name, n);
  }
  return {};
}

UINT formatOfMimeType(const QString& mimeType) {
  if (mimeType == kText || mimeType == QStringLiteral("text/plain")) return CF_UNICODETEXT;
  if (mimeType.startsWith(kRegisteredPrefix)) {
    QString name = mimeType.mid(kRegisteredPrefix.size());
    if (name.isEmpty() || name.size() > 255) return 0;
    return RegisterClipboardFormatW(reinterpret_cast<const char16_t*>(name.utf16()));
  }
  return 0;
}

QtClipboard::QtClipboard() {
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &QtClipboard::onChanged);
  platform::setClipboardBackend(this);
}

QtClipboard::~QtClipboard() { platform::setClipboardBackend(nullptr); }

platform::ClipboardContents formatsOfMimeData(const QMimeData* mime, POINT dropPoint) {
  platform::ClipboardContents contents;
  if (mime == nullptr) return contents;
  if (mime->hasText()) contents[CF_UNICODETEXT] = terminatedWide(mime->text());
  std::vector<std::u16string> files;
  for (const QUrl& url : mime->urls()) {
    if (!url.isLocalFile()) continue;
    QString path = url.toLocalFile();
    files.emplace_back(reinterpret_cast<const char16_t*>(path.utf16()), static_cast<size_t>(path.size()));
  }
  if (!files.empty()) contents[CF_HDROP] = platform::fileDropBytes(files, dropPoint);
  for (const QString& type : mime->formats()) {
    if (!type.startsWith(kRegisteredPrefix)) continue;
    UINT format = formatOfMimeType(type);
    if (format == 0) continue;
    QByteArray data = mime->data(type);
    contents[format] = std::vector<BYTE>(data.begin(), data.end());
  }
  return contents;
}

void QtClipboard::onChanged() {
  if (!m_publishing) m_changedOutside = true;
}

// QClipboard belongs to Qt's main thread: calls from other threads run there
// while the caller waits.
template <typename F>
static void onGuiThread(F f) {
  if (QThread::currentThread() == qApp->thread()) f();
  else QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

void QtClipboard::publish(const platform::ClipboardContents& contents) {
  onGuiThread([&] { publishHere(contents); });
}

bool QtClipboard::fetchIfChanged(platform::ClipboardContents* contents) {
  bool changed = false;
  onGuiThread([&] { changed = fetchHere(contents); });
  return changed;
}

void QtClipboard::publishHere(const platform::ClipboardContents& contents) {
  auto* mime = new QMimeData;
  for (auto& [format, bytes] : contents) {
    if (format == CF_UNICODETEXT) {
      mime->setText(wideText(bytes));
    } else if (format == CF_TEXT && !contents.count(CF_UNICODETEXT)) {
      std::string acp(bytes.begin(), bytes.end());
      acp.resize(std::strlen(acp.c_str()));
      std::u16string wide = platform::acpToWide(acp);
      mime->setText(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
    } else if (QString type = mimeTypeOfFormat(format); !type.isEmpty() && format >= 0xC000) {
      mime->setData(type, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
  }
  m_publishing = true;
  QGuiApplication::clipboard()->setMimeData(mime);
  m_publishing = false;
  m_changedOutside = false;
}

bool QtClipboard::fetchHere(platform::ClipboardContents* contents) {
  if (!m_changedOutside) return false;
  m_changedOutside = false;
  *contents = formatsOfMimeData(QGuiApplication::clipboard()->mimeData());
  return true;
}

}  // namespace shell::qt
